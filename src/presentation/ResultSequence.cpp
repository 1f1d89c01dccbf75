// SPDX-License-Identifier: MIT
#include "presentation/ResultSequence.h"

#include <cmath>

#include "context/BattleContext.h"
#include "context/CoinCounter.h"
#include "foundation/CurrentLevel.h"
#include "foundation/Services.h"
#include "foundation/SoundManager.h"
#include "platform/core/Math.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/text/NumberFormat.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "presentation/UnscaledParticles.h"

namespace deckguard {

using platform::GameObject;
using platform::Routine;
using platform::Tween;
using platform::Vec3;
using platform::WaitForSecondsRealtime;

namespace {

// Plays one victory or defeat run each time the panel is enabled, as a tree of routines that wait,
// start tweens and sounds, and start further routines. What has to advance every frame is handed
// to Update through flags: a routine sets spinning, countingUp or the shake values, and the step
// methods carry on from there. The title image must already hold its sprite when the panel is
// enabled, because that choice decides the branch. Both branches first put the parts back to their
// hidden state, then meet again in the result text, which starts the count-up and a shake.
constexpr int kFirstBossLevel = 5;
constexpr int kBossLevelEvery = 10;

platform::TweenOptions realTime(platform::Ease ease) { return {.ease = ease, .realTime = true}; }

void setScale(GameObject* o, float s) {
  if (o != nullptr) o->transform().setLocalScale({s, s, s});
}

using Cue = SoundManager::Cue;

// Without a sound manager the run goes on silently.
void play(Cue cue) {
  if (SoundManager* s = Services::sound()) s->play(cue);
}

// Brings a quaternion back to unit length, which it needs to stand for a pure rotation. A zero
// length yields the default value instead of a division by zero.
platform::Quat normalised(platform::Quat q) {
  const float n = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
  if (n <= 0.f) return {};
  return {q.x / n, q.y / n, q.z / n, q.w / n};
}

}  // namespace

bool ResultSequence::isBossLevel(int levelNumber) {
  // Levels 5, 10, 20 and 30 pass; 15 and 25 do not.
  return levelNumber == kFirstBossLevel || levelNumber % kBossLevelEvery == 0;
}

bool ResultSequence::resultIsVictory() const {
  // Sprites are compared by address. A missing title image or victory sprite counts as a defeat,
  // and the null test keeps two null sprites from matching as a victory.
  return titleImage != nullptr && victorySprite != nullptr && titleImage->sprite == victorySprite;
}

void ResultSequence::Awake() { battle_ = BattleContext::of(*this); }

void ResultSequence::OnEnable() {
  swooshesPlayed = 0;
  swooshesRunning = true;
  swooshTimer = 0.f;
  swooshDue = rewardSwooshDelay;
  play(Cue::MapOpen);
  if (resultIsVictory()) {
    if (isBossLevel(battle_->level().levelNumber)) {
      play(Cue::BossLevelCompleted);
    } else {
      play(Cue::LevelCompleted);
    }
    // Set before the sequence starts, because resetParts reads it to show or hide the shine and
    // resultText reads it to pick its branch.
    levelFailed = false;
    StartRoutine(victorySequence());
  } else {
    levelFailed = true;
    // Runs beside the failure sequence, so its short wait does not delay the reset of the parts.
    StartRoutine(youLose());
    StartRoutine(failureSequence());
  }
  playsParticles = !levelFailed;
  if (!firstShowingDone_) {
    // The reset of this first showing has already put the shine at the start position it
    // had before (the origin of its parent); from now on it comes back to where it is.
    firstShowingDone_ = true;
    shaking = false;
    if (shine != nullptr) shineStartPos = shine->transform().localPosition();
  }
}

// Puts the parts of both outcomes back to their hidden start, whichever one is about to play, so
// nothing of an earlier showing stays visible.
void ResultSequence::resetParts() {
  for (GameObject* part : {spinner, shine, resultWords, boat, failedImage}) {
    // Tweens go first: one left from an earlier showing, such as the endless rocking of the wreck,
    // would overwrite the values set below.
    if (part != nullptr) Tween::cancelAll(*part);
  }
  setScale(spinner, 0.f);
  if (shine != nullptr) {
    shine->transform().setLocalPosition(shineStartPos);
    // The glint belongs to the victory; a defeat shows none.
    shine->SetActive(!levelFailed);
  }
  if (resultWords != nullptr) resultWords->SetActive(false);
  setScale(boat, 0.f);
  setScale(failedImage, 0.f);
  // The cancelled rocking can leave the wreck tilted, and the next one has to start upright.
  if (failedImage != nullptr) failedImage->transform().setLocalEulerZ(0.f);
  // A run starts with the counter hidden and still.
  countingUp = false;
  spinning = false;
  if (coinsText != nullptr) coinsText->gameObject().SetActive(false);
}

Routine ResultSequence::victorySequence() {
  if (titleImage != nullptr) titleImage->sprite = victorySprite;
  resetParts();
  if (resultWords != nullptr && !victoryWords.empty()) {
    if (auto* words = resultWords->GetComponent<platform::Label>()) words->setText(victoryWords);
  }
  // Started without waiting for it, so both delays count from the same moment. The ship appears at
  // 1.5 s, begins to settle at 1.76 s and shakes the panel at 1.96 s; the result text follows at
  // 2.2 s.
  StartRoutine(shipPopIn());
  co_await WaitForSecondsRealtime{kResultTextAt};
  StartRoutine(resultText());
}

Routine ResultSequence::failureSequence() {
  if (titleImage != nullptr) titleImage->sprite = failedSprite;
  resetParts();
  if (resultWords != nullptr && !failedWords.empty()) {
    if (auto* words = resultWords->GetComponent<platform::Label>()) words->setText(failedWords);
  }
  StartRoutine(wreckPopIn());
  co_await WaitForSecondsRealtime{kResultTextAt};
  StartRoutine(resultText());
}

Routine ResultSequence::youLose() {
  co_await WaitForSecondsRealtime{kYouLoseAfter};
  play(Cue::YouLose);
}

Routine ResultSequence::shipPopIn() {
  co_await WaitForSecondsRealtime{kPopInAt};
  play(Cue::QuickTransition);
  play(Cue::TextAppear);
  if (boat != nullptr) {
    Tween::scale(*boat, {kShipPopScale, kShipPopScale, 1.f}, kShipGrowSeconds, realTime(platform::Ease::InSine));
  }
  // The wait of 0.26 s is just longer than the 0.25 s growth, so the two scale tweens on the ship
  // do not overlap.
  co_await WaitForSecondsRealtime{kShipSettleAfter};
  play(Cue::ShipPopOut);
  if (boat != nullptr) Tween::scale(*boat, {1.f, 1.f, 1.f}, kShipSettleSeconds, realTime(platform::Ease::InSine));
  StartRoutine(shakeAfter(kShipShakeAfter));
}

Routine ResultSequence::wreckPopIn() {
  co_await WaitForSecondsRealtime{kPopInAt};
  play(Cue::QuickTransition);
  // The wreck grows straight to its full size, without the overshoot and settling of the ship.
  if (failedImage != nullptr) {
    Tween::scale(*failedImage, {1.f, 1.f, 1.f}, kShipGrowSeconds, realTime(platform::Ease::InSine));
  }
  co_await WaitForSecondsRealtime{kShipSettleAfter};
  if (failedImage != nullptr) {
    // This loop has no end of its own; resetParts cancels it at the next showing.
    Tween::rotateZ(
        *failedImage, kWreckRockDegrees, kWreckRockSeconds,
        {.ease = platform::Ease::InOutSine, .realTime = true, .local = true, .loop = platform::TweenLoop::PingPong});
  }
  spinning = true;
}

// Drops the text from 50 times its size and starts what follows it. The method itself waits for
// nothing, so the delays of the routines it starts all count from the moment the text appears.
Routine ResultSequence::resultText() {
  if (resultWords != nullptr) {
    resultWords->SetActive(true);
    resultWords->transform().setLocalScale({kTextStartScale, kTextStartScale, kTextStartScale});
  }
  if (levelFailed) {
    play(Cue::TextAppear);
    if (resultWords != nullptr) {
      Tween::scale(*resultWords, {kFailedTextScale, kFailedTextScale, 1.f}, kTextDropSeconds,
                   realTime(platform::Ease::InSine));
      if (wreckTextTarget != nullptr) {
        resultWords->transform().setPosition(wreckTextTarget->transform().position());
      }
    }
  } else {
    StartRoutine(particleBurst());
    StartRoutine(shineToSpinner());
    if (resultWords != nullptr) {
      Tween::scale(*resultWords, {1.f, 1.f, 1.f}, kTextDropSeconds, realTime(platform::Ease::InSine));
    }
  }
  StartRoutine(countUpAfter(kCountUpAfter));
  // The delay equals the drop time of 0.5 s, so the panel shakes as the text lands.
  StartRoutine(shakeAfter(kTextShakeAfter));
  // The body has no co_await, so this statement is what makes the function a coroutine.
  co_return;
}

Routine ResultSequence::particleBurst() {
  co_await WaitForSecondsRealtime{kVictoryTextSoundAfter};
  play(Cue::VictoryText);
  // Waits within one routine add up, so only the remaining 0.2 s is waited here and the burst
  // comes 0.5 s after the text appears.
  co_await WaitForSecondsRealtime{kBurstAfter - kVictoryTextSoundAfter};
  play(Cue::SpecialAndPower);
  if (particles != nullptr) particles->playing = true;
}

Routine ResultSequence::shineToSpinner() {
  co_await WaitForSecondsRealtime{kShineAfter};
  if (shine != nullptr && spinner != nullptr) {
    // The target is the spinner's position in the world, read after the wait, because the two
    // parts need not share a parent.
    Tween::move(*shine, spinner->transform().position(), kShineSeconds, realTime(platform::Ease::InSine));
  }
  if (spinner != nullptr) Tween::scale(*spinner, {1.f, 1.f, 1.f}, kShineSeconds, realTime(platform::Ease::InSine));
  spinning = true;
}

Routine ResultSequence::countUpAfter(float seconds) {
  co_await WaitForSecondsRealtime{seconds};
  beginCountUp();
}

Routine ResultSequence::shakeAfter(float seconds) {
  co_await WaitForSecondsRealtime{seconds};
  // The flag is not cleared between showings, so the harp sounds at the first victory shake only.
  if (!levelFailed && !harpPlayed) {
    harpPlayed = true;
    play(Cue::MagicHarp);
  }
  // The present pose becomes the one the shake returns to. An earlier shake must have ended by
  // now, or its displaced pose would be kept; the two shakes of a victory start about 0.74 s
  // apart.
  originalPos = transform().localPosition();
  originalRot = transform().localRotation();
  shakeDecay = kShakeDecay;
  shakeIntensity = kShakeIntensity;
  shaking = true;
}

void ResultSequence::beginCountUp() {
  play(Cue::PotionDrink);
  coinCounter = battle_->coins;
  if (coinsText != nullptr) coinsText->transform().setLocalScale({kCountUpScale, kCountUpScale, kCountUpScale});
  countingUp = true;
  play(Cue::CoinsCollection);
  if (coinsText != nullptr) {
    coinsText->gameObject().SetActive(true);
    coinsText->setText("0");
  }
  // The total is read here and not in OnEnable, so coins added while the panel was opening still
  // count. Without a counter the total is 0.
  targetScore = coinCounter != nullptr ? coinCounter->TotalCoinScore : 0;
  shownScore = 0;
  countUpTimer = 0.f;
  // Small totals count by ones. A total of 1000 gives 1000 / 150 = 6 a step, so 167 steps reach
  // 1002 and stepCountUp cuts that back to 1000.
  countUpIncrement = targetScore < kCountUpSteps ? 1 : targetScore / kCountUpSteps;
}

// Setting both scores and clearing countingUp keeps Update from writing over the given number. The
// label is not made visible here.
void ResultSequence::AssignText(std::int32_t text) {
  if (countingUp) {
    countingUp = false;
    if (coinsText != nullptr) coinsText->transform().setLocalScale({1.f, 1.f, 1.f});
  }
  shownScore = targetScore = text;
  if (coinsText != nullptr) coinsText->setText(platform::NumberFormat::count(text));
}

void ResultSequence::Update() {
  const float dt = platform::Time::unscaledDeltaTime;
  if (swooshesRunning) stepSwooshes(dt);
  if (countingUp) stepCountUp(dt);
  if (spinning && spinner != nullptr) {
    platform::Transform& t = spinner->transform();
    t.setLocalEulerZ(t.localEulerZ() + dt * spinSpeed);
  }
  // Takes no frame time, since the shake fades by a fixed amount each frame.
  stepShake();
}

void ResultSequence::stepSwooshes(float dt) {
  swooshTimer += dt;
  // The timer restarts from zero, so a long frame plays one swoosh and never several at once. Six
  // of them need at least 0.15 + 5 * 0.2 = 1.15 s, which ends before the ship or wreck appears at
  // 1.5 s.
  if (swooshTimer <= swooshDue) return;
  ++swooshesPlayed;
  swooshTimer = 0.f;
  swooshDue = rewardSwooshTime;
  play(Cue::ItemPurchasedSlide);
  if (swooshesPlayed >= kSwooshes) swooshesRunning = false;
}

void ResultSequence::stepCountUp(float dt) {
  countUpTimer += dt;
  countUpTime += dt;
  if (countUpTimer >= countUpStep) {
    // A saturating sum stops at the limit of the type, where a plain one could overflow on a total
    // close to it.
    shownScore = platform::saturatingAdd(shownScore, countUpIncrement);
    countUpTimer = 0.f;
    // Whichever comes first, the total or the time cap, the exact total is shown. A total of 0
    // ends at the first step, as 1 is already past it.
    if (shownScore >= targetScore || countUpTime >= kCountUpCap) {
      shownScore = targetScore;
      countingUp = false;
      if (coinsText != nullptr) coinsText->transform().setLocalScale({1.f, 1.f, 1.f});
    }
  }
  if (coinsText != nullptr) coinsText->setText(platform::NumberFormat::count(shownScore));
}

void ResultSequence::stepShake() {
  platform::Transform& t = transform();
  if (shakeIntensity > 0.f) {
    // Offsets start from the recorded pose and not from the last frame's, so they do not build up.
    // The first one reaches at most 0.065 * 100 = 6.5 canvas units.
    t.setLocalPosition(originalPos + platform::Random::insideUnitSphere() * (shakeIntensity * shakeDistance));
    const float r = shakeIntensity * kShakeRotation;
    const platform::Quat q = originalRot;
    // Random amounts added to the four parts, up to 0.013 each way at first, change the length,
    // hence the normalising.
    t.setLocalRotation(normalised({q.x + platform::Random::Range(-r, r), q.y + platform::Random::Range(-r, r),
                                   q.z + platform::Random::Range(-r, r), q.w + platform::Random::Range(-r, r)}));
    // From 0.065 the value stays above zero for seven frames; the eighth restores the pose.
    shakeIntensity -= shakeDecay;
  } else if (shaking) {
    // The shake ends where it began, so repeated shakes never walk the panel away.
    shaking = false;
    t.setLocalPosition(originalPos);
    t.setLocalRotation(originalRot);
  }
}

}  // namespace deckguard
