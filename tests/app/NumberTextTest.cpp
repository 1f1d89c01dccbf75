// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "app/NumberText.h"

namespace deckguard::app {
namespace {

// The ends of the int32 and uint64 ranges must still be read. An exact == is fair even for 1e-4,
// because the text and the literal round to the same nearest double.
TEST(NumberText, ReadsPlainDecimalNumbersWhole) {
  EXPECT_EQ(NumberText::finiteDouble("1.5"), 1.5);
  EXPECT_EQ(NumberText::finiteDouble("-0.25"), -0.25);
  EXPECT_EQ(NumberText::finiteDouble("1e-4"), 1e-4);
  EXPECT_EQ(NumberText::finiteFloat("2.5"), 2.5f);
  EXPECT_EQ(NumberText::int32("-2147483648"), std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(NumberText::int32("2147483647"), std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(NumberText::uint64("0"), 0u);
  EXPECT_EQ(NumberText::uint64("18446744073709551615"), std::numeric_limits<std::uint64_t>::max());
}

TEST(NumberText, RefusesWhatIsNotExactlyANumberOfItsType) {
  for (const char* text :
       {"", " 1", "1 ", "1x", "+1", "0x10", "nan", "-nan", "inf", "-inf", "infinity", "1e400", "-1e400", "1,5"}) {
    EXPECT_FALSE(NumberText::finiteDouble(text)) << '"' << text << '"';
  }
  // 1e39 fits a double but lies beyond the largest float, about 3.4e38, so it must be refused and
  // not become infinity.
  for (const char* text : {"", "1e39", "nan", "inf", " 2"}) EXPECT_FALSE(NumberText::finiteFloat(text)) << text;
  // 2147483648 and -2147483649 are one past either end. 5.0 and 1e3 are whole in value but not
  // written as integers.
  for (const char* text : {"", " 5", "5 ", "+5", "5.0", "1e3", "2147483648", "-2147483649", "0x10"}) {
    EXPECT_FALSE(NumberText::int32(text)) << '"' << text << '"';
  }
  // Even -0 is refused: an unsigned number takes no sign at all.
  for (const char* text : {"", "-1", "-0", "18446744073709551616", "1.5", " 1", "+1", "0x10"}) {
    EXPECT_FALSE(NumberText::uint64(text)) << '"' << text << '"';
  }
}

}  // namespace
}  // namespace deckguard::app
