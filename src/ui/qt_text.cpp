/*
 * Converts text one character at a time, with one CP1251 byte for each Unicode code point.
 */
#include "ui/qt_text.h"

#include <QList>

#include "core/cp1251.h"

QString ToQString(const TString& text) {
  QString out;
  out.reserve(static_cast<qsizetype>(text.size()));
  // Through unsigned char, since bytes from 128 up are negative where char is signed.
  for (const char byte : text)
    out += QChar(static_cast<char16_t>(UnicodeFromCp1251(static_cast<unsigned char>(byte))));
  return out;
}

TString FromQString(const QString& text) {
  TString out;
  out.reserve(static_cast<size_t>(text.size()));
  // By code points, so a surrogate pair gives one byte, not two.
  for (const char32_t code : text.toUcs4()) out += Cp1251FromUnicode(code);
  return out;
}
