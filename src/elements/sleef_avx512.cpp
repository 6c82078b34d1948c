// Only intrinsics and SLEEF here, as in sleef_avx2.cpp: nothing inline from another header.
#include "elements/sleef_avx512.h"

#include <immintrin.h>
#include <sleef.h>

#include "elements/sleef_avx2.h"

namespace vector_trigonometry {

void Sleef8CosinesAndSines(const double* arguments, double factor, size_t count, double* cosines,
                           double* sines, void (*alone)(double x, double& cosine, double& sine)) {
  const __m512d scale = _mm512_set1_pd(factor);
  const __m512d bound = _mm512_set1_pd(kLaneAlone);
  size_t i = 0;
  for (; i + 8 <= count; i += 8) {
    const __m512d x = _mm512_mul_pd(_mm512_loadu_pd(arguments + i), scale);
    // An ordered compare: NaN lanes fail it too.
    const __mmask8 below = _mm512_cmp_pd_mask(_mm512_abs_pd(x), bound, _CMP_LT_OQ);
    if (below == 0xFF) {
      const Sleef___m512d_2 both = Sleef_sincosd8_u10avx512f(x);
      _mm512_storeu_pd(sines + i, both.x);
      _mm512_storeu_pd(cosines + i, both.y);
      continue;
    }
    for (size_t k = i; k < i + 8; ++k) alone(arguments[k] * factor, cosines[k], sines[k]);
  }
  for (; i < count; ++i) alone(arguments[i] * factor, cosines[i], sines[i]);
}

}  // namespace vector_trigonometry
