// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/Log.h"
#include "platform/particles/ParticleSettingsLoader.h"

using namespace platform;
using nlohmann::json;

// Turns JSON into ParticleSettings and checks complete, empty, broken and misspelt input. fromJson
// works on parsed JSON plus a file name used in messages, while load finds and parses a file under
// the particles folder. A bad value yields no settings at all and a log line naming file and key,
// whereas an unknown key only warns. LogCapture gathers those lines so that the tests can search
// them.
TEST(ParticleSettingsLoader, ReadsEveryKey) {
  const auto s = ParticleSettingsLoader::fromJson(json::parse(R"({
    "duration": 0.5, "loop": false, "playOnAwake": false, "maxParticles": 40,
    "rate": 12, "bursts": [{"time": 0, "count": 30}, {"time": 0.25, "count": 5}],
    "lifetime": [0.4, 0.8], "speed": 3, "size": [0.1, 0.2], "rotation": [0, 360], "angularVelocity": [-90, 90],
    "shape": "circle", "direction": 45, "spread": 30, "radius": 0.2, "gravity": [0, -9.8],
    "sizeOverLifetime": [[0, 0.5], [0.3, 1], [1, 0]],
    "startColor": "#FFCC00", "endColor": "#FF000000",
    "sprite": "effects/spark", "sortingLayer": "Effects", "sortingOrder": 2,
    "simulationSpace": "world", "drawSpace": "canvas", "useUnscaledTime": true
  })"),
                                                  "victory.json");
  ASSERT_TRUE(s.has_value());
  EXPECT_EQ(s->duration, 0.5f);
  EXPECT_FALSE(s->loop);
  EXPECT_FALSE(s->playOnAwake);
  EXPECT_EQ(s->maxParticles, 40);
  EXPECT_EQ(s->rateOverTime, 12.f);
  ASSERT_EQ(s->bursts.size(), 2u);
  EXPECT_EQ(s->bursts[1].time, 0.25f);
  EXPECT_EQ(s->bursts[1].count, 5);
  EXPECT_EQ(s->startLifetime.min, 0.4f);
  EXPECT_EQ(s->startLifetime.max, 0.8f);
  // Speed was given as the single number 3, which becomes a range with equal ends.
  EXPECT_EQ(s->startSpeed.min, 3.f);
  EXPECT_EQ(s->startSpeed.max, 3.f);
  EXPECT_EQ(s->angularVelocity.min, -90.f);
  EXPECT_EQ(s->shape, ParticleShape::Circle);
  EXPECT_EQ(s->direction, 45.f);
  EXPECT_EQ(s->spread, 30.f);
  EXPECT_EQ(s->radius, 0.2f);
  EXPECT_EQ(s->gravity, (Vec2{0.f, -9.8f}));
  ASSERT_EQ(s->sizeOverLifetime.keys.size(), 3u);
  // 0.65 is halfway between the keys at 0.3 and 1, as 0.35 / 0.7 = 0.5, so the value lies halfway
  // between 1 and 0.
  EXPECT_FLOAT_EQ(s->sizeOverLifetime.evaluate(0.65f), 0.5f);
  // The green byte is CC, or 204, and 204 / 255 = 0.8.
  EXPECT_FLOAT_EQ(s->startColor.g, 0.8f);
  // With eight digits the last pair is the alpha, here 00; the leading FF is red.
  EXPECT_EQ(s->endColor.a, 0.f);
  EXPECT_EQ(s->sprite, "effects/spark");
  EXPECT_EQ(s->sortingLayer, "Effects");
  EXPECT_EQ(s->sortingOrder, 2);
  EXPECT_EQ(s->simulationSpace, SimulationSpace::World);
  EXPECT_EQ(s->drawSpace, DrawSpace::Canvas);
  EXPECT_TRUE(s->useUnscaledTime);
}

TEST(ParticleSettingsLoader, AnEmptyObjectGivesTheDefaults) {
  const auto s = ParticleSettingsLoader::fromJson(json::object(), "plain.json");
  ASSERT_TRUE(s.has_value());
  // Compared with a default-constructed value rather than a number, so changing that default needs
  // no edit here.
  EXPECT_EQ(s->maxParticles, ParticleSettings{}.maxParticles);
  EXPECT_EQ(s->sortingLayer, "Default");
}

TEST(ParticleSettingsLoader, BrokenValuesAreRefusedNamingTheFileAndKey) {
  struct Bad {
    const char* json;
    // Text the log must contain. The quotes are part of it, so a key cannot match inside a longer
    // one, and list entries carry their zero-based index.
    const char* key;
  };
  // Each entry is valid JSON, so the parse in the loop succeeds and the refusal comes from the
  // loader. Where a list is at fault the message must point at the entry: in the keys 0.5 then 0.2
  // the second one goes back in time, so index 1 is blamed.
  const Bad bad[] = {
      {R"({"duration": 0})", "\"duration\""},
      {R"({"duration": "long"})", "\"duration\""},
      {R"({"maxParticles": 0})", "\"maxParticles\""},
      {R"({"maxParticles": 2.5})", "\"maxParticles\""},
      {R"({"rate": -1})", "\"rate\""},
      {R"({"bursts": [{"time": 1.0, "count": 3}]})", "\"bursts[0]\""},
      {R"({"bursts": [{"time": 0, "count": -3}]})", "\"bursts[0]\""},
      {R"({"bursts": {"count": 3}})", "\"bursts\""},
      {R"({"lifetime": [2, 1]})", "\"lifetime\""},
      {R"({"lifetime": [-1, 1]})", "\"lifetime\""},
      {R"({"speed": [1, 2, 3]})", "\"speed\""},
      {R"({"shape": "square"})", "\"shape\""},
      {R"({"gravity": [0]})", "\"gravity\""},
      {R"({"sizeOverLifetime": [[0.5, 1], [0.2, 0]]})", "\"sizeOverLifetime[1]\""},
      {R"({"sizeOverLifetime": [[2, 1]]})", "\"sizeOverLifetime[0]\""},
      {R"({"startColor": "red"})", "\"startColor\""},
      {R"({"sortingLayer": "Sky"})", "\"sortingLayer\""},
      {R"({"simulationSpace": "screen"})", "\"simulationSpace\""},
      {R"({"loop": "yes"})", "\"loop\""},
      {R"([1, 2])", "must be a JSON object"},
  };
  for (const Bad& b : bad) {
    // A new capture for each case, so a message from an earlier one cannot satisfy the checks.
    LogCapture log;
    EXPECT_FALSE(ParticleSettingsLoader::fromJson(json::parse(b.json), "effects/smoke.json").has_value()) << b.json;
    EXPECT_TRUE(log.contains("effects/smoke.json")) << b.json;
    EXPECT_TRUE(log.contains(b.key)) << b.json;
  }
}

TEST(ParticleSettingsLoader, UnknownKeysWarnAndFilesLoadFromTheParticlesFolder) {
  // The process id keeps test runs that happen at the same time out of each other's folder.
  const auto root = std::filesystem::temp_directory_path() / ("deckguard_particles_test-" + std::to_string(::getpid()));
  std::filesystem::create_directories(root / "particles");
  // The temporary stream is destroyed at the end of the statement, which flushes and closes the
  // file before load reads it.
  std::ofstream(root / "particles" / "pop.json") << R"({"rate": 5, "rat": 6})";
  // Cut off after the colon, so parsing fails before any key is looked at.
  std::ofstream(root / "particles" / "broken.json") << R"({"rate": )";

  LogCapture log;
  // Only the bare name is passed; load adds the particles folder and the .json extension itself.
  const auto pop = ParticleSettingsLoader::load(root, "pop");
  ASSERT_TRUE(pop.has_value());
  EXPECT_EQ(pop->rateOverTime, 5.f);
  // The misspelt key is reported, yet the settings are still returned with the rate of 5 from the
  // correct one.
  EXPECT_TRUE(log.contains("unknown key \"rat\""));

  // One capture serves all three loads, which works because each message carries its own file
  // name.
  EXPECT_FALSE(ParticleSettingsLoader::load(root, "broken").has_value());
  EXPECT_TRUE(log.contains("broken.json: not valid JSON"));
  EXPECT_FALSE(ParticleSettingsLoader::load(root, "missing").has_value());
  EXPECT_TRUE(log.contains("missing.json: cannot be read"));
  std::filesystem::remove_all(root);
}
