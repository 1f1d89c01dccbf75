// SPDX-License-Identifier: MIT
// Wires the game onto an engine: its systems, its screens by name and its templates.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Engine.h"

namespace deckguard::screens {

struct SetupOptions {
  bool headless = true;  // no window: null render and audio backends
};

// Adds the engine systems (input, physics, animation, audio, movies, render) in frame order.
void installSystems(platform::Engine& engine, const SetupOptions& options);
// Registers every screen and template the game has.
void registerContent(platform::Engine& engine);
// Chooses level `levelNumber` exactly as its button on the level map does. Returns false
// (with `error` set) when there is no such level.
bool selectLevel(int levelNumber, std::string& error);

}  // namespace deckguard::screens
