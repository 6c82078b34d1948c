/*
 * Runs the two number filters on the same typed texts and compares what each sends through its
 * Filtered link. A captured receiver stores the outgoing text, and the left one's call count is
 * checked as well. Links are a process-wide switch, so each test enables them first and disables
 * them at the end.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "core/cp1251.h"
#include "scheme/number_filters.h"

namespace {

struct Capture {
  TString text;
  int calls = 0;
  void Take(TData& data) {
    // String is read directly, without conversion, so the integer test passes only if the filter
    // itself has turned 42 into text.
    text = data.String;
    ++calls;
  }
};

struct FilterCase {
  const char* typed;  // UTF-8, converted as the program stores text
  const char* expected;
};

// Google Test finds this by argument type and names a failing case by its typed text.
void PrintTo(const FilterCase& c, std::ostream* out) { *out << "'" << c.typed << "'"; }

class NumberFilter : public ::testing::TestWithParam<FilterCase> {};

TEST_P(NumberFilter, KeepsOnlyNumberCharacters) {
  EnableLinks();
  Capture left, right;
  ThiInlineCode_3E51BB0 left_filter;
  ThiInlineCode_3E51C80 right_filter;
  left_filter.Filtered = MakeLink<&Capture::Take>(0, &left);
  right_filter.Filtered = MakeLink<&Capture::Take>(0, &right);
  TData a = MakeString(Cp1251FromUtf8(GetParam().typed));
  // The filters take their data by reference, so each gets its own copy.
  TData b = a;
  left_filter.Filter(a);
  right_filter.Filter(b);
  EXPECT_EQ(left.text, GetParam().expected);
  EXPECT_EQ(right.text, GetParam().expected);
  EXPECT_EQ(left.calls, 1);
  DisableLinks();
}

// Characters are filtered, not number syntax: in "1,5,7" the first comma becomes a point and the
// second stays, while "--5" passes unchanged. "abc" still has to deliver one event, with empty
// text.
INSTANTIATE_TEST_SUITE_P(
    Texts, NumberFilter,
    ::testing::Values(FilterCase{"1,5", "1.5"}, FilterCase{"1,5,7", "1.5,7"},
                      FilterCase{"-0,6666", "-0.6666"}, FilterCase{"12a3", "123"},
                      FilterCase{"abc", ""}, FilterCase{" 7 ", "7"},
                      FilterCase{"1.2.3", "1.2.3"}, FilterCase{"--5", "--5"},
                      FilterCase{"5 м", "5"}, FilterCase{"Ёж,1", ".1"}));

TEST(NumberFilter, IntegersArriveAsTheirText) {
  EnableLinks();
  Capture out;
  ThiInlineCode_3E51BB0 filter;
  filter.Filtered = MakeLink<&Capture::Take>(0, &out);
  TData value = MakeInteger(42);
  filter.Filter(value);
  EXPECT_EQ(out.text, "42");
  DisableLinks();
}

}  // namespace
