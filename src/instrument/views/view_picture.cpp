/*
 * Holds the two ways a finished picture leaves the program: painted through QPainter, on screen or
 * into an image, and written out as SVG text. Both walk the same lists in the same order, images,
 * lines, dots and then texts, so later kinds cover earlier ones alike in each. A new kind of item
 * or attribute must therefore be added to both. SavePicture picks between them by the file's name.
 */
#include "instrument/views/view_picture.h"

#include <QBuffer>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include "core/file_rewrite.h"
#include "ui/svg_text.h"

namespace {

// Two decimals with a point whatever the user's locale, as SVG needs: 7.5 becomes "7.50".
QString Number(double value) { return QString::number(value, 'f', 2); }

QPen PenOf(const PictureLine& line) {
  QPen pen(line.Color, line.Width);
  if (line.Dashed) pen.setStyle(Qt::DashLine);
  return pen;
}

}  // namespace

// A size of 0 by 0 becomes 1 by 1, so an image of that size can always be created. Em is the
// font's line height, the unit the views use for their margins.
PictureFrame::PictureFrame(QSize size, const QFont& font)
    : Size(size.expandedTo(QSize(1, 1))), Font(font), Em(QFontMetricsF(font).height()) {}

ViewPicture PictureFrame::Start() const {
  ViewPicture picture;
  picture.Size = Size;
  picture.Font = Font;
  return picture;
}

double PictureFrame::TextWidth(const QString& text) const { return QFontMetricsF(Font).horizontalAdvance(text); }

QString PictureFrame::Elided(const QString& text, double width) const {
  return QFontMetricsF(Font).elidedText(text, Qt::ElideRight, width);
}

void PaintPicture(const ViewPicture& picture, QPainter& painter) {
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setFont(picture.Font);
  for (const PictureImage& image : picture.Images) painter.drawImage(image.Where, image.Image);
  for (const PictureLine& line : picture.Lines) {
    painter.save();
    // The clip is intersected with the one the caller may have set, and the save and restore
    // around each line keep it from reaching the next.
    if (line.Clip) painter.setClipRect(*line.Clip, Qt::IntersectClip);
    painter.setPen(PenOf(line));
    painter.setBrush(Qt::NoBrush);
    // A polygon draws the closing edge itself, so the first point need not be repeated; with no
    // brush set it stays an outline.
    if (line.Closed) painter.drawPolygon(line.Points.data(), static_cast<int>(line.Points.size()));
    else painter.drawPolyline(line.Points.data(), static_cast<int>(line.Points.size()));
    painter.restore();
  }
  for (const PictureDot& dot : picture.Dots) {
    painter.setPen(QPen(dot.Color, 1.5));
    painter.setBrush(dot.Filled ? QBrush(dot.Color) : QBrush(Qt::NoBrush));
    painter.drawEllipse(dot.Centre, dot.Radius, dot.Radius);
  }
  for (const PictureText& text : picture.Texts) {
    painter.setPen(text.Color);
    QPointF at = text.At;
    // Text is drawn from the left end of its baseline, so centring moves it left by half its width
    // and down by 4. A text 40 wide at (100, 50) starts at (80, 54).
    if (text.Centred) at -= QPointF(painter.fontMetrics().horizontalAdvance(text.Text) / 2.0, -4);
    painter.drawText(at, text.Text);
  }
}

QImage RenderPicture(const ViewPicture& picture) {
  QImage image(picture.Size, QImage::Format_ARGB32);
  // A new QImage has undefined pixels, so the background must be filled before anything is
  // painted.
  image.fill(Qt::white);
  QPainter painter(&image);
  PaintPicture(picture, painter);
  return image;
}

QByteArray PictureSvg(const ViewPicture& picture) {
  QString svg = SvgStart(picture.Size) + QStringLiteral("<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n");
  for (const PictureImage& image : picture.Images) {
    // The image travels inside the SVG as base64 PNG, so the saved file needs no companion.
    // Turning off the aspect ratio stretches it to its rectangle, as drawImage does.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.Image.save(&buffer, "PNG");
    svg += QStringLiteral("<image x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" preserveAspectRatio=\"none\" "
                          "xlink:href=\"data:image/png;base64,%5\"/>\n")
               .arg(Number(image.Where.x()), Number(image.Where.y()), Number(image.Where.width()),
                    Number(image.Where.height()), QString::fromLatin1(png.toBase64()));
  }
  int clips = 0;
  for (const PictureLine& line : picture.Lines) {
    QString clip;
    if (line.Clip) {
      // Each clipped line gets its own numbered clip path, defined just before the line that
      // refers to it; ids must not repeat within the document.
      const QString id = QStringLiteral("clip%1").arg(clips++);
      svg += QStringLiteral("<clipPath id=\"%1\"><rect x=\"%2\" y=\"%3\" width=\"%4\" height=\"%5\"/></clipPath>\n")
                 .arg(id, Number(line.Clip->x()), Number(line.Clip->y()), Number(line.Clip->width()),
                      Number(line.Clip->height()));
      clip = QStringLiteral(" clip-path=\"url(#%1)\"").arg(id);
    }
    QString points;
    for (const QPointF& p : line.Points) points += Number(p.x()) + "," + Number(p.y()) + " ";
    svg += QStringLiteral("<%1 points=\"%2\" fill=\"none\" stroke=\"%3\" stroke-width=\"%4\"%5%6/>\n")
               .arg(line.Closed ? "polygon" : "polyline", points.trimmed(), SvgColor(line.Color),
                    Number(line.Width), line.Dashed ? " stroke-dasharray=\"5,4\"" : "", clip);
  }
  // The font may be set in points, for which its own pixel size is -1; QFontInfo gives the size
  // really used.
  const int font_px = QFontInfo(picture.Font).pixelSize();
  for (const PictureDot& dot : picture.Dots)
    svg += QStringLiteral("<circle cx=\"%1\" cy=\"%2\" r=\"%3\" stroke=\"%4\" fill=\"%5\"/>\n")
               .arg(Number(dot.Centre.x()), Number(dot.Centre.y()), Number(dot.Radius), SvgColor(dot.Color),
                    dot.Filled ? SvgColor(dot.Color) : QStringLiteral("none"));
  // All the values go in through one arg call, which does not scan what it has inserted, so a "%1"
  // inside a label stays as it is. The label is escaped for markup.
  for (const PictureText& text : picture.Texts)
    svg += (QStringLiteral("<text x=\"%1\" y=\"%2\" fill=\"%3\" font-family=\"sans-serif\" font-size=\"") +
            QString::number(font_px) + QStringLiteral("\"%4>%5</text>\n"))
               .arg(Number(text.At.x()), Number(text.At.y()), SvgColor(text.Color),
                    text.Centred ? " text-anchor=\"middle\" dominant-baseline=\"middle\"" : "", SvgEscaped(text.Text));
  svg += QStringLiteral("</svg>\n");
  return svg.toUtf8();
}

bool SavePicture(const ViewPicture& picture, const QString& file) {
  QByteArray bytes;
  // The name decides the format, and names that are not SVG are saved as PNG. If encoding fails
  // the function returns before the file is touched.
  if (NamesSvgFile(file)) {
    bytes = PictureSvg(picture);
  } else {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!RenderPicture(picture).save(&buffer, "PNG")) return false;
  }
  // Through the program's rewrite, so a failed save keeps the old picture whole.
  return RewriteFile(file.toStdString(), std::string_view(bytes.constData(), bytes.size())).Ok;
}
