// SPDX-License-Identifier: MIT
#include "platform/core/Engine.h"

#include <algorithm>
#include <cassert>
#include <utility>

#include "platform/core/EventTrace.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace platform {

namespace {
Engine* gCurrent = nullptr;
}

// Makes this the engine that current() returns and resets the clocks, which are static and would
// otherwise carry over from an earlier engine.
Engine::Engine() {
  assert(gCurrent == nullptr && "only one Engine at a time");
  gCurrent = this;
  Time::reset();
  scene_.onComponentGone = [this](const Component& c) {
    for (auto& s : systems_) s->componentGone(c);
  };
}

Engine::~Engine() {
  // Objects go first, persistent ones too (their frames may refer to systems), then
  // systems, then routines.
  scene_.destroyAll();
  // The callback walks systems_, so it must not fire while the members are being destroyed.
  // gCurrent is cleared only after destroyAll(), so that code run by it can still reach current().
  scene_.onComponentGone = nullptr;
  gCurrent = nullptr;
}

Engine& Engine::current() {
  assert(gCurrent != nullptr && "no Engine");
  return *gCurrent;
}

bool Engine::exists() { return gCurrent != nullptr; }

void Engine::step(double realDt) {
  realDt = std::max(realDt, 0.0);
  ++Time::frameCount;
  // Only the delta is capped: after a long stall unscaledTime below still grows by the whole
  // realDt, while game time moves by the capped amount.
  Time::unscaledDeltaTime = static_cast<float>(std::min(realDt, static_cast<double>(Time::maximumDeltaTime)));
  Time::unscaledTime += realDt;
  Time::realtimeSinceStartup += realDt;
  // Negative factors count as 0, so game time never runs backwards. An unscaled delta of 0.1 with
  // timeScale 0.5 and fastForward 4 gives 0.2.
  Time::deltaTime = Time::unscaledDeltaTime * std::max(Time::timeScale, 0.f) * std::max(Time::fastForward, 0.f);
  Time::time += Time::deltaTime;

  for (auto& s : systems_) s->beginFrame();  // (1)
  runFixedSteps();                           // (2)
  scene_.startAndUpdate();                   // (3)
  routines_.resumeDue();                     // (4)
  routines_.runDueInvokes();
  for (auto& s : systems_) s->animate(Time::deltaTime, Time::unscaledDeltaTime);  // (5)
  scene_.lateUpdate();                                                            // (6)
  routines_.resumeEndOfFrame();                                                   // (7)

  for (auto& d : delayedDestroys_) {  // (8)
    // An object already gone leaves its Ref empty and is just dropped from the list below. The
    // small tolerance keeps rounding in the summed deltas from putting a due destroy off by a
    // frame.
    if (d.object && Time::time + 1e-6 >= d.at) {
      scene_.Destroy(*d.object);
      d.object.reset();
    }
  }
  std::erase_if(delayedDestroys_, [](const DelayedDestroy& d) { return !d.object; });
  // Runs after the loop above, so delayed destroys that came due are carried out in this same
  // frame. A screen load follows once the frame's updates are over, and render() then draws the
  // new screen.
  scene_.destroyPending();
  routines_.collect();
  applyPendingLoad();

  for (auto& s : systems_) s->render();  // (9)
}

// Catches fixedTime up with the frame's time, which step() has already advanced. With steps of
// 0.02, fixedTime 0.10 and frame time 0.15, it runs steps at 0.12 and 0.14 and leaves 0.01 for
// later frames. During a step Time::time and deltaTime hold the step's own values, so both are
// saved first and restored at the end.
void Engine::runFixedSteps() {
  const double frameTime = Time::time;
  const float frameDelta = Time::deltaTime;
  constexpr double kStep = Time::fixedDeltaTime;
  while (Time::fixedTime + kStep <= frameTime + 1e-7) {
    Time::fixedTime += kStep;
    Time::inFixedStep = true;
    Time::time = Time::fixedTime;
    Time::deltaTime = Time::fixedDeltaTime;
    scene_.fixedUpdate();
    for (auto& s : systems_) s->fixedStep(Time::fixedDeltaTime);
    Time::inFixedStep = false;
  }
  Time::time = frameTime;
  Time::deltaTime = frameDelta;
}

// Needs dt above 0, since otherwise step() does not advance the clock and the loop would not end.
void Engine::run(double seconds, double dt) {
  // The margin prevents an extra frame from rounding: ten steps of 0.1 add up to slightly less
  // than 1.0, and without it an eleventh would run.
  const double end = Time::realtimeSinceStartup + seconds - 1e-9;
  while (Time::realtimeSinceStartup < end) step(dt);
}

void Engine::registerTemplate(const std::string& name, TemplateBuilder builder) {
  templates_[name] = std::move(builder);
}

GameObject& Engine::Instantiate(const std::string& templateName, Vec3 position, Quat rotation, GameObject* parent) {
  // Lives until the return, so the object is parented and placed before the build ends and its
  // components awake. An unknown name still yields an object, empty and logged, because callers
  // get a reference.
  Scene::BuildScope scope(scene_);
  const auto it = templates_.find(templateName);
  GameObject* root = nullptr;
  if (it == templates_.end()) {
    Log::error("Instantiate: no template named \"{}\"", templateName);
    root = &scene_.createObject(templateName);
  } else {
    root = &it->second(scene_);
  }
  root->templateName_ = templateName;
  if (parent) root->transform().SetParent(&parent->transform(), false);
  root->transform().setPosition(position);
  root->transform().setRotation(rotation);
  return *root;
}

// Builds afresh from the template that original names; changes made to original since then are not
// copied.
GameObject& Engine::Instantiate(const GameObject& original, Vec3 position, Quat rotation, GameObject* parent) {
  return Instantiate(original.templateName(), position, rotation, parent);
}

void Engine::Destroy(GameObject& object, float delay) {
  if (delay <= 0.f) {
    scene_.Destroy(object);
    return;
  }
  // Due in game time, so the wait stands still while timeScale is 0. The Ref allows the object to
  // be destroyed earlier by other means.
  delayedDestroys_.push_back({Ref<GameObject>(object), Time::time + delay});
}

void Engine::registerScreen(const std::string& name, ScreenBuilder builder) { screens_[name] = std::move(builder); }

std::vector<std::string> Engine::screenNames() const {
  std::vector<std::string> names;
  names.reserve(screens_.size());
  for (const auto& entry : screens_) names.push_back(entry.first);
  return names;
}

// Only notes the request, which applyPendingLoad() carries out at the end of a step. The latest
// request wins: this drops a waiting asynchronous load, whose operation then never becomes done,
// and LoadSceneAsync() likewise clears a name noted here.
void Engine::LoadScene(const std::string& name) {
  pendingLoad_ = name;
  asyncLoad_.reset();
}

std::shared_ptr<AsyncOperation> Engine::LoadSceneAsync(const std::string& name) {
  asyncLoad_ = std::make_shared<AsyncOperation>();
  asyncLoad_->sceneName = name;
  asyncFramesLeft_ = kAsyncLoadFrames;
  pendingLoad_.clear();
  return asyncLoad_;
}

// Were kAsyncLoadFrames 4, progress would read 0.225, 0.45 and 0.675 on the first three calls, and
// the fourth would load the screen.
void Engine::applyPendingLoad() {
  if (asyncLoad_) {
    --asyncFramesLeft_;
    if (asyncFramesLeft_ > 0) {
      // Like a real loader, progress stops short of 1 until the screen is activated.
      asyncLoad_->progress = 0.9f * static_cast<float>(kAsyncLoadFrames - asyncFramesLeft_) / kAsyncLoadFrames;
      return;
    }
    // Moved out before loading, so a load requested by the screen's builder is kept for a later
    // frame and not overwritten. The exchange of pendingLoad_ below does the same.
    auto op = std::move(asyncLoad_);
    loadSceneNow(op->sceneName);
    op->progress = 1.f;
    op->isDone = true;
    return;
  }
  if (pendingLoad_.empty()) return;
  const std::string name = std::exchange(pendingLoad_, {});
  loadSceneNow(name);
}

void Engine::loadSceneNow(const std::string& name) {
  scene_.clearForLoad();
  ++screenLoads_;
  // Set before the builder runs and also for an unknown name, so activeScene_ already names the
  // new screen while it is being built; the old name is kept for missingScreen_.
  const std::string previous = std::exchange(activeScene_, name);
  const auto it = screens_.find(name);
  if (it == screens_.end()) {
    Log::error("LoadScene: no screen named \"{}\"", name);
    if (missingScreen_) {
      Scene::BuildScope scope(scene_);
      missingScreen_(scene_, name, previous);
    }
  } else {
    Scene::BuildScope scope(scene_);
    it->second(scene_);
  }
  if (EventTrace::enabled()) EventTrace::emit("screen", {{"name", name}});
}

}  // namespace platform
