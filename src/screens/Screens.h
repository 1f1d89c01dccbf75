// SPDX-License-Identifier: MIT
// Wires the game onto an engine: its systems, its screens by name and its templates.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"

namespace deckguard::screens {

struct SetupOptions {
  bool headless = true;  // no window: null render and audio backends
};

// Where the time service is: the option's address, else the settings store's text
// "TimeServiceUrl", else none.
struct ServiceOptions {
  std::string timeUrl;
  std::string timeCaFile;  // a PEM file to trust for it; empty: the system's store
};

// Adds the engine systems (input, physics, animation, audio, movies, render) in frame order.
void installSystems(platform::Engine& engine, const SetupOptions& options);
// Registers every screen and template the game has.
void registerContent(platform::Engine& engine);
// The same, asking `enough` after each loader (sounds and music first, then art, then each
// screen's content) and stopping once it says true: a check that looks for one broken file
// does not read the rest of the content after the file's error is logged.
void registerContent(platform::Engine& engine, const std::function<bool()>& enough);
// Makes the objects that live for the whole process beside the screens: the time source
// (which fetches the time on the first frame) and the reminders (which clear the pending
// notifications now). Call once, after the stores are attached, before the first screen.
void startServices(platform::Engine& engine, const ServiceOptions& options);
// Chooses level `levelNumber` exactly as its button on the level map does. Returns false
// (with `error` set) when there is no such level.
bool selectLevel(int levelNumber, std::string& error);

}  // namespace deckguard::screens
