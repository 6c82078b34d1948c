// The numbers of the formula language: the rules its operators follow and the table of its
// functions. A NaN result marks an invalid operation, an infinite one a division by zero or an
// overflow; either is a calculation failure where the executor checks a step's result.
#pragma once

#include <cstdint>
#include <string_view>

// To the nearest 64-bit integer with halves to even; NaN when out of range.
double Round64(double value);
// a ^ b: integral exponents multiply, others go through the logarithm.
double Power(double a, double b);
// "div" (quotient) and "mod" of the operands rounded to 64-bit integers.
double DivMod(double a, double b, bool quotient);

// How a function takes its arguments: x; y, x; x with an optional step; x and any more.
enum class TArity : uint8_t { One, Two, Step, Many };

// Every row computes from (x, y, f): y is the second argument, the step (1 when omitted), or,
// for min and max, the next argument folded into x; f is the angle factor.
using TCompute = double (*)(double x, double y, double f);

struct TFunctionRec {
  std::string_view Name;
  TArity Arity;
  TCompute Compute;
};

// The row of a lower-case name, or none.
const TFunctionRec* FindFunction(std::string_view lower_name);
