// SPDX-License-Identifier: MIT
// The battle's feedback (context/HitFeedback): what a hit, a death, a shot and a blow at the
// ship look like beyond the rules.
//
// - A hit: a small burst of sparks at the monster's body, the impact's thump (one for a frame's
//   hits and at most one in `kImpactSoundGap`, so a shotgun's pellets make one; none in a frame
//   in which a monster dies, whose death sound is the blow's), and, while the setting is on (read
//   at every hit, so a switch in the battle's settings holds from the next hit on), a
//   damage number that rises from its health bar and fades. Hits on one monster within a
//   moment (a flame's puffs, a shotgun's pellets) add up in one number. A number never rises
//   into the HUD's top band (over a flyer high on its path it rises less, or starts lower)
//   and stands whole inside the screen's sides.
// - A burn: what the fire takes is summed per monster and shown every `kBurnTickSeconds` as a
//   number in the flame's colour.
// - A death: a splash on the water or a poof in the air, and the coins it paid fly from the
//   body to the HUD's coin counter.
// - A blow at the ship: its pictures flash and the camera shakes a little.
//
// Everything is pooled: the screen's builder calls `build` once, which makes every object the
// feedback will ever show (numbers, bursts, coins) as inactive children; a hit reuses
// the oldest when all are busy, so the per-frame path allocates nothing. Randomness (a spark's
// direction, a coin's arc) comes from the feedback's own streams, never from the game's seeded
// Random, and nothing here emits events: with or without it the same seed plays the same
// battle.
//
// Hooks: Awake plugs it into the battle context (`feedback`), OnDestroy takes it out; Start
// (every HUD control placed) takes the controls along the HUD's top edge, whose lowest edge the
// numbers stay under; LateUpdate, once the frame's hits are in, plays their thump; Update
// moves the numbers, the coins and the flashes on real frames of game time (they stop with the
// game clock, like the battle).
//
// Ownership: the pooled objects are children of the feedback's object and go with it; the
// ship's pictures are parts of the ship, which outlives every hit of its screen (held by weak
// handle all the same). Units: world units, seconds of game time.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "context/HitFeedback.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/RandomStream.h"
#include "platform/particles/ParticleSettings.h"

namespace platform {
class AudioClip;
class GameObject;
class ParticleSystem;
class Scene;
class SpriteRenderer;
class TextRenderer;
class UIRect;
}  // namespace platform

namespace deckguard {

class BattleContext;

class BattleFeedback : public platform::Component, public HitFeedback {
 public:
  // The player's option of the damage numbers (foundation/PlayerOptions, the settings store's
  // "DamageNumbers"): 1 shows them, 0 not; on when absent.
  static constexpr std::string_view kDamageNumbersKey = "DamageNumbers";
  static bool damageNumbersOn();
  // Saves the choice (and flushes the settings store).
  static void setDamageNumbersOn(bool on);

  // What the feedback shows, given by the screen's builder from content (particles, art).
  struct Looks {
    std::optional<platform::ParticleSettings> impact;  // a hit's sparks
    std::optional<platform::ParticleSettings> splash;  // a death on the water
    std::optional<platform::ParticleSettings> poof;    // a death in the air
    std::string coinSprite;                            // a flying coin
    platform::GameObject* coinIcon = nullptr;          // the HUD's coin icon, where the coins fly
    platform::GameObject* hudCanvas = nullptr;         // the HUD, whose top band the numbers keep under
    const platform::AudioClip* impactSound = nullptr;  // a hit's thump
  };

  // Pool sizes: what a busy battle shows at once.
  static constexpr int kNumbers = 16;
  static constexpr int kImpacts = 8;
  static constexpr int kDeathBursts = 4;  // of each kind
  static constexpr int kCoins = 24;
  static constexpr int kBurns = 16;  // monsters burning at once whose fire damage is summed

  // Tuning.
  static constexpr float kNumberSeconds = 0.75f;
  static constexpr float kNumberRise = 0.9f;          // world units over its life
  static constexpr float kNumberMergeSeconds = 0.3f;  // hits closer than this add to one number
  static constexpr float kNumberFont = 0.38f;
  static constexpr float kCoinSeconds = 0.6f;
  static constexpr float kCoinStagger = 0.06f;
  static constexpr int kCoinsPerDeath = 5;  // at most; one coin per two paid
  static constexpr float kCoinSize = 0.36f;
  static constexpr float kShipFlashSeconds = 0.16f;
  static constexpr float kShipFlashGlow = 0.8f;
  static constexpr float kShakeGap = 0.3f;           // the ship's blows shake the camera at most this often
  static constexpr float kNumberLeastRise = 0.3f;    // under the HUD band a number rises at least this
  static constexpr float kNumberHalfHeight = 0.32f;  // half a number's height at its pop, outline included
  static constexpr float kNumberHalfWidth = 0.45f;   // half a three-figure number's width at its pop
  static constexpr float kBurnTickSeconds = 0.5f;    // a burning monster's number comes this often
  static constexpr float kImpactSoundGap = 0.06f;    // seconds of game time between two impact thumps
  static constexpr float kImpactVolume = 0.7f;
  // A burn's number: the palette's flame orange on the plum outline.
  static constexpr platform::Color kBurnColour{1.f, 0.56f, 0.2f, 1.f};

  // Makes the pools under this object. Allocates; once, when the screen is built.
  void build(platform::Scene& scene, const Looks& looks);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void Update() override;
  void LateUpdate() override;

  // HitFeedback.
  void monsterHit(const platform::GameObject& monster, platform::Vec3 place, platform::Vec3 top, float damage) override;
  void monsterBurnt(const platform::GameObject& monster, platform::Vec3 top, float damage) override;
  void monsterDied(platform::Vec3 place, platform::Vec3 top, bool inTheAir, std::int32_t coins) override;
  // The middle of a monster's body, between where it stands and its bar.
  static platform::Vec3 bodyOf(platform::Vec3 place, platform::Vec3 top) { return place + (top - place) * 0.45f; }
  void shipHit(platform::GameObject& ship) override;

  // For tests and pictures: how many numbers and coins are showing.
  int numbersShowing() const;
  int coinsFlying() const;
  bool showsNumbers() const { return damageNumbersOn(); }
  // The text of the newest number ("" when none), and where it stands now.
  std::string_view newestNumber() const;
  platform::Vec3 newestNumberPlace() const;
  // The highest world y a number's top may reach: under the HUD's top band (no band: none).
  float numberCeiling() const;
  // The highest top of a showing number, in world y (lowest float when none shows).
  float highestNumberTop() const;
  // How many impact thumps were played.
  int impactSoundsPlayed() const { return impactSounds_; }

 private:
  struct Number {
    platform::GameObject* object = nullptr;
    platform::TextRenderer* text = nullptr;
    const platform::GameObject* monster = nullptr;  // identity only, never dereferenced
    platform::Vec3 start;
    platform::Color colour{};
    float rise = 0.f;  // world units over its life
    float value = 0.f;
    float age = 0.f;
    bool live = false;
    bool burn = false;  // a fire's number: never merged with a hit's
  };
  struct Burn {
    const platform::GameObject* monster = nullptr;  // identity only, never dereferenced
    platform::Vec3 top;
    float sum = 0.f;    // fire damage not shown yet
    float since = 0.f;  // seconds since its last number
    float quiet = 0.f;  // seconds without fire damage
    bool live = false;
  };
  struct Coin {
    platform::GameObject* object = nullptr;
    platform::SpriteRenderer* sprite = nullptr;
    platform::Vec3 from;
    platform::Vec2 bend;  // the arc's sideways pull
    float delay = 0.f;
    float age = 0.f;
    bool live = false;
  };
  struct Bursts {
    std::vector<platform::ParticleSystem*> systems;
    std::size_t next = 0;
    void play(platform::Vec3 at);
  };

  void makeBursts(platform::Scene& scene, Bursts& into, const std::optional<platform::ParticleSettings>& settings,
                  int count, std::string_view name);
  void showNumber(const platform::GameObject& monster, platform::Vec3 at, float damage, bool burn);
  // Keeps a new number inside the screen's sides and under the HUD's top band.
  void placeOnScreen(Number& n) const;
  void stepNumbers(float dt);
  void stepBurns(float dt);
  void playImpactSound();
  void stepCoins(float dt);
  void stepShip(float dt);
  platform::Vec3 coinTargetInWorld() const;

  std::array<Number, kNumbers> numbers_{};
  std::array<Coin, kCoins> coins_{};
  std::array<Burn, kBurns> burns_{};
  Bursts impacts_, splashes_, poofs_;
  std::size_t nextNumber_ = 0, nextCoin_ = 0;
  const platform::UIRect* coinIcon_ = nullptr;  // a HUD control of the screen, outlives the coins
  platform::GameObject* hudCanvas_ = nullptr;
  std::vector<const platform::UIRect*> topBand_;  // the HUD's controls along the top edge (Start)
  const platform::AudioClip* impactSound_ = nullptr;
  double lastImpactSound_ = -1.0;  // game time of the last thump
  int impactSounds_ = 0;
  bool impactDue_ = false;       // a hit this frame asks for the thump
  bool deathThisFrame_ = false;  // a monster died this frame
  std::vector<platform::Ref<platform::SpriteRenderer>> shipParts_;
  platform::Ref<platform::GameObject> ship_;
  float shipFlash_ = 0.f;    // seconds of the ship's flash left
  double lastShake_ = -1.0;  // game time of the last shake
  platform::RandomStream random_{0x0fee'dbac'c0de'5eedULL};
  platform::Ref<BattleContext> battle_;
};

}  // namespace deckguard
