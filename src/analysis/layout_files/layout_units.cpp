#include "analysis/layout_files/layout_units.h"

#include <string>

#include "analysis/array/physical_units.h"
#include "core/cp1251.h"

namespace {

std::string Trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return std::string();
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// Lower case of ASCII and of Cyrillic in UTF-8 (two-byte letters А..Я).
std::string Lower(const std::string& utf8) {
  const std::string upper = "АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ";
  const std::string lower = "абвгдеёжзийклмнопрстуфхцчшщъыьэюя";
  std::string out;
  for (size_t i = 0; i < utf8.size();) {
    const char c = utf8[i];
    if (c >= 'A' && c <= 'Z') {
      out += static_cast<char>(c - 'A' + 'a');
      ++i;
      continue;
    }
    if ((static_cast<unsigned char>(c) & 0xE0) == 0xC0 && i + 1 < utf8.size()) {
      const std::string letter = utf8.substr(i, 2);
      const size_t at = upper.find(letter);
      out += at != std::string::npos && at % 2 == 0 ? lower.substr(at, 2) : letter;
      i += 2;
      continue;
    }
    out += c;
    ++i;
  }
  return out;
}

bool IsUnitName(const std::string& name) { return name == "unit" || name == "units" || name == "единицы"; }
bool IsFrequencyName(const std::string& name) { return name == "frequency" || name == "частота"; }

}  // namespace

LayoutUnits ReadLayoutUnits(const TString& text) {
  LayoutUnits units;
  const std::string utf8 = Utf8FromCp1251(std::string_view(text.data(), text.size()));
  size_t start = 0;
  for (int line = 1; start <= utf8.size(); ++line) {
    size_t end = utf8.find('\n', start);
    if (end == std::string::npos) end = utf8.size();
    const std::string row = Trimmed(utf8.substr(start, end - start));
    start = end + 1;
    if (row.empty()) continue;
    if (row[0] != '#') break;  // the header ends at the first line that is no comment
    const std::string body = Trimmed(row.substr(1));
    const size_t split = body.find_first_of(":=");
    if (split == std::string::npos) continue;
    const std::string name = Lower(Trimmed(body.substr(0, split)));
    const std::string value = Trimmed(body.substr(split + 1));
    if (IsUnitName(name)) {
      const std::string unit = Lower(value);
      if (unit == "mm" || unit == "мм") units.Millimetres = true;
      else if (unit == "lambda" || unit == "wavelengths" || unit == "длины волн") units.Millimetres = false;
      else return {false, std::nullopt, LayoutUnitsFault::UnknownUnit, line};
    } else if (IsFrequencyName(name)) {
      units.FrequencyGhz = ReadFrequencyGhz(value);
      if (!units.FrequencyGhz) return {false, std::nullopt, LayoutUnitsFault::BadFrequency, line};
    }
    if (end == utf8.size()) break;
  }
  if (units.Millimetres && !units.FrequencyGhz) units.Fault = LayoutUnitsFault::MillimetresWithoutFrequency;
  return units;
}

TLayoutRows RowsInWavelengths(const TLayoutRows& rows, double frequency_ghz) {
  TLayoutRows out = rows;
  for (TLayoutRow& row : out) {
    row.X = RealToText(WavelengthsFromMm(TextToReal(row.X.data(), row.X.size()), frequency_ghz));
    row.Y = RealToText(WavelengthsFromMm(TextToReal(row.Y.data(), row.Y.size()), frequency_ghz));
  }
  return out;
}
