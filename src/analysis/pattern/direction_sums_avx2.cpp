// DirectionSums' lanes as AVX2 vectors: two of four directions each, so two chains of the
// series run side by side. Built with -mavx2 -mfma; called only where the processor has both.
#include <immintrin.h>

#include <algorithm>
#include <numbers>

#include "analysis/pattern/direction_sums.h"

namespace direction_sums_detail {

namespace {

inline __m256d Poly(__m256d x2, const double* c, int n) {
  __m256d v = _mm256_set1_pd(c[n - 1]);
  for (int i = n - 2; i >= 0; --i) v = _mm256_fmadd_pd(v, x2, _mm256_set1_pd(c[i]));
  return v;
}

constexpr double kCos[] = {1.0, -1.0 / 2, 1.0 / 24, -1.0 / 720, 1.0 / 40320, -1.0 / 3628800,
                           1.0 / 479001600, -1.0 / 87178291200.0, 1.0 / 20922789888000.0,
                           -1.0 / 6402373705728000.0, 1.0 / 2432902008176640000.0};
constexpr double kSin[] = {1.0, -1.0 / 6, 1.0 / 120, -1.0 / 5040, 1.0 / 362880, -1.0 / 39916800,
                           1.0 / 6227020800.0, -1.0 / 1307674368000.0, 1.0 / 355687428096000.0,
                           -1.0 / 121645100408832000.0, 1.0 / 51090942171709440000.0};

// cos and sin of 2 pi psi: psi reduced to within half a turn, then the half angle's series and
// the double angle, as pattern_evaluator.cpp computes them.
inline void CosSinTurns(__m256d psi, __m256d& c, __m256d& s) {
  const __m256d t = _mm256_sub_pd(psi, _mm256_round_pd(psi, _MM_FROUND_TO_NEAREST_INT | _MM_FROUND_NO_EXC));
  const __m256d x = _mm256_mul_pd(t, _mm256_set1_pd(std::numbers::pi));
  const __m256d x2 = _mm256_mul_pd(x, x);
  const __m256d half_c = Poly(x2, kCos, 11);
  const __m256d half_s = _mm256_mul_pd(x, Poly(x2, kSin, 11));
  c = _mm256_mul_pd(_mm256_sub_pd(half_c, half_s), _mm256_add_pd(half_c, half_s));
  s = _mm256_mul_pd(_mm256_add_pd(half_s, half_s), half_c);
}

}  // namespace

void SumsAvx2(const AntennaColumns& antennas, const double* cosines, const double* sines,
              size_t directions, double* re, double* im) {
  constexpr size_t kLanes = 8;
  for (size_t first = 0; first < directions; first += kLanes) {
    const size_t lanes = std::min(kLanes, directions - first);
    alignas(32) double c[kLanes], s[kLanes];
    for (size_t l = 0; l < kLanes; ++l) {
      const size_t at = first + std::min(l, lanes - 1);
      c[l] = cosines[at], s[l] = sines[at];
    }
    const __m256d c0 = _mm256_load_pd(c), c1 = _mm256_load_pd(c + 4);
    const __m256d s0 = _mm256_load_pd(s), s1 = _mm256_load_pd(s + 4);
    __m256d re0 = _mm256_setzero_pd(), re1 = re0, im0 = re0, im1 = re0;
    for (size_t start = 0; start < antennas.Count; start += kSumBlock) {
      const size_t end = std::min(antennas.Count, start + kSumBlock);
      __m256d block_re0 = _mm256_setzero_pd(), block_re1 = block_re0, block_im0 = block_re0,
              block_im1 = block_re0;
      for (size_t k = start; k < end; ++k) {
        const __m256d x = _mm256_set1_pd(antennas.X[k]), y = _mm256_set1_pd(antennas.Y[k]);
        const __m256d t = _mm256_set1_pd(antennas.Turns[k]), a = _mm256_set1_pd(antennas.Amplitude[k]);
        __m256d cos0, sin0, cos1, sin1;
        CosSinTurns(_mm256_fmadd_pd(x, c0, _mm256_fmadd_pd(y, s0, t)), cos0, sin0);
        CosSinTurns(_mm256_fmadd_pd(x, c1, _mm256_fmadd_pd(y, s1, t)), cos1, sin1);
        block_re0 = _mm256_fmadd_pd(a, cos0, block_re0), block_im0 = _mm256_fmadd_pd(a, sin0, block_im0);
        block_re1 = _mm256_fmadd_pd(a, cos1, block_re1), block_im1 = _mm256_fmadd_pd(a, sin1, block_im1);
      }
      re0 = _mm256_add_pd(re0, block_re0), im0 = _mm256_add_pd(im0, block_im0);
      re1 = _mm256_add_pd(re1, block_re1), im1 = _mm256_add_pd(im1, block_im1);
    }
    alignas(32) double out_re[kLanes], out_im[kLanes];
    _mm256_store_pd(out_re, re0), _mm256_store_pd(out_re + 4, re1);
    _mm256_store_pd(out_im, im0), _mm256_store_pd(out_im + 4, im1);
    for (size_t l = 0; l < lanes; ++l) re[first + l] = out_re[l], im[first + l] = out_im[l];
  }
}

}  // namespace direction_sums_detail
