// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "platform/tween/Ease.h"

using namespace platform;

namespace {

// Pins down the easing curves with a table that gives each listed curve its expected value a
// quarter and three quarters of the way. One test walks the table to check the ends, the reference
// points and the clamping; the other walks it again to check that names convert to curves and
// back. A curve without a row is covered by neither loop, so a new one needs a row here.
struct EaseCase {
  Ease ease;
  float at25;  // reference values from the published formulas, worked out independently
  float at75;
};

constexpr EaseCase kCases[] = {
    {Ease::Linear, 0.2500000f, 0.7500000f},       {Ease::InSine, 0.0761205f, 0.6173166f},
    {Ease::OutSine, 0.3826834f, 0.9238795f},      {Ease::InOutSine, 0.1464466f, 0.8535534f},
    {Ease::InQuad, 0.0625000f, 0.5625000f},       {Ease::OutQuad, 0.4375000f, 0.9375000f},
    {Ease::InOutQuad, 0.1250000f, 0.8750000f},    {Ease::InCubic, 0.0156250f, 0.4218750f},
    {Ease::OutCubic, 0.5781250f, 0.9843750f},     {Ease::InOutCubic, 0.0625000f, 0.9375000f},
    {Ease::InExpo, 0.0055243f, 0.1767767f},       {Ease::OutExpo, 0.8232233f, 0.9944757f},
    {Ease::InOutExpo, 0.0156250f, 0.9843750f},    {Ease::InBack, -0.0641366f, 0.1825903f},
    {Ease::OutBack, 0.8174097f, 1.0641366f},      {Ease::InOutBack, -0.0996818f, 1.0996818f},
    {Ease::InElastic, -0.0055243f, 0.0883883f},   {Ease::OutElastic, 0.9116117f, 1.0055243f},
    {Ease::InOutElastic, 0.0119694f, 0.9880306f}, {Ease::InBounce, 0.0273438f, 0.5273438f},
    {Ease::OutBounce, 0.4726562f, 0.9726562f},    {Ease::InOutBounce, 0.1171875f, 0.8828125f},
};

}  // namespace

TEST(Ease, EveryCurveStartsAndLandsExactlyAndPassesItsReferencePoints) {
  for (const EaseCase& c : kCases) {
    // The rows share the same checks, so a failure needs the curve's name to be traceable.
    SCOPED_TRACE(std::string(easeName(c.ease)));
    // The ends are compared exactly because tweens rely on them to land on their targets; the
    // inner points allow for float rounding.
    EXPECT_EQ(evaluate(c.ease, 0.f), 0.f);
    EXPECT_EQ(evaluate(c.ease, 1.f), 1.f);
    EXPECT_NEAR(evaluate(c.ease, 0.25f), c.at25, 1e-5f);
    EXPECT_NEAR(evaluate(c.ease, 0.75f), c.at75, 1e-5f);
    // Outside 0..1 the share is clamped.
    EXPECT_EQ(evaluate(c.ease, -0.5f), 0.f);
    EXPECT_EQ(evaluate(c.ease, 1.5f), 1.f);
  }
}

TEST(Ease, ContentNamesRoundTripAndUnknownNamesAreRefused) {
  for (const EaseCase& c : kCases) {
    const auto back = easeFromName(easeName(c.ease));
    // Stops the test here, since the next line dereferences the optional.
    ASSERT_TRUE(back.has_value()) << easeName(c.ease);
    EXPECT_EQ(*back, c.ease);
  }
  EXPECT_EQ(easeFromName("inOutSine"), Ease::InOutSine);
  EXPECT_FALSE(easeFromName("easeInSine").has_value());
  EXPECT_FALSE(easeFromName("").has_value());
}
