// Layouts with unit and frequency headers, as a person or a spreadsheet writes them: lines of
// headers (known and unknown units, frequencies of any double in MHz or GHz, some not numbers),
// column headers, comments, blank lines and rows of millimetres or wavelengths, in any order,
// read as the program's text, as UTF-8 bytes and in pieces. What is accepted must hold:
// - the frequency within kLowestFrequencyGhz ... kHighestFrequencyGhz, and no header after the
//   first antenna nor two that disagree;
// - every X and Y the very text the program's own number path makes of the millimetres
//   (RealToText of WavelengthsFromMm of TextToReal), finite and within kLayoutPositionLimit;
// and a position refused as out of range must really be beyond the limit in wavelengths.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fuzzer/FuzzedDataProvider.h>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "analysis/array/physical_units.h"
#include "analysis/layout_files/layout_encoding.h"
#include "analysis/layout_files/layout_number.h"
#include "analysis/layout_files/layout_reader.h"
#include "analysis/layout_files/layout_units.h"
#include "core/cp1251.h"

namespace {

constexpr int kMaxLines = 12;

// Bytes as C escapes, so that a finding's text can be read.
std::string Escaped(const std::string& bytes) {
  std::string text;
  for (const char c : bytes) {
    char code[8];
    std::snprintf(code, sizeof code, c >= ' ' && c <= '~' && c != '\\' ? "%c" : "\\x%02X", static_cast<unsigned char>(c));
    text += code;
  }
  return text;
}

[[noreturn]] void Fail(const char* what, const std::string& text = {}, const std::string& layout = {}) {
  std::fprintf(stderr, "layout units: %s '%s' in\n%s\n", what, Escaped(text).c_str(), Escaped(layout).c_str());
  std::abort();
}

double Value(const std::string& text) { return TextToReal(text.data(), text.size()); }

// Any double, often an ordinary frequency or position, sometimes at the ends of the doubles.
double ConsumeNumber(FuzzedDataProvider& input) {
  switch (input.ConsumeIntegralInRange<int>(0, 3)) {
    case 0: return input.ConsumeFloatingPoint<double>();
    case 1: {
      const int mantissa = input.ConsumeIntegralInRange<int>(-4096, 4096);
      return std::ldexp(mantissa, input.ConsumeIntegralInRange<int>(-1100, 1100));
    }
    case 2: return input.ConsumeIntegralInRange<int>(-100000, 100000) / 16.0;
    default: return std::pow(10.0, input.ConsumeIntegralInRange<int>(-330, 330));
  }
}

// Arbitrary bytes that stay one field of one line, of UTF-8 or CP1251 but not UTF-16 (the
// reader's own splitting, quoting and decimal comma are layout_fuzz's).
std::string ConsumeField(FuzzedDataProvider& input, size_t most) {
  std::string text = input.ConsumeRandomLengthString(most);
  std::erase_if(text, [](char c) {
    return c == '\0' || c == '\n' || c == '\r' || c == ';' || c == '\t' || c == ',' || c == '"' || c == ' ';
  });
  if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 1);  // a byte-order mark, if it began the file
  return text;
}

std::string Written(double value, FuzzedDataProvider& input) {
  char text[64];
  std::snprintf(text, sizeof text, input.ConsumeBool() ? "%.17g" : "%g", value);
  return text;
}

struct Line {
  enum Kind { Other, Unit, Frequency, Row };
  Line(std::string text, Kind of = Other) : utf8(std::move(text)), kind(of) {}
  std::string utf8;
  Kind kind;
  std::string x, y;  // a row's fields as written
};

// Each choice in its own statement, so that the bytes are taken in one order whatever the
// compiler (the seeds depend on it).
Line ConsumeLine(FuzzedDataProvider& input) {
  static const char* const kUnits[] = {"mm", "MM", "мм", "lambda", "wavelengths", "длины волн", "inch", ""};
  static const char* const kUnitNames[] = {"unit", "Units", "ЕДИНИЦЫ"};
  static const char* const kFrequencyNames[] = {"frequency", "Частота"};
  static const char* const kHertz[] = {" GHz", " MHz", "МГц", " ггц", "", " THz"};
  static const char* const kOthers[] = {"", "X;Y;Фаза", "# made by hand", "#", "\t;;", "x (mm)\ty (mm)"};
  const std::string separator = input.ConsumeBool() ? ": " : "=";
  switch (input.ConsumeIntegralInRange<int>(0, 5)) {
    case 0: {
      const std::string name = input.PickValueInArray(kUnitNames);
      return Line("# " + name + separator + input.PickValueInArray(kUnits), Line::Unit);
    }
    case 1: {
      const std::string value = input.ConsumeBool() ? Written(ConsumeNumber(input), input) : ConsumeField(input, 12);
      const std::string name = input.PickValueInArray(kFrequencyNames);
      return Line("# " + name + separator + value + input.PickValueInArray(kHertz), Line::Frequency);
    }
    case 2: return Line(input.PickValueInArray(kOthers));
    default: {
      Line row("", Line::Row);
      row.x = input.ConsumeBool() ? Written(ConsumeNumber(input), input) : ConsumeField(input, 10);
      row.y = Written(ConsumeNumber(input), input);
      row.utf8 = row.x + ";" + row.y + (input.ConsumeBool() ? ";45" : "");
      return row;
    }
  }
}

bool SameReading(const TLayoutReading& a, const TLayoutReading& b) {
  return a.Fault == b.Fault && a.Line == b.Line && a.Rows == b.Rows && a.Millimetres == b.Millimetres &&
         a.FrequencyGhz == b.FrequencyGhz && a.EarlierLine == b.EarlierLine;
}

void Check(const std::vector<Line>& lines, const std::string& utf8, const TLayoutReading& reading) {
  if (reading.FrequencyGhz && !IsFrequencyInRange(*reading.FrequencyGhz)) Fail("a frequency out of range", {}, utf8);
  if (!reading.Ok()) {
    if (!reading.Rows.empty()) Fail("a refused layout kept rows", {}, utf8);
    if (reading.Fault == TLayoutFault::OutOfRange && reading.Millimetres && reading.FrequencyGhz) {
      const Line& bad = lines[static_cast<size_t>(reading.Line - 1)];
      const std::string& mm = reading.Field == 1 ? bad.x : bad.y;
      const double wavelengths = WavelengthsFromMm(Value(mm), *reading.FrequencyGhz);
      if (std::isfinite(wavelengths) && std::fabs(Value(std::string(RealToText(wavelengths)))) <= kLayoutPositionLimit)
        Fail("a position within the limit refused", mm, utf8);
    }
    return;
  }
  // Accepted: every header stood before the first antenna, and they agreed. A first line of
  // content without a digit is a column header, not an antenna.
  std::vector<const Line*> antennas;
  bool content_seen = false;
  for (const Line& line : lines) {
    if ((line.kind == Line::Row || line.kind == Line::Other) && line.utf8[0] != '#') {
      const bool content = line.utf8.find_first_not_of(" \t,;") != std::string::npos;
      const bool digit = line.utf8.find_first_of("0123456789") != std::string::npos;
      if (line.kind == Line::Row && (content_seen || digit)) antennas.push_back(&line);
      content_seen = content_seen || content;
      continue;
    }
    // A header, or a row whose first field made it a comment.
    const std::optional<LayoutHeader> header = ReadLayoutHeader(LayoutLineFromBytes(line.utf8));
    if (!header) continue;
    if (header->Fault != TLayoutFault::None) Fail("a header not understood accepted", line.utf8, utf8);
    if (!antennas.empty()) Fail("a header after the antennas accepted", line.utf8, utf8);
    if (header->Kind == LayoutHeaderKind::Frequency && header->FrequencyGhz != *reading.FrequencyGhz)
      Fail("two frequencies accepted", line.utf8, utf8);
    if (header->Kind == LayoutHeaderKind::Unit && header->Millimetres != reading.Millimetres)
      Fail("two units accepted", line.utf8, utf8);
  }
  if (reading.Millimetres && !reading.FrequencyGhz) Fail("millimetres without a frequency accepted", {}, utf8);
  if (antennas.size() != reading.Rows.size()) Fail("antennas lost or added", {}, utf8);
  for (size_t at = 0; at < antennas.size(); ++at) {
    const TLayoutRow& row = reading.Rows[at];
    for (const auto& [cell, typed] : {std::pair{&row.X, &antennas[at]->x}, std::pair{&row.Y, &antennas[at]->y}}) {
      const double value = Value(std::string(*cell));
      if (!std::isfinite(value) || std::fabs(value) > kLayoutPositionLimit) Fail("a position out of range", *cell, utf8);
      if (reading.Millimetres &&
          *cell != RealToText(WavelengthsFromMm(Value(*typed), *reading.FrequencyGhz)))
        Fail("millimetres not converted by the program's own path", *typed, utf8);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  std::vector<Line> lines;
  const int count = input.ConsumeIntegralInRange<int>(1, kMaxLines);
  for (int i = 0; i < count && input.remaining_bytes() > 0; ++i) lines.push_back(ConsumeLine(input));
  const size_t piece = input.ConsumeIntegralInRange<size_t>(1, 64);
  std::string utf8;
  for (const Line& line : lines) utf8 += line.utf8 + "\n";
  const TLayoutReading text = ReadLayout(Cp1251FromUtf8(utf8));
  const TLayoutReading bytes = ReadLayoutBytes(utf8);
  LayoutReader reader(LayoutReader::Input::Bytes);
  for (size_t at = 0; at < utf8.size() && reader.Feed(std::string_view(utf8).substr(at, piece));) at += piece;
  // The program's text and the same text as UTF-8 bytes read alike when CP1251 has every
  // character of it (a file's other characters are shown by their codes).
  const bool cp1251 = IsValidUtf8(utf8) && Utf8FromCp1251(Cp1251FromUtf8(utf8)) == utf8;
  if ((cp1251 && !SameReading(text, bytes)) || !SameReading(bytes, reader.Finish()))
    Fail("the readings differ", utf8);
  Check(lines, utf8, bytes);
  return 0;
}
