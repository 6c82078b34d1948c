/*
 * Writes a canvas record as SVG text. CanvasSvg first gathers the distinct clip rectangles and
 * defines them, then goes through the shapes in recorded order, opening and closing a group
 * whenever the clip changes. ShapeOf chooses the element for each shape, and the small helpers
 * return its attributes as text. Stroked elements are shifted by half a pixel, while filled
 * rectangles and text use the recorded positions directly.
 */
#include "ui/canvas_svg.h"

#include <QPen>
#include <QStringList>
#include <algorithm>

#include "ui/canvas_record.h"
#include "ui/colors.h"
#include "ui/svg_text.h"

namespace {

// Strokes run through pixel centres; the record counts pixels by their corners.
constexpr const char* kToPixelCentres = " transform=\"translate(0.5 0.5)\"";

QString Number(double value) { return QString::number(value, 'g', 12); }

QString Color(uint32_t color) { return SvgColor(ToQColor(color)); }

QString Points(const std::vector<QPoint>& points) {
  QStringList pairs;
  // (0, 0) and (5, 3) become "0,0 5,3".
  for (const QPoint& p : points) pairs << QString::number(p.x()) + ',' + QString::number(p.y());
  return pairs.join(' ');
}

QString Fill(const CanvasShape& shape) {
  return shape.Filled ? Color(shape.FillColor) : QStringLiteral("none");
}

// The painter's pen: one pixel wide with flat ends for width 1, round ends when wider; its
// dashes measured in pen widths.
QString Stroke(const CanvasShape& shape) {
  if (shape.PenStyle == TPenStyle::None) return QStringLiteral(" stroke=\"none\"");
  // Widths of 0 and below count as 1, as they do in the canvas's own pen.
  const int width = std::max(shape.PenWidth, 1);
  QString stroke = QStringLiteral(
                       " stroke=\"%1\" stroke-width=\"%2\" stroke-linecap=\"%3\" "
                       "stroke-linejoin=\"round\"")
                       .arg(Color(shape.PenColor))
                       .arg(width)
                       .arg(width == 1 ? "butt" : "round");
  if (shape.PenStyle != TPenStyle::Solid) {
    QStringList dashes;
    // Qt gives dash lengths in pen widths and SVG wants them in user units, hence the product: a
    // pattern of 4, 2 at width 3 becomes "12,6".
    for (const double dash : QPen(ToQtPenStyle(shape.PenStyle)).dashPattern())
      dashes << Number(dash * width);
    stroke += QStringLiteral(" stroke-dasharray=\"%1\"").arg(dashes.join(','));
  }
  return stroke;
}

// The fill is inserted as it stands, so it has to be a finished SVG colour. Negative sizes are
// raised to 0, since SVG does not allow them.
QString RectangleOf(const QRect& area, const QString& fill) {
  return QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" fill=\"%5\"/>\n")
      .arg(area.x())
      .arg(area.y())
      .arg(std::max(area.width(), 0))
      .arg(std::max(area.height(), 0))
      .arg(fill);
}

// The text keeps the width the canvas measured, whatever face the viewer finds. Texts are
// joined rather than put through arg(), which would read a "%1" inside them.
QString TextOf(const CanvasShape& shape) {
  QString svg;
  // The background comes first because later elements paint over earlier ones.
  if (shape.Filled) svg += RectangleOf(shape.Area, Color(shape.FillColor));
  svg += QStringLiteral("<text x=\"%1\" y=\"%2\" fill=\"%3\" font-size=\"%4\" textLength=\"%5\"")
             .arg(shape.Area.x())
             .arg(shape.Baseline)
             .arg(Color(shape.TextColor))
             .arg(shape.FontPixels)
             .arg(shape.Advance);
  // Both the family and the text are escaped, as either may hold characters that mean something in
  // XML. Preserved space keeps runs of blanks that a viewer would otherwise fold into one.
  svg += QStringLiteral(" font-family=\"") + SvgEscaped(shape.FontFamily) +
         QStringLiteral(", sans-serif\" xml:space=\"preserve\">") + SvgEscaped(shape.Text) +
         QStringLiteral("</text>\n");
  return svg;
}

QString EllipseOf(const CanvasShape& shape) {
  // An ellipse drawn in a box 10 pixels wide at 0 has an Area 9 wide: centre 4.5 and radius 4.5.
  // After the half pixel shift its outline runs from 0.5 to 9.5, the centres of the first and last
  // pixel.
  const QRectF box(shape.Area);
  return QStringLiteral("<ellipse cx=\"%1\" cy=\"%2\" rx=\"%3\" ry=\"%4\" fill=\"%5\"%6%7/>\n")
      .arg(Number(box.center().x()), Number(box.center().y()), Number(box.width() / 2),
           Number(box.height() / 2), Fill(shape), Stroke(shape), kToPixelCentres);
}

QString ShapeOf(const CanvasShape& shape) {
  switch (shape.Kind) {
    case CanvasShapeKind::Fill:
      return RectangleOf(shape.Area, Color(shape.FillColor));
    case CanvasShapeKind::Line:
      // SVG fills a polyline unless told otherwise, so the fill is turned off explicitly.
      return QStringLiteral("<polyline points=\"%1\" fill=\"none\"%2%3/>\n")
          .arg(Points(shape.Points), Stroke(shape), kToPixelCentres);
    case CanvasShapeKind::Polygon:
      return QStringLiteral("<polygon points=\"%1\" fill=\"%2\"%3%4/>\n")
          .arg(Points(shape.Points), Fill(shape), Stroke(shape), kToPixelCentres);
    case CanvasShapeKind::Ellipse:
      return EllipseOf(shape);
    case CanvasShapeKind::Text:
      return TextOf(shape);
  }
  return QString();
}

}  // namespace

// Shapes under one clip are grouped in drawing order; each clip rectangle is defined once.
QByteArray CanvasSvg(const CanvasRecord& record) {
  std::vector<QRect> clips;
  for (const CanvasShape& shape : record.Shapes) {
    // A rectangle's place in this list becomes its number in the "clip" id, so the list must not
    // be reordered once the definitions are written.
    if (shape.Clip && std::find(clips.begin(), clips.end(), *shape.Clip) == clips.end())
      clips.push_back(*shape.Clip);
  }
  QString svg = SvgStart(QSize(record.Width, record.Height));
  if (!clips.empty()) {
    svg += QStringLiteral("<defs>\n");
    for (size_t i = 0; i < clips.size(); ++i) {
      // Only the shape of the rectangle clips; its colour has no effect.
      svg += QStringLiteral("<clipPath id=\"clip%1\">").arg(i) +
             RectangleOf(clips[i], QStringLiteral("#000000")).trimmed() +
             QStringLiteral("</clipPath>\n");
    }
    svg += QStringLiteral("</defs>\n");
  }
  std::optional<QRect> open_clip;
  for (const CanvasShape& shape : record.Shapes) {
    // Two empty clips compare equal, so unclipped neighbours open no group. For clips A, A, none,
    // B the output is a group with two shapes, a bare shape, then a second group. A clip that
    // comes back later opens a new group with the same id, as moving shapes together would change
    // what covers what.
    if (shape.Clip != open_clip) {
      if (open_clip) svg += QStringLiteral("</g>\n");
      if (shape.Clip) {
        // Always found, since the first loop collected every clip in the record.
        const auto index = std::find(clips.begin(), clips.end(), *shape.Clip) - clips.begin();
        svg += QStringLiteral("<g clip-path=\"url(#clip%1)\">\n").arg(index);
      }
      open_clip = shape.Clip;
    }
    svg += ShapeOf(shape);
  }
  // The last group is still open if the final shape was clipped.
  if (open_clip) svg += QStringLiteral("</g>\n");
  svg += QStringLiteral("</svg>\n");
  return svg.toUtf8();
}
