// ExactPairSum's rows as AVX2 vectors of four pairs. Built with -mavx2 -mfma; called only where
// the processor has both.
#include <immintrin.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "analysis/pattern/pair_sums.h"

namespace pair_sums_detail {

namespace {

constexpr size_t kBlock = 256;
// kSin[i] is (-1)^i / (2i + 1)!, the coefficient of x^(2i + 1): kSin[2] = 1 / 5! = 1 / 120.
constexpr double kSin[] = {1.0, -1.0 / 6, 1.0 / 120, -1.0 / 5040, 1.0 / 362880, -1.0 / 39916800,
                           1.0 / 6227020800.0, -1.0 / 1307674368000.0, 1.0 / 355687428096000.0,
                           -1.0 / 121645100408832000.0, 1.0 / 51090942171709440000.0};

// Sinc of four distances, as Sinc computes one.
inline __m256d Sincs(__m256d r) {
  const __m256d quarter = _mm256_set1_pd(0.25), half = _mm256_set1_pd(0.5);
  __m256d t = _mm256_sub_pd(r, _mm256_round_pd(r, _MM_FROUND_TO_NEAREST_INT | _MM_FROUND_NO_EXC));
  // Both outcomes are computed and the mask picks one per lane. A lane folded here ends in [0,
  // 1/4), so the next fold leaves it alone.
  t = _mm256_blendv_pd(t, _mm256_sub_pd(half, t), _mm256_cmp_pd(t, quarter, _CMP_GT_OQ));
  t = _mm256_blendv_pd(t, _mm256_sub_pd(_mm256_sub_pd(_mm256_setzero_pd(), half), t),
                       _mm256_cmp_pd(t, _mm256_sub_pd(_mm256_setzero_pd(), quarter), _CMP_LT_OQ));
  const __m256d two_pi = _mm256_set1_pd(2.0 * std::numbers::pi);
  const __m256d x = _mm256_mul_pd(two_pi, t), x2 = _mm256_mul_pd(x, x);
  __m256d v = _mm256_set1_pd(kSin[10]);
  for (int i = 9; i >= 0; --i) v = _mm256_fmadd_pd(v, x2, _mm256_set1_pd(kSin[i]));
  const __m256d sine = _mm256_mul_pd(x, v);
  // Lanes with r at or near zero divide by 2 pi instead, then have their quotient replaced by the
  // limit 1, so coincident antennas do not yield NaN.
  const __m256d tiny = _mm256_cmp_pd(r, _mm256_set1_pd(1e-300), _CMP_LT_OQ);
  const __m256d kr = _mm256_mul_pd(two_pi, _mm256_blendv_pd(r, _mm256_set1_pd(1.0), tiny));
  return _mm256_blendv_pd(_mm256_div_pd(sine, kr), _mm256_set1_pd(1.0), tiny);
}

}  // namespace

double RowsAvx2(const std::vector<FedAntenna>& fed, size_t first, size_t last) {
  // The columns span all n antennas whatever first and last are, since row i pairs with every j up
  // to n - 1.
  const size_t n = fed.size();
  // The columns apart, so four antennas load at once.
  std::vector<double> xs(n), ys(n), res(n), ims(n);
  for (size_t k = 0; k < n; ++k) xs[k] = fed[k].X, ys[k] = fed[k].Y, res[k] = fed[k].Re, ims[k] = fed[k].Im;
  double total = 0.0;
  for (size_t i = first; i < last; ++i) {
    const __m256d x = _mm256_set1_pd(xs[i]), y = _mm256_set1_pd(ys[i]);
    const __m256d re = _mm256_set1_pd(res[i]), im = _mm256_set1_pd(ims[i]);
    double row = 0.0;
    for (size_t start = i + 1; start < n; start += kBlock) {
      const size_t end = std::min(n, start + kBlock);
      __m256d block = _mm256_setzero_pd();
      size_t j = start;
      // Blocks are 256 long, a multiple of four, so only a row's last block can leave pairs over.
      // Row 0 of 1000 antennas has 999 pairs: three full blocks, then 231 = 57 * 4 + 3, and the 3
      // go through the scalar loop below.
      for (; j + 4 <= end; j += 4) {
        // j starts from i + 1, so the loads fall at any alignment and must be the unaligned kind.
        const __m256d dx = _mm256_sub_pd(x, _mm256_loadu_pd(&xs[j]));
        const __m256d dy = _mm256_sub_pd(y, _mm256_loadu_pd(&ys[j]));
        const __m256d r = _mm256_sqrt_pd(_mm256_fmadd_pd(dx, dx, _mm256_mul_pd(dy, dy)));
        const __m256d w = _mm256_fmadd_pd(re, _mm256_loadu_pd(&res[j]), _mm256_mul_pd(im, _mm256_loadu_pd(&ims[j])));
        block = _mm256_fmadd_pd(w, Sincs(r), block);
      }
      alignas(32) double lanes[4];
      _mm256_store_pd(lanes, block);
      double sum = (lanes[0] + lanes[1]) + (lanes[2] + lanes[3]);
      for (; j < end; ++j) {
        const double dx = xs[i] - xs[j], dy = ys[i] - ys[j];
        sum += (res[i] * res[j] + ims[i] * ims[j]) * Sinc(std::sqrt(dx * dx + dy * dy));
      }
      row += sum;
    }
    total += row;
  }
  return total;
}

}  // namespace pair_sums_detail
