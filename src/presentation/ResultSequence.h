// SPDX-License-Identifier: MIT
// The presentation of the result panel, played on real time because the game clock stands
// still while the panel is up: six swooshes, the title, the ship (victory) or the wreck
// (defeat) popping in, the big result text dropping into place with a shake, a particle
// burst with a shine flying to a rotating light on victory, and the coin total counting up.
// It tells victory from defeat by the picture the battle panels put into the panel's title
// image (`titleImage`, the same image as their `resultPicture`), and reads the total from the coin manager when the
// count-up begins.
//
// Hooks: Awake finds the battle context; OnEnable (every showing of the panel) starts the run; its timed steps are
// routines on real time, cancelled when the panel is hidden. Update advances the swooshes, the count-up, the spinner
// and the shake by the real frame time.
//
// Ownership: every pointer names a part of the result panel (laid out by
// screens/BattlePanelsBuilder) or the coin manager of the battle screen. Positions are local
// to the parts' parents, in canvas units; angles in degrees; times in seconds.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/Routine.h"

namespace platform {
class Image;
class Label;
struct Sprite;
}  // namespace platform

namespace deckguard {

class BattleContext;

class CoinCounter;
class UnscaledParticles;

class ResultSequence : public platform::Component {
 public:
  platform::Label* coinsText = nullptr;  // the counted coin total
  const platform::Sprite* failedSprite = nullptr;
  const platform::Sprite* victorySprite = nullptr;
  platform::Image* titleImage = nullptr;            // receives `victorySprite` or `failedSprite`
  platform::GameObject* wreckTextTarget = nullptr;  // the result text's place on defeat
  platform::GameObject* resultWords = nullptr;      // the big result text
  // Where the shine starts; recorded at the end of the first showing (see OnEnable).
  platform::Vec3 shineStartPos{};
  bool playsParticles = false;                  // this run is a victory: particles and shine play
  platform::GameObject* boat = nullptr;         // the ship picture (victory)
  platform::GameObject* failedImage = nullptr;  // the wreck picture (defeat)
  platform::GameObject* spinner = nullptr;      // a rotating light behind the ship
  platform::GameObject* shine = nullptr;        // a glint that flies to the spinner
  bool spinning = false;
  float spinSpeed = 20.f;  // spinner turn, degrees per second
  // The panel shake.
  bool shaking = false;
  float shakeDecay = 0.f;
  float shakeIntensity = 0.f;
  platform::Vec3 originalPos{};
  platform::Quat originalRot{};
  UnscaledParticles* particles = nullptr;  // the burst, played on real time while the clock is 0
  // The swoosh series.
  float rewardSwooshTime = 0.2f;
  float rewardSwooshDelay = 0.15f;
  float swooshTimer = 0.f;
  float swooshDue = 0.f;
  bool swooshesRunning = true;
  int swooshesPlayed = 0;
  bool levelFailed = true;  // this run is a defeat
  // The coin count-up.
  bool countingUp = false;
  std::int32_t targetScore = 0;
  std::int32_t shownScore = 0;
  float countUpTimer = 0.f;
  float countUpTime = 0.f;  // all counting time of the panel's life, never reset
  float countUpStep = 0.01f;
  std::int32_t countUpIncrement = 1;
  bool harpPlayed = false;  // the harp has played
  CoinCounter* coinCounter = nullptr;

  // Layout: canvas units the panel moves per unit of shake intensity, and the words the big
  // result text shows (left as they are when empty).
  float shakeDistance = 100.f;
  std::string victoryWords;
  std::string failedWords;

  // Rules of the presentation.
  static constexpr int kSwooshes = 6;
  static constexpr float kPopInAt = 1.5f;
  static constexpr float kResultTextAt = 2.2f;
  static constexpr float kShipPopScale = 1.5f;
  static constexpr float kShipGrowSeconds = 0.25f;
  static constexpr float kShipSettleAfter = 0.26f;
  static constexpr float kShipSettleSeconds = 0.2f;
  static constexpr float kShipShakeAfter = 0.2f;
  static constexpr float kWreckRockDegrees = 5.f;
  static constexpr float kWreckRockSeconds = 2.f;
  static constexpr float kYouLoseAfter = 0.1f;
  static constexpr float kTextStartScale = 50.f;
  static constexpr float kTextDropSeconds = 0.5f;
  static constexpr float kFailedTextScale = 1.6f;
  static constexpr float kShineAfter = 0.75f;
  static constexpr float kShineSeconds = 0.4f;
  static constexpr float kCountUpAfter = 0.6f;
  static constexpr float kTextShakeAfter = 0.5f;
  static constexpr float kVictoryTextSoundAfter = 0.3f;
  static constexpr float kBurstAfter = 0.5f;
  static constexpr float kCountUpScale = 1.25f;
  static constexpr std::int32_t kCountUpSteps = 150;  // totals from this on count in total/150
  static constexpr float kCountUpCap = 2.5f;
  static constexpr float kShakeDecay = 0.01f;
  static constexpr float kShakeIntensity = 0.065f;
  static constexpr float kShakeRotation = 0.2f;

  void Awake() override;
  void OnEnable() override;
  void Update() override;

  // Writes `text` into the coin label and ends a running count-up there.
  void AssignText(std::int32_t text);

  // Whether the level `levelNumber` gets the boss-level victory sound (5 and every tenth).
  static bool isBossLevel(int levelNumber);

 private:
  bool resultIsVictory() const;
  void resetParts();
  platform::Routine victorySequence();
  platform::Routine failureSequence();
  platform::Routine youLose();
  platform::Routine shipPopIn();
  platform::Routine wreckPopIn();
  platform::Routine resultText();
  platform::Routine particleBurst();
  platform::Routine shineToSpinner();
  platform::Routine countUpAfter(float seconds);
  platform::Routine shakeAfter(float seconds);
  void beginCountUp();
  void stepCountUp(float dt);
  void stepSwooshes(float dt);
  void stepShake();

  bool firstShowingDone_ = false;
  platform::Ref<BattleContext> battle_;
};

}  // namespace deckguard
