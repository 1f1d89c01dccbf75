// SPDX-License-Identifier: MIT
#include "platform/animation/AnimatorController.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/animation/SchemaErrors.h"
#include "platform/content/ContentFile.h"

namespace platform {

namespace {

using nlohmann::json;
using Type = AnimatorParameterType;
using Mode = AnimatorController::ConditionMode;

// Turns a JSON description of a state machine into the index-based tables an Animator plays. load
// reads a file and passes its text to parse, parse passes the document to fromJson, and there a
// ControllerReader fills the tables, resolving names to positions. Problems are collected in one
// SchemaErrors instead of stopping at the first, and a controller is handed out only when there
// are none. The reading order matters: parameters, clips and state names must be in their tables
// before anything refers to them.
bool parseType(std::string_view s, Type& out) {
  for (Type t : {Type::Trigger, Type::Bool, Type::Float, Type::Int}) {
    if (s == AnimatorController::typeName(t)) {
      out = t;
      return true;
    }
  }
  return false;
}

}  // namespace

// Reads the whole file into the controller's tables, reporting every problem it meets.
class ControllerReader {
 public:
  ControllerReader(AnimatorController& c, SchemaErrors& e) : c_(c), errors_(e) {}

  // Parameters and clips come before the states that name them, and the default state and
  // any-state transitions come after, since both look up states. In another order, correct names
  // would be reported as unknown.
  void read(const json& root) {
    if (!root.is_object()) {
      errors_.add("", "a controller must be a JSON object");
      return;
    }
    errors_.checkKeys(root, {"parameters", "clips", "states", "defaultState", "anyState"}, "");
    readParameters(root);
    readClips(root);
    readStates(root);
    readDefaultState(root);
    if (const auto any = root.find("anyState"); any != root.end()) {
      readTransitions(*any, c_.anyState_, "anyState", true);
    }
  }

 private:
  void readParameters(const json& root) {
    const auto params = root.find("parameters");
    if (params == root.end()) return;
    if (!params->is_object()) {
      errors_.add("", "\"parameters\" must be an object of name: type");
      return;
    }
    for (const auto& [name, definition] : params->items()) {
      const std::string where = fmt::format("parameter \"{}\"", name);
      AnimatorController::Parameter p;
      p.name = name;
      // Two forms are accepted: "jump": "trigger", and {"type": "float", "default": 1.5} where a
      // start value is wanted. The pointer refers into the document, which outlives this loop.
      const json* defaultValue = nullptr;
      std::string typeText;
      if (definition.is_string()) {
        typeText = definition.get<std::string>();
      } else if (definition.is_object()) {
        errors_.checkKeys(definition, {"type", "default"}, where);
        typeText = errors_.string(definition, "type", where).value_or("");
        if (const auto d = definition.find("default"); d != definition.end()) defaultValue = &*d;
      } else {
        errors_.add(where, "must be a type name or {\"type\": ..., \"default\": ...}");
        continue;
      }
      if (!parseType(typeText, p.type)) {
        errors_.add(where, fmt::format("type must be trigger, bool, float or int, not \"{}\"", typeText));
        // A refused parameter gets no index, so conditions that name it are reported as unknown
        // parameters too.
        continue;
      }
      if (defaultValue != nullptr) readDefault(*defaultValue, p, where);
      // The size before the push is the position the parameter is about to take. Animator keeps
      // its values in the same order, so index and list must grow together.
      c_.parameterIndex_.emplace(p.name, static_cast<int>(c_.parameters_.size()));
      c_.parameters_.push_back(std::move(p));
    }
  }

  // A default must match the declared type. Cases that fit return at once; those that do not break
  // out to the shared message at the end. A trigger returns after a message of its own.
  void readDefault(const json& d, AnimatorController::Parameter& p, const std::string& where) {
    switch (p.type) {
      case Type::Trigger:
        errors_.add(where, "a trigger has no default");
        return;
      case Type::Bool:
        if (d.is_boolean()) {
          p.defaultBool = d.get<bool>();
          return;
        }
        break;
      case Type::Float:
        if (const auto v = SchemaErrors::floatOf(d)) {
          p.defaultFloat = *v;
          return;
        }
        break;
      case Type::Int:
        if (const auto v = SchemaErrors::intOf(d)) {
          p.defaultInt = *v;
          return;
        }
        break;
    }
    errors_.add(where, fmt::format("default does not fit a {} parameter", AnimatorController::typeName(p.type)));
  }

  void readClips(const json& root) {
    const auto clips = root.find("clips");
    if (clips == root.end()) return;
    if (!clips->is_object()) {
      errors_.add("", "\"clips\" must be an object of name: clip");
      return;
    }
    for (const auto& [name, clip] : clips->items()) {
      // States refer to clips by position, not by pointer, so the list may still grow when inline
      // and empty clips are appended later.
      clipIndex_.emplace(name, static_cast<int>(c_.clips_.size()));
      c_.clips_.push_back(AnimationClip::parse(clip, name, errors_, fmt::format("clip \"{}\"", name)));
    }
  }

  void readStates(const json& root) {
    const auto states = root.find("states");
    if (states == root.end() || !states->is_object() || states->empty()) {
      errors_.add("", "needs \"states\": an object of name: state with at least one state");
      return;
    }
    // Names first, so that a transition may name a state written further down.
    for (const auto& [name, definition] : states->items()) {
      c_.stateIndex_.emplace(name, static_cast<int>(c_.states_.size()));
      c_.states_.push_back({.name = name});
    }
    for (const auto& [name, definition] : states->items()) {
      // No state is added during this second loop, so the reference passed on stays valid while
      // the state is filled in.
      readState(definition, c_.states_[static_cast<std::size_t>(c_.findState(name))]);
    }
  }

  void readState(const json& j, AnimatorController::State& s) {
    const std::string where = fmt::format("state \"{}\"", s.name);
    if (!j.is_object()) {
      errors_.add(where, "must be an object");
      return;
    }
    errors_.checkKeys(j, {"clip", "speed", "speedParameter", "loop", "transitions"}, where);
    // Must come before "loop", whose default is taken from the clip found here: a state that
    // leaves "loop" out follows its clip, and one that gives it overrides the clip.
    s.clip = readStateClip(j, s.name, where);
    s.loop = errors_.boolean(j, "loop", c_.clips_[static_cast<std::size_t>(s.clip)].loop, where);
    s.speed = errors_.number(j, "speed", 1.f, where);
    if (s.speed < 0.f) {
      errors_.add(where, fmt::format("speed {} is negative", s.speed));
      // The error already rules the controller out; the value is only brought back into range for
      // the rest of the reading.
      s.speed = 0.f;
    }
    if (const auto param = errors_.string(j, "speedParameter", where)) {
      const int p = c_.findParameter(*param);
      if (p < 0) {
        errors_.add(where, fmt::format("speedParameter names unknown parameter \"{}\"", *param));
      } else if (c_.parameters_[static_cast<std::size_t>(p)].type != Type::Float) {
        errors_.add(where, fmt::format("speedParameter \"{}\" must be a float parameter", *param));
      } else {
        s.speedParameter = p;
      }
    }
    if (const auto t = j.find("transitions"); t != j.end()) readTransitions(*t, s.transitions, where, false);
  }

  // The state's clip: a name from "clips", an inline clip, or none (an empty clip).
  int readStateClip(const json& j, const std::string& stateName, const std::string& where) {
    const auto clip = j.find("clip");
    if (clip != j.end() && clip->is_string()) {
      const auto it = clipIndex_.find(clip->get<std::string>());
      if (it != clipIndex_.end()) return it->second;
      errors_.add(where, fmt::format("unknown clip \"{}\"", clip->get<std::string>()));
    } else if (clip != j.end() && clip->is_object()) {
      // An inline clip takes the state's name and is not entered in clipIndex_, so other states
      // cannot refer to it by that name.
      c_.clips_.push_back(AnimationClip::parse(*clip, stateName, errors_, fmt::format("{}: clip", where)));
      return static_cast<int>(c_.clips_.size()) - 1;
    } else if (clip != j.end()) {
      errors_.add(where, "\"clip\" must be a clip name or a clip object");
    }
    // Reached without a clip and also after an error, so the caller gets an index it can use in
    // either case. All such states share one empty clip, made when first needed.
    if (emptyClip_ < 0) {
      emptyClip_ = static_cast<int>(c_.clips_.size());
      c_.clips_.push_back(AnimationClip{});
    }
    return emptyClip_;
  }

  void readTransitions(const json& list, std::vector<AnimatorController::Transition>& out, const std::string& owner,
                       bool anyState) {
    if (!list.is_array()) {
      errors_.add(owner, "transitions must be a list");
      return;
    }
    int i = 0;
    // File order is kept, because an Animator takes the first transition that holds. Numbers in
    // messages start at 1 and count malformed entries as well, so they match the position in the
    // file.
    for (const json& t : list) readTransition(t, ++i, out, owner, anyState);
  }

  void readTransition(const json& j, int index, std::vector<AnimatorController::Transition>& out,
                      const std::string& owner, bool anyState) {
    std::string where = fmt::format("{}: transition #{}", owner, index);
    if (!j.is_object()) {
      errors_.add(where, "must be an object");
      return;
    }
    AnimatorController::Transition t;
    const auto to = errors_.string(j, "to", where);
    if (!to) {
      errors_.add(where, "needs \"to\": the name of a state");
      return;
    }
    where = fmt::format("{} to \"{}\"", where, *to);
    errors_.checkKeys(j, {"to", "conditions", "exitTime", "duration", "canTransitionToSelf"}, where);
    t.target = c_.findState(*to);
    // Reading goes on after a problem so that one load reports as many as possible; ok only
    // decides whether the transition is added at the end.
    bool ok = t.target >= 0;
    if (!ok) errors_.add(where, fmt::format("unknown state \"{}\"", *to));

    if (const auto e = j.find("exitTime"); e != j.end()) {
      const auto exitTime = SchemaErrors::floatOf(*e);
      if (!exitTime || *exitTime < 0.f) {
        errors_.add(where, "\"exitTime\" must be a number of 0 or more (1 = the end of the clip)");
        ok = false;
      } else {
        t.hasExitTime = true;
        // Measured in clip lengths and not limited to 1. In a state that does not loop, 1.5 with a
        // clip of 2 seconds is reached at 3 seconds, because state time runs on past the clip's
        // end.
        t.exitTime = *exitTime;
      }
    }
    t.duration = errors_.number(j, "duration", 0.f, where);
    // This leaves ok alone, yet the recorded error is enough to keep the whole controller from
    // being returned.
    if (t.duration < 0.f) errors_.add(where, "\"duration\" must not be negative");
    if (j.contains("canTransitionToSelf") && !anyState) {
      errors_.add(where, "\"canTransitionToSelf\" applies to anyState transitions only");
    }
    t.canTransitionToSelf = errors_.boolean(j, "canTransitionToSelf", false, where);

    if (const auto conditions = j.find("conditions"); conditions != j.end()) {
      if (!conditions->is_array()) {
        errors_.add(where, "\"conditions\" must be a list");
        ok = false;
      } else {
        int k = 0;
        for (const json& c : *conditions) {
          AnimatorController::Condition cond;
          if (readCondition(c, fmt::format("{}: condition #{}", where, ++k), cond)) {
            t.conditions.push_back(cond);
          } else {
            ok = false;
          }
        }
      }
    }
    // An empty "conditions" list counts as none. ok is tested first, so a transition whose only
    // condition was refused does not get this second, misleading message.
    if (ok && t.conditions.empty() && !t.hasExitTime) {
      errors_.add(where, "needs a condition or an exitTime (it would fire every frame)");
      ok = false;
    }
    if (ok) out.push_back(std::move(t));
  }

  // Checks the shape first, then lets the parameter's type decide which form is allowed: ["jump"]
  // for a trigger, ["grounded", true] for a bool, ["hp", "<", 3] for a number. On false, out may
  // be partly filled and the caller drops it.
  bool readCondition(const json& j, const std::string& where, AnimatorController::Condition& out) {
    // j[0] is read right below, so an empty list or a first entry that is not a string must be
    // turned away here.
    if (!j.is_array() || j.empty() || j.size() > 3 || !j[0].is_string()) {
      errors_.add(where,
                  "must be [\"trigger\"], [\"bool\", true|false] or [\"number\", \">\"|\"<\"|\"==\"|\"!=\", value]");
      return false;
    }
    const auto name = j[0].get<std::string>();
    out.parameter = c_.findParameter(name);
    if (out.parameter < 0) {
      errors_.add(where, fmt::format("unknown parameter \"{}\"", name));
      return false;
    }
    const Type type = c_.parameters_[static_cast<std::size_t>(out.parameter)].type;
    switch (type) {
      case Type::Trigger:
        if (j.size() == 1) {
          out.mode = Mode::TriggerSet;
          return true;
        }
        errors_.add(where, fmt::format("\"{}\" is a trigger: write [\"{}\"]", name, name));
        return false;
      case Type::Bool:
        if (j.size() == 2 && j[1].is_boolean()) {
          // The wanted value becomes part of the mode, so nothing has to be stored beside it.
          out.mode = j[1].get<bool>() ? Mode::IsTrue : Mode::IsFalse;
          return true;
        }
        errors_.add(where, fmt::format("\"{}\" is a bool: write [\"{}\", true] or [\"{}\", false]", name, name, name));
        return false;
      case Type::Float:
      case Type::Int:
        break;
    }
    // Also makes sure that j[2] converts to a float, which the assignment to threshold below
    // relies on.
    if (j.size() != 3 || !j[1].is_string() || !SchemaErrors::floatOf(j[2])) {
      errors_.add(where, fmt::format("\"{}\" is a {}: write [\"{}\", \">\", value] (or \"<\", \"==\", \"!=\")", name,
                                     AnimatorController::typeName(type), name));
      return false;
    }
    const auto op = j[1].get<std::string>();
    if (op == ">") {
      out.mode = Mode::Greater;
    } else if (op == "<") {
      out.mode = Mode::Less;
    } else if (op == "==") {
      out.mode = Mode::Equals;
    } else if (op == "!=") {
      out.mode = Mode::NotEquals;
    } else {
      errors_.add(where, fmt::format("comparison must be \">\", \"<\", \"==\" or \"!=\", not \"{}\"", op));
      return false;
    }
    // An int parameter is compared through intThreshold, so a number that intOf does not accept is
    // refused here, before its result is used below.
    if (type == Type::Int && !SchemaErrors::intOf(j[2])) {
      errors_.add(where, fmt::format("\"{}\" is an int: compare it with a whole number", name));
      return false;
    }
    out.threshold = *SchemaErrors::floatOf(j[2]);
    // For ["hp", "<", 3] on an int parameter both thresholds are 3, and the integer one is
    // compared. For a float parameter this field stays 0 and is not read.
    out.intThreshold = type == Type::Int ? *SchemaErrors::intOf(j[2]) : 0;
    return true;
  }

  void readDefaultState(const json& root) {
    const auto name = errors_.string(root, "defaultState", "");
    if (!name) {
      // Only a missing key is reported here; a key that is present but gave no name adds no
      // message at this point.
      if (!root.contains("defaultState")) errors_.add("", "missing \"defaultState\"");
      return;
    }
    c_.defaultState_ = c_.findState(*name);
    if (c_.defaultState_ < 0) {
      errors_.add("", fmt::format("defaultState names unknown state \"{}\"", *name));
      // findState gave -1, which must not remain as an index. The recorded error refuses the
      // controller in any case.
      c_.defaultState_ = 0;
    }
  }

  AnimatorController& c_;
  SchemaErrors& errors_;
  // Holds the names from "clips" only.
  std::map<std::string, int, std::less<>> clipIndex_;
  // Position of the shared empty clip, or -1 until a state needs it.
  int emptyClip_ = -1;
};

AnimatorController::LoadResult AnimatorController::fromJson(const json& j, const std::string& source,
                                                            std::string name) {
  SchemaErrors errors(source);
  auto c = std::make_unique<AnimatorController>();
  c->name_ = std::move(name);
  c->source_ = source;
  // The reader writes straight into the new controller, and may leave it half filled when it meets
  // errors.
  ControllerReader(*c, errors).read(j);
  LoadResult result;
  result.errors = errors.lines();
  // With any error the controller is freed on return and the result carries only the messages, so
  // callers test the pointer.
  if (errors.empty()) result.controller = std::move(c);
  return result;
}

AnimatorController::LoadResult AnimatorController::parse(std::string_view jsonText, const std::string& source) {
  std::string error;
  const auto j = content::parseJson(jsonText, source, error);
  // Text that cannot be parsed gives this single error, since there is no document to look through
  // for more.
  if (!j) return {nullptr, {error}};
  // The controller is named after its file without folder or extension: "rigs/hero.json" gives
  // "hero".
  return fromJson(*j, source, std::filesystem::path(source).stem().string());
}

AnimatorController::LoadResult AnimatorController::load(const std::filesystem::path& file) {
  // Binary mode hands the parser the file's bytes as they are, without translating line ends.
  std::ifstream in(file, std::ios::binary);
  if (!in) return {nullptr, {fmt::format("{}: cannot be read", file.string())}};
  std::ostringstream text;
  text << in.rdbuf();
  return parse(text.str(), file.string());
}

// These words are also what parseType accepts, so changing one changes the file format as well as
// the messages.
const char* AnimatorController::typeName(AnimatorParameterType type) {
  switch (type) {
    case Type::Trigger:
      return "trigger";
    case Type::Bool:
      return "bool";
    case Type::Float:
      return "float";
    case Type::Int:
      return "int";
  }
  return "?";
}

// Returns -1 for an unknown name, so callers must test for a negative result before using it as an
// index. findState does the same.
int AnimatorController::findParameter(std::string_view name) const {
  const auto it = parameterIndex_.find(name);
  return it == parameterIndex_.end() ? -1 : it->second;
}

int AnimatorController::findState(std::string_view name) const {
  const auto it = stateIndex_.find(name);
  return it == stateIndex_.end() ? -1 : it->second;
}

// True the first time a pair of kind and name is seen and false from then on, so callers log only
// when it is true. The kind keeps causes apart: a path warned about as "part" can still be warned
// about once as "renderer". The list is searched from the start, and it grows only by distinct
// pairs.
bool AnimatorController::firstWarning(std::string_view kind, std::string_view name) const {
  const auto seen = [&](const auto& w) { return w.first == kind && w.second == name; };
  if (std::any_of(warned_.begin(), warned_.end(), seen)) return false;
  warned_.emplace_back(kind, name);
  return true;
}

}  // namespace platform
