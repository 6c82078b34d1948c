// Solver element files brought into the array through the instrument: a list opened as the
// table, each antenna's own pattern travelling with its row through deletes, undo and copies,
// and refusals that change nothing.
#include "instrument/table/element_files.h"

#include <QApplication>
#include <QDir>
#include <QLabel>

#include "analysis/analytic_fields.h"
#include "analysis/array/array_model.h"
#include "analysis/layout_files/field_file_texts.h"
#include "instrument/excitation/excitation_pane.h"
#include "instrument/instrument.h"
#include "instrument/program_fixture.h"
#include "instrument/table/layout_actions.h"
#include "instrument/table/table_history.h"

namespace {

class ElementFilesTest : public ProgramTest {
 protected:
  std::string Path(const std::string& name) const { return QDir(work_dir_.path()).filePath(name.c_str()).toStdString(); }

  // A 4 x 4 list at 10 GHz, 15 mm apart, each antenna's field its own multiple of a dipole's.
  std::string WriteList(double z_m = 0.0) {
    std::string list = "Source Name  File Name  X  Y  Z\n";
    for (int k = 0; k < 16; ++k) {
      const std::string name = "e" + std::to_string(k);
      const double factor = 1.0 + 0.05 * k;
      field_texts::WriteFile(Path(name + ".ffd"),
                             field_texts::Ffd(analytic::ShortDipoleX, {10.0}, {{1e10, factor}}));
      list += name + " " + name + " " + std::to_string(0.015 * (k % 4)) + " " + std::to_string(0.015 * (k / 4)) + " " +
              std::to_string(k == 5 ? z_m : 0.0) + "\n";
    }
    field_texts::WriteFile(Path("array.txt"), list);
    return Path("array.txt");
  }
  ArrayModel& Model() const { return instrument_->Array(); }
  std::vector<const ElementSource*> Patterns() const {
    std::vector<const ElementSource*> patterns;
    for (const ModelAntenna& a : Model().Antennas()) patterns.push_back(a.Embedded.get());
    return patterns;
  }
  void EndOfAction() { QApplication::processEvents(); }
};

TEST_F(ElementFilesTest, AListOpensAsTheArrayInWavelengthsAtItsFrequency) {
  Model().SetFrequencyGhz(12.0);
  const ElementFileOutcome outcome = instrument_->Elements().OpenElementList(WriteList());
  ASSERT_TRUE(outcome.Ok()) << outcome.Refusal;
  EXPECT_DOUBLE_EQ(Model().FrequencyGhz(), 10.0);
  ASSERT_EQ(Model().Rows(), 16);
  const double wavelength_m = 299792458.0 / 1e10;
  EXPECT_NEAR(Model().Antennas()[7].Position.X, 0.045 / wavelength_m, 1e-12);
  EXPECT_NEAR(Model().Antennas()[7].Position.Y, 0.015 / wavelength_m, 1e-12);
  for (int k = 0; k < 16; ++k) {
    ASSERT_NE(Model().Antennas()[k].Embedded, nullptr);
    EXPECT_NEAR(Model().Antennas()[k].Embedded->Field().PeakMagnitude(), 1.0 + 0.05 * k, 1e-6);
  }
}

// Each pattern goes with its row, as its drive does; rows added later take the array's element.
TEST_F(ElementFilesTest, OwnPatternsFollowTheirRowsThroughDeleteUndoAndCopies) {
  EndOfAction();
  ASSERT_TRUE(instrument_->Elements().OpenElementList(WriteList()).Ok());
  EndOfAction();
  const std::vector<const ElementSource*> opened = Patterns();
  instrument_->Layout().DeleteRows({0, 5});
  EndOfAction();
  std::vector<const ElementSource*> kept = opened;
  kept.erase(kept.begin() + 5);
  kept.erase(kept.begin());
  EXPECT_EQ(Patterns(), kept);
  instrument_->History().Undo();
  EndOfAction();
  EXPECT_EQ(Patterns(), opened);
  instrument_->History().Redo();
  EndOfAction();
  EXPECT_EQ(Patterns(), kept);

  LayoutActions& layout = instrument_->Layout();
  const TString copied = layout.CopyText({2, 3});
  ASSERT_TRUE(layout.Paste(std::string(copied.data(), copied.size())));
  EndOfAction();
  ASSERT_TRUE(layout.Paste("0;0;0\n"));
  EndOfAction();
  std::vector<const ElementSource*> pasted = kept;
  pasted.insert(pasted.end(), {kept[2], kept[3], nullptr});
  EXPECT_EQ(Patterns(), pasted);
}

// The list's line and reason are named, and the table and the array stay as they were.
TEST_F(ElementFilesTest, AnAntennaOffThePlaneRefusesTheListWhole) {
  const std::vector<ModelAntenna> before = Model().Antennas();
  const double wavelength_m = 299792458.0 / 1e10;
  const ElementFileOutcome outcome = instrument_->Elements().OpenElementList(WriteList(0.002 * wavelength_m));
  ASSERT_FALSE(outcome.Ok());
  EXPECT_NE(outcome.Refusal.find("array.txt"), std::string::npos) << outcome.Refusal;
  EXPECT_NE(outcome.Refusal.find("Строка 7"), std::string::npos) << outcome.Refusal;
  EXPECT_NE(outcome.Refusal.find("вне плоскости"), std::string::npos) << outcome.Refusal;
  EXPECT_EQ(Model().Antennas(), before);
  EXPECT_DOUBLE_EQ(Model().FrequencyGhz(), kDefaultFrequencyGhz);
}

// A far-field file of any kind becomes the element of every antenna; what is no far field at
// all is said so, for the window to read it as an in-plane table.
TEST_F(ElementFilesTest, AFileBecomesTheArraysElementAndAnythingElseIsTold) {
  field_texts::WriteFile(Path("dipole.csv"),
                         field_texts::Csv(analytic::ShortDipoleX, {5.0}, field_texts::CsvStyle::DbDeg));
  const ElementFileOutcome outcome = instrument_->Elements().OpenElementFile(Path("dipole.csv"));
  ASSERT_TRUE(outcome.Ok()) << outcome.Refusal;
  EXPECT_EQ(outcome.Kind, FieldFileKind::Csv);
  EXPECT_EQ(Model().Feed().Element.Kind, ElementKind::File);
  EXPECT_EQ(Model().ElementField().get(), &Model().Feed().Element.Source->Field());
  field_texts::WriteFile(Path("table.txt"), "0;0\n90;-3\n");
  const ElementFileOutcome table = instrument_->Elements().OpenElementFile(Path("table.txt"));
  EXPECT_TRUE(table.Unrecognised);
  EXPECT_EQ(Model().Feed().Element.Source->Name, Path("dipole.csv"));
}

// The excitation window opens any kind through its one file button and says what it took,
// and when the grid is too coarse to read between its samples.
TEST_F(ElementFilesTest, TheWindowSaysWhatItTookAndWhenTheGridIsCoarse) {
  ExcitationPane& window = instrument_->Excitation();
  window.Show();
  field_texts::WriteFile(Path("coarse.ffe"),
                         field_texts::Ffe(analytic::CosinePower(12), {15.0, 90.0}, {{9e9, 1.0}, {11e9, 1.0}}, true));
  ASSERT_EQ(window.LoadElementFile(Path("coarse.ffe")), "");
  auto* note = window.Widget()->findChild<QLabel*>("elementFileText");
  ASSERT_NE(note, nullptr);
  EXPECT_TRUE(note->text().contains(QString::fromUtf8("интерполировано между частотами 9 ГГц и 11 ГГц"))) << note->text().toStdString();
  EXPECT_TRUE(note->text().contains(QString::fromUtf8("погрешность интерполяции"))) << note->text().toStdString();
  EXPECT_EQ(Model().Feed().Element.Source->Field().Scale(), FieldScale::Gain);
  field_texts::WriteFile(Path("table.txt"), "0;0\n90;-3\n");
  ASSERT_EQ(window.LoadElementFile(Path("table.txt")), "");
  EXPECT_EQ(Model().Feed().Element.Kind, ElementKind::Table);
}

}  // namespace
