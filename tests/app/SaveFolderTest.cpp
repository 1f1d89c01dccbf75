// SPDX-License-Identifier: MIT
// What `sim` and `play` do with a save folder they cannot write, a second copy on the same
// folder and saved texts that are not UTF-8: the progress already saved is never lost, and
// a run that did not save everything says so and exits with 1.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/CommandRun.h"
#include "platform/store/ReadOnlyFolder.h"
#include "platform/store/StoreFile.h"
#include "platform/store/TempDir.h"

namespace {

namespace fs = std::filesystem;
using deckguard::testing::runDeckguard;
using platform::StoreFile;
using platform::testing::ReadOnlyFolder;
using platform::testing::TempDir;

// Reads in binary, so two results can be compared byte for byte. A file that cannot be opened
// gives an empty string.
std::string contentOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Every line of an events file, parsed; a line that is not JSON fails the test.
std::vector<nlohmann::json> eventsOf(const fs::path& file) {
  std::vector<nlohmann::json> events;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) {
    // With exceptions off, a bad line becomes a discarded value instead of a throw, and the check
    // does not stop the loop, so each bad line of the file is reported.
    events.push_back(nlohmann::json::parse(line, nullptr, false));
    EXPECT_FALSE(events.back().is_discarded()) << line;
  }
  return events;
}

// The outcome of each flush event, in file order. A flush without an "ok" field counts as true, so
// the tests that expect failed flushes also fail when the field is absent.
std::vector<bool> flushResults(const std::vector<nlohmann::json>& events) {
  std::vector<bool> results;
  for (const auto& e : events) {
    if (e.value("ev", "") == "flush") results.push_back(e.value("ok", true));
  }
  return results;
}

// A returning player's progress, saved by the game's own store.
void saveProgress(const fs::path& dir, int coins) {
  // The store is a local, so it is closed on return and the folder is free for the run that
  // follows. A failed ASSERT here leaves only this helper; the calling test goes on.
  StoreFile file(dir);
  ASSERT_TRUE(file.isDurable()) << file.problem();
  file.progress().SetInt("TuT", 1);
  file.progress().SetString("NewUser", "No");
  file.progress().SetInt("TotalCoins", coins);
  ASSERT_TRUE(file.progress().Flush());
}

// Opened read-only, so it also works while another StoreFile holds the folder. The default of -1
// tells a missing key from a saved 0.
int savedCoins(const fs::path& dir) {
  StoreFile file(dir, StoreFile::Access::ReadOnly);
  return file.progress().GetInt("TotalCoins", -1);
}

// One way to make a run unable to save. The arguments are built by a function because the paths
// depend on the test's own temporary folder; an empty result means the case cannot be set up on
// this machine.
struct Unsaved {
  const char* name;
  // Prepares `dir` and returns the run's arguments.
  std::function<std::string(const fs::path& dir)> arguments;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name where it would
// otherwise dump the raw bytes of the struct.
void PrintTo(const Unsaved& unsaved, std::ostream* out) { *out << unsaved.name; }

class SimThatCannotSave : public ::testing::TestWithParam<Unsaved> {};

// The run would otherwise end normally after half a second, so the exit code of 1 has to come from
// what could not be saved. The message must carry the command's own prefix, not just any output.
TEST_P(SimThatCannotSave, ExitsWithOneAndSaysWhy) {
  TempDir dir;
  const std::string arguments = GetParam().arguments(dir.path());
  if (arguments.empty()) GTEST_SKIP() << "this machine has no /dev/full";
  const auto run = runDeckguard("sim " + arguments + " --max-time 0.5");
  EXPECT_EQ(run.exitCode, 1) << run.out;
  EXPECT_NE(run.out.find("deckguard sim: "), std::string::npos) << run.out;
}

// /dev/full can be opened, but each write to it fails as if the disk were full, which tests the
// write and not the opening. Where the device does not exist the empty result makes the test skip.
std::string ifDeviceFull(const std::string& arguments) { return fs::exists("/dev/full") ? arguments : ""; }

// The last lambda turns the case name into the test's name, so names must be unique and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Kinds, SimThatCannotSave,
    ::testing::Values(
        Unsaved{"AFileAsTheFolder",
                [](const fs::path& d) {
                  // The temporary stream is closed at the end of this statement, so the file is on
                  // disk before the process starts.
                  std::ofstream(d / "save") << "a file";
                  return "--data " + (d / "save").string();
                }},
        Unsaved{"AFolderInPlaceOfTheStore",
                [](const fs::path& d) {
                  // The save folder itself is fine here; a directory sits at the path where the
                  // store's file should be, so the store cannot be opened as a file.
                  fs::create_directories(d / "save" / StoreFile::kFileName);
                  return "--data " + (d / "save").string();
                }},
        Unsaved{"EventsThatCannotBeWritten", [](const fs::path&) { return ifDeviceFull("--events /dev/full"); }},
        Unsaved{"ADumpThatCannotBeWritten", [](const fs::path&) { return ifDeviceFull("--dump-store /dev/full"); }},
        Unsaved{"ADumpIntoAMissingFolder",
                [](const fs::path& d) { return "--dump-store " + (d / "missing" / "store.json").string(); }}),
    [](const auto& info) { return std::string(info.param.name); });

// A directory blocks the store's path again, this time to check the trace: the run goes on without
// a durable store, and its flush events must report the failure.
TEST(SimSaves, FlushesThatReachNoDiskSayNotOk) {
  TempDir dir;
  fs::create_directories(dir / "save" / StoreFile::kFileName);
  const auto run = runDeckguard("sim --data " + (dir / "save").string() + " --set TotalCoins=int:5 --events " +
                                (dir / "events.jsonl").string() + " --max-time 0.5");
  EXPECT_EQ(run.exitCode, 1) << run.out;
  const auto results = flushResults(eventsOf(dir / "events.jsonl"));
  // Without this check an empty list would pass the loop below without testing anything.
  ASSERT_FALSE(results.empty());
  for (const bool ok : results) EXPECT_FALSE(ok);
}

// The saved bytes are read before the folder is locked and compared after it is unlocked. The run
// presets 5 coins over the saved 700, so a write that got through would show in both final checks.
TEST(SimSaves, AReadOnlySaveFolderIsReadAndNothingInItChanges) {
  TempDir dir;
  saveProgress(dir / "save", 700);
  const std::string before = contentOf(dir / "save" / StoreFile::kFileName);
  ReadOnlyFolder readOnly;
  std::string why;
  if (!readOnly.apply(dir / "save", why)) GTEST_SKIP() << "cannot make a folder read-only here: " << why;

  // The events file lies beside the save folder, not in it, so it stays writable and can tell what
  // the run did.
  const auto run = runDeckguard("sim --data " + (dir / "save").string() + " --set TotalCoins=int:5 --events " +
                                (dir / "events.jsonl").string() + " --max-time 0.5");
  EXPECT_EQ(run.exitCode, 1) << run.out;
  EXPECT_NE(run.out.find("not saved"), std::string::npos) << run.out;
  bool read = false;
  const auto events = eventsOf(dir / "events.jsonl");
  // Events without a "line" field give an empty text and do not match; one matching line anywhere
  // is enough.
  for (const auto& e : events) read = read || e.value("line", "").find("saved progress was read") != std::string::npos;
  EXPECT_TRUE(read) << "the run did not read the saved progress";
  for (const bool ok : flushResults(events)) EXPECT_FALSE(ok);
  readOnly.undo();
  // The comparison is done inside EXPECT_TRUE, so a failure does not print the whole binary store.
  EXPECT_TRUE(contentOf(dir / "save" / StoreFile::kFileName) == before);
  EXPECT_EQ(savedCoins(dir / "save"), 700);
}

// The test process holds the folder, as a game left open would; the run is a second copy.
TEST(SimSaves, ASecondCopyOnOneSaveFolderSaysSoAndLeavesTheFirstOnesCoins) {
  TempDir dir;
  saveProgress(dir.path(), 900);
  // This store stays open until the test ends, so the process started below finds the folder
  // already held.
  StoreFile first(dir.path());
  ASSERT_TRUE(first.isDurable());

  const auto run = runDeckguard("sim --data " + dir.path().string() + " --set TotalCoins=int:5 --max-time 0.5");
  EXPECT_EQ(run.exitCode, 1) << run.out;
  EXPECT_NE(run.out.find("another copy of the game"), std::string::npos) << run.out;
  // 900 and not the preset 5: the second copy's change stayed out of the shared store.
  EXPECT_EQ(savedCoins(dir.path()), 900);

  // The second copy must not have taken the folder over or left it locked when it exited.
  first.progress().SetInt("TotalCoins", 950);
  EXPECT_TRUE(first.progress().Flush()) << "the first copy can no longer save";
}

TEST(SimSaves, SavedTextsThatAreNotUtf8AreDumpedAsValidJsonOnEveryRun) {
  TempDir dir;
  {
    // The braces close this store before the runs open the same folder. None of the three texts is
    // valid UTF-8: \xff never occurs in it, and \xe9 and \xc3 each begin a longer sequence that is
    // cut off.
    StoreFile file(dir / "save");
    file.progress().SetInt("TuT", 1);
    file.progress().SetString("Name\xff", "caf\xe9");
    file.progress().SetString("LastGift", "W_\xc3");
    ASSERT_TRUE(file.progress().Flush());
  }
  // The second run reads a folder that the first has already used, so it would show if the first
  // had replaced or damaged the saved texts.
  for (int runNumber = 1; runNumber <= 2; ++runNumber) {
    const fs::path dump = dir / ("dump" + std::to_string(runNumber) + ".json");
    const auto run = runDeckguard("sim --data " + (dir / "save").string() + " --dump-store " + dump.string() +
                                  " --events " + (dir / "events.jsonl").string() + " --max-time 0.3");
    ASSERT_EQ(run.exitCode, 0) << "run " << runNumber << ": " << run.out;
    const auto store = nlohmann::json::parse(contentOf(dump), nullptr, false);
    ASSERT_FALSE(store.is_discarded()) << contentOf(dump);
    // EF BF BD is U+FFFD, the replacement character. Each broken byte becomes one, in the key as
    // well as in the value.
    EXPECT_EQ(store.value("Name\xef\xbf\xbd", nlohmann::json()).value("value", ""), "caf\xef\xbf\xbd");
    EXPECT_EQ(store["LastGift"]["value"], "W_\xef\xbf\xbd");
    EXPECT_EQ(store["TuT"]["value"], 1);
    // Called only for its own check that each line parses; the events are not needed.
    eventsOf(dir / "events.jsonl");
  }
  // The saved bytes themselves are kept as they were written.
  StoreFile file(dir / "save", StoreFile::Access::ReadOnly);
  EXPECT_EQ(file.progress().GetString("Name\xff"), std::optional<std::string>("caf\xe9"));
}

// TMPDIR points the process at an empty folder of the test, so whatever is found there afterwards
// was left by a run. Both a successful and a failing run must clean up.
TEST(SimSaves, ARunWithoutDataRemovesItsTemporaryFolder) {
  TempDir temp;
  const std::string environment = "TMPDIR=" + temp.path().string();
  EXPECT_EQ(runDeckguard("sim --set TotalCoins=int:5 --max-time 0.3", environment).exitCode, 0);
  EXPECT_EQ(
      runDeckguard("sim --events " + (temp / "missing" / "e.jsonl").string() + " --max-time 0.3", environment).exitCode,
      1);
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(temp.path())) left.push_back(entry.path().filename().string());
  // front() is evaluated only when the check fails, and then the list is not empty.
  EXPECT_TRUE(left.empty()) << left.front();
}

// `play` in a hidden window, a few frames long.
deckguard::testing::CommandRun runPlay(const std::string& arguments) {
  // The shell expands the ${NAME:-value} words, so a video or audio driver already set by the
  // caller wins over the defaults here.
  return runDeckguard("play --renderer software --frames 5 " + arguments,
                      "SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen} SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}");
}

TEST(PlaySaves, AScreenshotOrASaveFolderThatCannotBeWrittenExitsWithOne) {
  TempDir dir;
  // A good run comes first. It shows that this machine can open a window; without it, the exit
  // codes of 1 below could come from that and not from saving.
  const auto good =
      runPlay("--data " + (dir / "save").string() + " --screenshot " + (dir / "shot.png").string() + " --at 0");
  if (good.out.find("cannot open a window") != std::string::npos) GTEST_SKIP() << good.out;
  ASSERT_EQ(good.exitCode, 0) << good.out;
  EXPECT_TRUE(fs::exists(dir / "shot.png"));

  std::ofstream(dir / "file") << "a file";
  // A file in place of the save folder, a screenshot into a missing folder, and a screenshot due
  // at 1000, which five frames do not reach, so it is never taken.
  for (const std::string& arguments : {
           "--data " + (dir / "file").string(),
           "--data " + (dir / "save").string() + " --screenshot " + (dir / "missing" / "shot.png").string() + " --at 0",
           "--data " + (dir / "save").string() + " --screenshot " + (dir / "late.png").string() + " --at 1000",
       }) {
    const auto run = runPlay(arguments);
    EXPECT_EQ(run.exitCode, 1) << arguments << "\n" << run.out;
    EXPECT_NE(run.out.find("deckguard play: "), std::string::npos) << run.out;
  }
}

}  // namespace
