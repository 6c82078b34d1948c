// A TFontRec as a Qt font. The Windows face "MS Sans Serif" has no Linux counterpart; it
// becomes a narrow sans-serif face, so that the texts fit the controls sized for it.
#pragma once

#include <QFont>

#include "core/fonts.h"

// The face that stands in for "MS Sans Serif" (Debian: fonts-liberation).
inline constexpr const char* kNarrowFace = "Liberation Sans Narrow";

QFont ToQFont(const TFontRec& font);
