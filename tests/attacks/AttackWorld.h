// SPDX-License-Identifier: MIT
// A small headless battlefield for the attacks: an engine with sound (null backend),
// animation, paths and physics; a fresh progress store with the tutorials done; the sound
// manager; a spawner holding ten spit points and three to-and-fro points; and the ship (its
// controller under a root whose state machine takes "Shocked"). Monsters are built bare: the
// controller, a trigger circle and an animated picture whose state machine keeps every
// trigger it is given, so a test reads which triggers were fired (and resets them to see the
// next).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battle/WaveSpawner.h"
#include "context/BattleContext.h"
#include "defences/Ship.h"
#include "foundation/CurrentLevel.h"
#include "foundation/ProgressKeys.h"
#include "foundation/Services.h"
#include "foundation/SoundManager.h"
#include "monsters/MonsterAnimEvents.h"
#include "monsters/MonsterController.h"
#include "platform/animation/AnimationEventReceiver.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/animation/AnimatorLibrary.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/path/PathSystem.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/ProgressStore.h"

namespace attacktest {

using deckguard::MonsterController;
using deckguard::Ship;
using Types = MonsterController::MonsterTypes;

inline constexpr double kFrame = 1.0 / 60.0;

// Every trigger the monsters, the ship and the projectiles are given; one state without
// transitions, so a trigger stays set until the test resets it.
inline const platform::AnimatorController* probeController() {
  static const auto result = platform::AnimatorController::parse(R"({
    "parameters": {
      "Attack": "trigger", "FastAttack": "trigger", "Walk": "trigger", "Idle": "trigger",
      "Idle2": "trigger", "Death": "trigger", "Death_First": "trigger", "Death_Second": "trigger",
      "Attack_Spit": "trigger", "Landing": "trigger", "Awake": "trigger", "ShellOut": "trigger",
      "Split_A": "trigger", "Shocked": "trigger", "Spit_Splash": "trigger", "Splash": "trigger"
    },
    "states": {"Stand": {}},
    "defaultState": "Stand"
  })",
                                                                 "probe");
  return result.controller.get();
}

// Reads a trigger and clears it: true when it was fired since the last read.
inline bool fired(platform::Animator* animator, const char* trigger) {
  if (animator == nullptr || !animator->GetBool(trigger)) return false;
  animator->ResetTrigger(trigger);
  return true;
}

// A test clip of `seconds` of silence, registered once by name.
inline const platform::AudioClip* testClip(const std::string& name, float seconds = 0.2f) {
  static std::map<std::string, const platform::AudioClip*> made;
  auto [it, fresh] = made.try_emplace(name, nullptr);
  if (fresh) {
    it->second =
        platform::AudioLibrary::add(name, std::vector<float>(static_cast<std::size_t>(seconds * 44100.f), 0.f));
  }
  return it->second;
}

class AttackWorld {
 public:
  static constexpr std::size_t kSpitPointCount = 10;

  explicit AttackWorld(std::uint64_t seed = 11) {
    platform::ProgressStore::attach(&store);
    store.SetInt(deckguard::keys::TuT, 1);
    store.SetInt(deckguard::keys::DynamiteTutorial, 1);
    store.SetBool(deckguard::keys::Sound, true);
    platform::Random::seed(seed);
    auto backend = std::make_unique<platform::NullAudioBackend>();
    audio = backend.get();
    engine.addSystem<platform::PhysicsSystem>();
    engine.addSystem<platform::AnimationSystem>();
    engine.addSystem<platform::PathSystem>();
    engine.addSystem<platform::AudioSystem>(std::move(backend));
    platform::AnimatorLibrary::setFolder(DECKGUARD_SOURCE_DIR "/content/animations");
    platform::AudioLibrary::loadFolder(DECKGUARD_SOURCE_DIR "/content");
    platform::SpriteLibrary::loadFolder(DECKGUARD_SOURCE_DIR "/content/art");
    engine.registerScreen("Game", [](platform::Scene&) {});
    engine.loadSceneNow("Game");
    deckguard::SoundManager::create(engine.scene());
    buildField();
  }
  ~AttackWorld() { platform::ProgressStore::attach(nullptr); }
  AttackWorld(const AttackWorld&) = delete;
  AttackWorld& operator=(const AttackWorld&) = delete;

  // A bare monster of `type` standing at `at`; its set-up runs in the next frame.
  MonsterController& monster(Types type, platform::Vec2 at, std::int32_t attackPower = 10, float health = 100.f) {
    platform::Scene& scene = engine.scene();
    platform::Scene::BuildScope scope(scene);
    auto& root = scene.createObject(std::string(MonsterController::monsterTypeName(type)));
    root.setTag("Monster");
    root.transform().setPosition({at.x, at.y, 0.f});
    root.AddComponent<platform::AudioSource>();
    auto& c = root.AddComponent<MonsterController>();
    c.monsterType = type;
    c.attackPower = attackPower;
    c.setHealth(health);
    c.setSpeed(1.f);
    root.AddComponent<platform::CircleCollider2D>(0.3f).setIsTrigger(true);
    auto& picture = scene.createObject("Picture", &root);
    picture.AddComponent<platform::Animator>().setController(probeController());
    picture.AddComponent<deckguard::MonsterAnimEvents>();
    c.monsterSprite = &picture;
    return c;
  }
  static platform::GameObject& pictureOf(MonsterController& m) { return *m.monsterSprite; }
  static platform::Animator* animOf(MonsterController& m) { return pictureOf(m).GetComponent<platform::Animator>(); }
  // Calls an animation event of the monster's picture, as its clip would.
  static void event(MonsterController& m, const char* name) {
    platform::AnimationEvent e;
    e.functionName = name;
    platform::AnimationEventReceiver::of(pictureOf(m)).receive(e);
  }
  // A stop point for the monster at horizontal position `x` (its own lane).
  platform::GameObject& stopAt(float x) {
    auto& p = engine.scene().createObject("Stop");
    p.transform().setPosition({x, 0.f, 0.f});
    return p;
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.step(kFrame);
  }
  void step(double seconds) { engine.run(seconds, kFrame); }
  double now() const { return platform::Time::time; }
  int plays(const platform::AudioClip* clip) const { return clip != nullptr ? audio->count(clip->name()) : 0; }

  platform::GameObject& spitPoint(std::size_t i) { return battle().field.spitPoints.at(i)->gameObject(); }
  deckguard::BattleContext& battle() { return deckguard::BattleContext::of(engine.scene()); }
  Ship& ship() const { return *shipController; }
  platform::Animator* shipAnim() const { return shipRoot->GetComponent<platform::Animator>(); }

  platform::KeyValueStore store;
  platform::Engine engine;
  platform::NullAudioBackend* audio = nullptr;
  deckguard::WaveSpawner* spawner = nullptr;
  platform::GameObject* shipRoot = nullptr;
  Ship* shipController = nullptr;

 private:
  void buildField() {
    platform::Scene& scene = engine.scene();
    platform::Scene::BuildScope scope(scene);
    scene.createObject("StartPoints").setTag("StartPoints");
    auto& points = scene.createObject("Points");
    std::vector<platform::Transform*> spits, tnf;
    for (std::size_t i = 0; i < kSpitPointCount; ++i) {
      auto& p = scene.createObject("Spit" + std::to_string(i), &points);
      p.transform().setPosition({-6.f + 0.1f * static_cast<float>(i), 1.5f - 0.4f * static_cast<float>(i), 0.f});
      spits.push_back(&p.transform());
    }
    for (int i = 0; i < 3; ++i) {
      auto& p = scene.createObject("ToAndFro" + std::to_string(i), &points);
      p.transform().setPosition({3.f - 2.f * static_cast<float>(i), 0.f, 0.f});
      tnf.push_back(&p.transform());
    }
    spawner = &scene.createObject("WaveSpawner").AddComponent<deckguard::WaveSpawner>();
    battle().field.spitPoints = spits;
    battle().field.toAndFroPoints = tnf;

    shipRoot = &scene.createObject("ShipRoot");
    shipRoot->transform().setPosition({-7.f, 0.5f, 0.f});
    shipRoot->AddComponent<platform::Animator>().setController(probeController());
    shipController = &scene.createObject("Ship", shipRoot).AddComponent<Ship>();
  }
};

}  // namespace attacktest
