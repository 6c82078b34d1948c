/*
 * Checks the text tables that list, for a set of beams, the phase and attenuator settings of an
 * array's antennas. DirectionRange, ThetaPhiBeams and SineSpaceBeams make the beams or refuse a
 * bad grid; BuildBeamTable returns the whole text or nothing, and WriteBeamTable hands the same
 * text to a callback in pieces. Small tables are compared byte for byte. Larger ones are split
 * again by Lines and Fields and checked against DriveAntennas or a closed form, which makes the
 * order of lines and columns part of what is tested.
 */
#include "analysis/excitation/hardware_beam_table.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <numbers>

#include <sstream>
#include <string>

#include "analysis/line_arrays.h"

namespace {

// The newline that ends the text adds no empty last entry, so the size is the number of lines
// written; the line counts in the tests rely on this.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// An empty field after a final comma would not be returned, so a check on the size also catches a
// missing last value.
std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  std::istringstream in(line);
  for (std::string field; std::getline(in, field, ',');) fields.push_back(field);
  return fields;
}

struct RangeCase {
  double from, to, step;
  size_t count;  // 0: refused
  double last;
};

class DirectionRangeTest : public ::testing::TestWithParam<RangeCase> {};

TEST_P(DirectionRangeTest, Directions) {
  const RangeCase& c = GetParam();
  const auto directions = DirectionRange(c.from, c.to, c.step, 100000);
  // A refused range has no last direction, so the test ends here and c.last goes unused.
  if (c.count == 0) {
    EXPECT_FALSE(directions);
    return;
  }
  ASSERT_TRUE(directions);
  EXPECT_EQ(directions->size(), c.count);
  // The last direction is compared with a tolerance because steps such as 0.1 have no exact binary
  // value.
  EXPECT_NEAR(directions->back(), c.last, 1e-9);
}

// The end is included when a step lands on it: 0 to 1 by 0.1 gives 11 directions, not 10 through
// rounding. Otherwise the range stops short: 60 / 7 = 8.57 gives 9 directions, the last at -30 + 8
// * 7 = 26. Refused are a backward range, a step of 0 or below, and more directions than the limit
// of 100000.
INSTANTIATE_TEST_SUITE_P(
    Ranges, DirectionRangeTest,
    ::testing::Values(RangeCase{0, 359, 1, 360, 359}, RangeCase{0, 360, 1, 361, 360},
                      RangeCase{0, 1, 0.1, 11, 1}, RangeCase{-30, 30, 7, 9, 26},
                      RangeCase{5, 5, 1, 1, 5}, RangeCase{10, 0, 1, 0, 0}, RangeCase{0, 1, 0, 0, 0},
                      RangeCase{0, 1, -1, 0, 0}, RangeCase{0, 1e9, 1, 0, 0}));

// Three antennas, 3-bit shifters, a 2-bit attenuator of 6 dB and one antenna off.
ArrayExcitation SmallExcitation() {
  ArrayExcitation excitation;
  excitation.ShifterBits = 3;
  excitation.AttenuatorBits = 2;
  excitation.AttenuatorStepDb = 6;
  // Amplitude 0.5 is 6.02 dB down, which rounds to one step of 6 dB; what is then fed is
  // 10^(-6/20) = 0.501187, the value in the fixtures.
  excitation.Antennas = {{1}, {0.5}, {1, false}};
  return excitation;
}

// Positions count in wavelengths, as 0.6666 * 360 = 239.976 degrees shows. The middle antenna is
// off the x axis, so the beam at 90 needs a phase too.
const std::vector<PlanePoint> kThree = {{-0.6666, 0}, {0, 0.25}, {0.6666, 0}};

// The beam is the outer loop and the antenna the inner one. The antenna that is off keeps its
// phase and code, with amplitude 0 and 0 in the last column.
TEST(BeamTableTest, LongLayoutFixture) {
  const auto text = BuildBeamTable(kThree, SmallExcitation(), {0, 90}, BeamTableLayout::Long);
  ASSERT_TRUE(text);
  // At 0: phases 239.976, 0, -239.976 -> 239.976 (code 5, 225), 0, 120.024 (code 3, 135).
  // At 90: 0, -90 -> 270 (code 6), 0.
  EXPECT_EQ(*text,
            "direction,antenna,x,y,phase_deg,phase_code,amplitude,attenuation_db,attenuator_code,on\n"
            "0,0,-0.6666,0,225,5,1,0,0,1\n"
            "0,1,0,0.25,0,0,0.501187,6,1,1\n"
            "0,2,0.6666,0,135,3,0,0,0,0\n"
            "90,0,-0.6666,0,0,0,1,0,0,1\n"
            "90,1,0,0.25,270,6,0.501187,6,1,1\n"
            "90,2,0.6666,0,0,0,0,0,0,0\n");
}

// One line per beam: first the phase codes of the antennas, then their attenuator codes. An
// antenna that is off is -1 in both groups, since this layout has no column to say so.
TEST(BeamTableTest, MatrixLayoutFixture) {
  const auto text = BuildBeamTable(kThree, SmallExcitation(), {0, 90}, BeamTableLayout::Matrix);
  ASSERT_TRUE(text);
  EXPECT_EQ(*text,
            "direction,p0,p1,p2,a0,a1,a2\n"
            "0,5,0,-1,0,1,-1\n"
            "90,0,6,-1,0,1,-1\n");
}

// Without shifter bits there is no code to write, so the p columns hold degrees: -239.976 + 360 =
// 120.024.
TEST(BeamTableTest, ContinuousShifterWritesPhasesInTheMatrix) {
  const auto text = BuildBeamTable(kThree, ArrayExcitation{}, {0}, BeamTableLayout::Matrix);
  ASSERT_TRUE(text);
  EXPECT_EQ(Lines(*text)[1], "0,239.976,0,120.024,0,0,0");
}

// Read back, every line gives the drive the excitation computes for that beam.
TEST(BeamTableTest, LongTableReadsBackToTheDrives) {
  const std::vector<PlanePoint> antennas = LineAlongX(64, 0.55);
  ArrayExcitation excitation;
  excitation.ArrayTaper = {TaperKind::Taylor, 1, 0, 5, 35};
  excitation.ShifterBits = 6;
  excitation.AttenuatorBits = 6;
  excitation.AttenuatorStepDb = 0.25;
  const std::vector<double> directions = *DirectionRange(10, 50, 2.5, 1000);
  const auto text = BuildBeamTable(antennas, excitation, directions, BeamTableLayout::Long);
  ASSERT_TRUE(text);
  const std::vector<std::string> lines = Lines(*text);
  // One header line and 17 beams of 64 antennas, 1089 lines. The index arithmetic below depends on
  // this count.
  ASSERT_EQ(lines.size(), 1 + directions.size() * antennas.size());
  // The amplitudes do not depend on the direction, so one plan serves all the beams.
  const AmplitudePlan plan = PlanAmplitudes(antennas, excitation);
  for (size_t d = 0; d < directions.size(); ++d) {
    const auto drives = DriveAntennas(plan, SteeringPhases(antennas, directions[d]), excitation, true);
    for (size_t k = 0; k < antennas.size(); ++k) {
      const std::vector<std::string> f = Fields(lines[1 + d * antennas.size() + k]);
      ASSERT_EQ(f.size(), 10u);
      EXPECT_DOUBLE_EQ(std::stod(f[0]), directions[d]);
      EXPECT_EQ(std::stoul(f[1]), k);
      EXPECT_DOUBLE_EQ(std::stod(f[2]), antennas[k].X);  // 15 digits
      // Half a unit of the sixth decimal, the most that rounding to six decimals can change.
      EXPECT_NEAR(std::stod(f[4]), drives[k].PhaseDeg, 5e-7);
      EXPECT_EQ(std::stoi(f[5]), drives[k].PhaseCode);
      EXPECT_NEAR(std::stod(f[6]), drives[k].Amplitude, 5e-7);
      EXPECT_NEAR(std::stod(f[7]), drives[k].AttenuationDb, 5e-7);
      EXPECT_EQ(std::stoi(f[8]), drives[k].AttenuatorCode);
      EXPECT_EQ(f[9], "1");
    }
  }
}

// Written as it is made, a table is the bytes built whole, handed over in blocks of at most
// 262 144 antenna lines (the header with the first), so its memory is a few blocks' whatever
// its size.
TEST(BeamTableTest, WrittenAsItIsMade) {
  // The 97 beams are 12 rings of 8, for theta 5 to 60 and phi 0 to 315, and the single beam at
  // theta 0.
  ArrayExcitation excitation;
  excitation.ShifterBits = 4;
  const auto beams = *ThetaPhiBeams(0, 60, 5, 0, 355, 45, 1000);  // 97 beams
  for (const size_t count : {16, 4096})
    for (const BeamTableLayout layout : {BeamTableLayout::Long, BeamTableLayout::Matrix}) {
      const std::vector<PlanePoint> antennas = LineAlongX(count, 0.5);
      std::vector<std::string> pieces;
      const BeamTableEnd end = WriteBeamTable(antennas, excitation, beams, layout, [&](std::string_view piece) {
        // A string_view owns no characters, so the piece is copied before the callback returns.
        pieces.emplace_back(piece);
        return true;
      });
      ASSERT_EQ(end, BeamTableEnd::Written);
      std::string joined;
      for (const std::string& piece : pieces) joined += piece;
      EXPECT_EQ(joined, *BuildBeamTable(antennas, excitation, beams, layout));
      // 97 * 16 = 1552 antenna lines fit in one block, but 97 * 4096 = 397312 exceed 262144. The
      // matrix is split as well although it has only 97 lines, so its blocks are measured in
      // antennas times beams.
      EXPECT_EQ(pieces.size() > 1, count == 4096) << count;
      // The 2 allows for the count line and the column header that come with the first block.
      for (const std::string& piece : pieces)
        EXPECT_LE(static_cast<size_t>(std::count(piece.begin(), piece.end(), '\n')), 262144u + 2);
    }
  // The array must be wide enough for a second piece, or there would be nothing to refuse.
  const std::vector<PlanePoint> wide = LineAlongX(4096, 0.5);
  int taken = 0;
  EXPECT_EQ(WriteBeamTable(wide, excitation, beams, BeamTableLayout::Long,
                           [&](std::string_view) { return ++taken < 2; }),
            BeamTableEnd::Stopped);
  EXPECT_EQ(taken, 2) << "a refused piece ends the table";
}

// The callback is given the beams done and the total, and its false at 2 ends the build. That
// asked stays at 2 shows it is not called with a later count, and the part already built is not
// returned.
TEST(BeamTableTest, CancelledBuildGivesNothing) {
  size_t asked = 0;
  const auto text = BuildBeamTable(kThree, ArrayExcitation{}, {0, 1, 2, 3}, BeamTableLayout::Long,
                                   [&](size_t done, size_t total) {
                                     EXPECT_EQ(total, 4u);
                                     asked = done;
                                     return done < 2;
                                   });
  EXPECT_FALSE(text);
  EXPECT_EQ(asked, 2u);
}

TEST(BeamTableTest, RefusedTaperGivesNothing) {
  ArrayExcitation excitation;
  excitation.ArrayTaper = {TaperKind::Chebyshev, 1, 0, 4, 30};
  // The third antenna is off the line of the other two, and the taper is refused for this layout.
  // The result is no table, not one with untapered amplitudes.
  EXPECT_FALSE(BuildBeamTable({{0, 0}, {1, 0}, {1.2, 0.5}}, excitation, {0}, BeamTableLayout::Long));
}

// Above the plane: theta = 0 is one beam, each line's phases are the closed form
// frac(-(X sin t cos p + Y sin t sin p) 360, 360) wrapped into [0, 360), and the count line
// says what was written.
TEST(BeamTableTest, ThetaPhiGridFollowsTheClosedForm) {
  const std::vector<PlanePoint> grid = {{-0.25, -0.25}, {0.25, -0.25}, {-0.25, 0.25}, {0.25, 0.25}};
  const auto beams = ThetaPhiBeams(0, 30, 30, 0, 90, 45, 1000);
  ASSERT_TRUE(beams);
  // Two thetas by three phis would be six, but at theta 0 each phi points the same way.
  ASSERT_EQ(beams->Beams.size(), 4u);  // (0, 0), (30, 0), (30, 45), (30, 90)
  const auto text = BuildBeamTable(grid, ArrayExcitation{}, *beams, BeamTableLayout::Long);
  ASSERT_TRUE(text);
  const std::vector<std::string> lines = Lines(*text);
  EXPECT_EQ(lines[0], "# beams: 4 written, 0 skipped outside the visible circle");
  EXPECT_EQ(lines[1],
            "theta,phi,antenna,x,y,phase_deg,phase_code,amplitude,attenuation_db,attenuator_code,on");
  ASSERT_EQ(lines.size(), 2 + 4 * grid.size());
  for (size_t line = 2; line < lines.size(); ++line) {
    const std::vector<std::string> f = Fields(lines[line]);
    ASSERT_EQ(f.size(), 11u);
    const double theta = std::stod(f[0]) * std::numbers::pi / 180;
    const double phi = std::stod(f[1]) * std::numbers::pi / 180;
    const PlanePoint& a = grid[std::stoul(f[2])];
    // For example, the antenna at (0.25, 0.25) with theta 30 and phi 0 needs -(0.25 * 0.5) * 360 =
    // -45, written as 315.
    const double expected =
        -(a.X * std::sin(theta) * std::cos(phi) + a.Y * std::sin(theta) * std::sin(phi)) * 360;
    const double written = std::stod(f[5]);
    EXPECT_GE(written, 0);
    EXPECT_LT(written, 360);
    // The remainder folds the difference to within half a turn, so a written 315 agrees with an
    // expected -45, and values on both sides of 0 compare as close.
    EXPECT_NEAR(std::remainder(written - expected, 360), 0, 1e-6) << lines[line];
  }
  EXPECT_EQ(Fields(lines[2])[1], "0");
  EXPECT_EQ(Fields(lines[6])[0], "30");
}

TEST(BeamTableTest, SineSpaceGridSkipsWhatIsNotVisible) {
  const auto beams = SineSpaceBeams(-1, 1, 1, -1, 1, 1, 1000);
  ASSERT_TRUE(beams);
  // Points with u * u + v * v = 1 count as visible; the corners, at 2, do not.
  EXPECT_EQ(beams->Beams.size(), 5u);  // the centre and the four points on the circle
  EXPECT_EQ(beams->Skipped, 4u);       // the corners
  const auto text = BuildBeamTable(kThree, ArrayExcitation{}, *beams, BeamTableLayout::Matrix);
  ASSERT_TRUE(text);
  const std::vector<std::string> lines = Lines(*text);
  EXPECT_EQ(lines[0], "# beams: 5 written, 4 skipped outside the visible circle");
  EXPECT_EQ(lines[1], "theta,phi,p0,p1,p2,a0,a1,a2");
  ASSERT_EQ(lines.size(), 7u);
  // (u, v) = (0, 1), the fourth beam, is theta 90, phi 90: the in-plane beam at 90 degrees.
  const auto plane = BuildBeamTable(kThree, ArrayExcitation{}, {90}, BeamTableLayout::Matrix);
  ASSERT_TRUE(plane);
  // Two header lines come first, so the fourth beam is at index 5. It is the fourth because v runs
  // fastest: (-1, 0), (0, -1), (0, 0), (0, 1), (1, 0).
  std::vector<std::string> space = Fields(lines[5]);
  std::vector<std::string> in_plane = Fields(Lines(*plane)[1]);
  EXPECT_EQ(space[0], "90");
  EXPECT_EQ(space[1], "90");
  // The grid's lines start with theta and phi, the in-plane ones with a single direction; after
  // these the text must be identical.
  EXPECT_EQ(std::vector<std::string>(space.begin() + 2, space.end()),
            std::vector<std::string>(in_plane.begin() + 1, in_plane.end()));
  const auto long_text = BuildBeamTable(kThree, ArrayExcitation{}, *beams, BeamTableLayout::Long);
  // The long layout also writes u and v for such a grid, which the matrix header above does not
  // have.
  EXPECT_EQ(Lines(*long_text)[1].substr(0, 20), "theta,phi,u,v,antenn");
}

TEST(BeamTableTest, MalformedGridsAreRefused) {
  EXPECT_FALSE(ThetaPhiBeams(0, 91, 1, 0, 10, 5, 1000));   // below the plane
  EXPECT_FALSE(ThetaPhiBeams(-1, 30, 1, 0, 10, 5, 1000));
  EXPECT_FALSE(ThetaPhiBeams(0, 30, 0, 0, 10, 5, 1000));   // no step
  EXPECT_FALSE(ThetaPhiBeams(0, 90, 1e-6, 0, 360, 1e-6, 1000));  // too many
  EXPECT_FALSE(SineSpaceBeams(0, 1, 0, 0, 1, 0.5, 1000));
  // About 2e7 points along each axis, some 4e14 in all, are far too many to list first and count
  // afterwards.
  EXPECT_FALSE(SineSpaceBeams(-1, 1, 1e-7, -1, 1, 1e-7, 1000));
}

// 359.9999999 is 360 to a millionth, which the range [0, 360) writes as 0.
TEST(BeamTableTest, APhaseRoundedTo360IsWrittenAs0) {
  // The largest double below 360. Wrapping alone leaves it as it is, so the check for 360 has to
  // follow the rounding to six decimals.
  EXPECT_EQ(PhaseText(359.99999999999994), "0");
  EXPECT_EQ(PhaseText(359.9999994), "359.999999");
  EXPECT_EQ(PhaseText(0.5), "0.5");
}

}  // namespace
