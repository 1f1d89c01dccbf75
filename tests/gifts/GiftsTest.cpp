// SPDX-License-Identifier: MIT
// The gifts on a small battlefield: the game's own gift templates, a camera, a coin bar on a
// canvas, a coin counter and a tutorial manager with plain hint objects. Taps go through the
// input the player uses.
#include <gtest/gtest.h>

#include <string>

#include "context/BattleContext.h"
#include "context/CoinCounter.h"
#include "context/FakeParts.h"
#include "foundation/ProgressKeys.h"
#include "foundation/Services.h"
#include "gifts/CoinGifts.h"
#include "gifts/GiftBoxes.h"
#include "gifts/Gifts.h"
#include "gifts/MysteryGift.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/ProgressStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIRect.h"
#include "presentation/TutorialManager.h"
#include "screens/Screens.h"

namespace {

using deckguard::GiftBoxes;
using deckguard::Gifts;
using deckguard::TutorialManager;
using platform::GameObject;
using platform::ProgressStore;
using platform::Vec2;
namespace keys = deckguard::keys;

constexpr double kFrame = 1.0 / 60.0;

class GiftWorld {
 public:
  explicit GiftWorld(int level = 3) {
    ProgressStore::attach(&store);
    deckguard::screens::installSystems(engine, {.headless = true});
    deckguard::screens::registerContent(engine);
    deckguard::Services::get().level.levelNumber = level;
    platform::Scene& scene = engine.scene();
    platform::Scene::BuildScope scope(scene);
    scene.createObject("Main Camera").AddComponent<platform::Camera>();
    GameObject& canvas = scene.createObject("HUD");
    canvas.AddComponent<platform::Canvas>();
    coinBar =
        &platform::uiObject(scene, canvas, "CoinBar",
                            {.anchorMin = {1.f, 1.f}, .anchorMax = {1.f, 1.f}, .anchoredPosition = {-300.f, -70.f}});
    coins = &scene.createObject("Coins").AddComponent<deckguard::CoinCounter>();
    tutorial = &scene.createObject("Tutorial").AddComponent<TutorialManager>();
    const auto hint = [&scene](const char* name) {
      GameObject& h = scene.createObject(name);
      scene.createObject("Pointer", &h);
      h.SetActive(false);
      return &h;
    };
    tutorial->giftBoxHint = hint("boxCollectTutorial");
    tutorial->giftBoxHintPointer = tutorial->giftBoxHint->find("Pointer");
    tutorial->boostHint = hint("third_Tutorial");
    tutorial->dynamiteHint = hint("second_Tutorial");
    gifts = &scene.createObject("Gifts").AddComponent<Gifts>();
    gifts->coinBar = coinBar;
    gifts->tutorial = tutorial;
    gifts->giftBoxPlace = {2.f, 0.9f, 0.f};
  }
  ~GiftWorld() { ProgressStore::attach(nullptr); }
  GiftWorld(const GiftWorld&) = delete;
  GiftWorld& operator=(const GiftWorld&) = delete;

  void step(double seconds) { engine.run(seconds, kFrame); }
  // A press and release at a world point, as a finger gives them.
  void tap(Vec2 world) {
    const Vec2 screen = platform::Camera::worldToScreen(world, {});
    platform::Input::feedPointerDown(screen);
    engine.step(kFrame);
    platform::Input::feedPointerUp(screen);
    engine.step(kFrame);
  }
  GiftBoxes& box() { return *gifts->lastGiftBox->GetComponent<GiftBoxes>(); }
  Vec2 boxTap() { return box().boxCollider->transform().position().xy() + Vec2{0.f, 0.5f}; }

  deckguard::BattleContext& battle() { return deckguard::BattleContext::of(engine.scene()); }

  // Steps frame by frame and counts the frames on which two spotlights dimmed the battle together.
  int stepCountingOverlaps(double seconds) {
    int overlaps = 0;
    for (double t = 0.0; t < seconds; t += kFrame) {
      engine.step(kFrame);
      const int up = int{TutorialManager::shown(tutorial->giftBoxHint)} +
                     int{TutorialManager::shown(tutorial->dynamiteHint)} +
                     int{TutorialManager::shown(tutorial->boostHint)};
      if (up > 1) ++overlaps;
    }
    return overlaps;
  }

  platform::KeyValueStore store;
  platform::Engine engine;
  GameObject* coinBar = nullptr;
  deckguard::CoinCounter* coins = nullptr;
  TutorialManager* tutorial = nullptr;
  Gifts* gifts = nullptr;
};

// A tap that hits no gift gives the gun back, unless a panel covers the battle; a tap on a
// dropped coin takes the gun for that tap and sends the coin on its way.
TEST(GiftTaps, AMissGivesTheGunBackOnlyWithoutAPanel) {
  GiftWorld world;
  world.step(0.1);
  world.battle().firingAllowed = false;  // an explosive button's press took the gun
  world.battle().anyPanel = true;
  world.tap({-3.f, 1.f});
  EXPECT_FALSE(world.battle().firingAllowed) << "a panel is open";
  world.battle().anyPanel = false;
  world.tap({-3.f, 1.f});
  EXPECT_TRUE(world.battle().firingAllowed);

  world.gifts->dropCoin({0.f, -1.f, 0.f});
  world.step(0.7);  // the coin's hop
  world.tap({0.35f, -0.5f});
  EXPECT_FALSE(world.battle().firingAllowed) << "the tap was the coin's";
  auto* coin = world.gifts->activeGifts.front()->GetComponent<deckguard::CoinGifts>();
  ASSERT_NE(coin, nullptr);
  EXPECT_TRUE(coin->readyToFly);
}

// A dropped coin nobody taps lies for 5 s, then flies to the coin bar at 15 units a second,
// pays its coins there and leaves the list the victory waits on.
TEST(GiftCoins, AnUntouchedCoinFliesAfterFiveSecondsAndPays) {
  GiftWorld world;
  world.gifts->coinRewardedAmount = 10;
  world.step(0.1);
  world.gifts->dropCoin({0.f, -1.f, 0.f});
  ASSERT_TRUE(world.gifts->anyGiftInFlight());
  GameObject& coin = *world.gifts->activeGifts.front();
  world.step(4.9);
  EXPECT_FALSE(coin.GetComponent<deckguard::CoinGifts>()->readyToFly);
  EXPECT_FLOAT_EQ(coin.transform().position().x, 0.f);
  const Vec2 bar = Gifts::worldOf(*world.coinBar);
  const double flight = (bar - Vec2{0.f, -1.f}).length() / Gifts::kCoinFlightSpeed;
  world.step(0.1 + flight * 0.5);
  EXPECT_TRUE(world.gifts->anyGiftInFlight()) << "half way there";
  EXPECT_EQ(world.coins->currentCoins, 0);
  world.step(flight * 0.5 + 0.1);
  EXPECT_FALSE(world.gifts->anyGiftInFlight());
  EXPECT_EQ(world.coins->currentCoins, 10);
  EXPECT_EQ(world.coins->lootScore, 10);
}

// The first gift of level 2 after the dynamite tutorial is worth 500 coins, once; any other
// item keeps its own count.
TEST(MysteryGiftCount, TheFirstCoinGiftOfLevelTwoIsFiveHundredOnce) {
  struct Case {
    const char* name;
    int level, stage1, freeCoinFirst;
    const char* item;
    int count, freeCoinAfter;
  };
  for (const Case c :
       {Case{"level 2, fresh from the tutorial", 2, 1, 2, "GiftItemCoin", 500, 3},
        Case{"level 2 won before", 2, 2, 2, "GiftItemCoin", 40, 2},
        Case{"another level", 3, 1, 2, "GiftItemCoin", 40, 2}, Case{"already paid", 2, 1, 3, "GiftItemCoin", 40, 3},
        Case{"an ammunition item", 2, 1, 2, "GiftItemAmmo2", 60, 2}}) {
    SCOPED_TRACE(c.name);
    GiftWorld world(c.level);
    ProgressStore::SetInt(keys::Stage1ClearLevel, c.stage1);
    ProgressStore::SetInt(keys::FreeCoinFirst, c.freeCoinFirst);
    GameObject& item = platform::Instantiate(c.item);
    EXPECT_EQ(item.GetComponent<deckguard::MysteryGift>()->countValue, c.count);
    EXPECT_EQ(ProgressStore::GetInt(keys::FreeCoinFirst), c.freeCoinAfter);
  }
}

// The battle lets ten more boxes come; bubbles wait until the battle is released.
TEST(GiftStart, TenMoreBoxesAndBubblesOnlyOnceTheBattleRuns) {
  GiftWorld world;
  GameObject& point = world.engine.scene().createObject("BubblePoint");
  point.transform().setPosition({0.f, -5.7f, 0.f});
  world.gifts->spawningPoints = {&point.transform()};
  deckguard::Services::get().level.giftsAmount = 1;
  world.tutorial->setGameStarted(false);
  world.step(7.0);  // past the first bubble's time (2 to 6 s)
  EXPECT_EQ(deckguard::Services::get().level.giftsAmount, 11);
  EXPECT_FALSE(world.gifts->anyGiftInFlight()) << "no bubble before the battle is released";
  world.tutorial->setGameStarted(true);
  bool came = false;
  for (int second = 0; second < 35 && !came; ++second) {
    world.step(1.0);
    came = static_cast<bool>(world.gifts->lastBubble);
  }
  EXPECT_TRUE(came) << "the next one came, 10 to 34 s after the first was due";
}

// The dynamite tutorial's box: its collect hint locks the fire; the item is the dynamite,
// which on arrival ends the collect hint and moves "FreeCoinFirst" on.
TEST(GiftBoxTutorial, TheFirstBoxTeachesTheCollectAndGivesTheDynamite) {
  GiftWorld world(1);
  world.step(0.1);
  world.gifts->MysteryBoxFlying();
  EXPECT_TRUE(TutorialManager::shown(world.tutorial->giftBoxHint));
  EXPECT_TRUE(world.battle().fireLocked);
  world.step(3.0);  // flown in; the pointer shows after a second
  EXPECT_TRUE(world.tutorial->giftBoxHintPointer->activeSelf());
  const Vec2 boxAt = world.boxTap();
  world.tap(boxAt);
  EXPECT_EQ(ProgressStore::GetInt(keys::FreeCoinFirst), 1);
  world.step(1.05);
  world.tap(boxAt);  // the opened box, tapped again while its item flies
  world.step(4.0);
  EXPECT_FALSE(world.gifts->anyGiftInFlight()) << "the box has gone";
  // Without explosive slots on this field the dynamite goes to its saved count.
  EXPECT_EQ(ProgressStore::GetInt(keys::explosiveAmmo(1)), 2) << "one item, whatever the taps";
  EXPECT_FALSE(TutorialManager::shown(world.tutorial->giftBoxHint));
  EXPECT_EQ(ProgressStore::GetInt(keys::FreeCoinFirst), 2);
}

// A box that comes while a monster's panel (or the player's line after it) is up shows its
// collect hint only once the panel has gone: the two never cover the battle together.
TEST(GiftBoxTutorial, TheCollectHintWaitsForAMonsterPanelToGo) {
  for (const int dynamiteTutorial : {0, 1}) {
    SCOPED_TRACE(dynamiteTutorial);
    GiftWorld world(dynamiteTutorial == 0 ? 1 : 2);
    ProgressStore::SetInt(keys::DynamiteTutorial, dynamiteTutorial);
    bool panelUp = true;
    fakes::Introductions intro(world.battle());
    intro.panelActive = [&] { return panelUp; };
    world.step(0.1);
    world.gifts->MysteryBoxFlying();
    world.step(2.0);
    EXPECT_FALSE(TutorialManager::shown(world.tutorial->giftBoxHint)) << "not over the panel";
    panelUp = false;
    world.step(0.05);
    EXPECT_TRUE(TutorialManager::shown(world.tutorial->giftBoxHint)) << "once the panel has gone";
    EXPECT_EQ(world.battle().fireLocked, dynamiteTutorial == 0) << "the dynamite tutorial's hint holds the gun";
  }
}

// After the dynamite tutorial, a box that comes while the boost hint is up stays hidden until
// the boost closes the hint; then it shows with its collect hint. On level 2 its arrival ends
// the tutorial levels.
TEST(GiftBoxTutorial, ABoxUnderTheBoostHintWaitsAndOnLevelTwoEndsTheTutorial) {
  GiftWorld world(2);
  ProgressStore::SetInt(keys::DynamiteTutorial, 1);
  ProgressStore::SetInt(keys::FreeCoinFirst, 2);
  ProgressStore::SetInt(keys::Stage1ClearLevel, 1);
  world.step(0.1);
  world.tutorial->boostHint->SetActive(true);
  world.gifts->MysteryBoxFlying();
  GameObject& box = *world.gifts->lastGiftBox;
  world.step(5.0);
  EXPECT_FALSE(box.activeSelf()) << "parked while the boost hint shows";
  EXPECT_FALSE(TutorialManager::shown(world.tutorial->giftBoxHint));
  EXPECT_TRUE(world.gifts->anyGiftInFlight()) << "a parked box still holds the victory";

  world.tutorial->CloseBoostTutorial();
  EXPECT_TRUE(box.activeSelf());
  EXPECT_TRUE(TutorialManager::shown(world.tutorial->giftBoxHint));
  EXPECT_FALSE(world.battle().fireLocked) << "after the dynamite tutorial the collect hint leaves the gun free";
  world.step(3.0);
  world.battle().fireLocked = true;  // a snail waiting for the dynamite locked the gun
  world.tap(world.boxTap());
  world.step(4.0);
  EXPECT_FALSE(world.battle().fireLocked) << "the end of the tutorial levels gives the gun back";
  EXPECT_EQ(world.coins->currentCoins, 500);
  EXPECT_EQ(ProgressStore::GetInt(keys::TuT), 1);
  EXPECT_EQ(ProgressStore::GetString(keys::NewUser).value_or(""), "No");
  EXPECT_EQ(ProgressStore::GetInt(keys::FreeCoinFirst), 3);
}

// Two spotlights never dim the battle together. During the dynamite tutorial the box holds the
// dynamite the drag hint asks for: its collect hint takes the drag hint's place and the drag
// hint comes back once the box has been collected.
TEST(GiftBoxTutorial, DuringTheDynamiteTutorialTheDragHintMakesWayForTheBox) {
  GiftWorld world(10);
  ProgressStore::SetInt(keys::TuT, 1);
  ProgressStore::SetInt(keys::explosiveAmmo(1), 0);  // the drag hint asks for a dynamite not owned
  world.step(0.1);
  world.tutorial->StartDynamiteTutorial1();  // a monster reached the line
  ASSERT_TRUE(TutorialManager::shown(world.tutorial->dynamiteHint));
  world.gifts->MysteryBoxFlying();
  EXPECT_EQ(world.stepCountingOverlaps(3.0), 0);
  EXPECT_TRUE(TutorialManager::shown(world.tutorial->giftBoxHint));
  EXPECT_FALSE(TutorialManager::shown(world.tutorial->dynamiteHint)) << "it waits for the collect hint";
  EXPECT_TRUE(world.battle().fireLocked);

  world.tap(world.boxTap());
  EXPECT_EQ(world.stepCountingOverlaps(4.0), 0);
  EXPECT_FALSE(world.gifts->anyGiftInFlight()) << "collected";
  EXPECT_GT(ProgressStore::GetInt(keys::explosiveAmmo(1)), 0) << "the dynamite it held";
  EXPECT_TRUE(TutorialManager::shown(world.tutorial->dynamiteHint)) << "back once the collect hint has gone";
  EXPECT_EQ(ProgressStore::GetInt(keys::FreeCoinFirst), 2);
}

// After the dynamite tutorial a box that comes under the snail's dynamite hint is parked and
// comes out with its collect hint once a death has closed that hint; on level 2 its arrival
// still ends the tutorial levels.
TEST(GiftBoxTutorial, ABoxUnderTheSnailsDynamiteHintWaitsForItsTurn) {
  GiftWorld world(2);
  ProgressStore::SetInt(keys::DynamiteTutorial, 1);
  ProgressStore::SetInt(keys::FreeCoinFirst, 2);
  world.step(0.1);
  world.tutorial->StartDynamiteTutorial1();
  ASSERT_TRUE(TutorialManager::shown(world.tutorial->dynamiteHint));
  world.gifts->MysteryBoxFlying();
  GameObject& box = *world.gifts->lastGiftBox;
  EXPECT_EQ(world.stepCountingOverlaps(3.0), 0);
  EXPECT_FALSE(box.activeSelf()) << "parked while the dynamite hint shows";
  EXPECT_FALSE(TutorialManager::shown(world.tutorial->giftBoxHint));

  world.tutorial->DisableAnimations();  // a monster died
  EXPECT_EQ(world.stepCountingOverlaps(3.0), 0);
  EXPECT_TRUE(box.activeSelf()) << "out once the dynamite hint has gone";
  EXPECT_TRUE(TutorialManager::shown(world.tutorial->giftBoxHint)) << "with its collect hint";
  world.tap(world.boxTap());
  world.step(4.0);
  EXPECT_FALSE(world.gifts->anyGiftInFlight());
  EXPECT_EQ(ProgressStore::GetInt(keys::TuT), 1) << "level 2's box still ends the tutorial";
}

// The dynamite hint asked for under the collect hint, and the boost hint asked for under the
// dynamite hint, wait for the hint that is up and show once it has gone; a hint that is closed
// while it waits does not come back.
TEST(GiftBoxTutorial, AHintAskedForUnderAnotherShowsAfterIt) {
  GiftWorld world(2);
  ProgressStore::SetInt(keys::DynamiteTutorial, 0);
  world.step(0.1);
  world.gifts->MysteryBoxFlying();
  ASSERT_TRUE(TutorialManager::shown(world.tutorial->giftBoxHint));
  world.tutorial->StartDynamiteTutorial1();
  EXPECT_EQ(world.stepCountingOverlaps(1.0), 0);
  EXPECT_FALSE(TutorialManager::shown(world.tutorial->dynamiteHint)) << "not over the collect hint";

  world.tutorial->StartDynamiteTutorial();  // the collect hint goes
  world.step(kFrame);
  EXPECT_TRUE(TutorialManager::shown(world.tutorial->dynamiteHint)) << "its turn came";

  world.tutorial->BoostTutorial();
  EXPECT_EQ(world.stepCountingOverlaps(1.0), 0);
  EXPECT_FALSE(TutorialManager::shown(world.tutorial->boostHint)) << "not over the dynamite hint";
  world.tutorial->EndDragAnimations();
  world.step(0.1);
  EXPECT_TRUE(TutorialManager::shown(world.tutorial->boostHint)) << "its turn came";

  world.tutorial->StartDynamiteTutorial1();  // asked for under the boost hint, then closed
  world.tutorial->DisableAnimations();
  world.tutorial->CloseBoostTutorial();
  world.step(0.1);
  EXPECT_FALSE(TutorialManager::shown(world.tutorial->dynamiteHint)) << "a closed hint stays closed";
}

}  // namespace
