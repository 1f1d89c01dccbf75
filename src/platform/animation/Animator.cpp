// SPDX-License-Identifier: MIT
#include "platform/animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/animation/AnimationEventReceiver.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/animation/AnimatorLibrary.h"
#include "platform/core/Log.h"
#include "platform/render/SpriteRenderer.h"

namespace platform {

namespace {
using Type = AnimatorParameterType;
using Mode = AnimatorController::ConditionMode;
}  // namespace

// Plays a controller, which it only reads, on one object. setController resets the parameter
// values and the state and binds curves to parts; advance then moves the time, fires events, takes
// at most one transition and writes the pose. values_ and clipBindings_ run parallel to the
// controller's parameters and clips, so they must be rebuilt whenever the controller changes.
// Event handlers may call Play or setController, or switch the Animator off, in the middle of an
// advance; the generation_ counter reveals this. The destructor leaves the AnimationSystem's list
// because that list holds plain pointers.
Animator::~Animator() { AnimationSystem::remove(*this); }

void Animator::setController(const AnimatorController* controller) {
  // A controller without states counts as none, because state() indexes the state list and would
  // have nothing to return.
  if (controller != nullptr && controller->states().empty()) {
    Log::error("{}: Animator on \"{}\": the controller has no states", controller->source(), gameObject().name());
    controller = nullptr;
  }
  controller_ = controller;
  // The bindings point at curves of the old controller and the values follow its parameter order,
  // so none of them may survive the change.
  bindings_.clear();
  clipBindings_.clear();
  values_.clear();
  needsBind_ = false;
  // Counted here as well as in enter, which is not reached for a null controller: a handler that
  // takes the controller away still stops the running advance.
  ++generation_;
  if (controller_ == nullptr) return;
  resetParameters();
  enter(controller_->defaultState(), 0.f);
  // An Animator that is not awake yet keeps this flag and binds in Awake, or at the latest in its
  // first advance. An awake one binds at once, and bind clears the flag.
  needsBind_ = true;
  if (awake_) bind();
}

std::string Animator::missingPrefix() const {
  return missing_.empty() ? std::string{} : missing_ + " could not be loaded: ";
}

bool Animator::setController(std::string_view controllerName) {
  const AnimatorController* c = AnimatorLibrary::find(controllerName);
  if (c == nullptr) {
    // Remembered so that every call that finds no controller names the file that failed.
    missing_ = (AnimatorLibrary::folder() / (std::string(controllerName) + ".json")).string();
    return false;
  }
  missing_.clear();
  setController(c);
  return true;
}

void Animator::rebind() {
  if (controller_ != nullptr) bind();
}

void Animator::resetParameters() {
  const auto& params = controller_->parameters();
  values_.resize(params.size());
  for (std::size_t i = 0; i < params.size(); ++i) {
    // All three fields are filled whatever the parameter's type; the type later decides which one
    // is read.
    values_[i] = {.flag = params[i].defaultBool, .number = params[i].defaultFloat, .integer = params[i].defaultInt};
  }
}

void Animator::enter(int stateIndex, float normalizedTime) {
  state_ = stateIndex;
  // The position is given in clip lengths and kept in seconds: 0.5 in a clip of 2 seconds gives
  // 1.0. The state must be set first, since state() reads it.
  time_ = static_cast<double>(normalizedTime) * clipOf(state()).length;
  fresh_ = true;
  ++generation_;
}

// Builds one flat list of bindings for all clips and gives each clip a range in it. If clip 0 has
// three curves and one lacks its part, clip 0 gets [0, 2) and clip 1 begins at 2. Starting from an
// empty list lets rebind call this again at any time.
void Animator::bind() {
  needsBind_ = false;
  bindings_.clear();
  const auto& clips = controller_->clips();
  clipBindings_.assign(clips.size(), {});
  for (std::size_t ci = 0; ci < clips.size(); ++ci) {
    clipBindings_[ci].begin = static_cast<std::uint32_t>(bindings_.size());
    for (const AnimationCurve& curve : clips[ci].curves) {
      // An empty path means the Animator's own object.
      GameObject* part = curve.path.empty() ? &gameObject() : gameObject().find(curve.path);
      if (part == nullptr) {
        // The controller remembers which warnings were given, so several Animators that play it
        // report a missing part once between them.
        if (controller_->firstWarning("part", curve.path)) {
          Log::warning("{}: clip \"{}\": no part \"{}\" under \"{}\"; its curves are skipped", controller_->source(),
                       clips[ci].name, curve.path, gameObject().name());
        }
        continue;
      }
      SpriteRenderer* renderer = nullptr;
      if (AnimationCurve::info(curve.property).needsRenderer) {
        renderer = part->GetComponent<SpriteRenderer>();
        if (renderer == nullptr) {
          if (controller_->firstWarning("renderer", curve.path)) {
            Log::warning("{}: clip \"{}\": part \"{}\" of \"{}\" has no SpriteRenderer for its {} curve",
                         controller_->source(), clips[ci].name, curve.path, gameObject().name(),
                         AnimationCurve::info(curve.property).name);
          }
          // Skipped curves get no binding at all, so applyPose needs no check for a renderer that
          // was missing from the start.
          continue;
        }
      }
      curve.resolveSprites();
      bindings_.push_back({.curve = &curve, .part = part, .renderer = renderer});
    }
    clipBindings_[ci].end = static_cast<std::uint32_t>(bindings_.size());
  }
  receiver_ = gameObject().GetComponent<AnimationEventReceiver>();
}

int Animator::parameterSlot(std::string_view name, Type type, std::string_view call) const {
  if (controller_ == nullptr) {
    if (!warnedNoController_) {
      warnedNoController_ = true;
      Log::warning("{}Animator on \"{}\": {}(\"{}\") without a controller is ignored", missingPrefix(),
                   gameObject().name(), call, name);
    }
    return -1;
  }
  const int p = controller_->findParameter(name);
  if (p < 0) {
    if (controller_->firstWarning("parameter", name)) {
      Log::warning("{}: {}(\"{}\"): no such parameter; ignored", controller_->source(), call, name);
    }
    return -1;
  }
  const Type actual = controller_->parameters()[static_cast<std::size_t>(p)].type;
  // A trigger may be read through GetBool, but SetBool on a trigger is refused. The call's name is
  // what tells the two apart, as both ask for Type::Bool.
  const bool fits = actual == type || (type == Type::Bool && actual == Type::Trigger && call == "GetBool");
  if (!fits) {
    if (controller_->firstWarning(call, name)) {
      Log::warning("{}: {}(\"{}\"): the parameter is a {}; ignored", controller_->source(), call, name,
                   AnimatorController::typeName(actual));
    }
    return -1;
  }
  return p;
}

void Animator::SetTrigger(std::string_view name) {
  if (const int p = parameterSlot(name, Type::Trigger, "SetTrigger"); p >= 0)
    values_[static_cast<std::size_t>(p)].flag = true;
}

void Animator::ResetTrigger(std::string_view name) {
  if (const int p = parameterSlot(name, Type::Trigger, "ResetTrigger"); p >= 0) {
    values_[static_cast<std::size_t>(p)].flag = false;
  }
}

void Animator::SetBool(std::string_view name, bool value) {
  if (const int p = parameterSlot(name, Type::Bool, "SetBool"); p >= 0)
    values_[static_cast<std::size_t>(p)].flag = value;
}

bool Animator::GetBool(std::string_view name) const {
  const int p = parameterSlot(name, Type::Bool, "GetBool");
  return p >= 0 && values_[static_cast<std::size_t>(p)].flag;
}

void Animator::SetFloat(std::string_view name, float value) {
  if (const int p = parameterSlot(name, Type::Float, "SetFloat"); p >= 0) {
    values_[static_cast<std::size_t>(p)].number = value;
  }
}

float Animator::GetFloat(std::string_view name) const {
  const int p = parameterSlot(name, Type::Float, "GetFloat");
  return p >= 0 ? values_[static_cast<std::size_t>(p)].number : 0.f;
}

void Animator::SetInteger(std::string_view name, int value) {
  if (const int p = parameterSlot(name, Type::Int, "SetInteger"); p >= 0) {
    values_[static_cast<std::size_t>(p)].integer = value;
  }
}

int Animator::GetInteger(std::string_view name) const {
  const int p = parameterSlot(name, Type::Int, "GetInteger");
  return p >= 0 ? values_[static_cast<std::size_t>(p)].integer : 0;
}

void Animator::Play(std::string_view stateName, float normalizedTime) {
  if (controller_ == nullptr) {
    Log::warning("{}Animator on \"{}\": Play(\"{}\") without a controller is ignored", missingPrefix(),
                 gameObject().name(), stateName);
    return;
  }
  const int s = controller_->findState(stateName);
  if (s < 0) {
    if (controller_->firstWarning("Play", stateName)) {
      Log::warning("{}: Play(\"{}\"): no such state; ignored", controller_->source(), stateName);
    }
    return;
  }
  // A negative start is raised to 0. A start above 1 is kept: 2.5 puts a looping state halfway
  // through its third pass.
  enter(s, std::max(normalizedTime, 0.f));
}

std::string_view Animator::currentStateName() const {
  return controller_ ? std::string_view(state().name) : std::string_view{};
}

float Animator::normalizedTime() const {
  if (controller_ == nullptr) return 0.f;
  return static_cast<float>(time_ / clipOf(state()).length);
}

void Animator::advance(float dt) {
  // The tests are written as negated comparisons so that a NaN is turned away along with zero and
  // negative values.
  if (controller_ == nullptr || !(dt > 0.f) || !(speed > 0.f)) return;
  if (needsBind_) bind();
  const AnimatorController::State& s = state();
  double rate = s.speed;
  if (s.speedParameter >= 0) rate *= values_[static_cast<std::size_t>(s.speedParameter)].number;
  const double from = time_;
  // With dt 0.5, speed 2, a state speed of 1.5 and a speed parameter of 0.5, the time moves on by
  // 0.75 seconds. A negative rate acts as 0: the time stands still, but transitions are still
  // tested, so a condition can end the state.
  time_ += static_cast<double>(dt) * speed * std::max(rate, 0.0);
  // Taken and cleared before any event fires, because a handler that calls Play sets the flag
  // again for the state it enters.
  const bool includeStart = std::exchange(fresh_, false);
  // A handler replaced the state or switched the Animator off, so the times held here no longer
  // belong to what is playing.
  if (!fireEvents(from, time_, includeStart)) return;

  // One transition at most per advance: the new state's own transitions wait for the next one.
  // Time that ran past the exit point is dropped, not carried into the new state.
  if (const AnimatorController::Transition* t = chooseTransition(from, time_, includeStart)) {
    for (const auto& c : t->conditions) {
      // Only the triggers this transition tests are cleared; others stay set until a transition
      // uses them. It happens before the new state's events fire, so a trigger set by one of those
      // handlers is kept.
      if (c.mode == Mode::TriggerSet) values_[static_cast<std::size_t>(c.parameter)].flag = false;
    }
    enter(t->target, 0.f);
    // The start time is covered by the next call. Left set, the flag would let events at time 0
    // fire a second time in the following advance. It is cleared before the call so that a Play
    // from a handler can set it again.
    fresh_ = false;
    if (!fireEvents(0.0, 0.0, true)) return;
  }
  applyPose();
}

bool Animator::fireEvents(double from, double to, bool includeStart) {
  const AnimationClip& clip = clipOf(state());
  if (clip.events.empty()) return true;
  const std::uint32_t generation = generation_;
  // The start is left out and the end included, so that adjoining advances share no event: for 0.2
  // to 0.4 and then 0.4 to 0.6, an event at 0.4 fires in the first only.
  const auto passes = [&](double at) { return (at > from || (includeStart && at >= from)) && at <= to; };
  if (!state().loop) {
    // A clip that has ended fires nothing more: its events all lie at or before its end.
    for (const AnimationEvent& e : clip.events) {
      if (!passes(e.time)) continue;
      dispatch(e);
      // Checked before the loop touches the clip again, since the handler may have given the
      // Animator another controller.
      if (generation != generation_) return false;
    }
    return true;
  }
  // Pass k of a loop covers [k x length, (k + 1) x length]. An event at the end of a pass
  // and one at the start of the next both lie at the boundary and both fire there.
  const double length = clip.length;
  const auto first = static_cast<std::int64_t>(std::floor(from / length));
  const auto last = static_cast<std::int64_t>(std::floor(to / length));
  // A long frame can span several passes. With length 1, going from 0.9 to 2.1 visits passes 0, 1
  // and 2, and an event at 0.5 fires once, at 1.5, because 0.5 and 2.5 lie outside the interval.
  for (std::int64_t k = first; k <= last; ++k) {
    const double base = static_cast<double>(k) * length;
    for (const AnimationEvent& e : clip.events) {
      if (!passes(base + e.time)) continue;
      dispatch(e);
      if (generation != generation_) return false;
    }
  }
  return true;
}

void Animator::dispatch(const AnimationEvent& event) {
  AnimationEventReceiver* receiver = receiver_.get();
  if (receiver == nullptr) {
    // Receivers are usually added after the controller; look once per event, not per frame.
    receiver = gameObject().GetComponent<AnimationEventReceiver>();
    receiver_ = receiver;
  }
  if (receiver != nullptr && receiver->receive(event)) return;
  // Reached when there is no receiver or when receive returned false. Each function name is
  // reported once per controller.
  if (controller_->firstWarning("event", event.functionName)) {
    Log::warning("{}: event \"{}\" reached \"{}\", where nothing is bound to it", controller_->source(),
                 event.functionName, gameObject().name());
  }
}

const AnimatorController::Transition* Animator::chooseTransition(double from, double to, bool includeStart) const {
  for (const auto& t : controller_->anyStateTransitions()) {
    // Without this, an any-state transition on a bool that stays true would enter its own target
    // again in every advance and hold it at time 0.
    if (t.target == state_ && !t.canTransitionToSelf) continue;
    if (holds(t, from, to, includeStart)) return &t;
  }
  for (const auto& t : state().transitions) {
    if (holds(t, from, to, includeStart)) return &t;
  }
  return nullptr;
}

bool Animator::holds(const AnimatorController::Transition& t, double from, double to, bool includeStart) const {
  if (t.hasExitTime) {
    const double length = clipOf(state()).length;
    const double a = from / length;
    const double b = to / length;
    const double e = t.exitTime;
    if (!state().loop) {
      // Once the exit time is reached it stays reached, so a condition may come true later.
      if (b < e) return false;
    } else {
      // A loop offers the exit at e, e + 1, e + 2...: the transition may leave only in the
      // frame that passes one of them.
      if (b < e) return false;
      // The last exit point not after the end of this advance. With e 0.75, going from 0.7 to 1.8
      // gives 0.75 + floor(1.05) = 1.75, which was passed now, so the exit is open. Going from 0.8
      // to 1.2 gives 0.75, which was passed earlier, so it stays shut.
      const double point = e + std::floor(b - e);
      if (!(point > a || (includeStart && point >= a))) return false;
    }
  }
  const auto& params = controller_->parameters();
  // Every condition must hold; an empty list holds, which leaves the exit time alone to decide.
  for (const auto& c : t.conditions) {
    const Value& v = values_[static_cast<std::size_t>(c.parameter)];
    // Integers are compared as integers because a float cannot hold each of them: 16777217 would
    // round to 16777216.
    const bool isInt = params[static_cast<std::size_t>(c.parameter)].type == Type::Int;
    bool ok = false;
    switch (c.mode) {
      case Mode::TriggerSet:
      case Mode::IsTrue:
        ok = v.flag;
        break;
      case Mode::IsFalse:
        ok = !v.flag;
        break;
      case Mode::Greater:
        ok = isInt ? v.integer > c.intThreshold : v.number > c.threshold;
        break;
      case Mode::Less:
        ok = isInt ? v.integer < c.intThreshold : v.number < c.threshold;
        break;
      case Mode::Equals:
        ok = isInt ? v.integer == c.intThreshold : v.number == c.threshold;
        break;
      case Mode::NotEquals:
        ok = isInt ? v.integer != c.intThreshold : v.number != c.threshold;
        break;
    }
    if (!ok) return false;
  }
  return true;
}

void Animator::applyPose() {
  const AnimatorController::State& s = state();
  const AnimationClip& clip = clipOf(s);
  const Range range = clipBindings_[static_cast<std::size_t>(s.clip)];
  const double length = clip.length;
  // A loop wraps and any other state stops at the end of its clip: with length 2, time 5 samples
  // at 1 in a loop and at 2 otherwise. time_ itself keeps growing, as events and exit times count
  // whole passes.
  const auto t = static_cast<float>(s.loop ? std::fmod(time_, length) : std::min(time_, length));
  AnimationCurve::Value v{};
  for (std::uint32_t i = range.begin; i < range.end; ++i) {
    const Binding& b = bindings_[i];
    GameObject* part = b.part.get();
    if (part == nullptr) continue;
    const AnimationCurve& curve = *b.curve;
    curve.sample(t, v);
    Transform& tr = part->transform();
    // The curve's value replaces the old position, so the offset does not add up over frames: a
    // keyed x of 1 with an offset of 0.25 gives 1.25 each time.
    const Vec2 shift = part == &gameObject() ? ownPositionOffset : Vec2{};
    switch (curve.property) {
      case AnimatedProperty::Position: {
        const Vec3 p = tr.localPosition();
        // Curves key x and y only; z is read back and kept so that the part stays at its depth.
        tr.setLocalPosition({v[0] + shift.x, v[1] + shift.y, p.z});
        break;
      }
      case AnimatedProperty::PositionX: {
        const Vec3 p = tr.localPosition();
        tr.setLocalPosition({v[0] + shift.x, p.y, p.z});
        break;
      }
      case AnimatedProperty::PositionY: {
        const Vec3 p = tr.localPosition();
        tr.setLocalPosition({p.x, v[0] + shift.y, p.z});
        break;
      }
      case AnimatedProperty::Rotation:
        tr.setLocalEulerZ(v[0]);
        break;
      case AnimatedProperty::Scale: {
        const Vec3 sc = tr.localScale();
        tr.setLocalScale({v[0], v[1], sc.z});
        break;
      }
      case AnimatedProperty::ScaleX: {
        const Vec3 sc = tr.localScale();
        tr.setLocalScale({v[0], sc.y, sc.z});
        break;
      }
      case AnimatedProperty::ScaleY: {
        const Vec3 sc = tr.localScale();
        tr.setLocalScale({sc.x, v[0], sc.z});
        break;
      }
      case AnimatedProperty::Active:
        // Curves hold numbers, so on and off are split at 0.5, which itself counts as on. Visible
        // below uses the same rule.
        part->SetActive(v[0] >= 0.5f);
        break;
      case AnimatedProperty::Color:
      case AnimatedProperty::Alpha:
      case AnimatedProperty::Sprite:
      case AnimatedProperty::Visible: {
        SpriteRenderer* r = b.renderer.get();
        // The renderer was there at binding time but may have been destroyed since.
        if (r == nullptr) break;
        if (curve.property == AnimatedProperty::Color) {
          r->setColor({v[0], v[1], v[2], v[3]});
        } else if (curve.property == AnimatedProperty::Alpha) {
          Color c = r->color();
          c.a = v[0];
          r->setColor(c);
        } else if (curve.property == AnimatedProperty::Sprite) {
          // The sampled number is an index into the curve's sprites; the cast drops any fraction.
          r->setSprite(curve.sprite(static_cast<std::size_t>(v[0])));
        } else {
          r->setEnabled(v[0] >= 0.5f);
        }
        break;
      }
    }
  }
}

void Animator::Awake() {
  awake_ = true;
  if (needsBind_) bind();
}

void Animator::OnEnable() {
  AnimationSystem::add(*this);
  // The first enable does not restart anything, so parameters and a Play given before it are kept.
  if (wasDisabled_ && !keepStateOnDisable && controller_ != nullptr) {
    resetParameters();
    enter(controller_->defaultState(), 0.f);
  }
  wasDisabled_ = false;
}

void Animator::OnDisable() {
  AnimationSystem::remove(*this);
  wasDisabled_ = true;
  // An event handler that switches the Animator off thereby also stops the advance it was called
  // from, before a transition or a pose.
  ++generation_;
}

}  // namespace platform
