#include "instrument/characteristics/characteristics_pane.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QTableView>

#include "analysis/figures/characteristics.h"
#include "instrument/readings/characteristics_source.h"
#include "instrument/characteristics/characteristics_text.h"
#include "instrument/frame/workbench.h"
#include "instrument/program_fixture.h"

namespace {

class CharacteristicsPaneTest : public ProgramTest {
 protected:
  CharacteristicsPane& Characteristics() const { return instrument_->Characteristics(); }
  QWidget* CharacteristicsWidget() const { return Characteristics().Widget(); }

  void OpenByShortcut() {
    Window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Window()));
    QTest::keyClick(Window(), Qt::Key_I, Qt::ControlModifier);
    QApplication::processEvents();
  }
  // What the window shows, by the names of its value labels.
  std::string Shown(const char* name) const {
    QLabel* label = CharacteristicsWidget()->findChild<QLabel*>(name);
    EXPECT_NE(label, nullptr) << name;
    return label != nullptr ? label->text().toStdString() : std::string();
  }
  // The window agrees with the figures read from the network right now.
  void ExpectCurrent() const {
    QApplication::processEvents();
    for (const FigureRow& row : FigureRows(ReadCharacteristics(scheme_->Door(), instrument_->Array())))
      EXPECT_EQ(Shown(row.Name), row.Value) << row.Caption;
  }
  void LineOfEight() {
    ReplaceRows({"-1.75;0;0", "-1.25;0;0", "-0.75;0;0", "-0.25;0;0", "0.25;0;0", "0.75;0;0",
                 "1.25;0;0", "1.75;0;0"});
  }
};

// The pane opens in the workbench, a window of its own; the main window keeps its size, and
// where the screen has room for both (the window tests check it on real screens) it stays
// uncovered.
TEST_F(CharacteristicsPaneTest, ShortcutOpensTheWorkbenchAndLeavesTheMainWindowAlone) {
  const QSize main_before = Window()->size();
  QWidget* bench = instrument_->Bench().Widget();
  EXPECT_FALSE(bench->isVisible());
  OpenByShortcut();
  EXPECT_TRUE(instrument_->Bench().Showing(Workbench::Pane::Characteristics));
  EXPECT_TRUE(CharacteristicsWidget()->isVisible());
  EXPECT_TRUE(bench->isWindow());
  EXPECT_EQ(bench->windowTitle(), QString("Инструмент Tornavex"));
  EXPECT_EQ(Window()->size(), main_before);
  EXPECT_EQ(Shown("countValue"), "3");
  EXPECT_EQ(Shown("peakDirectionValue"), "90°") << "the table's own pattern, before any sweep";
  EXPECT_EQ(Shown("steeringValue"), "—") << "nothing steered yet";
}

// The table's menu opens the window and the generator; the window's shortcut, shown in the
// menu, works with the focus in the table too.
TEST_F(CharacteristicsPaneTest, TheTablesMenuOpensTheWindowAndTheGenerator) {
  QAction* characteristics = Find<QAction>("characteristicsAction");
  EXPECT_EQ(characteristics->shortcut(), CharacteristicsShortcut());
  characteristics->trigger();
  EXPECT_TRUE(CharacteristicsWidget()->isVisible());
  instrument_->Bench().Widget()->hide();
  Window()->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(Window()));
  Table().View()->setFocus();
  QTest::keyClick(Table().View(), Qt::Key_I, Qt::ControlModifier);
  EXPECT_TRUE(CharacteristicsWidget()->isVisible());
  Find<QAction>("addArrayAction")->trigger();
  QApplication::processEvents();
  QWidget* dialog = Find<QWidget>("arrayGeneratorDialog");
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->isVisible());
  dialog->hide();
}

TEST_F(CharacteristicsPaneTest, FollowsEverySweepHoweverItStarted) {
  instrument_->ShowCharacteristics();
  // A click on the plot.
  THIPlotter& plot = scheme_->PlotWindow();
  const QPoint at(plot.Map().PixelX(0.0), plot.Map().PixelY(5.0));
  QTest::mouseClick(plot.Widget(), Qt::LeftButton, Qt::NoModifier, at);
  ExpectCurrent();
  EXPECT_EQ(Shown("steeringValue").substr(0, 2), "90") << "the pixel's value, near 90";
  // Rotation ticks.
  Click("rotateButton");
  // The ticks come from here: the real timer would add its own while events are processed.
  scheme_->RotationTimer().SetEnabled(false);
  scheme_->RotationTimer().HandleTick();
  ExpectCurrent();
  EXPECT_EQ(Shown("steeringValue"), "1°");
  // Enter adds an antenna: the array's figures follow at once.
  Type("leftField", "5");
  Type("rightField", "0");
  Enter("rightField");
  ExpectCurrent();
  EXPECT_EQ(Shown("countValue"), "4");
  EXPECT_EQ(Shown("largestDistanceValue"), "5.67 λ");
  // Clear empties the table and the plot.
  Click("clearButton");
  ExpectCurrent();
  EXPECT_EQ(Shown("peakDirectionValue"), "—");
  EXPECT_EQ(Shown("countValue"), "0");
  EXPECT_EQ(Shown("largestDistanceValue"), "—");
  EXPECT_FALSE(CharacteristicsWidget()->findChild<QPushButton*>("savePatternButton")->isEnabled());
  EXPECT_TRUE(messages_.empty());
}

TEST_F(CharacteristicsPaneTest, LineOfEightSteeredAcrossIt) {
  LineOfEight();
  Steer(90);
  instrument_->ShowCharacteristics();
  EXPECT_EQ(Shown("peakDirectionValue"), "90°");
  EXPECT_EQ(Shown("beamwidthValue"), "12.803°");
  EXPECT_EQ(Shown("sideLobeValue"), "-12.8 дБ (68.931°)");
  EXPECT_EQ(Shown("nullBeamwidthValue"), "28.955°") << "where cos a = ±1/4";
  EXPECT_EQ(Shown("firstNullsValue"), "75.522° (ниже -120 дБ), 104.478° (ниже -120 дБ)");
  EXPECT_EQ(Shown("equalLobesValue"), "270° (зеркальный)");
  EXPECT_TRUE(CharacteristicsWidget()->findChild<QLabel*>("warningText")->isHidden());
  EXPECT_EQ(Shown("countValue"), "8");
  EXPECT_EQ(Shown("largestDistanceValue"), "3.5 λ");
  EXPECT_EQ(Shown("smallestSpacingValue"), "0.5 λ");
  // The plot: the pattern in dB and markers at the peak and the two half-power points.
  THIPlotter& plot = Characteristics().Plot();
  ASSERT_EQ(plot.SeriesCount(), 2);
  EXPECT_EQ(plot.Series(0)->PointCount(), 361);
  EXPECT_EQ(plot.Series(0)->HighestY(), 0.0);
  EXPECT_EQ(plot.Series(0)->LowestY(), -40.0) << "clipped at -40 dB";
  ASSERT_EQ(plot.Series(1)->PointCount(), 3);
  EXPECT_NEAR(plot.Series(1)->Points[1].X, 90.0 - 12.803 / 2, 0.001);
  EXPECT_NEAR(plot.Series(1)->Points[1].Y, -3.01, 0.01);
}

TEST_F(CharacteristicsPaneTest, GratingLobesWarn) {
  ReplaceRows({"-1.5;0;0", "-0.5;0;0", "0.5;0;0", "1.5;0;0"});
  Steer(90);
  instrument_->ShowCharacteristics();
  EXPECT_EQ(Shown("equalLobesValue"), "0°, 180°, 270° (зеркальный)");
  QLabel* warning = CharacteristicsWidget()->findChild<QLabel*>("warningText");
  EXPECT_FALSE(warning->isHidden());
  EXPECT_EQ(warning->text().toStdString(),
            "Внимание: дифракционные лепестки, равные главному (в пределах 1 дБ): 0°, 180°.");
}

TEST_F(CharacteristicsPaneTest, CopiesEveryFigureAndSavesThePattern) {
  LineOfEight();
  Steer(90);
  instrument_->ShowCharacteristics();
  Characteristics().CopyFigures();
  const QStringList copied = QGuiApplication::clipboard()->text().split('\n', Qt::SkipEmptyParts);
  const std::vector<FigureRow> rows = FigureRows(Characteristics().Shown());
  ASSERT_EQ(copied.size(), static_cast<qsizetype>(rows.size()));
  for (size_t i = 0; i < rows.size(); ++i)
    EXPECT_EQ(copied[i].toStdString(), rows[i].Caption + ": " + rows[i].Value);

  const QString file = QDir(work_dir_.path()).filePath("диаграмма.csv");
  ASSERT_TRUE(Characteristics().SavePattern(file));
  QFile saved(file);
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  const QStringList lines = QString::fromUtf8(saved.readAll()).split('\n', Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 362);
  EXPECT_EQ(lines[0], QString("Направление (°),Амплитуда,Уровень (дБ)"));
  EXPECT_TRUE(lines[91].startsWith("90,10,")) << lines[91].toStdString();
  EXPECT_FALSE(Characteristics().SavePattern(QDir(work_dir_.path()).filePath("no/such/dir.csv")));
}

TEST_F(CharacteristicsPaneTest, AHiddenWindowCatchesUpWhenOpened) {
  OpenByShortcut();
  instrument_->Bench().Widget()->hide();
  Steer(45);
  QApplication::processEvents();
  EXPECT_EQ(Shown("steeringValue"), "—") << "nothing is read while hidden";
  instrument_->ShowCharacteristics();  // as the table's context menu will
  ASSERT_TRUE(CharacteristicsWidget()->isVisible());
  EXPECT_EQ(Shown("steeringValue"), "45°");
  ExpectCurrent();
}

// After the table changes the figures of the old sweep are withheld, and the window says why,
// until the next sweep.
// An edit after the sweep: the figures are the edited table's at once, no steering is claimed
// for phases that are no longer one, and the window says the main plot is out of date until
// the next sweep.
TEST_F(CharacteristicsPaneTest, AfterAnEditTheFiguresFollowAndThePlotIsSaidToBeOld) {
  LineOfEight();
  Steer(90);
  instrument_->ShowCharacteristics();
  QLabel* status = CharacteristicsWidget()->findChild<QLabel*>("statusText");
  EXPECT_TRUE(status->isHidden());
  TData row = MakeString("2.25;0;0");
  Table().AddRow(row, 0);
  QApplication::processEvents();
  EXPECT_NE(Shown("beamwidthValue"), "—");
  EXPECT_EQ(Shown("steeringValue"), "—");
  EXPECT_EQ(Shown("countValue"), "9");
  ExpectCurrent();
  EXPECT_FALSE(status->isHidden());
  EXPECT_EQ(status->text().toStdString(),
            "Таблица изменилась после расчёта диаграммы: кривая главного окна обновится при следующем "
            "повороте луча, характеристики — уже по текущей таблице.");
  EXPECT_NE(QGuiApplication::clipboard(), nullptr);
  Steer(90);
  QApplication::processEvents();
  EXPECT_TRUE(status->isHidden());
  EXPECT_NE(Shown("beamwidthValue"), "—");
  ExpectCurrent();
}

// A long line's figures come from the worker; meanwhile the window says so, and a newer sweep
// overtakes an older computation.
TEST_F(CharacteristicsPaneTest, LargeArraysAreMeasuredAwayFromTheWindow) {
  std::vector<std::string> rows;
  for (int k = 0; k < 400; ++k) rows.push_back(std::to_string(0.5 * k) + ";0;0");
  std::vector<const char*> texts;
  for (const std::string& row : rows) texts.push_back(row.c_str());
  ReplaceRows(texts);
  instrument_->ShowCharacteristics();
  Steer(60);
  QApplication::processEvents();
  Steer(90);
  QApplication::processEvents();
  EXPECT_TRUE(Characteristics().Computing());
  QLabel* status = CharacteristicsWidget()->findChild<QLabel*>("statusText");
  EXPECT_EQ(status->text().toStdString(), "Характеристики диаграммы вычисляются…");
  EXPECT_EQ(Shown("peakDirectionValue"), "—");
  EXPECT_EQ(Shown("countValue"), "400");
  EXPECT_TRUE(QTest::qWaitFor([&] { return !Characteristics().Computing(); }, 60000));
  EXPECT_EQ(Shown("peakDirectionValue"), "90°") << "the newer steering's";
  EXPECT_TRUE(status->isHidden());
  ExpectCurrent();
}

TEST_F(CharacteristicsPaneTest, EscapeClosesAndTheWindowGrowsAndShrinks) {
  OpenByShortcut();
  QWidget* window = CharacteristicsWidget();
  EXPECT_LE(window->minimumWidth(), 600);
  EXPECT_LE(window->minimumHeight(), 300);
  EXPECT_GT(window->maximumWidth(), 2000) << "resizable";
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  QTest::keyClick(window, Qt::Key_Escape);
  QApplication::processEvents();
  EXPECT_FALSE(window->isVisible());
}

}  // namespace
