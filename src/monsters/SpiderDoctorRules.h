// SPDX-License-Identifier: MIT
// The spider doctor stands at its spider point (a standing kind) and heals. Its attack frame
// (`GetMonsterPatient`, relayed by MonsterAnimEvents) plays its attack sound and walks the
// live list from the front: every monster it looks at counts, a hurt one of a kind the doctor
// heals (`healedByDoctor` in content/monsters.json) is healed in full, and the pass ends once
// the count exceeds a draw in 3..5, so it looks at 4 to 6 monsters, itself included.
#pragma once

#include <cstdint>

#include "monsters/MonsterKindRules.h"

namespace deckguard {

class SpiderDoctorRules : public MonsterKindRules {
 public:
  // The healing pass of `doctor`.
  void GetMonsterPatient(MonsterController& doctor);
  // The monsters the last pass looked at.
  std::int32_t patientQuantity() const { return patientQuantity_; }

 private:
  std::int32_t patientQuantity_ = 0;
};

}  // namespace deckguard
