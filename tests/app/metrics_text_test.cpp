#include "app/metrics_text.h"

#include <gtest/gtest.h>

#include "../analysis/sweep_points.h"

namespace {

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  for (size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(text.substr(start, end - start));
  return lines;
}

TEST(MetricsTextTest, NothingToMeasureIsNone) {
  EXPECT_EQ(
      Lines(MetricsText(Characteristics{})),
      (std::vector<std::string>{
          "peak_direction=none", "peak=none", "beamwidth_3db=none", "sidelobe_db=none", "nulls=0",
          "steering_direction=none", "sidelobe_direction=none", "first_null_beamwidth=none",
          "directivity_db=none", "equal_lobes=none", "mirror_beam=none", "grating_warning=0",
          "antennas=0", "largest_distance=none", "smallest_spacing=none"}));
}

TEST(MetricsTextTest, LineOfEightSteeredAcrossIt) {
  const std::vector<PlanePoint> line = Line(8, 0.5);
  const std::vector<std::string> lines =
      Lines(MetricsText(Characterise(SweepPoints(line, 90), 90.0, line)));
  ASSERT_EQ(lines.size(), 15u);
  EXPECT_EQ(lines[0], "peak_direction=90");
  EXPECT_EQ(lines[1], "peak=10");
  EXPECT_EQ(lines[2].substr(0, 19), "beamwidth_3db=12.78");
  EXPECT_EQ(lines[3].substr(0, 18), "sidelobe_db=-12.79");
  EXPECT_EQ(lines[4], "nulls=14");
  EXPECT_EQ(lines[5], "steering_direction=90");
  EXPECT_EQ(lines[6].substr(0, 24), "sidelobe_direction=68.91");
  EXPECT_EQ(lines[7].substr(0, 23), "first_null_beamwidth=28");
  EXPECT_EQ(lines[8].substr(0, 18), "directivity_db=10.");
  EXPECT_EQ(
      (std::vector<std::string>(lines.begin() + 9, lines.end())),
      (std::vector<std::string>{"equal_lobes=270", "mirror_beam=270", "grating_warning=0",
                                "antennas=8", "largest_distance=3.5", "smallest_spacing=0.5"}));
}

TEST(MetricsTextTest, DirectionsRoundedUpToAFullTurnAreZero) {
  Characteristics c;
  c.SteeringDirection = 359.99999999;
  EXPECT_EQ(Lines(MetricsText(c))[5], "steering_direction=0");
}

}  // namespace
