/*
 * Chooses at run time between SLEEF's vector functions and glibc's sincos, for one argument or a
 * whole column. The processor checks pick the path, and the column functions pass CosineAndSine to
 * the SLEEF loops as the way to compute a single item.
 */
#include "elements/vector_trigonometry.h"

#include <cmath>

#include "elements/sleef_avx2.h"
#include "elements/sleef_avx512.h"
#include "elements/trigonometry.h"

namespace vector_trigonometry {

bool Vectorised() {
  // The processor is asked once, on the first call; later calls read the stored answer, so the
  // path stays the same for the whole run.
  static const bool vectorised = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
  return vectorised;
}

bool Vectorised8() {
  static const bool vectorised = Vectorised() && __builtin_cpu_supports("avx512f");
  return vectorised;
}

// Also 4 where the columns fall back to glibc one by one.
int Lanes() { return Vectorised8() ? 8 : 4; }

void CosineAndSine(double x, double& cosine, double& sine) {
  // Beyond 2^63 the element answers 0, whichever functions compute it.
  if (!Vectorised() || std::fabs(x) >= trigonometry::limit)
    return trigonometry::CosineAndSine(x, cosine, sine);
  // A NaN fails the >= test above, so it reaches SLEEF instead of becoming 0.
  SleefCosineAndSine(x, cosine, sine);
}

double Cosine(double x) {
  double cosine = 0.0, sine = 0.0;
  CosineAndSine(x, cosine, sine);
  return cosine;
}

double Sine(double x) {
  double cosine = 0.0, sine = 0.0;
  CosineAndSine(x, cosine, sine);
  return sine;
}

void CosinesAndSines4(const double* arguments, double factor, size_t count, double* cosines,
                      double* sines) {
  if (Vectorised()) return SleefCosinesAndSines(arguments, factor, count, cosines, sines, &CosineAndSine);
  for (size_t i = 0; i < count; ++i)
    trigonometry::CosineAndSine(arguments[i] * factor, cosines[i], sines[i]);
}

void CosinesAndSines8(const double* arguments, double factor, size_t count, double* cosines,
                      double* sines) {
  if (Vectorised8()) return Sleef8CosinesAndSines(arguments, factor, count, cosines, sines, &CosineAndSine);
  // Without AVX-512F this drops to four lanes, then to glibc if AVX2 or FMA is absent.
  CosinesAndSines4(arguments, factor, count, cosines, sines);
}

void CosinesAndSines(const double* arguments, double factor, size_t count, double* cosines,
                     double* sines) {
  if (Vectorised8()) return Sleef8CosinesAndSines(arguments, factor, count, cosines, sines, &CosineAndSine);
  if (Vectorised()) return SleefCosinesAndSines(arguments, factor, count, cosines, sines, &CosineAndSine);
  for (size_t i = 0; i < count; ++i)
    trigonometry::CosineAndSine(arguments[i] * factor, cosines[i], sines[i]);
}

}  // namespace vector_trigonometry
