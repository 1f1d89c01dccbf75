// SPDX-License-Identifier: MIT
// A small headless battlefield for the monsters' tests: an engine with animation, audio (the
// recording backend) and paths; the spawner with three to-and-fro points at x = -3, 0 and 3;
// the ship with plenty of health; the battle, coin and sound managers; and one template per
// kind with the parts a monster drives (an animated picture with a body sprite, the health
// bar with its fill, ripples, the skeleton, the flame overlay and the coin text). The
// picture's state machine is a small one: "Attack" is consumed by the walk state (so it
// reads true only while a blow is pending), "Death" leads to a half-second death that ends
// with DeathEvent.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "battle/BattleState.h"
#include "battle/WaveSpawner.h"
#include "context/BattleContext.h"
#include "context/CoinCounter.h"
#include "defences/Ship.h"
#include "defences/ShipDefences.h"
#include "explosives/PowerupController.h"
#include "foundation/CurrentLevel.h"
#include "foundation/ProgressKeys.h"
#include "foundation/Services.h"
#include "foundation/SoundManager.h"
#include "monsters/MonsterAnimEvents.h"
#include "monsters/MonsterCoinText.h"
#include "monsters/MonsterController.h"
#include "monsters/MonsterLook.h"
#include "panels/BattlePanels.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/path/PathFollower.h"
#include "platform/path/PathSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/ProgressStore.h"
#include "platform/text/NumberFormat.h"

namespace monstertest {

using deckguard::MonsterController;
using deckguard::Ship;
using deckguard::WaveSpawner;
using platform::GameObject;
using platform::ProgressStore;
using platform::Vec3;
using Types = MonsterController::MonsterTypes;

// Sixty steps to the second, so a tenth of a second takes six frames.
inline constexpr double kFrame = 1.0 / 60.0;
// A float of this size moves in steps of 1/128, so small losses are rounded: taking 7.142857 away
// in floats makes shipLoss() read 7.140625. Compare fractional losses with a tolerance.
inline constexpr float kShipHealth = 100000.f;

// Parsed on the first call and kept until the program ends, so animators in one world after
// another can share the pointer without owning it. Attack leads out of Walk only, and Bite returns
// to Walk after its 0.2 seconds. Death can interrupt either state and has no way out. The
// remaining triggers are declared, but no transition uses them, so they change no state.
inline const platform::AnimatorController* testController() {
  static const auto loaded = platform::AnimatorController::parse(R"({
    "parameters": {
      "Attack": "trigger", "FastAttack": "trigger", "ShellOut": "trigger", "Awake": "trigger",
      "Death": "trigger", "Death_First": "trigger", "Death_Second": "trigger", "Split_A": "trigger",
      "Split_B": "trigger", "Idle": "trigger", "Idle2": "trigger", "Walk": "trigger"
    },
    "states": {
      "Walk": {"transitions": [{"to": "Bite", "conditions": [["Attack"]]}]},
      "Bite": {"clip": {"length": 0.2}, "transitions": [{"to": "Walk", "exitTime": 1}]},
      "Death": {"clip": {"length": 0.5, "events": [{"time": 0.5, "function": "DeathEvent"}]}}
    },
    "anyState": [{"to": "Death", "conditions": [["Death"]]}],
    "defaultState": "Walk"
  })",
                                                                 "test_monster.json");
  return loaded.controller.get();
}

// The parameters exist so that they can be set and read, but the single state has no transitions:
// the bar stays in Idle whatever is set. It is shared and kept like the monster controller.
inline const platform::AnimatorController* barController() {
  static const auto loaded = platform::AnimatorController::parse(R"({
    "parameters": {"Damage": "trigger", "Damage_Continous": "bool", "HealthParticle": "trigger"},
    "states": {"Idle": {}}, "defaultState": "Idle"
  })",
                                                                 "test_bar.json");
  return loaded.controller.get();
}

// Holds the engine and raw pointers to the parts a test touches. The constructor attaches a
// progress store and seeds the random numbers, both shared by the whole process, so keep only one
// world alive at a time. It cannot be copied, because the templates capture this and the attached
// store is a member.
class MonsterWorld {
 public:
  MonsterWorld() {
    // The store comes first: both SetInt calls need it, and the keys must be in place before any
    // scene object can read them. It is new for each world, so no progress carries over from an
    // earlier test.
    ProgressStore::attach(&store);
    ProgressStore::SetInt(deckguard::keys::TuT, 1);
    ProgressStore::SetInt(deckguard::keys::DynamiteTutorial, 1);
    // A fixed seed gives each world the same sequence of random numbers, so a test's outcome can
    // be repeated.
    platform::Random::seed(7);
    // The true asks for the recording backend, which audio() dereferences without a check.
    engine.addSystem<platform::AudioSystem>(platform::AudioSystem::openBackend(true));
    engine.addSystem<platform::AnimationSystem>();
    engine.addSystem<platform::PathSystem>();
    // The templates read these four pointers when a monster is made, not when they are registered,
    // so the clips must be set before the first spawn.
    walkClip = clip("test_walk", 0.5);
    attackClip = clip("test_attack", 0.05);
    deathClip = clip("test_death", 0.05);
    idleClip = clip("test_tree_idle", 2.0);
    for (int t = 0; t < MonsterController::kMonsterTypeCount; ++t) registerMonster(static_cast<Types>(t));

    platform::Scene& scene = engine.scene();
    // The scope stays open to the end of the constructor, so links set after a component is added,
    // such as the effects source and the ship's health, are in place before it closes.
    platform::Scene::BuildScope scope(scene);
    scene.createObject("StartPoints").setTag("StartPoints");
    for (int i = 0; i < 3; ++i) {
      auto& t = scene.createObject("TnF" + std::to_string(i));
      // Point i lies at -3 + 3i, which gives -3, 0 and 3. The order in tnf is the order the battle
      // gets below, so index 0 is the leftmost point.
      t.transform().setPosition({-3.f + 3.f * static_cast<float>(i), 0.f, 0.f});
      tnf.push_back(&t.transform());
    }
    // An object of its own at the same place as point 0; spawn() hands it to each monster as the
    // end of its walk.
    end = &scene.createObject("End");
    end->transform().setPosition({-3.f, 0.f, 0.f});

    auto& sound = scene.createObject("SoundManager");
    auto& effects = scene.createObject("GameEffects", &sound);
    auto& effectsSource = effects.AddComponent<platform::AudioSource>();
    soundManager = &sound.AddComponent<deckguard::SoundManager>();
    soundManager->gameEffectsSource = &effectsSource;

    auto& managers = scene.createObject("BattleState");
    managers.AddComponent<platform::AudioSource>();
    gameManager = &managers.AddComponent<deckguard::BattleState>();
    coins = &scene.createObject("CoinCounter").AddComponent<deckguard::CoinCounter>();
    powerups = &scene.createObject("PlayerPowerup").AddComponent<deckguard::PowerupController>();

    ship = &scene.createObject("Ship").AddComponent<Ship>();
    // shipLoss() subtracts from the same constant, so the ship must start at exactly this value
    // for the loss to begin at 0.
    ship->health = kShipHealth;

    spawner = &scene.createObject("Spawner").AddComponent<WaveSpawner>();
    battle().field.toAndFroPoints = tnf;
  }

  // The body runs before the members are destroyed, so the store is detached while it still
  // exists, and the engine is then torn down with no store attached.
  ~MonsterWorld() { ProgressStore::attach(nullptr); }
  MonsterWorld(const MonsterWorld&) = delete;
  MonsterWorld& operator=(const MonsterWorld&) = delete;

  // A monster of `type` at `at`, walking to x = -3 (the spawner's point 0), in the live list.
  // Its set-up runs in the next frame.
  MonsterController& spawn(Types type, Vec3 at = {5.f, 0.f, 0.f}) {
    // The lookup goes by the kind's name, which must be the very string registerMonster() used.
    GameObject& object = platform::Instantiate(std::string(MonsterController::monsterTypeName(type)), at);
    auto& m = *object.GetComponent<MonsterController>();
    // The end point and the list entry are given before any frame is stepped, so the monster's
    // set-up already finds them.
    m.EndPoint(&end->transform());
    battle().monsters.emplace_back(m);
    return m;
  }
  // The same, set up (one frame stepped).
  MonsterController& spawnReady(Types type, Vec3 at = {5.f, 0.f, 0.f}) {
    MonsterController& m = spawn(type, at);
    // The frame is stepped for the whole world: monsters spawned earlier also move on by a
    // sixtieth of a second.
    frames(1);
    return m;
  }

  void frames(int n) {
    // Steps an exact number of frames, for tests that depend on a single frame; step() takes a
    // length of time instead.
    for (int i = 0; i < n; ++i) engine.step(kFrame);
  }
  void step(double seconds) { engine.run(seconds, kFrame); }
  // Steps until `done` holds or `limit` seconds of game time pass.
  template <class F>
  void stepUntil(F done, double limit = 30.0) {
    // Time is measured from the call, as the clock may already have run. The condition is tested
    // before each step, so one that already holds steps nothing. Reaching the limit is not
    // reported; the test must check the condition itself afterwards.
    const double start = platform::Time::time;
    while (!done() && platform::Time::time - start < limit) engine.step(kFrame);
  }

  deckguard::BattleContext& battle() { return deckguard::BattleContext::of(engine.scene()); }
  // Positive when the ship has lost health, and summed over all blows since the world was made.
  float shipLoss() const { return kShipHealth - ship->health; }
  platform::NullAudioBackend& audio() { return *platform::AudioSystem::current()->nullBackend(); }
  static platform::Animator& anim(MonsterController& m) { return *m.animator(); }
  static GameObject& fill(MonsterController& m) { return *m.healthFill; }

  // Declared before the engine and therefore destroyed after it; keep this order.
  platform::KeyValueStore store;
  platform::Engine engine;
  // These pointers, like the object and component pointers below, own nothing. They refer to parts
  // of the engine's scene and are valid only as long as those parts exist.
  std::vector<platform::Transform*> tnf;
  GameObject* end = nullptr;
  deckguard::SoundManager* soundManager = nullptr;
  deckguard::BattleState* gameManager = nullptr;
  deckguard::CoinCounter* coins = nullptr;
  deckguard::PowerupController* powerups = nullptr;
  Ship* ship = nullptr;
  WaveSpawner* spawner = nullptr;
  const platform::AudioClip* walkClip = nullptr;
  const platform::AudioClip* attackClip = nullptr;
  const platform::AudioClip* deathClip = nullptr;
  const platform::AudioClip* idleClip = nullptr;

 private:
  static const platform::AudioClip* clip(const std::string& name, double seconds) {
    // A constant signal whose length is the seconds times 44100 samples: the walk clip's 0.5
    // seconds become 22050 samples.
    return platform::AudioLibrary::add(name, std::vector<float>(static_cast<std::size_t>(seconds * 44100.0), 0.1f));
  }

  void registerMonster(Types type) {
    const std::string name{MonsterController::monsterTypeName(type)};
    // The function runs at each Instantiate, long after this call has returned, so type and name
    // are captured by value. Through this it reads the world's clips, which is why the world must
    // not move.
    engine.registerTemplate(name, [this, type, name](platform::Scene& scene) -> GameObject& {
      auto& root = scene.createObject(name);
      root.setTag("Monster");
      root.AddComponent<platform::AudioSource>();
      root.AddComponent<deckguard::MonsterLook>();
      auto& c = root.AddComponent<MonsterController>();
      c.uniqueID = fmtId(type);
      c.monsterType = type;
      // Plain round values shared by all kinds; a test that needs others sets them on the monster
      // it spawned.
      c.setSpeed(1.f);
      c.setHealth(100.f);
      c.attackPower = 10;
      c.walkSfx_clip = walkClip;
      c.attackSfx_clip = attackClip;
      // The order matters: the death sound is at index 0 and the tree's idle sound at index 1.
      c.deathSfx_clip = {deathClip, idleClip};

      auto& picture = scene.createObject("Picture", &root);
      auto& animator = picture.AddComponent<platform::Animator>();
      animator.keepStateOnDisable = true;
      animator.setController(testController());
      // Sits on the same object as the animator whose death clip fires DeathEvent.
      picture.AddComponent<deckguard::MonsterAnimEvents>();
      auto& body = scene.createObject("Body", &picture);
      body.AddComponent<platform::SpriteRenderer>().setSortingLayer("MonsterLayer1");
      // Nested under the body and on the same sorting layer, so a change of layer that stops at
      // the first sprite leaves a visible difference.
      auto& eye = scene.createObject("Eye", &body);
      eye.AddComponent<platform::SpriteRenderer>().setSortingLayer("MonsterLayer1");
      c.monsterSprite = &picture;

      auto& bar = scene.createObject("HealthBar", &root);
      bar.AddComponent<platform::Animator>().setController(barController());
      auto& frame = scene.createObject("Frame", &bar);
      // The fill lies two levels below the bar and is linked directly, so fill() needs no search
      // by name.
      c.healthFill = &scene.createObject("Fill", &frame);
      c.healthBar = &bar;

      auto& moving = scene.createObject("MovingRipples", &root);
      c.movingRippleFront = &scene.createObject("Front", &moving);
      c.movingRippleFront->AddComponent<platform::SpriteRenderer>();
      c.movingRipples = &moving;
      auto& death = scene.createObject("DeathRipple", &root);
      c.deathRippleFront = &scene.createObject("Front", &death);
      c.deathRippleFront->AddComponent<platform::SpriteRenderer>();
      c.deathRippleBack = &scene.createObject("Back", &death);
      c.deathRippleBack->AddComponent<platform::SpriteRenderer>();
      // Only the parent is switched off. Front and Back keep their own active flags, so switching
      // the parent on shows both. The skeleton, flame and coin text below start hidden in the same
      // way, while the moving ripples start visible.
      death.SetActive(false);
      c.deathRipple = &death;
      auto& skeleton = scene.createObject("Skeleton", &root);
      c.skeletonPicture = &scene.createObject("Bones", &skeleton);
      c.skeletonPicture->AddComponent<platform::SpriteRenderer>();
      skeleton.SetActive(false);
      c.monsterSkeleton = &skeleton;
      auto& flame = scene.createObject("Flame", &root);
      c.flamePicture = &scene.createObject("Fire", &flame);
      c.flamePicture->AddComponent<platform::SpriteRenderer>();
      flame.SetActive(false);
      c.fireFlameEffect = &flame;
      auto& coin = scene.createObject("CoinText", &root);
      coin.transform().setLocalPosition({0.f, 1.f, 0.f});
      // The text is set before the object is switched off, so it already reads +2 when the object
      // is first shown.
      coin.AddComponent<deckguard::MonsterCoinText>().setText("+2");
      coin.SetActive(false);
      c.coinScoreText = &coin;

      // The flying kinds may not walk by themselves and get a path follower instead, which relies
      // on the PathSystem added in the constructor. A new flying kind must be added to this
      // condition.
      if (type == Types::Wasper || type == Types::Dragon || type == Types::ElectricEye) {
        c.flyingMonster = true;
        c.setMoveAllowed(false);
        root.AddComponent<platform::PathFollower>();
      }
      return root;
    });
  }

  // A kind's catalogue id as templates carry it ("08"), through the game's own formatter.
  static std::string fmtId(Types type) { return platform::NumberFormat::twoDigits(static_cast<int>(type)); }
};

}  // namespace monstertest
