// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>

#include "platform/text/NumberFormat.h"

using platform::NumberFormat;

// Checks the label formatters against a table of pairs. Each row calls its formatter while the
// table is built, so the loop only compares finished strings. Two digits are a minimum, not a
// limit: 5 becomes "05" but 123 stays whole. Counts carry no thousands separator and keep their
// minus sign.
TEST(NumberFormat, LabelsShowNumbersAsTheGameWritesThem) {
  struct Case {
    std::string got;
    std::string want;
  };
  const Case cases[] = {
      {NumberFormat::twoDigits(0), "00"},
      {NumberFormat::twoDigits(5), "05"},
      {NumberFormat::twoDigits(8), "08"},
      {NumberFormat::twoDigits(12), "12"},
      {NumberFormat::twoDigits(80), "80"},
      {NumberFormat::twoDigits(123), "123"},
      {NumberFormat::times(2), "x2"},
      {NumberFormat::times(3), "x3"},
      {NumberFormat::times(150), "x150"},
      {NumberFormat::count(0), "0"},
      {NumberFormat::count(999), "999"},
      {NumberFormat::count(1500), "1500"},
      {NumberFormat::count(1234567), "1234567"},
      {NumberFormat::count(-20), "-20"},
      {NumberFormat::minutesSeconds(5, 0), "05 : 00"},
      {NumberFormat::minutesSeconds(0, 9), "00 : 09"},
      {NumberFormat::minutesSeconds(59, 59), "59 : 59"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
}
