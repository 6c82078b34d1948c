// DirectionSums' lanes for AVX-512. Built with -mavx512f -mfma; called only where the processor
// has AVX-512F.
#include <cstddef>

namespace {
constexpr std::size_t kLaneBytes = 64;  // the registers' width
}  // namespace

#include "analysis/pattern/direction_sums_lanes.h"

namespace direction_sums_detail {

void SumsAvx512(const AntennaColumns& antennas, const double* cosines, const double* sines,
                size_t directions, double* re, double* im, const SecondDrive* second) {
  SumsLanes(antennas, cosines, sines, directions, re, im, second);
}

}  // namespace direction_sums_detail
