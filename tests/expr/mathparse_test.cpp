// THIMathParse: arguments through its data points, results and failures through its events.
#include "expr/mathparse.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/chains.h"
#include "core/cp1251.h"
#include "core/platform.h"

namespace {

// Keeps every message box's text and caption at the same index, so the size of texts tells whether
// a failure went to the box. CreateTimer hands out no timer, so nothing tested here may depend on
// one.
class RecordingPlatform : public Platform {
 public:
  std::vector<TString> texts, captions;
  void ShowMessage(const TString& text, const TString& caption) override {
    texts.push_back(text);
    captions.push_back(caption);
  }
  int ScreenDpi() override { return 96; }
  bool CtrlDown() override { return false; }
  std::unique_ptr<TimerPort> CreateTimer(TimerTick, void*) override { return nullptr; }
};

// A value point answering a fixed value.
struct Source {
  TData value;
  // Overwrites data, so whatever the element asked with is ignored.
  void Answer(TData& data) { data = value; }
};

// An event point's target that keeps what it was fired with.
struct Sink {
  // Copies in firing order; an empty vector means that the event did not fire. Links are made from
  // a sink's address, so the sink must outlive every firing through them.
  std::vector<TData> received;
  void Take(TData& data) { received.push_back(data); }
};

// A list offering an array handle and a grid offering a matrix handle, as the tables do.
struct FakeList {
  std::vector<TString> lines;
  // Carries this as the object that Get and Count cast back to FakeList. A copied list would
  // therefore still read the original's lines, so the tests build it in place and pass on only the
  // address of its handle.
  TArrayHandleRec handle = MakeArrayHandle(this, nullptr, &Get, &Count, nullptr);
  static bool Get(void* object, TData& index, TData& value) {
    auto& lines = static_cast<FakeList*>(object)->lines;
    const int32_t i = AsIndex(index);
    // A false answer leaves value untouched and marks a missing item: with three lines, "%1[3]"
    // ends as a calculation failure.
    if (i < 0 || i >= static_cast<int32_t>(lines.size())) return false;
    SetString(value, lines[static_cast<size_t>(i)]);
    return true;
  }
  static int32_t Count(void* object) {
    return static_cast<int32_t>(static_cast<FakeList*>(object)->lines.size());
  }
  void Answer(TData& data) { SetArray(data, &handle); }
};

struct FakeGrid {
  std::vector<std::vector<TString>> rows;
  TMatrixHandleRec handle{this, nullptr, &Get, nullptr, nullptr};
  // Column comes before row, the reverse of how rows is nested. With no return value, a missing
  // cell can be told only by value staying as it was. The width is fixed at 3 and the inner vector
  // is not checked, so each row needs at least three texts.
  static void Get(void* object, int32_t column, int32_t row, TData& value) {
    auto& rows = static_cast<FakeGrid*>(object)->rows;
    if (row < 0 || row >= static_cast<int32_t>(rows.size()) || column < 0 || column >= 3) return;
    SetString(value, rows[static_cast<size_t>(row)][static_cast<size_t>(column)]);
  }
  void Answer(TData& data) { SetMatrix(data, &handle); }
};

// A value point asked with a chain: keeps the chain's texts and answers their numeric sum,
// or null when told to.
struct Responder {
  std::vector<TString> asked;
  bool answer_null = false;
  // The chain's head is also where the answer goes, so all nodes are read before it is written.
  // The added 100 tells an answer from a bare sum: "%1(2, 3*2)" asks with 2 and 6 and gets 108. A
  // name at the head of the chain counts as 0, so Width gets 100.
  void Answer(TData& data) {
    // Only the latest question is kept; when a formula asks twice, the tests see the second one.
    asked.clear();
    double sum = 0;
    for (const TData* node = &data; node != nullptr; node = node->Next) {
      asked.push_back(AsString(*node));
      sum += AsReal(*node);
    }
    if (answer_null)
      SetNull(data);
    else
      SetReal(data, sum + 100);
  }
};

class MathParseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnableLinks();
    InstallPlatform(&platform);
  }
  // The platform is a member of the fixture, so it is withdrawn before it is destroyed.
  void TearDown() override { InstallPlatform(nullptr); }

  // Sets the properties in the owner's order.
  void Setup(THIMathParse& element, int32_t count, const TString& formula, uint8_t real = 1,
             double start = 0, bool degrees = false, int32_t name_point = 0) {
    // The count comes first; the tests link Argument[i] only after Setup has returned.
    element.SetArgumentCount(count);
    element.SetFormula(formula);
    element.RealOutput = real;
    element.SetStartValue(start);
    element.SetDegrees(degrees);
    element.NamePoint = name_point;
    // All elements set up in one test fire into the same sink, so a test that loops over cases
    // clears it for each of them.
    element.Computed = MakeLink<&Sink::Take>(0, &computed);
  }

  // Fires Calculate through a link, so that the tail call runs as in the program.
  void Calculate(THIMathParse& element, TData data = TData()) {
    const TLinkRec link = MakeLink<&THIMathParse::Calculate>(0, &element);
    FireEvent(link, data);
  }

  // Fires with an incoming chain of reals.
  void CalculateWith(THIMathParse& element, const std::vector<double>& values) {
    TData head;
    for (double v : values) {
      TData* last = nullptr;
      AppendChain(head, MakeReal(v), last);
    }
    TData incoming;
    CopyChain(incoming, head);
    Calculate(element, incoming);
    FreeChain(incoming);
    FreeChain(head);
  }

  // Asks the result point directly, starting from an empty value, so what comes back was written
  // by LastResult.
  static TData Pull(THIMathParse& element) {
    TData data;
    element.LastResult(data);
    return data;
  }

  RecordingPlatform platform;
  Sink computed;
};

TEST_F(MathParseTest, UnlinkedArgumentTakesTheIncomingValue) {
  THIMathParse element;
  Setup(element, 1, "%1*2");
  Calculate(element, MakeInteger(21));
  ASSERT_EQ(computed.received.size(), 1u);
  EXPECT_EQ(computed.received[0].Kind, data_real);
  EXPECT_EQ(computed.received[0].Real, 42.0);
}

TEST_F(MathParseTest, IntegerOutputRoundsHalvesToEven) {
  const struct {
    double input;
    int32_t fired;
  } cases[] = {{2.5, 2}, {3.5, 4}, {-2.5, -2}, {1.4, 1}};
  for (const auto& c : cases) {
    THIMathParse element;
    computed.received.clear();
    Setup(element, 1, "%1", 0);
    Calculate(element, MakeReal(c.input));
    ASSERT_EQ(computed.received.size(), 1u);
    EXPECT_EQ(computed.received[0].Kind, data_int) << c.input;
    EXPECT_EQ(computed.received[0].Integer, c.fired) << c.input;
    // The result point must answer the rounded integer too: after 2.5 both the event and
    // LastResult say 2.
    EXPECT_EQ(Pull(element).Integer, c.fired) << c.input;
  }
}

TEST_F(MathParseTest, IntegerOutputBeyondSixtyFourBitsIsACalculationFailure) {
  THIMathParse element;
  // The largest signed 64-bit integer is about 9.2e18, so 1e30 cannot be converted.
  Setup(element, 0, "1e30", 0);
  Calculate(element);
  EXPECT_TRUE(computed.received.empty());
  EXPECT_EQ(Pull(element).Integer, failure_calculation);
}

TEST_F(MathParseTest, UnlinkedArgumentsTakeTheChainInOrderOfFirstMention) {
  THIMathParse element;
  // %2 is mentioned first and takes 10, then %1 takes 3, giving 7. Handing the values out by
  // argument number would give 3 - 10 = -7.
  Setup(element, 2, "%2 - %1");
  CalculateWith(element, {10, 3});
  ASSERT_EQ(computed.received.size(), 1u);
  EXPECT_EQ(computed.received[0].Real, 7.0);
}

TEST_F(MathParseTest, LinkedArgumentAnswersBeforeTheChain) {
  THIMathParse element;
  Setup(element, 2, "%1 - %2");
  Source source{MakeString("0.25")};
  // Argument counts from 0 while the formula counts from 1, so this links %2. Its text is read as
  // 0.25, the incoming 2 is left for %1, and the result is 2 - 0.25.
  element.Argument[1] = MakeLink<&Source::Answer>(0, &source);
  Calculate(element, MakeInteger(2));
  ASSERT_EQ(computed.received.size(), 1u);
  EXPECT_EQ(computed.received[0].Real, 1.75);
}

TEST_F(MathParseTest, LastResultAnswersTheMarkerOnlyWhileFailed) {
  THIMathParse element;
  Setup(element, 1, "10/%1");
  Calculate(element, MakeInteger(0));
  // The marker is a null value whose String and Integer are filled as well, so a reader can tell
  // it from a plain null and learn the kind of failure.
  TData marker = Pull(element);
  EXPECT_EQ(marker.Kind, data_null);
  EXPECT_EQ(marker.String, "MathParse Exception");
  EXPECT_EQ(marker.Integer, failure_calculation);

  Calculate(element, MakeInteger(4));
  TData result = Pull(element);
  EXPECT_EQ(result.Kind, data_real);
  EXPECT_EQ(result.Real, 2.5);
}

TEST_F(MathParseTest, LastResultOfTheNextCalculationAfterAFailureIsTheStartValue) {
  THIMathParse element;
  Setup(element, 1, "%0 + 1/%1", 1, 5);
  // %0 is the previous result. It starts at 5, so 5 + 1 = 6; then 1/0 fails; the next firing
  // starts again from 5 and gives 6, not 7; the last one gives 6 + 1 = 7.
  const double inputs[] = {1, 0, 1, 1};
  const double fired[] = {6, 6, 7};  // the failure fires nothing and resets %0 to 5
  for (double input : inputs) Calculate(element, MakeReal(input));
  ASSERT_EQ(computed.received.size(), 3u);
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(computed.received[i].Real, fired[i]) << i;
}

TEST_F(MathParseTest, FailureMarkerPassesItsKindToAnotherFormula) {
  const struct {
    const char* first_formula;
    int8_t kind;
  } cases[] = {{"1/0", failure_calculation}, {"1 +", failure_syntax}};
  for (const auto& c : cases) {
    THIMathParse first, second;
    Setup(first, 0, c.first_formula);
    Setup(second, 1, "%1 + 1");
    Sink failed;
    second.Failed = MakeLink<&Sink::Take>(0, &failed);
    // The second formula pulls its %1 from the first one's result point, so the first must be
    // calculated before it. The marker it receives must make it fail with the same kind instead of
    // being read as the number 0.
    second.Argument[0] = MakeLink<&THIMathParse::LastResult>(0, &first);
    Calculate(first);
    Calculate(second);
    ASSERT_EQ(failed.received.size(), 1u) << c.first_formula;
    EXPECT_EQ(failed.received[0].Kind, data_int);
    EXPECT_EQ(failed.received[0].Integer, c.kind) << c.first_formula;
  }
}

TEST_F(MathParseTest, LinkedFailedFiresTheCodeInsteadOfTheBox) {
  THIMathParse element;
  // A minus right after an operator is a syntax failure, while one that opens a parenthesis is
  // accepted, as in "frac((-%1*%2 ...".
  Setup(element, 0, "2*-3");
  Sink failed;
  element.Failed = MakeLink<&Sink::Take>(0, &failed);
  Calculate(element);
  ASSERT_EQ(failed.received.size(), 1u);
  EXPECT_EQ(failed.received[0].Integer, failure_syntax);
  EXPECT_TRUE(platform.texts.empty());
  EXPECT_TRUE(computed.received.empty());
}

TEST_F(MathParseTest, UnlinkedFailedShowsTheBoxWithKindAndPlace) {
  THIMathParse element;
  // The formula has 15 characters, so 15:1 is the place just past the closing parenthesis,
  // although the zero divisor %2 begins at 12.
  Setup(element, 2, "%1/2/sin(pi/%2)");
  CalculateWith(element, {1, 0});
  ASSERT_EQ(platform.texts.size(), 1u);
  EXPECT_EQ(platform.captions[0], "String-Debug");
  EXPECT_EQ(Utf8FromCp1251(platform.texts[0]),
            "Ошибка вычисления в элементе MathParser\r\nОбнаружена в позиции 15:1");
  EXPECT_TRUE(computed.received.empty());

  THIMathParse syntax;
  // The failure is placed at 3, just after the second number, before the line break. The box is
  // recorded by the same platform as the first one, hence index 1 below.
  Setup(syntax, 0, "2 3\r\n+ 1");
  Calculate(syntax);
  ASSERT_EQ(platform.texts.size(), 2u);
  EXPECT_EQ(Utf8FromCp1251(platform.texts[1]),
            "Ошибка синтаксиса в элементе MathParser\r\nОбнаружена в позиции 3:1");
}

TEST(FailurePositionText, ColumnAndLine) {
  const struct {
    const char* formula;
    // Counted from 0 over the whole formula, line breaks included. The text is column:line, and
    // passing a line takes off only its visible characters: in "1 +\r\n2 )" position 6 less the 3
    // of the first line gives 3:2. In "ab\r\ncd" position 2 is still 2:1 and position 3 is already
    // 1:2.
    int32_t position;
    const char* text;
  } cases[] = {
      {"", 0, "0:1"},           {"1+", 2, "2:1"},         {"abc", 3, "3:1"},
      {"?", 0, "0:1"},          {"1 +\r\n2 )", 6, "3:2"}, {"12\r\n3 4", 5, "3:2"},
      {"a\r\nb\r\nc", 3, "1:3"}, {"ab\r\n", 2, "2:1"},     {"ab\r\ncd", 2, "2:1"},
      {"ab\r\ncd", 3, "1:2"},   {"\r\n", 0, "0:1"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FailurePositionText(c.formula, c.position), c.text) << c.formula;
}

TEST_F(MathParseTest, ArrayItemsAndMatrixCells) {
  FakeList list{{"a", "7", "3.5"}};
  FakeGrid grid{{{"1", "2", "3"}, {"4", "5", "x6"}}};
  // Indexes count from 0 and a matrix takes the column first: "%2[2, 0] - %2[0, 1]" is 3 - 4 = -1.
  // Fractions are dropped here, so [2.5, 0.5] reads column 2 of row 0.
  const struct {
    const char* formula;
    double value;  // NAN: a calculation failure
    // The argument is examined before the closing bracket is looked for: "%3[1" is a calculation
    // failure because %3 is a plain number, while "%1[1" gets as far as the missing bracket and is
    // a syntax failure.
    int8_t kind;
  } cases[] = {
      {"%1[2] * 2", 7, failure_none},      {"%1[1] + %1[0]", 7, failure_none},
      {"%1[2.5]", 3.5, failure_none},      {"%1[3]", NAN, failure_calculation},
      {"%2[1, 1]", 5, failure_none},       {"%2[2, 0] - %2[0, 1]", -1, failure_none},
      {"%2[2.5, 0.5]", 3, failure_none},   {"%2[3, 0]", NAN, failure_calculation},
      {"%2[2, 1]", 0, failure_none},  // a cell that is no number reads as 0
      {"%2[1]", NAN, failure_calculation}, {"%1[1, 1]", NAN, failure_calculation},
      {"%3[1]", NAN, failure_calculation}, {"%1[1", NAN, failure_syntax},
      {"%3[1", NAN, failure_calculation},  {"%2[1, 1", NAN, failure_syntax},
  };
  for (const auto& c : cases) {
    THIMathParse element;
    Sink failed;
    computed.received.clear();
    Setup(element, 3, c.formula);
    element.Failed = MakeLink<&Sink::Take>(0, &failed);
    element.Argument[0] = MakeLink<&FakeList::Answer>(0, &list);
    element.Argument[1] = MakeLink<&FakeGrid::Answer>(0, &grid);
    // %1 and %2 are linked, so the incoming 9 goes to %3.
    Calculate(element, MakeInteger(9));
    // NAN compares unequal even to itself, so the value is looked at only where success is
    // expected.
    if (c.kind == failure_none) {
      ASSERT_EQ(computed.received.size(), 1u) << c.formula;
      EXPECT_EQ(computed.received[0].Real, c.value) << c.formula;
    } else {
      ASSERT_EQ(failed.received.size(), 1u) << c.formula;
      EXPECT_EQ(failed.received[0].Integer, c.kind) << c.formula;
    }
  }
}

TEST_F(MathParseTest, IndexesHoldFurtherItemsAndCells) {
  FakeList list{{"a", "7", "3.5"}};
  FakeGrid grid{{{"1", "2", "3"}, {"4", "5", "x6"}}};
  // In the first case the column is 2 - 1 = 1 and the row 4 - 3 = 1, the cell 5. In the second the
  // column is 3.5 - 3.5 = 0 and the row 4 - 3 = 1, where the 4 is itself read at row 7 - 6 = 1. In
  // the third the inner cell is 1, and 1 + 1 = 2 picks the item 3.5.
  const struct {
    const char* formula;
    double value;
  } cases[] = {
      {"%2[%2[1, 0] - 1, %2[0, 1] - 3]", 5},
      {"%2[%1[2] - 3.5, %2[0, %1[1] - 6] - 3]", 4},
      {"%1[%2[%1[1] - 7, 0] + 1]", 3.5},
  };
  for (const auto& c : cases) {
    THIMathParse element;
    computed.received.clear();
    Setup(element, 2, c.formula);
    element.Argument[0] = MakeLink<&FakeList::Answer>(0, &list);
    element.Argument[1] = MakeLink<&FakeGrid::Answer>(0, &grid);
    Calculate(element);
    ASSERT_EQ(computed.received.size(), 1u) << c.formula;
    EXPECT_EQ(computed.received[0].Real, c.value) << c.formula;
  }
  EXPECT_TRUE(platform.texts.empty());

  // The matrix is asked for at the comma, before the row index is read.
  THIMathParse missing;
  // Position 5 is just past the comma. Had the row index been read first, the failure would come
  // from 1/0, further to the right.
  Setup(missing, 3, "%3[0, 1/0]");
  Calculate(missing);
  ASSERT_EQ(platform.texts.size(), 1u);
  EXPECT_EQ(Utf8FromCp1251(platform.texts[0]),
            "Ошибка вычисления в элементе MathParser\r\nОбнаружена в позиции 5:1");
}

TEST_F(MathParseTest, CallFormAsksTheArgumentWithAChain) {
  THIMathParse element;
  Setup(element, 2, "%1(2, 3*2) + %2(1)");
  Responder responder;
  element.Argument[0] = MakeLink<&Responder::Answer>(0, &responder);
  Calculate(element);
  ASSERT_EQ(computed.received.size(), 1u);
  // %2 is unlinked and answers "no link", read as 0.
  EXPECT_EQ(computed.received[0].Real, 108.0);
  EXPECT_EQ(responder.asked, (std::vector<TString>{"2", "6"}));

  Sink failed;
  element.Failed = MakeLink<&Sink::Take>(0, &failed);
  // A linked argument that answers null is a calculation failure, unlike the unlinked %2, which
  // counted as 0.
  responder.answer_null = true;
  Calculate(element);
  ASSERT_EQ(failed.received.size(), 1u);
  EXPECT_EQ(failed.received[0].Integer, failure_calculation);
}

TEST_F(MathParseTest, NamePointAnswersUnknownNames) {
  THIMathParse element;
  // The last argument, NamePoint 2, counts from 1 and so means Argument[1]. Width is answered with
  // 100 and doubled; f(1, 2) asks with the name followed by its arguments and gets 0 + 1 + 2 + 100
  // = 103.
  Setup(element, 2, "Width * 2 + f(1, 2)", 1, 0, false, 2);
  Responder responder;
  element.Argument[1] = MakeLink<&Responder::Answer>(0, &responder);
  Calculate(element);
  ASSERT_EQ(computed.received.size(), 1u);
  EXPECT_EQ(computed.received[0].Real, 200.0 + 103.0);
  EXPECT_EQ(responder.asked, (std::vector<TString>{"f", "1", "2"}));

  Sink failed;
  element.Failed = MakeLink<&Sink::Take>(0, &failed);
  // A null answer means that the name is unknown, which is a syntax failure; the same answer to
  // the call form %1(...) is a calculation failure.
  responder.answer_null = true;
  Calculate(element);
  ASSERT_EQ(failed.received.size(), 1u);
  EXPECT_EQ(failed.received[0].Integer, failure_syntax);
}

TEST_F(MathParseTest, CyrillicLettersMakeNamesButYoDoesNot) {
  THIMathParse element;
  // Letters, underscore and digit must reach the name point as one name. Its answer of 100 is
  // doubled.
  Setup(element, 1, Cp1251FromUtf8("Ширина_2 * 2"), 1, 0, false, 1);
  Responder responder;
  element.Argument[0] = MakeLink<&Responder::Answer>(0, &responder);
  Calculate(element);
  ASSERT_EQ(computed.received.size(), 1u);
  EXPECT_EQ(computed.received[0].Real, 200.0);
  EXPECT_EQ(responder.asked, std::vector<TString>{Cp1251FromUtf8("Ширина_2")});

  THIMathParse yo;
  // In code page 1251 Ё lies apart from the unbroken run from А to я, and the formula is refused
  // at its very first character.
  Setup(yo, 1, Cp1251FromUtf8("Ёж"), 1, 0, false, 1);
  yo.Argument[0] = MakeLink<&Responder::Answer>(0, &responder);
  Calculate(yo);
  ASSERT_EQ(platform.texts.size(), 1u);
  EXPECT_EQ(Utf8FromCp1251(platform.texts[0]),
            "Ошибка синтаксиса в элементе MathParser\r\nОбнаружена в позиции 0:1");
}

TEST_F(MathParseTest, NamePointBeyondTheArgumentsIsASyntaxFailure) {
  THIMathParse element;
  // There is one argument but the name point is the second, so nobody can be asked about the name.
  Setup(element, 1, "width", 1, 0, false, 2);
  Sink failed;
  element.Failed = MakeLink<&Sink::Take>(0, &failed);
  Calculate(element);
  ASSERT_EQ(failed.received.size(), 1u);
  EXPECT_EQ(failed.received[0].Integer, failure_syntax);
}

// The program's own formulas, with the arguments the networks give them.
TEST_F(MathParseTest, FormulasOfTheProgram) {
  const double pi = 3.141592653589793;
  const struct {
    const char* formula;
    // Fed in as the incoming chain. This matches %1, %2 and so on only because each formula first
    // mentions its arguments in number order; a new formula must do so too, or list its values in
    // order of mention.
    std::vector<double> arguments;
    double value;
  } cases[] = {
      {"frac((-%1*%2 - %3*%4)*360,360)", {-0.6666, 1, 0, 0}, 239.976},
      {"frac((-%1*%2 - %3*%4)*360,360)", {0.5, 1, 0, 0}, -180},
      {"frac((-%1*%2 - %3*%4)*360,360)", {0, 0, 1, 0.5}, -180},
      {"frac((-%1*%2 - %3*%4)*360,360)", {-2, 1, 0, 0}, 0},
      {"(%1*%2 + %3*%4)*360 + %5", {1, 0.5, 2, 0.25, 10}, 370},
      {"sqrt(sqr(%1) + sqr(%2))*%3", {3, 4, 2}, 10},
      {"2*pi/%1", {4}, pi / 2},
      {"%1/2/sin(pi/%2)", {1, 6}, 1},
      {"cos(%1*%2)*%3", {1, pi / 3, 2}, 1},
      {"sin(%1*%2)*%3", {1, pi / 6, 2}, 1},
  };
  for (const auto& c : cases) {
    THIMathParse element;
    computed.received.clear();
    Setup(element, static_cast<int32_t>(c.arguments.size()), c.formula);
    CalculateWith(element, c.arguments);
    ASSERT_EQ(computed.received.size(), 1u) << c.formula;
    // The first case is 0.6666 * 360 = 239.976. A remainder keeps its sign, so -0.5 * 360 stays
    // -180, and 2 * 360 = 720 leaves 0. The tolerance covers rounding in products and in sines of
    // fractions of pi.
    EXPECT_NEAR(computed.received[0].Real, c.value, 1e-9) << c.formula;
  }
  EXPECT_TRUE(platform.texts.empty());
}

}  // namespace
