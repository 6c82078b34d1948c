/*
 * Checks how numbers become the text shown to a person: free decimals, fixed decimals, and levels
 * in decibels, with a dash for values that have no figure to show.
 */
#include "instrument/frame/shown_number.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(ShownNumber, SmallSizesKeepThreeDigitsOthersTheirDecimals) {
  // Two decimals would turn 0.0133 into 0.01, so small sizes get three significant digits instead.
  // Negative zero loses its sign, and 1e-300 shows as 0.
  const struct {
    double value;
    int decimals;
    const char* shown;
  } cases[] = {
      {0.0133, 2, "0.0133"},  {0.0183, 3, "0.0183"}, {0.013, 2, "0.013"},  {3.5, 2, "3.5"},
      {12.3456, 2, "12.35"},  {0.5, 2, "0.5"},       {0.75, 2, "0.75"},    {130000, 2, "130000"},
      {-0.0133, 2, "-0.0133"}, {0, 2, "0"},          {-0.0, 3, "0"},       {1e-300, 2, "0"},
  };
  for (const auto& c : cases) EXPECT_EQ(ShownNumber(c.value, c.decimals), c.shown) << c.value;
  EXPECT_EQ(ShownNumber(std::numeric_limits<double>::infinity(), 2), "—");
  EXPECT_EQ(ShownNumber(std::nan(""), 2), "—");
}

TEST(ShownNumber, DifferencesAndLevelsHaveFixedDecimalsAndAFloor) {
  EXPECT_EQ(ShownFixed(1e-17, 3), "0.000");  // rounding noise is no figure
  EXPECT_EQ(ShownFixed(-1e-17, 3), "0.000");
  EXPECT_EQ(ShownFixed(-0.6891, 3), "-0.689");
  EXPECT_EQ(ShownLevel(-31.256, 2), "-31.26 дБ");
  EXPECT_EQ(ShownLevel(-305.73, 2), "—");  // an exact quantiser's "lobe"
  // The floor itself is still shown; the dash begins below it.
  EXPECT_EQ(ShownLevel(LowestShownLevelDb(), 2), "-180.00 дБ");
  EXPECT_EQ(ShownLevel(-std::numeric_limits<double>::infinity(), 2), "—");
}

}  // namespace
