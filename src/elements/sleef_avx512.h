// SLEEF's eight-lane cosine and sine over a column, in a file of its own compiled for AVX-512:
// call it only where the processor has AVX-512F. Its lanes give the bits of the four-lane
// function's (tests/elements/vector_trigonometry_test.cpp checks millions of arguments).
#pragma once

#include <cstddef>

namespace vector_trigonometry {

// cosines[i], sines[i] of arguments[i] * factor: eight at a time where all eight lie below
// kLaneAlone, each alone by `alone` otherwise and for the last count % 8.
void Sleef8CosinesAndSines(const double* arguments, double factor, size_t count, double* cosines,
                           double* sines, void (*alone)(double x, double& cosine, double& sine));

}  // namespace vector_trigonometry
