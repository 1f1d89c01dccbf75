// SPDX-License-Identifier: MIT
#include "monsters/SpiderDoctorRules.h"

#include "context/BattleContext.h"
#include "monsters/MonsterController.h"
#include "monsters/MonsterKinds.h"
#include "platform/core/Random.h"

namespace deckguard {

namespace {

// The pass ends once it has looked at more monsters than a draw in 3..5.
constexpr int kPatientDrawMin = 3;
constexpr int kPatientDrawEnd = 6;

}  // namespace

void SpiderDoctorRules::GetMonsterPatient(MonsterController& doctor) {
  doctor.playEffect(doctor.attackSfx_clip, doctor.attackSfx_volume);
  patientQuantity_ = 0;
  for (const platform::Ref<MonsterController>& ref : doctor.battle().monsters) {
    MonsterController* patient = ref.get();
    if (patient == nullptr) continue;
    patientQuantity_ += 1;
    if (patient->kind().healedByDoctor && patient->health() < patient->fullHealth()) patient->HappyAgain();
    if (platform::Random::Range(kPatientDrawMin, kPatientDrawEnd) < patientQuantity_) break;
  }
}

}  // namespace deckguard
