// SPDX-License-Identifier: MIT
// A headless battle screen with the real battle panels: the spawner's small battlefield
// (tests/battle/BattleWorld.h), the sound manager on a null backend with the game's clips,
// the coin manager, the ship, and the panels as the Game screen builds them
// (screens/BattlePanelsBuilder). Statics the panels share are put back to a fresh battle.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "battle/BattleWorld.h"
#include "context/CoinCounter.h"
#include "defences/Ship.h"
#include "explosives/PowerupController.h"
#include "foundation/ContentRoot.h"
#include "foundation/CurrentLevel.h"
#include "foundation/Services.h"
#include "foundation/SoundManager.h"
#include "monsters/MonsterController.h"
#include "panels/BattlePanels.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/animation/AnimatorLibrary.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/core/EventTrace.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/particles/ParticleUpdateSystem.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/services/RewardedVideo.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"
#include "screens/BattlePanelsBuilder.h"

namespace panelstest {

using deckguard::BattlePanels;
using deckguard::CoinCounter;
using deckguard::Services;
using deckguard::Ship;

// The game's art headers, clips and controllers, read once per test program.
inline void loadGameContent() {
  static const bool loaded = [] {
    const auto root = deckguard::contentRoot();
    platform::SpriteLibrary::loadFolder(root / "art");
    platform::AudioLibrary::loadFolder(root);
    platform::AnimatorLibrary::setFolder(root / "animations");
    return true;
  }();
  (void)loaded;
}

// Every event of one kind the game reports while it lives.
class EventLog {
 public:
  EventLog() {
    platform::EventTrace::setSink(
        [this](std::string_view kind, const nlohmann::json& f) { events.emplace_back(std::string(kind), f); });
  }
  ~EventLog() { platform::EventTrace::setSink(nullptr); }
  EventLog(const EventLog&) = delete;
  EventLog& operator=(const EventLog&) = delete;

  std::vector<nlohmann::json> of(std::string_view kind) const {
    std::vector<nlohmann::json> out;
    for (const auto& [k, f] : events) {
      if (k == kind) out.push_back(f);
    }
    return out;
  }
  // The analytics reports named `event` ("level_failed", "screen_visit", ...).
  std::vector<nlohmann::json> analytics(std::string_view event) const {
    std::vector<nlohmann::json> out;
    for (const auto& f : of("analytics")) {
      if (f.value("event", "") == event) out.push_back(f);
    }
    return out;
  }
  // Names of the panels shown, in order.
  std::vector<std::string> shownPanels() const {
    std::vector<std::string> out;
    for (const auto& f : of("panel")) {
      if (f.value("shown", false)) out.push_back(f.value("name", ""));
    }
    return out;
  }

  std::vector<std::pair<std::string, nlohmann::json>> events;
};

class PanelsWorld {
 public:
  explicit PanelsWorld(int level = 3, std::vector<deckguard::Wave> waves = {}) {
    loadGameContent();
    auto backend = std::make_unique<platform::NullAudioBackend>();
    audio = backend.get();
    engine().addSystem<platform::InputSystem>();
    engine().addSystem<platform::AudioSystem>(std::move(backend));
    engine().addSystem<platform::AnimationSystem>();
    engine().addSystem<platform::TweenSystem>();
    engine().addSystem<platform::ParticleUpdateSystem>();

    Services::get().level.levelNumber = level;
    Services::get().level.arenaNumber = 1;
    // A level above 1 makes the player a returning one, who plays the level's own waves.
    Services::get().level.waves = waves;
    platform::RewardedVideo::setCurrent(&ads);

    platform::Scene& scene = engine().scene();
    platform::Scene::BuildScope scope(scene);
    sound = &deckguard::SoundManager::create(scene);
    coins = &scene.createObject("CoinCounter").AddComponent<CoinCounter>();
    ship = &scene.createObject("Ship").AddComponent<Ship>();
    ship->health = kShipHealth;
    spawner = &battle.makeSpawner(std::move(waves));
    platform::GameObject& canvas = scene.createObject("Panels_Canvas");
    canvas.AddComponent<platform::Canvas>();
    panels = deckguard::screens::buildBattlePanels(scene, canvas);
    platform::GameObject& hud = scene.createObject("HUD_Canvas");
    hud.AddComponent<platform::Canvas>();
    deckguard::screens::buildPauseButton(scene, hud);
    manager = panels.manager;
  }
  ~PanelsWorld() {
    platform::RewardedVideo::setCurrent(nullptr);
    platform::Time::timeScale = 1.f;
  }
  PanelsWorld(const PanelsWorld&) = delete;
  PanelsWorld& operator=(const PanelsWorld&) = delete;

  platform::Engine& engine() { return battle.engine; }
  deckguard::BattleContext& context() { return battle.battle(); }
  platform::KeyValueStore& store() { return battle.store; }
  void step(double seconds) { battle.step(seconds); }
  void frames(int n) { battle.frames(n); }
  template <class F>
  double stepUntil(F done, double limit = 60.0) {
    const double start = platform::Time::realtimeSinceStartup;
    while (!done() && platform::Time::realtimeSinceStartup - start < limit) battle.engine.step(battletest::kFrame);
    return platform::Time::realtimeSinceStartup - start;
  }
  // The back key (Escape), seen by the frame that follows.
  void back() {
    platform::Input::feedBack();
    frames(1);
  }
  // Past the objectives sequence (2.4 s of game time), so the battle runs.
  void pastObjectives() { step(2.5); }

  // The control a tap on `handler` would press, or nullptr when none is pressable now.
  static platform::Button* control(std::string_view handler) { return platform::Button::findByHandler(handler); }
  static bool click(std::string_view handler) {
    platform::Button* b = control(handler);
    if (b != nullptr) b->click();
    return b != nullptr;
  }
  static bool shown(const platform::GameObject* o) { return o != nullptr && o->activeInHierarchy(); }
  static std::string text(const platform::Label* l) { return l != nullptr ? l->text() : std::string("<none>"); }
  int plays(std::string_view clip, std::string_view source = {}) const { return audio->count(clip, source); }

  static constexpr float kShipHealth = 100.f;

  battletest::BattleWorld battle;
  platform::NullAudioBackend* audio = nullptr;
  platform::ScriptedRewardedVideo ads{platform::ScriptedRewardedVideo::Outcome::Watched};
  deckguard::SoundManager* sound = nullptr;
  CoinCounter* coins = nullptr;
  Ship* ship = nullptr;
  deckguard::WaveSpawner* spawner = nullptr;
  deckguard::screens::BuiltBattlePanels panels;
  BattlePanels* manager = nullptr;
};

}  // namespace panelstest
