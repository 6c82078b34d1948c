// The number rules, then the function table.
#include "expr/functions.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

namespace {

constexpr double kInvalid = std::numeric_limits<double>::quiet_NaN();
// A double holds 2^63 exactly but not 2^63 - 1, so range tests compare against this value and
// leave it out.
constexpr double kTwoTo63 = 9223372036854775808.0;

// -2^63 fits and 2^63 does not, hence the half-open range. NaN fails both comparisons, so Round64
// and Trunc64 turn it into kInvalid without a test of their own.
bool FitsInt64(double value) { return value >= -kTwoTo63 && value < kTwoTo63; }

double Trunc64(double value) {
  const double r = std::trunc(value);
  return FitsInt64(r) ? r : kInvalid;
}

// Keeps the sign of the value: Frac(-2.5) is -2.5 - -2 = -0.5. The ceil and floor rows rely on
// that sign. Out of range it is NaN, through Trunc64.
double Frac(double value) { return value - Trunc64(value); }

// The logarithm of 0 is a division by zero and of a negative number an invalid operation.
long double Ln(long double x) { return x > 0 ? std::log(x) : static_cast<long double>(kInvalid); }
// The log row divides two of these, so base 1 divides by 0: log(1, 8) is 3 / 0, infinite, and
// log(1, 1) is 0 / 0, NaN.
double Log2(double x) { return x > 0 ? std::log2(x) : kInvalid; }

// x87 fcos and fsin leave arguments of 2^63 and beyond unreduced; the result there is 0.
double Cos(double x, double f) {
  const double t = x * f;
  return std::fabs(t) >= kTwoTo63 ? 0.0 : std::cos(t);
}

double Sin(double x, double f) {
  const double t = x * f;
  return std::fabs(t) >= kTwoTo63 ? 0.0 : std::sin(t);
}

// The hyperbolic formulas keep their intermediates in extended precision, so that only a
// final value beyond the double range counts as an overflow.
double Hyperbolic(long double value) { return static_cast<double>(value); }

}  // namespace

double Round64(double value) {
  // Follows the current rounding mode; under the default one 2.5 gives 2 and 3.5 gives 4.
  const double r = std::nearbyint(value);
  return FitsInt64(r) ? r : kInvalid;
}

double Power(double a, double b) {
  const double rounded = Round64(b);
  if (std::isnan(rounded)) return kInvalid;
  // Keeps the low 32 bits of the exponent, signed. The comparison with b below then admits only
  // integers that fit 32 bits: 2.5 gives 2 and 2^32 + 3 gives 3, both unequal to b, so they take
  // the logarithm path.
  const auto m = static_cast<int32_t>(static_cast<uint32_t>(static_cast<int64_t>(rounded)));
  if (m == b) {
    // Widened before the negation below, as -2^31 has no positive counterpart in 32 bits.
    int64_t e = m;
    // Exponent 0 comes here too, so 0 ^ 0 is invalid, while 5 ^ 0 skips the loop and gives 1.
    if (e <= 0) {
      if (a == 0) return kInvalid;
      a = 1.0 / a;
      if (std::isinf(a)) return a;
      e = -e;
    }
    double r = 1.0;
    // Squares the base once per exponent bit and multiplies in those that are set. For 3 ^ 5
    // (binary 101) r becomes 3, the base goes to 9 and 81, and r ends as 3 * 81 = 243.
    for (auto u = static_cast<uint64_t>(e); u != 0;) {
      if (u & 1) r *= a;
      u >>= 1;
      if (u != 0) a *= a;
    }
    return r;
  }
  // Covers what the integer path leaves, such as 0 ^ 0.5; the logarithm rule below would refuse
  // it.
  if (a == 0 && b > 0) return 0.0;
  if (a <= 0) return kInvalid;  // exp(b * ln a) with ln of 0 or of a negative number
  return std::pow(a, b);
}

// Both results truncate toward zero, so the remainder takes the sign of the dividend: -7 div 2 is
// -3 and -7 mod 2 is -1. Rounding comes first: 7.5 div 2.5 is 8 div 2, which is 4.
double DivMod(double a, double b, bool quotient) {
  const double x = Round64(a);
  const double y = Round64(b);
  // The divisor is tested after rounding, so 0.4 counts as 0. Integer division by zero would be
  // undefined behaviour.
  if (std::isnan(x) || std::isnan(y) || y == 0) return kInvalid;
  if (y == -1) return quotient ? -x : 0.0;  // the one quotient that overflows 64 bits
  const auto n = static_cast<int64_t>(x);
  const auto d = static_cast<int64_t>(y);
  return static_cast<double>(quotient ? n / d : n % d);
}

namespace {

using L = long double;

// Sorted by name, looked up by binary search.
constexpr TFunctionRec kFunctions[] = {
    {"abs", TArity::One, [](double x, double, double) { return x >= 0 ? x : -x; }},
    {"arcch", TArity::One,
     [](double x, double, double) { return Hyperbolic(Ln(x + std::sqrt(L(x) * x - 1))); }},
    {"arccos", TArity::One,
     [](double x, double, double f) { return std::atan2(std::sqrt(1 - x * x), x) / f; }},
    {"arcctg", TArity::One, [](double x, double, double f) { return std::atan2(1.0, x) / f; }},
    {"arccth", TArity::One,
     [](double x, double, double) { return Hyperbolic(Ln((L(x) + 1) / (L(x) - 1)) / 2); }},
    {"arcsh", TArity::One,
     [](double x, double, double) { return Hyperbolic(Ln(x + std::sqrt(L(x) * x + 1))); }},
    {"arcsin", TArity::One,
     [](double x, double, double f) { return std::atan2(x, std::sqrt(1 - x * x)) / f; }},
    {"arctg", TArity::One, [](double x, double, double f) { return std::atan2(x, 1.0) / f; }},
    {"arcth", TArity::One,
     [](double x, double, double) { return Hyperbolic(Ln((1 + L(x)) / (1 - L(x))) / 2); }},
    {"atan", TArity::Two, [](double y, double x, double f) { return std::atan2(y, x) / f; }},
    {"ceil", TArity::Step,
     [](double x, double s, double) {
       // Truncation goes toward zero, so only a positive fraction needs one more step. With step
       // 2, 7 gives q 3.5 and (3 + 1) * 2 = 8; -7 gives q -3.5 and -3 * 2 = -6.
       const double q = x / s;
       const double t = Trunc64(q);
       return (Frac(q) > 0 ? t + 1 : t) * s;
     }},
    {"ch", TArity::One,
     [](double x, double, double) {
       const L ex = std::exp(L(x));
       return Hyperbolic((ex + 1 / ex) / 2);
     }},
    {"cos", TArity::One, [](double x, double, double f) { return Cos(x, f); }},
    {"ctg", TArity::One, [](double x, double, double f) { return 1.0 / std::tan(x * f); }},
    {"cth", TArity::One,
     [](double x, double, double) {
       // The ratio of the exponentials scaled by e^x, so one exponential is enough. At x = 0 it is
       // 2 / 0, infinite, which marks a division by zero.
       const L e2 = std::exp(2 * L(x));
       return Hyperbolic((e2 + 1) / (e2 - 1));
     }},
    {"even", TArity::One,
     [](double x, double, double) {
       // NaN has to leave before the comparison, which would otherwise turn it into a plain 0.
       // Rounding makes 2.5 count as 2, so it is even.
       const double r = Round64(x);
       return std::isnan(r) ? r : (std::fmod(r, 2.0) == 0 ? 1.0 : 0.0);
     }},
    {"exp", TArity::One, [](double x, double, double) { return std::exp(x); }},
    {"floor", TArity::Step,
     [](double x, double s, double) {
       // The mirror of ceil: only a negative fraction goes one step lower. With step 2, -7 gives q
       // -3.5 and (-3 - 1) * 2 = -8.
       const double q = x / s;
       const double t = Trunc64(q);
       return (Frac(q) >= 0 ? t : t - 1) * s;
     }},
    {"frac", TArity::Step, [](double x, double s, double) { return Frac(x / s) * s; }},
    {"lg", TArity::One, [](double x, double, double) { return x > 0 ? std::log10(x) : kInvalid; }},
    {"ln", TArity::One, [](double x, double, double) { return x > 0 ? std::log(x) : kInvalid; }},
    {"log", TArity::Two, [](double b, double x, double) { return Log2(x) / Log2(b); }},
    {"max", TArity::Many, [](double x, double y, double) { return y > x ? y : x; }},
    {"min", TArity::Many, [](double x, double y, double) { return y < x ? y : x; }},
    {"odd", TArity::One,
     [](double x, double, double) {
       // Compared with 0 and not with 1, because fmod keeps the sign: -3 leaves -1.
       const double r = Round64(x);
       return std::isnan(r) ? r : (std::fmod(r, 2.0) != 0 ? 1.0 : 0.0);
     }},
    {"round", TArity::Step, [](double x, double s, double) { return Round64(x / s) * s; }},
    {"sh", TArity::One,
     [](double x, double, double) {
       const L ex = std::exp(L(x));
       return Hyperbolic((ex - 1 / ex) / 2);
     }},
    {"sign", TArity::One,
     [](double x, double, double) { return x < 0 ? -1.0 : (x > 0 ? 1.0 : x); }},
    {"sin", TArity::One, [](double x, double, double f) { return Sin(x, f); }},
    {"sqr", TArity::One, [](double x, double, double) { return x * x; }},
    {"sqrt", TArity::One, [](double x, double, double) { return std::sqrt(x); }},
    {"tg", TArity::One, [](double x, double, double f) { return std::tan(x * f); }},
    {"th", TArity::One,
     [](double x, double, double) {
       const L e2 = std::exp(2 * L(x));
       return Hyperbolic((e2 - 1) / (e2 + 1));
     }},
    {"trunc", TArity::Step, [](double x, double s, double) { return Trunc64(x / s) * s; }},
};

// A row added or removed must change this count too.
static_assert(std::size(kFunctions) == 34);
// FindFunction's binary search would miss rows that are out of order, so a misplaced row stops the
// build.
static_assert(std::is_sorted(std::begin(kFunctions), std::end(kFunctions),
                             [](const TFunctionRec& a, const TFunctionRec& b) {
                               return a.Name < b.Name;
                             }));

}  // namespace

// Compares exactly, so the caller lowers the name first; "SIN" finds nothing. The row lives in a
// constant table, so the pointer stays valid for the whole run.
const TFunctionRec* FindFunction(std::string_view lower_name) {
  const auto* it = std::lower_bound(
      std::begin(kFunctions), std::end(kFunctions), lower_name,
      [](const TFunctionRec& row, std::string_view name) { return row.Name < name; });
  // The search stops at the first row not below the name, which may be another one: "cosine" stops
  // at "ctg" and gives null.
  return it != std::end(kFunctions) && it->Name == lower_name ? it : nullptr;
}

