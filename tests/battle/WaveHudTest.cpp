// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>

#include "BattleWorld.h"
#include "battle/WaveHud.h"
#include "context/FakeParts.h"
#include "foundation/Services.h"
#include "foundation/SoundManager.h"
#include "platform/ui/Label.h"
#include "platform/ui/UIRect.h"

using namespace battletest;
using deckguard::Services;
using deckguard::SoundManager;
using deckguard::WaveHud;

namespace {

// The HUD's wave cues on a bar, a label and a banner of their own.
struct Cues {
  // The objects are made in the world's scene and Cues keeps plain pointers to them, so the world
  // must outlive it. The scope opens before the first object is made and closes when the
  // constructor ends, after the HUD has been given its pointers.
  explicit Cues(BattleWorld& world) {
    platform::Scene& scene = world.engine.scene();
    platform::Scene::BuildScope scope(scene);
    sound = &SoundManager::create(scene);
    auto& canvas = scene.createObject("HUD");
    canvas.AddComponent<platform::UIRect>();
    bar = &platform::uiObject(scene, canvas, "WaveBar", {.sizeDelta = {600.f, 40.f}});
    label = &platform::uiObject(scene, *bar, "Label", {}).AddComponent<platform::Label>();
    auto& bannerObject = platform::uiObject(scene, canvas, "Banner", {});
    banner = &bannerObject.AddComponent<platform::Label>();
    hud = &scene.createObject("Cues").AddComponent<WaveHud>();
    hud->marks = bar;
    hud->waveLabel = label;
    hud->banner = &bannerObject;
    hud->bannerText = banner;
  }
  platform::GameObject* bar = nullptr;
  platform::Label* label = nullptr;
  platform::Label* banner = nullptr;
  WaveHud* hud = nullptr;
  SoundManager* sound = nullptr;
};

}  // namespace

TEST(WaveHud, FillsTheWordsOfTheWaves) {
  // Both placeholders are filled wherever they stand: in the second text {n} becomes 1 twice and
  // {of} becomes 4 once. A text with neither, like the boss's, comes back unchanged.
  EXPECT_EQ(WaveHud::fill("Wave {n}/{of}", 2, 3), "Wave 2/3");
  EXPECT_EQ(WaveHud::fill("{n} of {of}, wave {n}", 1, 4), "1 of 4, wave 1");
  EXPECT_EQ(WaveHud::fill("BOSS!", 5, 5), "BOSS!");
}

// Marks between the waves, the label, a banner at each wave's start and the boss cue with its
// music, which ends when the boss has gone.
TEST(WaveHud, ShowsEachWaveAndTheBossAsTheyCome) {
  BattleWorld world;
  auto& spawner =
      world.makeSpawner({wave(0.f, {entry(Types::Crocodile, 1, 0.f)}), wave(0.f, {entry(Types::Crocodile, 1, 0.f)}),
                         wave(0.f, {entry(Types::BossMushTree, 1, 0.f)})});
  Cues cues(world);
  world.frames(2);
  // The label is itself a child of the bar, so it counts too: 1 label and 3 - 1 = 2 marks make 3
  // children.
  EXPECT_EQ(cues.bar->transform().childCount(), 1u + 2u) << "the label and one mark between every two waves";
  EXPECT_EQ(cues.label->text(), "Wave 1/3");
  EXPECT_FALSE(cues.hud->bannerShown()) << "no banner before the battle is released";

  spawner.readyToSpawn = true;
  world.frames(2);
  EXPECT_TRUE(cues.hud->bannerShown());
  EXPECT_EQ(cues.banner->text(), "Wave 1");
  world.step(cues.hud->bannerSeconds + 0.1);
  EXPECT_FALSE(cues.hud->bannerShown()) << "the banner goes after its time";

  world.killAll();
  world.frames(2);
  EXPECT_EQ(cues.label->text(), "Wave 2/3");
  EXPECT_EQ(cues.banner->text(), "Wave 2");
  EXPECT_FALSE(cues.sound->bossFight);

  // Lets the banner of wave 2 run out before its monster is killed, so that the next one to show
  // belongs to wave 3.
  world.step(cues.hud->bannerSeconds + 0.1);
  world.killAll();
  world.stepUntil([&] { return world.live() > 0; }, 5.0);
  world.frames(2);
  EXPECT_EQ(cues.label->text(), "Wave 3/3");
  EXPECT_TRUE(cues.hud->bossCueGiven());
  EXPECT_TRUE(cues.sound->bossFight) << "the boss music plays";
  EXPECT_EQ(cues.banner->text(), "Wave 3") << "the wave's banner first";
  // The boss's banner waits its turn: 0.05 seconds past the first banner's time falls early in the
  // second's.
  world.step(cues.hud->bannerSeconds + 0.05);
  EXPECT_TRUE(cues.hud->bannerShown());
  EXPECT_EQ(cues.banner->text(), "BOSS!") << "then the boss's";

  world.killAll();
  world.frames(2);
  EXPECT_FALSE(cues.sound->bossFight);
}

// A monster's panel, or a tutorial spotlight, covers the sky: the wave's banner hides behind it
// and plays again, from its start, once it has gone; it never shows while the cover is up.
TEST(WaveHud, TheBannerWaitsWhileAMonsterPanelOrAHintIsUp) {
  for (const char* cover : {"monster panel", "gift box hint"}) {
    SCOPED_TRACE(cover);
    BattleWorld world;
    auto& spawner = world.makeSpawner({wave(0.f, {entry(Types::Crocodile, 1, 0.f)})});
    Cues cues(world);
    // Both fakes read this by reference whenever they are asked, so flipping it takes effect at
    // their next answer. Both are plugged in on each pass, but panel lets only one of them answer
    // true.
    bool covered = false;
    const bool panel = std::string(cover) == "monster panel";
    fakes::Introductions intro(world.battle());
    intro.panelActive = [&] { return panel && covered; };
    fakes::Tutorial tutorial(world.battle());
    tutorial.boxCollectShown = [&] { return !panel && covered; };
    world.frames(2);
    spawner.readyToSpawn = true;
    world.frames(2);
    // Without a visible banner the rest proves nothing. A failure here leaves the whole test, so a
    // cover still to come is not tried.
    ASSERT_TRUE(cues.hud->bannerVisible());

    // Uses up half a second of the banner before the cover comes, which tells a restart from a
    // resumption: resumed, it would be 0.5 + bannerSeconds - 0.2 in, so 0.3 seconds past its end,
    // at the later visibility check.
    world.step(0.5);
    covered = true;
    world.frames(1);
    EXPECT_FALSE(cues.hud->bannerVisible()) << "hidden behind it";
    EXPECT_TRUE(cues.hud->bannerShown()) << "but not over";
    // Twice the banner's whole time passes under the cover, so time spent hidden must not use the
    // banner up.
    world.step(cues.hud->bannerSeconds * 2.0);
    EXPECT_FALSE(cues.hud->bannerVisible()) << "it never shows through";

    covered = false;
    world.frames(1);
    EXPECT_TRUE(cues.hud->bannerVisible()) << "back once it has gone";
    EXPECT_EQ(cues.banner->text(), "Wave 1");
    world.step(cues.hud->bannerSeconds - 0.2);
    EXPECT_TRUE(cues.hud->bannerVisible()) << "played again from its start, for its whole time";
    // The banner had about 0.2 seconds left, so 0.4 more takes it past its end.
    world.step(0.4);
    EXPECT_FALSE(cues.hud->bannerShown());
  }
}
