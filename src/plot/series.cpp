#include "plot/series.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "plot/segment_cut.h"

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

// Segments are cut to the plot area grown on every side by more than its own size: ordinary
// segments lie inside whole and keep their pixels, while the ends of far-reaching ones become
// modest pixel positions on the true line. The pen's width keeps a cut end's cap out of view.
QRectF CutBox(const TPlotMap& map, int pen_width) {
  const double width = std::max(map.Width, 0);
  const double height = std::max(map.Height, 0);
  const double reach = width + height + 16.0 + std::max(pen_width, 1);
  return QRectF(-reach, -reach, width + 2 * reach, height + 2 * reach);
}

// A segment between exact positions (relative to the plot area), drawn as the true line
// however far its ends lie. Ends that are not numbers are drawn as they always were.
void DrawSegment(TCanvas& canvas, const TPlotMap& map, QLineF segment, int pen_width) {
  const bool finite = std::isfinite(segment.x1()) && std::isfinite(segment.y1()) &&
                      std::isfinite(segment.x2()) && std::isfinite(segment.y2());
  if (finite && !CutSegment(segment, CutBox(map, pen_width))) return;
  // Between whole pixels where the screen has them; on an ordinary screen the pixels as ever.
  if (finite && canvas.Ratio() > 1.0) {
    canvas.FineLine(segment.p1() + QPointF(map.Left, map.Top), segment.p2() + QPointF(map.Left, map.Top));
    return;
  }
  canvas.MoveTo(TPlotMap::ToPixel(segment.x1(), map.Left),
                TPlotMap::ToPixel(segment.y1(), map.Top));
  canvas.LineTo(TPlotMap::ToPixel(segment.x2(), map.Left),
                TPlotMap::ToPixel(segment.y2(), map.Top));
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
  for (size_t i = 1; i < Points.size(); ++i) {
    const QPointF from(map.ExactX(Points[i - 1].X), map.ExactY(Points[i - 1].Y));
    const QPointF to(map.ExactX(Points[i].X), map.ExactY(Points[i].Y));
    DrawSegment(canvas, map, QLineF(from, to), SeriesSize);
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
  const double x_start = ((OriginY - map.Y0) * k + OriginX - map.X0) * map.Width / map.SX;
  const double x_end = ((OriginY - y1) * k + OriginX - map.X0) * map.Width / map.SX;
  DrawSegment(canvas, map, QLineF(x_start, map.Height, x_end, 0.0), SeriesSize);
}
