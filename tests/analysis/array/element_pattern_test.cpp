/*
 * Checks the level an element radiates in a direction, as a field ratio over degrees, for the
 * isotropic, cosine and table kinds, and the reading of a table from text. ReadElementTable yields
 * either sorted points, which the tests hand to an ElementPattern, or a fault with its line and no
 * points at all.
 */
#include "analysis/array/element_pattern.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Levels are field ratios, so 20 dB is a factor of ten: Field(-20) is 0.1.
double Field(double db) { return std::pow(10.0, db / 20); }

TEST(ElementPatternTest, IsotropicIsOneEverywhere) {
  const ElementPattern element;
  for (double a : {0.0, 90.0, 271.5, -30.0}) EXPECT_EQ(element.Level(a), 1.0);
}

TEST(ElementPatternTest, CosineWithBackLevel) {
  // Power 2, axis at 90 degrees, back level 30 dB down. At 150 the direction is 60 degrees off the
  // axis and cos^2 60 = 0.25. At 179 the cosine gives about 0.0003, less than the back's 0.0316,
  // so the back level holds.
  ElementPattern element{ElementKind::Cosine, 2, 90, 30, {}};
  EXPECT_NEAR(element.Level(90), 1.0, 1e-15);
  EXPECT_NEAR(element.Level(150), 0.25, 1e-15);
  EXPECT_NEAR(element.Level(30), 0.25, 1e-15);
  EXPECT_NEAR(element.Level(270), Field(-30), 1e-15);  // behind
  EXPECT_NEAR(element.Level(179), Field(-30), 1e-15);  // the cosine is lower than the back there
  EXPECT_NEAR(element.Level(450), 1.0, 1e-15);
}

TEST(ElementPatternTest, TableInterpolatesInDbAndAcross360) {
  // One text mixes the accepted forms: a comment, a blank line, a semicolon, a space or a comma
  // between the fields, and a CR before the line end.
  const ElementTableReading reading = ReadElementTable("# angle level\n0;0\n90;-6\n\n180 -20\n270,-6\r\n");
  ASSERT_TRUE(reading.Ok());
  ElementPattern element{ElementKind::Table, 1, 0, 30, reading.Points};
  EXPECT_NEAR(element.Level(45), Field(-3), 1e-12);
  // The mean is taken in dB: halfway from -6 to -20 is -13, a field of 0.224, where the mean of
  // the two fields would be 0.30.
  EXPECT_NEAR(element.Level(135), Field(-13), 1e-12);
  // Past the last point the table goes on to the first one a turn later: 315 is halfway from 270
  // (-6) to 360 (0).
  EXPECT_NEAR(element.Level(315), Field(-3), 1e-12);
  EXPECT_NEAR(element.Level(-45), Field(-3), 1e-12);
  EXPECT_NEAR(element.Level(180), Field(-20), 1e-12);
}

TEST(ElementPatternTest, TableWrapsDirectionsAndSortsThem) {
  const ElementTableReading reading = ReadElementTable("350;-1\n-90;-2\n10;-3\n");
  ASSERT_TRUE(reading.Ok());
  ASSERT_EQ(reading.Points.size(), 3u);
  EXPECT_EQ(reading.Points[0], (ElementTablePoint{10, -3}));
  EXPECT_EQ(reading.Points[1], (ElementTablePoint{270, -2}));
  EXPECT_EQ(reading.Points[2], (ElementTablePoint{350, -1}));
  ElementPattern element{ElementKind::Table, 1, 0, 30, reading.Points};
  EXPECT_NEAR(element.Level(0), Field(-2), 1e-12);  // halfway from 350 to 370
}

// A spreadsheet's UTF-8 file opens with a byte-order mark; the levels' range is taken whole.
TEST(ElementPatternTest, TableWithAByteOrderMarkAndTheWholeRangeOfLevels) {
  const ElementTableReading reading = ReadElementTable("\xEF\xBB\xBF# angle level\r\n0;100\r\n180;-200\r\n");
  ASSERT_TRUE(reading.Ok()) << reading.Line;
  ASSERT_EQ(reading.Points.size(), 2u);
  ElementPattern element{ElementKind::Table, 1, 0, 30, reading.Points};
  EXPECT_NEAR(element.Level(0), 1e5, 1e-9);
  // Dividing by the expected value makes the tolerance relative; an absolute 1e-12 would let a
  // level of 1e-10 be wrong by 1%.
  EXPECT_NEAR(element.Level(180) / 1e-10, 1, 1e-12);
  EXPECT_NEAR(element.Level(90) / Field(-50), 1, 1e-12);
}

struct FaultCase {
  std::string name;
  std::string text;
  ElementTableFault fault;
  int line;
};

class ElementTableFaultTest : public ::testing::TestWithParam<FaultCase> {};

// Lines before the faulty one may be good, as in ThreeFields, and still no point is kept.
TEST_P(ElementTableFaultTest, RejectsTheWholeTable) {
  const ElementTableReading reading = ReadElementTable(GetParam().text);
  EXPECT_EQ(reading.Fault, GetParam().fault);
  EXPECT_EQ(reading.Line, GetParam().line);
  EXPECT_TRUE(reading.Points.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Faults, ElementTableFaultTest,
    ::testing::Values(FaultCase{"Empty", "", ElementTableFault::NoPoints, 0},
                      FaultCase{"OnlyComments", "# x\n\n", ElementTableFault::NoPoints, 0},
                      FaultCase{"ThreeFields", "0;0\n1;2;3\n", ElementTableFault::FieldCount, 2},
                      FaultCase{"OneField", "5\n", ElementTableFault::FieldCount, 1},
                      FaultCase{"Word", "0;zero\n", ElementTableFault::NotANumber, 1},
                      FaultCase{"Infinite", "0;1e400\n", ElementTableFault::NotANumber, 1},
                      FaultCase{"SameDirection", "10;0\n20;0\n370;-1\n", ElementTableFault::SameDirection, 3},
                      FaultCase{"SameDirectionAsZero", "0;0\n-0;-1\n", ElementTableFault::SameDirection, 2},
                      FaultCase{"FirstRepeatNamed", "1;0\n2;0\n3;0\n362;0\n361;0\n", ElementTableFault::SameDirection, 4},
                      // Levels from -200 to +100 dB: beyond them a field is no longer a number to
                      // compute with (99999 dB is an infinity, -1e308 dB a zero).
                      FaultCase{"LevelFarAbove", "0;0\n90;99999\n", ElementTableFault::LevelOutOfRange, 2},
                      FaultCase{"LevelJustAbove", "0;100.001\n", ElementTableFault::LevelOutOfRange, 1},
                      FaultCase{"LevelJustBelow", "0;-200.001\n", ElementTableFault::LevelOutOfRange, 1},
                      FaultCase{"LargestLevel", "0;1e308\n", ElementTableFault::LevelOutOfRange, 1},
                      FaultCase{"LowestLevel", "0;-1e308\n", ElementTableFault::LevelOutOfRange, 1},
                      FaultCase{"MarkInsideIsNoMark", "0;0\n\xEF\xBB\xBF" "90;0\n", ElementTableFault::NotANumber, 2}),
    [](const auto& info) { return info.param.name; });

}  // namespace
