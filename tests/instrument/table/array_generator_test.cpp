/*
 * Checks the sizes typed for a new line or grid of antennas at two levels. A parameterised table
 * first feeds texts straight to the size readers and compares the refusal, word for word, with the
 * expected one. The fixture tests then open the dialog in the running program, fill its fields by
 * object name, press its buttons and read the effect back from the antenna table and its caption.
 * Those tests share the fixture's table, which starts with three antennas unless a test empties it
 * first, so the expected rows and counts include them.
 */
#include <QRadioButton>

#include "instrument/table/array_generator_dialog.h"
#include "instrument/table/array_size.h"
#include "instrument/program_fixture.h"

namespace {

// ---- what the dialog accepts -----------------------------------------------------------------

struct SizeCase {
  // Becomes part of the test's name, so it must be unique here and hold only letters, digits and
  // underscores.
  std::string name;
  std::vector<std::string> texts;  // count and dx, or rows, columns, dx and dy
  std::string refusal;             // empty: accepted
};

// The number of texts picks the reader: two make a line, anything else is taken as a grid and
// indexed up to the fourth, so a case must list exactly two or four.
ArraySizeReading Read(const std::vector<std::string>& t) {
  return t.size() == 2 ? ReadLineSize(t[0], t[1]) : ReadGridSize(t[0], t[1], t[2], t[3]);
}

class ArraySizeTest : public ::testing::TestWithParam<SizeCase> {};

TEST_P(ArraySizeTest, RefusesWithAClearText) {
  const ArraySizeReading reading = Read(GetParam().texts);
  EXPECT_EQ(reading.Refusal, GetParam().refusal);
  // A size comes back exactly when there is no refusal, never both and never neither.
  EXPECT_EQ(reading.Size.has_value(), GetParam().refusal.empty());
}

const std::string kBadCount = "Число антенн — целое число от 1 до 100 000.";
const std::string kBadDx = "Шаг dx — число от 0.000001 до 1 000 000 (в длинах волн).";

// The limit cases sit on either side of a million wavelengths. For 100000 antennas, 99999/2 *
// 20.0002 = 999999.9999 is accepted, while 20.0003 gives 1000004.99985 and is refused. A grid's
// texts begin with rows, so 5 x 3 at dx 1e6 and dy 5e5 reaches 2/2 * 1e6 along X and 4/2 * 5e5
// along Y, both exactly the limit. The count is bounded by the product: 250 * 400 = 100000 passes,
// 400 * 400 does not.
INSTANTIATE_TEST_SUITE_P(
    Texts, ArraySizeTest,
    ::testing::Values(
        SizeCase{"Line", {"8", "0.5"}, ""}, SizeCase{"CommaAndSpaces", {" 8 ", "0,5"}, ""},
        SizeCase{"MostAntennas", {"100000", "1e-3"}, ""},
        SizeCase{"ZeroCount", {"0", "0.5"}, kBadCount},
        SizeCase{"NegativeCount", {"-3", "0.5"}, kBadCount},
        SizeCase{"FractionalCount", {"2.5", "0.5"}, kBadCount},
        SizeCase{"WordForCount", {"восемь", "0.5"}, kBadCount},
        SizeCase{"EmptyCount", {"", "0.5"}, kBadCount},
        SizeCase{"TooManyOnALine", {"100001", "0.5"}, kBadCount},
        SizeCase{"ZeroSpacing", {"8", "0"}, kBadDx},
        SizeCase{"NegativeSpacing", {"8", "-0.5"}, kBadDx},
        SizeCase{"SpacingNotANumber", {"8", "0.5x"}, kBadDx},
        SizeCase{"InfiniteSpacing", {"8", "inf"}, kBadDx},
        SizeCase{"HugeSpacing", {"8", "1e300"}, kBadDx},
        // Read as a layout file's numbers are.
        SizeCase{"SignedNumbers", {"+8", "+0.5"}, ""},
        SizeCase{"ExponentCount", {"1e3", "5E-1"}, ""},
        SizeCase{"SmallestSpacing", {"8", "0.000001"}, ""},
        // The outer antennas of a line of N at dx stand (N - 1)/2 * dx from the centre, and no
        // farther than a layout's positions may: a million wavelengths.
        SizeCase{"LargestSpacing", {"3", "1e6"}, ""},
        SizeCase{"LargestSpacingOfMoreAntennas",
                 {"8", "1e6"},
                 "Крайние антенны линии — в ±3 500 000 длин волн от центра, а можно не дальше ±1 000 000: "
                 "(число антенн − 1)·dx/2 ≤ 1 000 000."},
        SizeCase{"MostAntennasAtTheLargestSpacing",
                 {"100000", "1e6"},
                 "Крайние антенны линии — в ±49 999 500 000 длин волн от центра, а можно не дальше ±1 000 000: "
                 "(число антенн − 1)·dx/2 ≤ 1 000 000."},
        SizeCase{"MostAntennasAsWideAsTheyMayBe", {"100000", "20.0002"}, ""},
        SizeCase{"MostAntennasJustTooWide",
                 {"100000", "20.0003"},
                 "Крайние антенны линии — в ±1000004.99985 длин волн от центра, а можно не дальше ±1 000 000: "
                 "(число антенн − 1)·dx/2 ≤ 1 000 000."},
        SizeCase{"TinySpacing", {"8", "1e-320"}, kBadDx},
        SizeCase{"BelowAMillionth", {"8", "9.99e-7"}, kBadDx},
        SizeCase{"AboveAMillion", {"8", "1000000.5"}, kBadDx},
        SizeCase{"Grid", {"4", "4", "0.5", "0.7"}, ""},
        SizeCase{"GridOfMostAntennas", {"250", "400", "0.5", "0.5"}, ""},
        SizeCase{
            "ZeroRows", {"0", "4", "0.5", "0.5"}, "Число строк — целое число от 1 до 100 000."},
        SizeCase{"BadDy",
                 {"4", "4", "0.5", ""},
                 "Шаг dy — число от 0.000001 до 1 000 000 (в длинах волн)."},
        SizeCase{"GridAsWideAsItMayBe", {"5", "3", "1e6", "5e5"}, ""},
        SizeCase{"GridTooWideAlongX",
                 {"2", "4", "1e6", "0.5"},
                 "Крайние антенны решётки по X — в ±1 500 000 длин волн от центра, а можно не дальше "
                 "±1 000 000: (столбцов − 1)·dx/2 ≤ 1 000 000."},
        SizeCase{"GridTooWideAlongY",
                 {"4", "2", "0.5", "666667"},
                 "Крайние антенны решётки по Y — в ±1000000.5 длин волн от центра, а можно не дальше "
                 "±1 000 000: (строк − 1)·dy/2 ≤ 1 000 000."},
        SizeCase{"GridTooLarge",
                 {"400", "400", "0.5", "0.5"},
                 "Решётка 400 × 400 — это 160 000 антенн, а можно не больше 100 000."}),
    [](const auto& info) { return info.param.name; });

// ---- the dialog and the network behind it ----------------------------------------------------

class ArrayGeneratorTest : public ProgramTest {
 protected:
  // Looked up by name on each call; the helpers below use the result unchecked, so the dialog has
  // to exist before they are called.
  ArrayGeneratorDialog* Dialog() const {
    return Find<ArrayGeneratorDialog>("arrayGeneratorDialog");
  }
  // Replaces the whole text of the field without sending key presses.
  void Fill(const char* field, const char* text) {
    Dialog()->findChild<QLineEdit*>(field)->setText(QString::fromUtf8(text));
  }
  // The click is handled before this returns, so a test can check the outcome on the next line.
  void Press(const char* button) {
    QTest::mouseClick(Dialog()->findChild<QPushButton*>(button), Qt::LeftButton);
  }
  std::string Refusal() const {
    return Dialog()->findChild<QLabel*>("refusalText")->text().toStdString();
  }
};

// The three antennas already in the table stay first and unmoved. The new ones stand at (k - 1.5)
// * 0.5 for k = 0 to 3, that is from -0.75 to 0.75, with phase 0.
TEST_F(ArrayGeneratorTest, LineIsAppendedCentredAsTypedRowsAre) {
  instrument_->ShowArrayGenerator();
  ASSERT_TRUE(Dialog()->isVisible());
  Fill("countField", "4");
  Fill("spacingXField", "0,5");
  Press("okButton");
  EXPECT_FALSE(Dialog()->isVisible());
  EXPECT_EQ(Rows(), (std::vector<std::string>{"-0.6666;0;0", "0;0;0", "0.6666;0;0", "-0.75;0;0",
                                              "-0.25;0;0", "0.25;0;0", "0.75;0;0"}));
  // The caption is held in Windows-1251, so the expected UTF-8 text is converted before comparing.
  EXPECT_EQ(CountCaption(), Cp1251FromUtf8("7  антенн"));
  EXPECT_TRUE(messages_.empty());
}

// Switching the shape, or a refusal, moves nothing: the dialog keeps its size and every field
// its place; the other shape's fields are disabled.
TEST_F(ArrayGeneratorTest, TheDialogKeepsItsSizeAndItsFieldsPlaces) {
  instrument_->ShowArrayGenerator();
  const auto places = [this] {
    std::vector<QRect> at{Dialog()->geometry()};
    for (const char* name : {"countField", "rowsField", "columnsField", "spacingXField", "spacingYField", "okButton"})
      at.push_back(Dialog()->findChild<QWidget*>(name)->geometry());
    return at;
  };
  const std::vector<QRect> line = places();
  EXPECT_FALSE(Dialog()->findChild<QLineEdit*>("rowsField")->isEnabled());
  QTest::mouseClick(Dialog()->findChild<QRadioButton*>("gridChoice"), Qt::LeftButton);
  // Lets any pending layout work run first; otherwise the places could be compared before a shift
  // had happened.
  QApplication::processEvents();
  EXPECT_EQ(places(), line);
  EXPECT_TRUE(Dialog()->findChild<QLineEdit*>("rowsField")->isEnabled());
  EXPECT_FALSE(Dialog()->findChild<QLineEdit*>("countField")->isEnabled());
  Fill("rowsField", "400");
  Fill("columnsField", "400");
  Press("okButton");
  QApplication::processEvents();
  // Without a refusal on show, the comparison below would prove nothing about its effect on the
  // layout.
  EXPECT_NE(Refusal(), "");
  EXPECT_EQ(places(), line);
  Press("cancelButton");
}

// X runs fastest and Y rises from the lowest row: columns at -1, 0 and 1, rows at -0.25 and 0.25.
TEST_F(ArrayGeneratorTest, GridIsAppendedRowAfterRow) {
  ReplaceRows({});
  instrument_->ShowArrayGenerator();
  QTest::mouseClick(Dialog()->findChild<QRadioButton*>("gridChoice"), Qt::LeftButton);
  Fill("rowsField", "2");
  Fill("columnsField", "3");
  Fill("spacingXField", "1");
  Fill("spacingYField", "0.5");
  Press("okButton");
  EXPECT_EQ(Rows(), (std::vector<std::string>{"-1;-0.25;0", "0;-0.25;0", "1;-0.25;0", "-1;0.25;0",
                                              "0;0.25;0", "1;0.25;0"}));
  EXPECT_EQ(CountCaption(), Cp1251FromUtf8("6  антенн"));
}

TEST_F(ArrayGeneratorTest, RefusedValuesAddNothingAndCancelToo) {
  instrument_->ShowArrayGenerator();
  QTest::mouseClick(Dialog()->findChild<QRadioButton*>("gridChoice"), Qt::LeftButton);
  Fill("rowsField", "400");
  Fill("columnsField", "400");
  Press("okButton");
  EXPECT_TRUE(Dialog()->isVisible());
  EXPECT_EQ(Refusal(), "Решётка 400 × 400 — это 160 000 антенн, а можно не больше 100 000.");
  Press("cancelButton");
  EXPECT_FALSE(Dialog()->isVisible());
  EXPECT_EQ(Rows().size(), 3u);
  // The noun's form follows the number: three takes a different ending from the six and seven in
  // the tests above.
  EXPECT_EQ(CountCaption(), Cp1251FromUtf8("3  антенны"));
}

}  // namespace

namespace {

// The widest line the dialog takes reaches the table within the limit, and a layout saves it.
TEST_F(ArrayGeneratorTest, TheWidestLineStaysWithinALayoutsLimit) {
  ReplaceRows({});
  instrument_->ShowArrayGenerator();
  Fill("countField", "3");
  Fill("spacingXField", "1e6");
  Press("okButton");
  EXPECT_EQ(Rows(), (std::vector<std::string>{"-1000000;0;0", "0;0;0", "1000000;0;0"}));
  instrument_->ShowArrayGenerator();
  // Only the count is typed again; the spacing of 1e6 is still there from the previous opening,
  // which gives 3/2 * 1e6 = 1500000.
  Fill("countField", "4");
  Press("okButton");
  EXPECT_TRUE(Dialog()->isVisible());
  // Searching backwards from position 0 can match only at the very start, so this checks the
  // beginning of the text and leaves its ending open.
  EXPECT_EQ(Refusal().rfind("Крайние антенны линии — в ±1 500 000 длин волн", 0), 0u) << Refusal();
  Press("cancelButton");
  EXPECT_EQ(Rows().size(), 3u);
}

TEST_F(ArrayGeneratorTest, EscapeClosesTheDialogAndAddsNothing) {
  instrument_->ShowArrayGenerator();
  ASSERT_TRUE(Dialog()->isVisible());
  Fill("countField", "4");
  // The key goes to the field that was just filled, not to the dialog, so it must still close the
  // dialog from there.
  QTest::keyClick(Dialog()->findChild<QLineEdit*>("countField"), Qt::Key_Escape);
  EXPECT_FALSE(Dialog()->isVisible());
  EXPECT_EQ(Rows().size(), 3u);
}

}  // namespace
