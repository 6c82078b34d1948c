// The figures of rings at the sizes the instrument is built for (1024 and 4096 antennas, 160
// and 650 wavelengths across), against brute force independent of the search and of the
// series it reads: the pattern sampled twenty times a lobe, each valley, top and half-power
// point then refined on the plain sums.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "analysis/figures/pattern_search.h"
#include "analysis/sweep_points.h"

namespace {

double Apart(double a, double b) {
  const double d = std::fmod(std::fabs(a - b), 360.0);
  return std::min(d, 360.0 - d);
}

std::vector<ArrayElement> RingOf(int count, double steering) { return Steered(Ring(count), steering); }

// Golden section for the extremum of f (sign +1 a top, -1 a valley) between lo and hi.
double Golden(const std::function<double(double)>& f, double lo, double hi, int sign) {
  for (int k = 0; k < 60 && hi - lo > 1e-9; ++k) {
    const double a = lo + (hi - lo) * 0.382, b = hi - (hi - lo) * 0.382;
    (sign * f(a) > sign * f(b) ? hi : lo) = sign * f(a) > sign * f(b) ? b : a;
  }
  return WrapDegrees(0.5 * (lo + hi));
}

struct Brute {
  std::vector<double> Nulls;           // valleys 10 dB or more below the peak
  std::vector<LobeFigure> Lobes;       // tops but the main one, down to -40 dB
  double Peak = 0, PeakDirection = 0;
  double Before = 0, After = 0;        // half-power points
};

Brute BruteForce(const PatternEvaluator& evaluator, double steering) {
  const double step = 180 / std::numbers::pi / (20 * evaluator.Aperture());
  const int n = static_cast<int>(360 / step);
  const double s = 360.0 / n;
  const std::vector<double> r = evaluator.EvenRadii(0.0, s, n);
  const auto radius = [&](double a) { return evaluator.Radius(a); };
  Brute brute;
  const int top = static_cast<int>(std::max_element(r.begin(), r.end()) - r.begin());
  brute.PeakDirection = Golden(radius, (top - 1) * s, (top + 1) * s, +1);
  brute.Peak = radius(brute.PeakDirection);
  EXPECT_LT(Apart(brute.PeakDirection, steering), 0.01);
  for (int i = 0; i < n; ++i) {
    const double before = r[(i + n - 1) % n], here = r[i], after = r[(i + 1) % n];
    if (here < before && here <= after && here <= brute.Peak / std::sqrt(10.0))
      brute.Nulls.push_back(Golden(radius, (i - 1) * s, (i + 1) * s, -1));
    if (here > before && here >= after && i != top && here >= brute.Peak * 0.009) {
      const double at = Golden(radius, (i - 1) * s, (i + 1) * s, +1);
      const double level = 20 * std::log10(radius(at) / brute.Peak);
      if (level >= kLowestListedLobeDb) brute.Lobes.push_back({at, level});
    }
  }
  std::sort(brute.Nulls.begin(), brute.Nulls.end());
  std::sort(brute.Lobes.begin(), brute.Lobes.end(), [](auto& a, auto& b) { return a.Direction < b.Direction; });
  // Half-power points: the first samples below the level either way, then bisection.
  const double level = brute.Peak / std::sqrt(2.0);
  for (const int way : {-1, +1}) {
    int i = top;
    while (r[((i + way) % n + n) % n] >= level) i += way;
    double inside = i * s, outside = (i + way) * s;
    for (int k = 0; k < 80; ++k) {
      const double middle = 0.5 * (inside + outside);
      (radius(middle) >= level ? inside : outside) = middle;
    }
    (way < 0 ? brute.Before : brute.After) = WrapDegrees(inside);
  }
  return brute;
}

struct RingCase {
  int count;
  double steering;
};

class LargeRingFiguresTest : public ::testing::TestWithParam<RingCase> {};

TEST_P(LargeRingFiguresTest, EveryNullLobeAndHalfPowerPointOfTheBruteForce) {
  {
    const auto [count, steering] = GetParam();
    const PatternEvaluator evaluator(RingOf(count, steering));
    const auto f = SearchPattern(ShapeOf(evaluator), steering, std::nullopt);
    ASSERT_TRUE(f) << count;
    const Brute brute = BruteForce(evaluator, steering);
    EXPECT_LT(Apart(f->PeakDirection, brute.PeakDirection), 1e-6) << count;
    EXPECT_NEAR(f->Peak, brute.Peak, 1e-9 * brute.Peak) << count;
    // Every null: none missed, none added, each where the brute force puts it.
    std::vector<double> nulls;
    const double ten_db = f->Peak / std::sqrt(10.0);
    for (const double n : f->Nulls) nulls.push_back(n);
    ASSERT_GE(nulls.size(), brute.Nulls.size()) << count;
    size_t matched = 0;
    for (const double b : brute.Nulls) {
      const auto near = std::find_if(nulls.begin(), nulls.end(), [&](double n) { return Apart(n, b) < 1e-6; });
      if (near != nulls.end()) ++matched; else ADD_FAILURE() << "null missed near " << b << " of " << count;
    }
    EXPECT_EQ(matched, brute.Nulls.size()) << count;
    // The figures' nulls go 60 dB deep; those the brute force counts lie 10 dB down or more.
    size_t deep_enough = 0;
    for (const double n : f->Nulls) deep_enough += evaluator.Radius(n) <= ten_db;
    EXPECT_EQ(deep_enough, brute.Nulls.size()) << count;
    // Every lobe down to -40 dB, to 1e-6 degree and 0.001 dB.
    ASSERT_EQ(f->Lobes.size(), brute.Lobes.size()) << count;
    for (size_t k = 0; k < brute.Lobes.size(); ++k) {
      EXPECT_LT(Apart(f->Lobes[k].Direction, brute.Lobes[k].Direction), 1e-6) << count << " lobe " << k;
      EXPECT_NEAR(f->Lobes[k].LevelDb, brute.Lobes[k].LevelDb, 1e-3) << count << " lobe " << k;
    }
    ASSERT_TRUE(f->HalfPowerBefore && f->HalfPowerAfter) << count;
    EXPECT_LT(Apart(*f->HalfPowerBefore, brute.Before), 1e-6) << count;
    EXPECT_LT(Apart(*f->HalfPowerAfter, brute.After), 1e-6) << count;
  }
}

INSTANTIATE_TEST_SUITE_P(Rings, LargeRingFiguresTest,
                         ::testing::Values(RingCase{1024, 30.0}, RingCase{4096, 200.0}),
                         [](const auto& info) { return "Of" + std::to_string(info.param.count); });

}  // namespace
