// The formula language through the evaluator alone, with a host that answers plain arguments.
#include "expr/evaluator.h"

#include <gtest/gtest.h>
#include <pthread.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

constexpr double kPi = 3.141592653589793;

// Stands in for the element that owns the arguments and logs each read, so tests can check which
// arguments were fetched and in what order.
class FakeHost : public TFormulaHost {
 public:
  std::vector<TData> values;  // %1, %2, ...
  std::vector<int> reads;

  void ReadArgument(int index, TData& result) override {
    reads.push_back(index);
    // Marker numbers start at 1. The index is not checked here, so the evaluator must reject
    // numbers outside the arguments before asking.
    result = values[static_cast<size_t>(index - 1)];
  }
  TArrayHandleRec* ArgumentArray(int) override { return nullptr; }
  TMatrixHandleRec* ArgumentMatrix(int) override { return nullptr; }
  // Only the kind is set; the formulas here get no value through this call.
  void RequestArgument(int, TData& record) override { record.Kind = data_nolink; }
};

// Owns a copy of the read log, because the host is gone once the helper returns.
struct Outcome {
  TEvalOutcome outcome;
  std::vector<int> reads;
};

Outcome Evaluate(const TString& formula, std::vector<TData> arguments = {}, double factor = 1.0,
             double last_result = 0.0) {
  FakeHost host;
  host.values = std::move(arguments);
  // Handed over unset and owned by this call; the context only holds a pointer to it, so it must
  // live until the run ends.
  double cached_values[8];
  TEvalContext context;
  context.ArgumentCount = static_cast<int32_t>(host.values.size());
  context.AngleFactor = factor;
  context.LastResult = last_result;
  context.CachedValues = cached_values;
  const TFormulaProgram program = CompileFormula(formula);
  // Braced initializers run left to right, so the reads are copied after the evaluation has filled
  // them. The leading :: picks the evaluator's function instead of this helper.
  Outcome run{::Evaluate(program, context, host), host.reads};
  return run;
}

void ExpectValue(const TString& formula, double expected, const Outcome& run) {
  // ASSERT leaves only this helper, so a loop over cases goes on with the next formula; it also
  // keeps the value of a failed run from being compared.
  ASSERT_EQ(run.outcome.Failure, failure_none)
      << formula << " failed at " << run.outcome.Position;
  // The tolerance is absolute up to 1 and relative above: 1e-12 for 0.5, about 8e-9 for 8001. The
  // formula argument is only a label here, which lets callers pass a description.
  EXPECT_NEAR(run.outcome.Value, expected, 1e-12 * std::max(1.0, std::fabs(expected)))
      << formula;
}

struct ValueCase {
  const char* formula;
  double expected;
};

TEST(FormulaValue, Radians) {
  // Powers group from the left, so 2^3^2 is (2^3)^2 = 64, and a leading sign belongs to the base,
  // so -2^2 is 4. "1 + 2 and 3" is 1 + (2 and 3) = 2. A step scales the rounding: round(8, 5)
  // takes 8/5 = 1.6 to 2 and returns 10, and frac(-7, 5) is -7 - (-5) = -2. even(3.5) holds
  // because 3.5 rounds to 4. Hex literals keep 32 bits as a signed number, hence $FFFFFFFF is -1
  // and $100000001 is 1.
  const ValueCase cases[] = {
      // precedence: the sign sits below "^", the word operators above the sign
      {"2+3*4", 14}, {"2^3^2", 64}, {"-2^2", 4}, {"2*(-3)", -6}, {"2 < -1", 0},
      {"1 < 2 < 3", 1}, {"1 + 2 and 3", 2}, {"-1 and 0", 0}, {"-(2^2)", -4},
      {"10 - 2 - 3", 5}, {"16 / 4 / 2", 2}, {"(1 + 2) * 3", 9}, {"+5", 5},
      {"1 = 1", 1}, {"1 <> 1", 0}, {"2 >= 2", 1}, {"2 <= 1", 0}, {"3 > 2", 1},
      {"1 xor 1", 0}, {"0 or 2", 1}, {"2 and 0.5", 1}, {"0 xor 3", 1},
      // div and mod round their operands, halves to even
      {"7 div 2", 3}, {"-7 div 2", -3}, {"-7 mod 3", -1}, {"7.5 div 2", 4}, {"7 mod 2.5", 1},
      // rounding functions with and without a step
      {"round(2.5)", 2}, {"round(3.5)", 4}, {"round(-2.5)", -2}, {"round(7, 5)", 5},
      {"round(8, 5)", 10}, {"floor(-2.5)", -3}, {"floor(2.5)", 2}, {"floor(7, 5)", 5},
      {"floor(-7, 5)", -10}, {"ceil(-2.5)", -2}, {"ceil(2.5)", 3}, {"ceil(7, 5)", 10},
      {"ceil(3)", 3}, {"frac(-1.25)", -0.25}, {"frac(7, 5)", 2}, {"frac(-7, 5)", -2},
      {"trunc(-2.7)", -2}, {"trunc(-7, 5)", -5},
      {"odd(3)", 1}, {"odd(2)", 0}, {"even(2.5)", 1}, {"even(3.5)", 1}, {"odd(-3)", 1},
      {"min(3, 1, 2)", 1}, {"max(4)", 4}, {"max(1, 5, 2)", 5}, {"min(2)", 2},
      {"abs(-2)", 2}, {"sign(-3)", -1}, {"sign(0.1)", 1}, {"sign(0)", 0}, {"sqr(3)", 9},
      {"sqrt(2.25)", 1.5},
      {"atan(1, 0)", kPi / 2}, {"arctg(1) * 4", kPi}, {"arccos(1)", 0}, {"arcsin(1)", kPi / 2},
      {"arcctg(0)", kPi / 2}, {"arcctg(-1)", 3 * kPi / 4}, {"cos(0)", 1}, {"tg(0)", 0},
      {"ctg(pi / 4)", 1}, {"cos(1e19)", 0}, {"sin(-1e19)", 0},
      {"ch(0)", 1}, {"sh(0)", 0}, {"th(0)", 0}, {"th(1000)", 1}, {"arcch(1)", 0},
      {"arcsh(0)", 0}, {"arcth(0)", 0}, {"arccth(3)", std::log(2.0) / 2},
      {"log(2, 8)", 3}, {"lg(1000)", 3}, {"ln(e)", 1}, {"exp(0)", 1}, {"exp(-1000)", 0},
      // powers: integral exponents multiply, others go through the logarithm
      {"5^0", 1}, {"2^(-1)", 0.5}, {"0^0.5", 0}, {"2^10", 1024}, {"(-2)^3", -8},
      {"(-2)^(-1)", -0.5}, {"4^0.5", 2}, {"0^3", 0},
      // literals
      {"$1F", 31}, {"0x1f", 31}, {"$FFFFFFFF", -1}, {"$100000001", 1}, {"5.", 5}, {".5", 0.5},
      {"1.5 e 3", 1500}, {"1.5e-3", 0.0015}, {"2E 2", 200}, {"1.5 e - 3", 0.0015},
      {"1e-400", 0}, {"007", 7},
      // names: constants and functions in any case
      {"PI", kPi}, {"Sin(0)", 0}, {"SQRT(4)", 2}, {"E", 2.718281828459045},
      // blanks, tabs and CR LF line breaks
      {" \t1 +\t2 ", 3}, {"1 +\r\n2", 3}, {"(1\r\n+\r\n2)\r\n*3", 9},
  };
  for (const auto& c : cases) {
    ExpectValue(c.formula, c.expected, Evaluate(c.formula));
  }
}

TEST(FormulaValue, Degrees) {
  const ValueCase cases[] = {
      {"atan(1, 1)", 45}, {"cos(60)", 0.5}, {"sin(90)", 1}, {"arcsin(1)", 90},
      {"arccos(0)", 90}, {"arctg(1)", 45}, {"tg(45)", 1}, {"ctg(45)", 1},
      // the hyperbolic functions ignore the factor
      {"ch(0)", 1}, {"exp(1)", 2.718281828459045},
  };
  // The factor turns degrees into radians on the way in and is divided out of inverse results:
  // atan(1, 1) is pi/4, and pi/4 over pi/180 is 45.
  for (const auto& c : cases) ExpectValue(c.formula, c.expected, Evaluate(c.formula, {}, kDegreeFactor));
}

struct FailureCase {
  const char* formula;
  int8_t kind;
  // Characters consumed when the failure is noticed, including the token read ahead and the blanks
  // after it, but not CR LF breaks. "sqrt(-1) + 1" gives 11 because "+ " is read before the root
  // is taken.
  int32_t position;
};

TEST(FormulaFailure, KindAndPosition) {
  // "1 ?" stops at 2 since an unreadable character is not consumed, and a lone line feed counts as
  // one. "2 exp(1)" stops at 3 because "2 e" is read as the start of an exponent. In "1/0 + )" the
  // division runs before the stray bracket is reached, so the calculation failure is the one
  // reported.
  const FailureCase cases[] = {
      // an operator followed by a sign is withdrawn
      {"2*-3", failure_syntax, 2}, {"2^-1", failure_syntax, 2}, {"1 - -1", failure_syntax, 4},
      {"--1", failure_syntax, 1}, {"2 * +3", failure_syntax, 4},
      // word operators are lower case only
      {"7 DIV 2", failure_syntax, 5}, {"1 AND 1", failure_syntax, 5},
      {"min()", failure_syntax, 5}, {"pi(1)", failure_syntax, 3}, {"sin 1", failure_syntax, 5},
      {"atan(1)", failure_syntax, 7}, {"(1", failure_syntax, 2}, {"sin(1))", failure_syntax, 7},
      {"2 3", failure_syntax, 3}, {"", failure_syntax, 0}, {" ", failure_syntax, 1},
      {"0X1F", failure_syntax, 4}, {"0x", failure_syntax, 2}, {"$", failure_syntax, 1},
      {".", failure_syntax, 1}, {"1e", failure_syntax, 2}, {"2 exp(1)", failure_syntax, 3},
      {"1 ?", failure_syntax, 2}, {"1\n+2", failure_syntax, 1}, {"1 +\r\n2 )", failure_syntax, 6},
      {"foo", failure_syntax, 3}, {"1 < = 2", failure_syntax, 5}, {"%", failure_syntax, 1},
      {"%a", failure_syntax, 2}, {"%1.5", failure_syntax, 4},
      // the first failure met wins
      {"1/0 + )", failure_calculation, 6},
      {"ln(0)", failure_calculation, 5}, {"sqrt(-1)", failure_calculation, 8},
      {"sqrt(-1) + 1", failure_calculation, 11}, {"0^0", failure_calculation, 3},
      {"0^(-2)", failure_calculation, 6}, {"(-8)^(1/3)", failure_calculation, 10},
      {"ctg(0)", failure_calculation, 6}, {"log(1, 8)", failure_calculation, 9},
      {"log(0, 8)", failure_calculation, 9}, {"lg(-1)", failure_calculation, 6},
      {"5 div 0", failure_calculation, 7}, {"5 mod 0.4", failure_calculation, 9},
      {"1e30 div 1e-30", failure_calculation, 14}, {"round(1, 0)", failure_calculation, 11},
      {"frac(1, 0)", failure_calculation, 10}, {"floor(1e300)", failure_calculation, 12},
      {"odd(1e19)", failure_calculation, 9}, {"2^1e30", failure_calculation, 6},
      {"2^4294967296", failure_calculation, 12}, {"exp(1000)", failure_calculation, 9},
      {"sqr(1e200)", failure_calculation, 10}, {"1e400", failure_calculation, 5},
      {"1e200 * 1e200", failure_calculation, 13}, {"0/0", failure_calculation, 3},
      {"arcsin(2)", failure_calculation, 9}, {"arcch(0.5)", failure_calculation, 10},
      {"arcth(1)", failure_calculation, 8}, {"cth(0)", failure_calculation, 6},
      {"ch(12000)", failure_calculation, 9}, {"(-1)^0.5", failure_calculation, 8},
  };
  for (const auto& c : cases) {
    const Outcome run = Evaluate(c.formula);
    EXPECT_EQ(run.outcome.Failure, c.kind) << c.formula;
    EXPECT_EQ(run.outcome.Position, c.position) << c.formula;
  }
}

TEST(FormulaValue, ExtendedIntermediatesAvoidFalseOverflow) {
  // e^710 exceeds a double, half of e^710 + e^-710 does not.
  ExpectValue("ch(710)", std::cosh(710.0), Evaluate("ch(710)"));
  // The textbook formula squares its argument, and 1e400 is beyond a double although the result is
  // only about 461.
  ExpectValue("arcsh(1e200)", std::asinh(1e200), Evaluate("arcsh(1e200)"));
}

TEST(FormulaArguments, MarkersSelectArgumentsAndLastResult) {
  ExpectValue("%1 - %2", -2, Evaluate("%1 - %2", {MakeInteger(3), MakeReal(5)}));
  ExpectValue("%1 * 2", 5, Evaluate("%1 * 2", {MakeString("2.5")}));
  // "%0" is the previous result, here 7, and is not an argument: the list is empty.
  ExpectValue("%0 + 1", 8, Evaluate("%0 + 1", {}, 1.0, 7));
  // A null argument counts as 0 rather than as a failure.
  ExpectValue("%1 with null", 0, Evaluate("%1", {TData()}));
  ExpectValue("%01", 4, Evaluate("%01", {MakeInteger(4)}));
}

TEST(FormulaArguments, NumbersOutsideTheArgumentsAreSyntaxFailures) {
  // Two arguments exist, so "%3" is one too many. 4294967295 is 2^32 - 1, which would become -1 if
  // it were cut to a signed 32-bit index.
  for (const char* formula : {"%3", "%-1", "%4294967295"}) {
    const Outcome run = Evaluate(formula, {MakeInteger(1), MakeInteger(2)});
    EXPECT_EQ(run.outcome.Failure, failure_syntax) << formula;
    // The number is rejected before the host is asked; FakeHost would otherwise index past its
    // values.
    EXPECT_TRUE(run.reads.empty()) << formula;
  }
}

TEST(FormulaArguments, ReadOnceInReadingOrder) {
  const Outcome twice = Evaluate("%1 + %1", {MakeInteger(2)});
  ExpectValue("%1 + %1", 4, twice);
  // The second marker reuses the value of the first, so an argument with side effects is pulled
  // once per run.
  EXPECT_EQ(twice.reads, std::vector<int>{1});

  const Outcome reversed = Evaluate("%2 + %1", {MakeInteger(1), MakeInteger(2)});
  // Order follows the text, not the argument numbers.
  EXPECT_EQ(reversed.reads, (std::vector<int>{2, 1}));
}

TEST(FormulaArguments, FirstFailureEndsReading) {
  const Outcome early = Evaluate("1/0 + %1", {MakeInteger(1)});
  EXPECT_EQ(early.outcome.Failure, failure_calculation);
  // The division fails as soon as the "+" after it has been read, before the marker is reached.
  EXPECT_TRUE(early.reads.empty());

  // The token after a marker is read before the argument, so the argument is still read.
  const Outcome late = Evaluate("%1 ?", {MakeInteger(1)});
  EXPECT_EQ(late.outcome.Failure, failure_syntax);
  // "%1" and the blank after it make 3; the unreadable "?" is not counted.
  EXPECT_EQ(late.outcome.Position, 3);
  EXPECT_EQ(late.reads, std::vector<int>{1});
}

TEST(FormulaArguments, FailureMarkerFailsWithItsKind) {
  TData marker;
  marker.String = kFailureMarker;
  // The integer carries the kind: 1 reports a calculation failure, 0 a syntax failure. This lets a
  // failure inside one formula pass through another that takes its result.
  marker.Integer = 1;
  EXPECT_EQ(Evaluate("%1", {marker}).outcome.Failure, failure_calculation);
  marker.Integer = 0;
  EXPECT_EQ(Evaluate("%1", {marker}).outcome.Failure, failure_syntax);
  // Only a null value is a marker.
  TData text = MakeString(kFailureMarker);
  // The same characters as an ordinary string are just text to convert, so the run succeeds.
  EXPECT_EQ(Evaluate("%1", {text}).outcome.Failure, failure_none);
}

TEST(FormulaNames, WithoutANamePointUnknownNamesFail) {
  const Outcome run = Evaluate("width * 2", {MakeInteger(1)});
  EXPECT_EQ(run.outcome.Failure, failure_syntax);
  // The whole name is consumed before it is found to be unknown, so the position is the length of
  // "width".
  EXPECT_EQ(run.outcome.Position, 5);
}

TEST(FormulaNesting, DeepBracketsFailInsteadOfExhaustingTheStack) {
  // This text also exceeds the 32 767 character bound, so it must be refused as a syntax failure
  // rather than followed to its end.
  const TString deep(100000, '(');
  EXPECT_EQ(Evaluate(deep).outcome.Failure, failure_syntax);
  const TString fine = TString(200, '(') + "1" + TString(200, ')');
  ExpectValue("200 brackets", 1, Evaluate(fine));
}

// `open` repeated `levels` times, then `middle`, then `close` as many times.
TString Nested(const TString& open, const TString& middle, const TString& close, int levels) {
  TString text;
  for (int i = 0; i < levels; ++i) text += open;
  text += middle;
  for (int i = 0; i < levels; ++i) text += close;
  return text;
}

// Gives first.size() + times * part.size() characters, which the cases use to land exactly on or
// just past the text bound.
TString Repeated(const TString& first, const TString& part, int times) {
  TString text = first;
  for (int i = 0; i < times; ++i) text += part;
  return text;
}

// Every case fills most of the 32 767 characters a formula may have.
TEST(FormulaNesting, EveryFormulaWithinTheTextBoundEvaluates) {
  // Nesting adds its opening and closing text per level, so 16000 brackets around "1" make 32 001
  // characters. The 10000 minus signs cancel because their number is even; an odd count would give
  // -1. "1+(" adds 1 at each of 8000 levels to the inner 1, giving 8001.
  const struct {
    TString formula;
    double expected;
  } cases[] = {
      {Nested("(", "1", ")", 16000), 1},
      {Nested("-(", "1", ")", 10000), 1},
      {Nested("abs(", "-2", ")", 6000), 2},
      {Nested("min(9, ", "1", ")", 4000), 1},
      {Nested("1^(", "1", ")", 8000), 1},       // every power waits for its exponent
      {Nested("1+(", "1", ")", 8000), 8001},    // every sum keeps its left operand
      {Repeated("1", "+1", 16383), 16384},      // exactly 32 767 characters
      {Repeated("1", "\r\n+1", 16383), 16384},  // line breaks are not part of the text
  };
  for (const auto& c : cases) {
    const Outcome run = Evaluate(c.formula);
    ASSERT_EQ(run.outcome.Failure, failure_none)
        << c.formula.size() << " characters, failed at " << run.outcome.Position;
    // Compared exactly, since these small whole numbers have exact doubles. The size in the
    // message is the raw one, 65 533 for the case with line breaks, although only 32 767
    // characters count.
    EXPECT_EQ(run.outcome.Value, c.expected) << c.formula.size() << " characters";
  }
}

TEST(FormulaNesting, FailuresKeepTheirKindAndPositionAtAnyDepth) {
  // An operation runs once the token after it is read. 16000 brackets and "1/0" make 16003, and
  // the ")" that triggers the division makes 16004. The innermost root ends at 30003 and is taken
  // after one more bracket, at 30004. The last text is 40 003 characters long, but its division
  // fails at 4, long before the bound matters.
  const struct {
    TString formula;
    int8_t kind;
    int32_t position;
  } cases[] = {
      {Nested("(", "1/0", ")", 16000), failure_calculation, 16004},
      {Nested("(", "1+", ")", 16000), failure_syntax, 16003},
      {Nested("sqrt(", "-1", ")", 6000), failure_calculation, 30004},
      {Nested("(", "1", "", 16000), failure_syntax, 16001},
      // The text beyond the bound is out of the reader's reach, as an unreadable character is.
      {Repeated("1", "+1", 16384), failure_syntax, 32767},
      {Repeated("1/0", "+1", 20000), failure_calculation, 4},
  };
  for (const auto& c : cases) {
    const Outcome run = Evaluate(c.formula);
    EXPECT_EQ(run.outcome.Failure, c.kind) << c.formula.size() << " characters";
    EXPECT_EQ(run.outcome.Position, c.position) << c.formula.size() << " characters";
  }
}

// Compiling and running take the same stack at any depth: a thread with a small stack runs
// formulas that a reader recursing per bracket could not.
TEST(FormulaNesting, DeepFormulasNeedNoDeepStack) {
  struct Job {
    // The texts are built with the job, before the thread exists, so the small stack carries only
    // compiling and running.
    TString formulas[3] = {Nested("(", "1", ")", 16000), Nested("abs(", "-2", ")", 6000),
                           Nested("1+(", "1", ")", 8000)};
    double values[3] = {};
    // Static because pthread_create takes a plain function pointer; the job arrives through the
    // data pointer.
    static void* Run(void* data) {
      auto* job = static_cast<Job*>(data);
      for (int i = 0; i < 3; ++i) job->values[i] = Evaluate(job->formulas[i]).outcome.Value;
      return nullptr;
    }
  } job;
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  // 256 KiB shared by 16000 levels is about 16 bytes each, too little for a call frame per
  // bracket.
  pthread_attr_setstacksize(&attributes, 256 * 1024);
  pthread_t thread;
  ASSERT_EQ(pthread_create(&thread, &attributes, &Job::Run, &job), 0);
  // The job lives on this test's stack and its values are written by the thread, so joining has to
  // come before they are read and before the test returns.
  pthread_join(thread, nullptr);
  pthread_attr_destroy(&attributes);
  EXPECT_EQ(job.values[0], 1);
  EXPECT_EQ(job.values[1], 2);
  EXPECT_EQ(job.values[2], 8001);
}

// min and max check only their result, so a step of the way may be infinite; a single
// argument is still checked.
TEST(FormulaValue, MinAndMaxCheckOnlyTheirResult) {
  const double infinity = std::numeric_limits<double>::infinity();
  // Infinity comes in through "%0" because an overflowing literal such as 1e400 fails by itself.
  // The minimum of the first two values is still infinite; the 1 then makes the result finite.
  ExpectValue("min(%0, %0, 1)", 1, Evaluate("min(%0, %0, 1)", {}, 1.0, infinity));
  const Outcome single = Evaluate("max(%0)", {}, 1.0, infinity);
  EXPECT_EQ(single.outcome.Failure, failure_calculation);
  // With one argument the result is that infinity, and the failure is reported after the closing
  // bracket, the seventh character.
  EXPECT_EQ(single.outcome.Position, 7);
}

}  // namespace
