// cos and sin of 2 pi t for |t| <= 1/2 turn, without a branch so that a walk over the antennas
// runs on whole vectors: the Taylor series of cos and sin at x = pi t (|x| <= pi/2, first
// left-out terms below 2e-17), then the double angle. For a double, and for GCC's vector types
// of doubles, whose lanes take each step side by side.
#pragma once

#include <numbers>

template <class Value>
[[gnu::always_inline]] inline void CosSinOfTurns(Value t, Value& c, Value& s) {
  const Value x = t * std::numbers::pi;
  const Value x2 = x * x;
  const Value half_c =
      1.0 + x2 * (-1.0 / 2 + x2 * (1.0 / 24 + x2 * (-1.0 / 720 + x2 * (1.0 / 40320 +
      x2 * (-1.0 / 3628800 + x2 * (1.0 / 479001600 + x2 * (-1.0 / 87178291200.0 +
      x2 * (1.0 / 20922789888000.0 + x2 * (-1.0 / 6402373705728000.0 +
      x2 * (1.0 / 2432902008176640000.0))))))))));
  const Value half_s =
      x * (1.0 + x2 * (-1.0 / 6 + x2 * (1.0 / 120 + x2 * (-1.0 / 5040 + x2 * (1.0 / 362880 +
      x2 * (-1.0 / 39916800 + x2 * (1.0 / 6227020800.0 + x2 * (-1.0 / 1307674368000.0 +
      x2 * (1.0 / 355687428096000.0 + x2 * (-1.0 / 121645100408832000.0 +
      x2 * (1.0 / 51090942171709440000.0)))))))))));
  c = (half_c - half_s) * (half_c + half_s);
  s = 2.0 * half_s * half_c;
}

// Adding and taking away 1.5 * 2^52 rounds a double below 2^51 to the nearest whole number in
// the current (nearest) rounding mode, without a branch.
inline constexpr double kWholeTurnRounder = 6755399441055744.0;

// cos and sin of 2 pi psi for any phase psi in turns below 2^51: reduced to within half a turn.
template <class Value>
[[gnu::always_inline]] inline void CosSinOfPhase(Value psi, Value& c, Value& s) {
  CosSinOfTurns(psi - ((psi + kWholeTurnRounder) - kWholeTurnRounder), c, s);
}
