#include "analysis/figures/drive_table.h"

#include <gtest/gtest.h>

namespace {

// The rows follow the table, an unreadable one listed without a drive; the text is what a
// spreadsheet takes, with a Taylor taper's real weights and a 3-bit shifter's codes.
TEST(DriveTableTest, RowsFollowTheTableWithTheDrivesOfTheBeam) {
  ArrayModel model;
  model.InsertRows(0, 4);
  const char* xs[] = {"-0.75", "-0.25", "x", "0.25"};
  for (int row = 0; row < 4; ++row) model.SetRowCells(row, xs[row], "0", "45");
  model.SetDrive(3, {0.5, true, 10});
  model.SetShifterBits(3);
  model.SetTaper({TaperKind::Taylor, 1, 0, 4, 25});
  const std::vector<DriveRow> rows = DriveRows(model, DriveOf(model));
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_FALSE(rows[2].Drive) << "no number in X";
  ASSERT_TRUE(rows[0].Drive && rows[3].Drive);
  EXPECT_LT(rows[0].Drive->Amplitude, 1.0) << "the taper's weight at the edge";
  EXPECT_EQ(rows[0].Drive->PhaseCode, 1);  // 45 degrees at 3 bits
  EXPECT_EQ(rows[3].Own, (AntennaExcitation{0.5, true, 10}));
  const std::string text = DriveRowsText(rows);
  EXPECT_EQ(text.substr(0, text.find('\n')),
            "Антенна\tАмплитуда своя\tВкл.\tКалибровка, °\tАмплитуда поданная\tФаза, °\tКод фазы\t"
            "Ослабление, дБ\tКод ослабления\tИзлучает");
  EXPECT_NE(text.find("\nАнт2\t1\t1\t0\t\t\t\t\t\t\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\nАнт0\t"), std::string::npos);
  EXPECT_EQ(AntennaName(12), "Ант12");
}

}  // namespace
