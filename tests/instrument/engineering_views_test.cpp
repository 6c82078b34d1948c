#include "instrument/engineering_views.h"

#include <QClipboard>
#include <QFile>
#include <cmath>
#include <numbers>

#include "analysis/physical_units.h"
#include "elements/arithmetic.h"
#include "program_fixture.h"

namespace {

class EngineeringViewsTest : public ProgramTest {
 protected:
  EngineeringViews& Views() const { return instrument_->Views(); }
  void SteerTo(double degrees) {
    TData angle = MakeReal(degrees);
    FireEvent(MakeLink<&THIIf_else::Test>(0, &scheme_->CursorAngleTest()), angle);
  }
  std::vector<std::vector<double>> ReadCsv(const QString& file) const {
    QFile in(file);
    EXPECT_TRUE(in.open(QIODevice::ReadOnly));
    std::vector<std::vector<double>> rows;
    const QList<QByteArray> lines = in.readAll().split('\n');
    for (int i = 1; i < lines.size(); ++i) {
      if (lines[i].isEmpty()) continue;
      std::vector<double> row;
      for (const QByteArray& field : lines[i].split(',')) row.push_back(field.toDouble());
      rows.push_back(row);
    }
    return rows;
  }
};

// The CSV holds 17 digits: read back, the levels are the ones drawn, bit for bit, and the
// pinned column is the earlier pattern.
TEST_F(EngineeringViewsTest, PinnedPatternAndCsvKeepTheirNumbers) {
  ReplaceRows({"-0.75;0;0", "-0.25;0;0", "0.25;0;0", "0.75;0;0"});
  SteerTo(90);
  Views().Pin();
  SteerTo(60);
  const QString file = QDir(work_dir_.path()).filePath("pattern.csv");
  ASSERT_TRUE(Views().SavePatternCsv(file));
  const auto rows = ReadCsv(file);
  ASSERT_GT(rows.size(), 700u);
  for (const auto& row : rows) {
    ASSERT_EQ(row.size(), 3u);
    const double a = row[0] * std::numbers::pi / 180;
    // Four antennas half a wave apart: |sin(4x) / (4 sin x)|, x = 90 (cos a - cos a0) degrees.
    auto level = [&](double a0) {
      const double x = std::numbers::pi / 2 * (std::cos(a) - std::cos(a0 * std::numbers::pi / 180));
      const double af = std::abs(std::sin(x)) < 1e-12 ? 1.0 : std::abs(std::sin(4 * x) / (4 * std::sin(x)));
      return 20 * std::log10(std::max(af, 1e-15));
    };
    if (row[1] > -60) {
      EXPECT_NEAR(row[1], level(60), 1e-6) << row[0];
    }
    if (row[2] > -60) {
      EXPECT_NEAR(row[2], level(90), 1e-6) << row[0];
    }
  }
  const QString figures = Views().FiguresText();
  EXPECT_TRUE(figures.contains("pinned_peak_direction: 90.000000")) << figures.toStdString();
  // The beam steered to 60 degrees peaks there: the figures are searched, not read off samples.
  const qsizetype peak_at = figures.indexOf("\npeak_direction: ");
  ASSERT_GE(peak_at, 0) << figures.toStdString();
  const double peak = figures.mid(peak_at + 17).section('\n', 0, 0).toDouble();
  EXPECT_NEAR(peak, 60.0, 1e-5) << figures.toStdString();
  Views().CopyFigures();
  EXPECT_EQ(QApplication::clipboard()->text(), figures);
  Views().Unpin();
  EXPECT_FALSE(Views().FiguresText().contains("pinned"));
}

TEST_F(EngineeringViewsTest, FrequencyAndTheSpaceBeam) {
  EXPECT_FALSE(Views().SetFrequencyGhz(0));
  EXPECT_FALSE(Views().SetFrequencyGhz(-1));
  EXPECT_TRUE(Views().SetFrequencyGhz(3.0));
  EXPECT_EQ(Views().FrequencyGhz(), 3.0);
  ReplaceRows({});
  EXPECT_FALSE(Views().SteerSpace({10, 0}));
  std::vector<std::string> rows;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) rows.push_back(std::to_string(c * 0.5) + ";" + std::to_string(r * 0.5) + ";0");
  std::vector<const char*> texts;
  for (const std::string& row : rows) texts.push_back(row.c_str());
  ReplaceRows(texts);
  const auto broadside = Views().SteerSpace({0, 0});
  ASSERT_TRUE(broadside);
  EXPECT_TRUE(broadside->OnLattice);
  EXPECT_EQ(broadside->GratingLobes, 0);
  EXPECT_DOUBLE_EQ(broadside->ScanLossDb, 0.0);
  const auto steered = Views().SteerSpace({60, 45});
  ASSERT_TRUE(steered);
  EXPECT_GT(steered->ScanLossDb, 1.0);
  EXPECT_FALSE(Views().SteerSpace({91, 0}));
  // Three-bit shifters wrap and round the phases: the beam loses a little.
  ASSERT_TRUE(Views().SetShifterBits(3));
  const auto coarse = Views().SteerSpace({60, 45});
  ASSERT_TRUE(coarse);
  EXPECT_LT(coarse->DirectivityDbi, steered->DirectivityDbi);
  EXPECT_GT(coarse->DirectivityDbi, steered->DirectivityDbi - 1.5);
  EXPECT_FALSE(Views().SetShifterBits(17));
  ASSERT_TRUE(Views().SetShifterBits(0));
  // Every view draws something, with or without a pinned pattern.
  Views().Pin();
  for (ViewName view : {ViewName::PolarDb, ViewName::RectDb, ViewName::SineSpace, ViewName::Squint, ViewName::ScanLoss,
                        ViewName::SpaceCuts})
    EXPECT_FALSE(Views().Picture(view).Lines.empty()) << static_cast<int>(view);
}

// At 10 GHz a wavelength is 29.9792458 mm: typed millimetres reach the table in wavelengths,
// through the path the generator's rows take (the count follows).
TEST_F(EngineeringViewsTest, AntennaTypedInMillimetres) {
  ReplaceRows({});
  ASSERT_TRUE(Views().SetFrequencyGhz(10));
  EXPECT_TRUE(Views().AddAntennaMm("14,9896229", "-29.9792458"));
  EXPECT_FALSE(Views().AddAntennaMm("abc", "1"));
  EXPECT_FALSE(Views().AddAntennaMm("1", "inf"));
  EXPECT_EQ(Rows(), (std::vector<std::string>{"0.5;-1;0"}));
  EXPECT_EQ(CountCaption(), Cp1251FromUtf8("1  антенна"));
}

}  // namespace
