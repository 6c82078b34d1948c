// Undo and redo of the antenna table's rows, on the whole program through its widgets.
#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QTableView>
#include <functional>
#include <ostream>

#include "analysis/array/array_model.h"
#include "instrument/views/views_pane.h"
#include "instrument/table/layout_actions.h"
#include "instrument/program_fixture.h"
#include "instrument/table/table_history.h"
#include "ui/row_editor.h"
#include "ui/table_selection.h"

namespace {

using RowTexts = std::vector<std::string>;

class TableHistoryTest : public ProgramTest {
 public:
  // The table of changes below acts through these.
  using ProgramTest::Click;
  using ProgramTest::Enter;
  using ProgramTest::Find;
  using ProgramTest::instrument_;
  using ProgramTest::scheme_;
  using ProgramTest::Table;
  using ProgramTest::Type;
  using ProgramTest::Window;

  LayoutActions& Layout() { return instrument_->Layout(); }
  QTableView* View() const { return Table().View(); }
  // A step closes when control is back in the message loop, as after a person's action.
  void EndOfAction() { QApplication::processEvents(); }
  void Key(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(widget, key, modifiers);
    EndOfAction();
  }
  void Undo() { Key(View(), Qt::Key_Z, Qt::ControlModifier); }
  void Redo() { Key(View(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier); }
  std::string Write(const char* name, const std::string& bytes) const {
    const QString path = QDir(work_dir_.path()).filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    return QFile::encodeName(path).toStdString();
  }
  int PlotPoints() const {
    const THIPlotter& plot = scheme_->PlotWindow();
    int points = 0;
    for (int i = 0; i < plot.SeriesCount(); ++i) points += plot.Series(i)->PointCount();
    return points;
  }
};

struct Change {
  const char* name;
  std::function<void(TableHistoryTest&)> make;
  RowTexts after;
};

std::ostream& operator<<(std::ostream& out, const Change& change) { return out << change.name; }

const RowTexts kStart = {"-0.6666;0;0", "0;0;0", "0.6666;0;0"};

class EveryChange : public TableHistoryTest, public ::testing::WithParamInterface<Change> {};

// Each change is undone to the rows before it and redone to the rows after it, twice over,
// with the count label following each time and every antenna's own drive coming back with it.
TEST_P(EveryChange, IsUndoneAndRedoneToTheSameRows) {
  const Change& change = GetParam();
  EndOfAction();
  ArrayModel& array = instrument_->Array();
  array.SetDrives(0, {{0.5, true, 10.0}, {2.0, false, 0.0}, {3.0, true, -7.0}});
  const std::vector<AntennaExcitation> drives_before = array.Drives();
  GetParam().make(*this);
  EndOfAction();
  ASSERT_EQ(Rows(), change.after);
  const std::string count_after = CountCaption();
  const std::vector<AntennaExcitation> drives_after = array.Drives();
  for (int round = 0; round < 2; ++round) {
    Undo();
    EXPECT_EQ(Rows(), kStart) << "round " << round;
    EXPECT_EQ(CountCaption(), Cp1251FromUtf8("3  антенны"));
    EXPECT_EQ(array.Drives(), drives_before) << "round " << round;
    Redo();
    EXPECT_EQ(Rows(), change.after) << "round " << round;
    EXPECT_EQ(CountCaption(), count_after);
    EXPECT_EQ(array.Drives(), drives_after) << "round " << round;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, EveryChange,
    ::testing::Values(
        Change{"typing a row",
               [](TableHistoryTest& t) {
                 t.Type("leftField", "1");
                 t.Type("rightField", "2");
                 t.Enter("rightField");
               },
               {"-0.6666;0;0", "0;0;0", "0.6666;0;0", "1;2;0"}},
        Change{"typing into a cell",
               [](TableHistoryTest& t) {
                 t.View()->setFocus();
                 SelectRows(t.Table(), 1, 1);
                 QTest::keyClick(t.View(), Qt::Key_Return);
                 auto* box = qobject_cast<QLineEdit*>(QApplication::focusWidget());
                 ASSERT_NE(box, nullptr);
                 box->setText("7");
                 QTest::keyClick(box, Qt::Key_Return);
                 QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
               },
               {"-0.6666;0;0", "7;0;0", "0.6666;0;0"}},
        Change{"a ring",
               [](TableHistoryTest& t) {
                 QTest::mouseClick(t.Find<QCheckBox>("ringCheckBox"), Qt::LeftButton,
                                   Qt::NoModifier, QPoint(5, 10));
                 t.Type("leftField", "2");
                 t.Type("rightField", "1");
                 t.Enter("rightField");
               },
               {"-0.6666;0;0", "0;0;0", "0.6666;0;0", "0.5;0;0", "-0.5;0.0000000000000000612323399573677;0"}},
        Change{"a generated line",
               [](TableHistoryTest& t) {
                 t.instrument_->ShowArrayGenerator();
                 auto* dialog = t.Find<QDialog>("arrayGeneratorDialog");
                 dialog->findChild<QLineEdit*>("countField")->setText("2");
                 dialog->findChild<QLineEdit*>("spacingXField")->setText("1");
                 QTest::mouseClick(dialog->findChild<QWidget*>("okButton"), Qt::LeftButton);
                 // The window system gives the focus back to the main window.
                 t.Window()->activateWindow();
                 ASSERT_TRUE(QTest::qWaitForWindowActive(t.Window()));
               },
               {"-0.6666;0;0", "0;0;0", "0.6666;0;0", "-0.5;0;0", "0.5;0;0"}},
        // At 299.792458 GHz a wavelength is 1 mm: the cells get the typed numbers.
        Change{"a position typed in millimetres",
               [](TableHistoryTest& t) {
                 ViewsPane& views = t.instrument_->Views();
                 ASSERT_TRUE(views.SetFrequencyGhz(299.792458));
                 ASSERT_TRUE(views.MoveAntennaMm(1, QStringLiteral("7"), QStringLiteral("-2,5")));
               },
               {"-0.6666;0;0", "7;-2.5;0", "0.6666;0;0"}},
        Change{"a paste",
               [](TableHistoryTest& t) { t.Layout().Paste("1;1\n2;2;45\n"); },
               {"-0.6666;0;0", "0;0;0", "0.6666;0;0", "1;1;0", "2;2;45"}},
        Change{"an open",
               [](TableHistoryTest& t) { t.Layout().Open(t.Write("two.tvl", "5;6;7\n8;9\n")); },
               {"5;6;7", "8;9;0"}},
        Change{"deleting rows",
               [](TableHistoryTest& t) {
                 t.View()->setFocus();
                 SelectRows(t.Table(), 0, 0);
                 t.View()->selectionModel()->select(t.Table().Model().index(2, 0),
                                                    QItemSelectionModel::Select |
                                                        QItemSelectionModel::Rows);
                 QTest::keyClick(t.View(), Qt::Key_Delete);
               },
               {"0;0;0"}},
        Change{"Clear", [](TableHistoryTest& t) { t.Click("clearButton"); }, RowTexts{}}));

TEST_F(TableHistoryTest, StepsGoBackInOrderAndANewChangeForgetsWhatWasUndone) {
  EndOfAction();
  Layout().Paste("1;1\n");
  EndOfAction();
  Click("clearButton");
  EndOfAction();
  Layout().Paste("2;2\n");
  EndOfAction();
  Undo();
  EXPECT_EQ(Rows(), RowTexts{});
  Undo();
  EXPECT_EQ(Rows(), (RowTexts{"-0.6666;0;0", "0;0;0", "0.6666;0;0", "1;1;0"}));
  Layout().Paste("3;3\n");
  EndOfAction();
  Redo();
  EXPECT_EQ(Rows(), (RowTexts{"-0.6666;0;0", "0;0;0", "0.6666;0;0", "1;1;0", "3;3;0"}))
      << "nothing left to redo";
  Undo();
  Undo();
  Undo();
  EXPECT_EQ(Rows(), kStart) << "the start-up rows are no step";
}

// The steering's writes are no step: the phases travel with the rows they were written into.
TEST_F(TableHistoryTest, SteeringPhasesComeBackWithTheirRows) {
  EndOfAction();
  Steer(30);
  const RowTexts steered = Rows();
  ASSERT_NE(steered, kStart);
  Click("clearButton");
  EndOfAction();
  Undo();
  EXPECT_EQ(Rows(), steered);
  Undo();
  EXPECT_EQ(Rows(), steered) << "the steering made no step of its own";
}

// "Clear" leaves no beam; steering the restored rows to the same direction again writes no cell
// yet is a steering, and the model says so.
TEST_F(TableHistoryTest, SteeringTheSameDirectionAfterUndoingClearSetsTheBeam) {
  EndOfAction();
  Steer(30);
  Click("clearButton");
  EndOfAction();
  EXPECT_EQ(instrument_->Array().Beam().Setting, BeamSetting::None);
  Undo();
  EXPECT_EQ(instrument_->Array().Beam().Setting, BeamSetting::None) << "no steering since the rows came back";
  Steer(30);
  EndOfAction();
  EXPECT_EQ(instrument_->Array().Beam().Setting, BeamSetting::Plane);
  EXPECT_EQ(instrument_->Array().Beam().PlaneDirectionDeg, 30.0);
}

// A drive belongs to its antenna, not to a row number: deleting a row and taking it back leaves
// every antenna with its own, and so does the file saved after.
TEST_F(TableHistoryTest, DeletingARowAndUndoingItKeepsEachDriveWithItsAntenna) {
  EndOfAction();
  ASSERT_TRUE(Layout().Open(Write("driven.tvl", "1;2;3;0.5;0;7\n4;5;6;2;1;-1\n")));
  EndOfAction();
  Layout().DeleteRows({0});
  EndOfAction();
  EXPECT_EQ(instrument_->Array().Drives(), (std::vector<AntennaExcitation>{{2.0, true, -1.0}}));
  Undo();
  const std::string saved = Write("saved.tvl", "");
  ASSERT_TRUE(Layout().SaveAs(saved));
  QFile file(QString::fromStdString(saved));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll().toStdString(), "1;2;3;0.5;0;7\n4;5;6;2;1;-1\n");
  Undo();
  EXPECT_EQ(Rows(), kStart);
  EXPECT_EQ(instrument_->Array().Drives(), std::vector<AntennaExcitation>(3))
      << "the start-up antennas keep their own drives";
}

// Taking back an added row deletes it, as a person would: the plot stays until the next sweep.
TEST_F(TableHistoryTest, UndoingAnAddedRowLeavesThePlot) {
  EndOfAction();
  Steer(30);
  const int points = PlotPoints();
  ASSERT_GT(points, 0);
  Layout().Paste("1;1\n");
  EndOfAction();
  Undo();
  EXPECT_EQ(Rows().size(), 3u);
  EXPECT_EQ(PlotPoints(), points);
}

TEST_F(TableHistoryTest, AFieldKeepsItsOwnUndo) {
  EndOfAction();
  Layout().Paste("1;1\n");
  EndOfAction();
  QLineEdit* left = Find<QLineEdit>("leftField");
  left->setFocus();
  left->selectAll();
  QTest::keyClicks(left, "42");
  Key(left, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Rows().size(), 4u) << "the field's Ctrl+Z is the field's";
  Key(Find<QWidget>("rotateButton"), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Rows().size(), 3u) << "anywhere else it is the table's";
}

}  // namespace
