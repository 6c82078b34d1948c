#include "elements/vector_trigonometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <numbers>
#include <random>
#include <vector>

#include "elements/trigonometry.h"

namespace {

uint64_t Bits(double value) {
  uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

// Mostly the sweep's arguments, and now and then one that sends SLEEF another way: beyond
// 1e14, at 2^63, infinite or NaN, or tiny.
double Argument(std::mt19937_64& random) {
  std::uniform_real_distribution<double> usual(-2e3, 2e3), large(1e13, 1e20);
  std::uniform_int_distribution<int> pick(0, 99);
  const int kind = pick(random);
  if (kind < 90) return usual(random);
  switch (kind) {
    case 90: return large(random);
    case 91: return -large(random);
    case 92: return std::numeric_limits<double>::quiet_NaN();
    case 93: return pick(random) % 2 ? std::numeric_limits<double>::infinity() : -std::numeric_limits<double>::infinity();
    case 94: return trigonometry::limit;
    case 95: return std::nextafter(1e14, 0.0);
    case 96: return 1e14;
    case 97: return -0.0;
    case 98: return std::numeric_limits<double>::denorm_min();
    default: return usual(random) * 1e9;
  }
}

// A column of any length and any neighbours gives each item the bits it gets alone.
TEST(VectorTrigonometryTest, ColumnsGiveTheBitsOfEachItemAlone) {
  std::mt19937_64 random(11);
  std::uniform_int_distribution<size_t> length(0, 37);
  std::vector<double> arguments, cosines, sines;
  size_t checked = 0;
  for (const double factor : {1.0, std::numbers::pi / 180.0}) {
    while (checked < 2'000'000) {
      arguments.resize(length(random));
      for (double& x : arguments) x = Argument(random);
      cosines.assign(arguments.size(), 7.0);
      sines.assign(arguments.size(), 7.0);
      vector_trigonometry::CosinesAndSines(arguments.data(), factor, arguments.size(), cosines.data(), sines.data());
      for (size_t i = 0; i < arguments.size(); ++i) {
        double cosine = 0.0, sine = 0.0;
        vector_trigonometry::CosineAndSine(arguments[i] * factor, cosine, sine);
        ASSERT_EQ(Bits(cosines[i]), Bits(cosine)) << arguments[i] << " at " << i;
        ASSERT_EQ(Bits(sines[i]), Bits(sine)) << arguments[i] << " at " << i;
        ASSERT_EQ(Bits(vector_trigonometry::Cosine(arguments[i] * factor)), Bits(cosine));
        ASSERT_EQ(Bits(vector_trigonometry::Sine(arguments[i] * factor)), Bits(sine));
      }
      checked += arguments.size();
    }
    checked = 0;
  }
}

// The eight-lane functions run only where they give the four-lane functions' bits: over
// millions of arguments of every kind a sweep meets (and beyond), in columns of every length,
// whose eights and fours then fall on different neighbours.
TEST(VectorTrigonometryTest, EightLanesGiveTheBitsOfFour) {
  if (!vector_trigonometry::Vectorised8())
    GTEST_SKIP() << "this processor has no AVX-512F: columns go four at a time, nothing to compare";
  EXPECT_EQ(vector_trigonometry::Lanes(), 8);
  std::mt19937_64 random(8);
  std::uniform_int_distribution<size_t> length(1, 4099);
  std::vector<double> arguments, cos4, sin4, cos8, sin8;
  size_t checked = 0;
  for (const double factor : {std::numbers::pi / 180.0, 1.0}) {
    while (checked < 4'000'000) {
      arguments.resize(length(random));
      for (double& x : arguments) x = Argument(random);
      for (auto* column : {&cos4, &sin4, &cos8, &sin8}) column->assign(arguments.size(), 7.0);
      vector_trigonometry::CosinesAndSines4(arguments.data(), factor, arguments.size(), cos4.data(), sin4.data());
      vector_trigonometry::CosinesAndSines8(arguments.data(), factor, arguments.size(), cos8.data(), sin8.data());
      for (size_t i = 0; i < arguments.size(); ++i) {
        ASSERT_EQ(Bits(cos8[i]), Bits(cos4[i])) << arguments[i] << " at " << i;
        ASSERT_EQ(Bits(sin8[i]), Bits(sin4[i])) << arguments[i] << " at " << i;
      }
      checked += arguments.size();
    }
    checked = 0;
  }
}

// Error in units of the last place of the exact value, taken as the long double one (64 bits
// of mantissa: its own error is some 2^-11 of a double's ulp).
double UlpError(double computed, long double exact) {
  const double rounded = static_cast<double>(exact);
  const double ulp = std::nextafter(std::fabs(rounded), std::numeric_limits<double>::infinity()) - std::fabs(rounded);
  return static_cast<double>(std::fabs(static_cast<long double>(computed) - exact) / ulp);
}

TEST(VectorTrigonometryTest, WithinOneUlpOfTheExactValue) {
  std::mt19937_64 random(5);
  struct Range {
    double from, to;
  };
  // Small angles, a sweep's phases in radians, far phases, and near the zeros of both.
  for (const Range range : {Range{-4, 4}, Range{-2e3, 2e3}, Range{-1e7, 1e7}, Range{1e12, 9e13}}) {
    std::uniform_real_distribution<double> x_of(range.from, range.to);
    std::vector<double> x(1 << 20), cosines(x.size()), sines(x.size());
    for (double& value : x) value = x_of(random);
    for (size_t i = 0; i < 4096; ++i) x[i] = std::nearbyint(x[i] / (std::numbers::pi / 2)) * (std::numbers::pi / 2);
    vector_trigonometry::CosinesAndSines(x.data(), 1.0, x.size(), cosines.data(), sines.data());
    double worst = 0.0;
    for (size_t i = 0; i < x.size(); ++i) {
      worst = std::max(worst, UlpError(cosines[i], std::cos(static_cast<long double>(x[i]))));
      worst = std::max(worst, UlpError(sines[i], std::sin(static_cast<long double>(x[i]))));
    }
    EXPECT_LE(worst, 1.0) << range.from << ".." << range.to;
  }
}

// The element's rules hold whichever functions compute it: 0 from 2^63 on (infinities too),
// NaN for NaN, and exact values where glibc's are exact.
TEST(VectorTrigonometryTest, KeepsTheElementsAnswersAtTheEdges) {
  const double inf = std::numeric_limits<double>::infinity();
  for (const double x : {trigonometry::limit, -1e300, inf, -inf, std::numeric_limits<double>::quiet_NaN(), 0.0, -0.0}) {
    const double cosine = vector_trigonometry::Cosine(x), sine = vector_trigonometry::Sine(x);
    EXPECT_EQ(std::isnan(cosine), std::isnan(trigonometry::Cosine(x))) << x;
    if (!std::isnan(cosine)) {
      EXPECT_EQ(Bits(cosine), Bits(trigonometry::Cosine(x))) << x;
      EXPECT_EQ(Bits(sine), Bits(trigonometry::Sine(x))) << x;
    }
  }
}

}  // namespace
