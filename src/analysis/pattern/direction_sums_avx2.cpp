// DirectionSums' lanes for AVX2 and FMA. Built with -mavx2 -mfma; called only where the
// processor has both.
#include <cstddef>

namespace {
constexpr std::size_t kLaneBytes = 32;  // the registers' width
}  // namespace

#include "analysis/pattern/direction_sums_lanes.h"

namespace direction_sums_detail {

void SumsAvx2(const AntennaColumns& antennas, const double* cosines, const double* sines,
              size_t directions, double* re, double* im, const SecondDrive* second) {
  SumsLanes(antennas, cosines, sines, directions, re, im, second);
}

}  // namespace direction_sums_detail
