#include "analysis/layout_files/layout_units.h"

#include <gtest/gtest.h>

#include "analysis/array/physical_units.h"
#include "analysis/layout_files/layout_reader.h"
#include "core/cp1251.h"

namespace {

TEST(LayoutUnitsTest, ReadsTheHeader) {
  struct Row { const char* text; bool mm; std::optional<double> ghz; LayoutUnitsFault fault; int line; };
  using F = LayoutUnitsFault;
  const Row rows[] = {
      {"1;2\n", false, std::nullopt, F::None, 0},
      {"# unit: mm\n# frequency: 10 GHz\n1;2\n", true, 10.0, F::None, 0},
      {"# Единицы = ММ\r\n# Частота: 2400 МГц\r\nX;Y\r\n1;2\r\n", true, 2.4, F::None, 0},
      {"# frequency=3,5\n# unit: lambda\n1;2\n", false, 3.5, F::None, 0},
      {"# made by hand\n\n# unit: mm\n1;2\n", true, std::nullopt, F::MillimetresWithoutFrequency, 0},
      {"# unit: inch\n1;2\n", false, std::nullopt, F::UnknownUnit, 1},
      {"# unit: mm\n# frequency: fast\n", false, std::nullopt, F::BadFrequency, 2},
      // Comments after the first antenna are no header.
      {"1;2\n# unit: mm\n", false, std::nullopt, F::None, 0},
  };
  for (const Row& row : rows) {
    const LayoutUnits units = ReadLayoutUnits(Cp1251FromUtf8(row.text));
    EXPECT_EQ(units.Fault, row.fault) << row.text;
    EXPECT_EQ(units.Line, row.line) << row.text;
    if (units.Ok()) {
      EXPECT_EQ(units.Millimetres, row.mm) << row.text;
      EXPECT_EQ(units.FrequencyGhz, row.ghz) << row.text;
    }
  }
}

// Half a wavelength at 10 GHz is 14.9896229 mm: a file in millimetres opens in wavelengths.
TEST(LayoutUnitsTest, MillimetresBecomeWavelengths) {
  const TString text = "# unit: mm\n# frequency: 10 GHz\n14.9896229;-29.9792458;45\n0;0\n";
  const TLayoutReading reading = ReadLayout(text);
  ASSERT_TRUE(reading.Ok());
  const TLayoutRows rows = RowsInWavelengths(reading.Rows, *ReadLayoutUnits(text).FrequencyGhz);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].X, TString("0.5"));
  EXPECT_EQ(rows[0].Y, TString("-1"));
  EXPECT_EQ(rows[0].Phase, TString("45"));
  EXPECT_EQ(rows[1].X, TString("0"));
}

}  // namespace
