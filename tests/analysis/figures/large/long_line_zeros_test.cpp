// A line of 10 000 steered 17 degrees off broadside: its sidelobes near the axis lie some 80 dB
// below the beam, where the expansion's remainder outweighs their slopes until the intervals
// are split; every one of its 19 999 zeros is still a null. The search's sums over 10 000
// antennas at 400 000 directions take tens of seconds.
#include "analysis/figures/line_zeros.h"

namespace {

TEST(LongLineZerosTest, EveryZeroOfALineOfTenThousand) { ExpectEveryZeroOfTheLine(10000, 73.0); }

}  // namespace
