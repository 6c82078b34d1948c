/*
 * Pins down how a TData of each kind reads as real, integer, index or string, and how RealToText
 * writes a double. Two tables drive the parameterised tests, one from text to numbers and one from
 * numbers to text; the single tests cover rounding, range limits and kinds without a numeric
 * reading.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>

#include "core/data.h"

namespace {

// The three readings may differ: "1e3" is 1000 as a real, but the integer and index readings stop
// at the "e" and give 1. In the table, index is -1 wherever no digit follows an optional plus, so
// "-0" gives integer 0 but index -1.
struct TextCase {
  const char* text;
  double real;
  int32_t integer;
  int32_t index;
};

void PrintTo(const TextCase& c, std::ostream* out) { *out << "'" << c.text << "'"; }

class TextConversions : public ::testing::TestWithParam<TextCase> {};

TEST_P(TextConversions, ReadTheTextByTheSystemRules) {
  const TextCase& c = GetParam();
  const TData data = MakeString(c.text);
  EXPECT_DOUBLE_EQ(AsReal(data), c.real) << c.text;
  EXPECT_EQ(AsInteger(data), c.integer) << c.text;
  EXPECT_EQ(AsIndex(data), c.index) << c.text;
}

// The last case is 2^32 + 1: the real keeps it whole, while the 32-bit readings wrap round to 1
// instead of saturating as reals do.
INSTANTIATE_TEST_SUITE_P(
    Texts, TextConversions,
    ::testing::Values(TextCase{"", 0, 0, -1}, TextCase{"0", 0, 0, 0},
                      TextCase{"-0", 0, 0, -1}, TextCase{"7x", 7, 7, 7},
                      TextCase{"12abc", 12, 12, 12}, TextCase{"abc", 0, 0, -1},
                      TextCase{" 5", 0, 0, -1}, TextCase{"+7", 7, 7, 7},
                      TextCase{"--3", 0, 0, -1}, TextCase{"3.9", 3.9, 3, 3},
                      TextCase{"1e3", 1000, 1, 1}, TextCase{".5", 0.5, 0, -1},
                      TextCase{"1.2.3", 1.2, 1, 1}, TextCase{"0,5", 0, 0, 0},
                      TextCase{"1.5e2", 150, 1, 1}, TextCase{"-0.25", -0.25, 0, -1},
                      TextCase{"1e-2", 0.01, 1, 1}, TextCase{"4294967297", 4294967297.0, 1, 1}));

// Reals are rounded, whereas the text "3.9" is cut to 3.
TEST(Conversions, RealsRoundHalvesToEven) {
  EXPECT_EQ(AsIndex(MakeReal(2.5)), 2);
  EXPECT_EQ(AsIndex(MakeReal(3.5)), 4);
  EXPECT_EQ(AsInteger(MakeReal(-2.5)), -2);
}

// A plain C++ cast of an out-of-range double to an integer is undefined, so these limits need
// explicit handling; NaN gives index 0, not -1.
TEST(Conversions, RealsOutsideTheIntegerRangeSaturate) {
  EXPECT_EQ(AsInteger(MakeReal(1e300)), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(AsInteger(MakeReal(-1e300)), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(AsIndex(MakeReal(std::nan(""))), 0);
}

TEST(Conversions, OtherKindsGiveZeroOrEmpty) {
  TData handle;
  SetArray(handle, nullptr);
  EXPECT_EQ(AsString(TData()), "");
  EXPECT_EQ(AsString(handle), "");
  EXPECT_EQ(AsInteger(handle), 0);
  EXPECT_EQ(AsIndex(handle), -1);
  EXPECT_EQ(AsString(MakeInteger(-7)), "-7");
}

struct RealText {
  double value;
  const char* text;
};

void PrintTo(const RealText& c, std::ostream* out) { *out << c.text; }

class RealWriting : public ::testing::TestWithParam<RealText> {};

TEST_P(RealWriting, WritesFifteenDigitsWithoutExponent) {
  EXPECT_EQ(RealToText(GetParam().value), GetParam().text);
}

// Fifteen significant digits hide binary noise, so 0.1 + 0.2 gives "0.3", and 999999999999999.5,
// which needs sixteen, rounds up to the next power of ten.
INSTANTIATE_TEST_SUITE_P(
    Reals, RealWriting,
    ::testing::Values(RealText{0.0, "0"}, RealText{0.5, "0.5"}, RealText{360, "360"},
                      RealText{-2.5, "-2.5"}, RealText{1.0 / 3, "0.333333333333333"},
                      RealText{2.0 / 3, "0.666666666666667"}, RealText{0.1 + 0.2, "0.3"},
                      RealText{1e-5, "0.00001"}, RealText{1e20, "100000000000000000000"},
                      RealText{239.976, "239.976"}, RealText{-239.976, "-239.976"},
                      RealText{999999999999999.5, "1000000000000000"},
                      RealText{0.3 * 3, "0.9"}, RealText{123456.789, "123456.789"},
                      RealText{std::numeric_limits<double>::infinity(), "INF"},
                      RealText{-std::numeric_limits<double>::infinity(), "-INF"},
                      RealText{std::nan(""), "NAN"}));

TEST(RealWriting, TinyAndHugeValuesStayReadable) {
  EXPECT_EQ(RealToText(5e-324).substr(0, 5), "0.000");
  // The largest double has 309 digits before the point, so this size leaves no room for a point or
  // an exponent.
  EXPECT_EQ(RealToText(1.7976931348623157e308).size(), 309u);
  // The fifteenth significant digit of this value stands at 1e-18, hence the tolerance.
  EXPECT_NEAR(AsReal(MakeString(RealToText(-0.000123456789012345))), -0.000123456789012345, 1e-18);
}

}  // namespace
