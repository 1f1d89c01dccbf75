// SPDX-License-Identifier: MIT
// The command line: subcommands, their options, and exit code 2 for anything malformed.
#pragma once

namespace deckguard::app {

int runCommandLine(int argc, char** argv);

}  // namespace deckguard::app
