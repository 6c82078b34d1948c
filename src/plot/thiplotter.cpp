/*
 * Keeps the list of attached series, works out the ranges to show, converts pixels to values, and
 * manages two pictures. The plot is rendered into bitmap_, then copied to screen_, where the zoom
 * box is added, and a paint event puts screen_ on the widget. Two flags shared with the paint
 * event decide whether a paint renders anew or shows screen_ as it stands.
 */
#include "plot/thiplotter.h"

#include <QPainter>
#include <algorithm>

#include "plot/plot_widget.h"
#include "plot/series.h"

namespace {
// Start values of the automatic limits: any real data lies inside them.
constexpr double kLowestStart = 16777215.0;
constexpr double kHighestStart = -16777215.0;
}  // namespace

THIPlotter::THIPlotter(THIWin* parent) {
  widget_ = new TPlotWidget(this, ParentWidget(parent));
  AttachWidget(widget_);
}

THIPlotter::~THIPlotter() {
  // The series belong to their elements, which then free them alone.
  for (TSeries* series : series_) series->Plot = nullptr;
  series_.clear();
  // A widget that still exists must forget this plot, or its later paint and resize events would
  // call into a destroyed object.
  if (Widget() != nullptr) widget_->Detach();
}

// ---- series list ----------------------------------------------------------------------------

void THIPlotter::ClearAll(TData&) {
  for (TSeries* series : series_) series->ClearPoints();
  Redraw();
}

void THIPlotter::AddSeries(TSeries* series) {
  series->Plot = this;
  series_.push_back(series);
}

void THIPlotter::RemoveSeries(TSeries* series) {
  // Taken off the list before it is freed, so no later range or redraw meets a dangling pointer.
  std::erase(series_, series);
  delete series;
}

// ---- ranges ---------------------------------------------------------------------------------

double THIPlotter::Range(double limit, double start, double (TSeries::*extent)() const,
                         bool lower) const {
  // Without series even a fixed limit is ignored and the range is 0.0.
  if (series_.empty()) return 0.0;
  if (limit != 0.0) return limit;
  double value = start;
  for (const TSeries* series : series_) {
    // An empty series answers 0.0 for its extents, which would wrongly pull the range to zero.
    if (series->PointCount() == 0) continue;
    const double found = (series->*extent)();
    if (lower ? found < value : found > value) value = found;
  }
  // The start value is still there when no series had points to move it; 0.0 then stands for no
  // data.
  return value == start ? 0.0 : value;
}

THIPlotter::Ranges THIPlotter::ShownRanges() const {
  Ranges shown{Range(MinX, kLowestStart, &TSeries::LowestX, true),
               Range(MaxX, kHighestStart, &TSeries::HighestX, false),
               Range(MinY, kLowestStart, &TSeries::LowestY, true),
               Range(MaxY, kHighestStart, &TSeries::HighestY, false)};
  const int width = PlotWidth();
  const int height = PlotHeight();
  const double span_x = shown.MaxX - shown.MinX;
  const double span_y = shown.MaxY - shown.MinY;
  // Written as !(span > 0.0) so that a NaN span also leaves the ranges alone, as do zero and
  // reversed ones.
  if (!equal_axes_ || width <= 0 || height <= 0 || !(span_x > 0.0) || !(span_y > 0.0))
    return shown;
  // The coarser axis sets the scale. For 0 to 10 on both axes in 200 by 100 pixels, unit is 0.1,
  // so X widens about 5 to -5 to 15 and Y stays.
  const double unit = std::max(span_x / width, span_y / height);  // values per pixel
  const double middle_x = (shown.MinX + shown.MaxX) / 2.0;
  const double middle_y = (shown.MinY + shown.MaxY) / 2.0;
  if (span_x < unit * width) {
    shown.MinX = middle_x - unit * width / 2.0;
    shown.MaxX = middle_x + unit * width / 2.0;
  }
  if (span_y < unit * height) {
    shown.MinY = middle_y - unit * height / 2.0;
    shown.MaxY = middle_y + unit * height / 2.0;
  }
  return shown;
}

void THIPlotter::SetEqualAxes(bool on) {
  equal_axes_ = on;
  Redraw();
}

double THIPlotter::RangeMinX() const { return ShownRanges().MinX; }
double THIPlotter::RangeMaxX() const { return ShownRanges().MaxX; }
double THIPlotter::RangeMinY() const { return ShownRanges().MinY; }
double THIPlotter::RangeMaxY() const { return ShownRanges().MaxY; }

int THIPlotter::PlotWidth() const { return bitmap_.Width() - MarginLeft - MarginRight; }
int THIPlotter::PlotHeight() const { return bitmap_.Height() - MarginTop - MarginBottom; }

// A plot area without size has no value per pixel; the range minimum answers.
double THIPlotter::ValueAtX(double x) const {
  const double x0 = RangeMinX();
  const double sx = RangeMaxX() - x0;
  const int pw = PlotWidth();
  if (pw <= 0) return x0;
  return sx - (((MarginLeft + pw) - x) * sx / pw - x0);
}

double THIPlotter::ValueAtY(double y) const {
  const double y0 = RangeMinY();
  const double sy = RangeMaxY() - y0;
  const int ph = PlotHeight();
  if (ph <= 0) return y0;
  // Pixels count downwards and values upwards, so the distance is taken from the bottom edge. With
  // a top margin of 5, height 100 and range 0 to 10, pixel 25 gives 8.
  return y0 + ((MarginTop + ph) - y) * sy / ph;
}

TPlotMap THIPlotter::Map() const {
  TPlotMap map;
  map.Left = MarginLeft;
  map.Top = MarginTop;
  map.Width = PlotWidth();
  map.Height = PlotHeight();
  map.X0 = RangeMinX();
  map.Y0 = RangeMinY();
  map.SX = DrawingSpan(RangeMaxX() - map.X0);
  map.SY = DrawingSpan(RangeMaxY() - map.Y0);
  return map;
}

// ---- window notifications -------------------------------------------------------------------

void THIPlotter::InitWindow() {
  THIWin::InitWindow();
  Resize();
}

void THIPlotter::Redraw() {
  // Without this flag a paint that also has the overlay flag set would keep the old picture.
  render_wanted_ = true;
  if (Widget() != nullptr) widget_->update();
}

void THIPlotter::Resize() {
  if (Widget() == nullptr) return;
  FitBitmap();
  Render();
  // Only bitmap_ is new here; screen_ still holds the former picture, so the next paint must go
  // through Paint.
  render_wanted_ = true;
}

void THIPlotter::FitBitmap() {
  // At least one pixel each way, even for a window collapsed to nothing.
  bitmap_.SetSize(std::max(widget_->width(), 1), std::max(widget_->height(), 1),
                  widget_->devicePixelRatioF());
}

void THIPlotter::Paint() {
  // The window may have moved to a screen of another pixel density since its last resize.
  bitmap_.SetSize(bitmap_.Width(), bitmap_.Height(), widget_->devicePixelRatioF());
  Render();
  screen_.SetSize(bitmap_.Width(), bitmap_.Height(), bitmap_.Ratio());
  // The copy wipes the former zoom box from screen_, while bitmap_ stays free of it.
  bitmap_.CopyTo(screen_.Canvas(), 0, 0);
  XorZoomBox();  // a box being dragged stays on screen over every new picture
}

// Paints requested only to show the zoom box keep the picture; every other paint renders.
void THIPlotter::PaintEvent() {
  // A width of zero means that nothing has been painted yet, so there is no picture to keep.
  if (render_wanted_ || !overlay_wanted_ || screen_.Width() == 0) Paint();
  render_wanted_ = false;
  overlay_wanted_ = false;
  QPainter painter(widget_);
  painter.drawImage(0, 0, screen_.Image());
}

QImage THIPlotter::RenderImage() {
  // Without a widget this returns at once, and the last bitmap is answered unchanged.
  Resize();
  return bitmap_.Image();
}

CanvasRecord THIPlotter::RecordPicture() {
  CanvasRecord record;
  if (Widget() == nullptr) return record;
  FitBitmap();
  record.Width = bitmap_.Width();
  record.Height = bitmap_.Height();
  bitmap_.Canvas().Record(&record);
  Render();
  // The canvas must let go of the record before it is returned, since the pointer is to a local
  // variable.
  bitmap_.Canvas().Record(nullptr);
  render_wanted_ = true;
  return record;
}
