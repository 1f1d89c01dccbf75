// SPDX-License-Identifier: MIT
// An animation state machine as authored in content/animations/<name>.json (the format is
// docs/animation.md): parameters with defaults, clips, states with their transitions,
// transitions from any state, and the default state. A controller is read once, checked as it
// is read, and then only read by the Animators that play it; the AnimatorLibrary owns the
// game's controllers for the whole process.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/animation/AnimationClip.h"

namespace platform {

enum class AnimatorParameterType : std::uint8_t { Trigger, Bool, Float, Int };

class AnimatorController {
 public:
  struct Parameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    bool defaultBool = false;
    float defaultFloat = 0.f;
    int defaultInt = 0;
  };

  enum class ConditionMode : std::uint8_t { TriggerSet, IsTrue, IsFalse, Greater, Less, Equals, NotEquals };
  struct Condition {
    int parameter = 0;  // index into parameters()
    ConditionMode mode = ConditionMode::TriggerSet;
    float threshold = 0.f;  // float parameters
    int intThreshold = 0;   // int parameters
  };

  struct Transition {
    int target = 0;                     // index into states()
    std::vector<Condition> conditions;  // all must hold
    bool hasExitTime = false;
    float exitTime = 0.f;              // normalized: 1 = the end of the state's clip
    float duration = 0.f;              // read and kept; switching is instant
    bool canTransitionToSelf = false;  // any-state transitions only
  };

  struct State {
    std::string name;
    int clip = 0;  // index into clips()
    float speed = 1.f;
    int speedParameter = -1;  // a float parameter multiplying `speed`, or -1
    bool loop = false;
    std::vector<Transition> transitions;  // tried in order after the any-state ones
  };

  // A controller, or the reasons it could not be read (each "<file>: <where>: <what>").
  struct LoadResult {
    std::unique_ptr<AnimatorController> controller;
    std::vector<std::string> errors;
    explicit operator bool() const { return controller != nullptr; }
  };

  // Reads a controller file; its name is the file's stem.
  static LoadResult load(const std::filesystem::path& file);
  // Reads a controller from JSON text; `source` names it in errors and becomes its name.
  static LoadResult parse(std::string_view jsonText, const std::string& source);
  static LoadResult fromJson(const nlohmann::json& json, const std::string& source, std::string name);

  const std::string& name() const { return name_; }
  const std::string& source() const { return source_; }
  const std::vector<Parameter>& parameters() const { return parameters_; }
  const std::vector<AnimationClip>& clips() const { return clips_; }
  const std::vector<State>& states() const { return states_; }
  const std::vector<Transition>& anyStateTransitions() const { return anyState_; }
  int defaultState() const { return defaultState_; }

  // "trigger", "bool", "float" or "int", as written in content.
  static const char* typeName(AnimatorParameterType type);

  // Index of the parameter or state with that name, or -1.
  int findParameter(std::string_view name) const;
  int findState(std::string_view name) const;

  // True the first time it is asked about (`kind`, `name`) for this controller: lets every
  // Animator playing it share one warning per mistake (e.g. an unknown parameter name).
  bool firstWarning(std::string_view kind, std::string_view name) const;

 private:
  friend class ControllerReader;

  std::string name_;
  std::string source_;
  std::vector<Parameter> parameters_;
  std::vector<AnimationClip> clips_;
  std::vector<State> states_;
  std::vector<Transition> anyState_;
  int defaultState_ = 0;
  std::map<std::string, int, std::less<>> parameterIndex_;
  std::map<std::string, int, std::less<>> stateIndex_;
  mutable std::vector<std::pair<std::string, std::string>> warned_;
};

}  // namespace platform
