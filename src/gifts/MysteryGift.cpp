// SPDX-License-Identifier: MIT
#include "gifts/MysteryGift.h"

#include <fmt/format.h>
#include <string>

#include "foundation/ProgressKeys.h"
#include "foundation/Services.h"
#include "gifts/MysteryItemChoice.h"
#include "platform/render/TextRenderer.h"
#include "platform/store/ProgressStore.h"

namespace deckguard {

using platform::ProgressStore;

void MysteryGift::OnEnable() {
  // The item can be enabled again later; the amount must not be settled twice, as the first pass
  // changes the saved progress it reads.
  if (settled_) return;
  settled_ = true;
  if (mysteryGift == 0 && ProgressStore::GetInt(keys::FreeCoinFirst) == MysteryItemChoice::kDynamiteArrived &&
      Services::get().level.levelNumber == kBigCoinGiftLevel && ProgressStore::GetInt(keys::Stage1ClearLevel) <= 1) {
    countValue = kBigCoinGift;
    // Moving the saved step on makes the test above fail for later coin items, which keep their
    // own `countValue`.
    ProgressStore::SetInt(keys::FreeCoinFirst, MysteryItemChoice::kBigCoinsMade);
    ProgressStore::Flush();
  }
  if (countTxt != nullptr) countTxt->setText(fmt::format("+{}", countValue));
}

}  // namespace deckguard
