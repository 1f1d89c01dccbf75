// SPDX-License-Identifier: MIT
// Keyed values written into parts, and events fired exactly once per pass over their time.
#include <gtest/gtest.h>

#include "AnimationTestSupport.h"
#include "platform/core/Log.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"

using namespace platform;
using testing_support::AnimationTest;
using testing_support::controllerFrom;

namespace {

// A rig: Figure (the animated object) with Body/Arm and Eye (with a SpriteRenderer).
class Clips : public AnimationTest {
 protected:
  // Builds the tree Figure > Body > Arm and Figure > Eye, and sets the controller last. The parts
  // have to exist by then: PartsAreBoundOnceAndDestroyedPartsAreSkipped renames Body straight
  // after this call and still sees it move.
  Animator& rig(const AnimatorController& c) {
    GameObject& figure = engine.scene().createObject("Figure");
    body = &engine.scene().createObject("Body", &figure);
    arm = &engine.scene().createObject("Arm", body);
    eye = &engine.scene().createObject("Eye", &figure);
    eyeRenderer = &eye->AddComponent<SpriteRenderer>();
    auto& animator = figure.AddComponent<Animator>();
    animator.setController(&c);
    return animator;
  }
  // The part pointers stay null until rig() has run, so a test that uses animated() instead has no
  // parts to look at.
  GameObject* body = nullptr;
  GameObject* arm = nullptr;
  GameObject* eye = nullptr;
  SpriteRenderer* eyeRenderer = nullptr;
};

// The curves cover a late first key, a nested path, a single key, step interpolation, and the
// empty path, which means the animated object itself. Two of them write Body's y, so their order
// in the list matters: position.y comes second and its 7 replaces what position wrote.
constexpr const char* kPosed = R"({
  "clips": {"pose": {"length": 2, "curves": [
    {"path": "Body", "property": "position", "keys": [[0.5, [0, 0]], [1.5, [2, -4]]]},
    {"path": "Body/Arm", "property": "rotation", "keys": [[0, 0], [2, 90]]},
    {"path": "Body", "property": "position.y", "keys": [[0, 7]]},
    {"path": "", "property": "scale.x", "interpolation": "step", "keys": [[0, 1], [1, 3]]},
    {"path": "Eye", "property": "color", "keys": [[0, [1, 0, 0, 1]], [2, "#0000FF00"]]},
    {"path": "Eye", "property": "active", "keys": [[0, true], [1, false], [1.5, true]]},
    {"path": "Eye", "property": "sprite", "keys": [[0, "test/eye_open"], [1, "test/eye_closed"]]}
  ]}},
  "states": {"Pose": {"clip": "pose"}},
  "defaultState": "Pose"})";

TEST_F(Clips, KeyedValuesAtChosenTimes) {
  // The sprites are added before the controller is parsed and bound, so that the names in the
  // sprite keys can be found. The cases compare against these same pointers.
  const Sprite* open = SpriteLibrary::add("test/eye_open", {1.f, 1.f});
  const Sprite* closed = SpriteLibrary::add("test/eye_closed", {1.f, 1.f});
  auto c = controllerFrom(kPosed);
  Animator& a = rig(*c);
  struct Case {
    float t;
    Vec2 body;  // y is overwritten by the later position.y curve (7)
    float arm;
    float scaleX;
    Color eyeColor;
    bool eyeActive;
    const Sprite* sprite;
  };
  // The row for 1.0 shows the arithmetic: Body is halfway between its keys at 0.5 and 1.5, so x is
  // 1; the arm is at half of 90 degrees; the colour is halfway from red to transparent blue. Step
  // and on/off keys at exactly 1 already count as reached, hence scale 3, inactive and the closed
  // sprite.
  const Case cases[] = {
      {0.25f, {0.f, 7.f}, 11.25f, 1.f, {0.875f, 0.f, 0.125f, 0.875f}, true, open},  // before Body's first key
      {1.0f, {1.f, 7.f}, 45.f, 3.f, {0.5f, 0.f, 0.5f, 0.5f}, false, closed},
      {1.25f, {1.5f, 7.f}, 56.25f, 3.f, {0.375f, 0.f, 0.625f, 0.375f}, false, closed},
      {1.5f, {2.f, 7.f}, 67.5f, 3.f, {0.25f, 0.f, 0.75f, 0.25f}, true, closed},
      {3.0f, {2.f, 7.f}, 90.f, 3.f, {0.f, 0.f, 1.f, 0.f}, true, closed},  // held at the end
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.t);
    // Play goes back to the start even when Pose is already the current state. Without it the
    // times would add up: the second case would sit at 1.25 instead of 1.0.
    a.Play("Pose");
    a.advance(k.t);
    EXPECT_FLOAT_EQ(body->transform().localPosition().x, k.body.x);
    EXPECT_FLOAT_EQ(body->transform().localPosition().y, k.body.y);
    EXPECT_NEAR(arm->transform().localEulerZ(), k.arm, 1e-3f);
    // The scale.x curve has an empty path, so it is read from the animator's own transform and not
    // from a part.
    EXPECT_EQ(a.transform().localScale().x, k.scaleX);
    const Color got = eyeRenderer->color();
    EXPECT_FLOAT_EQ(got.r, k.eyeColor.r);
    EXPECT_FLOAT_EQ(got.b, k.eyeColor.b);
    EXPECT_FLOAT_EQ(got.a, k.eyeColor.a);
    EXPECT_EQ(eye->activeSelf(), k.eyeActive);
    EXPECT_EQ(eyeRenderer->sprite(), k.sprite);
  }
}

TEST_F(Clips, LoopingClipsWrapAndStepKeysHold) {
  auto c = controllerFrom(R"({
    "states": {"Spin": {"clip": {"length": 1, "loop": true, "curves": [
      {"path": "Body", "property": "position.x", "keys": [[0, 0], [1, 10]]},
      {"path": "Body", "property": "scale", "interpolation": "step", "keys": [[0, [1, 1]], [0.5, [2, 0.5]]]},
      {"path": "Eye", "property": "color.a", "keys": [[0, 1], [1, 0]]},
      {"path": "Eye", "property": "visible", "keys": [[0, true], [0.5, false]]}]}}},
    "defaultState": "Spin"})");
  Animator& a = rig(*c);
  // 2.25 s is two full passes and 0.25 s. There x is 2.5 and alpha 0.75, while the step curves
  // still hold their first key because the next one is at 0.5.
  a.advance(2.25f);
  EXPECT_FLOAT_EQ(body->transform().localPosition().x, 2.5f);
  EXPECT_EQ(body->transform().localScale().x, 1.f);
  EXPECT_FLOAT_EQ(eyeRenderer->color().a, 0.75f);
  EXPECT_TRUE(eyeRenderer->enabled());
  a.advance(0.5f);  // 2.75
  EXPECT_EQ(body->transform().localScale().x, 2.f);
  EXPECT_EQ(body->transform().localScale().y, 0.5f);
  // "visible" switches the SpriteRenderer, whereas "active" in the pose above switches the whole
  // object.
  EXPECT_FALSE(eyeRenderer->enabled());
  EXPECT_EQ(eyeRenderer->color().r, 1.f) << "an alpha curve leaves the other channels alone";
}

TEST_F(Clips, PartsAreBoundOnceAndDestroyedPartsAreSkipped) {
  auto c = controllerFrom(R"({
    "states": {"Move": {"clip": {"length": 1, "curves": [
      {"path": "Body", "property": "position.x", "keys": [[0, 0], [1, 10]]},
      {"path": "Body/Arm", "property": "rotation", "keys": [[0, 0], [1, 90]]}]}}},
    "defaultState": "Move"})");
  Animator& a = rig(*c);
  body->setName("Renamed");  // bound by handle, not looked up by name each frame
  a.advance(0.5f);
  EXPECT_FLOAT_EQ(body->transform().localPosition().x, 5.f);

  // Destroy takes effect at the end of a frame, so one engine step has to pass before the rotation
  // curve is left without its target.
  Destroy(*arm);
  engine.step(1.0 / 60.0);  // the arm is gone at the end of this frame
  a.advance(0.25f);
  // The engine step can move the animator as well, so the exact time is not pinned down. The two
  // advances alone would give x = 7.5; anything above 5 shows that Body's curve goes on running
  // after the arm has gone.
  EXPECT_GT(body->transform().localPosition().x, 5.f);
}

TEST_F(Clips, MissingPartsWarnNamingTheFileAndPath) {
  auto c = controllerFrom(R"({
    "states": {"Move": {"clip": {"length": 1, "curves": [
      {"path": "Body/Leg", "property": "rotation", "keys": [[0, 0]]},
      {"path": "Body", "property": "color", "keys": [[0, [1, 1, 1, 1]]]}]}}},
    "defaultState": "Move"})",
                          "content/animations/walker.json");
  // Capturing starts before rig() because the paths are resolved while the controller is being
  // set, and the warnings may come at that point.
  LogCapture log;
  Animator& a = rig(*c);
  a.advance(0.5f);
  EXPECT_TRUE(log.contains("content/animations/walker.json: clip \"Move\": no part \"Body/Leg\""))
      << ::testing::PrintToString(log.lines());
  // Body exists but has nothing to colour, which gives a different warning from a path that leads
  // nowhere.
  EXPECT_TRUE(log.contains("part \"Body\" of \"Figure\" has no SpriteRenderer"));
}

// Events at the start, a quarter and the end of a one-second clip.
std::string eventsController(bool loop) {
  // Doubled braces are literal ones for fmt; the single pair takes `loop`, printed as true or
  // false, which is valid JSON. The events are listed in reverse order of time, so the tests below
  // also show that they fire by time and not by position in the list.
  return fmt::format(R"({{
    "states": {{"A": {{"clip": {{"length": 1, "loop": {}, "events": [
      {{"time": 1, "function": "End"}}, {{"time": 0.25, "function": "Quarter"}}, {{"time": 0, "function": "Start"}}]}}}}}},
    "defaultState": "A"}})",
                     loop);
}

TEST_F(Clips, AnEventFiresOnceWhateverTheFrameLength) {
  auto c = controllerFrom(eventsController(false));
  // The steps run from several per event gap up to 5 s, where a single advance crosses all three
  // events. The total of at least 6 s goes far past the one-second clip, so an event repeated
  // after the end would show up.
  for (const float step : {0.125f, 0.3f, 0.7f, 5.f}) {
    SCOPED_TRACE(step);
    Animator& a = animated(*c);
    noteEvents(a, {"Start", "Quarter", "End"});
    // The list belongs to the fixture and is shared by all rounds of the loop. Animators from
    // earlier rounds still exist, but they stand still because the engine is not stepped here.
    events.clear();
    for (float t = 0.f; t < 6.f; t += step) a.advance(step);
    EXPECT_EQ(events, (std::vector<std::string>{"Start", "Quarter", "End"}));
  }
}

TEST_F(Clips, ALoopFiresEachEventOncePerPass) {
  auto c = controllerFrom(eventsController(true));
  // 2.625 lies in the third pass, after Quarter at 0.25 and before End at 1, so the expected list
  // stops at Quarter. All the steps divide it exactly (21, 7, 3 and 1 advances) and are exact in
  // binary, so t lands on kTotal without an extra round.
  constexpr float kTotal = 2.625f;  // 2 full passes and a bit
  for (const float step : {0.125f, 0.375f, 0.875f, kTotal}) {
    SCOPED_TRACE(step);
    Animator& a = animated(*c);
    noteEvents(a, {"Start", "Quarter", "End"});
    events.clear();
    for (float t = 0.f; t < kTotal; t += step) a.advance(step);
    // End at 1 and Start of the next pass fall on the same moment; End has to come first.
    EXPECT_EQ(events,
              (std::vector<std::string>{"Start", "Quarter", "End", "Start", "Quarter", "End", "Start", "Quarter"}));
  }
}

TEST_F(Clips, EventsCarryTheirArgumentsToTheReceiver) {
  auto c = controllerFrom(R"({
    "states": {"A": {"clip": {"length": 1, "events": [
      {"time": 0.5, "function": "Hit", "int": 3, "float": 1.5, "string": "left"}]}}},
    "defaultState": "A"})");
  Animator& a = animated(*c);
  AnimationEvent got;
  AnimationEventReceiver::of(a.gameObject()).bind("Hit", [&got](const AnimationEvent& e) { got = e; });
  a.advance(0.75f);
  EXPECT_EQ(got.functionName, "Hit");
  EXPECT_EQ(got.intParameter, 3);
  EXPECT_EQ(got.floatParameter, 1.5f);
  EXPECT_EQ(got.stringParameter, "left");
}

TEST_F(Clips, EnteredStatesFireTheirStartEventsAndHandlersMayChangeState) {
  auto c = controllerFrom(R"({
    "parameters": {"Die": "trigger"},
    "states": {
      "Walk":  {"clip": {"length": 1, "events": [{"time": 0.25, "function": "Step"}, {"time": 0.5, "function": "Step2"}]},
                "transitions": [{"to": "Death", "conditions": [["Die"]]}]},
      "Death": {"clip": {"length": 1, "events": [{"time": 0, "function": "Fall"}, {"time": 1, "function": "DeathEvent"}]}},
      "Other": {}
    },
    "defaultState": "Walk"})");
  Animator& a = animated(*c);
  // Step is left out because it gets its own handler below. Step2 is bound so that it would be
  // noticed if it fired by mistake.
  noteEvents(a, {"Step2", "Fall", "DeathEvent"});
  auto& receiver = AnimationEventReceiver::of(a.gameObject());
  receiver.bind("Step", [this, &a] {
    events.emplace_back("Step");
    a.Play("Other");
  });
  // This advance spans both 0.25 and 0.5. The handler of the first event leaves Walk, so the
  // second must not fire.
  a.advance(0.75f);
  EXPECT_EQ(events, std::vector<std::string>{"Step"}) << "Play in a handler ends the old state's pass";
  EXPECT_TRUE(a.IsInState("Other"));

  events.clear();
  // Starting at 0.75 puts Walk past both of its events, so what is noted from here on comes from
  // Death.
  a.Play("Walk", 0.75f);
  a.SetTrigger("Die");
  a.advance(0.125f);
  EXPECT_EQ(events, std::vector<std::string>{"Fall"}) << "time-0 events fire in the frame the state is entered";
  a.advance(2.f);
  EXPECT_EQ(events, (std::vector<std::string>{"Fall", "DeathEvent"}));
}

TEST_F(Clips, AnEventNothingIsBoundToWarnsOnce) {
  auto c = controllerFrom(eventsController(true), "content/animations/blinker.json");
  Animator& a = animated(*c);
  noteEvents(a, {"Start", "End"});
  LogCapture log;
  // Three seconds reach Quarter three times, at 0.25, 1.25 and 2.25, yet one warning is expected.
  a.advance(3.f);
  EXPECT_EQ(log.count("blinker.json: event \"Quarter\" reached \"Figure\""), 1)
      << ::testing::PrintToString(log.lines());
  // Start fires at 0, 1, 2 and 3: landing exactly on the end of the third pass already begins the
  // fourth.
  EXPECT_EQ(count("Start"), 4);
}

}  // namespace
