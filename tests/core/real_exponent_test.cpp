// Exponents of number texts at the extremes: the reading is compared with the correctly
// rounded value of the same text (strtod), so a wrapped or lost exponent shows at once.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "core/data.h"

namespace {

double Program(const std::string& text) { return TextToReal(text.data(), text.size()); }
double Exact(const std::string& text) { return std::strtod(text.c_str(), nullptr); }

// Within a few units in the last place of the exact value: the digits are accumulated step by
// step, so the reading is not always the nearest double, but never further off than this.
void ExpectCloseToExact(const std::string& text) {
  const double exact = Exact(text);
  const double read = Program(text);
  if (exact == 0.0 || std::isinf(exact)) {
    EXPECT_EQ(read, exact) << text;
    EXPECT_EQ(std::signbit(read), std::signbit(exact)) << text;
    return;
  }
  const double ulp = std::fabs(std::nextafter(exact, 0.0) - exact);
  EXPECT_LE(std::fabs(read - exact), 4 * ulp) << text << " read as " << read;
}

class ExtremeExponents : public ::testing::TestWithParam<const char*> {};

TEST_P(ExtremeExponents, ReadAsTheExactValueRounded) { ExpectCloseToExact(GetParam()); }

INSTANTIATE_TEST_SUITE_P(
    Texts, ExtremeExponents,
    ::testing::Values(
        // Exponents that wrap modulo 2^32 to small ones.
        "1e-4294967295", "1e-4294967286", "1e4294967296", "1e4294967297", "-1e-4294967295",
        "1e2147483648", "1e-2147483649", "1e99999999999999999999", "1e-99999999999999999999",
        // Zero with any exponent is zero.
        "0e999", "0e-999", "0.0e4294967295", "-0e99999999999",
        // The edges of the double's range.
        "1e308", "1.5e308", "1.8e308", "1e309", "1e-307", "2.2250738585072014e-308",
        "1e-320", "4.9e-324", "1e-330",
        // A small mantissa with a large exponent and the other way round.
        "0.001e310", "0.00001e312", "1000e-310", "123456e-330", "12345678901234567890e-320",
        "0.5e-320", "25e-325"));

TEST(ExtremeExponents, EveryPowerOfTenAcrossTheRange) {
  for (int exponent = -340; exponent <= 320; ++exponent)
    ExpectCloseToExact("1e" + std::to_string(exponent));
}

TEST(ExtremeExponents, TheSignOfTheExponentIsReadOnce) {
  EXPECT_EQ(Program("1e+3"), 1000.0);
  EXPECT_EQ(Program("1e--3"), 1.0);  // not an exponent: 10^0
  EXPECT_EQ(Program("2e"), 2.0);
}

}  // namespace
