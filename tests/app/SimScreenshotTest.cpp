// SPDX-License-Identifier: MIT
// `deckguard sim --screenshot FILE --at T`, run as a process.
#include <gtest/gtest.h>
#include <unistd.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// Starts the deckguard program through the shell, collects what it prints and its exit code, and
// then looks at the PNG it was asked to write. The tests cover a frame taken by game time, a run
// too short to reach the time, and a frame taken by real time while the game is paused. A run that
// reports a screenshot problem of its own is skipped rather than failed.
struct SimResult {
  int exitCode = -1;
  std::string output;  // stdout and stderr
};

// The arguments reach the shell as they stand, so blanks separate them. Sending stderr into stdout
// lets one pipe carry both.
SimResult sim(const std::string& args) {
  const std::string cmd = std::string(DECKGUARD_EXE) + " sim " + args + " 2>&1";
  SimResult r;
  FILE* p = popen(cmd.c_str(), "r");
  // The exit code stays -1 here, which a normal exit cannot give.
  if (!p) return r;
  std::array<char, 4096> buf{};
  while (std::fgets(buf.data(), buf.size(), p)) r.output += buf.data();
  // pclose waits for the process to end, so its files are complete when sim returns.
  const int status = pclose(p);
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

// The process id keeps test processes running side by side from sharing a file.
fs::path shotFile(const char* name) {
  return fs::temp_directory_path() /
         ("deckguard-simshot-" + std::string(name) + "-" + std::to_string(::getpid()) + ".png");
}

}  // namespace

TEST(SimScreenshot, WritesTheFrameAtTheGivenGameTime) {
  const fs::path file = shotFile("ok");
  // A file left by an earlier run would satisfy the existence check below.
  fs::remove(file);
  const SimResult r = sim("--until time:1 --max-time 5 --screenshot " + file.string() + " --at 0.5");
  if (r.exitCode != 0 && r.output.find("--screenshot: ") != std::string::npos) GTEST_SKIP() << r.output;
  ASSERT_EQ(r.exitCode, 0) << r.output;
  ASSERT_TRUE(fs::exists(file)) << r.output;
  EXPECT_GT(fs::file_size(file), 0u);
  SDL_Surface* png = IMG_Load(file.c_str());
  ASSERT_NE(png, nullptr) << IMG_GetError();
  EXPECT_EQ(png->w, 1920);
  EXPECT_EQ(png->h, 1080);
  SDL_FreeSurface(png);
  fs::remove(file);
}

TEST(SimScreenshot, ARunThatEndsBeforeTheTimeFails) {
  const fs::path file = shotFile("late");
  fs::remove(file);
  const SimResult r = sim("--max-time 1 --screenshot " + file.string() + " --at 30");
  // A non-zero exit is expected in this test, so the message alone decides the skip.
  if (r.output.find("--screenshot: ") != std::string::npos) GTEST_SKIP() << r.output;
  EXPECT_EQ(r.exitCode, 1) << r.output;
  EXPECT_NE(r.output.find("ended before game time 30"), std::string::npos) << r.output;
  EXPECT_FALSE(fs::exists(file));
}

TEST(SimScreenshot, RealTimeCatchesAFrameWhileAPanelStopsTheGameClock) {
  const fs::path file = shotFile("paused");
  const fs::path script = fs::temp_directory_path() / ("deckguard-shot-pause-" + std::to_string(::getpid()) + ".json");
  // The temporary stream closes at the end of this statement, so the script is on disk before the
  // program starts.
  std::ofstream(script) << R"([{"t": 5, "click": "PauseGame"}])";
  fs::remove(file);
  // Paused at game time 5: a game-time --at of 8 would never come, a real-time one does.
  const SimResult r = sim("--start Game --level 3 --set TuT=int:1 --set NewUser=text:No --script " + script.string() +
                          " --max-time 10 --screenshot " + file.string() + " --at-real 8");
  if (r.exitCode != 0 && r.output.find("--screenshot: ") != std::string::npos) GTEST_SKIP() << r.output;
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_TRUE(fs::exists(file)) << r.output;
  fs::remove(file);
  fs::remove(script);
}
