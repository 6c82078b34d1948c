// A plot window with this program's settings, and a way to drive its mouse.
#pragma once

#include <QApplication>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <memory>

#include "core/platform.h"
#include "plot/plot_series.h"
#include "plot/thiplotter.h"

// A platform whose Ctrl key the test holds down or lets go.
class CtrlPlatform : public Platform {
 public:
  bool ctrl = false;
  void ShowMessage(const TString&, const TString&) override {}
  int ScreenDpi() override { return 96; }
  bool CtrlDown() override { return ctrl; }
  std::unique_ptr<TimerPort> CreateTimer(TimerTick, void*) override { return nullptr; }
};

constexpr uint32_t kBackground = 12639424;
constexpr uint32_t kGrid = 12632256;
constexpr uint32_t kLabels = 16711680;

inline void ApplyProgramSettings(THIPlotter& plot) {
  plot.SetBounds(0, 0, 317, 292);
  plot.SetColor(kBackground);
  plot.GridColor = kGrid;
  plot.BorderColor = 0;
  plot.LabelColor = kLabels;
  plot.MinY = -10.0;
  plot.MaxY = 10.0;
  plot.DivisionsX = 20;
  plot.DivisionsY = 20;
  plot.MarginLeft = 30;
  plot.MarginRight = 15;
  plot.MarginTop = 15;
  plot.MarginBottom = 15;
}

class PlotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnableLinks();
    InstallPlatform(&platform);
    ApplyProgramSettings(plot);
    plot.Init();
  }
  void TearDown() override { InstallPlatform(nullptr); }

  // Both axes fixed at -10..10, with one empty series so that the limits take effect.
  void UseSquareRange() {
    plot.MinX = -10.0;
    plot.MaxX = 10.0;
    empty.Attach(&plot);
  }

  QWidget* Window() const { return plot.Widget(); }
  void Press(Qt::MouseButton button, QPoint at) {
    held |= button;
    QTest::mousePress(Window(), button, {}, at);
  }
  void Release(Qt::MouseButton button, QPoint at) {
    held &= ~button;
    QTest::mouseRelease(Window(), button, {}, at);
  }
  // QTest moves the cursor rather than sending a move when no button is held.
  void Move(QPoint at) {
    QMouseEvent event(QEvent::MouseMove, at, Window()->mapToGlobal(at), Qt::NoButton, held,
                      Qt::NoModifier);
    QApplication::sendEvent(Window(), &event);
  }
  void Wheel(int delta, int sideways = 0) {
    const QPointF at(10, 10);
    QWheelEvent event(at, Window()->mapToGlobal(at), QPoint(), QPoint(sideways, delta),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(Window(), &event);
  }

  CtrlPlatform platform;
  THIPlotter plot;
  THIPlotLines empty;
  Qt::MouseButtons held;
};
