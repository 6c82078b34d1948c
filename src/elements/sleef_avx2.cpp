// Only intrinsics and SLEEF here: an inline function of another header compiled in this file
// could be the one the linker keeps for every file, with AVX2 in it.
#include "elements/sleef_avx2.h"

#include <immintrin.h>
#include <sleef.h>

namespace vector_trigonometry {

void SleefCosineAndSine(double x, double& cosine, double& sine) {
  const Sleef___m256d_2 both = Sleef_sincosd4_u10avx2(_mm256_set1_pd(x));
  sine = _mm256_cvtsd_f64(both.x);
  cosine = _mm256_cvtsd_f64(both.y);
}

void SleefCosinesAndSines(const double* arguments, double factor, size_t count, double* cosines,
                          double* sines, void (*alone)(double x, double& cosine, double& sine)) {
  const __m256d scale = _mm256_set1_pd(factor);
  const __m256d bound = _mm256_set1_pd(kLaneAlone);
  const __m256d magnitude = _mm256_castsi256_pd(_mm256_set1_epi64x(0x7FFFFFFFFFFFFFFF));
  size_t i = 0;
  for (; i + 4 <= count; i += 4) {
    const __m256d x = _mm256_mul_pd(_mm256_loadu_pd(arguments + i), scale);
    // An ordered compare: NaN lanes fail it too.
    const __m256d below = _mm256_cmp_pd(_mm256_and_pd(x, magnitude), bound, _CMP_LT_OQ);
    if (_mm256_movemask_pd(below) == 0xF) {
      const Sleef___m256d_2 both = Sleef_sincosd4_u10avx2(x);
      _mm256_storeu_pd(sines + i, both.x);
      _mm256_storeu_pd(cosines + i, both.y);
      continue;
    }
    for (size_t k = i; k < i + 4; ++k) alone(arguments[k] * factor, cosines[k], sines[k]);
  }
  for (; i < count; ++i) alone(arguments[i] * factor, cosines[i], sines[i]);
}

}  // namespace vector_trigonometry
