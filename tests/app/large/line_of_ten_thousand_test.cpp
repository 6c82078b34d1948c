// A line of 10 000 antennas half a wavelength apart: its beam, a hundredth of a degree wide,
// falls between the sweep's whole degrees, and the plot's overlay still draws it wherever it
// is steered.
#include <cmath>
#include <map>

#include "script_run.h"

namespace {

TEST(LineOfTenThousandTest, TheBeamIsDrawnWhereverItIsSteered) {
  ScriptRunner runner;
  for (const double direction : {42.78, 0.37, 90.0, 137.21}) {
    const ScriptRun run = runner.Run("generate line 10000 0.5\nsteer " + std::to_string(direction) +
                                     "\nprint overlay\n");
    ASSERT_EQ(run.status, 0) << run.err;
    const auto named = run.Named();
    ASSERT_EQ(named.at("overlay"), "1") << run.out;
    // A line along X has its mirror beam across the axis, as high as the beam.
    const double drawn = std::stod(named.at("largest_direction"));
    const double off = std::min(std::abs(std::remainder(drawn - direction, 360.0)),
                                std::abs(std::remainder(drawn + direction, 360.0)));
    EXPECT_LT(off, 0.005) << direction << ": drawn at " << drawn;
    EXPECT_GT(std::stod(named.at("largest_radius")), 9.88) << "within 0.1 dB of the beam's top";
  }
}

}  // namespace
