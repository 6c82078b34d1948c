#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QMenu>
#include <QTimer>

#include "instrument/characteristics/characteristics_pane.h"
#include "instrument/excitation/excitation_pane.h"
#include "instrument/program_fixture.h"
#include "support/svg_reading.h"

namespace {

// The plot's own menu opens from the keyboard (every mouse button on the plot steers); its
// equal-axes option is off at start, so the picture is the one the program always drew.
TEST_F(ProgramTest, PlotMenuOffersEqualAxesOffByDefault) {
  THIPlotter& plot = scheme_->PlotWindow();
  auto* equal_axes = Find<QAction>("equalAxesAction");
  ASSERT_NE(equal_axes, nullptr);
  EXPECT_TRUE(equal_axes->isCheckable());
  EXPECT_FALSE(equal_axes->isChecked());
  EXPECT_FALSE(plot.EqualAxes());
  plot.Widget()->setFocus();
  QTest::keyClick(plot.Widget(), Qt::Key_F10, Qt::ShiftModifier);
  auto* menu = Find<QMenu>("plotMenu");
  EXPECT_TRUE(menu->isVisible());
  menu->hide();
  equal_axes->trigger();
  EXPECT_TRUE(plot.EqualAxes());
}

class PlotPictureMenuTest : public ProgramTest {
 protected:
  enum class Type { Png, Svg };  // in the order the dialog lists them

  // Answers the file dialog the action opens with `file`, choosing the type from the list
  // with the keyboard as a person would.
  static void SaveFromMenu(THIPlotter& plot, Type type, const QString& file) {
    auto* save = plot.Widget()->findChild<QAction*>("savePictureAction");
    ASSERT_NE(save, nullptr);
    QTimer::singleShot(0, [type, file] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      auto* types = dialog->findChild<QComboBox*>("fileTypeCombo");
      ASSERT_NE(types, nullptr);
      QTest::keyClick(types, type == Type::Svg ? Qt::Key_Down : Qt::Key_Up);
      dialog->selectFile(file);
      static_cast<QDialog*>(dialog)->done(QDialog::Accepted);
    });
    save->trigger();
  }
  QString PathOf(const char* name) const { return QDir(work_dir_.path()).filePath(name); }
  static QByteArray Bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
};

// Every plot of the program saves its picture from its menu; a name typed without an ending
// takes the one of the type chosen. Equal axes are offered only where both axes are lengths.
TEST_F(PlotPictureMenuTest, EveryPlotSavesItsPictureAsTheChosenType) {
  struct Plot {
    const char* name;
    THIPlotter& plot;
    bool equal_axes;
  };
  for (const Plot& c : {Plot{"pattern", scheme_->PlotWindow(), true},
                        Plot{"characteristics", instrument_->Characteristics().Plot(), false},
                        Plot{"excitation", instrument_->Excitation().Plot(), false}}) {
    EXPECT_EQ(c.plot.Widget()->findChild<QAction*>("equalAxesAction") != nullptr, c.equal_axes)
        << c.name;
    SaveFromMenu(c.plot, Type::Svg, PathOf(c.name));
    const SvgDocument svg = ReadSvg(Bytes(PathOf(c.name) + ".svg"));
    EXPECT_TRUE(svg.Error.isEmpty()) << c.name << ": " << svg.Error.toStdString();
    EXPECT_EQ(svg.Size, c.plot.Widget()->size()) << c.name;
    SaveFromMenu(c.plot, Type::Png, PathOf(c.name));
    const QImage png(PathOf(c.name) + ".png");
    EXPECT_EQ(png.size(), c.plot.Widget()->size()) << c.name;
  }
  EXPECT_TRUE(messages_.empty());
}

TEST_F(PlotPictureMenuTest, FailureToWriteIsToldInAMessage) {
  const QString path = PathOf("missing/plot.svg");
  SaveFromMenu(scheme_->PlotWindow(), Type::Svg, path);
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_EQ(messages_.front(),
            "Tornavex: Не удалось сохранить файл '" + path.toStdString() + "': папка не найдена.");
}

}  // namespace
