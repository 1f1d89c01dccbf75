// SPDX-License-Identifier: MIT
// `deckguard play` (and `deckguard gallery`): the game in a window, the mouse as the finger,
// progress saved in the player's data folder.
#pragma once

#include <string>

namespace deckguard::app {

struct PlayOptions {
  std::string dataDir;         // empty: $XDG_DATA_HOME/deckguard (~/.local/share/deckguard)
  std::string start = "Boot";  // the first screen: the normal launch
  int level = 0;               // with a level, the battle of that level
  bool fullscreen = false;
  bool analytics = false;  // append the analytics events to analytics.jsonl in the save folder
  std::string renderer;    // an SDL render driver; empty is OpenGL with the software fallback
  int maxFrames = 0;       // 0 runs until the window is closed
  std::string screenshot;  // a PNG of the frame at game time screenshotAt, when set
  double screenshotAt = 0.0;
  std::string scriptFile;  // timed input actions, as sim takes them (checks in the window)
  std::string timeUrl;     // the time service; empty: the setting "TimeServiceUrl"
  std::string timeCaFile;  // certificates to trust for it; empty: the system's
  // Rewarded videos: until the house-ad overlay exists, every video is watched to the end.
  std::string ads = "watched";
};

// Runs until the player closes the window; returns the process exit code.
int runPlay(const PlayOptions& options);

// The save folder of a player who gave none.
std::string defaultDataDir();

}  // namespace deckguard::app
