// Every valley and zero of patterns engineers use, against brute force independent of the search:
// closed forms sampled far finer than any lobe (grids and lines, where the zeros are known
// exactly), and the plain sum sampled finely with each valley refined (rings, scattered arrays).
#include "analysis/figures/pattern_extrema.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <random>
#include <string>

#include "analysis/figures/line_zeros.h"
#include "analysis/figures/pattern_search.h"
#include "analysis/sweep_points.h"

namespace {

constexpr double kPi = std::numbers::pi;

double Apart(double a, double b) {
  const double d = std::fmod(std::fabs(a - b), 360.0);
  return std::min(d, 360.0 - d);
}

// Brute force: the valleys (10 dB or more below the largest sample) of |f| sampled every `step`
// degrees, each refined by golden section between its neighbours.
std::vector<double> BruteNulls(const std::function<double(double)>& f, double step) {
  const int n = static_cast<int>(std::lround(360.0 / step));
  std::vector<double> r(n);
  double peak = 0;
  for (int i = 0; i < n; ++i) peak = std::max(peak, r[i] = std::fabs(f(i * step)));
  std::vector<double> nulls;
  for (int i = 0; i < n; ++i) {
    const double before = r[(i + n - 1) % n], here = r[i], after = r[(i + 1) % n];
    if (!(here < before && here <= after) || here > peak / std::sqrt(10.0)) continue;
    double lo = (i - 1) * step, hi = (i + 1) * step;
    for (int k = 0; k < 100; ++k) {
      const double a = lo + (hi - lo) * 0.382, b = hi - (hi - lo) * 0.382;
      (std::fabs(f(a)) < std::fabs(f(b)) ? hi : lo) = std::fabs(f(a)) < std::fabs(f(b)) ? b : a;
    }
    nulls.push_back(WrapDegrees(0.5 * (lo + hi)));
  }
  std::sort(nulls.begin(), nulls.end());
  return nulls;
}

// A grid of rows x columns along Y and X, steered to a0 in its plane: the product of two
// Dirichlet kernels, signed, so its zeros are those of either factor.
struct GridForm {
  int Rows, Columns;
  double Dx, Dy, Steering;
  double At(double a) const {
    const auto kernel = [](int n, double x) {
      const double s = std::sin(x);
      return std::fabs(s) < 1e-300 ? (n % 2 == 1 || std::cos(x) > 0 ? 1.0 : -1.0)
                                   : std::sin(n * x) / (n * s);
    };
    const double x = kPi * Dx * (std::cos(Radians(a)) - std::cos(Radians(Steering)));
    const double y = kPi * Dy * (std::sin(Radians(a)) - std::sin(Radians(Steering)));
    return 10.0 * kernel(Columns, x) * kernel(Rows, y);
  }
};

struct GridCase {
  std::string name;
  GridForm grid;
  size_t nulls;             // by the closed form, sampled every 2e-5 degree
  double first_null_width;  // degrees, -1 when not checked against a published value
};

class GridNullsTest : public ::testing::TestWithParam<GridCase> {};

TEST_P(GridNullsTest, EveryNullOfTheClosedFormIsFound) {
  const GridCase& c = GetParam();
  const GridForm& g = c.grid;
  const PatternEvaluator evaluator(
      Steered(Grid(g.Columns, g.Rows, g.Dx, g.Dy), g.Steering));
  const auto f = SearchPattern(ShapeOf(evaluator), g.Steering, std::nullopt);
  ASSERT_TRUE(f);
  const std::vector<double> brute = BruteNulls([&](double a) { return g.At(a); }, 2e-5);
  EXPECT_EQ(brute.size(), c.nulls);
  ASSERT_EQ(f->Nulls.size(), brute.size());
  // Within the brute force's own step: where two zeros lie closer than it, its refinement may
  // take either.
  for (size_t k = 0; k < brute.size(); ++k) EXPECT_LT(Apart(f->Nulls[k], brute[k]), 2e-5) << brute[k];
  // The first nulls: the closed form's zeros nearest the beam either side.
  double before = -360, after = 360;
  for (const double n : brute) {
    const double d = std::remainder(n - g.Steering, 360.0);
    if (d < 0 && d > before) before = d;
    if (d > 0 && d < after) after = d;
  }
  before += g.Steering, after += g.Steering;
  ASSERT_TRUE(f->FirstNullBefore && f->FirstNullAfter);
  EXPECT_LT(Apart(f->FirstNullBefore->Direction, before), 1e-6);
  EXPECT_LT(Apart(f->FirstNullAfter->Direction, after), 1e-6);
  if (c.first_null_width > 0) {
    EXPECT_NEAR(*f->FirstNullBeamwidth, c.first_null_width, 1e-6);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Grids, GridNullsTest,
    ::testing::Values(
        // Two zeros 0.45 degree apart round a -54 dB lobe bound the main lobe at 40.13620.
        GridCase{"ThirtyTwoSquareAt45", {32, 32, 0.5, 0.5, 45}, 124, 49.86380 - 40.13620 + 1e-12},
        GridCase{"FortyEightSquareAt45", {48, 48, 0.5, 0.5, 45}, 188, -1},
        GridCase{"TwentyFourSquareAt30", {24, 24, 0.5, 0.5, 30}, 92, -1},
        GridCase{"SixteenByFourAt07", {16, 4, 0.7, 0.7, 0}, 52, -1},
        GridCase{"SixteenByFourAt45", {16, 4, 0.5, 0.5, 45}, 36, -1}),
    [](const auto& info) { return info.param.name; });

TEST(PatternExtremaTest, FirstNullsOfTheSquareGridsAsPublished) {
  for (const auto& [size, width] : {std::pair{32, 9.727601}, std::pair{48, 6.567803}}) {
    const PatternEvaluator evaluator(Steered(Grid(size, size, 0.5, 0.5), 45));
    const auto f = SearchPattern(ShapeOf(evaluator), 45.0, std::nullopt);
    ASSERT_TRUE(f);
    EXPECT_NEAR(*f->FirstNullBeamwidth, width, 1e-6) << size;
  }
}

// Lines of 256 (of 10 000: large/long_line_zeros_test.cpp).
TEST(PatternExtremaTest, EveryZeroOfLongLines) {
  ExpectEveryZeroOfTheLine(256, 73.0);
  ExpectEveryZeroOfTheLine(256, 30.0);
}

// Rings and scattered antennas have no closed form: the plain sum, sampled finely.
TEST(PatternExtremaTest, EveryNullOfARingAndOfScatteredAntennas) {
  std::vector<PlanePoint> ring;
  const double radius = 0.7 / (2 * std::sin(kPi / 256));
  for (int k = 0; k < 256; ++k) ring.push_back({radius * std::cos(2 * kPi * k / 256), radius * std::sin(2 * kPi * k / 256)});
  std::mt19937 random(7);
  std::uniform_real_distribution<double> place(-5, 5);
  std::vector<PlanePoint> scattered;
  for (int k = 0; k < 1000; ++k) scattered.push_back({place(random), place(random)});
  struct Case { std::vector<PlanePoint> antennas; double steering, step; };
  for (const Case& c : {Case{ring, 30, 1e-4}, Case{scattered, 100, 4e-4}}) {
    const PatternEvaluator evaluator(Steered(c.antennas, c.steering));
    const auto f = SearchPattern(ShapeOf(evaluator), c.steering, std::nullopt);
    ASSERT_TRUE(f);
    const std::vector<double> brute = BruteNulls([&](double a) { return evaluator.Radius(a); }, c.step);
    ASSERT_EQ(f->Nulls.size(), brute.size()) << c.antennas.size();
    for (size_t k = 0; k < brute.size(); ++k) EXPECT_LT(Apart(f->Nulls[k], brute[k]), 1e-5) << brute[k];
  }
}

}  // namespace
