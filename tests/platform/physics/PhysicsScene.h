// SPDX-License-Identifier: MIT
// A headless engine with the physics system, and a component that writes the trigger
// callbacks it receives into a shared journal ("zone>walker" enter, "zone<walker" leave).
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace physics_test {

using Journal = std::vector<std::string>;

class TriggerLog : public platform::Component {
 public:
  TriggerLog(Journal& journal, std::string label) : journal_(journal), label_(std::move(label)) {}
  void OnTriggerEnter2D(platform::Collider2D& other) override {
    journal_.push_back(label_ + ">" + other.gameObject().name());
  }
  void OnTriggerExit2D(platform::Collider2D& other) override {
    journal_.push_back(label_ + "<" + other.gameObject().name());
  }

 private:
  Journal& journal_;
  std::string label_;
};

class PhysicsScene : public ::testing::Test {
 protected:
  static constexpr float kStep = platform::Time::fixedDeltaTime;

  platform::GameObject& object(const std::string& name, platform::Vec2 position = {}, int layer = 0) {
    platform::GameObject& o = engine.scene().createObject(name);
    o.transform().setPosition(position);
    o.setLayer(layer);
    return o;
  }
  // An object whose components note their trigger callbacks under its name.
  platform::GameObject& logged(const std::string& name, platform::Vec2 position = {}) {
    platform::GameObject& o = object(name, position);
    o.AddComponent<TriggerLog>(journal, name);
    return o;
  }
  // Frames of exactly one fixed step each.
  void steps(int n) {
    for (int i = 0; i < n; ++i) engine.step(kStep);
  }
  static int stepsFor(float seconds) { return static_cast<int>(std::lround(seconds / kStep)); }

  Journal journal;  // declared first: it outlives the engine's teardown
  platform::Engine engine;
  platform::PhysicsSystem& physics = engine.addSystem<platform::PhysicsSystem>();
};

}  // namespace physics_test
