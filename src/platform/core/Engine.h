// SPDX-License-Identifier: MIT
// The engine: one scene of objects, the clocks, routines, templates, screens and the
// systems, stepped one frame at a time. One Engine exists at a time (Engine::current()).
//
// Frame order of step():
//   (1) systems read input; (2) fixed steps of 0.02 s of game time, each FixedUpdate then
//   the systems' fixedStep (physics, trigger callbacks); (3) Start for components that have
//   not started (created before this frame), then Update; (4) due routines, then due
//   delayed calls; (5) systems animate; (6) LateUpdate; (7) end-of-frame waits;
//   (8) deferred destruction, then a pending screen load; (9) systems render.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Math.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/Scene.h"

namespace platform {

// A named builder that makes a fresh object tree: a monster kind, a projectile, a gift.
using TemplateBuilder = std::function<GameObject&(Scene&)>;
// A named builder that lays out a screen's objects.
using ScreenBuilder = std::function<void(Scene&)>;

// Progress of an asynchronous screen load; the loader polls it every frame.
struct AsyncOperation {
  std::string sceneName;
  float progress = 0.f;  // 0..1; reaches 1 when the screen is built
  bool isDone = false;
};

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& current();
  static bool exists();

  Scene& scene() { return scene_; }
  RoutineScheduler& routines() { return routines_; }

  // Runs one frame whose real duration is `realDt` seconds.
  void step(double realDt);
  // Runs frames of `dt` until `seconds` of real time have passed.
  void run(double seconds, double dt = 1.0 / 60.0);

  // Tells every component that the application went to the background (true) or came back
  // (false), or that it is about to end. Called between frames by the program's loop.
  void applicationPause(bool paused) { scene_.applicationPause(paused); }
  void applicationFocus(bool focused) { scene_.applicationFocus(focused); }
  void applicationQuit() { scene_.applicationQuit(); }

  template <class T, class... Args>
  T& addSystem(Args&&... args) {
    auto s = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *s;
    systems_.push_back(std::move(s));
    return ref;
  }
  template <class T>
  T* system() const {
    for (const auto& s : systems_) {
      if (auto* t = dynamic_cast<T*>(s.get())) return t;
    }
    return nullptr;
  }

  // Templates.
  void registerTemplate(const std::string& name, TemplateBuilder builder);
  bool hasTemplate(const std::string& name) const { return templates_.contains(name); }
  // Builds the template's tree, places it, runs Awake and OnEnable of the whole tree, and
  // returns the root. An unknown name is a programmer error: it logs and returns an empty
  // object named after it, so the caller never dangles.
  GameObject& Instantiate(const std::string& templateName, Vec3 position = {}, Quat rotation = {},
                          GameObject* parent = nullptr);
  // A fresh copy of a live object, built from the template it came from (its state is the
  // caller's to copy).
  GameObject& Instantiate(const GameObject& original, Vec3 position, Quat rotation, GameObject* parent = nullptr);

  // Destruction at the end of this frame, or after `delay` seconds of game time.
  void Destroy(GameObject& object, float delay = 0.f);
  void Destroy(Component& component) { scene_.Destroy(component); }

  // Screens.
  void registerScreen(const std::string& name, ScreenBuilder builder);
  // Builds the stand-in for a screen that was asked for by name but never registered; it is
  // told the missing name and the screen that was shown before. Without one, such a load
  // leaves an empty scene (and logs an error).
  using MissingScreenBuilder = std::function<void(Scene&, const std::string& missing, const std::string& previous)>;
  void setMissingScreen(MissingScreenBuilder builder) { missingScreen_ = std::move(builder); }
  bool hasScreen(const std::string& name) const { return screens_.contains(name); }
  // The registered screens' names, in name order.
  std::vector<std::string> screenNames() const;
  // Replaces the scene's objects (except persistent ones) with the named screen at the end
  // of this frame.
  void LoadScene(const std::string& name);
  // The same, spread over a few frames with progress reported.
  std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
  const std::string& activeSceneName() const { return activeScene_; }
  // Screens built so far (a reload of the same screen counts too).
  int screenLoads() const { return screenLoads_; }
  // Builds a screen at once (start-up and tests).
  void loadSceneNow(const std::string& name);

  // Number of frames an asynchronous load takes before the screen is built.
  static constexpr int kAsyncLoadFrames = 4;

 private:
  void applyPendingLoad();
  void runFixedSteps();

  Scene scene_;
  RoutineScheduler routines_;
  std::vector<std::unique_ptr<EngineSystem>> systems_;
  std::map<std::string, TemplateBuilder, std::less<>> templates_;
  std::map<std::string, ScreenBuilder, std::less<>> screens_;
  std::string activeScene_;
  int screenLoads_ = 0;
  MissingScreenBuilder missingScreen_;
  std::string pendingLoad_;
  std::shared_ptr<AsyncOperation> asyncLoad_;
  int asyncFramesLeft_ = 0;
  struct DelayedDestroy {
    Ref<GameObject> object;
    double at;
  };
  std::vector<DelayedDestroy> delayedDestroys_;
};

// Shorthands for game code, which always runs inside the current engine.
inline GameObject& Instantiate(const std::string& templateName, Vec3 position = {}, Quat rotation = {},
                               GameObject* parent = nullptr) {
  return Engine::current().Instantiate(templateName, position, rotation, parent);
}
inline void Destroy(GameObject& object, float delay = 0.f) { Engine::current().Destroy(object, delay); }
inline void Destroy(Component& component) { Engine::current().Destroy(component); }

}  // namespace platform
