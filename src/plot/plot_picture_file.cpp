/*
 * Turns a plot into SVG or PNG bytes in memory and only then writes the file, so a picture that
 * cannot be encoded leaves an existing file alone.
 */
#include "plot/plot_picture_file.h"

#include <QBuffer>
#include <QImage>
#include <QString>
#include <cerrno>

#include "plot/thiplotter.h"
#include "ui/canvas_svg.h"
#include "ui/svg_text.h"

QByteArray PlotSvg(THIPlotter& plot) { return CanvasSvg(plot.RecordPicture()); }

QByteArray PlotPng(THIPlotter& plot) {
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  // Empty bytes stand for failure; SavePlotPicture turns them into an EIO result.
  if (!plot.RenderImage().save(&buffer, "PNG")) return QByteArray();
  return png;
}

TFileRewriteResult SavePlotPicture(THIPlotter& plot, const std::string& path_utf8) {
  const QByteArray bytes =
      NamesSvgFile(QString::fromUtf8(path_utf8)) ? PlotSvg(plot) : PlotPng(plot);
  if (bytes.isEmpty())
    return TFileRewriteResult{false, EIO, false};  // nothing to write is no picture
  return RewriteFile(path_utf8, std::string_view(bytes.constData(), bytes.size()));
}
