// The plot's picture saved to a file: SVG when the name ends in ".svg" (any case), PNG
// otherwise, both of the plot window's size in pixels.
#pragma once

#include <QByteArray>
#include <string>

#include "core/file_rewrite.h"

class THIPlotter;

QByteArray PlotSvg(THIPlotter& plot);
QByteArray PlotPng(THIPlotter& plot);
// path_utf8 names the file as the system takes it.
TFileRewriteResult SavePlotPicture(THIPlotter& plot, const std::string& path_utf8);
