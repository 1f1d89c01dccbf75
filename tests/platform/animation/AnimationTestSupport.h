// SPDX-License-Identifier: MIT
// Shared pieces of the animation tests: an engine with the AnimationSystem, controllers from
// inline JSON, and an animated object whose receiver notes every event it gets.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimationEventReceiver.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/core/Engine.h"

namespace testing_support {

// A controller read from `json`, which must be valid (the test fails with the errors if not).
inline std::unique_ptr<platform::AnimatorController> controllerFrom(std::string_view json,
                                                                    const std::string& source = "test.json") {
  auto result = platform::AnimatorController::parse(json, source);
  for (const auto& line : result.errors) ADD_FAILURE() << line;
  return std::move(result.controller);
}

// The errors of a controller that must fail to load, joined into one text.
inline std::string errorsOf(std::string_view json, const std::string& source = "broken.json") {
  auto result = platform::AnimatorController::parse(json, source);
  EXPECT_FALSE(result) << "expected errors for " << source;
  std::string all;
  for (const auto& line : result.errors) all += line + "\n";
  return all;
}

class AnimationTest : public ::testing::Test {
 protected:
  AnimationTest() { engine.addSystem<platform::AnimationSystem>(); }

  // An object named `name` with an Animator playing `c` and a receiver that notes events
  // ("Name" or "Name:int:float:string" when the event has arguments).
  platform::Animator& animated(const platform::AnimatorController& c, const std::string& name = "Figure") {
    platform::GameObject& o = engine.scene().createObject(name);
    auto& animator = o.AddComponent<platform::Animator>();
    animator.setController(&c);
    return animator;
  }
  void noteEvents(platform::Animator& a, std::initializer_list<const char*> names) {
    auto& receiver = platform::AnimationEventReceiver::of(a.gameObject());
    for (const char* n : names) {
      receiver.bind(n, [this](const platform::AnimationEvent& e) { events.push_back(e.functionName); });
    }
  }
  int count(std::string_view name) const {
    int n = 0;
    for (const auto& e : events) n += e == name ? 1 : 0;
    return n;
  }

  platform::Engine engine;
  std::vector<std::string> events;
};

}  // namespace testing_support
