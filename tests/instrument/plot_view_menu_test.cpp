#include <QAction>
#include <QMenu>

#include "instrument/program_fixture.h"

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

}  // namespace
