#include "plot/series.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// A comparison that fails (NaN) also takes the new value, like "not greater or equal".
template <class Field>
double Lowest(const std::vector<TPointRec>& points, Field field) {
  if (points.empty()) return 0.0;
  double result = points.front().*field;
  for (const TPointRec& point : points) {
    if (!(point.*field >= result)) result = point.*field;
  }
  return result;
}

template <class Field>
double Highest(const std::vector<TPointRec>& points, Field field) {
  if (points.empty()) return 0.0;
  double result = points.front().*field;
  for (const TPointRec& point : points) {
    if (point.*field > result) result = point.*field;
  }
  return result;
}

TPenStyle ToPenStyle(uint8_t style) {
  return style <= static_cast<uint8_t>(TPenStyle::None) ? static_cast<TPenStyle>(style)
                                                        : TPenStyle::Solid;
}

// Liang-Barsky: cuts the segment to the rectangle; false when nothing of it is inside.
bool ClipSegment(double& x1, double& y1, double& x2, double& y2, double left, double top,
                 double right, double bottom) {
  const double dx = x2 - x1;
  const double dy = y2 - y1;
  double t0 = 0.0;
  double t1 = 1.0;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {x1 - left, right - x1, y1 - top, bottom - y1};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0.0) {
      if (q[i] < 0.0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0.0) t0 = std::max(t0, t);
    else t1 = std::min(t1, t);
  }
  if (t0 > t1) return false;
  const double sx = x1;
  const double sy = y1;
  x1 = sx + t0 * dx;
  y1 = sy + t0 * dy;
  x2 = sx + t1 * dx;
  y2 = sy + t1 * dy;
  return true;
}

}  // namespace

// ---- TSeries --------------------------------------------------------------------------------

void TSeries::Append(double y, double x) {
  if (MaxCount > 0 && PointCount() == MaxCount) {
    Points.erase(Points.begin());
  }
  Points.push_back(TPointRec{x, y});
}

double TSeries::LowestY() const { return Lowest(Points, &TPointRec::Y); }
double TSeries::HighestY() const { return Highest(Points, &TPointRec::Y); }
double TSeries::LowestX() const { return Lowest(Points, &TPointRec::X); }
double TSeries::HighestX() const { return Highest(Points, &TPointRec::X); }

// ---- TLineSeries ----------------------------------------------------------------------------

void TLineSeries::Draw(TCanvas& canvas, const TPlotMap& map) {
  canvas.SetPen(SeriesColor, TPenStyle::Solid, SeriesSize);
  canvas.SetBrush(SeriesColor, TBrushStyle::Solid);
  if (Points.empty()) return;
  canvas.MoveTo(map.PixelX(Points[0].X), map.PixelY(Points[0].Y));
  for (size_t i = 1; i < Points.size(); ++i) {
    canvas.LineTo(map.PixelX(Points[i].X), map.PixelY(Points[i].Y));
  }
}

// ---- TPointSeries ---------------------------------------------------------------------------

void TPointSeries::Draw(TCanvas& canvas, const TPlotMap& map) {
  canvas.SetPen(SeriesColor, TPenStyle::Solid, 1);
  canvas.SetBrush(SeriesColor, TBrushStyle::Solid);
  for (const TPointRec& point : Points) {
    DrawMarker(canvas, map.PixelX(point.X), map.PixelY(point.Y));
  }
}

void TPointSeries::DrawMarker(TCanvas& canvas, int px, int py) const {
  const int s = SeriesSize;
  switch (Shape) {
    case shape_cross:
      canvas.MoveTo(px - s, py);
      canvas.LineTo(px + s + 1, py);
      canvas.MoveTo(px, py - s);
      canvas.LineTo(px, py + s + 1);
      break;
    case shape_square: canvas.Rectangle({px - s, py - s, px + s, py + s}); break;
    case shape_circle: canvas.Ellipse({px - s, py - s, px + s, py + s}); break;
    case shape_triangle: {
      const int h = s / 2;
      canvas.Polygon({{px - s, py + h}, {px, py - h}, {px + s, py + h}});
      break;
    }
    default: break;
  }
}

// ---- TAxisSeries ----------------------------------------------------------------------------

void TAxisSeries::Draw(TCanvas& canvas, const TPlotMap& map) {
  canvas.SetPen(SeriesColor, ToPenStyle(PenStyle), SeriesSize);
  canvas.SetBrush(SeriesColor, TBrushStyle::Clear);
  if (Angle == 0.0 || Angle == 180.0) {
    const int py = map.PixelY(OriginY);
    canvas.MoveTo(map.Left, py);
    canvas.LineTo(map.Right(), py);
    return;
  }
  const double k = std::tan(Angle * std::numbers::pi / 180.0 + std::numbers::pi / 2.0);
  const double y1 = map.Y0 + map.SY;
  double x_start = ((OriginY - map.Y0) * k + OriginX - map.X0) * map.Width / map.SX;
  double y_start = map.Height;
  double x_end = ((OriginY - y1) * k + OriginX - map.X0) * map.Width / map.SX;
  double y_end = 0.0;
  // Near-horizontal lines reach far beyond the area; cut them to it before rounding.
  const double reach = 4.0 * (map.Width + map.Height) + 16.0;
  if (std::abs(x_start) > reach || std::abs(x_end) > reach) {
    if (!ClipSegment(x_start, y_start, x_end, y_end, -1.0, -1.0, map.Width + 1.0,
                     map.Height + 1.0)) {
      return;
    }
  }
  canvas.MoveTo(TPlotMap::ToPixel(x_start, map.Left), TPlotMap::ToPixel(y_start, map.Top));
  canvas.LineTo(TPlotMap::ToPixel(x_end, map.Left), TPlotMap::ToPixel(y_end, map.Top));
}
