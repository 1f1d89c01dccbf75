// SPDX-License-Identifier: MIT
// Plays an AnimatorController on its object: keeps the parameter values and the current
// state, takes transitions, fires the clips' events on the object's AnimationEventReceiver
// and writes the keyed values into the named parts. The AnimationSystem advances every
// enabled Animator on an active object in frame phase 5, by game time or real time.
//
// One advance of dt seconds (see docs/animation.md for the exact rules):
//   1. nothing at all when `speed` is 0 or the clock gave no time (a game-time Animator while
//      timeScale is 0): no time passes, no event fires, no transition is taken;
//   2. the state's time moves on by dt x speed x state speed (x its speed parameter) and the
//      events passed on the way fire, each once per pass over its time;
//   3. the first transition that holds is taken (any-state ones first, then the state's own, in
//      file order); the triggers it tests are consumed and the new state starts at time 0,
//      firing its events at time 0 at once;
//   4. the current state's clip is written into the parts.
// Parts are looked up when the controller is assigned (or at Awake when assigned earlier) and
// held by handle; a part destroyed later is skipped. Nothing is allocated per frame.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/animation/AnimatorController.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace platform {

class AnimationEventReceiver;
class SpriteRenderer;

enum class AnimatorUpdateMode : std::uint8_t {
  Normal,        // game time: stands still while Time::timeScale is 0
  UnscaledTime,  // real time: runs on while the game clock is stopped (panels, dialogues)
};

class Animator : public Component {
 public:
  ~Animator() override;

  // Playback speed of the whole machine (0 freezes it; negative values act as 0).
  float speed = 1.f;
  AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
  // Off (the default): an Animator switched off (or whose object is deactivated) starts
  // again in the default state with default parameters when it comes back. On: it resumes.
  bool keepStateOnDisable = false;
  // Added to every position the clips give the Animator's own object (not its parts): a
  // figure placed a little aside from where its clips hold it (world units, local axes).
  Vec2 ownPositionOffset{};

  // Plays `controller` from its default state with default parameters. The controller must
  // outlive the Animator (the AnimatorLibrary's live for the whole process); nullptr stops.
  // The parts the clips name must exist by now (or by Awake); otherwise call rebind().
  void setController(const AnimatorController* controller);
  // The same with AnimatorLibrary::find(name); false (and nothing changes) when it fails.
  bool setController(std::string_view controllerName);
  const AnimatorController* controller() const { return controller_; }
  // Looks the parts up again (after the rig under this object was rebuilt).
  void rebind();

  // Parameters by name. An unknown name, or a call of the wrong kind for the parameter,
  // logs one warning per controller and name and is ignored (reads give false or 0).
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;  // also reads whether a trigger is set
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
  void SetInteger(std::string_view name, int value);
  int GetInteger(std::string_view name) const;

  // Switches to `state` at once, at `normalizedTime` (0 = its start; events at the start
  // time fire on the next advance). An unknown name logs a warning and changes nothing.
  void Play(std::string_view state, float normalizedTime = 0.f);

  // The current state (empty without a controller).
  std::string_view currentStateName() const;
  bool IsInState(std::string_view state) const { return controller_ != nullptr && currentStateName() == state; }
  // Seconds of state time since the state was entered (scaled by the speeds).
  double stateTime() const { return time_; }
  // stateTime / clip length: 1 at the end of the first pass, 2.5 halfway through a loop's
  // third pass. Keeps growing after a non-looping clip has ended.
  float normalizedTime() const;

  // Advances by `dt` seconds of the Animator's clock; the AnimationSystem calls it.
  void advance(float dt);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  // "<file> could not be loaded: " after a load by name failed, else "": for the warnings of
  // calls that find no controller.
  std::string missingPrefix() const;
  std::string missing_;  // the file of the controller a load by name could not use
  struct Value {
    bool flag = false;  // bools and triggers
    float number = 0.f;
    int integer = 0;
  };
  struct Binding {
    const AnimationCurve* curve = nullptr;
    Ref<GameObject> part;
    Ref<SpriteRenderer> renderer;  // colour, alpha, sprite and visibility curves
  };
  struct Range {
    std::uint32_t begin = 0;
    std::uint32_t end = 0;
  };

  const AnimatorController::State& state() const { return controller_->states()[static_cast<std::size_t>(state_)]; }
  const AnimationClip& clipOf(const AnimatorController::State& s) const {
    return controller_->clips()[static_cast<std::size_t>(s.clip)];
  }
  // Index of the named parameter if it is of `type`, else -1 (warning once).
  int parameterSlot(std::string_view name, AnimatorParameterType type, std::string_view call) const;
  void resetParameters();
  void enter(int stateIndex, float normalizedTime);
  void bind();
  // Fires the events of the current state in (from, to] (and at `from` itself when
  // `includeStart`); false when a handler changed the state or stopped the Animator.
  bool fireEvents(double from, double to, bool includeStart);
  void dispatch(const AnimationEvent& event);
  const AnimatorController::Transition* chooseTransition(double from, double to, bool includeStart) const;
  bool holds(const AnimatorController::Transition& t, double from, double to, bool includeStart) const;
  void applyPose();

  const AnimatorController* controller_ = nullptr;
  std::vector<Value> values_;
  int state_ = 0;
  double time_ = 0.0;
  bool fresh_ = true;  // the state's first advance also covers its start time
  // Bumped whenever the state is replaced from outside an advance's own steps (Play, a new
  // controller, a restart, switching off), so an advance interrupted by an event handler
  // stops there.
  std::uint32_t generation_ = 0;
  std::vector<Binding> bindings_;
  std::vector<Range> clipBindings_;  // per clip index
  Ref<AnimationEventReceiver> receiver_;
  bool awake_ = false;
  bool needsBind_ = false;
  bool wasDisabled_ = false;
  mutable bool warnedNoController_ = false;
};

}  // namespace platform
