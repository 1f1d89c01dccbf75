// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "foundation/ProgressStartup.h"
#include "platform/store/ProgressStore.h"
#include "platform/store/SettingsStore.h"

namespace deckguard {
namespace {

using platform::ProgressStore;
using platform::SettingsStore;

// The test framework builds a new fixture for each test, so each one begins with two empty stores.
struct Stores : ::testing::Test {
  Stores() {
    ProgressStore::attach(&progress);
    SettingsStore::attach(&settings);
  }
  ~Stores() override {
    ProgressStore::attach(nullptr);
    SettingsStore::attach(nullptr);
  }
  platform::KeyValueStore progress;
  platform::KeyValueStore settings;
};

// run() answers false for a new player and true for a returning one. Once changes to 2 together
// with the grant, and that is what keeps a later launch from paying it again.
TEST_F(Stores, AFirstLaunchMarksANewPlayerAndGrantsTheStartingCoinsOnce) {
  EXPECT_FALSE(ProgressStartup::run());
  EXPECT_EQ(ProgressStore::GetString("NewUser"), std::optional<std::string>("Yes"));
  EXPECT_EQ(ProgressStore::GetInt("Once"), 2);
  EXPECT_EQ(ProgressStore::GetInt("TotalCoins"), 500);
  // "NewUser" is flushed at once; the grant waits for the next flush.
  EXPECT_EQ(progress.dirtyCount(), 2u);
}

// With TuT at 0 the whole progress store is wiped before the player is judged. The stored Once of
// 2 goes with it, so the 1234 coins give way to a fresh 500.
TEST_F(Stores, WhileTheTutorialIsUnfinishedEveryLaunchStartsAfresh) {
  ProgressStore::SetInt("TuT", 0);
  ProgressStore::SetString("NewUser", "No");  // level 1 was won, level 2 not yet
  ProgressStore::SetInt("TotalCoins", 1234);
  ProgressStore::SetInt("Once", 2);
  ProgressStore::Flush();
  // This key is in the settings store, which the wipe must leave alone.
  SettingsStore::SetString("_timer", "Standby");

  EXPECT_FALSE(ProgressStartup::run());
  EXPECT_EQ(ProgressStore::GetInt("TotalCoins"), 500);
  EXPECT_EQ(ProgressStore::GetString("NewUser"), std::optional<std::string>("Yes"));
  EXPECT_EQ(progress.values().size(), 3u);  // NewUser, Once, TotalCoins: nothing else survived
  EXPECT_EQ(SettingsStore::GetString("_timer"), std::optional<std::string>("Standby"));
}

// A returning player needs both TuT at 1 and NewUser at "No". The launch then writes nothing: the
// dirty count stays 0, and no coins are granted even though Once is missing.
TEST_F(Stores, AReturningPlayerKeepsEverything) {
  ProgressStore::SetInt("TuT", 1);
  ProgressStore::SetString("NewUser", "No");
  ProgressStore::SetInt("TotalCoins", 77);
  ProgressStore::Flush();
  EXPECT_TRUE(ProgressStartup::run());
  EXPECT_EQ(ProgressStore::GetInt("TotalCoins"), 77);
  EXPECT_FALSE(ProgressStore::HasKey("Once"));
  EXPECT_EQ(progress.dirtyCount(), 0u);
}

TEST_F(Stores, AnyNewUserValueButNoCountsAsNew) {
  // With the tutorial marked as done there is no wipe, so Once keeps its 2 and the coins stay at
  // 40. A wipe would have led to 500.
  ProgressStore::SetInt("TuT", 1);
  ProgressStore::SetString("NewUser", "");  // the empty text is not "No"
  ProgressStore::SetInt("Once", 2);
  ProgressStore::SetInt("TotalCoins", 40);
  EXPECT_FALSE(ProgressStartup::run());
  EXPECT_EQ(ProgressStore::GetString("NewUser"), std::optional<std::string>("Yes"));
  EXPECT_EQ(ProgressStore::GetInt("TotalCoins"), 40) << "the coins are granted only once";
}

}  // namespace
}  // namespace deckguard
