/*
 * Runs the clearing instruction in a function of its own built for AVX, behind a runtime check, so
 * a processor without AVX never executes it.
 */
#include "core/vector_state.h"

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>

namespace {

[[gnu::target("avx")]] void ZeroUpper() { _mm256_zeroupper(); }

}  // namespace

void ClearUpperVectorState() {
  if (__builtin_cpu_supports("avx")) ZeroUpper();
}
#else
void ClearUpperVectorState() {}
#endif
