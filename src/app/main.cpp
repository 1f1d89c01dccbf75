// SPDX-License-Identifier: MIT
// deckguard: `play` opens the game in a window; `sim` and `autoplay` run it headless.
#include <CLI/CLI.hpp>

#include <cstdio>

#include "app/CommandLine.h"

int main(int argc, char** argv) { return deckguard::app::runCommandLine(argc, argv); }
