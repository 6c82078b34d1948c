// A canvas record written as an SVG 1.1 document (UTF-8) of the record's size in pixels.
#pragma once

#include <QByteArray>

struct CanvasRecord;

QByteArray CanvasSvg(const CanvasRecord& record);
