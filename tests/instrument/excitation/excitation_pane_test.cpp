#include "instrument/excitation/excitation_pane.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QProgressDialog>
#include <QTableView>
#include <QTimer>

#include <sys/stat.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "analysis/pattern/excited_pattern.h"
#include "instrument/excitation/excitation_text.h"
#include "instrument/excitation/hardware_beam_table_save.h"
#include "instrument/instrument.h"
#include "instrument/frame/shown_number.h"
#include "instrument/frame/workbench.h"
#include "instrument/views/views_pane.h"
#include "instrument/program_fixture.h"

namespace {

// The figures' text as the pane copies it, from a reading made here.
std::string ExcitationFiguresOf(const ExcitationReading& reading) {
  std::string text;
  for (const ExcitationFigureRow& row : ExcitationFigureRows(reading.Figures, reading.Pattern))
    text += row.Caption + ": " + row.Value + "\n";
  return text;
}

class ExcitationPaneTest : public ProgramTest {
 protected:
  ExcitationPane& Excitation() const { return instrument_->Excitation(); }
  // A line of `count` antennas half a wavelength apart along X, steered to `degrees`.
  void Line(int count, int degrees) {
    ReplaceWithLine(count);
    Steer(degrees);
  }
  std::string Shown(const char* label) const {
    return Excitation().Widget()->findChild<QLabel*>(label)->text().toStdString();
  }
  std::string File(const QString& name) const {
    std::ifstream in(QDir(work_dir_.path()).filePath(name).toStdString(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }

};

TEST_F(ExcitationPaneTest, TheTablesMenuAndTheShortcutOpenIt) {
  QAction* action = Find<QAction>("excitationAction");
  ASSERT_NE(action, nullptr);
  EXPECT_EQ(action->shortcut(), ExcitationShortcut());
  action->trigger();
  EXPECT_TRUE(Excitation().Widget()->isVisible());
  instrument_->Bench().Widget()->hide();
  Window()->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(Window()));
  Table().View()->setFocus();
  QTest::keyClick(Table().View(), Qt::Key_E, Qt::ControlModifier);
  EXPECT_TRUE(Excitation().Widget()->isVisible());
  // From the X field too, which has the focus when the program starts and would take Ctrl+E.
  instrument_->Bench().Widget()->hide();
  Window()->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(Window()));
  auto* x_field = Window()->findChildren<QLineEdit*>().value(0);
  ASSERT_NE(x_field, nullptr);
  x_field->setFocus();
  QTest::keyClick(x_field, Qt::Key_E, Qt::ControlModifier);
  EXPECT_TRUE(Excitation().Widget()->isVisible());
}

// With every setting at its default the drive is the table's: its phases, unit amplitudes.
TEST_F(ExcitationPaneTest, DefaultsDriveTheTablesPhases) {
  Steer(30);
  const ExcitationReading reading = Excitation().Read(false);
  ASSERT_EQ(reading.Drive.Quantised.size(), 3u);
  for (size_t k = 0; k < 3; ++k) {
    EXPECT_EQ(reading.Drive.Quantised[k].RadiatedPhaseDeg, std::stod(Phase(static_cast<int>(k))));
    EXPECT_EQ(reading.Drive.Quantised[k].Amplitude, 1.0);
  }
  // And the pattern is the network's sweep.
  const ExcitedPattern pattern(reading.Drive.Positions, reading.Drive.Quantised, reading.Drive.Excitation.Element);
  for (size_t a = 0; a < Pattern().size(); a += 15)
    EXPECT_NEAR(pattern.Radius(static_cast<double>(a)), std::hypot(Pattern()[a].X, Pattern()[a].Y), 1e-9) << a;
}

TEST_F(ExcitationPaneTest, SettingsShowInTheControlsAndTheFigures) {
  Line(16, 70);
  Excitation().Show();
  Excitation().SetTaper({TaperKind::Taylor, 1, 0, 4, 30});
  Excitation().SetShifterBits(3);
  QWidget* w = Excitation().Widget();
  EXPECT_EQ(w->findChild<QComboBox*>("taperChoice")->currentIndex(), 4);
  EXPECT_EQ(w->findChild<QSpinBox*>("shifterBitsField")->value(), 3);
  EXPECT_TRUE(w->findChild<QWidget*>("sidelobeField")->isEnabled());
  EXPECT_FALSE(w->findChild<QWidget*>("pedestalField")->isEnabled());
  EXPECT_EQ(Shown("taperEfficiencyValue"), "-0.689 дБ");  // 10 log10 0.8534
  EXPECT_NE(Shown("quantisationLossValue"), "нет");
  EXPECT_NE(Shown("beamwidthValue"), "нет");
  EXPECT_NE(Shown("sidelobeValue"), "нет");
  // The two patterns are drawn: ideal grey under quantised blue.
  EXPECT_EQ(Excitation().Plot().SeriesCount(), 2);
  EXPECT_GT(Excitation().Plot().Series(1)->PointCount(), 360);
  // Choosing in the controls changes the settings.
  w->findChild<QComboBox*>("taperChoice")->setCurrentIndex(2);
  EXPECT_EQ(instrument_->Array().Feed().ArrayTaper.Kind, TaperKind::Hamming);
}

TEST_F(ExcitationPaneTest, ARefusedTaperSaysWhy) {
  Excitation().Show();
  Excitation().SetTaper({TaperKind::Chebyshev, 1, 0, 4, 30});
  ReplaceRows({"0;0;0", "1;0;0", "0.5;0.8;0"});
  Steer(0);
  Excitation().Refresh();
  auto* refusal = Excitation().Widget()->findChild<QLabel*>("refusalText");
  EXPECT_TRUE(refusal->isVisible());
  EXPECT_NE(refusal->text().indexOf("Дольфа"), -1);
  EXPECT_EQ(Shown("directivityValue"), "нет");
}

TEST_F(ExcitationPaneTest, AntennaStatesFollowTableRows) {
  Line(4, 90);
  EXPECT_TRUE(Excitation().SetAntenna(2, {0.5, false, 10}));
  EXPECT_FALSE(Excitation().SetAntenna(4, {}));
  const ExcitationReading reading = Excitation().Read(false);
  EXPECT_FALSE(reading.Drive.Quantised[2].On);
  EXPECT_EQ(reading.Drive.Quantised[2].Amplitude, 0.0);
  EXPECT_EQ(reading.Drive.Quantised[1].Amplitude, 1.0);
  Excitation().Show();
  auto* table = Excitation().Widget()->findChild<QTableView*>("antennaExcitationTable");
  ASSERT_NE(table, nullptr);
  QAbstractItemModel& cells = *table->model();
  ASSERT_EQ(cells.rowCount(), 4);
  EXPECT_EQ(cells.index(2, 2).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
  cells.setData(cells.index(1, 1), "0,25");  // typed with a decimal comma
  EXPECT_DOUBLE_EQ(Excitation().AntennaAt(1).Amplitude, 0.25);
  cells.setData(cells.index(1, 1), "abc");
  EXPECT_DOUBLE_EQ(Excitation().AntennaAt(1).Amplitude, 0.25);
  EXPECT_EQ(cells.index(1, 1).data().toString(), "0.25");
}

// The table shows the current beam's drive as the beam table writes it, whatever its order; an
// edit in a sorted table goes to the antenna of its row, and Ctrl+C copies the order shown.
TEST_F(ExcitationPaneTest, TheDrivesTableShowsWhatTheBeamTableWrites) {
  Line(8, 30);
  Excitation().SetTaper({TaperKind::Taylor, 1, 0, 4, 30});
  Excitation().SetShifterBits(5);
  Excitation().SetAttenuator(4, 1.0);
  Excitation().Show();
  ASSERT_TRUE(Excitation().ExportBeams("beam.csv", {30}, BeamTableLayout::Long, false).Written);
  std::istringstream file(File("beam.csv"));
  std::string line;
  std::getline(file, line);
  ASSERT_EQ(line, "direction,antenna,x,y,phase_deg,phase_code,amplitude,attenuation_db,attenuator_code,on");
  auto* view = Excitation().Widget()->findChild<QTableView*>("antennaExcitationTable");
  ASSERT_NE(view, nullptr);
  QAbstractItemModel& cells = *view->model();
  ASSERT_EQ(cells.rowCount(), 8);
  const auto cell = [&](int row, int column) { return cells.index(row, column).data().toString().toStdString(); };
  const auto raw = [&](int row, int column) { return cells.index(row, column).data(Qt::UserRole).toDouble(); };
  bool tapered = false;
  for (int row = 0; std::getline(file, line); ++row) {
    std::vector<std::string> f;
    std::stringstream fields(line);
    for (std::string field; std::getline(fields, field, ',');) f.push_back(field);
    ASSERT_EQ(f.size(), 10u) << line;
    EXPECT_EQ(cell(row, 0), "Ант" + f[1]);
    EXPECT_EQ(cell(row, 5), f[4]) << line;  // the phase as written
    EXPECT_EQ(cell(row, 6), f[5]);
    EXPECT_NEAR(raw(row, 4), std::stod(f[6]), 5e-7) << line;  // the file's six digits
    EXPECT_NEAR(raw(row, 7), std::stod(f[7]), 5e-7) << line;
    EXPECT_EQ(cell(row, 8), f[8]);
    tapered = tapered || std::stod(f[6]) < 0.9;
  }
  EXPECT_TRUE(tapered);  // the edge antennas are not "1"

  view->sortByColumn(5, Qt::DescendingOrder);
  const std::string first = cell(0, 0);
  ASSERT_NE(first, "Ант0");
  cells.setData(cells.index(0, 1), "0.5");
  const int antenna = std::stoi(first.substr(std::string("Ант").size()));
  EXPECT_DOUBLE_EQ(Excitation().AntennaAt(antenna).Amplitude, 0.5);
  EXPECT_DOUBLE_EQ(Excitation().AntennaAt(0).Amplitude, 1.0);
  // The key goes to the shortcuts of the active window first: the workbench's, as a person
  // clicking into the table makes it.
  QApplication::setActiveWindow(view->window());
  view->setFocus();
  QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
  const QStringList copied = QGuiApplication::clipboard()->text().split('\n');
  ASSERT_GE(copied.size(), 9) << copied.join("\n").toStdString();
  EXPECT_TRUE(copied[0].startsWith("Антенна\t")) << copied.join("\n").toStdString();
  for (int row = 0; row < 8; ++row)
    EXPECT_TRUE(copied[row + 1].startsWith(QString::fromStdString(cell(row, 0)) + "\t")) << row;
}

// A large array's figures come from a worker: the drives are the current ones at once, the last
// figures stay meanwhile and are said to be the previous ones, and the newest change wins.
// Steered above the plane, the window's directivity, loss, pointing and lobe are those at the
// beam, as metrics gives them, and the pattern's rows say they are of the plane.
TEST_F(ExcitationPaneTest, ABeamAboveThePlaneShowsItsOwnFigures) {
  Line(16, 90);
  Excitation().Show();
  Excitation().SetShifterBits(3);
  ASSERT_TRUE(instrument_->Views().SteerSpace({30, 45}));
  QApplication::processEvents();
  const ExcitationReading reading = Excitation().Read(true);
  ASSERT_TRUE(reading.Space);
  const std::string text = Excitation().FiguresText();
  EXPECT_NE(text.find("КНД по сфере в направлении луча: " + ShownFixed(reading.Space->DirectivityDbi, 3) + " дБи"),
            std::string::npos) << text;
  EXPECT_NE(text.find("Ошибка наведения: " + ShownFixed(reading.Space->PointingErrorDeg, 4) + "°"),
            std::string::npos) << text;
  EXPECT_NE(text.find("Направление максимума в плоскости: "), std::string::npos) << text;
  // The window's own captions say it too, not only the copied text.
  QStringList captions;
  for (const QLabel* label : Excitation().Widget()->findChildren<QLabel*>()) captions << label->text();
  EXPECT_TRUE(captions.contains("КНД по сфере в направлении луча:")) << captions.join(" | ").toStdString();
  EXPECT_TRUE(captions.contains("Направление максимума в плоскости:"));
}

TEST_F(ExcitationPaneTest, LargeArraysAreMeasuredAwayFromTheWindow) {
  Line(400, 90);
  Excitation().Show();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !Excitation().Computing(); }, 60000));
  const std::string before = Shown("peakDirectionValue");
  Excitation().SetShifterBits(3);
  Steer(60);
  QApplication::processEvents();
  Steer(80);
  QApplication::processEvents();
  auto* status = Excitation().Widget()->findChild<QLabel*>("excitationStatus");
  if (Excitation().Computing()) {
    EXPECT_TRUE(status->isVisible());
    EXPECT_NE(status->text().indexOf("прежние"), -1);
    EXPECT_EQ(Shown("peakDirectionValue"), before);
  }
  auto* view = Excitation().Widget()->findChild<QTableView*>("antennaExcitationTable");
  ASSERT_NE(view, nullptr);
  // The drives table has the newest drive (its 3-bit codes, steered to 80) while the figures run.
  const ExcitationReading now = Excitation().Read(false);
  for (int row : {0, 1, 399})
    EXPECT_EQ(view->model()->index(row, 6).data().toString().toStdString(),
              std::to_string(now.Drive.Quantised[static_cast<size_t>(row)].PhaseCode)) << row;
  ASSERT_TRUE(QTest::qWaitFor([&] { return !Excitation().Computing(); }, 60000));
  EXPECT_TRUE(status->isHidden());
  EXPECT_EQ(Shown("peakDirectionValue").substr(0, 3), "80.") << Shown("peakDirectionValue");
  EXPECT_EQ(Excitation().FiguresText(), ExcitationFiguresOf(Excitation().Read(true)));
}

TEST_F(ExcitationPaneTest, ElementTableFromAFile) {
  {
    std::ofstream out(QDir(work_dir_.path()).filePath("element.txt").toStdString());
    out << "0;0\n90;-6\n180;-20\n270;-6\n";
  }
  EXPECT_EQ(Excitation().LoadElementTable("element.txt"), "");
  EXPECT_EQ(instrument_->Array().Feed().Element.Kind, ElementKind::Table);
  EXPECT_NEAR(instrument_->Array().Feed().Element.Level(45), std::pow(10.0, -3.0 / 20), 1e-12);
  {
    std::ofstream out(QDir(work_dir_.path()).filePath("bad.txt").toStdString());
    out << "0;0\n90;minus\n";
  }
  EXPECT_EQ(Excitation().LoadElementTable("bad.txt"), "Строка 2: это не число.");
  EXPECT_EQ(instrument_->Array().Feed().Element.Points.size(), 4u);  // the good table stays
  EXPECT_NE(Excitation().LoadElementTable("missing.txt"), "");
}

// The table opens as a layout does: regular files only, at once, with the reason.
TEST_F(ExcitationPaneTest, ElementTableOpensLikeALayoutFile) {
  const QDir dir(work_dir_.path());
  ASSERT_TRUE(dir.mkdir("folder"));
  ASSERT_EQ(::mkfifo(dir.filePath("pipe").toLocal8Bit().constData(), 0600), 0);
  const auto write = [&](const char* name, const std::string& bytes) {
    std::ofstream(dir.filePath(name).toStdString(), std::ios::binary) << bytes;
  };
  write("marked.txt", "\xEF\xBB\xBF" "0;0\r\n90;-6\r\n180;-20\r\n270;-6\r\n");
  write("loud.txt", "0;0\n90;99999\n");
  EXPECT_EQ(Excitation().LoadElementTable("marked.txt"), "");
  EXPECT_EQ(instrument_->Array().Feed().Element.Points.size(), 4u);
  EXPECT_EQ(Excitation().LoadElementTable("folder"), "Не удалось открыть файл folder: это папка, а не файл.");
  EXPECT_EQ(Excitation().LoadElementTable("pipe"),
            "Не удалось открыть файл pipe: это не обычный файл (канал, устройство или сокет).");
  EXPECT_EQ(Excitation().LoadElementTable("gone.txt"), "Не удалось открыть файл gone.txt: такого файла нет.");
  EXPECT_EQ(Excitation().LoadElementTable("loud.txt"), "Строка 2: уровень вне пределов от −200 до +100 дБ.");
  EXPECT_EQ(instrument_->Array().Feed().Element.Points.size(), 4u) << "the good table stays";
  write("big.txt", std::string(1 << 20, '\n') + "0;0\n");
  EXPECT_EQ(Excitation().LoadElementTable("big.txt"), "Файл диаграммы больше 1 МБ.");
}

TEST_F(ExcitationPaneTest, ExportWritesAndAFailedOneKeepsTheOldFile) {
  Line(8, 90);
  Excitation().SetShifterBits(4);
  const BeamExportResult written = Excitation().ExportBeams("beams.csv", {0, 45, 90}, BeamTableLayout::Matrix, false);
  EXPECT_TRUE(written.Written) << written.Why;
  const std::string bytes = File("beams.csv");
  EXPECT_EQ(bytes.substr(0, bytes.find('\n')), "direction,p0,p1,p2,p3,p4,p5,p6,p7,a0,a1,a2,a3,a4,a5,a6,a7");
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 4);
  // A refused taper writes nothing and says why; the old file stays as it was.
  Excitation().SetTaper({TaperKind::Chebyshev, 1, 0, 4, 30});
  Excitation().SetAntenna(0, {});
  ReplaceRows({"0;0;0", "1;0;0", "0.5;0.8;0"});
  const BeamExportResult refused = Excitation().ExportBeams("beams.csv", {0}, BeamTableLayout::Long, false);
  EXPECT_FALSE(refused.Written);
  EXPECT_NE(refused.Why.find("Дольфа"), std::string::npos);
  EXPECT_EQ(File("beams.csv"), bytes);
  // So does a file that cannot be written.
  Excitation().SetTaper({});
  const BeamExportResult failed = Excitation().ExportBeams("no-such-folder/beams.csv", {0}, BeamTableLayout::Long, false);
  EXPECT_FALSE(failed.Written);
  EXPECT_NE(failed.Why.find("beams.csv"), std::string::npos);
}

// A long export shows its progress; Cancel stops it and the old file stays whole.
TEST_F(ExcitationPaneTest, CancelledExportKeepsTheOldFile) {
  const std::string path = QDir(work_dir_.path()).filePath("beams.csv").toStdString();
  {
    std::ofstream out(path);
    out << "old\n";
  }
  std::vector<PlanePoint> antennas;
  for (int k = 0; k < 1000; ++k) antennas.push_back({0.5 * k, 0});
  std::vector<double> directions;
  for (int d = 0; d < 3600; ++d) directions.push_back(d * 0.1);
  bool seen = false;
  QTimer::singleShot(50, Window(), [&] {
    auto* progress = Window()->findChild<QProgressDialog*>("beamExportProgress");
    seen = progress != nullptr;
    if (progress != nullptr) progress->cancel();
  });
  const BeamExportResult result =
      ExportBeamTable(Window(), path, antennas, ArrayExcitation{}, directions, BeamTableLayout::Long);
  EXPECT_TRUE(seen);
  EXPECT_TRUE(result.Cancelled);
  EXPECT_FALSE(result.Written);
  EXPECT_EQ(File("beams.csv"), "old\n");
}

}  // namespace
