// SPDX-License-Identifier: MIT
#include "platform/animation/AnimationClip.h"

#include <fmt/format.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/animation/SchemaErrors.h"
#include "platform/core/Math.h"

namespace platform {

namespace {

using nlohmann::json;

// Reads one key's value into `out` (and `spriteName` for sprites); false when it does not
// fit the property.
bool readValue(const json& v, const AnimationCurve::PropertyInfo& info, AnimationCurve::Value& out,
               std::string& spriteName, std::string& problem) {
  // Values are written from out[0] upwards in channel order. The caller passes a zeroed array and
  // keeps just the first info.channels floats of it.
  switch (info.property) {
    case AnimatedProperty::Position:
    case AnimatedProperty::Scale:
      if (!v.is_array() || v.size() != 2 || !SchemaErrors::floatOf(v[0]) || !SchemaErrors::floatOf(v[1])) {
        problem = "value must be [x, y]";
        return false;
      }
      // The two trailing zeros are filler: Position and Scale have two channels, so readCurve
      // stores x and y and drops the rest.
      out = {*SchemaErrors::floatOf(v[0]), *SchemaErrors::floatOf(v[1]), 0.f, 0.f};
      return true;
    case AnimatedProperty::Color: {
      if (v.is_string()) {
        Color c;
        if (!Color::parseHtml(v.get_ref<const std::string&>().c_str(), c)) {
          problem = "colour text must be \"#RRGGBB\" or \"#RRGGBBAA\"";
          return false;
        }
        out = {c.r, c.g, c.b, c.a};
        return true;
      }
      // The whole shape is tested before any element is converted, because get<float> throws on an
      // element such as a text.
      const bool shape =
          v.is_array() && (v.size() == 3 || v.size() == 4) &&
          std::all_of(v.begin(), v.end(), [](const json& c) { return SchemaErrors::floatOf(c).has_value(); });
      if (!shape) {
        problem = "value must be [r, g, b], [r, g, b, a] or \"#RRGGBBAA\"";
        return false;
      }
      // Alpha defaults to opaque: [1, 0.5, 0] is stored as 1, 0.5, 0, 1.
      out = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v.size() == 4 ? v[3].get<float>() : 1.f};
      return true;
    }
    case AnimatedProperty::Sprite:
      if (!v.is_string() || v.get_ref<const std::string&>().empty()) {
        problem = "value must be a sprite name";
        return false;
      }
      // The name leaves through its own parameter and `out` stays untouched; readCurve then fills
      // out[0] with the key's index.
      spriteName = v.get<std::string>();
      return true;
    case AnimatedProperty::Active:
    case AnimatedProperty::Visible:
      if (!v.is_boolean()) {
        problem = "value must be true or false";
        return false;
      }
      // Curves hold nothing but floats, so a flag is kept as 1 or 0.
      out[0] = v.get<bool>() ? 1.f : 0.f;
      return true;
    // The single-number properties end here: one axis of position or scale, the rotation and the
    // alpha.
    default:
      if (!SchemaErrors::floatOf(v)) {
        problem = "value must be a number";
        return false;
      }
      out[0] = *SchemaErrors::floatOf(v);
      return true;
  }
}

// Appends one curve to `curves`, or nothing when its property or key list is unusable. A single
// bad key is milder: it is reported and skipped, and the remaining keys are kept. Key times are
// checked against clip.length, so the caller must have read the length first.
void readCurve(const json& j, int index, const AnimationClip& clip, std::vector<AnimationCurve>& curves,
               SchemaErrors& errors, std::string_view clipWhere) {
  std::string where = fmt::format("{}: curve #{}", clipWhere, index);
  if (!j.is_object()) {
    errors.add(where, "must be an object");
    return;
  }
  errors.checkKeys(j, {"path", "property", "interpolation", "keys"}, where);
  AnimationCurve curve;
  curve.path = errors.string(j, "path", where).value_or("");
  const auto propertyName = errors.string(j, "property", where);
  const AnimationCurve::PropertyInfo* info = propertyName ? AnimationCurve::findProperty(*propertyName) : nullptr;
  // A missing property also leaves `info` null, so it is told apart here, before *propertyName is
  // used in the messages below.
  if (!propertyName) {
    errors.add(where, "needs a \"property\"");
    return;
  }
  where = fmt::format("{} (\"{}\" {})", where, curve.path, *propertyName);
  if (info == nullptr) {
    errors.add(where, fmt::format("unknown property \"{}\"", *propertyName));
    return;
  }
  curve.property = info->property;
  curve.channels = info->channels;
  // The property sets the default mode; the optional "interpolation" text can then turn a blending
  // curve into a step curve, but cannot make a step-only one blend.
  curve.interpolation = info->stepOnly ? CurveInterpolation::Step : CurveInterpolation::Linear;
  if (const auto mode = errors.string(j, "interpolation", where)) {
    if (*mode == "step") {
      curve.interpolation = CurveInterpolation::Step;
    } else if (*mode != "linear") {
      // Only "linear" gets this far. On a step-only property it is reported, and the curve keeps
      // the Step mode set above.
      errors.add(where, fmt::format("interpolation must be \"linear\" or \"step\", not \"{}\"", *mode));
    } else if (info->stepOnly) {
      errors.add(where, fmt::format("{} keys are always \"step\"", info->name));
    }
  }

  const auto keys = j.find("keys");
  if (keys == j.end() || !keys->is_array() || keys->empty()) {
    errors.add(where, "needs \"keys\": a non-empty list of [time, value]");
    return;
  }
  int keyIndex = 0;
  for (const json& key : *keys) {
    ++keyIndex;
    const std::string keyWhere = fmt::format("{}: key #{}", where, keyIndex);
    if (!key.is_array() || key.size() != 2 || !SchemaErrors::floatOf(key[0])) {
      errors.add(keyWhere, "must be [time, value]");
      continue;
    }
    const float t = *SchemaErrors::floatOf(key[0]);
    // Both ends are allowed: in a clip of 2 s, keys at 0 and at 2 are accepted.
    if (t < 0.f || t > clip.length) {
      errors.add(keyWhere, fmt::format("time {} is outside the clip (0 to {})", t, clip.length));
      continue;
    }
    // The comparison is with the last accepted key, since rejected ones are never stored. Times 0,
    // 0.5, 0.3, 0.6 lose just the 0.3. Equal times pass and make a jump; sampleKeys needs this
    // order for its binary search.
    if (!curve.times.empty() && t < curve.times.back()) {
      errors.add(keyWhere, fmt::format("time {} comes before the previous key's {}", t, curve.times.back()));
      continue;
    }
    AnimationCurve::Value value{};
    std::string spriteName;
    std::string problem;
    if (!readValue(key[1], *info, value, spriteName, problem)) {
      errors.add(keyWhere, problem);
      continue;
    }
    if (info->property == AnimatedProperty::Sprite) {
      // The index is taken before the name is added, so the first accepted key gets 0 and the
      // second 1. Rejected keys never reach this line, which keeps spriteNames in step with
      // `times`.
      value[0] = static_cast<float>(curve.spriteNames.size());
      curve.spriteNames.push_back(std::move(spriteName));
    }
    curve.times.push_back(t);
    // Keys lie end to end without padding: with two channels, key k occupies values[2k] and
    // values[2k + 1]. Sampling relies on that stride.
    curve.values.insert(curve.values.end(), value.begin(), value.begin() + info->channels);
  }
  // A curve whose keys were all rejected is dropped, because sampling reads at least one key
  // without checking that there is one.
  if (!curve.times.empty()) curves.push_back(std::move(curve));
}

// Appends one event to the clip. Without a function name, or with a time that is missing or
// outside the clip, the event is dropped; faulty arguments are merely reported.
void readEvent(const json& j, int index, AnimationClip& clip, SchemaErrors& errors, std::string_view clipWhere) {
  const std::string where = fmt::format("{}: event #{}", clipWhere, index);
  if (!j.is_object()) {
    errors.add(where, "must be an object");
    return;
  }
  errors.checkKeys(j, {"time", "function", "int", "float", "string"}, where);
  AnimationEvent e;
  const auto function = errors.string(j, "function", where);
  if (!function || function->empty()) {
    errors.add(where, "needs a \"function\" name");
    return;
  }
  e.functionName = *function;
  const auto time = j.find("time");
  if (time == j.end() || !SchemaErrors::floatOf(*time)) {
    errors.add(where, fmt::format("\"{}\" needs a \"time\" in seconds", e.functionName));
    return;
  }
  e.time = *SchemaErrors::floatOf(*time);
  if (e.time < 0.f || e.time > clip.length) {
    errors.add(where, fmt::format("\"{}\" at {} is outside the clip (0 to {})", e.functionName, e.time, clip.length));
    return;
  }
  if (const auto it = j.find("int"); it != j.end()) {
    if (const auto whole = SchemaErrors::intOf(*it)) {
      e.intParameter = *whole;
    } else {
      // The event is still added, with its intParameter left at 0.
      errors.add(where, "\"int\" must be a whole number");
    }
  }
  e.floatParameter = errors.number(j, "float", 0.f, where);
  e.stringParameter = errors.string(j, "string", where).value_or("");
  clip.events.push_back(std::move(e));
}

}  // namespace

// Collects problems in `errors` instead of stopping, so one pass can report several. The length
// comes before curves and events because both check their times against it.
AnimationClip AnimationClip::parse(const json& j, std::string name, SchemaErrors& errors, std::string_view where) {
  AnimationClip clip;
  clip.name = std::move(name);
  if (!j.is_object()) {
    errors.add(where, "a clip must be an object");
    return clip;
  }
  errors.checkKeys(j, {"length", "loop", "curves", "events"}, where);
  // When the length is missing or too short, clip.length keeps its default of kEmptyStateLength,
  // and the times below are checked against that 1 s.
  const auto length = j.find("length");
  const auto lengthValue = length != j.end() ? SchemaErrors::floatOf(*length) : std::nullopt;
  if (!lengthValue) {
    errors.add(where, "needs a \"length\" in seconds");
  } else if (*lengthValue < kMinLength) {
    errors.add(where, fmt::format("length {} is shorter than {} s", *lengthValue, kMinLength));
  } else {
    clip.length = *lengthValue;
  }
  clip.loop = errors.boolean(j, "loop", false, where);

  if (const auto curves = j.find("curves"); curves != j.end()) {
    if (!curves->is_array()) {
      errors.add(where, "\"curves\" must be a list");
    } else {
      int i = 0;
      // Counting up before the call makes the messages start at "curve #1".
      for (const json& c : *curves) readCurve(c, ++i, clip, clip.curves, errors, where);
    }
  }
  if (const auto events = j.find("events"); events != j.end()) {
    if (!events->is_array()) {
      errors.add(where, "\"events\" must be a list");
    } else {
      int i = 0;
      for (const json& e : *events) readEvent(e, ++i, clip, errors, where);
    }
  }
  // Unlike keys, events may be listed in any order, so they are sorted once all are in: times 0.5,
  // 0, 0.2 become 0, 0.2, 0.5.
  std::stable_sort(clip.events.begin(), clip.events.end(),
                   [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
  return clip;
}

}  // namespace platform
