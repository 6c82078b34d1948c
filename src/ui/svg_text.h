// The pieces every SVG file of the program is written with.
#pragma once

#include <QColor>
#include <QSize>
#include <QString>

// The XML declaration and the opening <svg> element (SVG 1.1) of a picture of `size` pixels.
QString SvgStart(QSize size);
QString SvgColor(const QColor& color);
// Text for XML content or an attribute value: markup characters escaped, and characters XML
// does not allow at all (control characters) left out.
QString SvgEscaped(const QString& text);
// True for a file name ending in ".svg" in any case: such a file is written as SVG.
bool NamesSvgFile(const QString& file);
