/*
 * Supplies the opening markup, colours and escaped text for SVG output, and recognises SVG file
 * names.
 */
#include "ui/svg_text.h"

namespace {

bool AllowedInXml(char32_t c) {
  // The gaps leave out the surrogates D800 to DFFF, and FFFE and FFFF.
  return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
         (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

}  // namespace

QString SvgStart(QSize size) {
  // Each arg fills both places of its number: 300 by 200 also gives the viewBox "0 0 300 200".
  return QStringLiteral(
             "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
             "<svg xmlns=\"http://www.w3.org/2000/svg\" "
             "xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
             "version=\"1.1\" width=\"%1\" height=\"%2\" viewBox=\"0 0 %1 %2\">\n")
      .arg(size.width())
      .arg(size.height());
}

// Written as #rrggbb, so any transparency is lost.
QString SvgColor(const QColor& color) { return color.name(QColor::HexRgb); }

QString SvgEscaped(const QString& text) {
  QString allowed;
  allowed.reserve(text.size());
  for (const char32_t c : text.toUcs4()) {
    if (AllowedInXml(c)) allowed += QString::fromUcs4(&c, 1);
  }
  return allowed.toHtmlEscaped();
}

bool NamesSvgFile(const QString& file) {
  return file.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive);
}
