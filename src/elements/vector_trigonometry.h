// Cosine and sine four at a time, for the elements whose wiring asks for speed over glibc's
// bits: SLEEF's AVX2 functions (1 ulp) where the processor has AVX2 and FMA, glibc elsewhere.
//
// An item computed alone and the same item computed among a column get the same bits: a
// vector whose every argument lies below 1e14 in magnitude computes each lane on its own, so
// a column goes four at a time only through such vectors, and any other item goes alone (as a
// vector of four copies of itself, as the item-by-item path computes it).
#pragma once

#include <cstddef>

namespace vector_trigonometry {

// Whether SLEEF's vectors run here; otherwise both forms are glibc's sincos.
bool Vectorised();
// Whether the eight-lane functions run here (AVX-512F as well); a column then goes eight at
// a time, with the bits of four at a time.
bool Vectorised8();
// How many arguments the widest vector takes here: 8 with AVX-512, else 4.
int Lanes();
// Columns four at a time even where eight would run, and eight at a time where the processor
// has them: for the tests that put the two side by side.
void CosinesAndSines4(const double* arguments, double factor, size_t count, double* cosines,
                      double* sines);
void CosinesAndSines8(const double* arguments, double factor, size_t count, double* cosines,
                      double* sines);

// One argument, as the arithmetic element computes it item by item.
void CosineAndSine(double x, double& cosine, double& sine);
double Cosine(double x);
double Sine(double x);

// cosines[i], sines[i] of arguments[i] * factor, the same bits as CosineAndSine of each.
void CosinesAndSines(const double* arguments, double factor, size_t count, double* cosines,
                     double* sines);

}  // namespace vector_trigonometry
