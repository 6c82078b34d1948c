/*
 * Runs ReadLayout on whole texts and checks both outcomes. An accepted text gives rows of cell
 * strings, kept as typed but for trimmed spaces, decimal commas made points and a filled-in phase.
 * A refused text gives no rows but the fault, the line and field where it was found and the text
 * of that field. Each outcome has its table of cases and one parameterized test that runs over it.
 */
#include "analysis/layout_files/layout_reader.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "core/cp1251.h"

namespace {

struct GoodCase {
  const char* name;
  std::string text;
  TLayoutRows rows;
};

// Shows the case name in a failure instead of the raw bytes of the struct.
void PrintTo(const GoodCase& c, std::ostream* out) { *out << c.name; }

class GoodLayouts : public ::testing::TestWithParam<GoodCase> {};

TEST_P(GoodLayouts, GiveTheRowsAsTyped) {
  const TLayoutReading reading = ReadLayout(GetParam().text);
  EXPECT_TRUE(reading.Ok()) << "line " << reading.Line << ": " << reading.LineText;
  EXPECT_EQ(reading.Rows, GetParam().rows);
}

// A missing or empty phase becomes "0", while missing drive cells stay empty: 7;8;;;1 gives 7, 8,
// 0, an empty amplitude and state 1. A comma separates fields where there is no tab or semicolon,
// so 1,5;-2,25;+45 is three numbers and 1,2,3,0.5,1,90 is six. A first line without a digit is
// skipped as a header, also when a comment stands before it.
INSTANTIATE_TEST_SUITE_P(
    Texts, GoodLayouts,
    ::testing::Values(
        GoodCase{"semicolons", "1;2;3\n-0.5;0;45\n", {{"1", "2", "3"}, {"-0.5", "0", "45"}}},
        GoodCase{"tabs_without_final_break", "1\t2\t3", {{"1", "2", "3"}}},
        GoodCase{"no_phase_is_phase_zero", "1;2\n3\t4", {{"1", "2", "0"}, {"3", "4", "0"}}},
        GoodCase{"decimal_comma_becomes_a_point", "1,5;-2,25;+45", {{"1.5", "-2.25", "+45"}}},
        GoodCase{"spaces_around_fields", " 1 ; 2 ;3 ", {{"1", "2", "3"}}},
        GoodCase{"bare_points_and_exponents", ".5;5.;1E-3", {{".5", "5.", "1E-3"}}},
        GoodCase{"tiny_number_reads_as_zero", "1e-400;0", {{"1e-400", "0", "0"}}},
        GoodCase{"trailing_separator_is_no_column", "1;2;", {{"1", "2", "0"}}},
        GoodCase{"crlf_and_lone_cr_breaks",
                 "1;2\r\n3;4\r5;6\r\n",
                 {{"1", "2", "0"}, {"3", "4", "0"}, {"5", "6", "0"}}},
        GoodCase{
            "comments_and_blank_lines", "# layout\n\n  \n\t\t\n#1;2;3;4\n7;8\n", {{"7", "8", "0"}}},
        GoodCase{"header_line", Cp1251FromUtf8("X;Y;Фаза\n1;2;3"), {{"1", "2", "3"}}},
        GoodCase{"header_after_a_comment",
                 "# from a spreadsheet\nx (m)\ty (m)\n1\t2",
                 {{"1", "2", "0"}}},
        GoodCase{"the_antennas_own_drive",
                 "1;2;3;0.5;0;-12.5\n4;5;6;1,25\n7;8;;;1\n9;10;11;;;+3e-2\n",
                 {{"1", "2", "3", "0.5", "0", "-12.5"},
                  {"4", "5", "6", "1.25"},
                  {"7", "8", "0", "", "1"},
                  {"9", "10", "11", "", "", "+3e-2"}}},
        GoodCase{"drive_in_a_comma_separated_file", "1,2,3,0.5,1,90", {{"1", "2", "3", "0.5", "1", "90"}}}));

struct BadCase {
  const char* name;
  std::string text;
  TLayoutFault fault;
  int line;
  // Counted from 1; 0 when the whole line or the whole text is at fault.
  int field;
  std::string field_text;
};

void PrintTo(const BadCase& c, std::ostream* out) { *out << c.name; }

class BadLayouts : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadLayouts, AreRejectedWholeNamingTheLine) {
  const BadCase& c = GetParam();
  const TLayoutReading reading = ReadLayout(c.text);
  EXPECT_EQ(reading.Fault, c.fault);
  EXPECT_TRUE(reading.Rows.empty()) << "nothing of a bad text is kept";
  EXPECT_EQ(reading.Line, c.line);
  EXPECT_EQ(reading.Field, c.field);
  EXPECT_EQ(reading.FieldText, c.field_text);
}

using F = TLayoutFault;
INSTANTIATE_TEST_SUITE_P(
    Texts, BadLayouts,
    ::testing::Values(
        BadCase{"empty", "", F::NoRows, 0, 0, ""},
        BadCase{"only_comments", "# one\n\n# two\n", F::NoRows, 0, 0, ""},
        BadCase{"only_a_header", "X;Y;Phase\n", F::NoRows, 0, 0, ""},
        BadCase{"seven_fields", "1;2;3\n1;2;3;1;1;0;4", F::FieldCount, 2, 0, ""},
        BadCase{"negative_amplitude", "1;2;3;-0.5", F::Negative, 1, 4, "-0.5"},
        BadCase{"state_neither_on_nor_off", "1;2;3;1;2", F::NotOnOff, 1, 5, "2"},
        BadCase{"state_as_a_word", "1;2;3;1;on", F::NotANumber, 1, 5, "on"},
        BadCase{"huge_amplitude", "1;2;3;1e400", F::NotFinite, 1, 4, "1e400"},
        BadCase{"huge_calibration", "1;2;3;1;1;-2e308", F::NotFinite, 1, 6, "-2e308"},
        BadCase{"one_field", "5", F::FieldCount, 1, 0, ""},
        BadCase{"largest_double_range", "1.7e308;-1e308", F::OutOfRange, 1, 1, "1.7e308"},
        BadCase{"empty_middle_field", "1;;3", F::NotANumber, 1, 2, ""},
        BadCase{"text_in_a_field", "1;2;3\n1;abc;3", F::NotANumber, 2, 2, "abc"},
        BadCase{"a_second_header_is_no_header", "X;Y\nX;Y", F::NotANumber, 2, 1, "X"},
        BadCase{"a_first_line_with_a_number_is_data", "1;abc", F::NotANumber, 1, 2, "abc"},
        BadCase{"line_numbers_count_every_line", "\n# c\n1;2\n\n1;2;x", F::NotANumber, 5, 3, "x"},
        BadCase{"two_points", "1.2.3;0", F::NotANumber, 1, 1, "1.2.3"},
        BadCase{"two_commas", "1,5,7;0", F::NotANumber, 1, 1, "1,5,7"},
        BadCase{"double_sign", "--5;0", F::NotANumber, 1, 1, "--5"},
        BadCase{"exponent_without_digits", "1e;0", F::NotANumber, 1, 1, "1e"},
        BadCase{"sign_alone", "-;0", F::NotANumber, 1, 1, "-"},
        BadCase{"not_a_number_word", "0;nan", F::NotANumber, 1, 2, "nan"},
        BadCase{"infinity_word", "inf;0", F::NotANumber, 1, 1, "inf"},
        BadCase{"unit_after_the_number", Cp1251FromUtf8("5 м;0"), F::NotANumber, 1, 1,
                Cp1251FromUtf8("5 м")},
        BadCase{"huge_exponent", "1e400;0", F::NotFinite, 1, 1, "1e400"},
        BadCase{"huge_digits", "0;1" + std::string(400, '0'), F::NotFinite, 1, 2,
                "1" + std::string(400, '0')},
        BadCase{"exponent_beyond_the_doubles_powers", "0.1e309;0", F::OutOfRange, 1, 1,
                "0.1e309"},
        BadCase{"exponent_beyond_32_bits", "1e4294967297;0", F::NotFinite, 1, 1, "1e4294967297"}));

TEST(LayoutReader, BadLineIsReportedAsRead) {
  const TLayoutReading reading = ReadLayout("1;2\r\n 1;2;3;1;1;0;4 \r\n");
  // The spaces at both ends are kept, the line break is not.
  EXPECT_EQ(reading.LineText, " 1;2;3;1;1;0;4 ");
  EXPECT_EQ(reading.FieldCount, 7);
}

}  // namespace
