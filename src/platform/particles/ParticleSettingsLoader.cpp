// SPDX-License-Identifier: MIT
#include "platform/particles/ParticleSettingsLoader.h"

#include <array>
#include <fstream>
#include <limits>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/content/ContentFields.h"
#include "platform/content/ContentFile.h"
#include "platform/core/Log.h"
#include "platform/render/SortingLayers.h"

namespace platform {

namespace {

using nlohmann::json;

// Numbers as the content reader takes them (platform/content): finite and within a float's
// range, whole numbers within 64 bits; anything else is not a number of the file.
bool isNumber(const nlohmann::json& v) { return content::Fields::asFloat(v).has_value(); }
// Yields 0 for anything that is not a number, so callers test isNumber first; a 0 by itself does
// not tell a bad value from a real zero.
float numberOf(const nlohmann::json& v) { return content::Fields::asFloat(v).value_or(0.f); }
bool isWhole(const nlohmann::json& v) { return content::Fields::asWholeNumber(v).has_value(); }
long long wholeOf(const nlohmann::json& v) { return content::Fields::asWholeNumber(v).value_or(0); }

constexpr float kInf = std::numeric_limits<float>::infinity();

// Serves only warnUnknownKeys: a key that fromJson reads but this list lacks would still take
// effect, yet be reported as ignored. "comment" and "name" are accepted without being read. The
// array size must grow with the list.
constexpr std::array<std::string_view, 28> kKeys = {
    "duration",
    "loop",
    "playOnAwake",
    "maxParticles",
    "rate",
    "bursts",
    "lifetime",
    "speed",
    "size",
    "rotation",
    "angularVelocity",
    "shape",
    "direction",
    "spread",
    "radius",
    "gravity",
    "sizeOverLifetime",
    "startColor",
    "endColor",
    "sprite",
    "glow",
    "sortingLayer",
    "sortingOrder",
    "simulationSpace",
    "drawSpace",
    "useUnscaledTime",
    "comment",
    "name",
};

// Reads one key at a time, logging every bad value with the file and key.
class Reader {
 public:
  // Keeps a reference and a view, not copies, so the JSON and the source name must outlive the
  // reader.
  Reader(const json& data, std::string_view source) : data_(data), source_(source) {}

  bool ok() const { return ok_; }

  // The pattern of all the readers below: an absent key leaves `out` at its default, and a bad
  // value is logged and leaves `out` as it was. Reading then goes on with the next key, so one
  // load reports the problems of several keys. A JSON null counts as present and fails the type
  // test.
  void number(std::string_view key, float& out, float min = -kInf, float max = kInf) {
    const json* v = find(key);
    if (v == nullptr) return;
    if (!isNumber(*v)) return fail(key, "must be a number");
    const float f = numberOf(*v);
    // Both bounds are allowed values. With a minimum of 0.01 and no maximum, 0 is refused with
    // "must be at least 0.01".
    if (f < min || f > max) {
      return fail(
          key, max == kInf ? fmt::format("must be at least {}", min) : fmt::format("must lie in [{}, {}]", min, max));
    }
    out = f;
  }

  void integer(std::string_view key, int& out, int min, int max) {
    const json* v = find(key);
    if (v == nullptr) return;
    if (!isWhole(*v)) return fail(key, "must be a whole number");
    const auto n = wholeOf(*v);
    // Compared as a 64-bit number before the cast; 4294967297 narrowed to a 32-bit int first could
    // pass as 1.
    if (n < min || n > max) return fail(key, fmt::format("must lie in [{}, {}]", min, max));
    out = static_cast<int>(n);
  }

  void boolean(std::string_view key, bool& out) {
    const json* v = find(key);
    if (v == nullptr) return;
    if (!v->is_boolean()) return fail(key, "must be true or false");
    out = v->get<bool>();
  }

  void text(std::string_view key, std::string& out) {
    const json* v = find(key);
    if (v == nullptr) return;
    if (!v->is_string()) return fail(key, "must be a string");
    out = v->get<std::string>();
  }

  // A number (min = max) or [min, max].
  void range(std::string_view key, FloatRange& out, float lowest = -kInf) {
    const json* v = find(key);
    if (v == nullptr) return;
    // Collected in a local so that a refused range leaves `out` whole: 2 gives {2, 2}, [1, 3]
    // gives {1, 3}, and [3, 1] is refused below.
    FloatRange r;
    if (isNumber(*v)) {
      r.min = r.max = numberOf(*v);
    } else if (v->is_array() && v->size() == 2 && isNumber((*v)[0]) && isNumber((*v)[1])) {
      r = {numberOf((*v)[0]), numberOf((*v)[1])};
    } else {
      return fail(key, "must be a number or [min, max]");
    }
    if (r.min > r.max) return fail(key, "has min above max");
    // Testing min is enough, since max is known to be no smaller by now.
    if (r.min < lowest) return fail(key, fmt::format("must not go below {}", lowest));
    out = r;
  }

  void vec2(std::string_view key, Vec2& out) {
    const json* v = find(key);
    if (v == nullptr) return;
    if (!v->is_array() || v->size() != 2 || !isNumber((*v)[0]) || !isNumber((*v)[1]))
      return fail(key, "must be [x, y]");
    out = {numberOf((*v)[0]), numberOf((*v)[1])};
  }

  void color(std::string_view key, Color& out) {
    const json* v = find(key);
    if (v == nullptr) return;
    // Parsed into a local, so `out` keeps its default when the text is refused.
    Color c;
    if (!v->is_string() || !Color::parseHtml(v->get_ref<const std::string&>().c_str(), c)) {
      return fail(key, R"(must be "#RRGGBB" or "#RRGGBBAA")");
    }
    out = c;
  }

  // Matches the names exactly, case included. A value that is not a string falls through to the
  // same error as an unknown name, which lists the choices, such as: must be "cone" or "circle".
  template <class E, std::size_t N>
  void choice(std::string_view key, E& out, const std::array<std::pair<std::string_view, E>, N>& names) {
    const json* v = find(key);
    if (v == nullptr) return;
    if (v->is_string()) {
      for (const auto& [name, value] : names) {
        if (v->get_ref<const std::string&>() == name) {
          out = value;
          return;
        }
      }
    }
    std::string allowed;
    for (const auto& [name, value] : names) allowed += fmt::format("{}\"{}\"", allowed.empty() ? "" : " or ", name);
    fail(key, "must be " + allowed);
  }

  // All or nothing: the first bad entry ends the reading and `out` keeps its old list. `duration`
  // must be the cycle length already read from the same file, because the times are checked
  // against it.
  void bursts(std::string_view key, std::vector<ParticleBurst>& out, float duration) {
    const json* v = find(key);
    if (v == nullptr) return;
    if (!v->is_array()) return fail(key, R"(must be a list of {"time": t, "count": n})");
    std::vector<ParticleBurst> read;
    for (std::size_t i = 0; i < v->size(); ++i) {
      const json& b = (*v)[i];
      const std::string where = fmt::format("{}[{}]", key, i);
      // The order of these tests matters: indexing a const JSON object with a key it lacks is
      // undefined, so contains() has to come before b["count"].
      if (!b.is_object() || !b.contains("count") || !isWhole(b["count"]) || wholeOf(b["count"]) < 0 ||
          wholeOf(b["count"]) > ParticleSettingsLoader::kMaxParticles) {
        return fail(where, "needs a whole \"count\" from 0 to the pool's limit");
      }
      // A missing time means the start of the cycle. A time of the wrong type also reads as 0
      // here, and the next line refuses it.
      const float time = b.contains("time") && isNumber(b["time"]) ? numberOf(b["time"]) : 0.f;
      if (b.contains("time") && !isNumber(b["time"])) return fail(where, "has a \"time\" that is not a number");
      // The end is excluded because emission covers half-open spans that stop at the duration: in
      // a cycle of 1 second, a burst at 1 would not fire.
      if (time < 0.f || time >= duration) return fail(where, "has a \"time\" outside [0, duration)");
      read.push_back({time, static_cast<int>(wholeOf(b["count"]))});
    }
    out = std::move(read);
  }

  void curve(std::string_view key, ParticleCurve& out) {
    const json* v = find(key);
    if (v == nullptr) return;
    if (!v->is_array()) return fail(key, "must be a list of [t, value]");
    ParticleCurve read;
    for (std::size_t i = 0; i < v->size(); ++i) {
      const json& k = (*v)[i];
      const std::string where = fmt::format("{}[{}]", key, i);
      if (!k.is_array() || k.size() != 2 || !isNumber(k[0]) || !isNumber(k[1]))
        return fail(where, "must be [t, value]");
      const float t = numberOf(k[0]);
      if (t < 0.f || t > 1.f) return fail(where, "has t outside [0, 1]");
      // Equal times pass and make a step: with keys (0.5, 1) and (0.5, 0), evaluate gives 1 at 0.5
      // and 0 after it.
      if (!read.keys.empty() && t < read.keys.back().t) return fail(where, "comes before the key ahead of it");
      read.keys.push_back({t, numberOf(k[1])});
    }
    out = std::move(read);
  }

  // Only warns and leaves ok_ alone, so a file with extra keys still loads.
  void warnUnknownKeys() const {
    for (const auto& [key, value] : data_.items()) {
      bool known = false;
      for (const std::string_view k : kKeys) known = known || k == key;
      if (!known) Log::warning("{}: unknown key \"{}\" ignored", source_, key);
    }
  }

  // Public because fromJson also reports a problem that no reader method checks. Nothing sets ok_
  // back to true, so a single failure decides the result of the load.
  void fail(std::string_view key, std::string_view what) {
    Log::error("{}: \"{}\" {}", source_, key, what);
    ok_ = false;
  }

 private:
  const json* find(std::string_view key) const {
    // The pointer refers into the caller's JSON, so it is valid only while that data stays
    // unchanged.
    const auto it = data_.find(key);
    return it == data_.end() ? nullptr : &*it;
  }

  const json& data_;
  std::string_view source_;
  bool ok_ = true;
};

constexpr std::array<std::pair<std::string_view, ParticleShape>, 2> kShapes = {{
    {"cone", ParticleShape::Cone},
    {"circle", ParticleShape::Circle},
}};
constexpr std::array<std::pair<std::string_view, SimulationSpace>, 2> kSimulationSpaces = {{
    {"local", SimulationSpace::Local},
    {"world", SimulationSpace::World},
}};
constexpr std::array<std::pair<std::string_view, DrawSpace>, 2> kDrawSpaces = {{
    {"world", DrawSpace::World},
    {"canvas", DrawSpace::Canvas},
}};

}  // namespace

std::optional<ParticleSettings> ParticleSettingsLoader::fromJson(const nlohmann::json& data, std::string_view source) {
  if (!data.is_object()) {
    Log::error("{}: a particle effect must be a JSON object", source);
    return std::nullopt;
  }
  ParticleSettings s;
  Reader r(data, source);
  r.warnUnknownKeys();
  // The same floor as kMinDuration in ParticleSystem.cpp, so a loaded duration passes through
  // configure() unchanged.
  r.number("duration", s.duration, 0.01f);
  r.boolean("loop", s.loop);
  r.boolean("playOnAwake", s.playOnAwake);
  r.integer("maxParticles", s.maxParticles, 1, kMaxParticles);
  r.number("rate", s.rateOverTime, 0.f);
  // Has to come after "duration". If that key was refused, the bursts are checked against the
  // default of 1 second.
  r.bursts("bursts", s.bursts, s.duration);
  r.range("lifetime", s.startLifetime, 0.f);
  r.range("speed", s.startSpeed);
  r.range("size", s.startSize, 0.f);
  r.range("rotation", s.startRotation);
  r.range("angularVelocity", s.angularVelocity);
  r.choice("shape", s.shape, kShapes);
  r.number("direction", s.direction);
  r.number("spread", s.spread, 0.f, 360.f);
  r.number("radius", s.radius, 0.f);
  r.vec2("gravity", s.gravity);
  r.curve("sizeOverLifetime", s.sizeOverLifetime);
  r.color("startColor", s.startColor);
  r.color("endColor", s.endColor);
  r.text("sprite", s.sprite);
  r.number("glow", s.glow, 0.f, 3.f);
  r.text("sortingLayer", s.sortingLayer);
  bool knownLayer = false;
  // Runs even when the key is absent, so the default name is looked up too. The lookup reports an
  // unknown name through the flag.
  sortingLayerIndex(s.sortingLayer, &knownLayer);
  if (!knownLayer) r.fail("sortingLayer", fmt::format("names no sorting layer (\"{}\")", s.sortingLayer));
  // The full int range: this refuses only numbers that an int cannot hold.
  r.integer("sortingOrder", s.sortingOrder, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
  r.choice("simulationSpace", s.simulationSpace, kSimulationSpaces);
  r.choice("drawSpace", s.drawSpace, kDrawSpaces);
  r.boolean("useUnscaledTime", s.useUnscaledTime);
  // Tested once at the end, after every key has had its chance to log; one bad value discards the
  // whole effect, not just that key.
  if (!r.ok()) return std::nullopt;
  return s;
}

std::optional<ParticleSettings> ParticleSettingsLoader::loadFile(const std::filesystem::path& file) {
  const std::string source = file.string();
  std::string error;
  const auto data = content::readJsonFile(file, error);
  if (!data) {
    Log::error("{}", error);
    return std::nullopt;
  }
  return fromJson(*data, source);
}

std::optional<ParticleSettings> ParticleSettingsLoader::load(const std::filesystem::path& contentRoot,
                                                             std::string_view name) {
  return loadFile(contentRoot / "particles" / (std::string(name) + ".json"));
}

}  // namespace platform
