// SPDX-License-Identifier: MIT
// A small headless battle for the player's tests: the engine with input, UI, physics,
// animation and a recording sound backend; a camera, the sound service, a ship and a HUD
// canvas; and the player's pieces as the battle screen builds them from content/ (the
// figure's rig, its animations, the weapon buttons and the shooting area). Saved values are
// set on `store` before build().
#pragma once

#include <memory>
#include <string>

#include "context/BattleContext.h"
#include "explosives/PowerupController.h"
#include "foundation/SoundManager.h"
#include "platform/animation/AnimationEventReceiver.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorLibrary.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/ProgressStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"
#include "platform/ui/UISystem.h"
#include "player/PlayerBuilder.h"
#include "player/PlayerController.h"
#include "player/WeaponManager.h"
#include "player/WeaponSelection.h"
#include "screens/RigBuilder.h"

namespace playertest {

using deckguard::AllWeapons;
using deckguard::PlayerController;
using deckguard::WeaponManager;
using deckguard::WeaponSelection;

inline constexpr double kFrame = 1.0 / 60.0;
inline const std::string kContent = std::string(DECKGUARD_SOURCE_DIR) + "/content";
// A point of the field inside the shooting area, and one outside it (on the ship).
inline constexpr platform::Vec2 kField{4.f, -1.f};
inline constexpr platform::Vec2 kOnShip{-7.5f, 1.f};

class PlayerWorld {
 public:
  PlayerWorld() {
    platform::ProgressStore::attach(&store);
    static const bool contentLoaded = [] {
      platform::SpriteLibrary::loadFolder(kContent + "/art");
      platform::AudioLibrary::loadFolder(kContent);
      return true;
    }();
    (void)contentLoaded;
    platform::AnimatorLibrary::setFolder(kContent + "/animations");
    engine.addSystem<platform::InputSystem>();
    engine.addSystem<platform::UISystem>();
    engine.addSystem<platform::PhysicsSystem>();
    engine.addSystem<platform::AnimationSystem>();
    audio = &engine.addSystem<platform::AudioSystem>(std::make_unique<platform::NullAudioBackend>());
  }
  ~PlayerWorld() { platform::ProgressStore::attach(nullptr); }
  PlayerWorld(const PlayerWorld&) = delete;
  PlayerWorld& operator=(const PlayerWorld&) = delete;

  // Lays out the battle's player pieces and runs the frame in which they first become active.
  void build() {
    platform::Scene& scene = engine.scene();
    {
      platform::Scene::BuildScope scope(scene);
      deckguard::SoundManager::create(scene);
      scene.createObject("Main Camera").AddComponent<platform::Camera>();
      ship = &scene.createObject("Ship");
      ship->transform().setPosition({-7.f, 0.55f, 0.f});
      hud = &scene.createObject("HUD_Canvas");
      hud->AddComponent<platform::Canvas>();
      pieces = deckguard::PlayerBuilder::build(
          scene, *ship, *hud, "MonsterLayer6",
          [&scene](platform::GameObject& figure, std::string_view rig, std::string_view layer) {
            deckguard::screens::RigBuilder::build(scene, figure, rig, layer);
          });
    }
    frames(2);
  }

  PlayerController& player() const { return *pieces->player; }
  WeaponSelection& selection() const { return *pieces->selection; }
  WeaponManager& button(AllWeapons w) const { return *selection().buttonOf(w); }
  platform::Animator& figure() const { return *player().figureAnimator; }
  // Calls one of the figure's animation events, as its clips do.
  void event(const char* name) const {
    platform::AnimationEventReceiver::of(*pieces->figure).receive(platform::AnimationEvent{.functionName = name});
  }
  int sounds(std::string_view clip) const { return audio->nullBackend()->count(clip); }

  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.step(kFrame);
  }
  void step(double seconds) { engine.run(seconds, kFrame); }
  template <class F>
  bool stepUntil(F done, double limit = 10.0) {
    const double start = platform::Time::time;
    while (!done()) {
      if (platform::Time::time - start > limit) return false;
      engine.step(kFrame);
    }
    return true;
  }

  deckguard::BattleContext& battle() { return deckguard::BattleContext::of(engine.scene()); }
  static platform::Vec2 screenOf(platform::Vec2 world) { return platform::Camera::worldToScreen(world, {}); }
  // A press and release on a world point, a frame apart, then a few frames.
  void tap(platform::Vec2 world) {
    platform::Input::feedPointerDown(screenOf(world));
    frames(2);
    platform::Input::feedPointerUp(screenOf(world));
    frames(2);
  }
  // A press held on a world point for `seconds`, then released.
  void hold(platform::Vec2 world, double seconds) {
    platform::Input::feedPointerDown(screenOf(world));
    step(seconds);
    platform::Input::feedPointerUp(screenOf(world));
    frames(1);
  }
  // Taps a weapon button as the player does.
  void choose(AllWeapons w) {
    button(w).button->click();
    frames(1);
  }

  platform::KeyValueStore store;
  platform::Engine engine;
  platform::AudioSystem* audio = nullptr;
  platform::GameObject* ship = nullptr;
  platform::GameObject* hud = nullptr;
  std::optional<deckguard::PlayerPieces> pieces;
};

}  // namespace playertest
