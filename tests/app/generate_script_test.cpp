// Generators and the characteristics through the script driver, end to end.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "script_run.h"

namespace {

using Lines = std::vector<std::string>;

class GenerateScriptTest : public ScriptFixture {};

// Seven gaps of 0.5 make the largest distance 3.5. The line lies along X, so steering to 90 is
// square to it, and the other side, 270, is just as strong.
TEST_F(GenerateScriptTest, LineOfEightSteeredAcrossIt) {
  // Ninety rotation ticks steer to exactly 90 degrees.
  const ScriptRun run =
      Run("click clear\ngenerate line 8 0.5\nprint count\nclick rotate\nticks 90\nmetrics\n");
  const Lines lines = run.Lines();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0], "8  антенн");
  auto m = NamedValues(lines);
  EXPECT_EQ(m["steering_direction"], "90");
  EXPECT_EQ(m["peak_direction"], "90");
  EXPECT_NEAR(std::stod(m["beamwidth_3db"]), 12.803, 0.0005);
  EXPECT_EQ(m["sidelobe_db"].substr(0, 6), "-12.79");
  EXPECT_EQ(m["sidelobe_direction"].substr(0, 4), "68.9");
  EXPECT_EQ(m["equal_lobes"], "270");
  EXPECT_EQ(m["mirror_beam"], "270");
  EXPECT_EQ(m["grating_warning"], "0");
  EXPECT_EQ(m["antennas"], "8");
  EXPECT_EQ(m["largest_distance"], "3.5");
  EXPECT_EQ(m["smallest_spacing"], "0.5");
}

// The shape chosen last time does not stick: a line after a grid is a line.
TEST_F(GenerateScriptTest, LineAfterAGridIsALine) {
  // The second clear removes the grid's four rows. What is left must be centred on zero, (3 - 1) /
  // 2 × 0.5 = 0.5 to either side, and the leading plus is accepted.
  const ScriptRun run = Run(
      "click clear\ngenerate grid 2 2 0.5 0.5\nclick clear\ngenerate line 3 +0.5\nprint table\n");
  EXPECT_EQ(run.Lines(), (Lines{"-0.5;0;0", "0;0;0", "0.5;0;0"})) << run.out;
}

// One wavelength apart, the waves add in phase wherever cos a is a whole number: at 90 and 270,
// but also at 0 and 180. Those last two are not the mirror beam and bring the warning.
TEST_F(GenerateScriptTest, LineAtOneWavelengthWarnsOfGratingLobes) {
  const ScriptRun run = Run("click clear\ngenerate line 8 1\nclick rotate\nticks 90\nmetrics\n");
  auto m = NamedValues(run.Lines());
  EXPECT_EQ(m["equal_lobes"], "0,180,270");
  EXPECT_EQ(m["mirror_beam"], "270");
  EXPECT_EQ(m["grating_warning"], "1");
}

TEST_F(GenerateScriptTest, GridCentredRowAfterRowAppendedToTheTable) {
  const ScriptRun run = Run("generate grid 4 4 0.5 0.5\nprint count\nprint table\n");
  const Lines lines = run.Lines();
  // The count, three start-up rows, then 16 grid rows: the grid begins at lines[4], its second row
  // at lines[8]. The outermost coordinate is (4 - 1) / 2 × 0.5 = 0.75.
  ASSERT_EQ(lines.size(), 1u + 3u + 16u);
  EXPECT_EQ(lines[0], "19  антенн");
  EXPECT_EQ(lines[1], "-0.6666;0;0") << "the rows already there stay";
  EXPECT_EQ((Lines{lines[4], lines[5], lines[8], lines[19]}),
            (Lines{"-0.75;-0.75;0", "-0.25;-0.75;0", "-0.75;-0.25;0", "0.75;0.75;0"}));
}

// A single antenna gives the same level in every direction, hence 0 dB and no half-power point.
TEST_F(GenerateScriptTest, OneAntennaHasNoBeamwidthAndNoSideLobe) {
  const ScriptRun run =
      Run("click clear\ntype left 0\ntype right 0\nenter right\naim 3 3\nmetrics\n");
  auto m = NamedValues(run.Lines());
  EXPECT_EQ(m["peak"], "10");
  EXPECT_EQ(m["beamwidth_3db"], "none");
  EXPECT_EQ(m["sidelobe_db"], "none");
  EXPECT_EQ(m["first_null_beamwidth"], "none");
  EXPECT_EQ(m["directivity_db"], "0");
  EXPECT_EQ(m["largest_distance"], "none");
}

TEST_F(GenerateScriptTest, RefusedValuesEndTheScriptWithTheDialogsReason) {
  // 1e-320 is positive but below the smallest spacing, so it gets the same reason as -1. Neither
  // side of the grid exceeds 100 000; their product does.
  const struct {
    const char* command;
    const char* reason;
  } cases[] = {
      {"generate line 0 0.5", "Число антенн — целое число от 1 до 100 000."},
      {"generate line 8 -1", "Шаг dx — число от 0.000001 до 1 000 000 (в длинах волн)."},
      {"generate line 8 1e-320", "Шаг dx — число от 0.000001 до 1 000 000 (в длинах волн)."},
      {"generate grid 400 400 1 1",
       "Решётка 400 × 400 — это 160 000 антенн, а можно не больше 100 000."},
  };
  for (const auto& c : cases) {
    const ScriptRun refused = runner_.Run(std::string(c.command) + "\n");
    EXPECT_EQ(refused.status, 2) << c.command;
    EXPECT_NE(refused.err.find(std::string("line 1: refused: ") + c.reason), std::string::npos)
        << refused.err;
  }
}

}  // namespace
