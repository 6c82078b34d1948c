// Cells, files and pastes the way people produce them: each either comes back as the same
// numbers after a save and an open, or is refused naming the line or cell.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "analysis/layout_files/layout_number.h"
#include "analysis/layout_files/layout_reader.h"
#include "analysis/layout_files/layout_writer.h"
#include "core/cp1251.h"

namespace {

// Comparing through TextToReal checks the number the program would work with, not the spelling of
// the cell.
double ReadByProgram(const TString& text) { return TextToReal(text.data(), text.size()); }

// --- a cell as the table holds it, through save and open ---

struct CellCase {
  const char* name;
  TString x;      // the X cell, CP1251
  TString phase;  // the phase cell
  // None means that the cells survive the round trip; another value means that the save is refused
  // with this fault.
  TNumberFault fault;
  size_t column;  // of the refused cell
};

// GoogleTest finds this by argument lookup and shows the case name; without it a failure would
// dump the bytes of the struct.
void PrintTo(const CellCase& c, std::ostream* out) { *out << c.name; }

class CellRoundTrip : public ::testing::TestWithParam<CellCase> {};

TEST_P(CellRoundTrip, ComesBackAsTheSameNumbersOrIsRefused) {
  const CellCase& c = GetParam();
  // The first row is good, so a refusal has to point at the second, index 1, and not just at the
  // start of the table.
  const TLayoutRows rows = {{"1", "2", "3"}, {c.x, "-0.5", c.phase}};
  const std::optional<TUnsavableCell> refused = FindUnsavableCell(rows);
  if (c.fault != TNumberFault::None) {
    ASSERT_TRUE(refused.has_value());
    EXPECT_EQ(refused->Row, 1u);
    EXPECT_EQ(refused->Column, c.column);
    EXPECT_EQ(refused->Text, c.column == 0 ? c.x : c.phase);
    EXPECT_EQ(refused->Fault, c.fault);
    return;
  }
  ASSERT_FALSE(refused.has_value()) << "column " << refused->Column;
  const TLayoutReading reading = ReadLayoutBytes(LayoutFileBytes(rows));
  ASSERT_TRUE(reading.Ok()) << "line " << reading.Line << ": " << reading.LineText;
  ASSERT_EQ(reading.Rows.size(), 2u);
  for (size_t row = 0; row < rows.size(); ++row) {
    for (const TLayoutColumn& column : kLayoutColumns) {
      const TString& saved = rows[row].*column.Cell;
      const TString& opened = reading.Rows[row].*column.Cell;
      // An empty phase comes back as "0", so the texts may differ here while the numbers must be
      // equal.
      EXPECT_EQ(ReadByProgram(opened), ReadByProgram(saved)) << saved << " came back as " << opened;
      if (!saved.empty()) {
        EXPECT_EQ(opened, saved) << "a number is written as it stands";
      }
    }
  }
}

using N = TNumberFault;
// Column is 0 for X and 2 for the phase, and is not looked at when the fault is None. An exponent
// held in 32 bits would wrap: -4294967295 + 2^32 is 1, which would make 1e-4294967295 read as 10
// and not as 0. A position of -1e6 is still taken, 1e20 is out of range and 1e400 is beyond a
// double. "#5" has to be refused because the reader takes a line that begins with # for a comment,
// and the row would vanish without a fault.
INSTANTIATE_TEST_SUITE_P(
    Cells, CellRoundTrip,
    ::testing::Values(
        CellCase{"plain", "0.25", "90", N::None, 0},
        CellCase{"sign_point_and_exponent_forms", "+.5e-3", "5.", N::None, 0},
        CellCase{"empty_phase_is_written_as_no_phase", "1", "", N::None, 0},
        CellCase{"exponent_that_used_to_wrap_reads_as_zero", "1e-4294967295", "0", N::None, 0},
        CellCase{"zero_with_a_huge_exponent", "0e999", "1e-4294967286", N::None, 0},
        CellCase{"at_the_position_limit", "-1e6", "0", N::None, 0},
        CellCase{"comment_mark_would_hide_the_row", "#5", "0", N::NotANumber, 0},
        CellCase{"decimal_comma_the_program_reads_as_0", "0,25", "0", N::NotANumber, 0},
        CellCase{"spaces_the_program_stops_at", " 0.25 ", "0", N::NotANumber, 0},
        CellCase{"sign_alone", "-", "0", N::NotANumber, 0},
        CellCase{"two_points", "1.2.3", "0", N::NotANumber, 0},
        CellCase{"minus_inside", "1-2", "0", N::NotANumber, 0},
        CellCase{"two_signs", "--1", "0", N::NotANumber, 0},
        CellCase{"empty_position", "", "0", N::NotANumber, 0},
        CellCase{"text_after_a_number", "0.25x2", "0", N::NotANumber, 0},
        CellCase{"a_word", Cp1251FromUtf8("Фаза"), "0", N::NotANumber, 0},
        CellCase{"typographic_minus_as_the_editor_keeps_it", "?0.5", "0", N::NotANumber, 0},
        CellCase{"separator_inside", "1;2", "0", N::NotANumber, 0},
        CellCase{"tab_inside", "1\t2", "0", N::NotANumber, 0},
        CellCase{"bad_phase", "1", "90 deg", N::NotANumber, 2},
        CellCase{"position_beyond_the_limit", "1e20", "0", N::OutOfRange, 0},
        CellCase{"infinite_for_the_program", "1e400", "0", N::NotFinite, 0},
        CellCase{"infinite_phase", "1", "1e309", N::NotFinite, 2}));

// --- a file's bytes or a pasted text, through open ---

struct FileCase {
  const char* name;
  std::string bytes;
  TLayoutRows rows;  // empty when refused
  TLayoutFault fault;
  // Counted from 1, blank and comment lines included; 0 when nothing is refused.
  int line;
  // Counted from 1; 0 when there is no fault or when it lies with the line as a whole, as for
  // LongLine and FieldCount.
  int field;
};

void PrintTo(const FileCase& c, std::ostream* out) { *out << c.name; }

class FileReading : public ::testing::TestWithParam<FileCase> {};

TEST_P(FileReading, GivesTheRowsOrNamesTheLine) {
  const FileCase& c = GetParam();
  const TLayoutReading reading = ReadLayoutBytes(c.bytes);
  EXPECT_EQ(reading.Fault, c.fault) << "line " << reading.Line << ": " << reading.LineText;
  EXPECT_EQ(reading.Rows, c.rows);
  EXPECT_EQ(reading.Line, c.line);
  EXPECT_EQ(reading.Field, c.field);
  // Matters for accepted files; after a refusal there are no rows and the loop does nothing. A
  // cell may be empty where its column is not Required.
  for (const TLayoutRow& row : reading.Rows)
    for (const TLayoutColumn& column : kLayoutColumns)
      EXPECT_TRUE(IsWholeNumberText(row.*column.Cell) || (!column.Required && (row.*column.Cell).empty()))
          << "the program reads every cell whole; an antenna's drive may be left out";
}

// "Ab" in UTF-16, either end first.
std::string Utf16(const std::string& ascii, bool little_end, bool mark) {
  // Works for ASCII alone, where the other byte of each unit is zero: '1' becomes 31 00 with the
  // little end first and 00 31 otherwise.
  std::string bytes = mark ? (little_end ? "\xFF\xFE" : "\xFE\xFF") : "";
  for (char c : ascii) {
    bytes += little_end ? c : '\0';
    bytes += little_end ? '\0' : c;
  }
  return bytes;
}

using F = TLayoutFault;
const TLayoutRows kOneTwo = {{"1", "2", "0"}};
INSTANTIATE_TEST_SUITE_P(
    Files, FileReading,
    ::testing::Values(
        FileCase{"csv_with_points_and_header", "X,Y,Phase\n0.5,-1,90\n1,2\n",
                 {{"0.5", "-1", "90"}, {"1", "2", "0"}}, F::None, 0, 0},
        FileCase{"csv_with_quotes", "\"X\",\"Y\"\r\n\"0.5\",\"-1\",\"\"\r\n",
                 {{"0.5", "-1", "0"}}, F::None, 0, 0},
        FileCase{"csv_quoted_decimal_comma", "\"0,5\",2\n", {{"0.5", "2", "0"}}, F::None, 0, 0},
        FileCase{"csv_first_data_line_is_line_1", "1,2\n3,x\n", {}, F::NotANumber, 2, 2},
        FileCase{"semicolons_with_decimal_commas", "0,5;-1,25;45\n", {{"0.5", "-1.25", "45"}},
                 F::None, 0, 0},
        FileCase{"utf16_little_end_with_mark", Utf16("1;2\r\n", true, true), kOneTwo, F::None, 0, 0},
        FileCase{"utf16_big_end_with_mark", Utf16("1;2\n", false, true), kOneTwo, F::None, 0, 0},
        FileCase{"utf16_without_mark", Utf16("1\t2\n", true, false), kOneTwo, F::None, 0, 0},
        FileCase{"utf16_line_numbers", Utf16("1;2\nx;2\n", true, true), {}, F::NotANumber, 2, 1},
        FileCase{"typographic_minus", "\xE2\x88\x92" "0.5;1\n", {{"-0.5", "1", "0"}}, F::None, 0, 0},
        FileCase{"trailing_empty_column", "1\t2\t3\t\n", {{"1", "2", "3"}}, F::None, 0, 0},
        FileCase{"spreadsheet_block_with_empty_phase", "1\t2\t\n3\t4\t\n",
                 {{"1", "2", "0"}, {"3", "4", "0"}}, F::None, 0, 0},
        FileCase{"empty_phase", "1;2;\n", kOneTwo, F::None, 0, 0},
        FileCase{"header_has_no_digit", "x (m);y (m)\n1;2\n", kOneTwo, F::None, 0, 0},
        FileCase{"first_line_with_a_digit_is_data", "X1;Y1\n1;2\n", {}, F::NotANumber, 1, 1},
        FileCase{"first_line_with_a_bad_minus_is_data", "\xE2\x80\x93" "0.5;1\n", {},
                 F::NotANumber, 1, 1},
        FileCase{"wrapping_exponent_reads_as_zero", "1e-4294967295;1e-4294967286\n",
                 {{"1e-4294967295", "1e-4294967286", "0"}}, F::None, 0, 0},
        FileCase{"zero_with_a_huge_exponent", "0e999;0\n", {{"0e999", "0", "0"}}, F::None, 0, 0},
        FileCase{"position_beyond_the_limit", "1;2\n1e20;0\n", {}, F::OutOfRange, 2, 1},
        FileCase{"phase_may_be_large", "1;2;1e20\n", {{"1", "2", "1e20"}}, F::None, 0, 0},
        FileCase{"cr_cr_lf_is_one_break", "1;2\r\r\n3;4\r\r\nx;1\r\r\n", {}, F::NotANumber, 3, 1},
        FileCase{"lone_cr_breaks", "1;2\r3;4\rx;1", {}, F::NotANumber, 3, 1},
        FileCase{"utf8_mark", "\xEF\xBB\xBF" "1;2\n", kOneTwo, F::None, 0, 0},
        FileCase{"no_break_space", "3\xC2\xA0;1\n", {}, F::NotANumber, 1, 1},
        FileCase{"zero_width_space", "3\xE2\x80\x8B;1\n", {}, F::NotANumber, 1, 1},
        FileCase{"nul_bytes", std::string("1;2\n\0\0;1\n", 9), {}, F::NotANumber, 2, 1},
        FileCase{"long_line", "1;2\n" + std::string(kLongestLayoutLine + 1, '1') + ";1\n", {},
                 F::LongLine, 2, 0},
        FileCase{"long_line_without_break", std::string(3 * kLongestLayoutLine, ' '), {},
                 F::LongLine, 1, 0},
        FileCase{"random_binary", "\x89PNG\r\n\x1A\n\0\0\0\rIHDR", {}, F::FieldCount, 2, 0}));

TEST(FileReading, TheRowLimitIsKeptAndNamed) {
  std::string bytes;
  for (size_t i = 0; i < kLayoutRowLimit; ++i) bytes += "1;2\n";
  EXPECT_EQ(ReadLayoutBytes(bytes).Rows.size(), kLayoutRowLimit);
  // Blank and comment lines count as lines but not as rows, so the row over the limit is at
  // kLayoutRowLimit + 3.
  bytes += "\n# one more\n3;4\n";
  const TLayoutReading reading = ReadLayoutBytes(bytes);
  EXPECT_EQ(reading.Fault, TLayoutFault::TooManyRows);
  EXPECT_EQ(reading.Line, static_cast<int>(kLayoutRowLimit) + 3);
  EXPECT_TRUE(reading.Rows.empty());
}

// A file arrives in pieces of any size: a break, a UTF-16 unit or a mark may be split.
TEST(FileReading, PiecesOfAnySizeReadAsTheWhole) {
  // Together these hold a byte order mark, breaks of one, two and three characters, UTF-16 of
  // either byte order, last lines without a break, and two bad lines whose numbers must not depend
  // on the pieces.
  const std::string texts[] = {
      "\xEF\xBB\xBFX;Y\r\r\n1;2\r\n3;4\r5;6\n", Utf16("X\tY\r\n1\t2\r\n-3\t4.5\t90", true, true),
      Utf16("1;2\n3;x\n", false, false), "1;2\r\n\r\n\r\n3;x"};
  for (const std::string& text : texts) {
    const TLayoutReading whole = ReadLayoutBytes(text);
    // Size 1 cuts inside every mark, unit and longer break; with 3 every other cut falls inside a
    // UTF-16 unit.
    for (size_t size = 1; size <= 4; ++size) {
      LayoutReader reader(LayoutReader::Input::Bytes);
      for (size_t at = 0; at < text.size(); at += size)
        reader.Feed(std::string_view(text).substr(at, size));
      // Finish has to come after the last Feed, as the last line may have no break to end it.
      const TLayoutReading pieces = reader.Finish();
      EXPECT_EQ(pieces.Rows, whole.Rows) << size;
      EXPECT_EQ(pieces.Fault, whole.Fault) << size;
      EXPECT_EQ(pieces.Line, whole.Line) << size;
      EXPECT_EQ(pieces.LineText, whole.LineText) << size;
    }
  }
}

TEST(FileReading, InvisibleCharactersStayInTheFieldForTheBoxToShow) {
  // U+200B is not in CP1251 and is spelled out, while the no-break space is there as byte A0 and
  // stays one character.
  EXPECT_EQ(ReadLayoutBytes("3\xE2\x80\x8B;1").FieldText, "3<U+200B>");
  EXPECT_EQ(ReadLayoutBytes("3\xC2\xA0;1").FieldText, "3\xA0");
}

TEST(FileReading, ABadLineKeptForTheBoxStaysWithinTheLineLimit) {
  std::string line;
  for (int i = 0; i < 3000; ++i) line += "\xE2\x80\x8B";  // each shown as "<U+200B>"
  // The line is refused for its field and not as a long one, although its shown form has 3000 * 8
  // + 2 = 24002 characters; the kept text is cut to the limit.
  const TLayoutReading reading = ReadLayoutBytes(line + ";1\n");
  EXPECT_EQ(reading.Fault, TLayoutFault::NotANumber);
  EXPECT_EQ(reading.LineText.size(), kLongestLayoutLine);
}

}  // namespace
