#include "analysis/array/decibels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNan = std::numeric_limits<double>::quiet_NaN();

// Closed forms: decades, half power, and the ratios either side of a floor.
TEST(DecibelsTest, LevelsOfRatios) {
  struct Case {
    double ratio, amplitude_db, power_db;
  };
  const Case cases[] = {
      {1.0, 0.0, 0.0},
      {10.0, 20.0, 10.0},
      {0.01, -40.0, -20.0},
      {1e-6, -120.0, -60.0},
      {0.5, -6.020599913279624, -3.010299956639812},
      {2.0, 6.020599913279624, 3.010299956639812},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(AmplitudeDb(c.ratio), c.amplitude_db, 1e-12) << c.ratio;
    EXPECT_NEAR(PowerDb(c.ratio), c.power_db, 1e-12) << c.ratio;
    EXPECT_NEAR(AmplitudeDb(c.ratio * c.ratio), 2 * AmplitudeDb(c.ratio), 1e-12) << c.ratio;
  }
}

// Without a floor a level is log10's to the last bit, however deep: the places that write
// levels as they come keep every digit.
TEST(DecibelsTest, NoFloorKeepsLog10sBits) {
  for (double ratio : {1e-300, 6.123233995736766e-17, 0.3, 0.7071067811865476, 1.0, 3.5, 1e300}) {
    EXPECT_EQ(AmplitudeDb(ratio), 20 * std::log10(ratio)) << ratio;
    EXPECT_EQ(PowerDb(ratio), 10 * std::log10(ratio)) << ratio;
  }
  EXPECT_EQ(AmplitudeDb(std::numeric_limits<double>::denorm_min()),
            20 * std::log10(std::numeric_limits<double>::denorm_min()));
}

// 0, a negative ratio and NaN have no level: they answer the floor, -inf without one; +inf
// stays +inf whatever the floor.
TEST(DecibelsTest, RatiosWithoutALevelAnswerTheFloor) {
  for (double floor : {kNoFloorDb, -300.0, -50.0}) {
    for (double ratio : {0.0, -0.0, -1.0, -kInf, kNan}) {
      EXPECT_EQ(AmplitudeDb(ratio, floor), floor) << ratio << " floor " << floor;
      EXPECT_EQ(PowerDb(ratio, floor), floor) << ratio << " floor " << floor;
    }
    EXPECT_EQ(AmplitudeDb(kInf, floor), kInf);
    EXPECT_EQ(PowerDb(kInf, floor), kInf);
  }
}

// The floor is the lowest value returned: a level below it is held there, one at or above it
// is left alone.
TEST(DecibelsTest, TheFloorIsTheLowestLevel) {
  EXPECT_EQ(AmplitudeDb(1e-3, -50.0), -50.0);               // -60 dB
  EXPECT_EQ(AmplitudeDb(1e-2, -50.0), AmplitudeDb(1e-2));   // -40 dB
  EXPECT_EQ(PowerDb(1e-6, -50.0), -50.0);                   // -60 dB
  EXPECT_EQ(PowerDb(1e-4, -50.0), PowerDb(1e-4));           // -40 dB
  EXPECT_EQ(AmplitudeDb(1e-20, -300.0), -300.0);            // -400 dB
  EXPECT_EQ(AmplitudeDb(1e-14, -300.0), AmplitudeDb(1e-14));
  EXPECT_EQ(AmplitudeDb(std::numeric_limits<double>::denorm_min(), -300.0), -300.0);
}

}  // namespace
