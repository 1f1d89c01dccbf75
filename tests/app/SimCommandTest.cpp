// SPDX-License-Identifier: MIT
// Runs the real `deckguard sim` process, as CI and players' scripts do.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace fs = std::filesystem;

namespace {

// The exit code is -1 when the process could not be started or was ended by a signal.
struct SimRun {
  int exitCode;
  std::string out;
};

// Runs `deckguard sim ARGS`; its standard error is kept in `out` too when `withErrors`.
SimRun runSim(const std::string& args, bool withErrors = false) {
  // Standard error is dropped by default, so that the first line of the output is the JSON summary
  // that several tests parse.
  const std::string cmd = std::string(DECKGUARD_EXE) + " sim " + args + (withErrors ? " 2>&1" : " 2>/dev/null");
  SimRun r{-1, {}};
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buf{};
  while (std::fgets(buf.data(), buf.size(), p)) r.out += buf.data();
  // pclose waits for the process and returns its wait status, which must be unpacked to get the
  // exit code.
  const int status = pclose(p);
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

// The process id keeps test processes running side by side apart, as in
// deckguard-test-presets-1234. Leftovers under the same name are removed first, so the folder
// always starts empty.
fs::path freshDir(const std::string& name) {
  fs::path d = fs::temp_directory_path() / ("deckguard-test-" + name + "-" + std::to_string(::getpid()));
  fs::remove_all(d);
  fs::create_directories(d);
  return d;
}

}  // namespace

// Follows one preset of each type through the run to the dump, then opens the database itself to
// see that the values were stored in a sound file.
TEST(SimCommand, PresetsAreDurableAndDumpedWithTheirTypes) {
  const fs::path dir = freshDir("presets");
  const fs::path dump = dir / "out.json";
  const SimRun r = runSim("--data " + (dir / "save").string() +
                          " --set TuT=int:1 --set NewUser=text:No --set X=float:1.5 --set Y=bool:true --dump-store " +
                          dump.string() + " --max-time 1");
  ASSERT_EQ(r.exitCode, 0) << r.out;

  std::ifstream in(dump);
  const auto j = nlohmann::json::parse(in);
  // Whole objects are compared, so a wrong type, a wrong value or an extra field fails alike.
  EXPECT_EQ(j.at("TuT"), (nlohmann::json{{"type", "int"}, {"value", 1}}));
  EXPECT_EQ(j.at("NewUser"), (nlohmann::json{{"type", "text"}, {"value", "No"}}));
  EXPECT_EQ(j.at("X"), (nlohmann::json{{"type", "float"}, {"value", 1.5}}));
  EXPECT_EQ(j.at("Y"), (nlohmann::json{{"type", "bool"}, {"value", true}}));

  // The summary is one JSON line with the run's facts.
  const auto summary = nlohmann::json::parse(r.out.substr(0, r.out.find('\n')));
  // Time advances in whole frames, so the end may miss the limit slightly; 1/30 s is allowed.
  EXPECT_NEAR(summary.at("realTime").get<double>(), 1.0, 1.0 / 30.0);

  // The folder holds a sound SQLite store.
  sqlite3* db = nullptr;
  // Shows that a database was checked at all; a folder without one would pass the loop silently.
  bool found = false;
  for (const auto& entry : fs::directory_iterator(dir / "save")) {
    // SQLite's side files, such as those ending in .db-wal, have another extension and are passed
    // over.
    if (entry.path().extension() != ".db") continue;
    found = true;
    ASSERT_EQ(sqlite3_open_v2(entry.path().c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    // integrity_check gives a single row reading "ok" when it finds no damage. The text belongs to
    // the statement, so it has to be read before the finalize.
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "ok");
    // The statement goes first: sqlite3_close refuses to close a connection that still has an open
    // statement.
    sqlite3_finalize(st);
    sqlite3_close(db);
  }
  EXPECT_TRUE(found);
  // An ASSERT that fails returns before this line, so the folder then stays behind for inspection.
  fs::remove_all(dir);
}

// Exit code 2 means the command line was refused. It is distinct from 1 for a run that failed and
// 3 for an --until that was not reached.
TEST(SimCommand, MalformedCommandLinesExitWithTwo) {
  for (const char* args : {"--bogus", "--set TuT=int:x", "--set TuT", "--until forever", "--dt 0", "--max-time -1",
                           "--ads maybe", "--start Nowhere --max-time 0.1", "--level 0"}) {
    EXPECT_EQ(runSim(args).exitCode, 2) << args;
  }
}

// Every number option refuses what is not a finite number within its range, by name, before
// anything runs (a "nan" frame time once passed every range check and ran a broken clock).
TEST(SimCommand, NumberOptionsOutOfRangeOrNotFiniteExitWithTwoNamingTheOption) {
  // Each case pairs the arguments with the text the error must contain. The inner single quotes
  // are for the shell, so that the blank reaches the program as part of the value.
  // 18446744073709551616 is one more than a uint64 holds, and 1e308 is finite but out of range.
  const struct {
    const char* args;
    const char* option;
  } cases[] = {
      {"--dt nan", "--dt"},
      {"--dt inf", "--dt"},
      {"--dt 2", "--dt"},
      {"--max-time nan", "--max-time"},
      {"--max-time inf", "--max-time"},
      {"--max-time 1e308", "--max-time"},
      {"--at nan", "--at"},
      {"--at-real nan", "--at-real"},
      {"--at-real -1", "--at-real"},
      {"--seed -1", "--seed"},
      {"--seed 18446744073709551616", "--seed"},
      {"--seed 1.5", "--seed"},
      {"--level nan", "--level"},
      {"--level ' 3'", "--level"},
      {"--set 'K=int: 5'", "--set K"},
      {"--set 'K=int:5 '", "--set K"},
      {"--until time:nan", "--until"},
      {"--record-from nan", "--record-from"},
      {"--record-for inf", "--record-for"},
      {"--record-fps 0", "--record-fps"},
  };
  const fs::path dir = freshDir("numbers");
  for (const auto& c : cases) {
    // A run that wrongly starts stops soon; a screenshot or capture made by mistake lands in
    // the test's folder.
    const std::string option = c.option;
    // The --max-time cases are bounded by --until, since a second --max-time would interfere with
    // the one under test. For example "--dt nan" runs as "--dt nan --max-time 0.1 --screenshot
    // DIR/shot.png", while the record options get --record instead.
    const std::string args = std::string(c.args) + (option == "--max-time" ? " --until time:0.1" : " --max-time 0.1") +
                             (option.starts_with("--record") ? " --record " + (dir / "run.gif").string()
                                                             : " --screenshot " + (dir / "shot.png").string());
    // Standard error is kept here, so an error message written there can be searched for the
    // option's name.
    const SimRun r = runSim(args, true);
    EXPECT_EQ(r.exitCode, 2) << c.args << "\n" << r.out;
    EXPECT_NE(r.out.find(c.option), std::string::npos) << c.args << "\n" << r.out;
  }
  // The ends of the ranges are taken.
  for (const char* args : {"--seed 0", "--seed 18446744073709551615", "--dt 1", "--dt 0.0001"}) {
    // 18446744073709551615 is the largest uint64. These runs must really start and finish, hence
    // exit code 0.
    EXPECT_EQ(runSim(std::string(args) + " --max-time 0.05").exitCode, 0) << args;
  }
  fs::remove_all(dir);
}

// No scene of that name is entered, so the run uses up its half second. Running out of time has
// its own exit code, which lets a script tell it from a failure.
TEST(SimCommand, UntilNotReachedExitsWithThree) {
  const fs::path dir = freshDir("until");
  const SimRun r = runSim("--data " + dir.string() + " --until scene:Nowhere --max-time 0.5");
  EXPECT_EQ(r.exitCode, 3);
  EXPECT_NE(r.out.find("\"result\""), std::string::npos);  // the summary is still printed
  fs::remove_all(dir);
}

// The --until condition is met long before --max-time, so the run counts as successful. Had it
// been ignored, gameTime would be near 5 and not 0.5.
TEST(SimCommand, EventsListFlushesAndTimeUntilStops) {
  const fs::path dir = freshDir("events");
  const fs::path events = dir / "e.jsonl";
  const SimRun r = runSim("--data " + (dir / "save").string() + " --set A=int:3 --events " + events.string() +
                          " --until time:0.5 --max-time 5");
  ASSERT_EQ(r.exitCode, 0);
  std::ifstream in(events);
  std::string line;
  int flushes = 0;
  while (std::getline(in, line)) {
    const auto e = nlohmann::json::parse(line);
    // Each event carries its kind and both clocks, whatever else it holds.
    ASSERT_TRUE(e.contains("ev") && e.contains("t") && e.contains("rt")) << line;
    flushes += e["ev"] == "flush" ? 1 : 0;
  }
  // Only a lower bound is checked; how often the game flushes is not part of this test.
  EXPECT_GE(flushes, 1);
  const auto summary = nlohmann::json::parse(r.out.substr(0, r.out.find('\n')));
  EXPECT_NEAR(summary.at("gameTime").get<double>(), 0.5, 1.0 / 30.0);
  fs::remove_all(dir);
}

// Both clicks are due well before the run ends at 2, and each must leave its own event, so a click
// that is lost or merged with the other changes the count.
TEST(SimCommand, AScriptClickPressesTheControlBoundToItsHandler) {
  const fs::path dir = freshDir("script");
  const fs::path script = dir / "s.json";
  std::ofstream(script) << R"([{"t": 0.5, "click": "GalleryTap"}, {"t": 1, "click": "GalleryTap"}])";
  const fs::path events = dir / "e.jsonl";
  const SimRun r = runSim("--start Gallery --script " + script.string() + " --events " + events.string() +
                          " --until time:2 --max-time 3");
  ASSERT_EQ(r.exitCode, 0) << r.out;
  std::ifstream in(events);
  int clicks = 0;
  for (std::string line; std::getline(in, line);) {
    const auto e = nlohmann::json::parse(line);
    // Events of other kinds may lack a handler; the empty default keeps them from matching.
    if (e["ev"] == "click" && e.value("handler", "") == "GalleryTap") ++clicks;
  }
  EXPECT_EQ(clicks, 2);
}

// The name is valid, so the script loads and the run starts. It fails only later, when the control
// has not appeared, and so the exit code is 1 and not 2.
TEST(SimCommand, AScriptClickOnAControlThatNeverShowsFailsTheRunByName) {
  const fs::path dir = freshDir("script-missing");
  const fs::path script = dir / "s.json";
  // The battle's revive button exists, but never on the gallery.
  std::ofstream(script) << R"([{"t": 0.1, "click": "ReviveOK"}])";
  // The limit of 100 leaves the script time to give up on the control first; a short limit could
  // end the run before that.
  const SimRun r = runSim("--start Gallery --script " + script.string() + " --max-time 100", true);
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.out.find("ReviveOK"), std::string::npos) << r.out;
}

TEST(SimCommand, AScriptNamingWhatNoScreenHasIsRefusedAtLoad) {
  const fs::path dir = freshDir("script-unknown");
  // In the first script the opening step is valid, so the check has to look beyond it and name the
  // second one. The other script is refused over its "weapon" field.
  const struct {
    const char* script;
    const char* mentions;
  } cases[] = {
      {R"([{"t": 0.1, "click": "GalleryTap"}, {"t": 0.2, "click": "NoSuchHandler"}])", "NoSuchHandler"},
      {R"([{"t": 0.1, "weapon": 9}])", "\"weapon\""},
  };
  for (const auto& c : cases) {
    const fs::path script = dir / "s.json";
    std::ofstream(script) << c.script;
    // Without the check, the run would wait for the control and fail only after a minute.
    const SimRun r = runSim("--start Gallery --script " + script.string() + " --max-time 100", true);
    EXPECT_EQ(r.exitCode, 2) << c.script << "\n" << r.out;
    EXPECT_NE(r.out.find("--script " + script.string()), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(c.mentions), std::string::npos) << r.out;
    // The summary is printed even when a run misses its goal, so its absence shows that no run
    // took place.
    EXPECT_EQ(r.out.find("\"result\""), std::string::npos) << "the run started: " << r.out;
  }
  fs::remove_all(dir);
}

TEST(SimCommand, AScriptLargerThanTheLimitIsRefusedBeforeParsing) {
  const fs::path dir = freshDir("script-huge");
  const fs::path script = dir / "s.json";
  // 3 << 20 is 3145728 bytes, three times the limit of 1048576. Parsed, it would be over three
  // million nested arrays that never close.
  std::ofstream(script) << std::string(3 << 20, '[');
  const SimRun r = runSim("--script " + script.string() + " --max-time 1", true);
  EXPECT_EQ(r.exitCode, 2) << r.out;
  // Exit code 2 alone would not do, because a script that fails to parse gives it too. The message
  // shows that the size was what stopped it.
  EXPECT_NE(r.out.find("larger than 1048576 bytes"), std::string::npos) << r.out;
  fs::remove_all(dir);
}

// The text is well-formed JSON, so it is the content of the step that is refused, not the syntax.
TEST(SimCommand, AMalformedScriptExitsWithTwo) {
  const fs::path dir = freshDir("script-bad");
  const fs::path script = dir / "s.json";
  std::ofstream(script) << R"([{"t": 1, "jump": true}])";
  EXPECT_EQ(runSim("--script " + script.string() + " --max-time 1").exitCode, 2);
}

// The presets stand for a player who left during the tutorial: TuT is 0 while coins and NewUser
// are already saved. Without --start the run takes the normal way from the logo through the story
// to the battle.
TEST(SimCommand, TheNormalLaunchWipesAnUnfinishedTutorialAndStartsTheFirstBattle) {
  const fs::path dir = freshDir("boot");
  const fs::path dump = dir / "out.json";
  // Stopping at 21 leaves a margin after the story's end for the battle to begin and flush.
  const SimRun r = runSim("--data " + (dir / "save").string() +
                          " --set TuT=int:0 --set TotalCoins=int:900 --set NewUser=text:No --until time:21"
                          " --max-time 60 --dump-store " +
                          dump.string());
  ASSERT_EQ(r.exitCode, 0) << r.out;
  std::ifstream in(dump);
  const auto store = nlohmann::json::parse(in);
  // The preset was "No", so "Yes" can only have been written after the wipe.
  EXPECT_EQ(store["NewUser"]["value"], "Yes");
  // The coins earned before were wiped; the 500 granted after the logo are made durable by
  // the next flush, the first battle's first (the story ends at about 18.5 s).
  EXPECT_EQ(store["TotalCoins"]["value"], 500) << store.dump();
  // Music, Sound and Stage_Arena were not preset; the launch itself has to fill them in.
  EXPECT_EQ(store["Music"]["value"], true);
  EXPECT_EQ(store["Sound"]["value"], true);
  EXPECT_EQ(store["Stage_Arena"]["value"], 1);
  // Preset to 0 but absent from the dump: the wipe removes the key and nothing has written it
  // again by this time.
  EXPECT_FALSE(store.contains("TuT"));
}

namespace {

// A line that is not JSON is kept as a discarded value, so the number of entries still equals the
// number of lines. A missing file gives an empty list.
std::vector<nlohmann::json> jsonLines(const fs::path& file) {
  std::vector<nlohmann::json> out;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line, nullptr, false));
  return out;
}

}  // namespace

// The battle reports its start and its failure to the analytics service: with --analytics
// they are appended to analytics.jsonl in the save folder; without it (the default) no file
// is written. Either way the events file carries them as "analytics" events.
TEST(SimCommand, AnalyticsEventsGoToTheTraceAndWithTheSwitchToTheSaveFolder) {
  for (const bool enabled : {true, false}) {
    SCOPED_TRACE(enabled ? "--analytics" : "no --analytics");
    const fs::path dir = freshDir(enabled ? "analytics-on" : "analytics-off");
    // No script plays the battle, so it has to be lost without input. If that took longer than
    // 300, the run would miss its --until and the exit code check would fail.
    const SimRun r = runSim(
        "--data " + (dir / "save").string() + (enabled ? " --analytics" : "") +
        " --start Game --level 3 --set TuT=int:1 --set NewUser=text:No --set DynamiteTutorial=int:1 --until defeat"
        " --max-time 300 --events " +
        (dir / "events.jsonl").string());
    ASSERT_EQ(r.exitCode, 0) << r.out;
    std::vector<nlohmann::json> traced;
    for (const auto& e : jsonLines(dir / "events.jsonl")) {
      if (e.value("ev", "") != "analytics") continue;
      nlohmann::json report = e;
      // The kind and the two clocks are taken off, so the rest can be compared whole and no exact
      // times need to be known.
      for (const char* bookkeeping : {"ev", "t", "rt"}) report.erase(bookkeeping);
      traced.push_back(report);
    }
    // The run ends as quitting does: the reminders report the game-over event.
    const std::vector<nlohmann::json> expected = {{{"event", "level_start"}, {"level", 3}},
                                                  {{"event", "level_failed"}, {"level", 3}},
                                                  {{"event", "game_over"}, {"name", "QuitButton"}}};
    // Compares order and number as well, so a report sent twice fails the test. The expected list
    // is the same with and without the switch.
    EXPECT_EQ(traced, expected);
    const fs::path file = dir / "save" / "analytics.jsonl";
    // Checks both ways: the file must be there with the switch and must not be there without it.
    ASSERT_EQ(fs::exists(file), enabled);
    if (!enabled) continue;
    const auto lines = jsonLines(file);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["event"], "level_start");
    EXPECT_EQ(lines[0]["level"], 3);
    EXPECT_EQ(lines[1]["event"], "level_failed");
    // The file's lines carry a time of their own as text. Its value differs from run to run, so
    // only its type is checked.
    EXPECT_TRUE(lines[1]["time"].is_string());
  }
}

TEST(SimCommand, ClicksReachTheShopsControlsByHandlerAndByName) {
  const fs::path dir = freshDir("shop");
  const fs::path script = dir / "script.json";
  const fs::path dump = dir / "out.json";
  // "Explosives" is a tab's name (the four tabs share one handler); the refill is a handler.
  std::ofstream(script) << R"([{"t": 0.3, "click": "Explosives"}, {"t": 1.2, "click": "BuyAmmoButtonOnEachExplosives"},
                               {"t": 1.5, "click": "GotoLevelSelection"}])";
  // Presets the six tutorial keys as done, so the shop opens as it does for a player who has been
  // through them.
  std::string done;
  for (const char* step :
       {"ShopTutorial", "ShopTutorial_1", "ShopTutorial_2", "ShopTutorial_3", "ShopTutorial_4", "ShopTutorial_5"})
    done += std::string(" --set ") + step + "=text:Done";
  // The clicks follow one another: open the tab, buy the refill, leave the shop at 1.5. The run
  // goes on to 3, so the purchase is dumped after the shop has been left.
  const SimRun r = runSim("--data " + (dir / "save").string() + " --start ShopMenu --set TotalCoins=int:500" +
                          " --set Stage_Arena=int:1" + done + " --script " + script.string() +
                          " --until time:3 --dump-store " + dump.string());
  ASSERT_EQ(r.exitCode, 0) << r.out;
  std::ifstream in(dump);
  const auto j = nlohmann::json::parse(in);
  EXPECT_EQ(j.at("Explosive1Ammo").at("value"), 3);
  // The refill costs 60 of the 500 coins. A second purchase from the same click would leave 380.
  EXPECT_EQ(j.at("TotalCoins").at("value"), 440);
  EXPECT_EQ(j.at("Slot1ExplosiveId").at("value"), 1);
}
