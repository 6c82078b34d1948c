/*
 * Builds a font from the system's general one, so whatever the record leaves open keeps the
 * system's value.
 */
#include "ui/qt_fonts.h"

#include <QFontDatabase>

#include "ui/qt_text.h"

namespace {
constexpr uint8_t kBold = 1;
constexpr uint8_t kItalic = 2;
constexpr uint8_t kUnderline = 4;
constexpr uint8_t kStrikeOut = 8;
}  // namespace

QFont ToQFont(const TFontRec& font) {
  QFont result = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
  if (font.Name == "MS Sans Serif") result.setFamily(kNarrowFace);
  else if (!font.Name.empty()) result.setFamily(ToQString(font.Name));
  result.setStyleHint(QFont::SansSerif);
  // A size of zero or less keeps the system font's size.
  if (font.Size > 0) result.setPointSize(font.Size);
  // Style is a set of bits: 5 is 1 + 4, bold and underlined.
  result.setBold((font.Style & kBold) != 0);
  result.setItalic((font.Style & kItalic) != 0);
  result.setUnderline((font.Style & kUnderline) != 0);
  result.setStrikeOut((font.Style & kStrikeOut) != 0);
  return result;
}
