// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "foundation/ProgressKeys.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/ProgressStore.h"

namespace keys = deckguard::keys;

// Numbers are written without padding, so 2 gives "2" and 10 gives "10". The monster's id is
// passed as text, which keeps the leading zero of "08".
TEST(ProgressKeys, ComposedKeysArePrefixIdAndSuffix) {
  EXPECT_EQ(keys::weaponUnlock(2), "Weapon2Unlock");
  EXPECT_EQ(keys::explosiveDamage(10), "Explosive10Damage");
  EXPECT_EQ(keys::slotWeaponId(1), "Slot1WeaponId");
  EXPECT_EQ(keys::defenceSlotEquip(2), "DefenceSlot2Equip");
  EXPECT_EQ(keys::weaponOnce(3), "wOnce3");
  EXPECT_EQ(keys::shopTutorialStep(4), "ShopTutorial_4");
  EXPECT_EQ(keys::isNewMonster("08"), "IsNewMonster08");
}

// textIs has to tell a missing key from one that holds an empty text. The first check compares
// with "" before anything is stored and must fail; the same check passes once "" has been written.
TEST(ProgressKeys, AnAbsentTextMatchesNothingNotEvenTheEmptyText) {
  platform::KeyValueStore store;
  platform::ProgressStore::attach(&store);
  EXPECT_FALSE(keys::textIs(keys::NewUser, ""));
  EXPECT_FALSE(keys::textIs(keys::NewUser, keys::No));
  platform::ProgressStore::SetString(keys::NewUser, "");
  EXPECT_TRUE(keys::textIs(keys::NewUser, ""));
  platform::ProgressStore::SetString(keys::NewUser, keys::No);
  EXPECT_TRUE(keys::textIs(keys::NewUser, "No"));
  // The store is a local object, so it is detached before it goes out of scope.
  platform::ProgressStore::attach(nullptr);
}
