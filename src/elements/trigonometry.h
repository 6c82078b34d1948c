// The arithmetic element's cosine and sine, shared by its item and column forms.
#pragma once

#include <cmath>

namespace trigonometry {

// The FPU's own cos and sin give up at 2^63 and the element answered 0 there.
constexpr double limit = 9223372036854775808.0;

inline double Cosine(double x) { return std::fabs(x) >= limit ? 0.0 : std::cos(x); }
inline double Sine(double x) { return std::fabs(x) >= limit ? 0.0 : std::sin(x); }

// Both of one argument in one call; glibc's sincos gives the bits of its cos and sin.
inline void CosineAndSine(double x, double& cosine, double& sine) {
  if (std::fabs(x) >= limit) {
    cosine = 0.0;
    sine = 0.0;
    return;
  }
  ::sincos(x, &sine, &cosine);
}

}  // namespace trigonometry
