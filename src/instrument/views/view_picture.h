// A view's drawing as a list of shapes in pixels of a fixed canvas, so one description is
// painted on screen, saved as PNG and written as SVG alike.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QString>
#include <optional>
#include <vector>

class QPainter;

struct PictureLine {
  PictureLine() = default;
  PictureLine(std::vector<QPointF> points, QColor color = Qt::black, double width = 1.0, bool dashed = false,
              bool closed = false)
      : Points(std::move(points)), Color(color), Width(width), Dashed(dashed), Closed(closed) {}

  std::vector<QPointF> Points;
  QColor Color = Qt::black;
  double Width = 1.0;
  bool Dashed = false;
  bool Closed = false;
  std::optional<QRectF> Clip;  // drawn inside it only
};

struct PictureDot {
  QPointF Centre;
  double Radius = 3.0;
  QColor Color = Qt::red;
  bool Filled = true;
};

struct PictureText {
  QPointF At;  // the text's left end on its baseline, or its centre with Centred
  QString Text;
  QColor Color = Qt::black;
  bool Centred = false;
};

struct PictureImage {
  QRectF Where;
  QImage Image;
};

struct ViewPicture {
  QSize Size{640, 480};
  QFont Font;  // of every text
  std::vector<PictureImage> Images;  // drawn first
  std::vector<PictureLine> Lines;
  std::vector<PictureDot> Dots;
  std::vector<PictureText> Texts;   // drawn last
};

// The canvas a view is laid out for: its size in pixels and the font its texts are set in.
// Distances in a view are counted in lines of that font (Em), so that texts keep clear of the
// lines and of each other at any font size and scale.
struct PictureFrame {
  QSize Size{640, 480};
  QFont Font;
  double Em = 14.0;

  PictureFrame() = default;
  PictureFrame(QSize size, const QFont& font);
  ViewPicture Start() const;
  double TextWidth(const QString& text) const;
  QString Elided(const QString& text, double width) const;
};

// Paints the picture onto a painter whose coordinates are the picture's pixels.
void PaintPicture(const ViewPicture& picture, QPainter& painter);
QImage RenderPicture(const ViewPicture& picture);
// SVG 1.1 text, UTF-8; images are embedded as PNG.
QByteArray PictureSvg(const ViewPicture& picture);
// Saves as SVG when the file's name ends in ".svg" (any case), else as PNG; false on failure.
bool SavePicture(const ViewPicture& picture, const QString& file);
