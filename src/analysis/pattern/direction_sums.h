// The pattern's sums over every antenna for many directions at once:
// S(a) = sum_k A_k exp(2 pi j (X_k cos a + Y_k sin a + T_k)), X, Y in wavelengths, T in turns.
//
// The vector lanes run across directions: each antenna's term is computed for eight directions
// side by side, and each direction's sum is taken in antenna order (in blocks, below), so every
// direction gets the sum PatternEvaluator::Field makes, to the rounding of its terms. The cosine and sine of each
// term are those of pattern_evaluator.cpp (the phase reduced to within half a turn, a series to
// 2e-17, the double angle), so its bounds on the rounding hold. With AVX-512, or else AVX2 and
// FMA (checked when called), the lanes are the processor's vectors; elsewhere plain loops.
// Large requests split the directions between two threads.
#pragma once

#include <cstddef>

struct AntennaColumns {
  const double* X = nullptr;
  const double* Y = nullptr;
  const double* Turns = nullptr;
  const double* Amplitude = nullptr;
  size_t Count = 0;
};

// A second drive of the same antennas: each term of the first times Re + j Im, summed into
// OutRe, OutIm (one per direction, as re and im).
struct SecondDrive {
  const double* Re = nullptr;
  const double* Im = nullptr;
  double* OutRe = nullptr;
  double* OutIm = nullptr;
};

// Each direction's sum is taken in blocks of this many antennas, the blocks' sums then added:
// the sum's rounding is then at most (kSumBlock + N / kSumBlock) units in the last place of the
// sum of the terms' sizes, not N of them.
inline constexpr size_t kSumBlock = 256;

// Two threads once the antennas times the directions reach this many terms.
inline constexpr double kTwoThreadTerms = 262144;

// re[i], im[i]: S at the direction whose cosine and sine are cosines[i], sines[i].
void DirectionSums(const AntennaColumns& antennas, const double* cosines, const double* sines,
                   size_t directions, double* re, double* im, int threads = 2);
// The same, and the second drive's sums from the same terms.
void DirectionSumsOfTwo(const AntennaColumns& antennas, const SecondDrive& second, const double* cosines,
                        const double* sines, size_t directions, double* re, double* im, int threads = 2);

// Whether the AVX2 lanes run on this processor (AVX-512 ones too, where it has them).
bool DirectionSumsVectorised();
bool DirectionSumsWide();

namespace direction_sums_detail {
// One thread's share; the AVX2 one is built with -mavx2 -mfma and called only where they run.
// With `second`, its sums too (nullptr: none).
void SumsPlain(const AntennaColumns& antennas, const double* cosines, const double* sines,
               size_t directions, double* re, double* im, const SecondDrive* second = nullptr);
void SumsAvx2(const AntennaColumns& antennas, const double* cosines, const double* sines,
              size_t directions, double* re, double* im, const SecondDrive* second = nullptr);
void SumsAvx512(const AntennaColumns& antennas, const double* cosines, const double* sines,
                size_t directions, double* re, double* im, const SecondDrive* second = nullptr);
}  // namespace direction_sums_detail
