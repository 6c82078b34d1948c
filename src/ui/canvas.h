// Drawing in the manner of the Windows device context, over QPainter and QImage: a current
// pen, brush, font and clip, a current position, rectangles that exclude their right and
// bottom edges, and lines that leave out their last pixel.
#pragma once

#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QPointF>
#include <cstdint>
#include <vector>

#include "core/data.h"

struct CanvasRecord;
struct CanvasShape;
enum class CanvasShapeKind : uint8_t;

enum class TPenStyle : uint8_t { Solid, Dash, Dot, DashDot, DashDotDot, None };
Qt::PenStyle ToQtPenStyle(TPenStyle style);
enum class TPenMode : uint8_t { Copy, Xor };
enum class TBrushStyle : uint8_t { Solid, Clear };

struct TRect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;
};

class TCanvas {
 public:
  explicit TCanvas(QImage& image) : image_(image) {}
  ~TCanvas() { Release(); }
  TCanvas(const TCanvas&) = delete;
  TCanvas& operator=(const TCanvas&) = delete;

  void SetPen(uint32_t color, TPenStyle style, int width);
  void SetPenColor(uint32_t color);
  void SetPenStyle(TPenStyle style);
  void SetPenWidth(int width);
  void SetPenMode(TPenMode mode);
  void SetBrush(uint32_t color, TBrushStyle style);
  // The height is the text cell's, ascent and descent together, as a Windows font height is.
  void SetFont(const TString& face, int height);
  void SetFontColor(uint32_t color);
  void SetClip(const TRect& rect);
  void ClearClip();

  void FillRect(const TRect& rect);
  void MoveTo(int x, int y);
  void LineTo(int x, int y);
  // Device pixels per pixel of the image drawn on (2 on a screen at twice the scale).
  double Ratio() const { return image_.devicePixelRatio(); }
  // A line between exact positions, smoothed, at the pen's width in pixels: on a screen of
  // more device pixels than pixels it follows the curve between whole pixels. Recorded as the
  // line between the nearest whole pixels. Moves the current position there.
  void FineLine(const QPointF& from, const QPointF& to);
  // Outline with the pen, interior with the brush.
  void Rectangle(const TRect& rect);
  void Ellipse(const TRect& rect);
  void Polygon(const std::vector<QPoint>& corners);

  // Text is top-left aligned; with a solid brush its cell is filled with the brush colour.
  void TextOut(int x, int y, const TString& text);
  // With measure set, only widens rect.Right and rect.Bottom to fit the text.
  void DrawText(const TString& text, TRect& rect, bool measure);

  // Copies a whole image to (x, y), pixels as they are.
  void CopyImage(const QImage& source, int x, int y);

  // Ends the painter, so that the image may be read or replaced.
  void Release();

  // While set, every shape drawn is also added to the record; the pixels are the same.
  void Record(CanvasRecord* record) { record_ = record; }

 private:
  QPainter& Painter();
  void ApplyPen();
  void ApplyBrush();
  void ApplyClip();
  bool OffImage(const QRect& box) const;
  void FillText(const QRect& cell, const QString& text);
  CanvasShape& Recorded(CanvasShapeKind kind);
  void RecordLine(const QPoint& from, const QPoint& to);

  QImage& image_;
  QPainter painter_;
  uint32_t pen_color_ = 0;
  TPenStyle pen_style_ = TPenStyle::Solid;
  int pen_width_ = 1;
  TPenMode pen_mode_ = TPenMode::Copy;
  uint32_t brush_color_ = 0xFFFFFF;
  TBrushStyle brush_style_ = TBrushStyle::Solid;
  QFont font_;
  int cell_height_ = 1;
  uint32_t font_color_ = 0;
  bool clipped_ = false;
  QRect clip_;
  QPoint position_;
  CanvasRecord* record_ = nullptr;
};

// An off-screen bitmap with its own canvas. On a screen of more than one device pixel per
// pixel it holds that many more, while its size and every drawing position stay in pixels.
class TBitmap {
 public:
  TBitmap() : image_(0, 0, QImage::Format_RGB32), canvas_(image_) {}

  void SetSize(int width, int height, double ratio = 1.0);
  int Width() const { return width_; }
  int Height() const { return height_; }
  double Ratio() const { return image_.devicePixelRatio(); }
  TCanvas& Canvas() { return canvas_; }
  // The finished picture; ends any drawing in progress.
  const QImage& Image();
  // A plain copy of the whole bitmap onto another canvas at (x, y).
  void CopyTo(TCanvas& target, int x, int y);

 private:
  QImage image_;
  TCanvas canvas_;
  int width_ = 0;
  int height_ = 0;
};
