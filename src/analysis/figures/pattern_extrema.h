// Every top and valley of an array factor's power P = |F|^2 round the array's plane, each proved
// to be there and none missed.
//
// The proof. F is a sum of terms w e^(j psi(a)) whose phases turn no faster than 2 pi |r - c|
// radians per radian (r an antenna, c the phase centre inside the array), so every derivative of
// F is bounded: |F^(5)| <= Remainder (pattern_evaluator.h), of the order of (2 pi R)^5 times the
// coherent sum, R <= the largest distance between two antennas. About the centre of an interval
// of half-width r, F is its fourth-order Taylor polynomial T within Remainder r^5 / 5!, plus the
// sums' own rounding, and so P' = 2 Re(conj F F') and P'' lie within computed margins of the
// polynomials d|T|^2/dt and d^2|T|^2/dt^2. An interval is settled when those margins prove:
// - P' has one sign all over it (no extremum inside), or
// - P'' has one sign all over it and P' has opposite signs at its ends (exactly one extremum,
//   a top or a valley), or
// - |F| stays below the floor all over it (nothing above the floor to find);
// any other interval is split (at 0.4 of its width, so no root sits on the splits for ever), from
// a first pass of intervals kSearch's step wide. The floor lies at kFloorShare of the coherent
// sum (and never above a thousandth of the first pass's largest radius, so it stays at least
// 60 dB below the peak), or at the sums' rounding where that is higher; so every top, valley and
// zero whose power is above it is found however close two of them lie (two zeros around a lobe
// 100 dB down are two valleys), for any layout. Where splitting stops on the rounding (an
// interval of 1e-11 radian), the signs of P' on either side say whether a top or a valley lies
// inside (a top flat beyond the second power, as along a line's axis, ends so).
#pragma once

#include <functional>
#include <optional>
#include <stop_token>
#include <vector>

#include "analysis/pattern/pattern_evaluator.h"

inline constexpr double kFloorShare = 1e-9;  // -180 dB of the coherent sum

struct ArrayFactorShape {
  std::function<FieldTaylor(double)> Taylor;  // at a direction in degrees
  FieldTaylorBounds Bounds;
  // Optional: an expansion with tighter bounds, dearer to compute (the sums over every antenna
  // where Taylor is a series of them). In a stretch below the floor or flat within the rounding,
  // where the sign of P' must be told as close to the rounding as it goes, the bisection asks it
  // wherever Taylor's bounds can no longer tell.
  std::function<FieldTaylor(double)> Fine = {};
  FieldTaylorBounds FineBounds = {};
  // Taylor may be asked from two threads at once (a pure function of the direction): the first
  // pass then runs on two.
  bool ThreadSafe = false;
};

struct PowerExtremum {
  double Direction = 0.0;  // degrees, 0 <= d < 360
  bool Top = false;        // a top of P, or a valley
  double Power = 0.0;      // |F|^2 there
  bool BelowFloor = false; // in a stretch below the floor: located to that stretch
};

struct PowerExtrema {
  std::vector<PowerExtremum> Extrema;  // by direction; tops and valleys alternate round the circle
  std::vector<double> Radii;  // |F| at the first pass's directions i * step
  long Evaluations = 0;       // expansions computed
};

// step: degrees, a whole even number of them round the circle. None when stopped.
std::optional<PowerExtrema> FindPowerExtrema(const ArrayFactorShape& shape, double step,
                                             std::stop_token stop = {});

// The direction within [low, high] (degrees) where P' changes sign, the root of P' found by
// Newton's steps on the expansion kept inside the bracket, to tol degrees.
double RefineCriticalPoint(const ArrayFactorShape& shape, double low, double high, bool top,
                           double tol);
