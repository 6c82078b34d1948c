// Mouse behaviours of the plot window: press and freeze, pan, zoom box, wheel zoom.
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <vector>

#include "core/platform.h"
#include "plot/thiplotter.h"

namespace {

constexpr uint8_t kLeftButton = 1;
constexpr uint8_t kMiddleButton = 3;
constexpr uint8_t kNoZoomNoPan = 3;
constexpr int kMostWheelDelta = 4 * 120;  // four notches

// f = K / 4096 x 0.0001, K the key-state word (delta in the high half): one notch gives 0.192.
double WheelFactor(uint32_t keys) { return static_cast<int32_t>(keys) / 4096.0 * 0.0001; }

// A factor of 1 or more would turn the ranges over, so such a message (a delta of 625 or
// more) counts as messages of four notches each, with what is left over last, all with the
// same key flags.
std::vector<double> WheelFactors(uint32_t keys) {
  const double factor = WheelFactor(keys);
  if (factor < 1.0) return {factor};
  std::vector<double> factors;
  const uint32_t flags = keys & 0xFFFF;
  for (int left = static_cast<int16_t>(keys >> 16); left > 0; left -= kMostWheelDelta) {
    const auto delta = static_cast<uint32_t>(std::min(left, kMostWheelDelta));
    factors.push_back(WheelFactor(delta << 16 | flags));
  }
  return factors;
}

// New limits are taken only while they stay finite and apart, so zooming far in or out
// stops at the edge instead of breaking the range.
void SetLimits(double& low, double& high, double new_low, double new_high) {
  if (!std::isfinite(new_low) || !std::isfinite(new_high)) return;
  if (!std::isfinite(new_high - new_low) || new_high == new_low) return;
  low = new_low;
  high = new_high;
}

}  // namespace

void THIPlotter::MouseDown(const TMouseRec& mouse) {
  THIWin::MouseDown(mouse);
  HideZoomBox();  // another button pressed during a box drag ends the box
  last_x_ = press_x_ = mouse.X;
  last_y_ = press_y_ = mouse.Y;
  Widget()->setFocus(Qt::MouseFocusReason);
  TMouseRec record = mouse;
  PressHandlers.FireAll(&record);
  if (MouseMode == kNoZoomNoPan) return;
  if (mouse.Button == kMiddleButton) {
    DragMode = drag_pan;
  } else if (mouse.Button == kLeftButton && CurrentPlatform().CtrlDown()) {
    DragMode = drag_zoom;
  } else {
    DragMode = drag_none;
  }
  FreezeAutomaticRanges();
}

void THIPlotter::FreezeAutomaticRanges() {
  // One reading of all four: with equal axes, each limit depends on the others.
  const Ranges shown = ShownRanges();
  if (MaxY == 0.0 && MinY == 0.0) {
    MaxY = shown.MaxY;
    MinY = shown.MinY;
  }
  if (MaxX == 0.0 && MinX == 0.0) {
    MaxX = shown.MaxX;
    MinX = shown.MinX;
  }
}

void THIPlotter::MouseMove(const TMouseRec& mouse) {
  THIWin::MouseMove(mouse);
  if (DragMode == drag_pan) Pan(mouse);
  if (DragMode == drag_zoom) MoveZoomBox(mouse);
  last_x_ = mouse.X;
  last_y_ = mouse.Y;
  TMouseRec record = mouse;
  MoveHandlers.FireAll(&record);
}

// The stored limits move with the pointer, so the picture follows it.
void THIPlotter::Pan(const TMouseRec& mouse) {
  const int dy = mouse.Y - last_y_;
  const int dx = mouse.X - last_x_;
  const int height = Widget()->height() - MarginBottom - MarginTop;
  const int width = Widget()->width() - MarginLeft - MarginRight;
  if (height > 0) {
    const double ky = (MaxY - MinY) / height;
    SetLimits(MinY, MaxY, MinY + dy * ky, MaxY + dy * ky);
  }
  if (width > 0) {
    const double kx = (MaxX - MinX) / width;
    SetLimits(MinX, MaxX, MinX - dx * kx, MaxX - dx * kx);
  }
  Redraw();
}

void THIPlotter::MoveZoomBox(const TMouseRec& mouse) {
  XorZoomBox();
  zoom_box_ = QPoint(mouse.X, mouse.Y);
  XorZoomBox();
  overlay_wanted_ = true;
  Widget()->update();
}

// XOR twice gives the picture back, so the box moves without a new render; a paint that does
// render puts the box back over the new picture.
void THIPlotter::XorZoomBox() {
  if (!zoom_box_ || screen_.Width() == 0) return;
  TCanvas& canvas = screen_.Canvas();
  canvas.SetPenMode(TPenMode::Xor);
  canvas.SetPen(0, TPenStyle::Solid, 1);
  canvas.SetBrush(BackgroundColor(), TBrushStyle::Solid);
  canvas.Rectangle({press_x_, press_y_, zoom_box_->x(), zoom_box_->y()});
  canvas.SetPenMode(TPenMode::Copy);
  canvas.Release();
}

void THIPlotter::HideZoomBox() {
  if (!zoom_box_) return;
  XorZoomBox();
  zoom_box_.reset();
  overlay_wanted_ = true;
  Widget()->update();
}

void THIPlotter::MouseUp(const TMouseRec& mouse) {
  THIWin::MouseUp(mouse);
  if (DragMode == drag_zoom) {
    HideZoomBox();
    ZoomToBox();
    Redraw();
  }
  DragMode = drag_none;
  TMouseRec record = mouse;
  ReleaseHandlers.FireAll(&record);
}

// A box dragged towards the lower right zooms in; any other direction shows the data's extent.
void THIPlotter::ZoomToBox() {
  const int height = Widget()->height() - MarginBottom - MarginTop;
  if (press_y_ >= last_y_) {
    MaxY = MinY = 0.0;
    const Ranges shown = ShownRanges();
    MaxY = shown.MaxY;
    MinY = shown.MinY;
  } else if (height > 0) {
    const double k = (MaxY - MinY) / height;
    const double top = MinY + (MaxY - MinY);
    SetLimits(MinY, MaxY, top - (last_y_ - MarginTop) * k, top - (press_y_ - MarginTop) * k);
  }
  const int width = Widget()->width() - MarginLeft - MarginRight;
  if (last_x_ <= press_x_) {
    MaxX = MinX = 0.0;
    const Ranges shown = ShownRanges();
    MaxX = shown.MaxX;
    MinX = shown.MinX;
  } else if (width > 0) {
    const double k = (MaxX - MinX) / width;
    const double left = MinX;
    SetLimits(MinX, MaxX, (press_x_ - MarginLeft) * k + left, (last_x_ - MarginLeft) * k + left);
  }
}

void THIPlotter::MouseWheel(const TMouseRec& mouse) {
  THIWin::MouseWheel(mouse);
  if (MouseMode == kNoZoomNoPan) return;
  for (const double factor : WheelFactors(mouse.Keys)) ZoomAtPointer(factor);
  Redraw();
}

// Zooms about the value under the last recorded pointer position.
void THIPlotter::ZoomAtPointer(double factor) {
  const int height = Widget()->height() - MarginTop - MarginBottom;
  if ((MouseMode == 0 || MouseMode == 2) && height > 0) {
    const double c = MaxY - (MaxY - MinY) * (last_y_ - MarginTop) / height;
    SetLimits(MinY, MaxY, MinY - (MinY - c) * factor, MaxY - (MaxY - c) * factor);
  }
  const int width = Widget()->width() - MarginLeft - MarginRight;
  if ((MouseMode == 0 || MouseMode == 1) && width > 0) {
    const double c = MinX + (MaxX - MinX) * (last_x_ - MarginLeft) / width;
    SetLimits(MinX, MaxX, MinX - (MinX - c) * factor, MaxX - (MaxX - c) * factor);
  }
}
