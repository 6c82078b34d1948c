/*
 * Feeds ReadLayout short texts with unit and frequency headers, and checks both what it accepts
 * and how it reports a refusal. Texts are kept in UTF-8 and pass through Cp1251FromUtf8 before
 * reading. Each entry of the two tables becomes a test of its own. The last test calls
 * ReadLayoutHeader on single lines, with no file around them.
 */
#include "analysis/layout_files/layout_units.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "analysis/array/physical_units.h"
#include "analysis/layout_files/layout_reader.h"
#include "core/cp1251.h"

namespace {

struct UnitsCase {
  // Becomes part of the test's name, so it must be unique within its table and hold only letters,
  // digits and underscores.
  const char* name;
  std::string text;  // UTF-8
  bool mm;
  std::optional<double> ghz;
  // Cells are compared as text, so a wrong last digit or a spelling such as 1.0 for 1 fails too.
  TLayoutRows rows;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// UnitsCase.
void PrintTo(const UnitsCase& c, std::ostream* out) { *out << c.name; }

class LayoutUnits : public ::testing::TestWithParam<UnitsCase> {};

// Half a wavelength at 10 GHz is 14.9896229 mm: a file in millimetres opens in wavelengths,
// written as the table writes numbers; the phases stay.
TEST_P(LayoutUnits, HeadersBeforeTheFirstAntennaApply) {
  const UnitsCase& c = GetParam();
  const TLayoutReading reading = ReadLayout(Cp1251FromUtf8(c.text));
  ASSERT_TRUE(reading.Ok()) << "line " << reading.Line << ": " << reading.LineText;
  EXPECT_EQ(reading.Millimetres, c.mm);
  // An empty optional stands for no frequency header. The match is exact: 2400 МГц must give the
  // very double written as 2.4.
  EXPECT_EQ(reading.FrequencyGhz, c.ghz);
  EXPECT_EQ(reading.Rows, c.rows);
}

// One wavelength is 299.792458 / GHz millimetres: at 2.4 GHz it is 124.9135241666667, which reads
// as 1. At 10 GHz 14.9896229 / 29.9792458 gives 0.5, while the 45 in the phase column stays. A row
// of two cells gets the phase 0. A frequency with no unit counts as GHz, and a decimal comma is
// accepted. A header may be repeated with an equal value, even in another unit, as 10 GHz and
// 10000 МГц. Both 1e-400 and -0 come out as plain 0.
INSTANTIATE_TEST_SUITE_P(
    Texts, LayoutUnits,
    ::testing::Values(
        UnitsCase{"none", "1;2\n", false, std::nullopt, {{"1", "2", "0"}}},
        UnitsCase{"millimetres_at_10_ghz",
                  "# unit: mm\n# frequency: 10 GHz\n14.9896229;-29.9792458;45\n0;0\n",
                  true, 10.0, {{"0.5", "-1", "45"}, {"0", "0", "0"}}},
        UnitsCase{"russian_names_and_any_case",
                  "# Единицы = ММ\r\n# Частота: 2400 МГц\r\nX;Y\r\n124.9135241666667;0\r\n",
                  true, 2.4, {{"1", "0", "0"}}},
        UnitsCase{"wavelengths_said_with_a_frequency", "# frequency=3,5\n# unit: lambda\n1;2\n", false, 3.5,
                  {{"1", "2", "0"}}},
        // A spreadsheet's column header may come first.
        UnitsCase{"after_a_column_header",
                  "X;Y\n# unit: mm\n# frequency: 10 GHz\n29.9792458;0;0\n", true, 10.0,
                  {{"1", "0", "0"}}},
        UnitsCase{"after_blank_lines_and_comments",
                  "# made by hand\n\n# unit: mm\n\n# frequency: 10 GHz\n29.9792458;0\n", true, 10.0,
                  {{"1", "0", "0"}}},
        UnitsCase{"the_same_value_twice",
                  "# unit: mm\n# units: мм\n# frequency: 10 GHz\n# частота: 10000 МГц\n29.9792458;0\n", true,
                  10.0, {{"1", "0", "0"}}},
        UnitsCase{"other_comments_after_the_antennas", "1;2\n# made: by hand\n# unit sizes\n3;4\n", false,
                  std::nullopt, {{"1", "2", "0"}, {"3", "4", "0"}}},
        // 1.1e6 mm at 1 GHz is 3669.2 wavelengths (1.1e6 / 299.792458), well inside the limit.
        UnitsCase{"far_in_millimetres_near_in_wavelengths",
                  "# unit: mm\n# frequency: 1 GHz\n1.1e6;-1.1e6\n", true, 1.0,
                  {{"3669.20504717967", "-3669.20504717967", "0"}}},
        UnitsCase{"a_million_wavelengths_at_10_ghz", "# unit: mm\n# frequency: 10 GHz\n29979245.8;0\n", true,
                  10.0, {{"1000000", "0", "0"}}},
        UnitsCase{"lowest_frequency", "# unit: mm\n# frequency: 1e-6\n299792458;0\n", true, 1e-6,
                  {{"1", "0", "0"}}},
        UnitsCase{"highest_frequency", "# unit: mm\n# frequency: 10000 GHz\n0.0299792458;0\n", true, 1e4,
                  {{"1", "0", "0"}}},
        UnitsCase{"tiny_millimetres", "# unit: mm\n# frequency: 10000 GHz\n1e-400;-0\n", true, 1e4,
                  {{"0", "0", "0"}}}),
    [](const auto& info) { return std::string(info.param.name); });

struct RefusalCase {
  const char* name;
  std::string text;
  TLayoutFault fault;
  // Counted from 1, with blank lines, comments and column headers included.
  int line;
  // 0 when the fault involves no other line.
  int earlier_line;  // the header a repeated or missing one goes with
  // Cell within the row, counted from 1; 0 when the fault is not about one cell.
  int field;
};

void PrintTo(const RefusalCase& c, std::ostream* out) { *out << c.name; }

class LayoutUnitsRefusals : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(LayoutUnitsRefusals, NameTheLine) {
  const RefusalCase& c = GetParam();
  const TLayoutReading reading = ReadLayout(Cp1251FromUtf8(c.text));
  EXPECT_EQ(reading.Fault, c.fault);
  EXPECT_EQ(reading.Line, c.line);
  EXPECT_EQ(reading.EarlierLine, c.earlier_line);
  EXPECT_EQ(reading.Field, c.field);
  // Nothing half-read is handed over: some of these texts hold valid rows before the faulty line,
  // and those must be dropped as well.
  EXPECT_TRUE(reading.Rows.empty());
}

using F = TLayoutFault;
// Frequencies run from 1e-6 to 1e4 GHz: 0.0009 MHz is 9e-7 GHz, just below. One too large for a
// double (1e400) is BadFrequency, not FrequencyOutOfRange. A coordinate of 1e400 is NotFinite as
// typed, but -1.7e308 mm at 1e4 GHz, which overflows only in the conversion, is OutOfRange. A
// header after the antennas gives HeaderAfterAntennas even if it repeats the earlier value, and no
// earlier line is named.
INSTANTIATE_TEST_SUITE_P(
    Texts, LayoutUnitsRefusals,
    ::testing::Values(
        RefusalCase{"unknown_unit", "# unit: inch\n1;2\n", F::UnknownUnit, 1, 0, 0},
        RefusalCase{"frequency_no_number", "# unit: mm\n# frequency: fast\n", F::BadFrequency, 2, 0, 0},
        RefusalCase{"frequency_of_an_unknown_unit", "# frequency: 10 THz\n1;2\n", F::BadFrequency, 1, 0, 0},
        RefusalCase{"frequency_not_finite", "# frequency: 1e400\n1;2\n", F::BadFrequency, 1, 0, 0},
        RefusalCase{"frequency_of_the_smallest_double", "# unit: mm\n# frequency: 5e-324\n1;2\n",
                    F::FrequencyOutOfRange, 2, 0, 0},
        RefusalCase{"frequency_below_a_kilohertz", "# frequency: 0.0009 MHz\n1;2\n", F::FrequencyOutOfRange, 1,
                    0, 0},
        RefusalCase{"frequency_above_ten_terahertz", "# frequency: 1e6 GHz\n1;2\n", F::FrequencyOutOfRange, 1,
                    0, 0},
        RefusalCase{"millimetres_without_a_frequency", "# made by hand\n\n# unit: mm\n1;2\n",
                    F::MillimetresWithoutFrequency, 4, 3, 0},
        RefusalCase{"unit_after_the_antennas", "1;2\n# unit: mm\n", F::HeaderAfterAntennas, 2, 0, 0},
        RefusalCase{"frequency_after_the_antennas", "# unit: mm\n# frequency: 10 GHz\n1;2\n# frequency: 10 GHz\n",
                    F::HeaderAfterAntennas, 4, 0, 0},
        RefusalCase{"a_second_frequency", "# frequency: 10 GHz\n# frequency: 12 GHz\n1;2\n", F::HeaderRepeated, 2,
                    1, 0},
        RefusalCase{"a_second_unit", "X;Y\n# unit: mm\n# frequency: 10 GHz\n# unit: lambda\n1;2\n",
                    F::HeaderRepeated, 4, 2, 0},
        // The limit holds for the wavelengths the millimetres become: 30 000 mm at 10 THz is
        // 1 000 692 wavelengths, 5000 mm at 1e-6 GHz far inside.
        RefusalCase{"beyond_a_million_wavelengths_after_conversion",
                    "# unit: mm\n# frequency: 10000 GHz\n0;0\n5000;-30000\n", F::OutOfRange, 4, 0, 2},
        RefusalCase{"huge_millimetres", "# unit: mm\n# frequency: 1e-6\n1e308;0\n", F::OutOfRange, 3, 0, 1},
        RefusalCase{"millimetres_that_become_infinite", "# unit: mm\n# frequency: 1e4\n0;-1.7e308\n",
                    F::OutOfRange, 3, 0, 2},
        RefusalCase{"millimetres_not_a_number", "# unit: mm\n# frequency: 10\n1;2\nabc;2\n", F::NotANumber, 4, 0, 1},
        RefusalCase{"millimetres_not_finite", "# unit: mm\n# frequency: 10\n1e400;2\n", F::NotFinite, 3, 0, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// One header line read alone: what it says, or nothing when it is another comment.
TEST(LayoutHeader, ReadsOnlyUnitAndFrequencyNames) {
  // A colon alone does not make a header, since the name before it must be known; a known name
  // without a colon or equals sign is not one either.
  EXPECT_FALSE(ReadLayoutHeader("# eight.tvl: a ring of 8 antennas"));
  EXPECT_FALSE(ReadLayoutHeader("# unit mm"));
  const std::optional<LayoutHeader> unit = ReadLayoutHeader("  #UNITS=Wavelengths ");
  ASSERT_TRUE(unit);
  EXPECT_EQ(unit->Kind, LayoutHeaderKind::Unit);
  EXPECT_FALSE(unit->Millimetres);
  const std::optional<LayoutHeader> frequency = ReadLayoutHeader(Cp1251FromUtf8("# ЧАСТОТА: 9,5 ггц"));
  ASSERT_TRUE(frequency);
  EXPECT_EQ(frequency->Kind, LayoutHeaderKind::Frequency);
  EXPECT_EQ(frequency->FrequencyGhz, 9.5);
  EXPECT_EQ(frequency->Fault, TLayoutFault::None);
}

}  // namespace
