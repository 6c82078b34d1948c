/*
 * Checks the arithmetic element THIMath and the comparing element THIIf_else by setting their
 * fields, sending a chain of values in and examining what linked recorders received. An operand
 * comes from a linked point, a default or the incoming chain, left before right, and the case
 * tables vary which of these is filled. THIMath fires its result during the call, whereas
 * THIIf_else leaves a pending tail call in the data it was given. Call carries that tail call out;
 * a test that wants to see it calls the method directly.
 */
#include <cmath>
#include <numbers>

#include "elements/arithmetic.h"
#include "recorder.h"

namespace {

// ---- THIMath ---------------------------------------------------------------------------------

struct MathCase {
  const char* name;
  uint8_t operation;
  // A default of 0 lets the operand be read from the chain: with both at 0 the chain 2, 5 sums to
  // 7, while a left default of 360 leaves the 5 for the right operand and gives 365.
  double left_default;
  double right_default;
  std::vector<TData> incoming;
  bool degrees;
  // 1 fires the result as a real, 0 as an integer rounded half to even: 1.5 * 5 = 7.5 becomes 8,
  // but 5 / 2 = 2.5 becomes 2.
  uint8_t real_output;
  uint8_t fired_kind;
  double expected;
  std::vector<std::string> left_over;  // what the reads leave of the incoming chain
};

class MathOperate : public ElementTest, public ::testing::WithParamInterface<MathCase> {};

TEST_P(MathOperate, FiresTheResultAndConsumesOperandsInOrder) {
  const MathCase& c = GetParam();
  THIMath math;
  Recorder computed;
  math.Operation = c.operation;
  math.LeftDefault = c.left_default;
  math.RightDefault = c.right_default;
  math.RealOutput = c.real_output;
  math.SetDegrees(c.degrees);
  math.Computed = computed.Link();

  TestChain chain(c.incoming);
  TData data = chain.Head();
  // Called directly, not through Call, so that data can be examined afterwards for a tail flag and
  // for the values left unread.
  math.Operate(data);

  ASSERT_EQ(computed.Count(), 1u);
  EXPECT_EQ(computed.Received[0].Kind, c.fired_kind);
  // AsReal lets integer and real results share one expected column; the tolerance is needed
  // because values such as the cosine of 60 degrees are not computed exactly.
  EXPECT_NEAR(AsReal(computed.Received[0]), c.expected, 1e-12);
  EXPECT_EQ(data.Kind & data_tail, 0) << "results are fired directly, not tail-called";
  std::vector<std::string> left_over;
  // Reading an operand moves data on to the next value, so what can still be reached from it was
  // not used. A sum over 1, 2, 3 takes two values and leaves "3".
  for (const TData* node = &data; node != nullptr && !IsNull(*node); node = node->Next)
    left_over.push_back(AsString(*node));
  EXPECT_EQ(left_over, c.left_over);
}

const double pi = std::numbers::pi;

// The angle takes y from the left operand and x from the right, so 1 and -1 give 135 degrees. Text
// that is no number counts as 0, hence "1.5e2" plus "x" is 150. For 0x1p63 the sine must come out
// as 0, which the true sine of a nonzero integer never is, so a plain library call would fail that
// case.
INSTANTIATE_TEST_SUITE_P(
    Cases, MathOperate,
    ::testing::Values(
        MathCase{"SumOfChain", THIMath::op_sum, 0, 0, {Int(2), Int(5)}, false, 1, data_real, 7,
                 {}},
        MathCase{"DefaultLeftLetsValueGoRight", THIMath::op_sum, 360, 0, {Int(5)}, false, 1,
                 data_real, 365, {}},
        MathCase{"SumLeavesThirdValue", THIMath::op_sum, 0, 0, {Int(1), Int(2), Int(3)}, false, 1,
                 data_real, 3, {"3"}},
        MathCase{"StringOperands", THIMath::op_sum, 0, 0, {Str("1.5e2"), Str("x")}, false, 1,
                 data_real, 150, {}},
        MathCase{"Product", THIMath::op_product, 0, 0, {Real(1.5), Int(4)}, false, 1, data_real,
                 6, {}},
        MathCase{"ProductRoundsHalfToEven", THIMath::op_product, 1.5, 5, {}, false, 0, data_int,
                 8, {}},
        MathCase{"QuotientRoundsHalfDown", THIMath::op_quotient, 5, 2, {}, false, 0, data_int, 2,
                 {}},
        MathCase{"Quotient", THIMath::op_quotient, 10, 0, {Int(4)}, false, 1, data_real, 2.5, {}},
        MathCase{"CosineDegrees", THIMath::op_cos, 60, 0, {}, true, 1, data_real, 0.5, {}},
        MathCase{"CosineReadsLeftOnly", THIMath::op_cos, 0, 0, {Int(0), Int(9)}, false, 1,
                 data_real, 1, {"9"}},
        MathCase{"SineRadians", THIMath::op_sin, pi / 2, 0, {}, false, 1, data_real, 1, {}},
        MathCase{"SineHugeArgumentIsZero", THIMath::op_sin, 0x1p63, 0, {}, false, 1, data_real, 0,
                 {}},
        MathCase{"AngleDegrees", THIMath::op_angle, 1, -1, {}, true, 1, data_real, 135, {}},
        MathCase{"AngleOnNegativeAxis", THIMath::op_angle, 0, -1, {}, false, 1, data_real, pi,
                 {}},
        MathCase{"AngleYFromChainThenX", THIMath::op_angle, 0, 0, {Int(-1), Int(0)}, true, 1,
                 data_real, -90, {}}),
    [](const auto& info) { return info.param.name; });

class MathTest : public ElementTest {
 protected:
  THIMath math;
  Recorder computed;
  Recorder zero_divisor;
  ValueSource divisor;

  // Every test starts from 10 divided by what divisor answers, with -1 as the start value. A start
  // value that none of the divisions here yields makes a reset visible in LastResult.
  void SetUp() override {
    ElementTest::SetUp();
    math.Operation = THIMath::op_quotient;
    math.RealOutput = 1;
    math.LeftDefault = 10;
    math.SetStartValue(-1);
    math.Right = divisor.Link();
    math.Computed = computed.Link();
    math.ZeroDivisor = zero_divisor.Link();
  }
};

// The incoming 100 would give 0.1, so 2.5 shows that the linked 4 was used, and the pull count
// shows that the source was asked just once.
TEST_F(MathTest, LinkedOperandWinsOverIncomingValue) {
  divisor.Answer = Int(4);
  Call<&THIMath::Operate>(math, Int(100));
  EXPECT_EQ(computed.Texts(), std::vector<std::string>{"2.5"});
  EXPECT_EQ(divisor.Pulls, 1);
}

// An answer of kind data_nolink is treated as if Right had no link, so the incoming 4 becomes the
// divisor.
TEST_F(MathTest, OperandAnsweringNoLinkFallsBackToIncoming) {
  divisor.Answer.Kind = data_nolink;
  Call<&THIMath::Operate>(math, Int(4));
  EXPECT_EQ(computed.Texts(), std::vector<std::string>{"2.5"});
}

TEST_F(MathTest, ZeroDivisorIsReportedAndLeavesNoResultUntilReset) {
  // Negative zero equals zero but has a different bit pattern; a check that missed it would divide
  // and fire minus infinity.
  for (double zero : {0.0, -0.0}) {
    divisor.Answer = Real(zero);
    Call<&THIMath::Operate>(math);
    // After a zero divisor LastResult is null instead of the previous result, and Reset brings
    // back the start value.
    EXPECT_TRUE(IsNull(Pull<&THIMath::LastResult>(math)));
    Call<&THIMath::Reset>(math);
    EXPECT_EQ(AsReal(Pull<&THIMath::LastResult>(math)), -1.0);
  }
  EXPECT_EQ(zero_divisor.Count(), 2u);
  EXPECT_TRUE(IsNull(zero_divisor.Received[0]));
  EXPECT_EQ(computed.Count(), 0u);
}

// The zero divisor leaves LastResult null; the next division, 10 / 5, must replace that with 2
// without a Reset in between.
TEST_F(MathTest, CompletedOperationClearsNoResult) {
  divisor.Answer = Int(0);
  Call<&THIMath::Operate>(math);
  divisor.Answer = Int(5);
  Call<&THIMath::Operate>(math);
  EXPECT_EQ(AsReal(Pull<&THIMath::LastResult>(math)), 2.0);
}

// A pulled result is rounded like a fired one: 15 / 2 = 7.5 goes to the even neighbour 8 and
// arrives as data_int.
TEST_F(MathTest, LastResultFollowsRealOutput) {
  math.RealOutput = 0;
  math.LeftDefault = 15;
  divisor.Answer = Int(2);
  Call<&THIMath::Operate>(math);
  const TData last = Pull<&THIMath::LastResult>(math);
  EXPECT_EQ(last.Kind, data_int);
  EXPECT_EQ(last.Integer, 8);
}

TEST_F(MathTest, StartValueIsTheFirstLastResult) {
  const TData last = Pull<&THIMath::LastResult>(math);
  EXPECT_EQ(last.Kind, data_real);
  EXPECT_EQ(last.Real, -1.0);
}

// ---- THIIf_else ------------------------------------------------------------------------------

struct IfCase {
  const char* name;
  // The cases below use 0 for equal, 1 for less, 2 for greater, 3 for less or equal, 4 for greater
  // or equal and 5 for not equal.
  uint8_t comparison;
  TData left_default;
  TData right_default;
  std::vector<TData> incoming;
  bool holds;
};

class IfElseTest : public ElementTest, public ::testing::WithParamInterface<IfCase> {};

TEST_P(IfElseTest, RoutesTheDataAsItArrived) {
  const IfCase& c = GetParam();
  THIIf_else test;
  Recorder when_true;
  Recorder when_false;
  test.Comparison = c.comparison;
  test.LeftDefault = c.left_default;
  test.RightDefault = c.right_default;
  test.WhenTrue = when_true.Link();
  test.WhenFalse = when_false.Link();

  TestChain chain(c.incoming);
  Call<&THIIf_else::Test>(test, chain.Head());

  Recorder& taken = c.holds ? when_true : when_false;
  const Recorder& other = c.holds ? when_false : when_true;
  // Must be an ASSERT, since Chains[0] is indexed further down.
  ASSERT_EQ(taken.Count(), 1u);
  EXPECT_EQ(other.Count(), 0u);
  std::vector<std::string> arrived;
  for (const TData& v : c.incoming) arrived.push_back(AsString(v));
  // An empty chain still delivers one null, which the recorder shows as an empty string.
  if (arrived.empty()) arrived.push_back("");
  EXPECT_EQ(taken.Chains[0], arrived);
}

TData ArrayKind() {
  TData d;
  d.Kind = data_array;
  return d;
}

// Two nulls hold even for "not equal", while null against an integer fails. String equality
// respects case, but ordering folds ASCII letters, so "abc" <= "ABC" holds although the two are
// not equal. Bytes above ASCII are not folded and compare unsigned: 0xE0 is greater than "z"
// (0x7A), where a signed char would make it negative.
INSTANTIATE_TEST_SUITE_P(
    Cases, IfElseTest,
    ::testing::Values(
        IfCase{"GreaterOrEqualHolds", 4, TData(), Int(0), {Int(3)}, true},
        IfCase{"GreaterOrEqualFails", 4, TData(), Int(0), {Int(-1)}, false},
        IfCase{"NullAgainstIntegerFails", 4, TData(), Int(0), {}, false},
        IfCase{"BothNullHoldsEvenForNotEqual", 5, TData(), TData(), {}, true},
        IfCase{"NullLeftNotEqualIntegerStillFails", 5, TData(), Int(1), {}, false},
        IfCase{"IntegerAgainstStringDigits", 0, Int(12), TData(), {Str("12abc")}, true},
        IfCase{"LeftAndRightFromChain", 1, TData(), TData(), {Int(2), Int(3)}, true},
        IfCase{"RightConsumesSecondValue", 2, TData(), TData(), {Int(2), Int(3), Int(1)}, false},
        IfCase{"StringEqualityKeepsCase", 0, Str("abc"), Str("ABC"), {}, false},
        IfCase{"StringNotEqualKeepsCase", 5, Str("abc"), Str("ABC"), {}, true},
        IfCase{"StringLessOrEqualFoldsCase", 3, Str("abc"), Str("ABC"), {}, true},
        IfCase{"StringLessFoldsCase", 1, Str("abc"), Str("ABD"), {}, true},
        IfCase{"PrefixIsSmaller", 1, Str("ab"), Str("ABC"), {}, true},
        IfCase{"CyrillicIsNotFolded", 3, Str("\xE0"), Str("\xC0"), {}, false},
        IfCase{"BytesCompareUnsigned", 2, Str("\xE0"), Str("z"), {}, true},
        IfCase{"StringAgainstInteger", 0, Str("7"), Int(7), {}, true},
        IfCase{"RealAgainstText", 0, Real(0.5), Str("0.5"), {}, true},
        IfCase{"RealLess", 1, TData(), Real(0.25), {Real(0.125)}, true},
        IfCase{"HandleKindNeverHolds", 0, ArrayKind(), ArrayKind(), {}, false}),
    [](const auto& info) { return info.param.name; });

// The first value 1 equals RightDefault, which picks WhenTrue. Although the left operand was read
// from the chain, data must still carry both 1 and 9 to the chosen output.
TEST(IfElseTail, EndsWithTailCallToTheChosenPoint) {
  THIIf_else test;
  test.RightDefault = Int(1);
  TestChain chain{Int(1), Int(9)};
  TData data = chain.Head();
  test.Test(data);
  EXPECT_EQ(data.Kind, data_int | data_tail);
  EXPECT_EQ(data.TailLink, &test.WhenTrue);
  EXPECT_EQ(data.Integer, 1);
  ASSERT_NE(data.Next, nullptr);
  EXPECT_EQ(data.Next->Integer, 9);
}

// The linked 5 does not use up the incoming 4, so 5 > 4 holds, and the output gets the 4 that
// arrived, not the operand 5.
TEST_F(ElementTest, IfElseLinkedLeftIsPulledBeforeRight) {
  THIIf_else test;
  ValueSource left(Int(5));
  Recorder when_true;
  test.Comparison = 2;
  test.Left = left.Link();
  test.WhenTrue = when_true.Link();
  Call<&THIIf_else::Test>(test, Int(4));  // Right takes the incoming 4
  EXPECT_EQ(when_true.Integers(), std::vector<int32_t>{4});
  EXPECT_EQ(left.Pulls, 1);
}

}  // namespace
