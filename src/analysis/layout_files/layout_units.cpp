/*
 * Turns a layout's comment line into a unit or frequency header, and a millimetre text into a
 * wavelength text. The line is decoded to UTF-8, trimmed and split, and its lower-cased name picks
 * the reader of its value. Another comment gives none, while a known name with a bad value gives a
 * header that carries a Fault, so the two cases stay apart. Nothing is kept between calls: the
 * caller joins the two headers and passes the frequency in.
 */
#include "analysis/layout_files/layout_units.h"

#include <cmath>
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
  // The tables pair letters by byte offset, so both must keep the same order and two bytes a
  // letter. Adding a constant would not do: "П" to "п" is D0 9F to D0 BF, but "Р" to "р" is D0 A0
  // to D1 80.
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
    // Other bytes, those of longer UTF-8 sequences included, pass through one by one unchanged.
    out += c;
    ++i;
  }
  return out;
}

bool IsUnitName(const std::string& name) { return name == "unit" || name == "units" || name == "единицы"; }
bool IsFrequencyName(const std::string& name) { return name == "frequency" || name == "частота"; }

LayoutHeader UnitHeader(const std::string& value) {
  LayoutHeader header{LayoutHeaderKind::Unit};
  const std::string unit = Lower(value);
  if (unit == "mm" || unit == "мм") header.Millimetres = true;
  else if (unit != "lambda" && unit != "wavelengths" && unit != "длины волн") header.Fault = TLayoutFault::UnknownUnit;
  return header;
}

LayoutHeader FrequencyHeader(const std::string& value) {
  LayoutHeader header{LayoutHeaderKind::Frequency};
  const std::optional<double> ghz = ReadFrequencyGhz(value);
  if (!ghz) header.Fault = TLayoutFault::BadFrequency;
  else if (!IsFrequencyInRange(*ghz)) header.Fault = TLayoutFault::FrequencyOutOfRange;
  else header.FrequencyGhz = *ghz;
  return header;
}

}  // namespace

std::optional<LayoutHeader> ReadLayoutHeader(std::string_view comment) {
  const std::string row = Trimmed(Utf8FromCp1251(comment));
  if (row.empty() || row[0] != '#') return std::nullopt;
  const std::string body = Trimmed(row.substr(1));
  // The first of either sign splits the line: "# Unit = MM" gives the name "unit" and the value
  // "MM". An empty unit value still makes a header, with UnknownUnit.
  const size_t split = body.find_first_of(":=");
  if (split == std::string::npos) return std::nullopt;
  const std::string name = Lower(Trimmed(body.substr(0, split)));
  const std::string value = Trimmed(body.substr(split + 1));
  if (IsUnitName(name)) return UnitHeader(value);
  if (IsFrequencyName(name)) return FrequencyHeader(value);
  return std::nullopt;
}

std::optional<TString> WavelengthsTextFromMm(std::string_view mm, double frequency_ghz) {
  const double wavelengths = WavelengthsFromMm(TextToReal(mm.data(), mm.size()), frequency_ghz);
  if (!std::isfinite(wavelengths)) return std::nullopt;
  return RealToText(wavelengths);
}
