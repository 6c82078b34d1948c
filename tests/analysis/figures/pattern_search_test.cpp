// The searched figures against the uniform line's closed form, at the sizes engineers use.
#include "analysis/figures/pattern_search.h"
#include "analysis/figures/work_budget.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>

#include "analysis/figures/characteristics.h"
#include "analysis/sweep_points.h"

namespace {

constexpr double kPi = std::numbers::pi;

// The uniform line along X with spacing d steered to a0: with x = pi d (cos a - cos a0) its
// radius is 10 |sin(N x) / (N sin x)| (Balanis §6.3).
struct UniformLine {
  int Count;
  double Spacing;
  double Steering;

  double X(double direction) const {
    return kPi * Spacing * (std::cos(Radians(direction)) - std::cos(Radians(Steering)));
  }
  // Periodic in x with period pi; near its tops the quotient of two small sines is taken on x
  // reduced into -pi/2..pi/2, and at a top itself its series.
  double FactorAt(double x) const {
    const double reduced = x - kPi * std::round(x / kPi);
    const double n = Count;
    if (std::fabs(reduced) < 1e-9) return 1.0 - (n * n - 1.0) * reduced * reduced / 6.0;
    return std::fabs(std::sin(Count * reduced) / (Count * std::sin(reduced)));
  }
  double Radius(double direction) const { return 10.0 * FactorAt(X(direction)); }
  // The direction on the higher side of the steering (below 180) where x has the value.
  double DirectionAt(double x) const {
    return std::acos(std::cos(Radians(Steering)) + x / (kPi * Spacing)) * 180.0 / kPi;
  }
};

// In x the closed form's lobes lie between its nulls at multiples of pi / N: the half-power
// point by bisection, the first side lobe's top by golden section, both far finer than needed.
double HalfPowerX(const UniformLine& line) {
  double inside = 0.0, outside = kPi / line.Count;
  for (int i = 0; i < 200; ++i) {
    const double middle = 0.5 * (inside + outside);
    (line.FactorAt(middle) >= 1.0 / std::numbers::sqrt2 ? inside : outside) = middle;
  }
  return 0.5 * (inside + outside);
}

double FirstSideLobeX(const UniformLine& line) {
  double low = kPi / line.Count, high = 2.0 * kPi / line.Count;
  for (int i = 0; i < 200; ++i) {
    const double a = low + (high - low) / 3, b = high - (high - low) / 3;
    if (line.FactorAt(a) < line.FactorAt(b))
      low = a;
    else
      high = b;
  }
  return 0.5 * (low + high);
}

struct TableCase {
  std::string name;
  UniformLine line;
  double beamwidth;   // degrees, as published to three decimals
  double side_lobe;   // dB
};

class ClosedFormTest : public ::testing::TestWithParam<TableCase> {};

// Through the evaluator on the antennas themselves, as the window measures them.
TEST_P(ClosedFormTest, BeamwidthSideLobeAndNulls) {
  const TableCase& c = GetParam();
  const UniformLine& line = c.line;
  const std::vector<PlanePoint> positions = Line(line.Count, line.Spacing);
  const PatternEvaluator evaluator(Steered(positions, line.Steering));
  const std::optional<PatternFigures> f =
      SearchPattern({[&](double a) { return evaluator.Radius(a); }, evaluator.Aperture(),
                     [&](double a) { return evaluator.RadiusSlope(a); }},
                    line.Steering, 0.0);
  ASSERT_TRUE(f);
  EXPECT_NEAR(f->PeakDirection, line.Steering, 1e-6);
  EXPECT_NEAR(f->Peak, 10.0, 1e-9);
  ASSERT_TRUE(f->Beamwidth3db);
  EXPECT_NEAR(*f->Beamwidth3db, c.beamwidth, 0.0006);
  // Against the closed form to the search's resolution.
  const double half = HalfPowerX(line);
  EXPECT_NEAR(*f->HalfPowerBefore, line.DirectionAt(half), 1e-6);
  EXPECT_NEAR(*f->HalfPowerAfter, line.DirectionAt(-half), 1e-6);
  ASSERT_TRUE(f->SideLobe);
  EXPECT_NEAR(f->SideLobe->LevelDb, c.side_lobe, 0.006);
  const double lobe_x = FirstSideLobeX(line);
  EXPECT_NEAR(f->SideLobe->LevelDb, 20.0 * std::log10(line.FactorAt(lobe_x)), 1e-6);
  // The two first side lobes are equal; the first by direction is named.
  EXPECT_NEAR(f->SideLobe->Direction, line.DirectionAt(lobe_x), 1e-6);
  ASSERT_TRUE(f->FirstNullBefore && f->FirstNullAfter);
  EXPECT_NEAR(f->FirstNullBefore->Direction, line.DirectionAt(kPi / line.Count), 1e-6);
  EXPECT_NEAR(f->FirstNullAfter->Direction, line.DirectionAt(-kPi / line.Count), 1e-6);
  EXPECT_NEAR(*f->FirstNullBeamwidth,
              line.DirectionAt(-kPi / line.Count) - line.DirectionAt(kPi / line.Count), 1e-6);
  EXPECT_LT(f->FirstNullAfter->LevelDb, -100.0);
  EXPECT_FALSE(f->GratingWarning());
}

INSTANTIATE_TEST_SUITE_P(
    UniformLines, ClosedFormTest,
    ::testing::Values(TableCase{"Eight", {8, 0.5, 90}, 12.803, -12.80},
                      TableCase{"Sixteen", {16, 0.5, 90}, 6.359, -13.15},
                      TableCase{"ThirtyTwo", {32, 0.5, 90}, 3.174, -13.23},
                      TableCase{"SixteenSteered30", {16, 0.5, 60}, 7.349, -13.15},
                      TableCase{"SixtyFourAt07", {64, 0.7, 90}, 1.133, -13.25}),
    [](const auto& info) { return info.param.name; });

// Thousands of antennas through the evaluator: a beam of hundredths of a degree.
TEST(PatternSearchTest, ThousandAntennasAtHalfAWavelength) {
  const UniformLine line{1000, 0.5, 90};
  const PatternEvaluator evaluator(Steered(Line(line.Count, line.Spacing), line.Steering));
  const auto f = SearchPattern({[&](double a) { return evaluator.Radius(a); }, evaluator.Aperture(),
                     [&](double a) { return evaluator.RadiusSlope(a); }},
                               line.Steering, 0.0);
  ASSERT_TRUE(f);
  const double half = HalfPowerX(line);
  EXPECT_NEAR(*f->Beamwidth3db, line.DirectionAt(-half) - line.DirectionAt(half), 1e-6);
  EXPECT_NEAR(f->SideLobe->LevelDb, 20.0 * std::log10(line.FactorAt(FirstSideLobeX(line))), 1e-6);
  EXPECT_NEAR(f->SideLobe->Direction, line.DirectionAt(FirstSideLobeX(line)), 1e-6);
  // 2 pi peak^2 / integral of the power: for a line at half a wavelength the cross terms
  // integrate to J0(pi (m - n)) sums; checked against the plain sum of the evaluator instead.
  double sum = 0.0;
  const int count = 40000;  // more than the power's 2 pi D harmonics need
  for (int i = 0; i < count; ++i) sum += std::pow(evaluator.Radius(i * 360.0 / count), 2);
  EXPECT_NEAR(f->DirectivityDb, 10.0 * std::log10(100.0 / (sum / count)), 1e-6);
}

struct GratingCase {
  std::string name;
  UniformLine line;
};

// The directions where every antenna is in phase again: d (cos a - cos a0) a whole number.
std::vector<double> InPhaseDirections(const UniformLine& line) {
  std::vector<double> directions;
  const double u0 = std::cos(Radians(line.Steering));
  for (int m = -static_cast<int>(2.0 / line.Spacing) - 1; m <= 2.0 / line.Spacing + 1; ++m) {
    const double u = u0 + m / line.Spacing;
    if (u < -1.0 || u > 1.0) continue;
    const double a = std::acos(u) * 180.0 / kPi;
    directions.push_back(a);
    if (a > 1e-6 && a < 180.0 - 1e-6) directions.push_back(360.0 - a);
  }
  std::sort(directions.begin(), directions.end());
  return directions;
}

double Apart(double a, double b) {
  const double d = std::fmod(std::fabs(a - b), 360.0);
  return std::min(d, 360.0 - d);
}

class GratingTest : public ::testing::TestWithParam<GratingCase> {};

// The closed form stands in for the sum here: the search sees only radii and the aperture, and
// the sum of 100 000 antennas at millions of directions is the bench's business.
TEST_P(GratingTest, EveryGratingLobeIsFoundAndOnlyThose) {
  const UniformLine& line = GetParam().line;
  const double aperture = (line.Count - 1) * line.Spacing;
  const auto f = SearchPattern({[&](double a) { return line.Radius(a); }, aperture},
                               line.Steering, 0.0);
  ASSERT_TRUE(f);
  EXPECT_NEAR(f->PeakDirection, line.Steering, 1e-6);
  std::vector<double> expected = InPhaseDirections(line);
  std::erase_if(expected, [&](double a) { return std::fabs(a - line.Steering) < 1e-9; });
  std::string found;
  for (const LobeFigure& lobe : f->EqualLobes) found += std::to_string(lobe.Direction) + " ";
  ASSERT_EQ(f->EqualLobes.size(), expected.size()) << found;
  for (const double direction : expected) {
    const auto lobe = std::min_element(
        f->EqualLobes.begin(), f->EqualLobes.end(), [&](const LobeFigure& a, const LobeFigure& b) {
          return Apart(a.Direction, direction) < Apart(b.Direction, direction);
        });
    // A lobe along the line is flat to the fourth power of the angle at its top.
    const bool along = direction < 1e-6 || std::fabs(direction - 180.0) < 1e-6;
    EXPECT_LT(Apart(lobe->Direction, direction), along ? 1e-3 : 1e-6) << direction;
    EXPECT_NEAR(lobe->LevelDb, 0.0, 1e-6) << direction;
    EXPECT_EQ(lobe->MirrorBeam, std::fabs(direction - WrapDegrees(-line.Steering)) < 1e-9)
        << direction;
  }
  // d / lambda < 1 / (1 + |sin theta0|), theta0 from broadside: no grating lobe.
  const double theta0 = Radians(90.0 - line.Steering);
  EXPECT_EQ(f->GratingWarning(), line.Spacing >= 1.0 / (1.0 + std::fabs(std::sin(theta0))));
}

INSTANTIATE_TEST_SUITE_P(
    UniformLines, GratingTest,
    ::testing::Values(GratingCase{"SixtyFourAtTwoWavelengths", {64, 2.0, 90}},
                      GratingCase{"ThousandWavelengthsJustBelowTheCondition", {1516, 0.66, 60}},
                      GratingCase{"ThousandWavelengthsJustAboveTheCondition", {1493, 0.67, 60}},
                      GratingCase{"ThousandWavelengthsSteeredFar", {1000, 1.0, 20}},
                      GratingCase{"SeventyEightThousandAtThreeQuarters", {78000, 0.75, 90}},
                      GratingCase{"FortyNineThousandAtOnePointTwo", {49000, 1.2, 75}}),
    [](const auto& info) { return info.param.name; });

TEST(PatternSearchTest, FirstPassIsATenthOfTheNarrowestLobe) {
  EXPECT_DOUBLE_EQ(FirstPassStep(0.0), 0.25);
  EXPECT_DOUBLE_EQ(FirstPassStep(3.5), 0.25) << "never coarser than a quarter degree";
  for (const double aperture : {44.1, 1000.0, 75000.0}) {
    const double step = FirstPassStep(aperture);
    EXPECT_LE(step, 180.0 / kPi / (10.0 * aperture)) << aperture;
    EXPECT_GT(step, 0.99 * 180.0 / kPi / (10.0 * aperture)) << aperture;
    EXPECT_NEAR(360.0 / step, std::round(360.0 / step), 1e-6) << "whole samples round";
  }
}

// A broad lobe over a mirror beam: the first valleys bound the main lobe however shallow.
TEST(PatternSearchTest, FirstNullsAreTheFirstValleysWhateverTheirDepth) {
  // 7 + 2 cos 2x + cos x: tops 10 at x = 0 and 8 at 180, valleys where cos x = -1/8.
  const auto f = SearchPattern({[](double a) {
                                  const double x = Radians(a - 90);
                                  return 7.0 + 2.0 * std::cos(2 * x) + std::cos(x);
                                },
                                1.0},
                               90.0, std::nullopt);
  ASSERT_TRUE(f);
  ASSERT_TRUE(f->FirstNullBefore && f->FirstNullAfter);
  const double valley = std::acos(-1.0 / 8) * 180.0 / kPi;
  EXPECT_NEAR(f->FirstNullAfter->Direction, 90.0 + valley, 1e-6);
  EXPECT_NEAR(f->FirstNullBefore->Direction, WrapDegrees(90.0 - valley), 1e-6);
  EXPECT_NEAR(*f->FirstNullBeamwidth, 2.0 * valley, 1e-6);
  const double valley_radius = 7.0 - 2.0 * 31.0 / 32 - 1.0 / 8;  // cos 2x = 2 / 64 - 1
  EXPECT_NEAR(f->FirstNullAfter->LevelDb, 20.0 * std::log10(valley_radius / 10.0), 1e-9)
      << "shallow";
  EXPECT_TRUE(f->Nulls.empty());
}

// A pattern that is no array factor (an element pattern, say): the quadrature still settles.
// exp(-(x / w)^2) in degrees has power integral w sqrt(pi / 2) over the line.
TEST(PatternSearchTest, DirectivityOfABeamGivenByItsFormula) {
  const double width = 4.0;
  const auto f = SearchPattern({[&](double a) {
                                  const double x = std::remainder(a - 90.0, 360.0) / width;
                                  return 10.0 * std::exp(-x * x);
                                },
                                1.0},
                               90.0, std::nullopt);
  ASSERT_TRUE(f);
  EXPECT_NEAR(f->PeakDirection, 90.0, 1e-6);
  EXPECT_NEAR(*f->Beamwidth3db, 2.0 * width * std::sqrt(std::log(std::sqrt(2.0))), 1e-6);
  EXPECT_NEAR(f->DirectivityDb, 10.0 * std::log10(360.0 / (width * std::sqrt(kPi / 2))), 1e-6);
}

// Antennas a million wavelengths apart, or at positions no number reaches: no figures, and no
// attempt at a pass the work budget does not hold (its expansions take the memory first, at
// about 59 300 wavelengths).
TEST(PatternSearchTest, TooWideAnApertureHasNoFigures) {
  EXPECT_TRUE(SearchableAperture(59000.0));
  EXPECT_LE(PatternSearchWork(59000.0).Bytes, kMostWorkBytes);
  for (const double aperture : {60000.0, 1.2e5, 2e5, 1e11, std::numeric_limits<double>::infinity(),
                                std::numeric_limits<double>::quiet_NaN()}) {
    EXPECT_FALSE(SearchableAperture(aperture)) << aperture;
    EXPECT_FALSE(SearchPattern({[](double) { return 1.0; }, aperture}, 0.0, std::nullopt));
  }
  const std::vector<ArrayElement> far = {{0.0, 0.0, 0.0, 1.0}, {1e6, 0.0, 0.0, 1.0}};
  const PatternEvaluator evaluator(far);
  std::vector<PlanePoint> sweep;
  for (int a = 0; a <= 360; ++a) {
    const double r = evaluator.Radius(a);
    sweep.push_back({r * std::cos(Radians(a)), r * std::sin(Radians(a))});
  }
  const Characteristics c = Characterise(sweep, 0.0, far, 2);
  EXPECT_TRUE(c.TooWide);
  EXPECT_FALSE(c.Pattern);
  EXPECT_EQ(c.Array.Count, 2);
}

TEST(PatternSearchTest, AStopRequestEndsTheSearchWithoutFigures) {
  std::stop_source stop;
  stop.request_stop();
  const UniformLine line{64, 0.5, 90};
  EXPECT_FALSE(SearchPattern({[&](double a) { return line.Radius(a); }, 31.5}, 90.0, 0.0,
                             stop.get_token()));
}

}  // namespace
