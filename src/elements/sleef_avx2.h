// SLEEF's four-lane cosine and sine over a column, in a file of its own compiled for AVX2 and
// FMA: call it only where the processor has both.
#pragma once

#include <cstddef>

namespace vector_trigonometry {

// Lanes below this magnitude are computed each on its own; at and above it (and for
// infinities and NaN) SLEEF reduces every lane of the vector another way.
constexpr double kLaneAlone = 1e14;

// The cosine and sine of x, as lane 0 of a vector of four copies of it.
void SleefCosineAndSine(double x, double& cosine, double& sine);

// cosines[i], sines[i] of arguments[i] * factor: four at a time where all four lie below
// kLaneAlone, each alone by `alone` otherwise and for the last count % 4.
void SleefCosinesAndSines(const double* arguments, double factor, size_t count, double* cosines,
                          double* sines, void (*alone)(double x, double& cosine, double& sine));

}  // namespace vector_trigonometry
