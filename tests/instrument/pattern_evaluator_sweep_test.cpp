// The evaluator against the network's own sweep: at the sweep's directions both give the same
// radius, on random layouts as the user types them, steered anywhere.
#include "analysis/pattern/pattern_evaluator.h"

#include <cmath>
#include <random>
#include <string>

#include "instrument/readings/characteristics_source.h"
#include "instrument/program_fixture.h"

namespace {

class PatternEvaluatorSweepTest : public ProgramTest {
 protected:
  // The largest difference at the 361 directions, relative to each radius but never to less
  // than the peak's millionth (near a zero of the sum both radii are tiny).
  double LargestDifference() const {
    const TableArray array = ArrayOf(scheme_->Door());
    const PatternEvaluator evaluator(array.Antennas, array.Rows);
    const std::vector<PlanePoint> sweep = SweepPointsOf(scheme_->Door());
    EXPECT_EQ(sweep.size(), 361u);
    double peak = 0.0;
    for (const PlanePoint& point : sweep) peak = std::max(peak, std::hypot(point.X, point.Y));
    double largest = 0.0;
    for (size_t a = 0; a < sweep.size(); ++a) {
      const double shown = std::hypot(sweep[a].X, sweep[a].Y);
      const double computed = evaluator.Radius(static_cast<double>(a));
      largest = std::max(largest, std::fabs(computed - shown) / std::max(shown, 1e-6 * peak));
    }
    return largest;
  }
};

std::string Cell(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

TEST_F(PatternEvaluatorSweepTest, EqualsTheSweepOnRandomLayouts) {
  std::mt19937 random(20261215);
  struct Case {
    int Count;
    double Span;  // wavelengths
    int Decimals;
  };
  for (const Case& c : {Case{1, 0.0, 4}, Case{3, 2.0, 4}, Case{17, 5.0, 4}, Case{64, 20.0, 6},
                        Case{200, 60.0, 3}, Case{40, 300.0, 4}}) {
    std::uniform_real_distribution<double> place(-c.Span / 2, c.Span / 2);
    std::vector<std::string> rows;
    for (int k = 0; k < c.Count; ++k)
      rows.push_back(Cell(place(random), c.Decimals) + ";" + Cell(place(random), c.Decimals) +
                     ";0");
    std::vector<const char*> texts;
    for (const std::string& row : rows) texts.push_back(row.c_str());
    ReplaceRows(texts);
    for (const int steering : {0, 37, 90, 211}) {
      Steer(steering);
      EXPECT_LT(LargestDifference(), 1e-9) << c.Count << " antennas over " << c.Span
                                           << " wavelengths, steered to " << steering;
    }
  }
  EXPECT_TRUE(messages_.empty());
}

// A row with one ";" has phase 0; texts that are no numbers count 0.
TEST_F(PatternEvaluatorSweepTest, ReadsTheRowsAsTheSweepDoes) {
  ReplaceRows({"0.5;0.25;10", "abc", "-0.75;1.5", "x;y;z", "1.25;-0.5;0"});
  Steer(33);
  EXPECT_LT(LargestDifference(), 1e-9);
  EXPECT_EQ(ArrayOf(scheme_->Door()).Rows, 5);
}

}  // namespace
