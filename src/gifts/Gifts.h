// SPDX-License-Identifier: MIT
// The gifts of one battle: coin bubbles that rise at random times, gift boxes that the wave
// spawner sends, coins dropped by dying monsters, and the tap that collects them. Every gift
// on the field is in `activeGifts` until it is collected or leaves; the battle's victory
// waits for that list to be empty.
//
// Hooks: Awake plugs the manager into the battle context (BattleContext::gifts), OnDestroy
// unplugs it; Start (first active) schedules the first bubble (2 to 6 s) and lets the level send
// ten more boxes; FixedUpdate is the tap test of each physics step (a touch that went down
// this frame is cast into the field: the gift under it is collected, and a tap on no gift
// with no panel open gives the gun back); Update keeps a touch of a frame without a physics
// step for the next step, so that no tap is lost. Bubbles are delayed calls and the box request a
// timed sequence, all on the game clock.
//
// Ownership: the templates are named; the gifts are objects of the battle screen that
// destroy themselves once collected; `activeGifts` holds weak handles. Every pointer and
// other part is reached through the battle context; any may be missing (tests), and the
// rules then skip that part. Speeds are world units per
// second of game time.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "context/BattleGifts.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/Routine.h"

namespace deckguard {

class BattleContext;
class BattleState;
class GiftBoxes;
class TutorialManager;

class Gifts : public platform::Component, public BattleGifts {
 public:
  platform::GameObject* coinBar = nullptr;           // the coin counter on the HUD, where coins fly
  std::string coinGift = "CoinGift";                 // template of a monster's dropped coin
  std::int32_t coinGenerationPercent = 50;           // percent: a dying monster drops a coin
  std::int32_t coinRewardedAmount = 10;              // coins of a dropped coin
  std::string bubbleCoinGift = "BubbleCoin";         // template of a coin bubble
  platform::Ref<platform::GameObject> lastBubble;    // the bubble created last
  std::vector<platform::Transform*> spawningPoints;  // where bubbles appear
  std::int32_t bubbleCoinReward = 10;
  std::string giftBox = "GiftBox";                  // template of a gift box
  platform::Vec3 giftBoxPlace{};                    // where a box comes to rest
  platform::Ref<platform::GameObject> lastGiftBox;  // the box created last
  platform::Ref<GiftBoxes> tappedGiftBox;           // the box tapped last
  std::vector<platform::Ref<platform::GameObject>> activeGifts;
  std::int32_t coinGiftProbability = 30;  // percent: the boxes' plain coin draw

  // The tutorial that shows the boxes' hints (set by the builder; the rest of the battle comes
  // through the battle context).
  TutorialManager* tutorial = nullptr;

  // Rules of the game.
  static constexpr int kFirstBubbleMin = 2, kFirstBubbleEnd = 7;  // whole seconds, [2, 6]
  static constexpr int kNextBubbleMin = 10, kNextBubbleEnd = 35;  // whole seconds, [10, 34]
  static constexpr float kBoxWaitMin = 7.f, kBoxWaitMax = 10.f;   // seconds once the tutorial is done
  static constexpr std::int32_t kBoxesPerBattle = 10;             // added to the level's gift count at the start
  static constexpr float kCoinFlightSpeed = 15.f;
  static constexpr float kGiftFlightSpeed = 9.f;
  static constexpr float kCoinArrivalVolume = 0.7f;
  static constexpr float kGiftSoundVolume = 1.f;
  static constexpr int kGiftLayer = 9;  // physics layer of the gifts' colliders
  static constexpr const char* kCoinGiftTag = "CoinGift";
  static constexpr const char* kBubbleCoinTag = "BubbleCoin";
  static constexpr const char* kGiftBoxTag = "GiftBox";

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void Update() override;
  void OnDestroy() override;

  // BattleGifts.
  int coinGenerationProbability() const override { return coinGenerationPercent; }
  void dropCoinGift(platform::Vec3 at) override { dropCoin(at); }
  // Started by the spawner at a wave's start, and for the tutorial boxes.
  void GenerateGiftBox(bool isTutorial, bool lastWave) override { StartRoutine(giftBoxSequence(isTutorial, lastWave)); }
  bool anyGiftInFlight() const override;
  // The tap test of a touch that went down at `screen` (screen units).
  void CollectCoin(platform::Vec2 screen);
  void GenerateBubbleCoin();
  // An uncollected bubble's animation has ended.
  void DestroyBubbleCoin();
  void MysteryBoxFlying();
  // A dying monster drops a coin at `position` (the monster draws the chance).
  void dropCoin(platform::Vec3 position);

  // A gift leaves the field.
  void removeGift(const platform::GameObject& gift);

  // Where the coin counter stands in the world (the coins fly there).
  platform::Vec2 coinBarWorld() const;
  // The world point under a HUD element, through the main camera.
  static platform::Vec2 worldOf(const platform::GameObject& uiObject);
  bool battleOver() const;
  // Every live monster thaws (the level-2 box tutorial ends).
  void unfreezeAllMonsters() const;
  BattleContext* battle() const { return battle_.get(); }
  // The gift sounds (the battle manager's source), or nullptr without one.
  BattleState* sounds() const;
  // Coins arrive: the counter shows them and the tally's loot counts them.
  void payCoins(std::int32_t amount) const;

 private:
  platform::Routine giftBoxSequence(bool isTutorial, bool lastWave);
  void scheduleBubble(int minSeconds, int endSeconds);
  void allowFiring(bool on) const;

  platform::Ref<BattleContext> battle_;

  // The touch taken last (its frame), and a touch waiting for the next physics step.
  std::int64_t tapFrame_ = -1;
  bool tapPending_ = false;
  platform::Vec2 tapPosition_{};
};

}  // namespace deckguard
