// A TFontRec as a Qt font; the Windows face "MS Sans Serif" becomes the system sans-serif face.
#pragma once

#include <QFont>

#include "core/fonts.h"

QFont ToQFont(const TFontRec& font);
