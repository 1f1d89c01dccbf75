// SPDX-License-Identifier: MIT
// A headless world for the rewards: stores, the time source over a network client (a scripted
// one unless a test brings the real one), a device clock the test sets, and the systems the
// rewards use (tweens, physics, null audio). Between frames it waits for fetches in flight,
// as `sim` does, so a fetch takes no frame time.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/net/HttpClient.h"
#include "platform/net/ScriptedHttpClient.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/services/DeviceClock.h"
#include "platform/services/ManualClock.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/ProgressStore.h"
#include "platform/store/SettingsStore.h"
#include "platform/tween/TweenSystem.h"
#include "rewards/TimeSource.h"

namespace rewards_test {

constexpr double kFrame = 1.0 / 60.0;

struct RewardsWorld {
  explicit RewardsWorld(platform::HttpClient* client = nullptr) : net(client != nullptr ? client : &http) {
    platform::ProgressStore::attach(&progress);
    platform::SettingsStore::attach(&settings);
    platform::HttpClient::setCurrent(net);
    platform::DeviceClock::setCurrent(&clock);
    auto backend = std::make_unique<platform::NullAudioBackend>();
    audio = backend.get();
    engine.addSystem<platform::TweenSystem>();
    engine.addSystem<platform::PhysicsSystem>();
    engine.addSystem<platform::AudioSystem>(std::move(backend));
    engine.registerScreen("Menu", [this](platform::Scene& scene) {
      if (buildMenu) buildMenu(scene);
    });
  }
  ~RewardsWorld() {
    platform::HttpClient::setCurrent(nullptr);
    platform::DeviceClock::setCurrent(nullptr);
    platform::ProgressStore::attach(nullptr);
    platform::SettingsStore::attach(nullptr);
  }
  RewardsWorld(const RewardsWorld&) = delete;
  RewardsWorld& operator=(const RewardsWorld&) = delete;

  // The time source at `url`, as the game makes it at launch; its first fetch goes out on
  // the first frame.
  deckguard::TimeSource& timeSource(std::string url = "http://127.0.0.1:9/Time.php") {
    return deckguard::TimeSource::create(engine.scene(), {.url = std::move(url), .totalTimeout = 5.0});
  }

  // A visit of the menu: a fresh screen built by buildMenu.
  void visit() { engine.loadSceneNow("Menu"); }

  void step(double seconds) {
    const double end = platform::Time::realtimeSinceStartup + seconds - 1e-9;
    while (platform::Time::realtimeSinceStartup < end) {
      net->waitIdle(30.0);
      engine.step(kFrame);
    }
  }
  void frames(int count) {
    for (int i = 0; i < count; ++i) {
      net->waitIdle(30.0);
      engine.step(kFrame);
    }
  }

  platform::KeyValueStore progress;
  platform::KeyValueStore settings;
  platform::ScriptedHttpClient http;
  platform::HttpClient* net;
  platform::ManualClock clock{{2026, 1, 5, 9, 3, 7}};
  platform::Engine engine;
  platform::NullAudioBackend* audio = nullptr;
  std::function<void(platform::Scene&)> buildMenu;
};

}  // namespace rewards_test
