/*
 * Draws lines, shapes, text and image copies with a QPainter that is opened only when something is
 * drawn. The canvas keeps pen, brush, font, clip and mode in its own fields; setters also pass
 * them to an open painter, and Painter() replays them when it opens a new one. Release ends the
 * painter but keeps those fields, so drawing can resume after the image was read or replaced. With
 * a record set, shapes and text are also noted there in whole-pixel coordinates. TBitmap pairs an
 * image with such a canvas and releases it before touching the image.
 */
#include "ui/canvas.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/fonts.h"
#include "ui/canvas_record.h"
#include "ui/colors.h"
#include "ui/qt_fonts.h"
#include "ui/qt_text.h"

Qt::PenStyle ToQtPenStyle(TPenStyle style) {
  switch (style) {
    case TPenStyle::Solid: return Qt::SolidLine;
    case TPenStyle::Dash: return Qt::DashLine;
    case TPenStyle::Dot: return Qt::DotLine;
    case TPenStyle::DashDot: return Qt::DashDotLine;
    case TPenStyle::DashDotDot: return Qt::DashDotDotLine;
    case TPenStyle::None: return Qt::NoPen;
  }
  // Reached only by a value outside the enumeration; without it such a value would run off the end
  // of the function.
  return Qt::SolidLine;
}

namespace {

// Windows leaves the right and bottom edge out of a rectangle; QRect counts them in.
QRect Box(int left, int top, int right, int bottom) {
  // Edges may come in either order. Left 0 and right 10 give columns 0 to 9, ten wide; equal edges
  // give an empty rectangle.
  return QRect(QPoint(std::min(left, right), std::min(top, bottom)),
               QPoint(std::max(left, right) - 1, std::max(top, bottom) - 1));
}

}  // namespace

// ---- state ----------------------------------------------------------------------------------

void TCanvas::SetPen(uint32_t color, TPenStyle style, int width) {
  pen_color_ = color;
  pen_style_ = style;
  pen_width_ = width;
  ApplyPen();
}

void TCanvas::SetPenColor(uint32_t color) { pen_color_ = color; ApplyPen(); }
void TCanvas::SetPenStyle(TPenStyle style) { pen_style_ = style; ApplyPen(); }
void TCanvas::SetPenWidth(int width) { pen_width_ = width; ApplyPen(); }

void TCanvas::SetPenMode(TPenMode mode) {
  pen_mode_ = mode;
  // With no painter open the mode is only remembered. Once applied it holds for the whole painter,
  // so fills and text are combined by XOR as well as lines.
  if (!painter_.isActive()) return;
  painter_.setCompositionMode(mode == TPenMode::Xor ? QPainter::RasterOp_SourceXorDestination
                                                    : QPainter::CompositionMode_SourceOver);
}

void TCanvas::SetBrush(uint32_t color, TBrushStyle style) {
  brush_color_ = color;
  brush_style_ = style;
  ApplyBrush();
}

// Qt sizes a font by its em; the cell is larger. The font takes the largest whole pixel size
// whose cell fits, and texts are measured and filled with the cell height asked for.
void TCanvas::SetFont(const TString& face, int height) {
  // A negative height counts by its size, and 0 becomes 1, since a pixel size must be positive.
  cell_height_ = std::max(std::abs(height), 1);
  font_ = ToQFont(MakeFontRec(face, 0, 0, 0, 1));
  font_.setStyleStrategy(QFont::NoAntialias);  // exact label pixels, as a bitmap font gives
  // The search starts at the cell height and steps down. If 16 pixels gave a cell of 19 and 13
  // were the first to give 16, a height of 16 would settle on 13. It stops at 1 even if that cell
  // is still too tall.
  int pixels = cell_height_;
  font_.setPixelSize(pixels);
  while (pixels > 1 && QFontMetrics(font_).height() > cell_height_) font_.setPixelSize(--pixels);
  if (painter_.isActive()) painter_.setFont(font_);
}

void TCanvas::SetFontColor(uint32_t color) { font_color_ = color; }

void TCanvas::SetClip(const TRect& rect) {
  clipped_ = true;
  clip_ = Box(rect.Left, rect.Top, rect.Right, rect.Bottom);
  // Box swaps inverted edges, which would turn an inverted clip into a real area; here it becomes
  // empty instead.
  if (rect.Right <= rect.Left || rect.Bottom <= rect.Top) clip_ = QRect();
  ApplyClip();
}

void TCanvas::ClearClip() {
  clipped_ = false;
  ApplyClip();
}

QPainter& TCanvas::Painter() {
  // A null image, such as a bitmap's before its first SetSize, cannot be painted on, so the
  // painter is returned inactive.
  if (painter_.isActive() || image_.isNull()) return painter_;
  // The painter must be active before the Apply calls, which otherwise return without effect. A
  // newly begun painter has default settings, hence the full replay.
  painter_.begin(&image_);
  painter_.setRenderHint(QPainter::Antialiasing, false);
  painter_.setFont(font_);
  ApplyPen();
  ApplyBrush();
  ApplyClip();
  SetPenMode(pen_mode_);
  return painter_;
}

void TCanvas::ApplyPen() {
  if (!painter_.isActive()) return;
  // Width 1 takes Qt's cosmetic pen: with a flat cap it leaves out the last pixel, as LineTo does.
  QPen pen(ToQColor(pen_color_), pen_width_ <= 1 ? 0 : pen_width_, ToQtPenStyle(pen_style_));
  pen.setCapStyle(pen_width_ <= 1 ? Qt::FlatCap : Qt::RoundCap);
  pen.setJoinStyle(Qt::RoundJoin);
  painter_.setPen(pen);
}

void TCanvas::ApplyBrush() {
  if (!painter_.isActive()) return;
  if (brush_style_ == TBrushStyle::Clear) {
    painter_.setBrush(Qt::NoBrush);
  } else {
    painter_.setBrush(ToQColor(brush_color_));
  }
}

void TCanvas::ApplyClip() {
  if (!painter_.isActive()) return;
  if (clipped_) {
    painter_.setClipRect(clip_);
  } else {
    painter_.setClipping(false);
  }
}

void TCanvas::Release() {
  if (painter_.isActive()) painter_.end();
}

bool TCanvas::OffImage(const QRect& box) const {
  // Positions are in logical pixels, so the size is too: an image 200 device pixels wide at ratio
  // 2 covers 0 to 99, and a box starting at 150 is off it.
  return !box.intersects(QRect(QPoint(0, 0), image_.deviceIndependentSize().toSize()));
}

// ---- shapes ---------------------------------------------------------------------------------

void TCanvas::FillRect(const TRect& rect) {
  if (brush_style_ == TBrushStyle::Clear) return;
  const QRect box = Box(rect.Left, rect.Top, rect.Right, rect.Bottom);
  // Recorded without an OffImage test, unlike Rectangle, Ellipse and Polygon, which skip the
  // record too when they lie outside.
  if (record_ != nullptr) Recorded(CanvasShapeKind::Fill).Area = box;
  Painter().fillRect(box, ToQColor(brush_color_));
}

void TCanvas::MoveTo(int x, int y) { position_ = QPoint(x, y); }

void TCanvas::LineTo(int x, int y) {
  const QPoint from = position_;
  // The position moves even when nothing is drawn, so the next LineTo starts from the right place.
  position_ = QPoint(x, y);
  if (pen_style_ == TPenStyle::None) return;
  RecordLine(from, position_);  // even off the image, so that a line drawn on stays one line
  // Normalized because a line may run left or up, and widened for the pen: a line of width 3 along
  // y = -2 gets a box from -5 to 1 and is still drawn.
  const QRect box = QRect(from, position_).normalized().adjusted(-pen_width_, -pen_width_,
                                                                 pen_width_, pen_width_);
  if (OffImage(box)) return;
  Painter().drawLine(from, position_);
}

void TCanvas::FineLine(const QPointF& from, const QPointF& to) {
  // Segments that share an exact end point round to the same whole pixel, so RecordLine can still
  // join them.
  const QPoint whole_from = from.toPoint();
  position_ = to.toPoint();
  if (pen_style_ == TPenStyle::None) return;
  RecordLine(whole_from, position_);
  const QRect box = QRect(whole_from, position_).normalized().adjusted(-pen_width_ - 1, -pen_width_ - 1,
                                                                        pen_width_ + 1, pen_width_ + 1);
  if (OffImage(box)) return;
  QPainter& painter = Painter();
  // Smoothing and the changed pen must not carry over to the whole-pixel lines drawn later.
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  QPen pen = painter.pen();
  // ApplyPen gives thin lines width 0, one device pixel at any scale. Here width 1 is a real
  // pixel, two device pixels at ratio 2.
  pen.setWidthF(std::max(pen_width_, 1));
  pen.setCapStyle(Qt::RoundCap);
  painter.setPen(pen);
  painter.drawLine(from, to);
  painter.restore();
}

void TCanvas::Rectangle(const TRect& rect) {
  const QRect box = Box(rect.Left, rect.Top, rect.Right, rect.Bottom);
  if (box.isEmpty() || OffImage(box)) return;
  QPainter& painter = Painter();
  // Interior and outline are kept apart so that XOR drawing touches each pixel once.
  const bool outlined = pen_style_ != TPenStyle::None;
  // For edges 0 and 10 the box is 0 to 9. With an outline the interior is 1 to 8; without one it
  // is 0 to 8, one pixel short at the right and bottom.
  const QRect inside = outlined ? box.adjusted(1, 1, -1, -1) : box.adjusted(0, 0, -1, -1);
  if (brush_style_ == TBrushStyle::Solid && !inside.isEmpty()) {
    if (record_ != nullptr) Recorded(CanvasShapeKind::Fill).Area = inside;
    painter.fillRect(inside, ToQColor(brush_color_));
  }
  if (!outlined) return;
  if (record_ != nullptr) {
    CanvasShape& outline = Recorded(CanvasShapeKind::Polygon);
    // The interior already has its own Fill entry, so the outline must not claim the brush again.
    outline.Filled = false;
    outline.Points = {box.topLeft(), box.topRight(), box.bottomRight(), box.bottomLeft()};
  }
  painter.save();
  painter.setBrush(Qt::NoBrush);
  // Qt draws an outline one pixel beyond the rectangle's width and height, so the box is shrunk to
  // keep the last pixel inside.
  painter.drawRect(box.adjusted(0, 0, -1, -1));
  painter.restore();
}

void TCanvas::Ellipse(const TRect& rect) {
  const QRect box = Box(rect.Left, rect.Top, rect.Right, rect.Bottom);
  if (box.isEmpty() || OffImage(box)) return;
  if (record_ != nullptr) Recorded(CanvasShapeKind::Ellipse).Area = box.adjusted(0, 0, -1, -1);
  Painter().drawEllipse(box.adjusted(0, 0, -1, -1));
}

void TCanvas::Polygon(const std::vector<QPoint>& corners) {
  if (corners.empty()) return;
  const QPolygon polygon(QList<QPoint>(corners.begin(), corners.end()));
  if (OffImage(polygon.boundingRect())) return;
  if (record_ != nullptr) Recorded(CanvasShapeKind::Polygon).Points = corners;
  Painter().drawPolygon(polygon);
}

// ---- record ---------------------------------------------------------------------------------

CanvasShape& TCanvas::Recorded(CanvasShapeKind kind) {
  // Needs a record to be set. Copies the style in force now; the caller adds the geometry at once
  // and should not keep the reference past the next shape.
  CanvasShape& shape = record_->Shapes.emplace_back();
  shape.Kind = kind;
  shape.PenColor = pen_color_;
  shape.PenStyle = pen_style_;
  shape.PenWidth = pen_width_;
  shape.Filled = brush_style_ == TBrushStyle::Solid;
  shape.FillColor = brush_color_;
  if (clipped_) shape.Clip = clip_;
  return shape;
}

// A line that goes on from where the last one ended, in the same pen, extends it: a series
// drawn segment by segment is kept as one line.
void TCanvas::RecordLine(const QPoint& from, const QPoint& to) {
  if (record_ == nullptr) return;
  if (!record_->Shapes.empty()) {
    CanvasShape& last = record_->Shapes.back();
    // Clips match when both are absent or both are present and equal; the stored one is read only
    // when present.
    const bool same_clip = last.Clip.has_value() == clipped_ && (!clipped_ || *last.Clip == clip_);
    if (last.Kind == CanvasShapeKind::Line && last.Points.back() == from &&
        last.PenColor == pen_color_ && last.PenStyle == pen_style_ &&
        last.PenWidth == pen_width_ && same_clip) {
      // Lines (0,0)-(5,5) and (5,5)-(9,2) become one entry of three points. A jump, another pen or
      // clip, or any shape in between starts a new entry.
      last.Points.push_back(to);
      return;
    }
  }
  Recorded(CanvasShapeKind::Line).Points = {from, to};
}

// ---- text and copies ------------------------------------------------------------------------

void TCanvas::FillText(const QRect& cell, const QString& text) {
  if (record_ != nullptr) {
    CanvasShape& shape = Recorded(CanvasShapeKind::Text);
    shape.Area = cell;
    shape.Text = text;
    shape.TextColor = font_color_;
    // The family Qt actually matched, which may differ from the face asked for.
    shape.FontFamily = QFontInfo(font_).family();
    shape.FontPixels = font_.pixelSize();
    const QFontMetrics metrics(font_);
    shape.Baseline = cell.top() + metrics.ascent();
    shape.Advance = metrics.horizontalAdvance(text);
  }
  QPainter& painter = Painter();
  if (brush_style_ == TBrushStyle::Solid) painter.fillRect(cell, ToQColor(brush_color_));
  painter.save();
  // Qt draws text in the pen's colour; the surrounding save and restore give the line pen back.
  painter.setPen(ToQColor(font_color_));
  painter.drawText(cell, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
  painter.restore();
}

void TCanvas::TextOut(int x, int y, const TString& text) {
  const QString unicode = ToQString(text);
  const QFontMetrics metrics(font_);
  FillText(QRect(x, y, metrics.horizontalAdvance(unicode), cell_height_), unicode);
}

void TCanvas::DrawText(const TString& text, TRect& rect, bool measure) {
  const QString unicode = ToQString(text);
  const QFontMetrics metrics(font_);
  const int width = metrics.horizontalAdvance(unicode);
  const int height = cell_height_;
  // Both edges are set from Left and Top whatever they held before, and nothing is drawn.
  if (measure) {
    rect.Right = rect.Left + width;
    rect.Bottom = rect.Top + height;
    return;
  }
  // The cell is the smaller of text and rectangle: 40 pixels of text in a rectangle 30 wide get a
  // cell of 30, and Qt cuts off the rest.
  const QRect cell(rect.Left, rect.Top, std::min(width, rect.Right - rect.Left),
                   std::min(height, rect.Bottom - rect.Top));
  if (!cell.isEmpty()) FillText(cell, unicode);
}

void TCanvas::CopyImage(const QImage& source, int x, int y) {
  QPainter& painter = Painter();
  painter.save();
  // The copy ignores the current clip and pen mode and overwrites what is there; it leaves no
  // entry in the record.
  painter.setClipping(false);
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  painter.drawImage(x, y, source);
  painter.restore();
}

void TBitmap::SetSize(int width, int height, double ratio) {
  // An unchanged size and ratio keep the picture; any change replaces it with a white one.
  if (width == width_ && height == height_ && ratio == Ratio()) return;
  // The painter must let go before its image is replaced. Assigning into the same member keeps the
  // canvas's reference valid.
  canvas_.Release();
  width_ = width;
  height_ = height;
  // Rounded up so that a fractional ratio still covers the whole size: 101 pixels at 1.5 need
  // 151.5, so 152 are held.
  image_ = QImage(static_cast<int>(std::ceil(width * ratio)), static_cast<int>(std::ceil(height * ratio)),
                  QImage::Format_RGB32);
  image_.setDevicePixelRatio(ratio);
  image_.fill(Qt::white);
}

const QImage& TBitmap::Image() {
  canvas_.Release();
  return image_;
}

void TBitmap::CopyTo(TCanvas& target, int x, int y) { target.CopyImage(Image(), x, y); }
