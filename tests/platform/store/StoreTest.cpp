// SPDX-License-Identifier: MIT
// The store's contract: typed reads with their absent values, what a flush writes, and what
// survives a reopen, a damaged file and a file that cannot be written.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>

#include "platform/core/EventTrace.h"
#include "platform/core/Log.h"
#include "platform/store/ProgressStore.h"
#include "platform/store/RawDatabase.h"
#include "platform/store/SettingsStore.h"
#include "platform/store/StoreFile.h"
#include "platform/store/StoreKey.h"
#include "platform/store/TempDir.h"

namespace platform {
namespace {

using testing::RawDatabase;
using testing::TempDir;

TEST(KeyValueStore, AbsentKeysAndTypeMismatchesReadAsAbsent) {
  KeyValueStore s;
  EXPECT_EQ(s.GetInt("Coins"), 0);
  EXPECT_EQ(s.GetInt("Coins", 7), 7);
  EXPECT_EQ(s.GetFloat("Music"), 0.f);
  EXPECT_EQ(s.GetFloat("Music", 0.5f), 0.5f);
  EXPECT_FALSE(s.GetBool("Seen"));
  EXPECT_TRUE(s.GetBool("Seen", true));
  // "no value" is distinct from the empty text and unequal to every text.
  EXPECT_EQ(s.GetString("NewUser"), std::nullopt);
  // Compared as an optional, since an absent value and a present empty text must stay apart.
  EXPECT_NE(s.GetString("NewUser"), std::optional<std::string>(""));

  s.SetString("NewUser", "");
  EXPECT_EQ(s.GetString("NewUser"), std::optional<std::string>(""));

  // One key, one type: reading it as another type reads as absent.
  s.SetInt("TuT", 1);
  EXPECT_EQ(s.GetString("TuT"), std::nullopt);
  EXPECT_EQ(s.GetFloat("TuT", -1.f), -1.f);
  // The integer 1 is not converted to true. The types differ, so the default comes back.
  EXPECT_FALSE(s.GetBool("TuT"));
  // A write of another type replaces both value and type: after this the float reads 2.5 and the
  // integer read falls back to its default of -1.
  s.SetFloat("TuT", 2.5f);
  EXPECT_EQ(s.GetInt("TuT", -1), -1);
  EXPECT_EQ(s.GetFloat("TuT"), 2.5f);
  EXPECT_TRUE(s.HasKey("TuT"));
  s.DeleteKey("TuT");
  EXPECT_FALSE(s.HasKey("TuT"));
}

TEST(KeyValueStore, WritingTheHeldValueLeavesNothingToFlush) {
  KeyValueStore s;
  s.SetInt("Coins", 5);
  ASSERT_TRUE(s.Flush());
  s.SetInt("Coins", 5);
  s.SetFloat("Volume", 0.f);
  s.SetFloat("Volume", -0.f);  // a different bit pattern is a different value
  // Counts keys, not writes. Coins was flushed and then set to the same 5, so it adds nothing, and
  // Volume counts once although it was set twice.
  EXPECT_EQ(s.dirtyCount(), 1u);
}

TEST(StoreKey, ComposesPrefixIdAndSuffix) {
  EXPECT_EQ(storeKey("Weapon", 3, "Unlock"), "Weapon3Unlock");
  EXPECT_EQ(storeKey("Level", 80), "Level80");
  // An id of 0 is written out like any other number, not dropped.
  EXPECT_EQ(storeKey("Slot", 0, "Item"), "Slot0Item");
}

TEST(StoreFile, ValuesSurviveAReopenWithTheirTypes) {
  TempDir dir;
  {
    StoreFile file(dir.path());
    ASSERT_TRUE(file.isDurable());
    auto& p = file.progress();
    // The smallest int, written as a subtraction because 2147483648 does not fit in an int as a
    // literal.
    p.SetInt("Coins", -2147483647 - 1);
    p.SetFloat("Music", 0.25f);
    p.SetFloat("Weird", std::numeric_limits<float>::infinity());
    p.SetBool("Seen", true);
    p.SetString("NewUser", "No");
    p.SetString("Empty", "");
    p.SetString("Name", "Ünïcode ✓");
    file.settings().SetInt("DailyTimer", 42);
    ASSERT_TRUE(p.Flush());
    ASSERT_TRUE(file.settings().Flush());
    p.SetInt("NotFlushed", 1);  // lost with the process, by contract
  }
  StoreFile again(dir.path());
  const auto& p = again.progress();
  // The default of 1 differs from the saved value, so a lost key cannot pass as a saved one.
  EXPECT_EQ(p.GetInt("Coins", 1), -2147483647 - 1);
  EXPECT_EQ(p.GetFloat("Music"), 0.25f);
  EXPECT_TRUE(std::isinf(p.GetFloat("Weird")));
  EXPECT_TRUE(p.GetBool("Seen"));
  EXPECT_EQ(p.GetString("NewUser"), std::optional<std::string>("No"));
  EXPECT_EQ(p.GetString("Empty"), std::optional<std::string>(""));
  EXPECT_EQ(p.GetString("Name"), std::optional<std::string>("Ünïcode ✓"));
  EXPECT_FALSE(p.HasKey("NotFlushed"));
  EXPECT_EQ(again.settings().GetInt("DailyTimer"), 42);
  // Progress and settings are separate sets of keys: a key saved in one does not appear in the
  // other.
  EXPECT_FALSE(again.progress().HasKey("DailyTimer"));
}

TEST(StoreFile, AFlushWritesOnlyTheKeysChangedSinceTheLastOne) {
  TempDir dir;
  StoreFile file(dir.path());
  auto& p = file.progress();
  p.SetInt("A", 1);
  p.SetInt("B", 1);
  p.SetInt("Gone", 1);
  ASSERT_TRUE(p.Flush());

  // Change A behind the store's back: a flush that rewrote every key would restore it.
  RawDatabase raw(file.path());
  ASSERT_EQ(raw.exec("UPDATE progress SET value = 99 WHERE key = 'A'"), 0) << raw.error();
  p.SetInt("B", 2);
  p.DeleteKey("Gone");
  ASSERT_TRUE(p.Flush());

  // The store still holds 1 for A in memory, so 99 in the file proves that the second flush
  // skipped it. B was changed from 1 to 2 and is written.
  EXPECT_EQ(raw.scalar("SELECT value FROM progress WHERE key = 'A'"), "99");
  EXPECT_EQ(raw.scalar("SELECT value FROM progress WHERE key = 'B'"), "2");
  // A deletion is a change too: the flush must remove the row that the first flush wrote.
  EXPECT_EQ(raw.scalar("SELECT count(*) FROM progress WHERE key = 'Gone'"), "0");
  EXPECT_EQ(p.dirtyCount(), 0u);
}

TEST(StoreFile, DeleteAllEmptiesProgressButNeverTheSettings) {
  TempDir dir;
  {
    StoreFile file(dir.path());
    file.progress().SetInt("Coins", 10);
    file.settings().SetString("DailyDate", "2026-12-22");
    ASSERT_TRUE(file.progress().Flush());
    ASSERT_TRUE(file.settings().Flush());
    // Coins is already in the file by now, so the wipe has to reach the file at the next flush and
    // not just empty the memory.
    file.progress().DeleteAll();
    file.progress().SetInt("TuT", 1);  // set after the wipe: kept
    ASSERT_TRUE(file.progress().Flush());
  }
  StoreFile again(dir.path());
  EXPECT_FALSE(again.progress().HasKey("Coins"));
  EXPECT_EQ(again.progress().GetInt("TuT"), 1);
  EXPECT_EQ(again.settings().GetString("DailyDate"), std::optional<std::string>("2026-12-22"));
}

// Files that are not a store of this game are moved aside, kept byte for byte, and a fresh
// store starts with an error in the log.
class DamagedStoreFile : public ::testing::TestWithParam<const char*> {};

// Builds one kind of bad file, records its bytes, then opens a store on the folder. The store must
// come up empty and writable, with the old file intact under another name, and the next opening
// must find nothing wrong.
TEST_P(DamagedStoreFile, IsMovedAsideAndAFreshStoreStarts) {
  TempDir dir;
  const auto file = dir / StoreFile::kFileName;
  const std::string kind = GetParam();
  std::string original;
  if (kind == "garbage") {
    // The length is given because the text contains zero bytes: 29 characters and 4 more bytes
    // make 33. Without it the string would end at the first zero.
    original = std::string("this is not a database at all\0\x01\x02\0", 33);
    std::ofstream(file, std::ios::binary) << original;
  } else if (kind == "truncated") {
    {
      StoreFile good(dir.path());
      for (int i = 0; i < 200; ++i) good.progress().SetInt(storeKey("K", i), i);
      ASSERT_TRUE(good.progress().Flush());
    }
    {
      RawDatabase raw(file);
      // Moves what is still in the write-ahead log into the main file, so the cut below hits a
      // file that holds all 200 keys.
      ASSERT_EQ(raw.exec("PRAGMA wal_checkpoint(TRUNCATE)"), 0);
    }
    // Leaves 1536 bytes: SQLite's 100-byte header survives, but the data behind it is cut off.
    std::filesystem::resize_file(file, 1024 + 512);
  } else if (kind == "foreign") {  // a database of someone else
    RawDatabase raw(file);
    ASSERT_EQ(raw.exec("CREATE TABLE other(x); INSERT INTO other VALUES(1);"), 0);
  } else if (kind == "foreign-version-1") {  // someone else's, with our schema version
    RawDatabase raw(file);
    ASSERT_EQ(raw.exec("PRAGMA user_version = 1; CREATE TABLE other(x); INSERT INTO other VALUES(1);"), 0);
  } else {  // our tables' names and version, other columns
    RawDatabase raw(file);
    // Version and table names both match here, so only the columns show that the file is not ours.
    ASSERT_EQ(raw.exec("PRAGMA user_version = 1; CREATE TABLE progress(k, v); CREATE TABLE settings(k, v);"
                       " INSERT INTO progress VALUES('Coins', 5);"),
              0);
  }
  // The garbage case already knows its bytes. The others are read back here, after the connections
  // above have closed and before the store touches the file.
  if (original.empty()) {
    std::ifstream in(file, std::ios::binary);
    original.assign(std::istreambuf_iterator<char>(in), {});
  }

  LogCapture log;
  StoreFile store(dir.path());
  ASSERT_TRUE(store.isDurable());
  ASSERT_TRUE(store.movedAside().has_value());
  EXPECT_TRUE(store.progress().values().empty());
  EXPECT_TRUE(log.contains("moved it to")) << log.text();

  std::ifstream in(*store.movedAside(), std::ios::binary);
  const std::string kept(std::istreambuf_iterator<char>(in), {});
  EXPECT_TRUE(kept == original) << "the moved file differs from the original (" << kept.size() << " vs "
                                << original.size() << " bytes)";
  EXPECT_FALSE(std::filesystem::exists(store.movedAside()->string() + "-wal")) << "the file was opened for writing";

  store.progress().SetInt("Coins", 3);
  ASSERT_TRUE(store.progress().Flush());
  // `store` is still open and holds the folder, so this one only reads, which is enough to see the
  // flushed value.
  StoreFile reopened(dir.path());
  EXPECT_FALSE(reopened.movedAside().has_value());
  EXPECT_EQ(reopened.progress().GetInt("Coins"), 3);
}

INSTANTIATE_TEST_SUITE_P(Kinds, DamagedStoreFile,
                         ::testing::Values("garbage", "truncated", "foreign", "foreign-version-1", "other-columns"),
                         [](const auto& info) {
                           std::string name = info.param;
                           // GoogleTest allows only letters, digits and underscores in these
                           // names, so "foreign-version-1" becomes "foreignversion1".
                           std::erase(name, '-');
                           return name;
                         });

TEST(StoreFile, AFlushThatCannotWriteKeepsTheValuesAndRetriesLater) {
  TempDir dir;
  StoreFile file(dir.path());
  auto& p = file.progress();
  p.SetInt("Coins", 1);
  ASSERT_TRUE(p.Flush());

  RawDatabase locker(file.path());
  // The open transaction keeps the write lock until the ROLLBACK below, which also drops the
  // inserted row.
  ASSERT_EQ(locker.exec("BEGIN EXCLUSIVE; INSERT INTO settings VALUES('x', 'int', 1);"), 0) << locker.error();
  LogCapture log;
  p.SetInt("Coins", 2);
  EXPECT_FALSE(p.Flush());
  EXPECT_EQ(p.GetInt("Coins"), 2);
  // The key stays marked as changed after the failure. That is what lets the later flush write it
  // without another SetInt.
  EXPECT_EQ(p.dirtyCount(), 1u);
  EXPECT_TRUE(log.contains("flush")) << log.text();

  ASSERT_EQ(locker.exec("ROLLBACK"), 0);
  EXPECT_TRUE(p.Flush());
  StoreFile again(dir.path());
  EXPECT_EQ(again.progress().GetInt("Coins"), 2);
}

TEST(StoreFile, RowsThatDoNotFitTheirTypeAreSkippedNotTrusted) {
  TempDir dir;
  {
    StoreFile file(dir.path());
    file.progress().SetInt("Good", 1);
    ASSERT_TRUE(file.progress().Flush());
    RawDatabase raw(file.path());
    // Each row breaks a different rule: 9999999999 is above the int limit of 2147483647, 'blob' is
    // not a type the store knows, 'seven' is text in an int row, and a bool of 2 is neither 0 nor
    // 1.
    ASSERT_EQ(raw.exec("INSERT INTO progress VALUES('Big', 'int', 9999999999), ('Odd', 'blob', 1),"
                       " ('Text', 'int', 'seven'), ('Flag', 'bool', 2)"),
              0)
        << raw.error();
  }
  LogCapture log;
  StoreFile again(dir.path());
  // Bad rows cost only themselves: the file stays in place and the good row is still read.
  EXPECT_FALSE(again.movedAside().has_value());
  EXPECT_EQ(again.progress().GetInt("Good"), 1);
  for (const char* key : {"Big", "Odd", "Text", "Flag"}) EXPECT_FALSE(again.progress().HasKey(key)) << key;
  EXPECT_TRUE(log.contains("skipped key 'Big'")) << log.text();
}

TEST(ProgressStore, StaticFrontFlushesTheAttachedStoreAndTracesIt) {
  TempDir dir;
  StoreFile file(dir.path());
  // The static calls below go to the attached stores, which belong to `file`, so both are detached
  // before it goes out of scope.
  ProgressStore::attach(&file.progress());
  SettingsStore::attach(&file.settings());
  std::vector<nlohmann::json> events;
  EventTrace::setSink([&](std::string_view kind, const nlohmann::json& data) {
    if (kind == "flush") events.push_back(data);
  });

  ProgressStore::SetInt("Coins", 4);
  ProgressStore::SetString("NewUser", "No");
  SettingsStore::SetInt("DailyTimer", 1);
  EXPECT_TRUE(ProgressStore::Flush());
  // Not followed by a flush, so it empties the memory only. The settings value must survive it,
  // and the file must still hold the coins.
  ProgressStore::DeleteAll();
  EXPECT_EQ(SettingsStore::GetInt("DailyTimer"), 1);

  // Sink and stores are released before the ASSERT below, which could otherwise leave the test
  // with the sink still referring to the local `events`.
  EventTrace::setSink(nullptr);
  ProgressStore::attach(nullptr);
  SettingsStore::attach(nullptr);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0]["store"], "progress");
  // Coins and NewUser. DailyTimer was set through the settings, so this flush does not count it.
  EXPECT_EQ(events[0]["keys"], 2);
  EXPECT_EQ(events[0]["ok"], true);
  // Still 4, since the wipe came after the only flush.
  EXPECT_EQ(RawDatabase(file.path()).scalar("SELECT value FROM progress WHERE key = 'Coins'"), "4");
}

}  // namespace
}  // namespace platform
