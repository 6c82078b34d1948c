// The block's loops compiled for AVX2: call only where the processor has it. No contraction
// into fused multiply-adds (CMake sets -ffp-contract=off), so the bits are the plain file's.
#include "core/columns/lane_kernels.h"

size_t RunChunksAvx2(const TLaneBlock& block, size_t lanes, uint8_t* refused) {
  return lanes::RunAnyWidth(lanes, std::make_index_sequence<8>(), block, refused);
}
