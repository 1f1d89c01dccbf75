// SPDX-License-Identifier: MIT
// `deckguard save export` / `import`: a save copied to a file and back keeps every value; an
// import refuses whatever is not a save of this game, and while the game runs, without
// touching the folder; an accepted import keeps the previous save aside.
#include "platform/store/SaveTransfer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/Log.h"
#include "platform/store/RawDatabase.h"
#include "platform/store/StoreFile.h"
#include "platform/store/TempDir.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using testing::RawDatabase;
using testing::TempDir;

// Writes to both progress and settings, so a transfer that carries only one of them shows. The
// store closes on return, which frees the folder for the export or import that follows. A failed
// ASSERT leaves only this helper, not the calling test.
void saveCoins(const fs::path& dir, int coins) {
  StoreFile file(dir);
  ASSERT_TRUE(file.isDurable()) << file.problem();
  file.progress().SetInt("TotalCoins", coins);
  file.progress().SetString("NewUser", "No");
  file.settings().SetString("_timer", "Standby");
  ASSERT_TRUE(file.progress().Flush());
  ASSERT_TRUE(file.settings().Flush());
}

// Opens read-only so that looking at a folder does not change it. The default of -1 tells a
// missing value from any amount the tests save.
int coinsIn(const fs::path& dir) {
  StoreFile file(dir, StoreFile::Access::ReadOnly);
  return file.progress().GetInt("TotalCoins", -1);
}

std::string bytesOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(SaveTransfer, ASaveExportedAndImportedElsewhereKeepsEveryValueAndThePreviousSave) {
  LogCapture quiet;
  TempDir tmp;
  saveCoins(tmp / "home", 777);
  // A different amount from the 777 in `home`, so the final checks can tell the imported save from
  // the one it replaced.
  saveCoins(tmp / "other", 5);
  const fs::path file = tmp / "mine.save";

  const SaveTransferResult exported = exportSave(tmp / "home", file);
  ASSERT_TRUE(exported.ok) << exported.message;
  const SaveTransferResult imported = importSave(tmp / "other", file);
  ASSERT_TRUE(imported.ok) << imported.message;

  EXPECT_EQ(coinsIn(tmp / "other"), 777);
  StoreFile other(tmp / "other", StoreFile::Access::ReadOnly);
  EXPECT_EQ(other.progress().GetString("NewUser"), "No");
  EXPECT_EQ(other.settings().GetString("_timer"), "Standby");
  // The save that was there is kept, whole, under a name of its own.
  const fs::path kept = tmp / "other" / "progress.db.before-import-1";
  ASSERT_TRUE(fs::exists(kept)) << imported.message;
  // A StoreFile opens a folder and looks for its fixed file name, so the kept save is copied under
  // that name into a folder of its own. It must still read 5, the value `other` had before the
  // import.
  TempDir keptFolder;
  fs::copy_file(kept, keptFolder / StoreFile::kFileName);
  EXPECT_EQ(coinsIn(keptFolder.path()), 5);
}

TEST(SaveTransfer, AnImportRefusesWhatIsNotASaveAndLeavesTheFolderAlone) {
  LogCapture quiet;
  struct Case {
    const char* name;
    void (*make)(const fs::path& file);
  };
  const Case cases[] = {
      {"text", [](const fs::path& f) { std::ofstream(f) << "not a save at all"; }},
      {"empty file", [](const fs::path& f) { std::ofstream{f}; }},
      {"another program's database",
       [](const fs::path& f) {
         // The temporary connection closes at the end of this statement, so the file is complete
         // before the import looks at it. It is a valid SQLite database, so only its contents can
         // give it away.
         RawDatabase(f).exec("CREATE TABLE songs(title TEXT); INSERT INTO songs VALUES('x');");
       }},
      {"a store without progress",
       [](const fs::path& f) {
         // The inner braces close the store before its file is copied. It has the right tables but
         // no values, which must count as no save.
         TempDir d;
         { StoreFile empty(d.path()); }
         fs::copy_file(d / StoreFile::kFileName, f);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir tmp;
    saveCoins(tmp / "home", 42);
    // Taken after `saveCoins` has closed the store, so any difference later comes from the import.
    const std::string before = bytesOf(tmp / "home" / StoreFile::kFileName);
    c.make(tmp / "candidate");
    const SaveTransferResult result = importSave(tmp / "home", tmp / "candidate");
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.message.find("not a Deckguard save"), std::string::npos) << result.message;
    EXPECT_EQ(bytesOf(tmp / "home" / StoreFile::kFileName), before);
    // A refused import must not get as far as setting the current save aside.
    EXPECT_FALSE(fs::exists(tmp / "home" / "progress.db.before-import-1"));
  }
}

TEST(SaveTransfer, AnImportWaitsForTheGameToQuit) {
  LogCapture quiet;
  TempDir tmp;
  saveCoins(tmp / "home", 42);
  saveCoins(tmp / "source", 900);
  ASSERT_TRUE(exportSave(tmp / "source", tmp / "source.save").ok);
  // Stays open across the import, because the folder counts as in use only while this object
  // lives.
  StoreFile running(tmp / "home");  // the game, holding its folder
  ASSERT_TRUE(running.isDurable());
  const SaveTransferResult result = importSave(tmp / "home", tmp / "source.save");
  EXPECT_FALSE(result.ok);
  // The source holds 900, so 42 shows that the refused import did not reach the running game.
  EXPECT_EQ(running.progress().GetInt("TotalCoins"), 42);
}

TEST(SaveTransfer, ExportNeedsASaveAndAWritablePlace) {
  LogCapture quiet;
  TempDir tmp;
  // A source folder that does not exist is a failure, not an empty export.
  EXPECT_FALSE(exportSave(tmp / "nothing-here", tmp / "x.save").ok);
  saveCoins(tmp / "home", 1);
  EXPECT_FALSE(exportSave(tmp / "home", tmp / "no" / "such" / "folder" / "x.save").ok);
  // Checks the topmost missing folder: a failed export must not create part of the path to its
  // target.
  EXPECT_FALSE(fs::exists(tmp / "no"));
}

}  // namespace
}  // namespace platform
