// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "RewardsWorld.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/services/RewardedVideo.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "rewards/LuckWheel.h"
#include "rewards/WheelCooldown.h"
#include "rewards/WheelPeg.h"
#include "rewards/WheelPointer.h"

using deckguard::LuckWheel;
using deckguard::Reward;
using deckguard::RewardType;
using deckguard::WheelCooldown;
using platform::LocalDateTime;
using platform::ProgressStore;
using rewards_test::RewardsWorld;

// ---- The cool-down on the device clock ----

namespace {

// Tests the wheel's cool-down against a device clock the test sets, then the whole lucky wheel on
// simulated physics. The first fixture holds just the cool-down with its button and timer; the
// second builds disc, pegs, pointer, video service and time source. Control runs from Spin()
// through the connection check and the video to the turning disc, the halt, the payout and the
// spin count, whose second spin starts the cool-down. Coins, spin count and cool-down state live
// in ProgressStore, which is how they carry over to a new visit.
struct Cooldown {
  explicit Cooldown(int hours = 1, int minutes = 30) {
    // The hours and minutes are captured by value because the builder runs again at a later visit,
    // after the constructor has returned. It then points cooldown and button at the new screen's
    // objects.
    w.buildMenu = [this, hours, minutes](platform::Scene& scene) {
      platform::GameObject& root = scene.createObject("SpinRewardHandler");
      cooldown = &root.AddComponent<WheelCooldown>();
      cooldown->hours = hours;
      cooldown->minutes = minutes;
      button = &scene.createObject("Spin", &root).AddComponent<platform::Button>();
      cooldown->spinButton = button;
      cooldown->timerText = &scene.createObject("Timer", &root).AddComponent<platform::Label>();
    };
    w.visit();
    w.frames(2);
  }
  // A paid spin as the wheel reports it: counted, then the payout's cool-down check.
  void spin() {
    // Counting comes first, since the check that follows decides by the count including this spin.
    cooldown->countSpin();
    cooldown->StartCountDownTimer();
  }
  std::string timer() const { return cooldown->timerText->text(); }
  bool open() const { return button->interactable(); }

  RewardsWorld w;
  WheelCooldown* cooldown = nullptr;
  platform::Button* button = nullptr;
};

}  // namespace

TEST(WheelCooldown, ANewGameIsOpen) {
  Cooldown c;
  EXPECT_TRUE(c.open());
  EXPECT_EQ(ProgressStore::GetString("WheelTimer"), "OFF");
  EXPECT_FALSE(c.cooldown->timerText->gameObject().activeSelf());
}

TEST(WheelCooldown, TwoSpinsStartTheCooldownAndItsEndOpensTheWheel) {
  Cooldown c;
  c.spin();
  EXPECT_EQ(ProgressStore::GetInt("ButtonClick"), 1);
  EXPECT_TRUE(c.open()) << "the first spin leaves the wheel open";
  EXPECT_NE(ProgressStore::GetString("WheelTimer"), "ON");

  c.spin();
  // The count starts over with the cool-down, so the next one again takes two spins.
  EXPECT_EQ(ProgressStore::GetInt("ButtonClick"), 0);
  EXPECT_EQ(ProgressStore::GetString("WheelTimer"), "ON");
  EXPECT_EQ(ProgressStore::GetString("SpinTime"), "9:3:7");
  // The start is also kept as whole seconds with its date; this is the key storedStart() reads
  // back.
  EXPECT_EQ(ProgressStore::GetString("SpinTimeBinary"), std::to_string(LocalDateTime{2026, 1, 5, 9, 3, 7}.toSeconds()));
  EXPECT_FALSE(c.open());
  EXPECT_EQ(c.w.progress.dirtyCount(), 0u) << "flushed";

  c.w.frames(1);
  EXPECT_EQ(c.timer(), "30 : 00") << "1 h 30 min left shows its minutes and seconds only";
  // The cool-down is 5400 s. After 5399 s one second is left and the wheel is still closed; at
  // exactly 5400 s it opens.
  c.w.clock.advance(90 * 60 - 1);
  c.w.frames(1);
  EXPECT_EQ(c.timer(), "00 : 01");
  EXPECT_FALSE(c.open());
  c.w.clock.advance(1);
  c.w.frames(1);
  EXPECT_TRUE(c.open());
  EXPECT_EQ(ProgressStore::GetString("WheelTimer"), "OFF");
}

TEST(WheelCooldown, SeventyFiveMinutesIntoOneAndAHalfHoursReadsFifteenMinutes) {
  Cooldown c;
  c.spin();
  c.spin();
  c.w.clock.advance(std::int64_t{75} * 60);
  c.w.frames(1);
  EXPECT_EQ(c.timer(), "15 : 00");
}

TEST(WheelCooldown, ACooldownFromTwoMinutesToMidnightCountsAcrossIt) {
  Cooldown c(0, 10);
  // Set before the spins, because the second spin stores the current clock as the start. Ten
  // minutes from 23:58 ends at 00:08 the next day.
  c.w.clock.set({2026, 1, 5, 23, 58, 0});
  c.spin();
  c.spin();
  std::vector<std::string> seen;
  for (int minute = 1; minute <= 4; ++minute) {
    c.w.clock.advance(60);
    c.w.frames(1);
    seen.push_back(c.timer());
  }
  // The third reading is taken at 00:01, three minutes after the start, and shows 10 - 3 = 7.
  // Counting by time of day without the date would break at midnight.
  EXPECT_EQ(seen, (std::vector<std::string>{"09 : 00", "08 : 00", "07 : 00", "06 : 00"}));
  EXPECT_FALSE(c.open());
}

TEST(WheelCooldown, AVisitDuringOrAfterTheCooldownDecidesByTheDeviceClock) {
  struct Case {
    int minutesLater;
    bool open;
    const char* timer;
  };
  // After 20 minutes 70 are left, shown as "10 : 00" because the hour is not displayed. The cases
  // at 89 and 91 minutes stand on either side of the 90-minute end.
  for (const Case& k : {Case{20, false, "10 : 00"}, Case{89, false, "01 : 00"}, Case{91, true, ""},
                        Case{3 * 24 * 60, true, ""}, Case{400 * 24 * 60, true, ""}}) {
    Cooldown c;
    c.spin();
    c.spin();
    c.w.clock.advance(std::int64_t{k.minutesLater} * 60);
    // The new visit builds a new WheelCooldown, so what it shows can come only from the stored
    // state and the clock.
    c.w.visit();
    c.w.frames(2);
    EXPECT_EQ(c.open(), k.open) << k.minutesLater;
    if (!k.open) {
      EXPECT_EQ(c.timer(), std::string(k.timer)) << k.minutesLater;
    }
    EXPECT_EQ(ProgressStore::GetString("WheelTimer"), k.open ? "OFF" : "ON") << k.minutesLater;
  }
}

TEST(WheelCooldown, TimeAgoFollowsTheStartUpRule) {
  const LocalDateTime start{2026, 1, 5, 9, 0, 0};
  struct Case {
    std::int64_t seconds;
    int minutes;
  };
  constexpr std::int64_t kMinute = 60, kHour = 60 * kMinute, kDay = 24 * kHour;
  // Seconds are dropped, so 59 s gives 0. Past a day the result is not plain elapsed minutes: 1
  // day, 3 h and 5 min gives 1440 + 5 = 1445, without the hours. A start later than now gives a
  // negative number.
  for (const Case& k : {Case{0, 0}, Case{59, 0}, Case{61, 1}, Case{kHour + 2 * kMinute, 62},
                        Case{kDay + 3 * kHour + 5 * kMinute, 1445}, Case{40 * kDay, 87600}, Case{-600, -10}}) {
    EXPECT_EQ(WheelCooldown::TimeAgo(start, start.plusSeconds(k.seconds)), k.minutes) << k.seconds;
  }
  EXPECT_GT(WheelCooldown::TimeAgo(LocalDateTime{}, start), 90) << "nothing stored counts from year 1";
}

TEST(WheelCooldown, AnUnreadableSavedStartCountsFromYearOne) {
  // Attaches the store that the lines below write to; the test needs nothing else from it.
  RewardsWorld w;
  // A value must be readable as a whole: "12abc" is not taken as 12, and a negative number or one
  // too large for 64 bits counts as unreadable as well.
  for (const char* damaged : {"", "soon", "12abc", "-5", "99999999999999999999999"}) {
    ProgressStore::SetString("SpinTimeBinary", damaged);
    EXPECT_EQ(WheelCooldown::storedStart(), LocalDateTime{}) << damaged;
  }
}

// ---- The wheel on its physics ----

namespace {

constexpr float kRadius = 3.f;

// A wheel as the panel builds it, at the world's origin: a kinematic disc with 8 pegs on its
// rim, the pointer hanging from a hinge above slice 1, and the panel's pictures and texts.
struct Wheel {
  explicit Wheel(platform::ScriptedRewardedVideo::Outcome ads = platform::ScriptedRewardedVideo::Outcome::Watched)
      : videos(ads) {
    // Installed before the screen is built and any test can spin, since Spin() asks the current
    // service for its video.
    platform::RewardedVideo::setCurrent(&videos);
    w.buildMenu = [this](platform::Scene& scene) { build(scene); };
    // Scripted before the source exists, so its first fetch succeeds. The two frames below let
    // that fetch end, and without a connection Spin() would refuse.
    w.http.replyToAll("01-05-2026/09:03:07");
    w.timeSource();
    w.visit();
    w.frames(2);
  }
  ~Wheel() { platform::RewardedVideo::setCurrent(nullptr); }
  Wheel(const Wheel&) = delete;
  Wheel& operator=(const Wheel&) = delete;

  void build(platform::Scene& scene) {
    platform::GameObject& root = scene.createObject("Wheel");
    cooldown = &root.AddComponent<WheelCooldown>();
    cooldown->hours = 1;
    cooldown->minutes = 30;
    spinButton = &scene.createObject("Spin", &root).AddComponent<platform::Button>();
    cooldown->spinButton = spinButton;
    cooldown->timerText = &scene.createObject("Timer", &root).AddComponent<platform::Label>();

    wheel = &root.AddComponent<LuckWheel>();
    wheel->cooldown = cooldown;
    wheel->messageText = &scene.createObject("Message", &root).AddComponent<platform::Label>();
    wheel->rewardText = &scene.createObject("RewardText", &root).AddComponent<platform::Label>();
    wheel->rewardIcon = &scene.createObject("RewardIcon", &root).AddComponent<platform::Image>();
    wheel->coinCount = &scene.createObject("Coins", &root).AddComponent<platform::Label>();
    wheel->blocker = &scene.createObject("Blocker", &root);
    wheel->blocker->SetActive(false);

    platform::GameObject& disc = scene.createObject("Disc");
    // A kinematic body turns at the velocity it is given and is not slowed by contacts, so the
    // pegs push the pointer without the pointer braking the disc.
    wheel->wheelBody = &disc.AddComponent<platform::Rigidbody2D>(platform::RigidbodyType2D::Kinematic);
    for (int i = 0; i < LuckWheel::kSlices; ++i) {
      auto& slice = wheel->slices[static_cast<std::size_t>(i)];
      // Slices pay 10, 20 and so on up to 80, so the amount paid tells which slice won.
      slice.reward = {RewardType::Coin, 10 * (i + 1)};
      // The eight slices take 360 / 8 = 45 degrees apiece, counted clockwise and therefore
      // negative.
      slice.angle = -45.f * static_cast<float>(i);
      slice.highlight = &scene.createObject("Highlight" + std::to_string(i + 1), &root);
      slice.highlight->SetActive(false);
      // The peg between slice i+1 and the one before it clockwise stands for slice i+1.
      const float a = (90.f - 45.f * static_cast<float>(i) + 22.5f) * 3.14159265f / 180.f;
      platform::GameObject& peg = scene.createObject("Peg" + std::to_string(i + 1), &disc);
      // The angle runs counterclockwise from the right, with 90 at the top. Peg1 is at 112.5
      // degrees, just left of the top, and Peg2 at 67.5, just right of it, so slice 1 lies between
      // them. As children of the disc they turn with it.
      peg.transform().setLocalPosition({std::cos(a) * (kRadius - 0.2f), std::sin(a) * (kRadius - 0.2f), 0.f});
      peg.AddComponent<platform::CircleCollider2D>(0.1f);
      auto& p = peg.AddComponent<deckguard::WheelPeg>();
      // A peg knows the slices on both its sides. Peg1 stands between slices 8 and 1, hence the
      // wrap for i == 0; Peg3 has 2 and 3.
      p.slice = i == 0 ? LuckWheel::kSlices : i;
      p.sliceBack = i + 1;
      wheel->pegs.push_back(&p);
    }
    platform::GameObject& pointer = scene.createObject("Pointer");
    pointer.transform().setLocalPosition({0.f, kRadius + 0.6f, 0.f});
    wheel->pointerBody = &pointer.AddComponent<platform::Rigidbody2D>();
    wheel->pointerBody->setAngularDrag(2.f);
    wheel->pointerBody->setMass(0.2f);
    auto& hinge = pointer.AddComponent<platform::HingeJoint2D>();
    // The limits keep the pointer from swinging right round its hinge when a peg pushes it.
    hinge.setLimits(-60.f, 60.f);
    hinge.setUseLimits(true);
    platform::GameObject& tip = scene.createObject("Tip", &pointer);
    // The hinge is at height 3.6, so the tip hangs at 3.6 - 0.85 = 2.75. Pegs pass at 2.8 with
    // radius 0.1 and the tip has radius 0.06, so they meet. Changing the radius, the offset or
    // these sizes alone can make the pointer miss the pegs.
    tip.transform().setLocalPosition({0.f, -0.85f, 0.f});
    tip.AddComponent<platform::CircleCollider2D>(0.06f);
    // A second, larger circle at the same spot that is a trigger: it reports overlap with a peg
    // but pushes nothing, while the smaller one takes the contact.
    auto& sensor = tip.AddComponent<platform::CircleCollider2D>(0.1f);
    sensor.setIsTrigger(true);
    pointerScript = &pointer.AddComponent<deckguard::WheelPointer>();
    pointerScript->wheel = wheel;
    tick = &pointer.AddComponent<platform::AudioSource>(platform::AudioSource::Settings{});
    tick->setClip(&tickClip);
  }

  // Presses spin and runs until the wheel has paid (or `seconds` have passed).
  void spinAndWait(double seconds = 20.0) {
    wheel->Spin();
    waitForPayout(seconds);
  }
  void waitForPayout(double seconds = 20.0) {
    const double end = platform::Time::realtimeSinceStartup + seconds;
    // The wait ends at once if the spin was refused, and otherwise when the wheel has halted and
    // the reward is no longer flying. It also returns quietly when the time runs out, so a test
    // has to check halted itself.
    while (platform::Time::realtimeSinceStartup < end && (wheel->started && !(wheel->halted && !wheel->flying))) {
      w.frames(1);
    }
  }

  // Declared before w, so it is destroyed after the engine and the wheel that may use it.
  platform::ScriptedRewardedVideo videos;
  RewardsWorld w;
  LuckWheel* wheel = nullptr;
  WheelCooldown* cooldown = nullptr;
  platform::Button* spinButton = nullptr;
  deckguard::WheelPointer* pointerScript = nullptr;
  platform::AudioSource* tick = nullptr;
  // Silent samples are enough, since the null audio backend is asked how often the clip named
  // "tick" was played.
  platform::AudioClip tickClip{"tick", std::vector<float>(441, 0.f)};
};

}  // namespace

TEST(LuckWheel, AWatchedVideoSpinsTheWheelWhichHaltsOnThePegTouchedLastAndPays) {
  Wheel k;
  ProgressStore::SetInt("TotalCoins", 1000);
  // The scripted video reports its outcome within this call, so the wheel is already spinning in
  // the checks below, before a frame has run.
  k.wheel->Spin();
  EXPECT_EQ(k.videos.requests(), (std::vector<std::string>{"Spin"}));
  EXPECT_TRUE(k.wheel->spinning);
  EXPECT_EQ(k.wheel->messageText->text(), LuckWheel::kLuck);
  EXPECT_TRUE(k.wheel->blocker->activeSelf());
  EXPECT_GE(k.wheel->spinSpeed, LuckWheel::kSlowestSpin);
  EXPECT_LE(k.wheel->spinSpeed, LuckWheel::kFastestSpin);
  k.w.frames(3);
  EXPECT_FLOAT_EQ(k.wheel->wheelBody->angularVelocity(), -static_cast<float>(k.wheel->spinSpeed)) << "clockwise";

  k.waitForPayout();
  ASSERT_TRUE(k.wheel->halted);
  ASSERT_FALSE(k.wheel->flying);
  EXPECT_FALSE(k.pointerScript->lastPegName.empty()) << "the pointer clicked over pegs";
  EXPECT_GT(k.w.audio->count("tick"), 3);
  const int slice = k.wheel->sliceUnderPointer;
  // The last peg touched stands between the paid slice and its neighbour.
  const int peg = std::stoi(k.pointerScript->lastPegName.substr(3));
  // The name without "Peg" is the peg's number. Peg3 allows slice 3 or 2, and Peg1 allows slice 1
  // or, round the rim, 8.
  EXPECT_TRUE(slice == peg || slice == (peg == 1 ? LuckWheel::kSlices : peg - 1)) << peg << " " << slice;
  // A halt on slice 4, for instance, leaves 1000 + 40 = 1040 coins.
  EXPECT_EQ(ProgressStore::GetInt("TotalCoins"), 1000 + 10 * slice);
  EXPECT_EQ(k.wheel->rewardText->text(), "You've won " + std::to_string(10 * slice) + " Coins.");
  EXPECT_TRUE(k.wheel->rewardText->gameObject().activeSelf());
  EXPECT_FALSE(k.wheel->blocker->activeSelf());
  EXPECT_EQ(ProgressStore::GetInt("ButtonClick"), 1);
  EXPECT_TRUE(k.spinButton->interactable()) << "one spin of two";

  // The second paid spin completes the pair and starts the cool-down, which locks the button.
  k.spinAndWait();
  EXPECT_EQ(ProgressStore::GetString("WheelTimer"), "ON");
  EXPECT_FALSE(k.spinButton->interactable());
}

TEST(LuckWheel, NoConnectionOrNoVideoMeansNoSpin) {
  {
    Wheel k;
    k.w.http.failAll("Couldn't connect to server");
    // The fixture has already connected, so a new fetch must fail and end before the wheel sees
    // the connection as lost.
    deckguard::TimeSource::current()->GetTime();
    k.w.frames(2);
    k.wheel->Spin();
    EXPECT_EQ(k.wheel->messageText->text(), LuckWheel::kNoConnection);
    // The connection is checked before a video is asked for, so the player is not shown one for a
    // spin that cannot happen.
    EXPECT_TRUE(k.videos.requests().empty());
    EXPECT_FALSE(k.wheel->started);
  }
  {
    Wheel k(platform::ScriptedRewardedVideo::Outcome::None);
    k.wheel->Spin();
    EXPECT_EQ(k.wheel->messageText->text(), LuckWheel::kNoVideo);
    EXPECT_FALSE(k.wheel->spinRequested);
  }
  {
    Wheel k(platform::ScriptedRewardedVideo::Outcome::Skipped);
    k.wheel->Spin();
    EXPECT_FALSE(k.wheel->started) << "a skipped video spins nothing";
    // Clears the request by hand, so that the StartSpin() below arrives like a report nobody asked
    // for.
    k.wheel->spinRequested = false;
    k.wheel->StartSpin();
    EXPECT_FALSE(k.wheel->started) << "a report without a request is ignored";
  }
}

TEST(LuckWheel, ASliceOfNoKnownTypePaysNothing) {
  Wheel k;
  // All slices get the same reward, because where the wheel halts is not fixed.
  for (auto& slice : k.wheel->slices) slice.reward = {static_cast<RewardType>(9), 50};
  ProgressStore::SetInt("TotalCoins", 1000);
  k.spinAndWait();
  ASSERT_TRUE(k.wheel->halted);
  EXPECT_EQ(k.wheel->rewardText->text(), "You've won Nothing");
  EXPECT_EQ(ProgressStore::GetInt("TotalCoins"), 1000);
  // The keys must be absent, not merely zero: a payout of any kind would have created one.
  EXPECT_FALSE(ProgressStore::HasKey("TotalBoost"));
  EXPECT_FALSE(ProgressStore::HasKey("TotalPotions"));
  EXPECT_FALSE(ProgressStore::HasKey("Explosive1Ammo"));
}

TEST(LuckWheel, WithSoundOffThePointerIsSilent) {
  Wheel k;
  ProgressStore::SetBool("Sound", false);
  k.spinAndWait();
  ASSERT_TRUE(k.wheel->halted);
  // The pointer did touch pegs, so the missing ticks come from the sound setting and not from a
  // wheel that never turned.
  EXPECT_FALSE(k.pointerScript->lastPegName.empty());
  EXPECT_EQ(k.w.audio->count("tick"), 0);
}

TEST(LuckWheel, EachRewardTypeGoesToItsKey) {
  struct Case {
    Reward reward;
    const char* key;
    int after;
    const char* text;
  };
  // A new store has none of these keys. Boosts then count from 10 (10 + 1 = 11) and potions from 5
  // (5 + 3 = 8), while dynamite starts at 0.
  for (const Case& c : {Case{{RewardType::Dynamite, 2}, "Explosive1Ammo", 2, "You've won 2 Dynamites."},
                        Case{{RewardType::Presto, 1}, "TotalBoost", 11, "You've won 1 Presto."},
                        Case{{RewardType::Reviver, 3}, "TotalPotions", 8, "You've won 3 Reviver."}}) {
    Wheel k;
    for (auto& slice : k.wheel->slices) slice.reward = c.reward;
    k.spinAndWait();
    ASSERT_TRUE(k.wheel->halted) << c.key;
    EXPECT_EQ(ProgressStore::GetInt(c.key), c.after) << c.key;
    EXPECT_EQ(k.wheel->rewardText->text(), c.text) << c.key;
  }
}

TEST(LuckWheel, TheSliceAtTheTopFollowsTheDiscsTurn) {
  struct Case {
    float rotation;
    int slice;
  };
  // Unturned slice 1 is at the top; a clockwise turn (negative) brings slice 8, then 7.
  for (const Case& c : {Case{0.f, 1}, Case{-30.f, 8}, Case{-60.f, 8}, Case{-75.f, 7}, Case{-359.f, 1}, Case{-405.f, 8},
                        Case{30.f, 2}, Case{100.f, 3}, Case{720.f, 1}}) {
    float fromEdge = 0.f;
    EXPECT_EQ(LuckWheel::sliceAt(c.rotation, fromEdge), c.slice) << c.rotation;
  }
  float fromEdge = 0.f;
  LuckWheel::sliceAt(-20.f, fromEdge);
  // Slice 1 ends 22.5 degrees from its middle, so a turn of 20 leaves 2.5 to the nearest edge.
  EXPECT_FLOAT_EQ(fromEdge, 2.5f);
}
