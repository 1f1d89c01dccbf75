// SPDX-License-Identifier: MIT
// A headless battle field for the explosives' tests: an engine with input, UI, physics,
// animation and particles; a fresh progress store (tutorials done, every kind counted 5); the
// camera, the shooting area and the battle manager as the battle screen makes them; the
// explosives' templates from content/explosives.json, and the controller with its slots and
// buttons on a HUD canvas. Monsters carry only what the explosives look at: the controller
// with plenty of health and a collider tagged "Monster".
//
// The finger is moved in world units: `press` on a kind's button, `moveTo` and `release`
// feed the pointer through the same input the window's mouse uses.
#pragma once

#include <string>
#include <vector>

#include "battle/BattleState.h"
#include "battle/WaveSpawner.h"
#include "context/BattleContext.h"
#include "context/CoinCounter.h"
#include "explosives/DragController.h"
#include "explosives/PowerupButton.h"
#include "explosives/PowerupController.h"
#include "explosives/PowerupSlots.h"
#include "foundation/ProgressKeys.h"
#include "foundation/SoundManager.h"
#include "monsters/MonsterController.h"
#include "panels/BattlePanels.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/animation/AnimatorLibrary.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/particles/ParticleUpdateSystem.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/ProgressStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UISystem.h"
#include "player/PlayerController.h"
#include "player/WeaponCatalog.h"
#include "screens/ExplosiveTemplates.h"

namespace explosivestest {

using deckguard::DragController;
using deckguard::ExplosiveId;
using deckguard::MonsterController;
using deckguard::PowerupController;
using deckguard::WaveSpawner;
using platform::GameObject;
using platform::ProgressStore;
using platform::Vec2;
using platform::Vec3;

inline constexpr double kFrame = 1.0 / 60.0;
inline constexpr float kMonsterHealth = 10000.f;

// What the saved progress holds before the world is made.
struct Setup {
  bool battle = true;                             // "TuT" is 1; absent otherwise
  bool dynamite = true;                           // "DynamiteTutorial" is 1; absent otherwise
  std::vector<std::pair<std::string, int>> keys;  // more saved values
};

class ExplosivesWorld {
 public:
  // Slots as a player equips them; `counts` for every kind.
  explicit ExplosivesWorld(std::vector<int> slots = {1, 4, 8, 9}, int counts = 5, const Setup& setup = Setup{}) {
    ProgressStore::attach(&store);
    if (setup.battle) ProgressStore::SetInt(deckguard::keys::TuT, 1);
    if (setup.dynamite) ProgressStore::SetInt(deckguard::keys::DynamiteTutorial, 1);
    for (const auto& [key, value] : setup.keys) ProgressStore::SetInt(key, value);
    for (std::size_t i = 0; i < slots.size(); ++i)
      ProgressStore::SetInt(deckguard::keys::slotExplosiveId(static_cast<int>(i) + 1), slots[i]);
    for (int id = 1; id <= 10; ++id) ProgressStore::SetInt(deckguard::keys::explosiveAmmo(id), counts);
    platform::Random::seed(11);
    platform::AnimatorLibrary::setFolder(DECKGUARD_SOURCE_DIR "/content/animations");
    platform::SpriteLibrary::loadFolder(DECKGUARD_SOURCE_DIR "/content/art");
    platform::AudioLibrary::loadFolder(DECKGUARD_SOURCE_DIR "/content");
    engine.addSystem<platform::InputSystem>();
    engine.addSystem<platform::UISystem>();
    engine.addSystem<platform::AudioSystem>(platform::AudioSystem::openBackend(true));
    engine.addSystem<platform::PhysicsSystem>();
    engine.addSystem<platform::AnimationSystem>();
    engine.addSystem<platform::ParticleUpdateSystem>();
    content = deckguard::screens::ExplosiveTemplates::content();
    if (content != nullptr) deckguard::screens::ExplosiveTemplates::registerWith(engine, *content);

    platform::Scene& scene = engine.scene();
    platform::Scene::BuildScope scope(scene);
    scene.createObject("Main Camera").AddComponent<platform::Camera>();
    GameObject& area = scene.createObject("ShootingArea");
    area.setTag("ShootingArea");
    // The shipped shooting area (content/weapons.json): it ends above the explosive buttons.
    const deckguard::WeaponCatalog* weapons = deckguard::WeaponCatalog::get();
    const Vec2 areaAt = weapons != nullptr ? weapons->shootingArea().center : Vec2{2.2f, 0.8f};
    const Vec2 areaSize = weapons != nullptr ? weapons->shootingArea().size : Vec2{14.f, 8.4f};
    area.transform().setPosition({areaAt.x, areaAt.y, 0.f});
    area.AddComponent<platform::BoxCollider2D>(areaSize).setIsTrigger(true);

    auto& sound = scene.createObject("SoundManager");
    auto& effects = scene.createObject("GameEffects", &sound);
    auto& effectsSource = effects.AddComponent<platform::AudioSource>();
    soundManager = &sound.AddComponent<deckguard::SoundManager>();
    soundManager->gameEffectsSource = &effectsSource;
    auto& managers = scene.createObject("BattleState");
    managers.AddComponent<platform::AudioSource>();
    battle = &managers.AddComponent<deckguard::BattleState>();
    coins = &scene.createObject("CoinCounter").AddComponent<deckguard::CoinCounter>();

    hand = &scene.createObject("Hand");
    hand->transform().setPosition({-7.f, 1.5f, 0.f});
    canvas = &scene.createObject("HUD");
    canvas->AddComponent<platform::Canvas>();
    if (content != nullptr)
      controller = deckguard::screens::ExplosiveTemplates::buildBattle(scene, *canvas, &hand->transform(), *content);
  }

  ~ExplosivesWorld() {
    platform::Input::reset();
    ProgressStore::attach(nullptr);
  }
  ExplosivesWorld(const ExplosivesWorld&) = delete;
  ExplosivesWorld& operator=(const ExplosivesWorld&) = delete;

  deckguard::BattleContext& context() { return deckguard::BattleContext::of(engine.scene()); }

  // A monster standing at `at` (a collider tagged "Monster" of radius 0.3), in the live list.
  MonsterController& monster(Vec2 at, float health = kMonsterHealth) {
    platform::Scene& scene = engine.scene();
    platform::Scene::BuildScope scope(scene);
    auto& root = scene.createObject("Monster");
    root.setTag("Monster");
    root.transform().setPosition({at.x, at.y, 0.f});
    auto& c = root.AddComponent<MonsterController>();
    c.monsterType = MonsterController::MonsterTypes::Crocodile;
    c.setSpeed(0.f);
    c.setHealth(health);
    root.AddComponent<platform::CircleCollider2D>(0.3f);
    context().monsters.emplace_back(c);
    return c;
  }

  deckguard::PowerupButton& button(ExplosiveId id) const { return *controller->buttonFor(id); }
  static Vec2 screenOf(Vec2 world) { return platform::Camera::worldToScreen(world, {0.f, 0.f}); }

  // The finger goes down on a kind's button (one frame).
  void press(ExplosiveId id) {
    const auto* rect = button(id).gameObject().GetComponent<platform::UIRect>();
    finger = rect->worldRect().center();
    platform::Input::feedPointerDown(finger);
    frames(1);
  }
  // The finger moves to a world point (or a screen point) and stays a frame.
  void moveTo(Vec2 world) { moveToScreen(screenOf(world)); }
  void moveToScreen(Vec2 screen) {
    finger = screen;
    platform::Input::feedPointerMove(finger);
    frames(2);
  }
  void release() {
    platform::Input::feedPointerUp(finger);
    frames(1);
  }
  // A whole drag of a kind to a world point: press, a few moves, release.
  void drag(ExplosiveId id, Vec2 to) {
    press(id);
    const Vec2 from = finger;
    const Vec2 target = screenOf(to);
    for (int i = 1; i <= 4; ++i) moveToScreen(Vec2::lerp(from, target, static_cast<float>(i) / 4.f));
    release();
  }
  // The item being dragged (or flying), or nullptr.
  DragController* item() const {
    GameObject* o = controller->powerDragger.get();
    return o != nullptr ? o->GetComponent<DragController>() : nullptr;
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.step(kFrame);
  }
  void step(double seconds, double dt = kFrame) { engine.run(seconds, dt); }
  template <class F>
  void stepUntil(F done, double limit = 10.0) {
    const double start = platform::Time::time;
    while (!done() && platform::Time::time - start < limit) engine.step(kFrame);
  }

  // The live objects made from template `name`.
  std::vector<GameObject*> withTemplate(const std::string& name) {
    std::vector<GameObject*> out;
    for (GameObject* o : engine.scene().roots()) {
      if (o->templateName() == name && !o->destroyPending()) out.push_back(o);
    }
    return out;
  }

  platform::KeyValueStore store;
  platform::Engine engine;
  const deckguard::screens::ExplosiveContent* content = nullptr;
  deckguard::SoundManager* soundManager = nullptr;
  deckguard::BattleState* battle = nullptr;
  deckguard::CoinCounter* coins = nullptr;
  GameObject* hand = nullptr;
  GameObject* canvas = nullptr;
  PowerupController* controller = nullptr;
  Vec2 finger{};
};

}  // namespace explosivestest
