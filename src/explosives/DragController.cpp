// SPDX-License-Identifier: MIT
#include "explosives/DragController.h"

#include <cmath>
#include <vector>

#include "context/BattleContext.h"
#include "context/BattleTutorial.h"
#include "context/KillTally.h"
#include "explosives/GasolineCan.h"
#include "explosives/MustardGasCloud.h"
#include "explosives/PowerupController.h"
#include "explosives/PowerupManager.h"
#include "explosives/Skull.h"
#include "foundation/ProgressKeys.h"
#include "foundation/Services.h"
#include "foundation/SoundManager.h"
#include "monsters/MonsterController.h"
#include "platform/core/Engine.h"
#include "platform/core/EventTrace.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Letterbox.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/store/ProgressStore.h"
#include "player/PlayerController.h"

namespace deckguard {

using platform::GameObject;
using platform::ProgressStore;
using platform::Vec2;
using platform::Vec3;

namespace {

// Below this horizontal span the arc's formula would divide by (almost) zero: the item goes
// straight to its target.
constexpr float kVerticalThrowSpan = 1e-4f;

// Water lines of the five wave bands, back to front ("MonsterLayer1" .. "MonsterLayer5").
struct BandHeights {
  float none;  // without a band: as the first
  // Indexed by lane number minus one: lane 3 reads lanes[2], which is -1.4 for the gasoline and
  // -0.953 for the skull.
  float lanes[5];
};
constexpr BandHeights kGasolineLines{0.f, {0.f, -0.76f, -1.4f, -2.1f, -2.73f}};
constexpr BandHeights kSkullLines{0.297f, {0.297f, -0.279f, -0.953f, -1.646f, -2.278f}};
constexpr float kGasolineFirstBandNudge = 0.1f;

// The lane number 1..5 of a band's layer name, 0 for none or any other name.
int laneOf(std::string_view layer) {
  constexpr std::string_view kPrefix = "MonsterLayer";
  // Exactly one character may follow the prefix, so "MonsterLayer10" gives 0. A last character
  // outside 1 to 5 is turned into 0 below.
  if (layer.size() != kPrefix.size() + 1 || layer.substr(0, kPrefix.size()) != kPrefix) return 0;
  const int n = layer.back() - '0';
  return n >= 1 && n <= 5 ? n : 0;
}

// Returns the first live monster in list order, not the nearest one. Handles of destroyed monsters
// read null and are skipped; the result is null when none is left.
MonsterController* firstMonster(const BattleContext& battle) {
  for (const auto& ref : battle.monsters) {
    if (MonsterController* m = ref.get()) return m;
  }
  return nullptr;
}

// Gives every sprite of `object`'s tree the sorting layer `layer`.
void setLayer(GameObject& object, std::string_view layer) {
  std::vector<platform::SpriteRenderer*> renderers;
  object.GetComponentsInChildren(renderers, true);
  for (platform::SpriteRenderer* r : renderers) r->setSortingLayer(layer);
}

}  // namespace

// ---- Landing places -----------------------------------------------------------------------

Vec2 DragController::gasolineLanding(float fingerX, std::string_view layer) {
  const int lane = laneOf(layer);
  // No band and the first band share one line and the nudge: a finger at x = 2 lands at (2.1, 0),
  // while lane 3 gives (2, -1.4).
  if (lane <= 1) return {fingerX + kGasolineFirstBandNudge, kGasolineLines.lanes[0]};
  return {fingerX, kGasolineLines.lanes[lane - 1]};
}

Vec2 DragController::skullLanding(float fingerX, std::string_view layer) {
  const int lane = laneOf(layer);
  return {fingerX, lane == 0 ? kSkullLines.none : kSkullLines.lanes[lane - 1]};
}

DragController::AnchorPlace DragController::anchorPlace(std::string_view layer, float pickLane, float pickHeight) {
  // Maps pickHeight from 0..1 onto a height range: 0.5 between -1.3 and -1 gives -1.15.
  const auto between = [pickHeight](float lo, float hi) { return lo + (hi - lo) * pickHeight; };
  const int lane = laneOf(layer);
  // Without a band, pickLane chooses between layers 4 and 3. With one, pickLane is ignored and the
  // anchor goes to the nearer of these two layers, so lane 1 ends in layer 3 and lane 5 in layer
  // 4.
  if (lane == 0) {
    if (pickLane < 0.5f) return {"MonsterLayer4", between(-1.3f, -1.f)};
    return {"MonsterLayer3", between(-0.61f, -0.38f)};
  }
  if (lane <= 3) return {"MonsterLayer3", between(-0.6f, -0.35f)};
  return {"MonsterLayer4", between(-1.3f, -1.f)};
}

// ---- Set-up -------------------------------------------------------------------------------

const std::string& DragController::leftItemTemplate() const {
  // The method returns a reference, so the empty fallback has to outlive the call.
  static const std::string kNothing;
  return powerupManager != nullptr ? powerupManager->initiatedItem : kNothing;
}

ExplosiveId DragController::kind() const {
  return powerupManager != nullptr ? powerupManager->selectedPowerup : ExplosiveId::Dynamite;
}

void DragController::Awake() {
  battle_ = BattleContext::of(*this);
  powerupManager = gameObject().GetComponent<PowerupManager>();
  picture_ = gameObject().GetComponentInChildren<platform::SpriteRenderer>(true);
}

// Has to run after Awake, since it writes through battle_ and tints the picture that Awake looked
// up.
void DragController::startDrag(PowerupController& controller, platform::Transform* hand, Vec2 pressScreen) {
  controller_ = &controller;
  playerHand = hand;
  canBeDragged = true;
  // Clears what an earlier iceberg may have left; accept sets the flag again if this item turns
  // out to be one.
  battle_->icebergDropping = false;
  setTint(kIllegalTint);
  // The press is on a button, inside the strip: nothing the trigger says makes it legal until
  // the finger leaves the strip.
  inRightStrip = pressScreen.x >= platform::Letterbox::kDesignWidth * kRightStripFrom;
}

void DragController::setTint(const char* html) {
  platform::Color::parseHtml(html, tint);
  if (picture_ != nullptr) picture_->setColor(tint);
}

// ---- The trigger child's reports ------------------------------------------------------------

void DragController::enterShootingArea() {
  // An entry reported while the finger is in the strip is dropped. It is not lost for good,
  // because followFinger makes the place legal itself once the finger leaves the strip.
  if (released || inRightStrip) return;
  isLegalArea = true;
  setTint(kLegalTint);
}

void DragController::leaveShootingArea() {
  isLegalArea = false;
  if (!released) setTint(kIllegalTint);
}

void DragController::meetWaveBand(std::string_view layer) {
  if (released) return;
  const ExplosiveId k = kind();
  // The other kinds do not record a band, so for them waveBandLayer is not set here and their
  // landing does not depend on it.
  if (k != ExplosiveId::Skull && k != ExplosiveId::Gasoline && k != ExplosiveId::Anchor) return;
  waveBandLayer = layer;
  // The landing follows the band at once, not only at the finger's next move.
  aimAtBand(transform().position().x);
}

// Puts the target on the water line of the current band for gasoline and skull. The anchor's band
// is kept for dropStep, and the other kinds keep the finger's position as their target.
void DragController::aimAtBand(float fingerX) {
  if (kind() == ExplosiveId::Gasoline) {
    const Vec2 p = gasolineLanding(fingerX, waveBandLayer);
    targetDestination = {p.x, p.y, 0.f};
  } else if (kind() == ExplosiveId::Skull) {
    const Vec2 p = skullLanding(fingerX, waveBandLayer);
    targetDestination = {p.x, p.y, 0.f};
  }
}

// The view points into waveBandLayer or the constant, so it holds only as long as waveBandLayer is
// not changed.
std::string_view DragController::bandOrFirst() const {
  return waveBandLayer.empty() ? std::string_view{kNoBandLayer} : std::string_view{waveBandLayer};
}

// ---- Every frame ----------------------------------------------------------------------------

void DragController::Update() {
  // An item has two stages. It follows the finger until release accepts or discards it; once
  // accepted, it moves by throwStep or dropStep each frame until landing destroys it. An open
  // panel ends the item in either stage.
  const bool panel = battle_->anyPanel;
  if (!released) {
    const bool held = platform::Input::pointerHeld();
    if (held && canBeDragged) {
      followFinger();
      // Written on each held frame, so the gun stays blocked for the whole drag; accept, or a
      // discard for a reason other than a panel, opens it again.
      battle_->firingAllowed = false;
    }
    // A touch still on the screen puts off the release even when the pointer no longer counts as
    // held.
    if (held || platform::Input::touchCount() > 0 || panel) {
      if (panel) discard("panel");
      return;
    }
    release();
    return;
  }
  if (powerupManager != nullptr && powerupManager->throwAnimation && !panel) {
    // throwing turns true once waitForThrow has put the item in the hand. Until then each frame
    // comes through here, and both calls are guarded so that repeating them does nothing more.
    if (!throwing) {
      startThrowWait();
      playThrowSoundOnce();
      return;
    }
    // While this key is 0, the target is moved to the first live monster on each frame of the
    // flight, whatever place the finger chose. With no monster alive the finger's target stands.
    if (ProgressStore::GetInt(keys::TuT, 0) == 0) {
      if (const MonsterController* m = firstMonster(*battle_)) {
        const Vec3 at = m->transform().position();
        targetDestination = {at.x, at.y + kTutorialAimAbove, 0.f};
      }
    }
    throwStep();
  } else if (dropping) {
    if (panel) {
      // The item goes without its effect here, although accept has already taken it off the count.
      platform::Destroy(gameObject());
      return;
    }
    playThrowSoundOnce();
    dropStep();
  } else if (panel) {
    platform::Destroy(gameObject());
  }
}

void DragController::followFinger() {
  const Vec2 screen = platform::Input::pointerPosition();
  const platform::Camera* camera = platform::Camera::main();
  // Without a main camera the screen position is used as the world position unchanged.
  const Vec2 world = camera != nullptr ? camera->screenToWorld(screen) : screen;
  transform().setPosition({world.x, world.y, 0.f});
  targetDestination = {world.x, world.y, 0.f};
  if (screen.x >= platform::Letterbox::kDesignWidth * kRightStripFrom) {
    isLegalArea = false;
    inRightStrip = true;
    setTint(kIllegalTint);
  } else if (inRightStrip) {
    // Leaving the strip counts as legal at once, without waiting for the trigger. The inRightStrip
    // flag limits this to the frame of the crossing, so a later leaveShootingArea is not
    // overridden.
    isLegalArea = true;
    inRightStrip = false;
    setTint(kLegalTint);
  }
  // Has to follow the assignment of targetDestination above, which would otherwise overwrite the
  // water line with the finger's height.
  aimAtBand(world.x);
}

void DragController::release() {
  canBeDragged = false;
  if (!isLegalArea) {
    discard(inRightStrip ? "strip" : "illegal");
    return;
  }
  // While fire is locked, the item must be let go within kFireLockReach of the first live monster.
  // With no monster alive the test is passed over and the item is accepted.
  if (battle_->fireLocked) {
    if (const MonsterController* m = firstMonster(*battle_)) {
      const Vec2 d = m->transform().position().xy() - transform().position().xy();
      if (d.length() > kFireLockReach) {
        discard("fire_lock");
        return;
      }
    }
  }
  accept();
}

void DragController::discard(std::string_view reason) {
  // A panel leaves the flag as it stands, which during a held drag is false.
  if (reason != "panel") battle_->firingAllowed = true;
  if (platform::EventTrace::enabled()) {
    const Vec3 at = transform().position();
    platform::EventTrace::emit("drag", {{"kind", ExplosiveKinds::nameOf(kind())},
                                        {"id", ExplosiveKinds::number(kind())},
                                        {"result", "discarded"},
                                        {"reason", reason},
                                        {"x", at.x},
                                        {"y", at.y}});
  }
  platform::Destroy(gameObject());
}

void DragController::accept() {
  battle_->firingAllowed = true;
  const ExplosiveId k = kind();
  if (powerupManager != nullptr && powerupManager->throwAnimation) {
    if (PlayerController* player = battle_->player) player->ThrowExplosive();
    // The wait runs from the release itself, so the throw leaves 0.2 s after it.
    startThrowWait();
  } else {
    // startPos is taken before the lift below, so it keeps the height the item had or is to reach.
    // The iceberg lands when it has sunk to that y; the anchor and the chest land at fixed heights
    // instead.
    switch (k) {
      case ExplosiveId::Iceberg:
        if (controller_ != nullptr && controller_->icebergLandingPosition != nullptr)
          startPos = controller_->icebergLandingPosition->position();
        battle_->icebergDropping = true;
        break;
      case ExplosiveId::Anchor:
      case ExplosiveId::Chest:
        startPos = transform().position();
        break;
      default:
        break;  // the bombastic keeps its template's height; the air strike needs none
    }
    // The item is raised first so that it has a way to fall. The air strike is left in place,
    // because its first dropStep already replaces it with the strike.
    if (k != ExplosiveId::AirStrike) transform().translate({0.f, kDropLift, 0.f});
    dropping = true;
  }
  // From here on Update runs the flight stage, and the trigger child's reports of entries and
  // bands are ignored.
  released = true;
  // The item is paid for at release, not at landing.
  if (controller_ != nullptr) controller_->addCount(k, -1);
  if (k == ExplosiveId::Dynamite && ProgressStore::GetInt(keys::DynamiteTutorial, 0) == 0) {
    if (BattleTutorial* tutorial = battle_->tutorial) tutorial->EndDragAnimations();
  }
  if (platform::EventTrace::enabled()) {
    platform::EventTrace::emit("drag", {{"kind", ExplosiveKinds::nameOf(k)},
                                        {"id", ExplosiveKinds::number(k)},
                                        {"result", "accepted"},
                                        {"x", targetDestination.x},
                                        {"y", targetDestination.y},
                                        {"band", waveBandLayer}});
  }
}

void DragController::startThrowWait() {
  // Both accept and the waiting frames of Update call this; the flag keeps it to one routine. An
  // inactive object leaves the flag unset, so a later call can still start the wait.
  if (throwWaitStarted_ || !gameObject().activeInHierarchy()) return;
  throwWaitStarted_ = true;
  StartRoutine(waitForThrow());
}

platform::Routine DragController::waitForThrow() {
  co_await platform::WaitForSeconds(kThrowWaitSeconds);
  // The hand's position is read after the wait, so the arc begins where the throwing animation has
  // brought the hand by then, not where it was at release.
  startPos = playerHand != nullptr ? playerHand->position() : transform().position();
  // throwStep carries z along unchanged and measures arrival in three dimensions against a target
  // whose z is 0. A depth left over from the hand would add to that distance on every step.
  startPos.z = 0.f;
  transform().setPosition(startPos);
  // Set last, because throwStep needs startPos in place for its span as soon as Update sees the
  // flag.
  throwing = true;
}

void DragController::playThrowSoundOnce() {
  if (throwSoundPlayed) return;
  throwSoundPlayed = true;
  if (Services::sound() != nullptr) Services::sound()->PlaySoundEffect(throwSfxClip, throwSfxVolume);
}

void DragController::playBlastSound() const {
  if (Services::sound() != nullptr) Services::sound()->PlaySoundEffect(blastSfxClip, blastSfxVolume);
}

// ---- The arc --------------------------------------------------------------------------------

void DragController::throwStep() {
  const Vec3 current = transform().position();
  const float step = speed * platform::Time::deltaTime;
  const float span = targetDestination.x - startPos.x;
  Vec2 next;
  if (std::fabs(span) < kVerticalThrowSpan) {
    next = Vec2::moveTowards(current.xy(), targetDestination.xy(), step);
  } else {
    float x = current.x;
    // Within one step of the target, x snaps onto it; otherwise the item would overshoot and swing
    // back and forth around the target.
    if (std::fabs(targetDestination.x - x) <= step) {
      x = targetDestination.x;
    } else {
      x += targetDestination.x > x ? step : -step;
    }
    // The height is the straight line from start to target plus a parabola that is 0 at both ends
    // and arcHeight in the middle. From (0, 0) to (4, 2) with arcHeight 3, x = 2 gives t = 0.5,
    // line = 1 and arc = 3 * 2 * -2 / -4 = 3, so y = 4. The squared span makes it work for throws
    // to the left too.
    const float t = platform::clamp01((x - startPos.x) / span);
    const float line = platform::lerp(startPos.y, targetDestination.y, t);
    const float arc = arcHeight * (x - startPos.x) * (x - targetDestination.x) / (-0.25f * span * span);
    next = {x, line + arc};
  }
  const Vec2 motion = next - current.xy();
  // The item points along its motion. A frame without motion keeps the last angle, since atan2(0,
  // 0) would turn it flat.
  if (motion.sqrLength() > 0.f) transform().setEulerZ(std::atan2(motion.y, motion.x) * platform::kRadToDeg);
  nextPos = {next.x, next.y, current.z};
  transform().setPosition(nextPos);
  // Checked after the position is set, because arrive takes the landing place from the transform.
  if ((nextPos - targetDestination).length() < kArrivedWithin) arrive();
}

void DragController::arrive() {
  const Vec3 at = transform().position();
  transform().setEulerZ(0.f);
  const std::string& leaves = leftItemTemplate();
  switch (kind()) {
    case ExplosiveId::Dynamite:
      // Without a manager the damage is 0, but the blast still runs and reports its hits.
      blast(powerupManager != nullptr ? powerupManager->powerupDamage : 0);
      if (controller_ != nullptr && !controller_->dynamiteEffect.empty())
        platform::Instantiate(controller_->dynamiteEffect, at);
      playBlastSound();
      break;
    case ExplosiveId::Molotov:
      playBlastSound();
      // The burning glass is the landing's picture; the fire is the monsters'.
      if (!leaves.empty()) platform::Instantiate(leaves, at);
      fire();
      break;
    case ExplosiveId::Gasoline: {
      GameObject& can = platform::Instantiate(leaves, at);
      leftItem = platform::Ref<GameObject>(can);
      // The controller's list and the can's back pointer link the two both ways; without a
      // controller the can still lies on the field, but is in no list.
      if (controller_ != nullptr) controller_->gasolineCans.emplace_back(can);
      if (auto* gasoline = can.GetComponent<GasolineCan>()) gasoline->controller = controller_;
      playBlastSound();
      // The can and what it carries lie in the lane it landed on.
      const std::string_view layer = bandOrFirst();
      setLayer(can, layer);
      splash(at, layer);
      emitLanding("can", {{"layer", layer}});
      break;
    }
    case ExplosiveId::Mustard: {
      // The cloud always rises at its own place, in front of the ship.
      GameObject& cloud = platform::Instantiate(leaves);
      leftItem = platform::Ref<GameObject>(cloud);
      splash(at, kNoBandLayer);
      if (controller_ != nullptr) {
        controller_->mustardClouds.emplace_back(cloud);
        if (auto* gas = cloud.GetComponent<MustardGasCloud>()) {
          gas->controller = controller_;
          // The damage is copied from the cloud to the controller, so the cloud's template decides
          // it.
          controller_->mustardDamage = gas->mustardGasDamage;
        }
        battle_->mustardGas = true;
      }
      playBlastSound();
      emitLanding("gas_cloud");
      break;
    }
    case ExplosiveId::Skull: {
      GameObject& skull = platform::Instantiate(leaves, at);
      leftItem = platform::Ref<GameObject>(skull);
      const std::string_view layer = bandOrFirst();
      if (auto* s = skull.GetComponentInChildren<Skull>()) s->SkullLayering(layer);
      splash(at, layer);
      playBlastSound();
      emitLanding("skull", {{"layer", layer}});
      break;
    }
    default:
      break;
  }
  if (platform::EventTrace::enabled()) {
    platform::EventTrace::emit("explosive_landed",
                               {{"kind", ExplosiveKinds::nameOf(kind())}, {"x", at.x}, {"y", at.y}, {"thrown", true}});
  }
  platform::Destroy(gameObject());
}

// ---- The drop -------------------------------------------------------------------------------

void DragController::dropStep() {
  const ExplosiveId k = kind();
  if (k != ExplosiveId::AirStrike) transform().translate({0.f, -speed * platform::Time::deltaTime, 0.f});
  const Vec3 at = transform().position();
  const std::string& leaves = leftItemTemplate();
  bool landed = false;
  switch (k) {
    case ExplosiveId::Iceberg:
      // startPos was set in accept, before the lift, so this is the landing place's height. A long
      // frame may carry the item below it; the effect then appears at that lower point.
      if (at.y <= startPos.y) {
        playBlastSound();
        freeze();
        landed = true;
      }
      break;
    case ExplosiveId::Anchor:
      if (at.y <= kAnchorLandsAt) {
        playBlastSound();
        GameObject& anchor = platform::Instantiate(leaves, at);
        leftItem = platform::Ref<GameObject>(anchor);
        const AnchorPlace place =
            anchorPlace(waveBandLayer, platform::Random::Range(0.f, 1.f), platform::Random::Range(0.f, 1.f));
        anchorLayer = place.layer;
        setLayer(anchor, anchorLayer);
        // The anchor appears where the falling item crossed kAnchorLandsAt, keeps that x and z,
        // and is then moved to the height drawn for its layer. The splash is placed relative to
        // the final height.
        anchor.transform().setPosition({at.x, place.height, at.z});
        splash({at.x, place.height - kAnchorSplashBelow, at.z}, anchorLayer);
        emitLanding("anchor", {{"layer", anchorLayer}});
        landed = true;
      }
      break;
    case ExplosiveId::Bombastic:
      if (at.y <= startPos.y) {
        playBlastSound();
        blastEveryMonster();
        landed = true;
      }
      break;
    // There is no height test: the strike is created on the first frame of the drop, and its parts
    // do the falling themselves.
    case ExplosiveId::AirStrike: {
      // The strike always comes down at the same places: its template's own.
      GameObject& strike = platform::Instantiate(leaves);
      leftItem = platform::Ref<GameObject>(strike);
      emitLanding("air_strike");
      landed = true;
      break;
    }
    case ExplosiveId::Chest:
      if (at.y <= kChestLandsAt) {
        playBlastSound();
        blast(powerupManager != nullptr ? powerupManager->powerupDamage : 0);
        if (!leaves.empty()) platform::Instantiate(leaves, at);
        landed = true;
      }
      break;
    default:
      break;
  }
  if (!landed) return;
  if (platform::EventTrace::enabled()) {
    platform::EventTrace::emit("explosive_landed",
                               {{"kind", ExplosiveKinds::nameOf(k)}, {"x", at.x}, {"y", at.y}, {"thrown", false}});
  }
  platform::Destroy(gameObject());
}

// ---- Effects --------------------------------------------------------------------------------

void DragController::blast(std::int32_t damage) {
  const int hits = AreaHit::blast(transform().position(), damageRadius, damage, scratch_, battle_->kills);
  emitLanding("blast", {{"damage", damage}, {"radius", damageRadius}, {"hits", hits}});
}

void DragController::fire() {
  // The false selects the molotov's fire rather than the gasoline's.
  const int lit = AreaHit::ignite(transform().position().xy(), damageRadius, false, scratch_);
  emitLanding("fire", {{"radius", damageRadius}, {"lit", lit}});
  // Runs even when the circle lit no monster.
  if (controller_ != nullptr) controller_->UnFreezeForFire();
}

void DragController::freeze() {
  // Without a controller the iceberg still lands with its sound, but has neither effect nor
  // freeze.
  if (controller_ == nullptr) return;
  if (!controller_->icebergEffect.empty()) {
    GameObject& effect = platform::Instantiate(controller_->icebergEffect, transform().position());
    controller_->IcebergEffectHolder(effect);
  }
  controller_->FreezingCountdown();
  controller_->StopFireForFreeze();
}

void DragController::blastEveryMonster() {
  if (controller_ != nullptr) {
    controller_->BombasticBlaster();
    if (!controller_->bombasticEffect.empty())
      platform::Instantiate(controller_->bombasticEffect, transform().position());
  }
  const std::int32_t damage = powerupManager != nullptr ? powerupManager->powerupDamage : 0;
  // A hit may end a monster and take it off the live list: walk a copy.
  std::vector<platform::Ref<MonsterController>> monsters(battle_->monsters.begin(), battle_->monsters.end());
  int hits = 0;
  for (const auto& ref : monsters) {
    // The copy holds weak handles, so a monster destroyed by an earlier hit in this loop reads
    // null and is neither damaged nor counted.
    if (MonsterController* m = ref.get()) {
      // These hits carry -1, the number AreaHit uses when there is no tally, rather than a blast
      // number of their own. The multi-kill check follows once, after the whole list.
      m->DamageMonster(damage, -1);
      ++hits;
    }
  }
  if (KillTally* kills = battle_->kills) kills->CheckMultiKill();
  emitLanding("every_monster", {{"damage", damage}, {"hits", hits}});
}

void DragController::splash(Vec3 at, std::string_view layer) const {
  // An empty template name means that this item makes no splash.
  if (waterSplash.empty()) return;
  GameObject& s = platform::Instantiate(waterSplash, at);
  // The splash is drawn by its one picture, which goes into the band it landed in.
  if (auto* r = s.GetComponentInChildren<platform::SpriteRenderer>()) r->setSortingLayer(layer);
}

void DragController::emitLanding(std::string_view what, nlohmann::json fields) const {
  if (!platform::EventTrace::enabled()) return;
  const Vec3 at = transform().position();
  // fields is the method's own copy, and a null value becomes an object at this first write. The
  // four common entries replace any of the same name that the caller passed.
  fields["effect"] = what;
  fields["kind"] = ExplosiveKinds::nameOf(kind());
  fields["x"] = at.x;
  fields["y"] = at.y;
  platform::EventTrace::emit("explosive_effect", fields);
}

}  // namespace deckguard
