#include "analysis/layout_files/cell_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "analysis/array/physical_units.h"

namespace {

double ReadBack(const TString& text) { return TextToReal(text.data(), text.size()); }

// Each text reads back as the very double, and a digit fewer would not.
TEST(CellTextTest, ShortestTextThatReadsBackExactly) {
  struct Case { double value; const char* text; };
  const Case cases[] = {
      {0.5, "0.5"},
      {-2.5, "-2.5"},
      {0.0, "0"},
      {-0.0, "0"},
      {0.1, "0.1"},
      {1234567.0, "1234567"},
      {1e21, "1000000000000000000000"},  // never an exponent
      {1.0 / 3.0, "0.3333333333333333"},
      // 12.5 mm at 10 GHz: 12.5 / 29.9792458 wavelengths.
      {WavelengthsFromMm(12.5, 10.0), "0.41695511899769"},
  };
  for (const Case& c : cases) {
    const TString text = ShortestCellText(c.value);
    EXPECT_EQ(std::string(text.data(), text.size()), c.text) << c.value;
    EXPECT_EQ(ReadBack(text), c.value) << c.text;
  }
  EXPECT_NE(ReadBack("0.4169551189977"), WavelengthsFromMm(12.5, 10.0));
}

// The program's reading adds digit by digit in doubles and cannot reach every double: then
// the nearest text stands, a few units of the last place away; typed millimetres come back
// the same within that. Millimetres with two decimals up to a metre, at the bands engineers
// use.
TEST(CellTextTest, TypedMillimetresComeBackWithinRounding) {
  const double frequencies_ghz[] = {0.433, 2.45, 9.5, 10.0, 24.0, 77.3};
  for (const double ghz : frequencies_ghz) {
    for (int hundredths = -100000; hundredths <= 100000; hundredths += 37) {
      const double mm = hundredths / 100.0;
      const double wavelengths = WavelengthsFromMm(mm, ghz);
      const TString text = ShortestCellText(wavelengths);
      ASSERT_EQ(std::string(text.data(), text.size()).find_first_of("eE"), std::string::npos) << mm;
      const double back = ReadBack(text);
      ASSERT_LE(std::fabs(back - wavelengths), 4 * std::numeric_limits<double>::epsilon() * std::fabs(wavelengths))
          << mm << " mm at " << ghz << " GHz: " << std::string(text.data(), text.size());
      ASSERT_NEAR(MmFromWavelengths(back, ghz), mm, 4 * std::numeric_limits<double>::epsilon() * std::fabs(mm));
    }
  }
}

}  // namespace
