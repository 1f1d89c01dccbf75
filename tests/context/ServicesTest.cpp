// SPDX-License-Identifier: MIT
// The process-wide services: one per running engine, made on first use, outliving every
// screen, reaching the sound manager and the loader that registered with them.
#include <gtest/gtest.h>

#include "foundation/LoadingManager.h"
#include "foundation/Services.h"
#include "foundation/SoundManager.h"
#include "platform/core/Engine.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/ProgressStore.h"

using deckguard::Services;

// Follows one services object through two engines in turn. find() reports the object without
// making it, while get() makes it on first use, and the level number and revive flag set on screen
// A must still be there on screen B. Each engine sits in its own block so that its destruction can
// be checked straight after. The store is attached before the first engine and detached after the
// last.
TEST(Services, OnePerEngineOutlivingEveryScreen) {
  platform::KeyValueStore store;
  platform::ProgressStore::attach(&store);
  {
    platform::Engine engine;
    EXPECT_EQ(Services::find(), nullptr);
    EXPECT_EQ(Services::sound(), nullptr) << "no sound manager before a screen makes one";
    engine.registerScreen("A", [](platform::Scene& scene) {
      deckguard::SoundManager::create(scene);
      deckguard::LoadingManager::create(scene);
    });
    engine.registerScreen("B", [](platform::Scene& scene) { deckguard::SoundManager::create(scene); });
    engine.loadSceneNow("A");
    Services& services = Services::get();
    EXPECT_EQ(&Services::get(), &services);
    deckguard::SoundManager* sound = Services::sound();
    ASSERT_NE(sound, nullptr);
    ASSERT_NE(Services::loader(), nullptr);
    // Values that a fresh object does not have (0 and false), so the checks on screen B can tell
    // kept services from new ones.
    services.level.levelNumber = 4;
    services.reviveUsed = true;

    engine.loadSceneNow("B");
    EXPECT_EQ(&Services::get(), &services) << "the same services on the next screen";
    EXPECT_EQ(Services::sound(), sound) << "the next screen's builder finds the live manager";
    EXPECT_EQ(Services::get().level.levelNumber, 4);
    EXPECT_TRUE(Services::get().reviveUsed);
  }
  EXPECT_EQ(Services::find(), nullptr) << "the services went with the engine";
  {
    platform::Engine engine;
    EXPECT_EQ(Services::get().level.levelNumber, 0) << "a new engine starts with fresh services";
    EXPECT_FALSE(Services::get().reviveUsed);
  }
  platform::ProgressStore::attach(nullptr);
}
