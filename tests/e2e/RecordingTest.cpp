// SPDX-License-Identifier: MIT
// `sim --record`: a gameplay capture encoded by ffmpeg from the game's own frames.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

int runSim(const std::string& args) {
  const std::string cmd = std::string(DECKGUARD_EXE) + " sim --start Game --level 3 " + args + " >/dev/null 2>&1";
  const int status = std::system(cmd.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

fs::path freshDir() {
  fs::path d = fs::temp_directory_path() / ("deckguard-record-" + std::to_string(::getpid()));
  fs::remove_all(d);
  fs::create_directories(d);
  return d;
}

TEST(Recording, ACaptureOfTheBattleIsWrittenAsAnAnimatedGif) {
  const fs::path dir = freshDir();
  const fs::path gif = dir / "capture.gif";
  ASSERT_EQ(runSim("--record " + gif.string() + " --record-from 0.5 --record-for 0.5 --record-fps 10 --max-time 1.5"),
            0);
  std::ifstream in(gif, std::ios::binary);
  std::string magic(6, '\0');
  in.read(magic.data(), 6);
  EXPECT_EQ(magic, "GIF89a");
  fs::remove_all(dir);
}

TEST(Recording, RefusesWhatItCannotMake) {
  const fs::path dir = freshDir();
  // An unknown container, and a capture that would begin after the run has ended.
  EXPECT_EQ(runSim("--record " + (dir / "capture.avi").string() + " --max-time 0.5"), 1);
  EXPECT_EQ(runSim("--record " + (dir / "late.gif").string() + " --record-from 5 --max-time 0.5"), 1);
  EXPECT_FALSE(fs::exists(dir / "late.gif"));
  // The capture and a screenshot both want the hidden window.
  EXPECT_EQ(runSim("--record " + (dir / "a.gif").string() + " --screenshot " + (dir / "a.png").string()), 2);
  fs::remove_all(dir);
}

}  // namespace
