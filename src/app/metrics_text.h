// The script driver's "metrics": the characteristics the window shows, as name=value lines.
#pragma once

#include <string>

#include "analysis/figures/characteristics.h"

// A zero of the sum, written as the number it is, would only show the sums' rounding: no level
// is written deeper.
inline constexpr double kDeepestWrittenDb = -300.0;

std::string MetricsText(const Characteristics& characteristics);

// A figure as the driver writes it: six decimals, which hide the last-digit noise of the sums
// without hiding anything measured; no "-0", no exponent.
std::string WrittenFigure(double value);
// "name=value" and a line break.
std::string FigureLine(const char* name, const std::string& value);
