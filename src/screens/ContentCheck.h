// SPDX-License-Identifier: MIT
// Reads every content file of the game through the game's own loaders and reports what is
// wrong with them: the loaders that run at start-up (art, sounds, music, monsters, levels,
// weapons, templates), every animation controller, particle effect and figure rig, the settings
// read on demand (the store page), and every
// screen built once and run for a moment (the battle of level 1 among them), so that the
// layouts, texts, tables and catalogues they read are read too.
//
// Each problem is one line naming its file, as the loaders log or return it; a clean content
// folder gives none. Meant for a fresh process (the loaders keep what they read for the life of
// the process): tools and tests that check content run it in a process of its own.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace platform {
class Engine;
}

namespace deckguard::screens {

class ContentCheck {
 public:
  // The problems found so far; true ends the check early (a caller that looks for one file).
  using Enough = std::function<bool(const std::vector<std::string>& problems)>;

  // Runs the check in `engine` (fresh, with no systems yet; it installs the headless ones) on
  // the content folder contentRoot() names. Returns every error line.
  static std::vector<std::string> run(platform::Engine& engine, const Enough& enough = {});
};

}  // namespace deckguard::screens
