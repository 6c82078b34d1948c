// Every zero of a uniform line half a wavelength apart, steered in its plane, by its closed form,
// against the search's nulls.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "analysis/figures/pattern_search.h"
#include "analysis/sweep_points.h"

// Zeros where cos a = cos a0 + m / (N d), m not a multiple of N; and along the axis, where the
// pattern is symmetric, a valley when the axis falls between zeros. Each must be a null, to
// 1e-6 degree, and no null may be anything else.
inline void ExpectEveryZeroOfTheLine(int count, double steering) {
  const auto apart = [](double a, double b) {
    const double d = std::fmod(std::fabs(a - b), 360.0);
    return std::min(d, 360.0 - d);
  };
  const double d = 0.5;
  const PatternEvaluator evaluator(Steered(Line(count, d), steering));
  const auto f = SearchPattern(ShapeOf(evaluator), steering, 0.0);
  ASSERT_TRUE(f);
  std::vector<double> zeros;
  const double u0 = std::cos(Radians(steering));
  for (int m = -2 * count; m <= 2 * count; ++m) {
    const double u = u0 + m / (count * d);
    if (m % count == 0 || std::fabs(u) >= 1.0) continue;
    zeros.push_back(std::acos(u) * 180 / std::numbers::pi);
    zeros.push_back(360.0 - zeros.back());
  }
  const auto form = [&](double a) {
    const double x = std::numbers::pi * d * (std::cos(Radians(a)) - u0);
    return std::fabs(std::sin(count * x) / (count * std::sin(x)));
  };
  for (const double axis : {0.0, 180.0})
    if (form(axis) < form(axis + 1e-4) && form(axis) < 1 / std::sqrt(10.0)) zeros.push_back(axis);
  std::sort(zeros.begin(), zeros.end());
  const std::vector<double>& nulls = f->Nulls;
  ASSERT_FALSE(nulls.empty());
  for (const double z : zeros) {
    const auto after = std::lower_bound(nulls.begin(), nulls.end(), z);
    const bool near = (after != nulls.end() && apart(*after, z) < 1e-5) ||
                      (after != nulls.begin() && apart(*(after - 1), z) < 1e-5) ||
                      apart(nulls.front(), z) < 1e-5 || apart(nulls.back(), z) < 1e-5;
    if (!near) ADD_FAILURE() << "missed " << z << " of " << count;
  }
  ASSERT_EQ(nulls.size(), zeros.size()) << count;
  size_t off = 0;
  for (size_t k = 0; k < zeros.size(); ++k) off += apart(nulls[k], zeros[k]) > 1e-6;
  EXPECT_EQ(off, 0u) << count;
}
