// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "DefenceWorld.h"
#include "platform/animation/AnimationEventReceiver.h"
#include "platform/particles/ParticleSystem.h"
#include "presentation/CameraShake.h"
#include "presentation/ParticleLifetime.h"
#include "support/TempFolder.h"

using namespace defencetest;
using deckguard::CameraShake;
using deckguard::ParticleLifetime;

// Drives presentation effects through whole engine frames and reads the results back from
// transforms, flags and object handles, then feeds layout files to a reader. Every effect test
// builds its own DefenceWorld, attaches the component to a fresh object and advances time with
// frames or step before it looks. Removal is seen through a Ref, which tests false once its object
// is gone. The layout tests need no world: the reader returns an optional and fills an error
// string.
TEST(CameraShake, ShakesForSevenFramesThenStandsWhereItWas) {
  DefenceWorld world;
  auto& camera = world.engine.scene().createObject("Camera");
  camera.transform().setPosition({1.f, 2.f, -10.f});
  auto& shake = camera.AddComponent<CameraShake>();
  world.frames(1);
  shake.DoShake();
  int moved = 0;
  for (int i = 0; i < 7; ++i) {
    world.frames(1);
    const platform::Vec3 p = camera.transform().position();
    EXPECT_LE((p - platform::Vec3{1.f, 2.f, -10.f}).length(), CameraShake::kIntensity + 1e-5f);
    moved += p != platform::Vec3{1.f, 2.f, -10.f};
    EXPECT_TRUE(shake.Shaking) << i;
  }
  EXPECT_GE(moved, 6);
  world.frames(1);
  EXPECT_FALSE(shake.Shaking);
  EXPECT_EQ(camera.transform().position(), (platform::Vec3{1.f, 2.f, -10.f}));
  EXPECT_EQ(camera.transform().rotation(), platform::Quat::identity());
}

// A blast during a shake shakes again around the camera's own place, not around the
// shaken one, so the camera never drifts.
TEST(CameraShake, ASecondShakeKeepsTheCamerasPlace) {
  DefenceWorld world;
  auto& camera = world.engine.scene().createObject("Camera");
  auto& shake = camera.AddComponent<CameraShake>();
  world.frames(1);
  shake.DoShake();
  world.frames(3);
  // The camera must be off its place here. If it were at rest, the second shake would record the
  // right origin even when it simply copied the current position, and the check below would prove
  // nothing.
  ASSERT_NE(camera.transform().position(), platform::Vec3{});
  shake.DoShake();
  EXPECT_EQ(shake.originalPos, platform::Vec3{});
  // Nine frames outlast the seven shaking ones and the one that puts the camera back, counted from
  // the second call.
  world.frames(9);
  EXPECT_FALSE(shake.Shaking);
  EXPECT_EQ(camera.transform().position(), platform::Vec3{});
}

// One burst of five particles at time 0, each living 0.5 s, is the whole effect, so the particles
// outlive the 0.2 s duration and it is their death that has to trigger the removal.
TEST(ParticleLifetime, AFinishedEffectGoesInTheFrameAfterItsParticlesDie) {
  DefenceWorld world;
  auto& effect = world.engine.scene().createObject("Splash");
  platform::ParticleSettings settings;
  settings.loop = false;
  settings.duration = 0.2f;
  settings.rateOverTime = 0.f;
  settings.bursts = {{0.f, 5}};
  settings.startLifetime = {0.5f, 0.5f};
  auto& particles = effect.AddComponent<platform::ParticleSystem>(settings);
  effect.AddComponent<ParticleLifetime>();
  const platform::Ref<platform::GameObject> ref = effect;
  int frames = 0;
  // The cap of 600 frames ends the wait if the particles never die.
  while (particles.IsAlive() && frames < 600) {
    world.frames(1);
    ++frames;
    // `particles` belongs to the effect, so the loop must stop before its condition calls IsAlive
    // on a removed component. The assertion after the loop then reports the early removal.
    if (!ref) break;
  }
  ASSERT_TRUE(ref) << "removed while its particles still lived";
  EXPECT_GT(frames, 20);
  world.frames(1);
  EXPECT_FALSE(ref);
}

TEST(ParticleLifetime, CancelLoopingLetsALoopingEffectEnd) {
  DefenceWorld world;
  auto& effect = world.engine.scene().createObject("Smoke");
  platform::ParticleSettings settings;
  settings.duration = 0.3f;
  settings.rateOverTime = 20.f;
  settings.startLifetime = {0.2f, 0.2f};
  effect.AddComponent<platform::ParticleSystem>(settings);
  effect.AddComponent<ParticleLifetime>();
  const platform::Ref<platform::GameObject> ref = effect;
  // Two seconds span more than six cycles of 0.3 s, so an effect that ended with its first cycle
  // would be gone by now.
  world.step(2.0);
  ASSERT_TRUE(ref) << "a looping effect lives on";
  platform::AnimationEventReceiver::of(effect).receive({.functionName = "CancelLooping"});
  // What is left is at most the rest of a 0.3 s cycle plus a 0.2 s particle life, well within the
  // second.
  world.step(1.0);
  EXPECT_FALSE(ref);
}

TEST(ParticleLifetime, APictureWithoutParticlesGoesAfterTwoThirdsOfASecond) {
  DefenceWorld world;
  auto& puff = world.engine.scene().createObject("Puff");
  puff.AddComponent<ParticleLifetime>();
  const platform::Ref<platform::GameObject> ref = puff;
  // The two steps bracket the limit: the picture still stands at 0.6 s and is gone at 0.75 s.
  world.step(0.6);
  EXPECT_TRUE(ref);
  world.step(0.15);
  EXPECT_FALSE(ref);
}

TEST(ParticleLifetime, ARocketPuffRisesAndShrinksButNeverTurnsInsideOut) {
  DefenceWorld world;
  auto& puff = world.engine.scene().createObject("RocketSmoke");
  puff.AddComponent<ParticleLifetime>().isRocket = true;
  world.step(1.0);
  EXPECT_NEAR(puff.transform().position().y, 0.3f, 0.02f);
  EXPECT_NEAR(puff.transform().localScale().x, 0.65f, 0.02f);
  // The first second took 0.35 off the scale. At that rate six seconds would take 2.1 and leave it
  // negative, which would mirror the picture, so the scale has to stop at exactly zero.
  world.step(5.0);
  EXPECT_EQ(puff.transform().localScale(), (platform::Vec3{0.f, 0.f, 0.f}));
  EXPECT_TRUE(platform::Ref<platform::GameObject>(puff)) << "its rocket takes it away";
}

TEST(DefenceLayout, TheGamesFileReads) {
  std::string error;
  const auto layout = deckguard::screens::readDefenceLayout(DECKGUARD_SOURCE_DIR "/content/defences.json", error);
  // The checks below dereference the optional, so an empty one has to end the test here, with the
  // reader's message.
  ASSERT_TRUE(layout.has_value()) << error;
  EXPECT_FLOAT_EQ(layout->health, 100.f);
  EXPECT_FLOAT_EQ(layout->lifebuoyBonus, 150.f);
  EXPECT_GE(layout->bombs.size(), 5u) << "one bomb per upgrade level of the shop";
  EXPECT_EQ(layout->tarZones.size(), 5u);
  EXPECT_FALSE(layout->fallbackTargets.empty());
}

TEST(DefenceLayout, ABrokenFileNamesTheFileAndTheEntry) {
  struct Case {
    const char* text;
    const char* expected;
  };
  // Each text breaks one rule: a number given as text, an empty target list, a zero size, an
  // unknown key, cut-off JSON. Entries are counted from 1 in the message, so the second bomb is
  // "bomb 2".
  const Case cases[] = {
      {R"({"bombShooter": {"fallbackTargets": [[0, 0]], "bombs": [{"speed": 10}, {"speed": "fast"}]}})",
       "bomb 2: \"speed\""},
      {R"({"bombShooter": {"fallbackTargets": []}})", "\"fallbackTargets\""},
      {R"({"tarZones": [{"at": [0, 0], "size": [0, 1]}]})", "tar zone 1: \"size\""},
      {R"({"ship": {"helth": 100}})", "helth"},
      {R"({"ship": )", "not valid JSON"},
  };
  const testing_support::TempFolder folder("defences");
  const auto file = folder.path() / "deckguard_defences_broken.json";
  for (const Case& c : cases) {
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // reader opens it, and each case overwrites the one before.
    std::ofstream(file) << c.text;
    std::string error;
    EXPECT_FALSE(deckguard::screens::readDefenceLayout(file, error).has_value()) << c.text;
    EXPECT_NE(error.find(file.string()), std::string::npos) << error;
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
  }
  std::filesystem::remove(file);
}
