// SPDX-License-Identifier: MIT
#include "app/ScriptDriver.h"

#include "app/ControlPress.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "context/BattleContext.h"
#include "explosives/ExplosiveKinds.h"
#include "explosives/PowerupButton.h"
#include "explosives/PowerupController.h"
#include "monsters/MonsterController.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Letterbox.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UISystem.h"
#include "player/WeaponSelection.h"

namespace deckguard::app {

namespace {

using platform::Vec2;

// Turns the due actions of a script into pointer input, just before the engine takes a frame. An
// action falls due by game time, while the input queued for it and any waiting are timed in real
// time. Actions run strictly in list order: one that cannot be carried out yet holds back those
// behind it, until it succeeds or its patience runs out and the driver stops for good. Autofire
// and gift collecting are switches that actions flip; they take their turns after the list, on the
// same pointer, and aim through the main camera like the scripted taps.
constexpr double kGiftTapSpacing = 0.05;  // seconds between taps on several gifts
constexpr const char* kGiftTags[] = {"GiftBox", "CoinGift", "BubbleCoin"};

// A world point in the input's screen units, through the main camera.
std::optional<Vec2> toScreen(Vec2 world) {
  const platform::Camera* camera = platform::Camera::main();
  if (camera == nullptr) return std::nullopt;
  return camera->worldToScreen(world);
}

// The live monsters of the battle shown, or none.
const BattleContext::MonsterList& liveMonsters() {
  // Static because the function returns a reference: callers can loop over the result with no
  // engine or no battle and need no check of their own.
  static const BattleContext::MonsterList kNone;
  const BattleContext* battle =
      platform::Engine::exists() ? BattleContext::find(platform::Engine::current().scene()) : nullptr;
  return battle != nullptr ? battle->monsters : kNone;
}

// The live monster nearest the ship's side of the field (the smallest x).
const MonsterController* nearestMonster() {
  const MonsterController* best = nullptr;
  float bestX = std::numeric_limits<float>::max();
  for (const auto& ref : liveMonsters()) {
    const MonsterController* m = ref.get();
    if (m == nullptr || !m->gameObject().activeInHierarchy()) continue;
    const float x = m->transform().position().x;
    // On equal x the earlier entry stays: 3.0, -1.5, -1.5 picks the second.
    if (x < bestX) {
      bestX = x;
      best = m;
    }
  }
  return best;
}

// Takes list order, not distance: scripted taps and drags on "monster" aim here, while autofire
// aims at nearestMonster().
const MonsterController* firstMonster() {
  for (const auto& ref : liveMonsters()) {
    if (const MonsterController* m = ref.get(); m != nullptr && m->gameObject().activeInHierarchy()) return m;
  }
  return nullptr;
}

}  // namespace

void ScriptDriver::beforeFrame(platform::Engine& engine) {
  auto* inputSystem = engine.system<platform::InputSystem>();
  // Nothing here clears the error, so after one failure no more input is queued, autofire
  // included.
  if (inputSystem == nullptr || !ok()) return;
  platform::ScriptedInput& input = inputSystem->script();
  const double now = platform::Time::realtimeSinceStartup;
  // Several actions may fall due in one frame; they all go out now, each seeing the switches set
  // by those before it.
  while (next_ < actions_.size() && actions_[next_].t <= platform::Time::time) {
    if (!perform(actions_[next_], input, now)) {
      // Patience counts from the first refused attempt, not from the action's due time: refused
      // first at real time 12, it fails once the clock is past 72.
      if (waitingSince_ < 0.0) waitingSince_ = now;
      if (now - waitingSince_ > kClickPatience) {
        const ScriptAction& a = actions_[next_];
        const std::string control = a.kind == ScriptAction::Kind::Weapon ? WeaponSelection::handlerName(a.id)
                                    : a.kind == ScriptAction::Kind::Drag ? fmt::format("Explosive{}", a.id)
                                                                         : a.handler;
        error_ =
            fmt::format("script: the control \"{}\" (due at t = {:g}) was not visible and interactable within {:g} s",
                        control, a.t, kClickPatience);
      }
      break;
    }
    // Negative means nobody is waiting, so the next action gets the full patience.
    waitingSince_ = -1.0;
    ++next_;
  }
  // Reached while an action waits and after the list has ended, so autofire does not pause for
  // either.
  if (autofire_ || collect_) autofire(input, now);
}

// A false return means the same action is tried again next frame, so the cases written out here
// queue nothing before returning it. A missing monster is logged and counts as done, since waiting
// for one could stall the rest of the script.
bool ScriptDriver::perform(const ScriptAction& a, platform::ScriptedInput& input, double now) {
  using K = ScriptAction::Kind;
  switch (a.kind) {
    case K::Click:
      return pressControl(a.handler, input, now);
    case K::TapAt:
    case K::HoldAt: {
      const auto at = toScreen(a.point);
      if (!at) return false;
      input.hold(now, *at, a.kind == K::HoldAt ? a.holdFor : 0.0);
      return true;
    }
    case K::TapMonster: {
      const MonsterController* m = firstMonster();
      const auto at = m != nullptr ? toScreen(m->transform().position().xy()) : std::nullopt;
      if (at)
        input.tap(now, *at);
      else
        platform::Log::warning("script: tap \"monster\" at t = {:g} found no live monster", a.t);
      return true;
    }
    case K::TapGifts:
      tapGifts(input, now);
      return true;
    case K::Autofire:
      autofire_ = a.on;
      // Due at once: autofire() runs after the action loop, so the first hold can start in this
      // same frame.
      nextAutofire_ = now;
      return true;
    case K::Collect:
      collect_ = a.on;
      nextCollect_ = now;
      // autofire() returns early until nextAutofire_, before it looks at gifts, so that time is
      // pulled forward for collecting to start now.
      nextAutofire_ = std::min(nextAutofire_, now);
      return true;
    case K::Weapon: {
      platform::Button* button = platform::Button::findByHandler(WeaponSelection::handlerName(a.id));
      if (button == nullptr) return false;
      if (const auto* rect = button->gameObject().GetComponent<platform::UIRect>())
        input.tap(now, rect->worldRect().center());
      return true;
    }
    case K::Back:
      input.back(now);
      return true;
    case K::Drag: {
      // The kind's button, once it is shown (the battle screen may not be built yet).
      const auto kind = ExplosiveKinds::fromId(a.id);
      const BattleContext* battle =
          platform::Engine::exists() ? BattleContext::find(platform::Engine::current().scene()) : nullptr;
      PowerupController* explosives = battle != nullptr ? battle->powerups : nullptr;
      // No battle, an unknown id and a kind without a button all end as a null button, which makes
      // the drag wait.
      PowerupButton* button = explosives != nullptr && kind ? explosives->buttonFor(*kind) : nullptr;
      const auto* rect = button != nullptr ? button->gameObject().GetComponent<platform::UIRect>() : nullptr;
      if (rect == nullptr || !button->isActiveAndEnabled()) return false;
      std::optional<Vec2> to;
      if (a.toMonster) {
        const MonsterController* m = firstMonster();
        if (m == nullptr) {
          platform::Log::warning("script: drag of explosive {} onto \"monster\" at t = {:g} found no live monster",
                                 a.id, a.t);
          return true;
        }
        to = toScreen(m->transform().position().xy());
      } else {
        to = toScreen(a.point);
      }
      if (!to) return false;
      // Along the line to the release point, where the finger rests a moment before it lets go:
      // the item follows the finger only while it is down.
      const Vec2 from = rect->worldRect().center();
      const double seconds = a.holdFor > 0.0 ? a.holdFor : kDragSeconds;
      // Rounding up keeps the gap between moves within kMoveInterval. With an interval of 0.125 s,
      // a drag of 0.4 s would take ceil(3.2) = 4 moves, 0.1 s apart.
      const int steps = std::max(1, static_cast<int>(std::ceil(seconds / platform::ScriptedInput::kMoveInterval)));
      input.down(now, from);
      for (int i = 1; i <= steps; ++i) {
        const double f = static_cast<double>(i) / steps;
        // The last step has f = 1, so the finger is on the release point before its rest begins.
        input.move(now + seconds * f, Vec2::lerp(from, *to, static_cast<float>(f)));
      }
      input.up(now + seconds + kDragRest, *to);
      return true;
    }
  }
  return true;
}

double ScriptDriver::tapGifts(platform::ScriptedInput& input, double now) {
  // Only gifts that get a tap use up a time slot: three of them at now = 10 are tapped at 10,
  // 10.05 and 10.10, and 10.15 is returned. With none tapped the result equals `now`, which
  // autofire() reads as a free turn.
  double when = now;
  for (const char* tag : kGiftTags) {
    for (platform::GameObject* gift : platform::Engine::current().scene().FindGameObjectsWithTag(tag)) {
      const auto at = toScreen(gift->transform().position().xy());
      // A gift on its way to the HUD passes under its controls: a tap there would press them.
      if (!at || platform::UISystem::raycast(*at) != nullptr) continue;
      input.tap(when, *at);
      when += kGiftTapSpacing;
    }
  }
  return when;
}

void ScriptDriver::autofire(platform::ScriptedInput& input, double now) {
  if (now < nextAutofire_) return;
  // The gifts' taps take the turn of a hold, so that the two never cross on the one pointer.
  if (collect_ && now >= nextCollect_) {
    // Moved on before the taps, so an empty field is also searched only once per period.
    nextCollect_ = now + kCollectPeriod;
    const double after = tapGifts(input, now);
    if (after > now) {
      // One more spacing keeps the next hold clear of the last tap.
      nextAutofire_ = after + kGiftTapSpacing;
      return;
    }
  }
  if (!autofire_) return;
  const MonsterController* m = nearestMonster();
  // nextAutofire_ stays in the past here, so the search repeats each frame and fires as soon as a
  // monster appears.
  if (m == nullptr) return;
  if (const auto at = toScreen(m->transform().position().xy())) {
    input.hold(now, *at, kAutofireHold);
    // The period exceeds the hold by 0.05 s, which lets the finger lift between two holds.
    nextAutofire_ = now + kAutofirePeriod;
  }
}

}  // namespace deckguard::app
