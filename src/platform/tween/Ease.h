// SPDX-License-Identifier: MIT
// Easing curves for tweens: each maps the share of time passed (0..1) to the share of the
// change applied. Every curve gives exactly 0 at 0 and exactly 1 at 1; back and elastic
// curves leave 0..1 in between. The formulas are the usual Penner set.
#pragma once

#include <optional>
#include <string_view>

namespace platform {

enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InExpo,
  OutExpo,
  InOutExpo,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
};

// The eased share for `t`; `t` outside 0..1 is clamped.
float evaluate(Ease ease, float t);

// Content names: "linear", "inSine", "outSine", "inOutSine", "inQuad", ... "inOutBounce".
std::string_view easeName(Ease ease);
std::optional<Ease> easeFromName(std::string_view name);

}  // namespace platform
