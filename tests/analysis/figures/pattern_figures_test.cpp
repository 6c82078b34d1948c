/*
 * Checks the figures measured from an antenna pattern in one plane (peak, half-power width, lobes,
 * nulls, directivity) against known values. Two routes lead to them: Measured sweeps antenna
 * positions and passes the sweep through Characterise, while Searched hands a radius formula
 * straight to SearchPattern. The formulas put peaks and nulls at directions known exactly, the
 * positions test the whole chain. Lobe levels are in dB relative to the peak. Directions are
 * degrees on a circle, so checks that may straddle zero go through Apart.
 */
#include "analysis/figures/pattern_figures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "analysis/figures/characteristics.h"
#include "analysis/figures/pattern_search.h"
#include "analysis/sweep_points.h"

namespace {

constexpr double kDegrees = 0.2;  // the published figures are given to a few decimals
constexpr double kDb = 0.05;
constexpr double kFound = 1e-6;  // degrees: the search's resolution

// Degrees between two directions, the short way round.
double Apart(double a, double b) {
  // For 359.9 and 0.1 the plain difference is 359.8, and the smaller of that and its complement
  // gives 0.2.
  const double d = std::fmod(std::fabs(a - b), 360.0);
  return std::min(d, 360.0 - d);
}

// A pattern given by its formula; its lobes are broad, as a small array's.
std::optional<PatternFigures> Searched(const std::function<double(double)>& radius_at,
                                       std::optional<double> steering) {
  // The 1.0 is the aperture, which tells the search how narrow the lobes can be; a formula with
  // much finer lobes needs a larger one.
  return SearchPattern({radius_at, 1.0}, steering, std::nullopt);
}

PatternFigures Measured(const std::vector<PlanePoint>& antennas, double steering) {
  // The sweep and the steered elements must come from the same positions and steering, or the
  // figures would mix two patterns.
  const Characteristics c = Characterise(SweepPoints(antennas, steering), steering,
                                         Steered(antennas, steering),
                                         static_cast<int>(antennas.size()));
  // An ASSERT cannot be used in a function that returns a value, so a missing pattern is recorded
  // as a failure and default figures go back to the caller.
  EXPECT_TRUE(c.Pattern.has_value());
  return c.Pattern.value_or(PatternFigures{});
}

bool HasLobe(const PatternFigures& figures, double direction, double level_db) {
  for (const LobeFigure& lobe : figures.Lobes)
    if (Apart(lobe.Direction, direction) < kDegrees &&
        std::fabs(lobe.LevelDb - level_db) < kDb)
      return true;
  return false;
}

TEST(PatternFiguresTest, LineOfEightAtHalfAWavelengthSteeredAcrossIt) {
  const PatternFigures f = Measured(Line(8, 0.5), 90);
  EXPECT_NEAR(f.PeakDirection, 90.0, kFound);
  EXPECT_NEAR(f.Peak, 10.0, 1e-9);
  ASSERT_TRUE(f.Beamwidth3db);
  EXPECT_NEAR(*f.Beamwidth3db, 12.78, kDegrees);
  // The pattern is symmetric about 90, so each half-power point lies half the width from the beam.
  EXPECT_NEAR(*f.HalfPowerBefore, 90.0 - *f.Beamwidth3db / 2, 1e-6);
  EXPECT_NEAR(*f.HalfPowerAfter, 90.0 + *f.Beamwidth3db / 2, 1e-6);
  ASSERT_TRUE(f.SideLobe);
  EXPECT_NEAR(f.SideLobe->LevelDb, -12.8, kDb);
  EXPECT_NEAR(f.SideLobe->Direction, 68.93, kDegrees) << "the first of the two in direction";
  EXPECT_TRUE(HasLobe(f, 111.07, f.SideLobe->LevelDb));
  // The first nulls lie where cos a = ±1/4.
  ASSERT_TRUE(f.FirstNullBeamwidth);
  EXPECT_NEAR(*f.FirstNullBeamwidth, 104.4775 - 75.5225, kDegrees);
  // Nulls lie where cos a = k/4. For k = ±1, ±2, ±3 each value is met twice round the circle,
  // which makes 12; k = ±4 is met once each, at 0 and 180.
  EXPECT_EQ(f.Nulls.size(), 14u);
  // From a fine integral of the same pattern.
  EXPECT_NEAR(f.DirectivityDb, 10.8504, 0.01);
}

TEST(PatternFiguresTest, FourByFourGridAtHalfAWavelength) {
  const PatternFigures across = Measured(Grid(4, 4, 0.5, 0.5), 90);
  EXPECT_NEAR(across.PeakDirection, 90.0, kFound);
  ASSERT_TRUE(across.SideLobe);
  EXPECT_NEAR(across.SideLobe->LevelDb, -15.8615, kDb);
  EXPECT_NEAR(across.SideLobe->Direction, 48.94, kDegrees);
  EXPECT_TRUE(HasLobe(across, 131.06, across.SideLobe->LevelDb));
  EXPECT_NEAR(across.DirectivityDb, 8.1707, 0.01);

  const PatternFigures oblique = Measured(Grid(4, 4, 0.5, 0.5), 30);
  EXPECT_NEAR(oblique.PeakDirection, 30.0, kDegrees);
  ASSERT_TRUE(oblique.SideLobe);
  EXPECT_NEAR(oblique.SideLobe->LevelDb, -3.2662, kDb);
  EXPECT_NEAR(oblique.SideLobe->Direction, 156.69, kDegrees);
  // The side lobe only 3.27 dB down must not count as equal to the beam.
  EXPECT_TRUE(oblique.EqualLobes.empty());
}

struct EqualLobesCase {
  std::string name;
  std::vector<PlanePoint> antennas;
  double steering;
  double peak_direction;
  // The beam itself is not listed, so an empty list means that no other lobe reaches its level.
  std::vector<std::pair<double, bool>> equal_lobes;  // direction, mirror beam
  bool warning;
};

std::vector<PlanePoint> Turned(std::vector<PlanePoint> antennas, double degrees) {
  // Turns each point counterclockwise about the origin. Both new coordinates are computed from the
  // old point before the assignment, so X is not overwritten while Y still needs it.
  for (PlanePoint& p : antennas)
    p = {p.X * std::cos(Radians(degrees)) - p.Y * std::sin(Radians(degrees)),
         p.X * std::sin(Radians(degrees)) + p.Y * std::cos(Radians(degrees))};
  return antennas;
}

class EqualLobesTest : public ::testing::TestWithParam<EqualLobesCase> {};

TEST_P(EqualLobesTest, AreFoundAndOnlyALinesMirrorBeamIsNoWarning) {
  const EqualLobesCase& c = GetParam();
  const PatternFigures f = Measured(c.antennas, c.steering);
  EXPECT_LT(Apart(f.PeakDirection, c.peak_direction), kDegrees);
  // With equal counts and every expected direction found below, no unexpected lobe can be left
  // over.
  ASSERT_EQ(f.EqualLobes.size(), c.equal_lobes.size());
  for (const auto& [direction, mirror] : c.equal_lobes) {
    const auto lobe = std::find_if(f.EqualLobes.begin(), f.EqualLobes.end(), [&](const LobeFigure& l) {
      return Apart(l.Direction, direction) < kDegrees;
    });
    ASSERT_NE(lobe, f.EqualLobes.end()) << direction;
    EXPECT_EQ(lobe->MirrorBeam, mirror) << direction;
  }
  EXPECT_EQ(f.GratingWarning(), c.warning);
}

// Equal lobes appear where all antennas are in phase again. At one wavelength, steered to 90, cos
// a must be whole: 0, 180 and the mirror 270; turning the line by 45 adds 45 to each. A line
// steered along itself is its own mirror, so its list is empty. The grid's lobe at 270 is not a
// line's mirror beam, so it does raise the warning.
INSTANTIATE_TEST_SUITE_P(
    Arrays, EqualLobesTest,
    ::testing::Values(
        EqualLobesCase{"LineAtHalfAWavelength", Line(8, 0.5), 90, 90, {{270, true}}, false},
        EqualLobesCase{"LineSteeredTheOtherWay", Line(8, 0.5), 270, 270, {{90, true}}, false},
        EqualLobesCase{"LineAtOneWavelength",
                       Line(8, 1.0),
                       90,
                       90,
                       {{0, false}, {180, false}, {270, true}},
                       true},
        EqualLobesCase{"TurnedLineAtOneWavelength",
                       Turned(Line(8, 1.0), 45),
                       135,
                       135,
                       {{45, false}, {225, false}, {315, true}},
                       true},
        // The grating lobe's samples fall nearer its top than the beam's: still the beam leads.
        EqualLobesCase{"GratingLobeSampledHigherThanTheBeam",
                       Line(3, 0.6666),
                       133.54,
                       133.54,
                       {{35.77, false}, {226.46, true}, {324.23, false}},
                       true},
        EqualLobesCase{"LineSteeredAlongItself", Line(4, 0.25), 0, 0, {}, false},
        EqualLobesCase{
            "GridBackLobeAlongItsColumns", Grid(4, 4, 0.5, 0.5), 90, 90, {{270, false}}, true},
        EqualLobesCase{"OneAntenna", {{0.3, -0.2}}, 123, 123, {}, false}),
    [](const auto& info) { return info.param.name; });

TEST(PatternFiguresTest, OneAntennaIsACircleWithoutBeamwidthOrSideLobe) {
  const PatternFigures f = Measured({{0.0, 0.0}}, 123);
  EXPECT_NEAR(f.PeakDirection, 123.0, 1e-9) << "on a circle the peak is where the beam was steered";
  EXPECT_NEAR(f.Peak, 10.0, 1e-9);
  EXPECT_FALSE(f.Beamwidth3db);
  EXPECT_FALSE(f.FirstNullBeamwidth);
  EXPECT_FALSE(f.SideLobe);
  EXPECT_TRUE(f.Lobes.empty());
  // The radius is the same all round, so peak power equals mean power: 0 dB.
  EXPECT_NEAR(f.DirectivityDb, 0.0, 1e-9);
}

TEST(PatternFiguresTest, RippleInTheLastBitsIsNoLobe) {
  // The ripple is a few hundred times the double's epsilon, so samples really do rise and fall. It
  // must still count as a circle, whose peak is the steered direction.
  const auto f = Searched([](double a) { return 4.0 * (1.0 + 1e-13 * std::sin(7.0 * a)); }, 200.0);
  ASSERT_TRUE(f);
  EXPECT_NEAR(f->PeakDirection, 200.0, 1e-9);
  EXPECT_TRUE(f->Lobes.empty());
  EXPECT_TRUE(f->Nulls.empty());
}

TEST(PatternFiguresTest, TwoUnequalLobesGiveSideLobeAndNulls) {
  // |cos a| scaled down to the half on the back side: nulls at 90 and 270.
  const auto f = Searched(
      [](double a) {
        const double c = std::cos(Radians(a));
        // Both branches reach zero together, so the radius is continuous and never negative.
        return c >= 0 ? 10 * c : -5 * c;
      },
      std::nullopt);
  ASSERT_TRUE(f);
  // The peak may be found just below 360, hence the circular distance.
  EXPECT_LT(Apart(f->PeakDirection, 0.0), kFound);
  EXPECT_NEAR(f->Peak, 10.0, 1e-12);
  ASSERT_TRUE(f->Beamwidth3db);
  EXPECT_NEAR(*f->Beamwidth3db, 90.0, 1e-6);  // cos a = 0.7071 at ±45
  EXPECT_NEAR(*f->HalfPowerBefore, 315.0, 1e-6);
  ASSERT_TRUE(f->SideLobe);
  EXPECT_NEAR(f->SideLobe->LevelDb, 20 * std::log10(0.5), 1e-9);
  EXPECT_NEAR(f->SideLobe->Direction, 180.0, 1e-6);
  ASSERT_EQ(f->Nulls.size(), 2u);
  // The list of nulls is checked only to one sampling step, the first nulls below to 1e-6.
  EXPECT_NEAR(f->Nulls[0], 90.0, f->Step);
  EXPECT_NEAR(f->Nulls[1], 270.0, f->Step);
  EXPECT_NEAR(*f->FirstNullBeamwidth, 180.0, 1e-6);
  EXPECT_NEAR(f->FirstNullAfter->Direction, 90.0, 1e-6);
  EXPECT_LT(f->FirstNullAfter->LevelDb, -100.0);
}

TEST(PatternFiguresTest, OnlyACompleteSweepHasFigures) {
  const PatternEvaluator pair(Steered(Line(2, 0.5), 0));
  EXPECT_FALSE(MeasurePattern(pair, {}, 0.0, std::nullopt));
  std::vector<PlanePoint> short_sweep = SweepPoints(Line(2, 0.5), 0);
  // One missing sample at the end is enough to refuse the sweep.
  short_sweep.pop_back();
  EXPECT_FALSE(MeasurePattern(pair, short_sweep, 0.0, std::nullopt));
  EXPECT_TRUE(MeasurePattern(pair, SweepPoints(Line(2, 0.5), 0), 0.0, std::nullopt));
  EXPECT_FALSE(Searched([](double) { return 0.0; }, 0.0)) << "a zero pattern";
}

TEST(PatternFiguresTest, PeakBetweenTheLastSampleAndZeroWrapsIntoTheCircle) {
  // One lobe from one null at 179.6 round to itself.
  const auto f = Searched(
      [](double a) { return 10.0 * std::fabs(std::cos(Radians(a + 0.4) / 2)); }, std::nullopt);
  ASSERT_TRUE(f);
  // The top is where a + 0.4 = 360. Half power needs (a + 0.4) / 2 to be 45 degrees off it, so 90
  // either way and 180 in all.
  EXPECT_NEAR(f->PeakDirection, 359.6, 1e-6);
  EXPECT_NEAR(*f->Beamwidth3db, 180.0, 1e-6);
  ASSERT_EQ(f->Nulls.size(), 1u);
  EXPECT_NEAR(f->Nulls[0], 179.6, f->Step);
  EXPECT_NEAR(f->FirstNullAfter->Direction, 179.6, 1e-6);
  EXPECT_NEAR(*f->FirstNullBeamwidth, 360.0, 1e-9) << "the one null bounds the lobe both ways";
}

TEST(CharacteristicsTest, SteeringDirectionFromItsCosineAndSine) {
  EXPECT_FALSE(SteeringDirection(0.0, 0.0)) << "not steered yet";
  // The comparison does not wrap, so results must lie in 0 to 360: -135 for 225 would fail.
  for (const double degrees : {0.0, 30.0, 90.0, 180.0, 225.0, 359.5})
    EXPECT_NEAR(*SteeringDirection(std::cos(Radians(degrees)), std::sin(Radians(degrees))), degrees,
                1e-9)
        << degrees;
}

}  // namespace
