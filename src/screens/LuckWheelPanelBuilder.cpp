// SPDX-License-Identifier: MIT
#include "screens/LuckWheelPanelBuilder.h"

#include <fmt/format.h>

#include <cmath>
#include <string>

#include "foundation/SoundClips.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "rewards/LuckWheel.h"
#include "rewards/RewardContent.h"
#include "rewards/WheelCooldown.h"
#include "rewards/WheelPeg.h"
#include "rewards/WheelPointer.h"
#include "screens/RewardArt.h"

namespace deckguard::screens {

using platform::GameObject;
using platform::Scene;
using platform::UILayout;
using platform::Vec2;

namespace {

// ---- The panel (design units, from the panel's centre) ----
constexpr Vec2 kFrame{1720.f, 940.f};
constexpr Vec2 kFrameAt{0.f, -20.f};
constexpr Vec2 kHeader{640.f, 150.f};
constexpr Vec2 kHeaderAt{420.f, 420.f};
constexpr Vec2 kWheelAt{-400.f, -50.f};
constexpr float kDisc = 720.f;
constexpr float kGlow = 800.f;
constexpr Vec2 kHub{150.f, 150.f};
constexpr Vec2 kSliceIcon{92.f, 92.f};
constexpr float kSliceIconRadius = 215.f;  // canvas units from the centre to a slice's picture
constexpr float kSliceAmountY = -60.f;     // under its picture
constexpr float kSliceOddsY = -95.f;       // its chance, under the amount
constexpr platform::Color kOddsColour{1.f, 0.949f, 0.651f, 1.f};
constexpr Vec2 kPeg{30.f, 30.f};
constexpr Vec2 kPointer{70.f, 119.f};         // the pointer picture
constexpr float kPointerPin = 118.f / 170.f;  // its pin, from the bottom (as drawn: 52 of 170 from the top)
constexpr float kColumnX = 420.f;             // the right column's middle
constexpr Vec2 kMessage{780.f, 170.f};
constexpr float kMessageY = 250.f;
constexpr Vec2 kRewardIcon{110.f, 110.f};
constexpr float kCountersY = 60.f;
constexpr float kCounterSpacing = 250.f;
constexpr Vec2 kCounterIcon{72.f, 72.f};
constexpr float kSpinY = -120.f;
constexpr Vec2 kSpin{360.f, 150.f};
constexpr float kTimerY = -250.f;
constexpr float kBackY = -370.f;
constexpr Vec2 kBack{260.f, 108.f};

// ---- The physics rig (world units; 100 canvas units = 1 world unit) ----
constexpr float kCanvasPerWorld = 100.f;
constexpr platform::Vec3 kRigAt{0.f, -60.f, 0.f};  // far below what the camera shows
constexpr float kPegRadius = 0.11f;
constexpr float kPegRing = 3.32f;      // the rim, between the bulbs
constexpr float kPinHeight = 4.16f;    // the pointer's hinge above the wheel's centre
constexpr float kTipBelowPin = 0.74f;  // the pointer's tip, 0.08 into the pegs' ring
constexpr float kTipRadius = 0.06f;
constexpr float kTipSensor = 0.09f;
constexpr float kPointerMass = 0.2f;
constexpr float kPointerDrag = 1.f;
constexpr float kPinRadius = 0.3f;
constexpr float kPointerSwing = 40.f;  // degrees either way: enough for a peg to pass under the tip
constexpr float kDegreesToRadians = 3.14159265358979f / 180.f;

constexpr UILayout kFull{.anchorMin = {0.f, 0.f}, .anchorMax = {1.f, 1.f}, .sizeDelta = {0.f, 0.f}};

// A slice's middle, counter-clockwise from up: slice 1 at the top, the others clockwise.
float sliceAngle(int index) { return -45.f * static_cast<float>(index); }

Vec2 onCircle(float angleFromUp, float radius) {
  const float a = (angleFromUp + 90.f) * kDegreesToRadians;
  return {std::cos(a) * radius, std::sin(a) * radius};
}

}  // namespace

LuckWheelPanel buildLuckWheelPanel(Scene& scene, GameObject& parent, const LuckWheelPanelOptions& options) {
  std::string error;
  const auto table = RewardContent::wheel(RewardContent::file("wheel.json"), error);
  if (!table) {
    platform::Log::error("{}; the wheel of luck is not built", error);
    return {};
  }
  const RewardWords words = RewardWords::read();
  LuckWheelPanel built;

  GameObject& root = uiObject(scene, parent, "SpinWheel", kFull);
  root.AddComponent<platform::Panel>();
  built.root = &root;
  auto& cooldown = root.AddComponent<WheelCooldown>();
  cooldown.hours = table->cooldown.hours;
  cooldown.minutes = table->cooldown.minutes;
  cooldown.seconds = table->cooldown.seconds;
  built.cooldown = &cooldown;
  auto& wheel = root.AddComponent<LuckWheel>();
  wheel.cooldown = &cooldown;
  built.wheel = &wheel;

  RewardArt::dim(scene, root);
  RewardArt::image(scene, root, "Frame", "ui/rewards/wheel_panel", {.anchoredPosition = kFrameAt, .sizeDelta = kFrame});
  GameObject& header =
      RewardArt::image(scene, root, "Header", "ui/panel_header", {.anchoredPosition = kHeaderAt, .sizeDelta = kHeader})
          .gameObject();
  RewardArt::label(scene, header, "Title", words.wheelTitle,
                   {.anchoredPosition = {0.f, 10.f}, .sizeDelta = {520.f, 90.f}}, 56.f);

  // ---- The rig: the wheel's kinematic body with its pegs, the pointer on its hinge ----
  GameObject& rig = scene.createObject("WheelRig");
  built.rig = &rig;
  rig.transform().setLocalPosition(kRigAt);
  GameObject& disc = scene.createObject("Disc", &rig);
  // The wheel rests where it last stopped, not always on slice 1, so that the first spin of a
  // visit is as fair as the next ones (the odds come from the spin and the layout).
  const float restAngle = platform::Random::Range(0.f, 360.f);
  disc.transform().setLocalEulerZ(restAngle);
  float fromEdge = 0.f;
  wheel.sliceUnderPointer = LuckWheel::sliceAt(restAngle, fromEdge);
  wheel.wheelBody = &disc.AddComponent<platform::Rigidbody2D>(platform::RigidbodyType2D::Kinematic);
  GameObject& pointer = scene.createObject("Pointer", &rig);
  pointer.transform().setLocalPosition({0.f, kPinHeight, 0.f});
  auto& pointerBody = pointer.AddComponent<platform::Rigidbody2D>();
  pointerBody.setMass(kPointerMass);
  pointerBody.setAngularDrag(kPointerDrag);
  wheel.pointerBody = &pointerBody;
  auto& hinge = pointer.AddComponent<platform::HingeJoint2D>();
  hinge.setLimits(-kPointerSwing, kPointerSwing);
  hinge.setUseLimits(true);
  // The pointer's weight sits at its pin (a disc far from the pegs), so it turns like a
  // flapper on its hinge and not like a loose weight at its tip.
  pointer.AddComponent<platform::CircleCollider2D>(kPinRadius);
  GameObject& tip = scene.createObject("Tip", &pointer);
  tip.transform().setLocalPosition({0.f, -kTipBelowPin, 0.f});
  tip.AddComponent<platform::CircleCollider2D>(kTipRadius);
  tip.AddComponent<platform::CircleCollider2D>(kTipSensor).setIsTrigger(true);
  auto& pointerScript = pointer.AddComponent<WheelPointer>();
  pointerScript.wheel = &wheel;
  pointerScript.body = &pointerBody;
  pointerScript.yellow = platform::SpriteLibrary::find("ui/rewards/wheel_peg");
  pointerScript.blue = platform::SpriteLibrary::find("ui/rewards/wheel_peg_lit");
  auto& tick = pointer.AddComponent<platform::AudioSource>(platform::AudioSource::Settings{.volume = 0.6f});
  tick.setClip(platform::AudioLibrary::find("spin_tick"));
  pointerScript.tickAudio = &tick;

  // ---- The wheel's pictures ----
  GameObject& view = uiObject(scene, root, "Wheel", {.anchoredPosition = kWheelAt, .sizeDelta = {kDisc, kDisc}});
  wheel.view = &view;
  wheel.canvasPerWorld = kCanvasPerWorld;
  wheel.pictureRadius = kSliceIconRadius;
  wheel.effect =
      &RewardArt::image(scene, view, "Glow", "ui/rewards/wheel_glow", {.sizeDelta = {kGlow, kGlow}}).gameObject();
  wheel.discPicture = &RewardArt::image(scene, view, "Disc", "ui/rewards/wheel_disc", {.sizeDelta = {kDisc, kDisc}});
  for (int i = 0; i < LuckWheel::kSlices; ++i) {
    auto& slice = wheel.slices[static_cast<std::size_t>(i)];
    slice.reward = table->slices[static_cast<std::size_t>(i)];
    slice.angle = sliceAngle(i);
    auto& glow = RewardArt::image(scene, view, "SliceGlow" + std::to_string(i + 1), "ui/rewards/wheel_slice_glow",
                                  {.sizeDelta = {kDisc, kDisc}});
    glow.angle = slice.angle;
    glow.gameObject().SetActive(false);
    slice.highlight = &glow.gameObject();
    slice.highlightPicture = &glow;
  }
  for (int i = 0; i < LuckWheel::kSlices; ++i) {
    auto& slice = wheel.slices[static_cast<std::size_t>(i)];
    slice.picture =
        &RewardArt::image(scene, view, "Slice" + std::to_string(i + 1), RewardArt::picture(slice.reward.type),
                          {.anchoredPosition = onCircle(slice.angle, kSliceIconRadius), .sizeDelta = kSliceIcon});
    RewardArt::label(scene, slice.picture->gameObject(), "Amount", RewardArt::amount(slice.reward),
                     {.anchoredPosition = {0.f, kSliceAmountY}, .sizeDelta = {160.f, 50.f}}, 38.f);
    // Its chance (option "ShowOdds"), under the amount.
    auto& odds = RewardArt::label(scene, slice.picture->gameObject(), "Odds",
                                  fmt::format("{:g}%", LuckWheel::sliceOdds() * 100.0),
                                  {.anchoredPosition = {0.f, kSliceOddsY}, .sizeDelta = {160.f, 40.f}}, 28.f);
    odds.color = kOddsColour;
    odds.gameObject().SetActive(false);
    wheel.oddsLabels.push_back(&odds.gameObject());
  }
  for (int i = 0; i < LuckWheel::kSlices; ++i) {
    // The peg on the counter-clockwise edge of slice i + 1: the wheel turns clockwise, so once
    // it has passed the pointer, the slice before it (clockwise order) is under the pointer.
    const float edge = sliceAngle(i) + 22.5f;
    const Vec2 at = onCircle(edge, kPegRing);
    GameObject& peg = scene.createObject("Peg" + std::to_string(i + 1), &disc);
    peg.transform().setLocalPosition({at.x, at.y, 0.f});
    peg.AddComponent<platform::CircleCollider2D>(kPegRadius);
    auto& pegScript = peg.AddComponent<WheelPeg>();
    pegScript.slice = i == 0 ? LuckWheel::kSlices : i;
    pegScript.sliceBack = i + 1;
    pegScript.look = &RewardArt::image(scene, view, "PegLook" + std::to_string(i + 1), "ui/rewards/wheel_peg",
                                       {.anchoredPosition = at * kCanvasPerWorld, .sizeDelta = kPeg});
    wheel.pegs.push_back(&pegScript);
  }
  GameObject& hub = RewardArt::image(scene, view, "Hub", "ui/rewards/wheel_hub", {.sizeDelta = kHub}).gameObject();
  wheel.sliceNumberText = &RewardArt::label(scene, hub, "SliceNumber", "1",
                                            {.anchoredPosition = {0.f, -2.f}, .sizeDelta = {120.f, 70.f}}, 48.f);
  // The pointer's picture turns about its pin, which sits where the rig's hinge is.
  wheel.pointerPicture = &RewardArt::image(
      scene, view, "Pointer", "ui/rewards/wheel_pointer",
      {.pivot = {0.5f, kPointerPin}, .anchoredPosition = {0.f, kPinHeight * kCanvasPerWorld}, .sizeDelta = kPointer});
  wheel.pointerPicture->preserveAspect = false;

  // ---- The right column: message, counters, spin, countdown, back ----
  auto& message = RewardArt::image(scene, root, "Message", "ui/rewards/message_quiet",
                                   {.anchoredPosition = {kColumnX, kMessageY}, .sizeDelta = kMessage});
  wheel.messageWindow = &message;
  wheel.quietLook = platform::SpriteLibrary::find("ui/rewards/message_quiet");
  wheel.wonLook = platform::SpriteLibrary::find("ui/rewards/message_won");
  wheel.problemLook = platform::SpriteLibrary::find("ui/rewards/message_problem");
  wheel.messageText = &RewardArt::label(scene, message.gameObject(), "Text", "",
                                        {.anchoredPosition = {0.f, 6.f}, .sizeDelta = {720.f, 80.f}}, 38.f);
  wheel.rewardIcon = &RewardArt::image(scene, message.gameObject(), "RewardIcon", "",
                                       {.anchoredPosition = {-290.f, 6.f}, .sizeDelta = kRewardIcon});
  wheel.rewardTarget = &wheel.rewardIcon->gameObject();
  wheel.rewardText = &RewardArt::label(scene, message.gameObject(), "RewardText", "",
                                       {.anchoredPosition = {60.f, 6.f}, .sizeDelta = {560.f, 80.f}}, 44.f);

  const struct {
    const char* name;
    const char* icon;
    platform::Label** count;
  } counters[] = {{"Coins", "ui/icons/coin", &wheel.coinCount},
                  {"Boosts", "ui/icons/boost", &wheel.boostCount},
                  {"Potions", "ui/icons/potion", &wheel.potionCount}};
  for (int i = 0; i < 3; ++i) {
    const float x = kColumnX + (static_cast<float>(i) - 1.f) * kCounterSpacing;
    GameObject& counter =
        uiObject(scene, root, counters[i].name, {.anchoredPosition = {x, kCountersY}, .sizeDelta = {230.f, 90.f}});
    RewardArt::image(scene, counter, "Icon", counters[i].icon,
                     {.anchoredPosition = {-70.f, 0.f}, .sizeDelta = kCounterIcon});
    *counters[i].count = &RewardArt::label(scene, counter, "Count", "0",
                                           {.anchoredPosition = {52.f, 0.f}, .sizeDelta = {150.f, 70.f}}, 46.f);
    (*counters[i].count)->alignment = platform::TextAlign::Left;
  }

  auto& spin = RewardArt::button(scene, root, "SpinButton", "ui/button_green", words.spin,
                                 {.anchoredPosition = {kColumnX, kSpinY}, .sizeDelta = kSpin});
  spin.bind("Spin", [&wheel] { wheel.Spin(); });
  cooldown.spinButton = &spin;
  // The countdown: its label's object is what the cool-down shows and hides, caption and all.
  cooldown.timerText = &RewardArt::label(scene, root, "Countdown", "",
                                         {.anchoredPosition = {kColumnX, kTimerY}, .sizeDelta = {600.f, 60.f}}, 54.f);
  RewardArt::label(scene, cooldown.timerText->gameObject(), "Caption", words.nextSpins,
                   {.anchoredPosition = {0.f, 50.f}, .sizeDelta = {600.f, 40.f}}, 30.f);
  cooldown.timerText->gameObject().SetActive(false);

  auto& back = RewardArt::button(scene, root, "Back", "ui/button_blue", words.back,
                                 {.anchoredPosition = {kColumnX, kBackY}, .sizeDelta = kBack});
  GameObject* panel = &root;
  back.bind("BackSpinWheel",
            options.onBack ? options.onBack : std::function<void()>([panel] { panel->SetActive(false); }));
  wheel.buttonsToDisable = {&spin, &back};

  // In front of everything: a see-through blocker while the wheel turns.
  auto& blocker = uiObject(scene, root, "Blocker", kFull).AddComponent<platform::Image>();
  blocker.color = platform::Color::clear();
  wheel.blocker = &blocker.gameObject();
  wheel.blocker->SetActive(false);

  root.SetActive(false);
  return built;
}

}  // namespace deckguard::screens
