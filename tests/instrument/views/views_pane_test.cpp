#include "instrument/views/views_pane.h"

#include <QClipboard>
#include <QFile>
#include <QTabWidget>
#include <QTabBar>
#include <QPushButton>
#include <QLabel>
#include <QTableWidget>
#include <cmath>
#include <functional>
#include <numbers>

#include "analysis/array/physical_units.h"
#include "analysis/layout_files/cell_text.h"
#include "elements/arithmetic.h"
#include "instrument/readings/characteristics_source.h"
#include "instrument/program_fixture.h"
#include "ui/row_editor.h"

namespace {

class ViewsPaneTest : public ProgramTest {
 protected:
  ViewsPane& Views() const { return instrument_->Views(); }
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
  // The antennas' tab; the window is shown the first time, and from then on follows by itself.
  QTableWidget* MmTable() {
    if (!Views().Widget()->isVisible()) Views().Show();
    QApplication::processEvents();
    auto* table = Views().Widget()->findChild<QTableWidget*>("antennasMmTable");
    EXPECT_NE(table, nullptr);
    return table;
  }
  QString Shown(int row, int column) { return MmTable()->item(row, column)->text(); }
  // Types into the tab's cell with its own editor and Enter, as a person does.
  void TypeIntoCell(int row, int column, const QString& text) {
    QTableWidget* table = MmTable();
    table->setCurrentCell(row, column);
    table->editItem(table->item(row, column));
    auto* editor = table->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->setText(text);
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
  }
};

enum TabColumn { kXWavelengths, kYWavelengths, kXMm, kYMm };

// The CSV holds 17 digits: read back, the levels are the ones drawn, bit for bit, and the
// pinned column is the earlier pattern.
TEST_F(ViewsPaneTest, PinnedPatternAndCsvKeepTheirNumbers) {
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

TEST_F(ViewsPaneTest, FrequencyAndTheSpaceBeam) {
  EXPECT_FALSE(Views().SetFrequencyGhz(0));
  EXPECT_FALSE(Views().SetFrequencyGhz(-1));
  EXPECT_FALSE(Views().SetFrequencyGhz(5e-324)) << "below 1 kHz";
  EXPECT_FALSE(Views().SetFrequencyGhz(1e5)) << "above 10 THz";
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

// In the workbench beside the main window on a 1366-pixel screen the tab strip is whole: no
// scroll buttons, no cut captions; the dB scale and the band are told apart by their words.
TEST_F(ViewsPaneTest, TheTabStripIsWholeInANarrowWorkbench) {
  Views().Show();
  QWidget* window = Views().Widget()->window();
  window->resize(837 - 10, 700);  // the workbench's inside at 1366x768 under a window manager
  QApplication::processEvents();
  auto* tabs = Views().Widget()->findChild<QTabWidget*>();
  ASSERT_NE(tabs, nullptr);
  EXPECT_LE(tabs->tabBar()->sizeHint().width(), tabs->width());
  QStringList words;
  for (QLabel* label : Views().Widget()->findChildren<QLabel*>()) words << label->text();
  for (QPushButton* button : Views().Widget()->findChildren<QPushButton*>()) words << button->text();
  EXPECT_TRUE(words.contains(QStringLiteral("&Шкала, дБ:")));
  EXPECT_TRUE(words.contains(QStringLiteral("Рассчитать полосу")));
  EXPECT_FALSE(words.contains(QStringLiteral("Диапазон:")));
  for (const char* word : {"от", "до", "шаг"}) EXPECT_TRUE(words.contains(QString::fromUtf8(word))) << word;
}

// At 10 GHz a wavelength is 29.9792458 mm: typed millimetres reach the table in wavelengths,
// through the path the generator's rows take (the count follows).
TEST_F(ViewsPaneTest, AntennaTypedInMillimetres) {
  ReplaceRows({});
  ASSERT_TRUE(Views().SetFrequencyGhz(10));
  EXPECT_TRUE(Views().AddAntennaMm("14,9896229", "-29.9792458"));
  EXPECT_FALSE(Views().AddAntennaMm("abc", "1"));
  EXPECT_FALSE(Views().AddAntennaMm("1", "inf"));
  EXPECT_EQ(Rows(), (std::vector<std::string>{"0.5;-1;0"}));
  EXPECT_EQ(CountCaption(), Cp1251FromUtf8("1  антенна"));
  // Numbered as "Circle.txt" numbers it.
  EXPECT_EQ(MmTable()->verticalHeaderItem(0)->text(), "Ант0");
}

// At 10 GHz lambda = 299.792458 mm / 10 = 29.9792458 mm: 12.5 mm typed into the tab is
// 12.5 / 29.9792458 = 0.41695511899769 wavelengths in the table's cell, and the tab shows the
// cell back as 12.5 mm. The other cells stay as they were.
TEST_F(ViewsPaneTest, MillimetresTypedIntoAnAntennasCell) {
  ASSERT_TRUE(Views().SetFrequencyGhz(10));
  EXPECT_FALSE(MmTable()->item(0, kXWavelengths)->flags() & Qt::ItemIsEditable);
  TypeIntoCell(1, kXMm, "12,5");
  EXPECT_EQ(Rows(), (std::vector<std::string>{"-0.6666;0;0", "0.41695511899769;0;0", "0.6666;0;0"}));
  const TString cell = Table().Model().Cell(1, 0);
  EXPECT_NEAR(TextToReal(cell.data(), cell.size()), 12.5 / 29.9792458, 1e-16);
  EXPECT_EQ(TextToReal(cell.data(), cell.size()), WavelengthsFromMm(12.5, 10));
  EXPECT_EQ(Shown(1, kXMm), "12.5");
  EXPECT_EQ(Shown(1, kXWavelengths), "0.41695512");
  // Y: -7.5 / 29.9792458 = -0.250173071398614.
  TypeIntoCell(1, kYMm, "-7.5");
  EXPECT_EQ(Rows()[1], "0.41695511899769;-0.250173071398614;0");
  EXPECT_EQ(Shown(1, kYMm), "-7.5");
  // Opened and committed unchanged, a cell shown to 8 digits writes nothing.
  TypeIntoCell(0, kXMm, Shown(0, kXMm));
  EXPECT_EQ(Rows()[0], "-0.6666;0;0");
  // The same number in other words changes nothing and is shown as the table's number again.
  TypeIntoCell(1, kXMm, " 12,50 ");
  EXPECT_EQ(Rows()[1], "0.41695511899769;-0.250173071398614;0");
  EXPECT_EQ(Shown(1, kXMm), "12.5");
  // Another frequency shows the same wavelengths in other millimetres: 0.6666 * 299.792458 / 5.
  ASSERT_TRUE(Views().SetFrequencyGhz(5));
  EXPECT_EQ(Shown(2, kXMm), QString::number(0.6666 * 299.792458 / 5, 'g', 8));
  // A row deleted in the main table leaves the tab too.
  TData row = MakeInteger(0);
  Table().DeleteRow(row, 0);
  QApplication::processEvents();
  EXPECT_EQ(MmTable()->rowCount(), 2);
  EXPECT_EQ(Shown(0, kXMm), "25") << "12.5 mm at 10 GHz is 25 mm at 5 GHz";
}

TEST_F(ViewsPaneTest, RefusedMillimetresLeaveTheTableWithTheReason) {
  ASSERT_TRUE(Views().SetFrequencyGhz(10));
  const std::vector<std::string> before = Rows();
  struct Case { const char* typed; const char* reason; };
  const Case cases[] = {
      {"abc", "«abc» — не число миллиметров"},
      {"", "«» — не число миллиметров"},
      {"inf", "«inf» — не число миллиметров"},
      {"nan", "«nan» — не число миллиметров"},
      {"1e400", "«1e400» — не число миллиметров"},
      {"12,5 мм", "«12,5 мм» — не число миллиметров"},
      // 3e10 mm is 1.0007e9 wavelengths at 10 GHz: beyond what a layout file may hold.
      {"3e10", "3e10 мм — дальше 1000000 длин волн"},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(Views().MoveAntennaMm(1, QString::fromUtf8(c.typed), std::nullopt)) << c.typed;
    EXPECT_FALSE(Views().MoveAntennaMm(1, QStringLiteral("1"), QString::fromUtf8(c.typed))) << c.typed;
    EXPECT_EQ(Rows(), before) << c.typed << ": X stays when Y is refused";
    EXPECT_TRUE(Views().StatusText().startsWith(QString::fromUtf8(c.reason))) << Views().StatusText().toStdString();
  }
  EXPECT_FALSE(Views().MoveAntennaMm(3, QStringLiteral("1"), QStringLiteral("1")));
  EXPECT_EQ(Views().StatusText(), QStringLiteral("Строки 4 нет в таблице антенн"));
  // In the tab, the refused text gives way to the cell's own.
  const QString shown = Shown(2, kYMm);
  TypeIntoCell(2, kYMm, "abc");
  EXPECT_EQ(Rows(), before);
  EXPECT_EQ(Shown(2, kYMm), shown);
  EXPECT_TRUE(Views().StatusText().startsWith(QStringLiteral("«abc»")));
  EXPECT_TRUE(Views().MoveAntennaMm(2, QStringLiteral("1"), std::nullopt));
  EXPECT_TRUE(Views().StatusText().isEmpty()) << "a good edit clears the reason";
}

// The limit is that of the wavelengths at the model's frequency, after the conversion: 1.1e6 mm
// at 1 GHz is 3669.2 wavelengths and goes in; 30 000 mm at 10 THz is 1 000 692 and does not.
TEST_F(ViewsPaneTest, TheMillimetreLimitIsInWavelengthsAtTheModelsFrequency) {
  ReplaceRows({});
  ASSERT_TRUE(Views().SetFrequencyGhz(1));
  EXPECT_TRUE(Views().AddAntennaMm("1,1e6", "-1.1e6"));
  const TString x = Table().Model().Cell(0, 0);
  EXPECT_NEAR(TextToReal(x.data(), x.size()), WavelengthsFromMm(1.1e6, 1), 1e-12);
  EXPECT_NEAR(TextToReal(x.data(), x.size()), 3669.205, 1e-3);
  ASSERT_TRUE(Views().SetFrequencyGhz(1e4));
  EXPECT_FALSE(Views().AddAntennaMm("30000", "0"));
  EXPECT_TRUE(Views().StatusText().startsWith(QStringLiteral("30000 мм — дальше 1000000 длин волн"))) << Views().StatusText().toStdString();
  EXPECT_FALSE(Views().MoveAntennaMm(0, QStringLiteral("-30000"), std::nullopt));
  EXPECT_TRUE(Views().MoveAntennaMm(0, QStringLiteral("-29000"), std::nullopt)) << "967 340 wavelengths there";
  EXPECT_EQ(Rows().size(), 1u);
}

// The plot stays, out of date until the next sweep, as after typing the same text into the
// table's cell by hand; the figures are the edited table's at once, and no steering is claimed.
TEST_F(ViewsPaneTest, AfterAMillimetreEditThePatternIsStaleAsAfterAHandEdit) {
  ASSERT_TRUE(Views().SetFrequencyGhz(10));
  struct Way { const char* name; std::function<void()> edit; };
  const Way ways[] = {
      {"millimetres", [this] { ASSERT_TRUE(Views().MoveAntennaMm(0, QStringLiteral("-5"), std::nullopt)); }},
      {"by hand",
       [this] {
         Table().Editor().Open(0, 0);
         auto* box = qobject_cast<QLineEdit*>(QApplication::focusWidget());
         ASSERT_NE(box, nullptr);
         const TString text = ShortestCellText(WavelengthsFromMm(-5, 10));
         box->setText(QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())));
         QTest::keyClick(box, Qt::Key_Return);
         QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
       }},
  };
  std::vector<std::string> rows[2];
  for (int i = 0; i < 2; ++i) {
    ReplaceRows({"-0.75;0;0", "-0.25;0;0", "0.25;0;0", "0.75;0;0"});
    SteerTo(60);
    const std::vector<TPointRec> pattern = Pattern();
    ASSERT_FALSE(ReadCharacteristics(scheme_->Door(), instrument_->Array()).Stale);
    ways[i].edit();
    QApplication::processEvents();
    rows[i] = Rows();
    const Characteristics c = ReadCharacteristics(scheme_->Door(), instrument_->Array());
    EXPECT_TRUE(c.Stale) << ways[i].name;
    EXPECT_TRUE(c.Pattern) << ways[i].name;
    EXPECT_FALSE(c.SteeringDirection) << ways[i].name;
    EXPECT_EQ(Pattern().size(), pattern.size()) << ways[i].name << ": the plot is left as it was";
  }
  EXPECT_EQ(rows[0], rows[1]);
  // -5 / 29.9792458
  EXPECT_EQ(rows[0][0].substr(0, rows[0][0].find(';')), "-0.166782047599076");
}

// Boxes open over the row in the main table are written back first and closed: what was typed
// there stays, and cannot later put the old X back.
TEST_F(ViewsPaneTest, AMillimetreEditClosesTheRowsOpenBoxes) {
  ASSERT_TRUE(Views().SetFrequencyGhz(299.792458));  // a wavelength of 1 mm exactly
  Table().Editor().Open(1, 1);
  auto* box = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  ASSERT_NE(box, nullptr);
  box->setText("4");
  ASSERT_TRUE(Views().MoveAntennaMm(1, QStringLiteral("7"), std::nullopt));
  EXPECT_FALSE(Table().Editor().IsOpen());
  EXPECT_EQ(Rows()[1], "7;4;0");
}

}  // namespace

namespace {

// A large array's view is drawn on a worker: shown at once, the window is free while it draws,
// and once it is done the tab's picture is the one the view makes of the array as it is.
TEST_F(ViewsPaneTest, ALargeArraysViewIsDrawnAwayFromTheWindow) {
  ReplaceWithLine(400);
  Views().Show();
  QApplication::processEvents();
  auto* tabs = Views().Widget()->findChild<QTabWidget*>();
  ASSERT_NE(tabs, nullptr);
  tabs->setCurrentIndex(static_cast<int>(ViewName::ScanLoss));
  tabs->currentWidget()->repaint();
  EXPECT_TRUE(Views().Computing());
  instrument_->SettleWork();
  EXPECT_FALSE(Views().Computing());
}

}  // namespace
