// SPDX-License-Identifier: MIT
#include "monsters/TutorialCrocodileRules.h"

#include "context/BattleTutorial.h"
#include "monsters/MonsterController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace deckguard {

namespace {

// Walks the crocodile to its end point and switches a tutorial hint, on at arrival in move and off
// in died. Both ask isHint first, so a number other than 1 or 2 switches nothing.
bool isHint(int number) {
  return number == TutorialCrocodileRules::kFirstHint || number == TutorialCrocodileRules::kSecondHint;
}

}  // namespace

bool TutorialCrocodileRules::move(MonsterController& m) {
  if (m.endPoint() == nullptr) return true;
  walking(m) = true;
  m.stepToward(m.endPoint()->transform().position().x);
  // Exact equality, so arrival depends on stepToward ending on the target's x itself, not just
  // near it.
  if (m.transform().position().x == m.endPoint()->transform().position().x) {
    m.trigger("Idle");
    moveAllowed(m) = false;
    walking(m) = false;
    const int hint = m.tutorialHint();
    if (m.tutorialManager() != nullptr && isHint(hint)) m.tutorialManager()->tutorialCroco(hint, true);
  }
  return true;
}

void TutorialCrocodileRules::died(MonsterController& m) {
  const int hint = m.tutorialHint();
  // Also reached when the crocodile dies on the way, before its hint was shown.
  if (m.tutorialManager() != nullptr && isHint(hint)) m.tutorialManager()->tutorialCroco(hint, false);
}

}  // namespace deckguard
