// An opened layout's drives reach the excitation window's per-antenna table, and a closed door
// leaves layouts to the table alone.
#include <QDir>
#include <QFile>
#include <QTableView>

#include "instrument/excitation/excitation_pane.h"
#include "instrument/instrument.h"
#include "instrument/table/layout_actions.h"
#include "instrument/program_fixture.h"

namespace {

// Each test writes a small layout file with Write, opens it through Layout().Open and checks where
// the drives end up. The first test looks for them in the excitation window, both through
// AntennaAt and through the cells of its table. The second sets the Array pointer to null
// beforehand and expects a layout that carries positions and phases alone.
class LayoutDrivesTest : public ProgramTest {
 protected:
  std::string Write(const char* name, const char* bytes) {
    const QString path = QDir(work_dir_.path()).filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    // This overload stops at the first zero byte, which suits plain text. The file is closed when
    // the local QFile goes out of scope, so Open sees all the bytes.
    file.write(bytes);
    return path.toStdString();
  }
};

TEST_F(LayoutDrivesTest, OpenedDrivesShowInTheWindowsTable) {
  ExcitationPane& window = instrument_->Excitation();
  window.Show();
  // Six fields per line: the first three fill the layout table, the last three are the drive. So
  // "0.1;1;-45" becomes {0.1, true, -45} and "1;0;0" becomes {1, false, 0}.
  ASSERT_TRUE(instrument_->Layout().Open(Write("driven.tvl", "0;0;0;0.1;1;-45\n0.5;0;0;1;0;0\n")));
  QCoreApplication::processEvents();  // the window follows the model once the call returns
  EXPECT_EQ(window.AntennaAt(0), (AntennaExcitation{0.1, true, -45.0}));
  EXPECT_EQ(window.AntennaAt(1), (AntennaExcitation{1.0, false, 0.0}));
  // The lookup goes by object name, so renaming the view in the window breaks this test at the
  // next check.
  auto* table = window.Widget()->findChild<QTableView*>("antennaExcitationTable");
  ASSERT_NE(table, nullptr);
  const QAbstractItemModel& cells = *table->model();
  ASSERT_EQ(cells.rowCount(), 2);
  EXPECT_EQ(cells.index(0, 1).data().toString(), "0.1");
  EXPECT_EQ(cells.index(0, 3).data().toString(), "-45");
  EXPECT_EQ(cells.index(1, 2).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
}

TEST_F(LayoutDrivesTest, WithoutTheWindowLayoutsStillOpenAndSave) {
  LayoutActions& layout = instrument_->Layout();
  // With no Array to take them, the drives in the file must not stop it from opening.
  layout.Array = nullptr;
  ASSERT_TRUE(layout.Open(Write("driven.tvl", "0;0;0;0.1;1;-45\n")));
  EXPECT_EQ(layout.TableRows({}), (TLayoutRows{{"0", "0", "0"}}));
  const std::string saved = QDir(work_dir_.path()).filePath("saved.tvl").toStdString();
  ASSERT_TRUE(layout.SaveAs(saved));
  QFile file(QString::fromStdString(saved));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // The line had six fields when opened, but only the three that the table holds are written back.
  EXPECT_EQ(file.readAll().toStdString(), "0;0;0\n");
}

}  // namespace
