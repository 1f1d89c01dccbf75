// SPDX-License-Identifier: MIT
#include "gifts/Gifts.h"

#include <algorithm>

#include "battle/BattleState.h"
#include "battle/WaveSpawner.h"
#include "context/BattleContext.h"
#include "context/CoinCounter.h"
#include "foundation/ProgressKeys.h"
#include "foundation/Services.h"
#include "gifts/CoinBubble.h"
#include "gifts/CoinGifts.h"
#include "gifts/GiftBoxes.h"
#include "monsters/MonsterController.h"
#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/EventTrace.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Camera.h"
#include "platform/store/ProgressStore.h"
#include "platform/ui/UIRect.h"
#include "presentation/TutorialManager.h"

namespace deckguard {

using platform::GameObject;
using platform::Ref;
using platform::Vec2;
using platform::Vec3;

namespace {

// Checks `enabled` first, so no event fields are built while tracing is off.
void trace(std::string_view what, const GameObject& gift) {
  if (platform::EventTrace::enabled()) platform::EventTrace::emit("gift", {{"what", what}, {"name", gift.name()}});
}

}  // namespace

void Gifts::Awake() {
  battle_ = platform::Ref<BattleContext>(BattleContext::of(*this));
  BattleContext::plug(battle_->gifts, static_cast<BattleGifts*>(this));
}

void Gifts::OnDestroy() {
  // The handle is tested first because the context may already be gone when the manager is
  // destroyed.
  if (battle_) BattleContext::unplug(battle_->gifts, static_cast<BattleGifts*>(this));
}

bool Gifts::battleOver() const { return battle_ && battle_->gameOver; }

BattleState* Gifts::sounds() const { return battle_ ? battle_->state : nullptr; }

void Gifts::payCoins(std::int32_t amount) const {
  CoinCounter* coins = battle_ ? battle_->coins : nullptr;
  if (coins == nullptr) return;
  coins->CollectCoins(amount);
  coins->LootCoins(amount);
}

void Gifts::allowFiring(bool on) const {
  if (battle_) battle_->firingAllowed = on;
}

void Gifts::Start() {
  scheduleBubble(kFirstBubbleMin, kFirstBubbleEnd);
  // Adds to the count already there instead of replacing it, saturating so that a large count
  // cannot wrap. MysteryBoxFlying takes one off for a box sent.
  Services::get().level.giftsAmount = platform::saturatingAdd(Services::get().level.giftsAmount, kBoxesPerBattle);
}

// Schedules a single call, with `endSeconds` excluded from the draw; the chain of bubbles goes on
// because GenerateBubbleCoin calls this again.
void Gifts::scheduleBubble(int minSeconds, int endSeconds) {
  Invoke(&Gifts::GenerateBubbleCoin, static_cast<float>(platform::Random::Range(minSeconds, endSeconds)));
}

// ---- Bubbles --------------------------------------------------------------------------------

void Gifts::GenerateBubbleCoin() {
  const bool started = tutorial == nullptr || tutorial->gameStarted();
  // A failed condition skips this bubble alone. The test for an empty list also protects the index
  // drawn below, since there would be no element 0 to read.
  if (started && !battleOver() && !spawningPoints.empty()) {
    platform::Transform* point =
        spawningPoints[static_cast<std::size_t>(platform::Random::Range(0, static_cast<int>(spawningPoints.size())))];
    if (point != nullptr) {
      GameObject& bubble = platform::Instantiate(bubbleCoinGift, point->position(), {}, &point->gameObject());
      if (auto* coin = bubble.GetComponentInChildren<CoinBubble>(true)) coin->gifts = this;
      lastBubble = Ref<GameObject>(bubble);
      activeGifts.emplace_back(bubble);
      trace("bubble", bubble);
    }
  }
  // Reached whether or not a bubble was made, so a tutorial still running or a missing point
  // delays the bubbles instead of ending them.
  scheduleBubble(kNextBubbleMin, kNextBubbleEnd);
}

void Gifts::DestroyBubbleCoin() {
  if (!lastBubble) return;
  GameObject& bubble = *lastBubble;
  // Taken off the list while the object is still alive, because removeGift needs a reference to
  // it.
  removeGift(bubble);
  platform::Destroy(bubble);
  lastBubble = {};
}

// ---- Boxes ----------------------------------------------------------------------------------

platform::Routine Gifts::giftBoxSequence(bool isTutorial, bool lastWave) {
  if (battleOver()) co_return;
  if (!isTutorial) {
    if (!lastWave) {
      // Regular waves wait 7 to 10 seconds once the tutorial is done and 0 seconds before that.
      // Tutorial boxes and the last wave's box skip the wait.
      const bool tutorialDone = platform::ProgressStore::GetInt(keys::TuT) != 0;
      co_await platform::WaitForSeconds(tutorialDone ? platform::Random::Range(kBoxWaitMin, kBoxWaitMax) : 0.f);
    } else if (battle_ && battle_->waveSpawner != nullptr) {
      battle_->waveSpawner->lastWaveGift = false;
    }
  }
  MysteryBoxFlying();
}

void Gifts::MysteryBoxFlying() {
  // Tested again here because the battle may have ended during the wait in giftBoxSequence.
  if (battleOver()) return;
  if (battle_ && battle_->state != nullptr) battle_->state->GiftBoxFlyingSound(kGiftSoundVolume);
  GameObject& box = platform::Instantiate(giftBox, giftBoxPlace);
  lastGiftBox = Ref<GameObject>(box);
  activeGifts.emplace_back(box);
  if (battle_ && battle_->waveSpawner != nullptr) battle_->waveSpawner->ifAlreadyBox = false;
  // Tutorial boxes are counted here too, as they take the same path.
  Services::get().level.giftsAmount -= 1;
  trace("box", box);
  if (auto* manager = box.GetComponent<GiftBoxes>()) {
    // Must be set before becameActive, which relies on the box knowing its manager. The box is
    // also in `lastGiftBox` and `activeGifts` by then.
    manager->gifts = this;
    // The box was built before it knew this manager: its first activation is told now.
    manager->becameActive();
  }
}

// ---- Dropped coins --------------------------------------------------------------------------

void Gifts::dropCoin(Vec3 position) {
  if (battleOver()) return;
  GameObject& coin = platform::Instantiate(coinGift, position);
  if (auto* c = coin.GetComponentInChildren<CoinGifts>(true)) c->gifts = this;
  activeGifts.emplace_back(coin);
  trace("coin", coin);
}

// ---- Taps -----------------------------------------------------------------------------------

void Gifts::FixedUpdate() {
  using platform::Input;
  // Several physics steps can fall in one frame while the pointer still reads as down. The first
  // stores the frame number and casts the touch; a second step in that frame finds the same number
  // and does not cast it again.
  if (Input::pointerDown() && tapFrame_ != platform::Time::frameCount) {
    tapFrame_ = platform::Time::frameCount;
    // A fresh touch replaces one still waiting, so a step tests one position at most.
    tapPending_ = false;
    CollectCoin(Input::pointerPosition());
  } else if (tapPending_) {
    tapPending_ = false;
    CollectCoin(tapPosition_);
  }
}

void Gifts::Update() {
  // A touch that went down in a frame without a physics step is tested in the next step.
  using platform::Input;
  // Equal frame numbers mean FixedUpdate already took this touch. Otherwise, say for a touch in
  // frame 50 without a step, the position is kept and the step in frame 51 casts it, though the
  // pointer no longer reads as just pressed.
  if (!Input::pointerDown() || tapFrame_ == platform::Time::frameCount) return;
  tapFrame_ = platform::Time::frameCount;
  tapPending_ = true;
  tapPosition_ = Input::pointerPosition();
}

void Gifts::CollectCoin(Vec2 screen) {
  const platform::Camera* camera = platform::Camera::main();
  if (camera == nullptr) return;
  const Vec2 at = camera->screenToWorld(screen);
  platform::Collider2D* hit = platform::Physics2D::OverlapPoint(at, platform::Physics2D::layerBit(kGiftLayer));
  if (hit == nullptr) {
    // A tap on the field gives the gun back (after a power-up press blocked it).
    if (!(battle_ && battle_->anyPanel)) allowFiring(true);
    return;
  }
  GameObject& object = hit->gameObject();
  // The tag is read from the object with the collider, while the component is looked up through
  // its parents, so the collider may sit on a child of the gift.
  if (object.CompareTag(kCoinGiftTag)) {
    allowFiring(false);
    if (auto* coin = object.GetComponentInParent<CoinGifts>()) coin->AnimateCoinToFlyAway(coinBar);
  } else if (object.CompareTag(kBubbleCoinTag)) {
    allowFiring(false);
    // The tap just starts the animation; the bubble stays in `activeGifts` here and so still
    // counts in anyGiftInFlight.
    if (auto* anim = object.GetComponentInParent<platform::Animator>()) anim->SetTrigger("Collect");
    if (battle_ && battle_->state != nullptr) battle_->state->BubbleCoinSplashSound(kGiftSoundVolume);
  } else if (object.CompareTag(kGiftBoxTag)) {
    auto* box = object.GetComponentInParent<GiftBoxes>();
    if (box == nullptr) return;
    tappedGiftBox = Ref<GiftBoxes>(*box);
    if (box->isReadyToCollect) {
      // Cleared before the item is made, so a second tap on the opening box cannot draw another
      // item.
      box->isReadyToCollect = false;
      allowFiring(false);
      if (box->animator() != nullptr) box->animator()->SetTrigger("Collect");
      box->GenerateMysteryItem();
      if (battle_ && battle_->waveSpawner != nullptr) battle_->waveSpawner->ifAlreadyBox = false;
    }
  }
}

// ---- Shared ---------------------------------------------------------------------------------

void Gifts::removeGift(const GameObject& gift) {
  // Also sweeps out handles whose object is gone; a gift that is not listed changes nothing else.
  std::erase_if(activeGifts, [&](const Ref<GameObject>& g) { return !g || g.get() == &gift; });
}

bool Gifts::anyGiftInFlight() const {
  // Dead handles do not count, so a gift destroyed without removeGift cannot hold up the victory.
  return std::any_of(activeGifts.begin(), activeGifts.end(),
                     [](const Ref<GameObject>& g) { return static_cast<bool>(g); });
}

Vec2 Gifts::worldOf(const GameObject& uiObject) {
  const platform::Camera* camera = platform::Camera::main();
  const Vec2 screen = platform::UIRect::placementOf(uiObject).rect().center();
  return camera != nullptr ? camera->screenToWorld(screen) : platform::Camera::screenToWorld(screen, {});
}

// Without a coin bar the result is the world origin.
Vec2 Gifts::coinBarWorld() const { return coinBar != nullptr ? worldOf(*coinBar) : Vec2{}; }

void Gifts::unfreezeAllMonsters() const {
  if (!battle_) return;
  for (const auto& m : battle_->monsters) {
    if (m) m->UnFreezeMe();
  }
}

}  // namespace deckguard
