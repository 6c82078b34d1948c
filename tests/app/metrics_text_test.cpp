/*
 * Checks the text form of an array's measured figures, one name=value line each. Positions from
 * Line go through SweepPoints and Steered into Characterise, MetricsText writes the result, and
 * the local Lines splits it. The checks pick lines by index, so the order of the output matters as
 * much as its values: a line added in the middle shifts those after it.
 */
#include "app/metrics_text.h"

#include <gtest/gtest.h>

#include "analysis/sweep_points.h"

namespace {

// Keeps just what a line break ends: text after the last one is dropped, so a final line without
// its break would be missing from the result.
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
          "antennas=0", "largest_distance=none", "smallest_spacing=none", "stale=0",
          "half_power_before=none", "half_power_after=none", "first_null_before=none",
          "first_null_before_db=none", "first_null_after=none", "first_null_after_db=none",
          "lobes=none", "lobe_levels=none", "search_step=none", "too_wide=0"}));
}

TEST(MetricsTextTest, LineOfEightSteeredAcrossIt) {
  const std::vector<PlanePoint> line = Line(8, 0.5);
  const std::vector<std::string> lines =
      Lines(MetricsText(Characterise(SweepPoints(line, 90), 90.0, Steered(line, 90), 8)));
  ASSERT_EQ(lines.size(), 26u);
  EXPECT_EQ(lines[0], "peak_direction=90");
  EXPECT_EQ(lines[1], "peak=10");
  ASSERT_EQ(lines[2].substr(0, 14), "beamwidth_3db=");
  EXPECT_NEAR(std::stod(lines[2].substr(14)), 12.803, 0.0005);
  EXPECT_EQ(lines[3].substr(0, 18), "sidelobe_db=-12.79");
  // Nulls lie where 4 cos a is a whole number but not 0: six directions on each side of the line,
  // plus 0 and 180 along it, make 14.
  EXPECT_EQ(lines[4], "nulls=14");
  EXPECT_EQ(lines[5], "steering_direction=90");
  EXPECT_EQ(lines[6].substr(0, 25), "sidelobe_direction=68.930");
  // The first nulls lie where cos a = ±1/4: 75.522488 and 104.477512.
  EXPECT_EQ(lines[7], "first_null_beamwidth=28.955024");
  EXPECT_EQ(lines[8].substr(0, 18), "directivity_db=10.");
  EXPECT_EQ(
      (std::vector<std::string>(lines.begin() + 9, lines.begin() + 16)),
      (std::vector<std::string>{"equal_lobes=270", "mirror_beam=270", "grating_warning=0",
                                "antennas=8", "largest_distance=3.5", "smallest_spacing=0.5",
                                "stale=0"}));
  EXPECT_EQ(lines[18], "first_null_before=75.52249");
  ASSERT_EQ(lines[19].substr(0, 21), "first_null_before_db=");
  EXPECT_LT(std::stod(lines[19].substr(21)), -150.0) << "a zero of the sum";
  EXPECT_EQ(lines[20], "first_null_after=104.47751");
  EXPECT_EQ(lines[22], "lobes=13") << "14 valleys, 14 lobes, the main one not counted";
  EXPECT_EQ(lines[24], "search_step=0.25");
}

TEST(MetricsTextTest, DirectionsRoundedUpToAFullTurnAreZero) {
  Characteristics c;
  // Just under a full turn, this rounds to 360 at the printed precision and has to come out as 0.
  c.SteeringDirection = 359.99999999;
  EXPECT_EQ(Lines(MetricsText(c))[5], "steering_direction=0");
}

}  // namespace
