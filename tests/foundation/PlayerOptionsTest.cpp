// SPDX-License-Identifier: MIT
// The player's options in the settings store: their defaults, what a stored value means, the
// HUD's scales, and that the tutorial's wipe of the progress leaves them alone.
#include <gtest/gtest.h>

#include "foundation/PlayerOptions.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/ProgressStore.h"
#include "platform/store/SettingsStore.h"

using deckguard::PlayerOption;
using deckguard::PlayerOptions;

namespace {

// The options and the progress live in separate stores, both reached through static pointers,
// which are cleared before the members are destroyed.
struct Stores {
  Stores() {
    platform::SettingsStore::attach(&settings);
    platform::ProgressStore::attach(&progress);
  }
  ~Stores() {
    platform::SettingsStore::attach(nullptr);
    platform::ProgressStore::attach(nullptr);
  }
  Stores(const Stores&) = delete;
  Stores& operator=(const Stores&) = delete;
  platform::KeyValueStore settings, progress;
};

}  // namespace

TEST(PlayerOptions, OnlyPauseOnFocusLossAndDamageNumbersAreOnUntilTheyAreTurned) {
  Stores s;
  for (const PlayerOptions::Switch& sw : PlayerOptions::kSwitches) {
    // The two options are named here instead of being read from onByDefault, so a wrong default in
    // the table makes the test fail.
    const bool onAtFirst = sw.option == PlayerOption::PauseOnFocusLoss || sw.option == PlayerOption::DamageNumbers;
    EXPECT_EQ(PlayerOptions::isOn(sw.option), onAtFirst) << sw.key;
    PlayerOptions::set(sw.option, !sw.onByDefault);
    EXPECT_EQ(PlayerOptions::isOn(sw.option), !sw.onByDefault) << sw.key;
    // A switch is stored as 1 for on and 0 for off. The fallback of -1 tells a key that was not
    // written from one stored as off.
    EXPECT_EQ(s.settings.GetInt(sw.key, -1), sw.onByDefault ? 0 : 1) << sw.key;
  }
  EXPECT_EQ(s.settings.dirtyCount(), 0u) << "every turn is flushed";
}

// Neither value is a valid switch: 7 is not 0 or 1, and the other is a text. Each option falls
// back to its own default, so AutoFire reads as off and PauseOnFocusLoss as on.
TEST(PlayerOptions, AValueThisGameNeverWroteReadsAsTheDefault) {
  Stores s;
  s.settings.SetInt("AutoFire", 7);
  s.settings.SetString("PauseOnFocusLoss", "no");
  EXPECT_FALSE(PlayerOptions::isOn(PlayerOption::AutoFire));
  EXPECT_TRUE(PlayerOptions::isOn(PlayerOption::PauseOnFocusLoss));
}

TEST(PlayerOptions, TheHudScaleStepsThroughItsValuesAndRefusesOthers) {
  Stores s;
  EXPECT_EQ(PlayerOptions::uiScalePercent(), 100);
  s.settings.SetInt("UiScale", 120);
  EXPECT_EQ(PlayerOptions::uiScalePercent(), 100) << "not one of the scales";
  s.settings.SetInt("UiScale", 115);
  EXPECT_EQ(PlayerOptions::uiScalePercent(), 115);
  // The scales go round in the order 90, 100, 115, 130 and back to 90. A value outside the list,
  // such as 42, leads to the first one.
  EXPECT_EQ(PlayerOptions::nextUiScale(90), 100);
  EXPECT_EQ(PlayerOptions::nextUiScale(115), 130);
  EXPECT_EQ(PlayerOptions::nextUiScale(130), 90);
  EXPECT_EQ(PlayerOptions::nextUiScale(42), 90);
  // A scale that is refused is not ignored: 100 is stored in its place, although 115 was there
  // before.
  PlayerOptions::setUiScalePercent(55);
  EXPECT_EQ(s.settings.GetInt("UiScale"), 100);
}

// Only the progress store is wiped. An option kept there would be lost at each launch until the
// tutorial was finished.
TEST(PlayerOptions, OutliveTheWipeOfAnUnfinishedTutorial) {
  Stores s;
  PlayerOptions::set(PlayerOption::LeftHandedHud, true);
  platform::ProgressStore::DeleteAll();
  EXPECT_TRUE(PlayerOptions::isOn(PlayerOption::LeftHandedHud));
}
