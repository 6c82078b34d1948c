#include "instrument/views/steering_strip.h"

#include <cmath>
#include <numbers>

#include <QTableView>

#include "instrument/program_fixture.h"

namespace {

class SteeringStripTest : public ProgramTest {
 protected:
  SteeringStrip& Strip() const { return instrument_->Steering(); }
  void TypeDirection(const QString& text) {
    QLineEdit* field = Find<QLineEdit>("directionField");
    field->setFocus();
    field->clear();
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Return);
  }
  std::vector<TPointRec> PatternCopy() const { return Pattern(); }
};

// A click steers to the angle of the plot value under its pixel, as the angle element computes
// it; typing that angle's 17 digits must give the same table, pattern and saved file, bit for bit.
TEST_F(SteeringStripTest, TypedDirectionEqualsAClickInThatDirection) {
  ReplaceRows({"-1.25;0.5;0", "0;0;0", "0.75;-0.3;0", "1.5;1.5;0"});
  const std::vector<std::string> before = Rows();
  THIPlotter& plot = scheme_->PlotWindow();
  const TPlotMap map = plot.Map();
  for (const QPointF value : {QPointF(-1.0, -1.0), QPointF(3.0, 4.0), QPointF(-4.0, 0.5)}) {
    const QPoint at(map.PixelX(value.x()), map.PixelY(value.y()));
    QTest::mousePress(plot.Widget(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseRelease(plot.Widget(), Qt::LeftButton, Qt::NoModifier, at);
    const double angle = std::atan2(plot.ValueAtY(at.y()), plot.ValueAtX(at.x())) / (std::numbers::pi / 180.0);
    const std::vector<std::string> clicked_rows = Rows();
    const std::vector<TPointRec> clicked_pattern = PatternCopy();
    Click("saveButton");
    const std::vector<std::string> clicked_file = ReadLines("Circle.txt");

    ReplaceRows({"-1.25;0.5;0", "0;0;0", "0.75;-0.3;0", "1.5;1.5;0"});
    ASSERT_EQ(Rows(), before);
    TypeDirection(QString::number(angle, 'g', 17));
    EXPECT_FALSE(Strip().Refused());
    EXPECT_EQ(Rows(), clicked_rows) << angle;
    ASSERT_EQ(Pattern().size(), clicked_pattern.size());
    for (size_t i = 0; i < clicked_pattern.size(); ++i) {
      EXPECT_EQ(Pattern()[i].X, clicked_pattern[i].X) << i;
      EXPECT_EQ(Pattern()[i].Y, clicked_pattern[i].Y) << i;
    }
    Click("saveButton");
    EXPECT_EQ(ReadLines("Circle.txt"), clicked_file) << angle;
  }
}

// A whole turn more or less is the same direction; the cursor's angles lie in (-180, 180].
TEST_F(SteeringStripTest, TypedTurnsSteerAlike) {
  TypeDirection("30");
  const std::vector<std::string> thirty = Rows();
  for (const char* same : {"390", "-330", "30,0", " 30 °", "750"}) {
    TypeDirection(QString::fromUtf8(same));
    EXPECT_EQ(Rows(), thirty) << same;
  }
  TypeDirection("-90");
  const std::vector<std::string> down = Rows();
  TypeDirection("270");
  EXPECT_EQ(Rows(), down);
  EXPECT_TRUE(Strip().Message().contains("270.00"));
}

TEST_F(SteeringStripTest, RefusedTextsSayWhyAndLeaveTheNetworkAlone) {
  TypeDirection("45");
  const std::vector<std::string> steered = Rows();
  struct Row { const char* text; const char* says; };
  for (const Row row : {Row{"", "Введите"}, Row{"abc", "не число"}, Row{"1e400", "большое"}, Row{"inf", "большое"}}) {
    TypeDirection(QString::fromUtf8(row.text));
    EXPECT_TRUE(Strip().Refused()) << row.text;
    EXPECT_TRUE(Strip().Message().contains(QString::fromUtf8(row.says))) << row.text << " " << Strip().Message().toStdString();
    EXPECT_EQ(Rows(), steered) << row.text;
  }
  TypeDirection("10");
  EXPECT_FALSE(Strip().Refused());
}

TEST_F(SteeringStripTest, EscapeStopsTheRotationAndKeepsTheTable) {
  Click("rotateButton");
  for (int tick = 0; tick < 5; ++tick) scheme_->RotationTimer().HandleTick();
  ASSERT_TRUE(scheme_->RotationTimer().Enabled());
  QApplication::processEvents();
  EXPECT_TRUE(Strip().Message().contains("5.00")) << Strip().Message().toStdString();
  const std::vector<std::string> rows = Rows();
  // Escape while a table cell has the focus belongs to the table's editor.
  Table().View()->setFocus();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  EXPECT_TRUE(scheme_->RotationTimer().Enabled());
  Find<QLineEdit>("leftField")->setFocus();
  QTest::keyClick(Find<QLineEdit>("leftField"), Qt::Key_Escape);
  EXPECT_FALSE(scheme_->RotationTimer().Enabled());
  EXPECT_EQ(Rows(), rows);
  EXPECT_EQ(Pattern().size(), 361u);
  // A new rotation starts again from the start, as after Clear's stop.
  Click("rotateButton");
  scheme_->RotationTimer().HandleTick();
  QApplication::processEvents();
  EXPECT_TRUE(Strip().Message().contains(" 1.00")) << Strip().Message().toStdString();
}

TEST_F(SteeringStripTest, ReadoutUnderThePointer) {
  ReplaceRows({"-0.25;0;0", "0.25;0;0"});
  TypeDirection("90");
  // Two antennas half a wave apart, co-phased: |cos(90 cos a)|, 10 at broadside.
  const PointerReading top = Strip().ReadAt(0, 7);
  EXPECT_DOUBLE_EQ(top.DirectionDeg, 90);
  EXPECT_NEAR(*top.Radius, 10, 1e-9);
  EXPECT_NEAR(*top.LevelDb, 0, 1e-9);
  const PointerReading sixty = Strip().ReadAt(1, std::sqrt(3.0));
  EXPECT_NEAR(*sixty.LevelDb, 20 * std::log10(std::cos(std::numbers::pi / 4)), 1e-9);
  THIPlotter& plot = scheme_->PlotWindow();
  const TPlotMap map = plot.Map();
  QTest::mouseMove(plot.Widget(), QPoint(map.PixelX(-5), map.PixelY(0)));
  QApplication::processEvents();
  EXPECT_TRUE(Strip().Readout().startsWith("180.00")) << Strip().Readout().toStdString();
  EXPECT_TRUE(Strip().Readout().contains(QString::fromUtf8("дБ")));
}

// Clear empties the plot: the strip no longer names the last beam nor reads the old pattern;
// the next steering names its beam.
TEST_F(SteeringStripTest, ClearForgetsTheBeam) {
  TypeDirection("45");
  EXPECT_TRUE(Strip().Message().contains(QString::fromUtf8("луч 45.00"))) << Strip().Message().toStdString();
  Strip().ReadAt(1, 1);
  ASSERT_FALSE(Strip().Readout().isEmpty());
  Click("clearButton");
  QApplication::processEvents();
  ASSERT_TRUE(Pattern().empty());
  EXPECT_EQ(Strip().Message(), QString()) << Strip().Message().toStdString();
  EXPECT_EQ(Strip().Readout(), QString()) << Strip().Readout().toStdString();
  ReplaceRows({"-0.25;0;0", "0.25;0;0"});
  TypeDirection("-30");
  EXPECT_TRUE(Strip().Message().contains(QString::fromUtf8("луч 330.00"))) << Strip().Message().toStdString();
}

// However narrow the window, the readout shows its start; the radius gives way first, so at the
// window's own width the level in dB is read whole; narrower still, the end gives way to an
// ellipsis.
TEST_F(SteeringStripTest, ReadoutKeepsItsStartAndItsLevelInANarrowWindow) {
  ReplaceRows({"-0.25;0;0", "0.25;0;0"});
  TypeDirection("90");
  const int default_width = Window()->width();
  for (const int width : {default_width, 420, 300}) {
    Window()->resize(width, Window()->height());
    QApplication::processEvents();
    Strip().ReadAt(-5, -0.05);
    QApplication::processEvents();  // the strip lays itself out for the new reading
    const QString whole = Strip().Readout();
    const QString shown = Strip().ShownReadout();
    ASSERT_TRUE(whole.startsWith("180.57")) << whole.toStdString();
    const QString without_radius = QString(whole).remove(QRegularExpression("  r=[^ ]+"));
    EXPECT_TRUE(shown == whole || shown == without_radius ||
                (shown.endsWith(QChar(0x2026)) && without_radius.startsWith(shown.chopped(1))))
        << width << ": " << shown.toStdString();
    EXPECT_TRUE(shown.startsWith("18")) << width << ": " << shown.toStdString();
    if (width == default_width) {
      EXPECT_TRUE(shown.endsWith(QStringLiteral(" дБ"))) << shown.toStdString() << " / " << whole.toStdString();
    }
  }
}

}  // namespace
