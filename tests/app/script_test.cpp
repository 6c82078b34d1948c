// The driver end to end: scripts in, printed text and written files out.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "script_run.h"

namespace {

using Lines = std::vector<std::string>;

constexpr double kPi = 3.14159265358979323846;

// The phase that steers an antenna at (x, y) towards the direction, reduced into -360..360.
double SteeringPhase(double x, double y, double degrees) {
  const double a = degrees * kPi / 180.0;
  return std::fmod((-x * std::cos(a) - y * std::sin(a)) * 360.0, 360.0);
}

double PhaseOfRow(const std::string& row) { return std::stod(row.substr(row.rfind(';') + 1)); }

class ScriptTest : public ScriptFixture {};

TEST_F(ScriptTest, StartsWithThreeAntennasAndTheRangePoints) {
  const ScriptRun run = Run(
      "# the window as it opens\n"
      "\n"
      "print table\nprint count\nprint fields\nprint series\nprint range\nprint pattern\n");
  EXPECT_EQ(run.Lines(), (Lines{"-0.6666;0;0", "0;0;0", "0.6666;0;0", "3  антенны",
                                "left X|0", "right Y|0", "ring 0",
                                "points 12639424 4", "axis 32768 0", "axis 32768 0",
                                "points 0 0", "lines 255 0", "lines 16711680 0",
                                "-10;10;-10;10"}));
}

TEST_F(ScriptTest, TypedAntennaIsAddedThroughTheNumberFilter) {
  const ScriptRun run = Run(
      "type left 1.5\nenter left\ntype right 2\nenter right\n"
      "print table\nprint count\nprint fields\n");
  EXPECT_EQ(run.Lines(), (Lines{"-0.6666;0;0", "0;0;0", "0.6666;0;0", "1.5;2;0", "4  антенны",
                                "left X|1.5", "right Y|2", "ring 0"}));
}

TEST_F(ScriptTest, RingModeChangesCaptionsAndAddsTheRing) {
  const ScriptRun run = Run(
      "click clear\nring on\nring on\nprint fields\n"
      "type left 4\nenter left\ntype right 0.5\nenter right\nprint count\nprint table\n"
      "ring off\nprint fields\n");
  const Lines lines = run.Lines();
  ASSERT_EQ(lines.size(), 11u) << run.out;
  EXPECT_EQ((Lines{lines[0], lines[1], lines[2]}), (Lines{"left Кол.|0", "right L|0", "ring 1"}));
  EXPECT_EQ(lines[3], "4  антенны");
  const double radius = 0.5 / 2 / std::sin(kPi / 4);
  for (int k = 0; k < 4; ++k) {
    const std::string& row = lines[4 + k];
    const size_t first = row.find(';');
    EXPECT_NEAR(std::stod(row.substr(0, first)), radius * std::cos(k * kPi / 2), 1e-12) << row;
    EXPECT_NEAR(std::stod(row.substr(first + 1)), radius * std::sin(k * kPi / 2), 1e-12) << row;
  }
  EXPECT_EQ((Lines{lines[8], lines[9], lines[10]}), (Lines{"left X|4", "right Y|0.5", "ring 0"}));
}

TEST_F(ScriptTest, PlotButtonMarksEveryAntenna) {
  const ScriptRun run = Run("click plot\nprint series\n");
  EXPECT_EQ(run.Lines().at(3), "points 0 3");
}

TEST_F(ScriptTest, ClickAtZeroDegreesSteersAndDrawsThePattern) {
  const ScriptRun run = Run("aim 5 0\nprint table\nprint pattern\nmetrics\n");
  const Lines lines = run.Lines();
  ASSERT_EQ(lines.size(), 3u + 361u + 15u) << run.out;
  EXPECT_EQ((Lines{lines[0], lines[1], lines[2]}),
            (Lines{"-0.6666;0;239.976", "0;0;0", "0.6666;0;-239.976"}));
  EXPECT_EQ(lines[3], "10;0");
  EXPECT_EQ(lines[3 + 361], "peak_direction=0");
  EXPECT_EQ(lines[3 + 362], "peak=10");
}

TEST_F(ScriptTest, ClickInTheThirdQuadrantSteersTowards225Degrees) {
  const ScriptRun run = Run("aim -1 -1\nprint table\n");
  const Lines lines = run.Lines();
  ASSERT_EQ(lines.size(), 3u);
  // The pointer lands on a whole pixel, a fraction of a degree from the exact direction.
  EXPECT_NEAR(PhaseOfRow(lines[0]), SteeringPhase(-0.6666, 0, 225), 1.5);
  EXPECT_NEAR(PhaseOfRow(lines[2]), SteeringPhase(0.6666, 0, 225), 1.5);
  EXPECT_LT(PhaseOfRow(lines[0]), 0.0);
}

TEST_F(ScriptTest, SaveWritesThePhaseTable) {
  const ScriptRun run = Run("click save\nprint messages\n");
  const std::string bytes = runner_.FileBytes("Circle.txt");
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end = bytes.find("\r\n"); end != std::string::npos; end = bytes.find("\r\n", start)) {
    lines.push_back(bytes.substr(start, end - start));
    start = end + 2;
  }
  EXPECT_EQ(start, bytes.size()) << "every line ends with CR LF";
  ASSERT_EQ(lines.size(), 363u);
  EXPECT_EQ(lines[0], ";\xC0\xED\xF2" "0;\xC0\xED\xF2" "1;\xC0\xED\xF2" "2");
  EXPECT_EQ(lines[1], ";-0.6666;0;0.6666");
  EXPECT_EQ(lines[2], ";0;0;0");
  EXPECT_EQ(lines[3], "0;239.976;0;-239.976");
  EXPECT_EQ(lines[362].substr(0, 4), "359;");
}

TEST_F(ScriptTest, ClearEmptiesTableFieldsAndAntennaMarks) {
  const ScriptRun run = Run(
      "type left 7\nclick plot\nclick clear\nprint table\nprint fields\nprint series\n");
  const Lines lines = run.Lines();
  ASSERT_GE(lines.size(), 7u) << run.out;
  EXPECT_EQ((Lines{lines[0], lines[1], lines[2]}), (Lines{"left X|0", "right Y|0", "ring 0"}));
  EXPECT_EQ(lines[6], "points 0 0");
}

TEST_F(ScriptTest, RotationTicksSteerOneDegreeEach) {
  const ScriptRun run = Run("click rotate\nticks 3\nprint table\n");
  const Lines lines = run.Lines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_NEAR(PhaseOfRow(lines[0]), SteeringPhase(-0.6666, 0, 3), 1e-9);
  EXPECT_EQ(lines[1], "0;0;0");
}

TEST_F(ScriptTest, EditReplacesOneCellInPlace) {
  const ScriptRun run = Run("edit 1 0 0.5\nedit 2 2 45\nprint table\n");
  EXPECT_EQ(run.Lines(), (Lines{"-0.6666;0;0", "0.5;0;0", "0.6666;0;45"}));
}

TEST_F(ScriptTest, MalformedLineStopsTheScriptWithItsNumber) {
  const struct {
    const char* line;
  } cases[] = {{"jump"}, {"type middle 3"}, {"ticks -1"}, {"plot press a 1"}, {"aim 1"},
               {"resize 10"}, {"print nothing"}, {"ring maybe"}, {"plot press 1 1 left shift"},
               {"generate circle 3"}, {"generate line 8"}, {"generate grid 4 4 0.5"}};
  for (const auto& c : cases) {
    const ScriptRun run = runner_.Run(std::string("print count\n# note\n") + c.line + "\nprint count\n");
    EXPECT_EQ(run.status, 2) << c.line;
    EXPECT_EQ(run.out, "3  антенны\n") << c.line;
    EXPECT_NE(run.err.find("line 3: "), std::string::npos) << c.line << ": " << run.err;
  }
}

TEST_F(ScriptTest, MissingScriptFileIsAnError) {
  const ScriptRun run = runner_.RunWithArguments({"no-such-script.txt"});
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("no-such-script.txt"), std::string::npos);
}

}  // namespace
