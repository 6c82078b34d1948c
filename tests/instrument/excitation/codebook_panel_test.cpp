// The excitation pane's codebook part, its menu entries and the views' tab of the chips, on the
// whole program through its widgets.
#include "instrument/excitation/codebook_panel.h"

#include <QApplication>
#include <QAction>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QFile>
#include <QLabel>
#include <QTabWidget>
#include <QTableWidget>

#include "analysis/array/array_model.h"
#include "analysis/excitation/excitation.h"
#include "instrument/excitation/codebook_export_dialog.h"
#include "instrument/excitation/excitation_pane.h"
#include "instrument/frame/workbench.h"
#include "instrument/frame/main_menu.h"
#include "instrument/program_fixture.h"
#include "instrument/table/layout_actions.h"
#include "instrument/table/table_history.h"
#include "instrument/views/realised_pattern_view.h"
#include "instrument/views/views_pane.h"

namespace {

constexpr const char* kProfile =
    "# Tornavex chip profile\nname: 4-channel receive beamformer\nchannels: 4\nbeam-memory: 121\n"
    "phase: 6 bits\ngain: 5 bits 0.5 dB\n";

class CodebookPanelTest : public ProgramTest {
 protected:
  CodebookPanel& Panel() const { return instrument_->Excitation().Codebook(); }
  ArrayModel& Model() const { return instrument_->Array(); }
  // A line of `count` antennas half a wavelength apart along X, steered to `degrees`.
  void Line(int count, int degrees) {
    ReplaceWithLine(count);
    Steer(degrees);
    Settle();
  }
  std::string Write(const char* name, const std::string& bytes) const {
    const QString path = QDir(work_dir_.path()).filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    return path.toStdString();
  }
  // The queued refreshes run, as after a person's action.
  static void Settle() { QApplication::processEvents(); }
  QLabel* Label(const char* name) const { return Panel().Widget()->findChild<QLabel*>(name); }
  void Run(const char* menu_path) {
    QAction* action = instrument_->Menu().Find(QString::fromUtf8(menu_path));
    ASSERT_NE(action, nullptr) << menu_path;
    action->trigger();
    Settle();
  }
};

// Shown with the pane, the part says what is missing, then gives every antenna's codes for the
// beam the table holds: the shifter's rounding of the table's phase, full gain on a uniform line.
TEST_F(CodebookPanelTest, ShowsWhatIsMissingThenTheRealisedDrive) {
  Line(8, 30);
  Run("Инструмент/Микросхемы и кодовая книга");
  ASSERT_TRUE(Panel().Widget()->isVisible());
  EXPECT_EQ(Label("codebookRefusal")->text().toStdString(), "Профиль микросхемы не открыт.");
  EXPECT_EQ(Panel().OpenProfile(Write("chip.txt", kProfile)), "");
  Run("Инструмент/Каналы по порядку таблицы");
  Settle();
  EXPECT_FALSE(Label("codebookRefusal")->isVisible());
  const auto* drive = Panel().Widget()->findChild<QTableWidget*>("codebookDriveTable");
  ASSERT_EQ(drive->rowCount(), 8);
  for (int k = 0; k < 8; ++k) {
    EXPECT_EQ(drive->item(k, 1)->text().toInt(), k / 4);
    EXPECT_EQ(drive->item(k, 2)->text().toInt(), k % 4);
    EXPECT_EQ(drive->item(k, 3)->text().toInt(), SetShifter(Model().Antennas()[k].PhaseDeg, 6).Code) << k;
    EXPECT_EQ(drive->item(k, 4)->text(), "0");
    EXPECT_EQ(drive->item(k, 5)->text(), "1");
  }
  EXPECT_NE(Label("codebookPhaseError")->text().toStdString(), "нет");
  EXPECT_NE(Label("chipSetupText")->text().toStdString().find("«chip.txt», «4-channel receive beamformer»"),
            std::string::npos);
}

// A map's channels go with their antennas through a deletion and come back with undo; while the
// rows differ from the file's, the part says so.
TEST_F(CodebookPanelTest, AMapFollowsItsAntennasThroughDeleteAndUndo) {
  Line(4, 30);
  instrument_->ShowExcitation();
  ASSERT_EQ(Panel().OpenProfile(Write("chip.txt", kProfile)), "");
  ASSERT_EQ(Panel().OpenChannelMap(Write("map.csv", "0,1,3\n1,1,2\n2,0,1\n3,0,0\n")), "");
  const std::vector<std::optional<ChannelSlot>> read = Model().Channels();
  Settle();
  EXPECT_FALSE(Label("codebookNotes")->isVisible());

  instrument_->Layout().DeleteRows({1});
  Settle();
  EXPECT_EQ(Model().Channels(), (std::vector<std::optional<ChannelSlot>>{read[0], read[2], read[3]}));
  EXPECT_TRUE(Label("codebookNotes")->isVisible());
  EXPECT_NE(Label("codebookNotes")->text().toStdString().find("«map.csv» больше не совпадает с таблицей"),
            std::string::npos);

  instrument_->History().Undo();
  Settle();
  EXPECT_EQ(Model().Channels(), read);
  EXPECT_FALSE(Label("codebookNotes")->isVisible());
  instrument_->History().Redo();
  EXPECT_EQ(Model().Channels(), (std::vector<std::optional<ChannelSlot>>{read[0], read[2], read[3]}));
}

// The views' tab of the chips draws the realised pattern over the wanted one once there is a
// codebook, and says why not before.
TEST_F(CodebookPanelTest, TheViewsShowTheRealisedPatternOverTheWantedOne) {
  Line(8, 30);
  const auto* tabs = instrument_->Views().Widget()->findChild<QTabWidget*>();
  ASSERT_NE(tabs, nullptr);
  EXPECT_EQ(tabs->tabText(tabs->count() - 1), "Микросхемы");
  const ViewPicture refused = RealisedPatternView(PictureFrame(QSize(760, 500), QApplication::font()), Model(), 50);
  EXPECT_TRUE(refused.Lines.empty());
  ASSERT_GE(refused.Texts.size(), 2u);
  EXPECT_EQ(refused.Texts[1].Text, "Профиль микросхемы не открыт.");
  ASSERT_EQ(Panel().OpenProfile(Write("chip.txt", kProfile)), "");
  Panel().UseTableOrder();
  const ViewPicture drawn = RealisedPatternView(PictureFrame(QSize(760, 500), QApplication::font()), Model(), 50);
  size_t curves = 0;
  for (const PictureLine& line : drawn.Lines)
    if (line.Points.size() > 1000) ++curves;
  EXPECT_EQ(curves, 2u) << "the wanted and the realised pattern, each sampled every quarter degree";
}

// The menu's export asks for the beams and the folder in a dialog that leaves the program
// running; accepted, it writes the set and the workbench notes it.
TEST_F(CodebookPanelTest, TheMenusExportAsksForTheBeamsAndTheFolder) {
  Line(8, 30);
  ASSERT_EQ(Panel().OpenProfile(Write("chip.txt", kProfile)), "");
  Panel().UseTableOrder();
  Run("Инструмент/Записать кодовую книгу…");
  auto* dialog = Panel().Widget()->findChild<CodebookExportDialog*>("codebookExportDialog");
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->isVisible());
  dialog->findChild<QComboBox*>("codebookBeamsChoice")->setCurrentIndex(1);
  dialog->findChild<QDoubleSpinBox*>("codebookFirstTo")->setValue(10);
  dialog->findChild<QDoubleSpinBox*>("codebookPhiStep")->setValue(90);
  const QString folder = QDir(work_dir_.path()).filePath("set");
  dialog->findChild<QLineEdit*>("codebookFolderField")->setText(folder);
  dialog->accept();
  Settle();
  QFile order(QDir(folder).filePath("load_order.csv"));
  ASSERT_TRUE(order.open(QIODevice::ReadOnly));
  EXPECT_TRUE(order.readAll().endsWith("page,first_beam,last_beam,start_index,stop_index\n0,0,8,0,8\n"))
      << "theta 0 once, then 5 and 10 at phi 0, 90, 180 and 270";
  EXPECT_TRUE(QFile::exists(QDir(folder).filePath("chip_01.csv")));
  EXPECT_NE(instrument_->Bench().StatusText().toStdString().find("2 микросхемы × 9 лучей"), std::string::npos)
      << instrument_->Bench().StatusText().toStdString();
}

}  // namespace
