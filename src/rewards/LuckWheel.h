// SPDX-License-Identifier: MIT
// The wheel of luck: eight slices, each with a reward, spun by the physics engine after a
// rewarded video ("Spin") was watched to the end. The wheel's body turns clockwise at a random
// 115..149 degrees per second for a random 0.9..2.5 s of game time, then brakes by 0.5 degrees
// per second each frame, nudges back at +5 for a second and halts; the slice whose peg the
// pointer touched last is paid. Its picture flies to the message panel, the reward is added
// and saved at once, with the spin count, and the cool-down checks the spin.
//
// States: idle; requested (waiting for the video); spinning; braking; settling (the nudge);
// flying (the picture); paid, then idle again.
//
// The physics lives in a small world-space rig with no pictures of its own (the wheel's
// kinematic body with its pegs, the pointer's hinged body); every frame, after the physics,
// the panel's pictures are put where the rig says (the disc turned, the slices' reward
// pictures and the pegs carried round upright, the pointer turned).
//
// With the option "ShowOdds" on, each slice shows its chance under its amount: the slices are
// equal and the spin's reach is longer than a turn, so each comes up one time in eight
// (docs/rewards.md has the measurement).
//
// Hooks: OnEnable (the panel opens) shows or hides the odds; Start reads the counters and sets the message; Update runs the spin phases and the
// flight; LateUpdate places the pictures. Handlers: "Spin" (the spin control).
//
// Ownership: the builder makes the rig and the panel and sets every field; the wheel owns
// only the flying copy of a picture while it flies.
#pragma once

#include <array>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/Sprite.h"
#include "platform/tween/Tween.h"
#include "rewards/Reward.h"

namespace platform {
class Button;
class GameObject;
class Image;
class Label;
class Rigidbody2D;
}  // namespace platform

namespace deckguard {

class WheelCooldown;
class WheelPeg;

class LuckWheel : public platform::Component {
 public:
  static constexpr int kSlices = 8;
  static constexpr int kSlowestSpin = 115;  // degrees per second, inclusive
  static constexpr int kFastestSpin = 149;
  static constexpr float kShortestSpin = 0.9f;  // seconds of game time before braking
  static constexpr float kLongestSpin = 2.5f;
  static constexpr float kBrakePerFrame = 0.5f;  // degrees per second, added each frame
  static constexpr float kNudge = 5.f;           // degrees per second back, while settling
  static constexpr float kSettleSeconds = 1.f;
  static constexpr float kFlightSpeed = 1080.f;  // canvas units per second (10 world units)

  // The messages of the panel.
  static constexpr std::string_view kComeBack = "Come back soon & Get your free spin!";
  static constexpr std::string_view kWatchVideo = "Watch Video Ad to get your Spin now!";
  static constexpr std::string_view kNoConnection = "Connect to Internet";
  static constexpr std::string_view kNoVideo = "No Video Ad Available";
  static constexpr std::string_view kLuck = "Now it's all about your Luck...";
  static constexpr std::string_view kNothing = "You've won Nothing";

  struct Slice {
    platform::GameObject* highlight = nullptr;    // drawn while the pointer is on it
    platform::Image* highlightPicture = nullptr;  // turned with the disc
    Reward reward;
    platform::Image* picture = nullptr;  // the reward's picture, carried round on the disc
    float angle = 0.f;                   // degrees of the slice's middle on the rig, counterclockwise from up
  };

  // The panel.
  platform::Label* sliceNumberText = nullptr;  // the slice under the pointer
  platform::Label* coinCount = nullptr;
  platform::Label* boostCount = nullptr;
  platform::Label* potionCount = nullptr;
  platform::Image* messageWindow = nullptr;  // the message panel, in one of three looks
  platform::Label* messageText = nullptr;
  const platform::Sprite* quietLook = nullptr;    // noRewardPanel
  const platform::Sprite* wonLook = nullptr;      // yesRewardPanel
  const platform::Sprite* problemLook = nullptr;  // networkIssue
  platform::Label* rewardText = nullptr;          // "You've won 50 Coins."
  platform::Image* rewardIcon = nullptr;
  platform::GameObject* rewardTarget = nullptr;  // where the won picture flies
  platform::GameObject* blocker = nullptr;       // shown while a spin is under way
  platform::GameObject* effect = nullptr;        // the rim's glow, on while the wheel settles
  std::vector<platform::Button*> buttonsToDisable;
  WheelCooldown* cooldown = nullptr;

  // The rig and its pictures.
  platform::Rigidbody2D* wheelBody = nullptr;
  platform::Rigidbody2D* pointerBody = nullptr;
  std::array<Slice, kSlices> slices{};
  std::vector<WheelPeg*> pegs;
  platform::Image* discPicture = nullptr;     // turned with the wheel's body
  platform::Image* pointerPicture = nullptr;  // turned with the pointer's body
  platform::GameObject* view = nullptr;       // the pictures' parent; its centre is the rig's
  float canvasPerWorld = 100.f;               // canvas units per world unit of the rig
  float pictureRadius = 0.f;                  // canvas units from the centre to the slices' pictures

  // The spin.
  int sliceUnderPointer = 1;
  bool spinRequested = false;  // a video was asked for and has not started a spin
  bool started = false;
  bool spinning = false;
  bool braking = false;
  bool halted = false;
  bool flying = false;
  int spinSpeed = 0;
  Reward wonReward;
  platform::GameObject* flyingPicture = nullptr;

  // The odds labels, one per slice (laid out by the builder).
  std::vector<platform::GameObject*> oddsLabels;
  // The chance of each slice on a spin.
  static constexpr double sliceOdds() { return 1.0 / kSlices; }

  void OnEnable() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;

  // The spin control: checks the connection and asks for a video.
  void Spin();
  // The video was watched to the end; without a pending request nothing happens.
  void StartSpin();

  // "You've won 50 Coins." and the like; "You've won Nothing" for an unknown type.
  static std::string wonText(const Reward& reward);
  // The slice under the pointer (1..8) when the disc has turned `rotation` degrees (counter-
  // clockwise positive; slice 1 at the top unturned, the others clockwise), and in
  // `fromEdge` how many degrees the pointer is from the nearest edge between two slices.
  static int sliceAt(float rotation, float& fromEdge);

 private:
  void stopSpinning();
  void halt();
  void land();
  void payout();
  void message(const platform::Sprite* look, std::string_view text, bool showReward);
  void refreshCounters();
  void setEffect(bool on);
  platform::Vec2 pictureSpot(float angleOnRig) const;
  platform::Vec2 targetInView() const;

  platform::TweenId effectTween_ = 0;
};

}  // namespace deckguard
