// SPDX-License-Identifier: MIT
#include "rewards/LuckWheel.h"

#include <fmt/format.h>

#include <cmath>

#include "foundation/Bootstrap.h"
#include "foundation/PlayerOptions.h"
#include "foundation/ProgressKeys.h"
#include "foundation/Services.h"
#include "foundation/SoundManager.h"
#include "platform/core/Engine.h"
#include "platform/core/EventTrace.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/services/RewardedVideo.h"
#include "platform/store/ProgressStore.h"
#include "platform/text/NumberFormat.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/UIRect.h"
#include "rewards/TimeSource.h"
#include "rewards/WheelCooldown.h"
#include "rewards/WheelPeg.h"

namespace deckguard {

using platform::ProgressStore;
using platform::Vec2;

namespace {

// Runs a prize wheel from the request to the payout. Spin asks for a rewarded video, whose report
// calls StartSpin; a timed call then ends the driven phase, Update brakes the disc, and halt stops
// it and sends a copy of the winning picture flying. Landing shows the prize, pays it and starts
// the cooldown. The flags spinning, braking and flying tell Update which phase is on, and
// sliceUnderPointer names the winner for both the flight and the payout. LateUpdate lays the
// pictures over the physics bodies.
constexpr std::string_view kSpinTag = "Spin";
constexpr float kDegreesToRadians = 3.14159265358979f / 180.f;
constexpr float kEffectPulse = 0.35f;  // seconds per swell of the glow

void show(platform::GameObject* object, bool on) {
  if (object != nullptr) object->SetActive(on);
}

// Moves in x and y and keeps z, so the object's depth does not change.
void place(platform::GameObject& object, Vec2 at) {
  const platform::Vec3 old = object.transform().localPosition();
  object.transform().setLocalPosition({at.x, at.y, old.z});
}

}  // namespace

std::string LuckWheel::wonText(const Reward& reward) {
  switch (reward.type) {
    case RewardType::Coin:
      return fmt::format("You've won {} Coins.", reward.amount);
    case RewardType::Dynamite:
      return fmt::format("You've won {} Dynamites.", reward.amount);
    case RewardType::Presto:
      return fmt::format("You've won {} Presto.", reward.amount);
    case RewardType::Reviver:
      return fmt::format("You've won {} Reviver.", reward.amount);
  }
  // Reached by a type that is none of the cases above.
  return std::string(kNothing);
}

int LuckWheel::sliceAt(float rotation, float& fromEdge) {
  constexpr float kSliceDegrees = 360.f / kSlices;
  // Slice k's middle stands (k - 1) slices clockwise from the disc's top; a turn of the disc
  // by `rotation` brings slice k to the pointer when (k - 1) x 45 + (-rotation) is a whole turn.
  const float steps = rotation / kSliceDegrees;
  const float nearest = std::round(steps);
  // Degrees from the pointer to the nearest slice border: 22.5 in the middle of a slice, 0 on a
  // border. A rotation of 100 is 2.22 slices, 10 degrees off the middle of slice 3, which leaves
  // 12.5.
  fromEdge = kSliceDegrees / 2.f - std::abs(steps - nearest) * kSliceDegrees;
  // The remainder of a negative number is negative in C++, so a full count is added before the
  // second remainder: a rotation of -45 gives -1, then 7, which is slice 8.
  const int index = ((static_cast<int>(nearest) % kSlices) + kSlices) % kSlices;
  return index + 1;
}

void LuckWheel::OnEnable() {
  // Read at each enabling, so a changed option takes effect the next time the wheel is enabled.
  const bool shown = PlayerOptions::isOn(PlayerOption::ShowOdds);
  for (platform::GameObject* label : oddsLabels) {
    if (label != nullptr) label->SetActive(shown);
  }
}

void LuckWheel::Start() {
  refreshCounters();
  message(quietLook, keys::textIs(keys::WheelTimer, keys::On) ? kComeBack : kWatchVideo, false);
  setEffect(true);
}

void LuckWheel::refreshCounters() {
  if (coinCount != nullptr) coinCount->setText(platform::NumberFormat::count(ProgressStore::GetInt(keys::TotalCoins)));
  if (boostCount != nullptr) {
    boostCount->setText(
        platform::NumberFormat::count(ProgressStore::GetInt(keys::TotalBoost, keys::kBattleDefaultBoosts)));
  }
  if (potionCount != nullptr) {
    potionCount->setText(
        platform::NumberFormat::count(ProgressStore::GetInt(keys::TotalPotions, keys::kBattleDefaultPotions)));
  }
}

void LuckWheel::message(const platform::Sprite* look, std::string_view text, bool showReward) {
  // Without a look the window keeps the sprite it has.
  if (messageWindow != nullptr && look != nullptr) messageWindow->sprite = look;
  if (messageText != nullptr) messageText->setText(std::string(text));
  if (rewardText != nullptr) rewardText->gameObject().SetActive(showReward);
  if (rewardIcon != nullptr) rewardIcon->gameObject().SetActive(showReward);
}

void LuckWheel::Spin() {
  if (SoundManager* sound = Services::sound()) sound->PlayButtonSound();
  // A fresh fetch for the next request; this one is judged by the last fetch's result.
  if (TimeSource* source = TimeSource::current()) source->GetTime();
  if (!TimeSource::connected()) {
    message(problemLook, kNoConnection, false);
    return;
  }
  // Raised before the video is requested, because StartSpin ignores a report that finds no open
  // request.
  spinRequested = true;
  if (platform::RewardedVideo::ready(kSpinTag)) {
    // The callback holds a handle instead of `this`, so it can tell when the wheel is gone by the
    // time the report comes.
    const platform::Ref<LuckWheel> self(this);
    // The bootstrap object relays the report by the request's tag.
    Bootstrap::requestRewardedVideo(kSpinTag, [self] {
      if (self) self->StartSpin();
    });
    return;
  }
  message(problemLook, kNoVideo, false);
  // Withdrawn, so a later report cannot start a spin nobody was promised.
  spinRequested = false;
}

void LuckWheel::StartSpin() {
  if (!spinRequested) return;
  // One request pays for one spin: a second report for it stops at the check above.
  spinRequested = false;
  if (cooldown != nullptr) cooldown->countSpin();
  show(blocker, true);
  message(quietLook, kLuck, false);
  setEffect(false);
  halted = false;
  started = true;
  spinning = true;
  // The whole-number draw leaves out its upper bound; the added 1 makes the fastest speed
  // reachable.
  spinSpeed = platform::Random::Range(kSlowestSpin, kFastestSpin + 1);
  flying = false;
  // These buttons stay closed until halt opens them again.
  for (platform::Button* button : buttonsToDisable) {
    if (button != nullptr) button->setInteractable(false);
  }
  Invoke(&LuckWheel::stopSpinning, platform::Random::Range(kShortestSpin, kLongestSpin));
}

void LuckWheel::stopSpinning() {
  spinning = false;
  braking = true;
}

void LuckWheel::Update() {
  if (sliceNumberText != nullptr) sliceNumberText->setText(std::to_string(sliceUnderPointer));
  // Clamped so that a number outside the slices picks the first or last one instead of reading
  // past the array.
  const int index = std::clamp(sliceUnderPointer, 1, kSlices) - 1;
  if (started) {
    show(slices[static_cast<std::size_t>(index)].highlight, true);
    // The disc turns with a negative speed, so the slice numbers under the pointer fall: 3, 2, 1,
    // 8. The slice just left is therefore the next higher one, and the remainder makes slice 8
    // switch off slice 1.
    show(slices[static_cast<std::size_t>((index + 1) % kSlices)].highlight, false);
  }
  // Set again every frame, so contacts do not wear the speed down during this phase.
  if (wheelBody != nullptr && spinning) wheelBody->setAngularVelocity(-static_cast<float>(spinSpeed));
  if (wheelBody != nullptr && braking) {
    const float speed = wheelBody->angularVelocity();
    if (speed < 0.f) {
      // Capped at 0, so the last braking step cannot turn the disc backwards; the following frame
      // then takes the other branch.
      wheelBody->setAngularVelocity(std::min(speed + kBrakePerFrame, 0.f));
    } else {
      // Braking is switched off in this same pass, so the nudge and the delayed halt happen once
      // per spin.
      wheelBody->setAngularVelocity(kNudge);
      setEffect(true);
      Invoke(&LuckWheel::halt, kSettleSeconds);
      braking = false;
    }
  }
  if (flying && flyingPicture != nullptr) {
    const platform::Vec3 at = flyingPicture->transform().localPosition();
    const Vec2 to = targetInView() - Vec2{at.x, at.y};
    const float distance = std::hypot(to.x, to.y);
    const float step = kFlightSpeed * platform::Time::unscaledDeltaTime;
    // A copy within one step of the target lands; this also catches a distance of 0 before the
    // division below.
    if (distance <= step) {
      land();
    } else {
      place(*flyingPicture, {at.x + to.x / distance * step, at.y + to.y / distance * step});
    }
  }
}

void LuckWheel::halt() {
  if (wheelBody != nullptr) wheelBody->setAngularVelocity(0.f);
  if (pointerBody != nullptr) pointerBody->setAngularVelocity(0.f);
  halted = true;
  for (platform::Button* button : buttonsToDisable) {
    if (button != nullptr) button->setInteractable(true);
  }
  // A copy of the slice's picture leaves from where the slice stands, upright.
  const Slice& slice = slices[static_cast<std::size_t>(std::clamp(sliceUnderPointer, 1, kSlices) - 1)];
  // With nothing to fly, the prize is still shown and paid at once.
  if (view == nullptr || slice.picture == nullptr) {
    land();
    return;
  }
  platform::Scene& scene = gameObject().scene();
  platform::GameObject& copy = scene.createObject("FlyingReward", view);
  const platform::UIRect* from = slice.picture->gameObject().GetComponent<platform::UIRect>();
  auto& rect = copy.AddComponent<platform::UIRect>();
  // A picture without a rectangle of its own gets a copy of 120 by 120.
  rect.setLayout({.sizeDelta = from != nullptr ? from->sizeDelta : Vec2{120.f, 120.f}});
  const platform::Vec3 at = slice.picture->gameObject().transform().localPosition();
  // The position is copied as a local one, so the copy starts on the slice only if the view and
  // the pictures' parent share an origin.
  place(copy, {at.x, at.y});
  auto& image = copy.AddComponent<platform::Image>();
  image.sprite = slice.picture->sprite;
  image.preserveAspect = true;
  // The copy is decoration and must not catch touches.
  image.raycastTarget = false;
  flyingPicture = &copy;
  flying = true;
}

void LuckWheel::land() {
  // halt also comes here without a copy. Clearing the pointer and the flag keeps Update from
  // moving a destroyed object.
  if (flyingPicture != nullptr) platform::Destroy(*flyingPicture);
  flyingPicture = nullptr;
  flying = false;
  show(blocker, false);
  message(wonLook, "", true);
  if (SoundManager* sound = Services::sound()) sound->play(SoundManager::Cue::SpinReward);
  payout();
  if (cooldown != nullptr) cooldown->StartCountDownTimer();
}

void LuckWheel::payout() {
  // The same clamped slice as in halt, so the picture that flew and the prize agree as long as
  // sliceUnderPointer does not change during the flight.
  const Slice& slice = slices[static_cast<std::size_t>(std::clamp(sliceUnderPointer, 1, kSlices) - 1)];
  wonReward = slice.reward;
  if (rewardIcon != nullptr && slice.picture != nullptr) rewardIcon->sprite = slice.picture->sprite;
  if (rewardText != nullptr) rewardText->setText(wonText(wonReward));
  // The counters are read from the store again only when pay returns true.
  if (wonReward.pay()) refreshCounters();
  // Saved at once: a prize must not be lost when the game is closed before the next flush.
  ProgressStore::Flush();
  if (platform::EventTrace::enabled()) {
    platform::EventTrace::emit("wheel", {{"slice", sliceUnderPointer},
                                         {"type", std::string(Reward::name(wonReward.type))},
                                         {"amount", wonReward.amount}});
  }
}

void LuckWheel::setEffect(bool on) {
  if (effect == nullptr) return;
  // The old pulse is cancelled first, or two of them would scale the same object when the effect
  // is switched on twice.
  if (effectTween_ != 0) platform::Tween::cancel(effectTween_);
  effectTween_ = 0;
  effect->SetActive(on);
  // A pulse cancelled midway leaves the glow partly swollen, so the scale starts again from 1.
  effect->transform().setLocalScale({1.f, 1.f, 1.f});
  if (on) {
    effectTween_ = platform::Tween::scale(
        *effect, {1.04f, 1.04f, 1.f}, kEffectPulse,
        {.ease = platform::Ease::InOutSine, .realTime = true, .loop = platform::TweenLoop::PingPong});
  }
}

Vec2 LuckWheel::pictureSpot(float angleOnRig) const {
  const float wheelAngle = wheelBody != nullptr ? wheelBody->rotation() : 0.f;
  // Angle 0 means the top of the wheel, while cosine and sine measure from the right, hence the
  // added 90. Angle 0 on an unturned wheel gives (0, radius); with the wheel at 90 it gives
  // (-radius, 0).
  const float a = (angleOnRig + wheelAngle + 90.f) * kDegreesToRadians;
  return {std::cos(a) * pictureRadius, std::sin(a) * pictureRadius};
}

Vec2 LuckWheel::targetInView() const {
  const auto* target = rewardTarget != nullptr ? rewardTarget->GetComponent<platform::UIRect>() : nullptr;
  const auto* origin = view != nullptr ? view->GetComponent<platform::UIRect>() : nullptr;
  // Without both rectangles the flight goes to the view's own origin.
  if (target == nullptr || origin == nullptr) return {};
  return target->worldPivot() - origin->worldPivot();
}

void LuckWheel::LateUpdate() {
  if (wheelBody == nullptr) return;
  const float wheelAngle = wheelBody->rotation();
  if (discPicture != nullptr) discPicture->angle = wheelAngle;
  for (const Slice& slice : slices) {
    // Slice pictures travel round the disc but stay upright; the highlights below turn with it.
    if (slice.picture != nullptr) place(slice.picture->gameObject(), pictureSpot(slice.angle));
    if (slice.highlightPicture != nullptr) slice.highlightPicture->angle = slice.angle + wheelAngle;
  }
  const Vec2 centre = wheelBody->position();
  for (WheelPeg* peg : pegs) {
    if (peg == nullptr || peg->look == nullptr) continue;
    const platform::Vec3 p = peg->transform().position();
    // Converts the peg's offset from the wheel's centre into canvas units: at 100 units per world
    // unit, half a unit to the right becomes 50.
    place(peg->look->gameObject(), {(p.x - centre.x) * canvasPerWorld, (p.y - centre.y) * canvasPerWorld});
  }
  if (pointerPicture != nullptr && pointerBody != nullptr) pointerPicture->angle = pointerBody->rotation();
}

}  // namespace deckguard
