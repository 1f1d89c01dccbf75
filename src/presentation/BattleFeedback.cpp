// SPDX-License-Identifier: MIT
#include "presentation/BattleFeedback.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "context/BattleContext.h"
#include "foundation/PlayerOptions.h"
#include "foundation/Services.h"
#include "foundation/SoundManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextRenderer.h"
#include "platform/ui/UIRect.h"
#include "presentation/CameraShake.h"

namespace deckguard {

using platform::GameObject;
using platform::Vec2;
using platform::Vec3;

namespace {

// Numbers, coins and flashes draw over the monsters and their bars, under the gifts.
constexpr std::string_view kLayer = "FrontMostLayer";
constexpr int kNumberOrder = 40;
constexpr int kCoinOrder = 45;
// A number's colours: the palette's sun yellow on the outline's plum.
constexpr platform::Color kNumberColour{1.f, 0.93f, 0.55f, 1.f};
constexpr platform::Color kNumberOutline{0.227f, 0.133f, 0.188f, 1.f};
constexpr float kNumberOutlineWidth = 0.035f;
constexpr float kNumberAbove = 0.25f;   // above the health bar
constexpr float kNumberAside = 0.45f;   // to the right of the bar's middle
constexpr float kNumberSpread = 0.15f;  // sideways, so that numbers in a row do not cover each other

// The HUD's controls along the top edge of the 1920 x 1080 canvas: the wave bar, the pause
// button, the coins, the labels and the ship's health (a panel or banner taller than this is not
// one of them).
constexpr float kCanvasTop = 1080.f;
constexpr float kCanvasWidth = 1920.f;
constexpr float kTopBandReach = 200.f;  // a control whose top is this close to the edge
constexpr float kTopBandTallest = 300.f;
constexpr float kBandMargin = 0.05f;  // world units between a number and the band

float easeOut(float t) { return 1.f - (1.f - t) * (1.f - t); }

// Short texts stay in the string's own buffer, so setting a number allocates nothing.
std::string numberText(float damage) {
  char buffer[12];
  const int whole = std::max(1, static_cast<int>(std::lround(damage)));
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, whole).ptr;
  return std::string(buffer, end);
}

}  // namespace

bool BattleFeedback::damageNumbersOn() { return PlayerOptions::isOn(PlayerOption::DamageNumbers); }

void BattleFeedback::setDamageNumbersOn(bool on) { PlayerOptions::set(PlayerOption::DamageNumbers, on); }

void BattleFeedback::Awake() {
  battle_ = BattleContext::of(*this);
  BattleContext::plug(battle_->feedback, this);
}

void BattleFeedback::OnDestroy() {
  if (battle_) BattleContext::unplug(battle_->feedback, this);
}

void BattleFeedback::Start() {
  // Every control is placed by now (the player's HUD options move them in the first frame; the
  // rectangles are read again at every number).
  topBand_.clear();
  if (hudCanvas_ == nullptr) return;
  std::vector<platform::UIRect*> rects;
  hudCanvas_->GetComponentsInChildren(rects, false);
  for (const platform::UIRect* r : rects) {
    const platform::Rect box = r->worldRect();
    if (box.max.y >= kCanvasTop - kTopBandReach && box.height() <= kTopBandTallest) topBand_.push_back(r);
  }
}

void BattleFeedback::build(platform::Scene& scene, const Looks& looks) {
  coinIcon_ = looks.coinIcon != nullptr ? looks.coinIcon->GetComponent<platform::UIRect>() : nullptr;
  hudCanvas_ = looks.hudCanvas;
  impactSound_ = looks.impactSound;
  for (Number& n : numbers_) {
    n.object = &scene.createObject("DamageNumber", &gameObject());
    n.text = &n.object->AddComponent<platform::TextRenderer>();
    n.text->fontSize = kNumberFont;
    n.text->box = {1.4f, 0.5f};
    n.text->color = kNumberColour;
    n.text->outlineColor = kNumberOutline;
    n.text->outlineWidth = kNumberOutlineWidth;
    n.text->setSortingLayer(kLayer);
    n.text->sortingOrder = kNumberOrder;
    n.object->SetActive(false);
  }
  for (Coin& c : coins_) {
    c.object = &scene.createObject("FlyingCoin", &gameObject());
    c.sprite = &c.object->AddComponent<platform::SpriteRenderer>();
    c.sprite->setSprite(looks.coinSprite);
    c.sprite->setSortingLayer(kLayer);
    c.sprite->setSortingOrder(kCoinOrder);
    if (const platform::Sprite* s = c.sprite->sprite(); s != nullptr && s->size.x > 0.f) {
      const float k = kCoinSize / s->size.x;
      c.object->transform().setLocalScale({k, k, 1.f});
    }
    c.object->SetActive(false);
  }
  makeBursts(scene, impacts_, looks.impact, kImpacts, "ImpactBurst");
  makeBursts(scene, splashes_, looks.splash, kDeathBursts, "DeathSplash");
  makeBursts(scene, poofs_, looks.poof, kDeathBursts, "DeathPoof");
}

void BattleFeedback::makeBursts(platform::Scene& scene, Bursts& into,
                                const std::optional<platform::ParticleSettings>& settings, int count,
                                std::string_view name) {
  if (!settings) return;
  platform::ParticleSettings s = *settings;
  s.playOnAwake = false;
  s.loop = false;
  for (int i = 0; i < count; ++i) {
    GameObject& o = scene.createObject(std::string(name), &gameObject());
    auto& system = o.AddComponent<platform::ParticleSystem>(s);
    // Each burst its own stream: the sparks never draw from the game's Random.
    system.useOwnRandom(random_.range(0, 1 << 30) * 2654435761ULL + static_cast<std::uint64_t>(i));
    into.systems.push_back(&system);
  }
}

void BattleFeedback::Bursts::play(Vec3 at) {
  if (systems.empty()) return;
  platform::ParticleSystem& system = *systems[next];
  next = (next + 1) % systems.size();
  system.Stop(true);  // the oldest is taken over when every one is busy
  system.transform().setPosition(at);
  system.Play();
}

// ---- Hits -----------------------------------------------------------------------------------

void BattleFeedback::monsterHit(const GameObject& monster, Vec3 place, Vec3 top, float damage) {
  if (!(damage > 0.f)) return;
  impacts_.play(bodyOf(place, top));
  impactDue_ = true;
  if (damageNumbersOn()) showNumber(monster, top, damage, false);
}

void BattleFeedback::LateUpdate() {
  // The frame's hits are in: one thump for them, unless a monster died in the frame, whose
  // death sound is the blow's (a thump under it would only crowd the loudest moments).
  if (impactDue_ && !deathThisFrame_) playImpactSound();
  impactDue_ = false;
  deathThisFrame_ = false;
}

void BattleFeedback::playImpactSound() {
  // One thump for the pellets of a volley and the puffs of a flame: the rest of the moment's
  // hits are heard in it.
  const double now = platform::Time::time;
  if (impactSound_ == nullptr || (lastImpactSound_ >= 0.0 && now - lastImpactSound_ < kImpactSoundGap)) return;
  SoundManager* sound = Services::sound();
  if (sound == nullptr) return;
  lastImpactSound_ = now;
  ++impactSounds_;
  sound->PlaySoundEffect(impactSound_, kImpactVolume);
}

void BattleFeedback::monsterBurnt(const GameObject& monster, Vec3 top, float damage) {
  if (!(damage > 0.f)) return;
  Burn* free = nullptr;
  for (Burn& b : burns_) {
    if (b.live && b.monster == &monster) {
      b.sum += damage;
      b.top = top;
      b.quiet = 0.f;
      return;
    }
    if (!b.live && free == nullptr) free = &b;
  }
  if (free == nullptr) return;  // more fires than the pool: the rest burn unnumbered
  // The first number comes a tick after the fire caught.
  *free = Burn{.monster = &monster, .top = top, .sum = damage, .since = 0.f, .quiet = 0.f, .live = true};
}

void BattleFeedback::stepBurns(float dt) {
  for (Burn& b : burns_) {
    if (!b.live) continue;
    b.since += dt;
    b.quiet += dt;
    // A fire that went out (or a monster that went) shows what it took since its last number.
    const bool over = b.quiet > kBurnTickSeconds;
    if (b.since >= kBurnTickSeconds || over) {
      if (b.sum >= 0.5f && damageNumbersOn() && b.monster != nullptr) showNumber(*b.monster, b.top, b.sum, true);
      b.sum = 0.f;
      b.since = 0.f;
    }
    if (over) b.live = false;
  }
}

void BattleFeedback::showNumber(const GameObject& monster, Vec3 at, float damage, bool burn) {
  // A young number of the same monster takes the hit, so a burst of puffs reads as one sum.
  for (Number& n : numbers_) {
    if (n.live && !burn && !n.burn && n.monster == &monster && n.age < kNumberMergeSeconds) {
      n.value += damage;
      n.text->setText(numberText(n.value));
      return;
    }
  }
  // A free one, else the oldest.
  Number* pick = nullptr;
  for (Number& n : numbers_) {
    if (!n.live) {
      pick = &n;
      break;
    }
  }
  if (pick == nullptr) {
    pick = &numbers_[nextNumber_];
    nextNumber_ = (nextNumber_ + 1) % numbers_.size();
  }
  Number& n = *pick;
  n.monster = &monster;
  n.value = damage;
  n.age = 0.f;
  n.live = true;
  n.burn = burn;
  n.colour = burn ? kBurnColour : kNumberColour;
  // Beside the middle of the bar, where a dead monster's coin text ("+2") rises; a fire's
  // number on the other side, so that it and the hits' numbers stand apart.
  const float aside = burn ? -kNumberAside : kNumberAside;
  n.start = at + Vec3{aside + random_.range(-kNumberSpread, kNumberSpread), kNumberAbove, 0.f};
  n.rise = kNumberRise;
  placeOnScreen(n);
  n.text->setText(numberText(damage));
  n.text->color = n.colour;
  n.object->transform().setPosition(n.start);
  n.object->transform().setLocalScale(Vec3::one());
  n.object->SetActive(true);
}

float BattleFeedback::numberCeiling() const {
  float bottom = std::numeric_limits<float>::max();
  for (const platform::UIRect* r : topBand_) {
    if (r->gameObject().activeInHierarchy()) bottom = std::min(bottom, r->worldRect().min.y);
  }
  if (bottom == std::numeric_limits<float>::max()) return std::numeric_limits<float>::max();
  const platform::Camera* camera = platform::Camera::main();
  const Vec2 at{0.f, bottom};
  const Vec2 w = camera != nullptr ? camera->screenToWorld(at) : platform::Camera::screenToWorld(at, {});
  return w.y - kBandMargin;
}

void BattleFeedback::placeOnScreen(Number& n) const {
  // A monster coming in at the edge of the screen: its number stands inside it, whole.
  const platform::Camera* camera = platform::Camera::main();
  const Vec2 left =
      camera != nullptr ? camera->screenToWorld({0.f, 0.f}) : platform::Camera::screenToWorld({0.f, 0.f}, {});
  const Vec2 right = camera != nullptr ? camera->screenToWorld({kCanvasWidth, 0.f})
                                       : platform::Camera::screenToWorld({kCanvasWidth, 0.f}, {});
  n.start.x = std::clamp(n.start.x, left.x + kNumberHalfWidth, right.x - kNumberHalfWidth);
  // Over a flyer high on its path the number rises less, and if need be starts lower, so that
  // it never rises into the HUD (where it would read as part of the coins or the wave bar).
  const float highestMiddle = numberCeiling() - kNumberHalfHeight;
  if (n.start.y + n.rise <= highestMiddle) return;
  n.rise = std::max(kNumberLeastRise, highestMiddle - n.start.y);
  n.start.y = std::min(n.start.y, highestMiddle - n.rise);
}

float BattleFeedback::highestNumberTop() const {
  float top = std::numeric_limits<float>::lowest();
  for (const Number& n : numbers_) {
    if (n.live) top = std::max(top, n.object->transform().position().y + kNumberHalfHeight);
  }
  return top;
}

void BattleFeedback::stepNumbers(float dt) {
  for (Number& n : numbers_) {
    if (!n.live) continue;
    n.age += dt;
    const float t = n.age / kNumberSeconds;
    if (t >= 1.f) {
      n.live = false;
      n.object->SetActive(false);
      continue;
    }
    n.object->transform().setPosition(n.start + Vec3{0.f, n.rise * easeOut(t), 0.f});
    // A pop at birth, then a fade over the last half.
    const float pop = t < 0.12f ? 1.f + 0.35f * (1.f - t / 0.12f) : 1.f;
    n.object->transform().setLocalScale({pop, pop, 1.f});
    platform::Color c = n.colour;
    const float fade = t < 0.5f ? 1.f : 1.f - (t - 0.5f) / 0.5f;
    c.a = fade;
    n.text->color = c;
    platform::Color o = kNumberOutline;
    o.a = fade;
    n.text->outlineColor = o;
  }
}

// ---- Deaths and their coins -----------------------------------------------------------------

void BattleFeedback::monsterDied(Vec3 place, Vec3 top, bool inTheAir, std::int32_t coins) {
  const Vec3 body = bodyOf(place, top);
  deathThisFrame_ = true;
  (inTheAir ? poofs_ : splashes_).play(inTheAir ? body : place);
  if (coins <= 0) return;
  const int shown = std::clamp((coins + 1) / 2, 1, kCoinsPerDeath);
  for (int i = 0; i < shown; ++i) {
    Coin& c = coins_[nextCoin_];
    nextCoin_ = (nextCoin_ + 1) % coins_.size();
    c.from = body + Vec3{random_.range(-0.25f, 0.25f), random_.range(-0.1f, 0.3f), 0.f};
    c.bend = {random_.range(-1.2f, 0.4f), random_.range(1.2f, 2.4f)};
    c.delay = static_cast<float>(i) * kCoinStagger;
    c.age = 0.f;
    c.live = true;
    c.object->transform().setPosition(c.from);
    c.object->SetActive(false);  // shows once its delay is over
  }
}

Vec3 BattleFeedback::coinTargetInWorld() const {
  // The icon's middle on the canvas (its top right corner without one), through the camera.
  const Vec2 at = coinIcon_ != nullptr ? coinIcon_->worldRect().center() : Vec2{1920.f, 1080.f};
  const platform::Camera* camera = platform::Camera::main();
  const Vec2 w = camera != nullptr ? camera->screenToWorld(at) : platform::Camera::screenToWorld(at, {});
  return {w.x, w.y, 0.f};
}

void BattleFeedback::stepCoins(float dt) {
  const Vec3 to = coinTargetInWorld();
  for (Coin& c : coins_) {
    if (!c.live) continue;
    c.age += dt;
    const float t = (c.age - c.delay) / kCoinSeconds;
    if (t < 0.f) continue;
    if (t >= 1.f) {
      c.live = false;
      c.object->SetActive(false);
      continue;
    }
    if (!c.object->activeSelf()) c.object->SetActive(true);
    // A quadratic arc: up and away from the body first, then fast into the counter.
    const float e = t * t;
    const Vec3 control = c.from + Vec3{c.bend.x, c.bend.y, 0.f};
    const Vec3 a = c.from + (control - c.from) * e;
    const Vec3 b = control + (to - control) * e;
    c.object->transform().setPosition(a + (b - a) * e);
    const float shrink = 1.f - 0.35f * e;
    const platform::Sprite* s = c.sprite->sprite();
    const float k = s != nullptr && s->size.x > 0.f ? kCoinSize / s->size.x * shrink : shrink;
    c.object->transform().setLocalScale({k, k, 1.f});
  }
}

// ---- The ship ---------------------------------------------------------------------

void BattleFeedback::shipHit(GameObject& ship) {
  if (ship_.get() != &ship) {
    ship_ = &ship;
    shipParts_.clear();
    std::vector<platform::SpriteRenderer*> found;
    ship.GetComponentsInChildren(found, true);
    shipParts_.reserve(found.size());
    for (platform::SpriteRenderer* r : found) shipParts_.emplace_back(r);
  }
  shipFlash_ = kShipFlashSeconds;
  const double now = platform::Time::time;
  if (lastShake_ < 0.0 || now - lastShake_ >= kShakeGap) {
    lastShake_ = now;
    if (CameraShake* shake = battle_ ? battle_->cameraShake : nullptr) shake->shakeLightly();
  }
}

void BattleFeedback::stepShip(float dt) {
  if (shipFlash_ <= 0.f) return;
  shipFlash_ = std::max(0.f, shipFlash_ - dt);
  const float glow = kShipFlashGlow * shipFlash_ / kShipFlashSeconds;
  for (const auto& part : shipParts_) {
    if (platform::SpriteRenderer* r = part.get()) r->glow = glow;
  }
}

void BattleFeedback::Update() {
  const float dt = platform::Time::deltaTime;
  if (!(dt > 0.f)) return;
  stepBurns(dt);
  stepNumbers(dt);
  stepCoins(dt);
  stepShip(dt);
}

int BattleFeedback::numbersShowing() const {
  return static_cast<int>(std::count_if(numbers_.begin(), numbers_.end(), [](const Number& n) { return n.live; }));
}

int BattleFeedback::coinsFlying() const {
  return static_cast<int>(std::count_if(coins_.begin(), coins_.end(), [](const Coin& c) { return c.live; }));
}

platform::Vec3 BattleFeedback::newestNumberPlace() const {
  const Number* best = nullptr;
  for (const Number& n : numbers_) {
    if (n.live && (best == nullptr || n.age < best->age)) best = &n;
  }
  return best != nullptr ? best->object->transform().position() : Vec3{};
}

std::string_view BattleFeedback::newestNumber() const {
  const Number* best = nullptr;
  for (const Number& n : numbers_) {
    if (n.live && (best == nullptr || n.age < best->age)) best = &n;
  }
  return best != nullptr ? std::string_view(best->text->text()) : std::string_view{};
}

}  // namespace deckguard
