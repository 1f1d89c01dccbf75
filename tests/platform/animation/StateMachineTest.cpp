// SPDX-License-Identifier: MIT
// Parameters, conditions, exit times, any-state transitions, speeds and update modes.
#include <gtest/gtest.h>

#include "AnimationTestSupport.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

using namespace platform;
using testing_support::AnimationTest;
using testing_support::controllerFrom;

namespace {

// Idle -> Attack on the trigger "Attack" (Attack returns at its end); Idle -> Hold while
// "Holding"; Hold -> Idle when it is false again.
constexpr const char* kFighter = R"({
  "parameters": {"Attack": "trigger", "Holding": "bool", "Unused": "trigger"},
  "states": {
    "Idle":   {"clip": {"length": 1, "loop": true},
               "transitions": [{"to": "Attack", "conditions": [["Attack"]]},
                               {"to": "Hold", "conditions": [["Holding", true]]}]},
    "Attack": {"clip": {"length": 0.5}, "transitions": [{"to": "Idle", "exitTime": 1}]},
    "Hold":   {"transitions": [{"to": "Idle", "conditions": [["Holding", false]]}]}
  },
  "defaultState": "Idle"
})";

// Eight steps make a one-second clip and four make Attack's half second; the loop counts below
// rest on this.
constexpr float kStep = 0.125f;  // exact in binary, so state times compare exactly

using StateMachine = AnimationTest;

TEST_F(StateMachine, TriggerIsConsumedByTheTransitionThatUsesIt) {
  auto c = controllerFrom(kFighter);
  Animator& a = animated(*c);
  EXPECT_TRUE(a.IsInState("Idle"));

  a.SetTrigger("Attack");
  // GetBool also reads triggers, which is how these tests see whether one is still waiting.
  EXPECT_TRUE(a.GetBool("Attack"));
  a.advance(kStep);
  EXPECT_TRUE(a.IsInState("Attack"));
  EXPECT_FALSE(a.GetBool("Attack")) << "taking the transition consumes the trigger";
  // The advance that takes a transition does not also spend its time in the new state, so Attack
  // begins at exactly 0.
  EXPECT_EQ(a.stateTime(), 0.0);

  // Consumed, so Attack's way back to Idle is not followed by a second attack.
  for (int i = 0; i < 8; ++i) a.advance(kStep);
  // Attack ends on the fourth of the eight steps. Had the trigger survived, Idle would start a
  // second attack on the fifth step and the animator would still be in it on the eighth.
  EXPECT_TRUE(a.IsInState("Idle"));
}

TEST_F(StateMachine, UnusedTriggerStaysSetUntilUsedOrReset) {
  auto c = controllerFrom(kFighter);
  Animator& a = animated(*c);
  a.SetBool("Holding", true);
  a.advance(kStep);
  ASSERT_TRUE(a.IsInState("Hold"));

  // Hold has no transition that uses "Attack": the trigger waits.
  a.SetTrigger("Attack");
  // 2.5 s, long enough to show that a waiting trigger does not run out with time.
  for (int i = 0; i < 20; ++i) a.advance(kStep);
  EXPECT_TRUE(a.GetBool("Attack"));
  // Two advances follow because the way back takes one of its own: the first leaves Hold for Idle,
  // and the second lets Idle look at its transitions.
  a.SetBool("Holding", false);
  a.advance(kStep);  // back to Idle
  a.advance(kStep);  // Idle uses the waiting trigger at once
  EXPECT_TRUE(a.IsInState("Attack"));
  EXPECT_FALSE(a.GetBool("Attack"));

  // No transition names "Unused", so ResetTrigger is what clears it here.
  a.SetTrigger("Unused");
  a.ResetTrigger("Unused");
  EXPECT_FALSE(a.GetBool("Unused"));
}

TEST_F(StateMachine, BoolConditionsFollowTheValue) {
  auto c = controllerFrom(kFighter);
  Animator& a = animated(*c);
  a.advance(kStep);
  EXPECT_TRUE(a.IsInState("Idle")) << "default false";
  a.SetBool("Holding", true);
  EXPECT_TRUE(a.GetBool("Holding"));
  a.advance(kStep);
  EXPECT_TRUE(a.IsInState("Hold"));
  // Unlike a trigger, a bool is not consumed by the transition that tested it. Holding is still
  // true, and Hold leaves on false.
  a.advance(kStep);
  EXPECT_TRUE(a.IsInState("Hold")) << "stays while true";
  a.SetBool("Holding", false);
  a.advance(kStep);
  EXPECT_TRUE(a.IsInState("Idle"));
}

TEST_F(StateMachine, NumberComparisons) {
  struct Case {
    const char* param;
    const char* op;
    // Kept as text because it is pasted into the JSON as written: "2" has to stay a whole number
    // for the int parameter.
    const char* threshold;
    float floatValue;
    int intValue;
    bool leaves;
  };
  // The rows where the value equals the threshold matter most: 0.5 > 0.5, 0.5 < 0.5 and 2 > 2 must
  // all stay in A, which shows that > and < are strict.
  const Case cases[] = {
      {"F", ">", "0.5", 0.75f, 0, true}, {"F", ">", "0.5", 0.5f, 0, false}, {"F", "<", "0.5", 0.25f, 0, true},
      {"F", "<", "0.5", 0.5f, 0, false}, {"F", "==", "0.5", 0.5f, 0, true}, {"F", "!=", "0.5", 0.5f, 0, false},
      {"I", ">", "2", 0, 3, true},       {"I", ">", "2", 0, 2, false},      {"I", "<", "2", 0, 1, true},
      {"I", "==", "2", 0, 2, true},      {"I", "==", "2", 0, 3, false},     {"I", "!=", "2", 0, 3, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(fmt::format("{} {} {} with {} / {}", k.param, k.op, k.threshold, k.floatValue, k.intValue));
    const std::string json = fmt::format(R"({{
      "parameters": {{"F": "float", "I": "int"}},
      "states": {{"A": {{"transitions": [{{"to": "B", "conditions": [["{}", "{}", {}]]}}]}}, "B": {{}}}},
      "defaultState": "A"}})",
                                         k.param, k.op, k.threshold);
    auto c = controllerFrom(json);
    Animator& a = animated(*c);
    // Both parameters are set in every case, though the condition reads one of them; the other
    // keeps the 0 from its row and has no effect.
    a.SetFloat("F", k.floatValue);
    a.SetInteger("I", k.intValue);
    a.advance(kStep);
    EXPECT_EQ(a.IsInState("B"), k.leaves);
  }
}

TEST_F(StateMachine, DefaultsComeFromTheController) {
  auto c = controllerFrom(R"({
    "parameters": {"On": {"type": "bool", "default": true}, "Rate": {"type": "float", "default": 1.5},
                   "Count": {"type": "int", "default": 3}},
    "states": {"A": {}}, "defaultState": "A"})");
  Animator& a = animated(*c);
  // Read before any advance, so the defaults are in place as soon as the controller is set.
  EXPECT_TRUE(a.GetBool("On"));
  EXPECT_EQ(a.GetFloat("Rate"), 1.5f);
  EXPECT_EQ(a.GetInteger("Count"), 3);
}

TEST_F(StateMachine, ExitTimeOfAClipThatEndsIsReachedOnceAndStaysReached) {
  auto c = controllerFrom(R"({
    "parameters": {"Go": "bool"},
    "states": {
      "Once":  {"clip": {"length": 1}, "transitions": [{"to": "Next", "exitTime": 1}]},
      "Wait":  {"clip": {"length": 1}, "transitions": [{"to": "Next", "exitTime": 0.5, "conditions": [["Go", true]]}]},
      "Next":  {}
    },
    "defaultState": "Once"})");
  Animator& a = animated(*c);
  // Seven steps stop one short of the end, so the next advance is the one that reaches exit time
  // 1.
  for (int i = 0; i < 7; ++i) a.advance(kStep);
  EXPECT_TRUE(a.IsInState("Once")) << "0.875 of the clip";
  a.advance(kStep);
  EXPECT_TRUE(a.IsInState("Next")) << "at the end of the clip";

  // Past its exit time, a condition that comes true later still lets the state go.
  a.Play("Wait");
  // 1.5 s goes past the exit time of 0.5 and past the end of the clip as well. Go is still false,
  // so the state waits.
  for (int i = 0; i < 12; ++i) a.advance(kStep);
  EXPECT_TRUE(a.IsInState("Wait"));
  a.SetBool("Go", true);
  // One advance is enough, because for a clip that does not loop the exit time stays reached.
  a.advance(kStep);
  EXPECT_TRUE(a.IsInState("Next"));
}

TEST_F(StateMachine, ExitTimeOfALoopIsOfferedOncePerPass) {
  // The same exit time and condition as "Wait" above, but on a loop. Here the condition has to be
  // true in the advance that crosses 0.5; being past that point is not enough.
  auto c = controllerFrom(R"({
    "parameters": {"Go": "bool"},
    "states": {
      "Loop": {"clip": {"length": 1, "loop": true},
               "transitions": [{"to": "Next", "exitTime": 0.5, "conditions": [["Go", true]]}]},
      "Next": {}
    },
    "defaultState": "Loop"})");
  Animator& a = animated(*c);
  for (int i = 0; i < 6; ++i) a.advance(kStep);  // 0.75: the 0.5 point has passed
  a.SetBool("Go", true);
  for (int i = 0; i < 5; ++i) a.advance(kStep);  // up to 1.375
  // The five steps cover 0.875 to 1.375, and the next crossing is at 1.5.
  EXPECT_TRUE(a.IsInState("Loop")) << "waits for the next pass over 0.5";
  a.advance(kStep);  // 1.5
  EXPECT_TRUE(a.IsInState("Next"));
}

TEST_F(StateMachine, AnyStateTransitionsComeFirstAndRespectCanTransitionToSelf) {
  const char* json = R"({
    "parameters": {"Die": "trigger", "Hit": "trigger", "Leave": "bool"},
    "states": {
      "Walk":  {"clip": {"length": 1, "loop": true}, "transitions": [{"to": "Other", "conditions": [["Leave", true]]}]},
      "Other": {},
      "Death": {"clip": {"length": 1}},
      "Hurt":  {"clip": {"length": 1}}
    },
    "anyState": [{"to": "Death", "conditions": [["Die"]]},
                 {"to": "Hurt", "conditions": [["Hit"]], "canTransitionToSelf": true}],
    "defaultState": "Walk"})";
  auto c = controllerFrom(json);
  Animator& a = animated(*c);
  // Leave and Die are both ready in the same advance, so Walk could go to Other or to Death. Which
  // state follows shows which list is tried first.
  a.SetBool("Leave", true);
  a.SetTrigger("Die");
  a.advance(kStep);
  EXPECT_TRUE(a.IsInState("Death")) << "any-state transitions are tried before the state's own";

  // These three steps and the one after the trigger make the four that stateTime is compared with;
  // a restart would have put it back to 0.
  for (int i = 0; i < 3; ++i) a.advance(kStep);
  a.SetTrigger("Die");
  a.advance(kStep);
  EXPECT_TRUE(a.IsInState("Death"));
  EXPECT_EQ(a.stateTime(), 4 * kStep) << "no restart into itself";
  EXPECT_TRUE(a.GetBool("Die")) << "and the trigger is not consumed";

  // Die is still set, and its transition is listed before Hit's. Left alone, it would take the
  // animator from Hurt back to Death.
  a.ResetTrigger("Die");
  a.SetTrigger("Hit");
  // The first advance enters Hurt at 0 and the second moves it on to 0.125. Without the second,
  // the 0.0 checked below would not prove a restart.
  a.advance(kStep);
  a.advance(kStep);
  a.SetTrigger("Hit");
  a.advance(kStep);
  EXPECT_TRUE(a.IsInState("Hurt"));
  EXPECT_EQ(a.stateTime(), 0.0) << "canTransitionToSelf restarts the state";
  EXPECT_FALSE(a.GetBool("Hit"));
}

TEST_F(StateMachine, SpeedZeroFreezesEverything) {
  auto c = controllerFrom(R"({
    "parameters": {"Go": "trigger"},
    "states": {"A": {"clip": {"length": 1, "loop": true, "events": [{"time": 0.1, "function": "Tick"}],
                              "curves": [{"property": "position.x", "keys": [[0, 5], [1, 10]]}]},
                     "transitions": [{"to": "B", "conditions": [["Go"]]}]},
               "B": {}},
    "defaultState": "A"})");
  Animator& a = animated(*c);
  noteEvents(a, {"Tick"});
  // At speed 0 an advance does nothing at all: no time, events, pose or transitions, so the
  // trigger set below is kept.
  a.speed = 0.f;
  a.SetTrigger("Go");
  for (int i = 0; i < 10; ++i) a.advance(kStep);
  EXPECT_TRUE(a.IsInState("A"));
  EXPECT_EQ(a.stateTime(), 0.0);
  EXPECT_TRUE(events.empty());
  // The curve starts at 5, so an x of 0 means that no pose has been written.
  EXPECT_EQ(a.transform().localPosition().x, 0.f) << "not even the first pose is written";
  EXPECT_TRUE(a.GetBool("Go"));

  a.speed = 1.f;
  // This one advance does two things in order: it plays Idle time from 0 to 0.125 in A, which
  // crosses Tick at 0.1, and then takes the transition to B. The event of the state being left is
  // not lost.
  a.advance(kStep);
  EXPECT_TRUE(a.IsInState("B"));
  EXPECT_EQ(count("Tick"), 1);
}

TEST_F(StateMachine, SpeedsAndTheSpeedParameterMultiply) {
  auto c = controllerFrom(R"({
    "parameters": {"ReloadSpeed": {"type": "float", "default": 1}},
    "states": {"Reload": {"clip": {"length": 1, "events": [{"time": 1, "function": "Reloaded"}]},
                          "speed": 2, "speedParameter": "ReloadSpeed"}},
    "defaultState": "Reload"})");
  Animator& a = animated(*c);
  noteEvents(a, {"Reloaded"});
  a.SetFloat("ReloadSpeed", 1.5f);
  a.speed = 0.5f;
  // The factors multiply: 0.5 s x 0.5 (animator) x 2 (state) x 1.5 (parameter) = 0.75 s of clip,
  // still short of the event at 1.
  a.advance(0.5f);
  EXPECT_DOUBLE_EQ(a.stateTime(), 0.5 * 0.5 * 2 * 1.5);
  EXPECT_TRUE(events.empty());

  // A faster reload reaches its event sooner: 2 x 2.5 = 5 seconds of clip per second.
  a.speed = 1.f;
  a.SetFloat("ReloadSpeed", 2.5f);
  a.Play("Reload");
  // 0.125 x 5 = 0.625 s of clip, counted from 0 because Play restarted the state.
  a.advance(0.125f);
  EXPECT_TRUE(events.empty());
  a.advance(0.125f);  // 1.25 s of clip
  EXPECT_EQ(count("Reloaded"), 1);
  // Normalized time is not held at 1 when a clip without a loop has ended.
  EXPECT_FLOAT_EQ(a.normalizedTime(), 1.25f);
}

TEST_F(StateMachine, RealTimeAnimatorsRunWhileTheGameClockIsStopped) {
  auto c = controllerFrom(R"({"states": {"A": {"clip": {"length": 1, "loop": true}}}, "defaultState": "A"})");
  Animator& gameTime = animated(*c, "GameTime");
  Animator& realTime = animated(*c, "RealTime");
  realTime.updateMode = AnimatorUpdateMode::UnscaledTime;

  Time::timeScale = 0.f;
  // engine.step gives real time to the system, which drives both animators; calling advance()
  // directly would bypass the clock and show nothing about the update mode.
  for (int i = 0; i < 8; ++i) engine.step(kStep);
  EXPECT_EQ(gameTime.stateTime(), 0.0);
  // stateTime keeps counting across passes: after eight steps of a one-second loop it is 1, not 0.
  EXPECT_DOUBLE_EQ(realTime.stateTime(), 8 * kStep);

  Time::timeScale = 0.5f;
  // At half speed the game-time animator gains 0.0625 s from this step, the real-time one the full
  // 0.125 s.
  engine.step(kStep);
  EXPECT_DOUBLE_EQ(gameTime.stateTime(), 0.5 * kStep);
  EXPECT_DOUBLE_EQ(realTime.stateTime(), 9 * kStep);
}

// A trigger set in Update is taken in the same frame's animation phase, before LateUpdate.
class Shooter : public Component {
 public:
  // Set by the test after the component is added and before the first step; Update uses it without
  // a check.
  Animator* animator = nullptr;
  bool fired = false;
  bool checkInLateUpdate = false;
  bool sawAttack = false;
  void Update() override {
    if (fired) return;
    animator->SetTrigger("Attack");
    // Sets the trigger once and arms one check for the LateUpdate of this same frame. Checking in
    // a later frame would prove nothing about the order within a frame.
    fired = checkInLateUpdate = true;
  }
  void LateUpdate() override {
    if (!checkInLateUpdate) return;
    // Would still find Idle if the animation phase ran before Update or after LateUpdate.
    sawAttack = animator->IsInState("Attack");
    checkInLateUpdate = false;
  }
};

TEST_F(StateMachine, TheSystemAdvancesBetweenUpdateAndLateUpdate) {
  auto c = controllerFrom(kFighter);
  Animator& a = animated(*c);
  auto& shooter = a.gameObject().AddComponent<Shooter>();
  shooter.animator = &a;
  while (!shooter.fired) engine.step(kStep);
  // The loop ends after the whole frame that fired, so LateUpdate has already stored its answer.
  EXPECT_TRUE(shooter.sawAttack);
  EXPECT_EQ(AnimationSystem::count(), 1u);
}

TEST_F(StateMachine, SwitchingOffRestartsUnlessTheStateIsKept) {
  auto c = controllerFrom(kFighter);
  Animator& a = animated(*c);
  a.SetBool("Holding", true);
  a.advance(kStep);
  ASSERT_TRUE(a.IsInState("Hold"));
  a.setEnabled(false);
  engine.step(kStep);
  EXPECT_TRUE(a.IsInState("Hold")) << "a switched-off Animator does not advance";
  // The restart shows right after switching on, with no advance between, and it takes the
  // parameters back to their defaults as well as the state.
  a.setEnabled(true);
  EXPECT_TRUE(a.IsInState("Idle"));
  EXPECT_FALSE(a.GetBool("Holding"));

  a.keepStateOnDisable = true;
  a.SetBool("Holding", true);
  a.advance(kStep);
  // Switching the object off counts like switching the component off, so keepStateOnDisable has to
  // cover this way too.
  a.gameObject().SetActive(false);
  a.gameObject().SetActive(true);
  EXPECT_TRUE(a.IsInState("Hold"));
  EXPECT_TRUE(a.GetBool("Holding"));
}

TEST_F(StateMachine, UnknownNamesWarnOncePerControllerAndAreIgnored) {
  auto c = controllerFrom(kFighter);
  Animator& first = animated(*c, "First");
  Animator& second = animated(*c, "Second");
  LogCapture log;
  // Two animators share one controller and use the same unknown name, and the read below uses it
  // again; the log is expected to hold one line for all three calls.
  first.SetBool("Holdin", true);
  second.SetBool("Holdin", true);
  EXPECT_FALSE(first.GetBool("Holdin"));
  first.SetFloat("Holding", 1.f);  // wrong kind
  first.Play("Nowhere");
  first.advance(kStep);

  // The closing quote and bracket are part of the search text, so messages about the real
  // parameter "Holding" are not counted.
  EXPECT_EQ(log.count("Holdin\")"), 1) << ::testing::PrintToString(log.lines());
  EXPECT_EQ(log.count("SetFloat(\"Holding\")"), 1);
  EXPECT_EQ(log.count("Play(\"Nowhere\")"), 1);
  // A Play to an unknown state and a SetFloat on a bool change nothing: Idle goes on and Holding
  // keeps its default.
  EXPECT_TRUE(first.IsInState("Idle"));
  EXPECT_FALSE(first.GetBool("Holding"));
}

}  // namespace
