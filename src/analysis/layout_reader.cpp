/*
 * Turns layout text into rows of cell texts, or into the first fault with its line and field. Each
 * line is split into fields, each field is checked against the number grammar and then for a
 * finite value, and the cell keeps the typed text with only its decimal comma changed. The reader
 * object holds the result and whether a content line has been seen, so one object serves one text.
 * ReadLayoutNumber takes a single field through the same checks, so both accept the same numbers.
 */
#include "analysis/layout_reader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

namespace {

constexpr int kExponentLimit = 100000;  // far beyond any double; keeps the sum from overflowing

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsSeparator(char c) { return c == ';' || c == '\t'; }

// The result is a view into the caller's text and lives no longer than it. Fields need only spaces
// trimmed, since a tab already separates them.
std::string_view Trimmed(std::string_view text, std::string_view blanks = " ") {
  const size_t first = text.find_first_not_of(blanks);
  if (first == std::string_view::npos) return std::string_view();
  return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

std::vector<std::string_view> SplitFields(std::string_view line) {
  std::vector<std::string_view> fields;
  size_t start = 0;
  // Runs one step past the end so that the last field is stored too, even when empty: "1;2;" gives
  // three fields, the third of them empty.
  for (size_t at = 0; at <= line.size(); ++at) {
    if (at == line.size() || IsSeparator(line[at])) {
      fields.push_back(Trimmed(line.substr(start, at - start)));
      start = at + 1;
    }
  }
  return fields;
}

// The shape of a number field, taken apart by its grammar:
// number = [sign] (digits [point [digits]] | point digits) [("e" | "E") [sign] digits]
struct NumberShape {
  bool valid = false;
  std::string_view whole;     // digits before the point
  std::string_view fraction;  // digits after it
  int exponent = 0;           // saturated at +-kExponentLimit
};

size_t SkipDigits(std::string_view text, size_t at) {
  while (at < text.size() && IsDigit(text[at])) ++at;
  return at;
}

// Walks the grammar from left to right and sets `valid` only if it ends at the end of the text.
// "-1,5e2" gives whole "1", fraction "5" and exponent 2; "5." is valid, while "." and "1e" are
// not.
NumberShape ShapeOf(std::string_view text) {
  NumberShape shape;
  size_t at = 0;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
  size_t end = SkipDigits(text, at);
  shape.whole = text.substr(at, end - at);
  at = end;
  if (at < text.size() && (text[at] == '.' || text[at] == ',')) {
    end = SkipDigits(text, ++at);
    shape.fraction = text.substr(at, end - at);
    at = end;
  }
  if (shape.whole.empty() && shape.fraction.empty()) return shape;
  if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
    ++at;
    const bool negative = at < text.size() && text[at] == '-';
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
    end = SkipDigits(text, at);
    if (end == at) return shape;
    for (; at < end; ++at)
      shape.exponent = std::min(kExponentLimit, shape.exponent * 10 + (text[at] - '0'));
    if (negative) shape.exponent = -shape.exponent;
  }
  shape.valid = at == text.size();
  return shape;
}

// The power of ten of the number's first significant digit, roughly; only its sign matters
// when the exact reading is out of the double's range (positive: too large, else too small).
int Magnitude(const NumberShape& shape) {
  // Leading zeros do not count: "000123" gives 3, and "0.001" gives -2.
  const size_t first = shape.whole.find_first_not_of('0');
  if (first != std::string_view::npos)
    return shape.exponent + static_cast<int>(shape.whole.size() - first);
  const size_t lead = shape.fraction.find_first_not_of('0');
  if (lead == std::string_view::npos) return -kExponentLimit;  // zero
  return shape.exponent - static_cast<int>(lead);
}

// Finite both as the exact value and as the program reads it (digit by digit, see AsReal),
// since a reading the program cannot compute with would spoil every pattern.
bool IsFinite(const TString& number, const NumberShape& shape) {
  double exact = 0.0;
  const char* first = number.data() + (number[0] == '+' ? 1 : 0);  // from_chars takes no "+"
  const std::errc error = std::from_chars(first, number.data() + number.size(), exact).ec;
  // Out of range covers both ends: "1e999" has magnitude 1000 and is refused, while "1e-999" has
  // -998 and goes on to the program's own reading.
  if (error == std::errc::result_out_of_range && Magnitude(shape) > 0) return false;
  return std::isfinite(TextToReal(number.data(), number.size()));
}

class LayoutReader {
 public:
  TLayoutReading Read(const TString& text) {
    const std::string_view rest(text);
    reading_.Rows.reserve(static_cast<size_t>(std::count(rest.begin(), rest.end(), '\n')) + 1);
    int number = 0;
    for (size_t start = 0; start < rest.size() && reading_.Ok();) {
      const size_t end = std::min(rest.find_first_of("\r\n", start), rest.size());
      ReadLine(++number, rest.substr(start, end - start));
      // CR LF counts as one break and a lone CR or LF as one each, so line numbers, which include
      // blank lines and comments, match the text. After a last line without a break, start passes
      // the end and the loop stops.
      start = rest.substr(end).starts_with("\r\n") ? end + 2 : end + 1;
    }
    if (reading_.Ok() && reading_.Rows.empty()) reading_.Fault = TLayoutFault::NoRows;
    // Rows read before the bad line are dropped, so a failed reading holds none.
    if (!reading_.Ok()) reading_.Rows.clear();
    return std::move(reading_);
  }

 private:
  void ReadLine(int number, std::string_view line) {
    // A spreadsheet's empty row comes as tabs only.
    const std::string_view content = Trimmed(line, " \t");
    if (content.empty() || content.front() == '#') return;
    const std::vector<std::string_view> fields = SplitFields(line);
    const bool first = !content_seen_;
    // Set before the header check, so only the first content line can be a header; a second line
    // of captions is a fault.
    content_seen_ = true;
    if (first && IsHeader(fields)) return;
    // Field 0 means the line as a whole is at fault, and FieldText then stays empty.
    if (fields.size() < 2 || fields.size() > 3) return Fail(number, line, fields, 0);
    // The third cell starts as "0" and keeps it when the line has two fields. An empty third
    // field, as in "1;2;", is not missing: it fails as NotANumber.
    TString cells[3] = {TString(), TString(), "0"};
    for (size_t i = 0; i < fields.size(); ++i) {
      const NumberShape shape = ShapeOf(fields[i]);
      if (!shape.valid) return Fail(number, line, fields, i + 1, TLayoutFault::NotANumber);
      std::string field(fields[i]);
      // The grammar allows one point or comma, so replacing the first comma is enough: "+1,5e2"
      // becomes "+1.5e2".
      if (const size_t comma = field.find(','); comma != std::string::npos) field[comma] = '.';
      cells[i] = TString(field);
      if (!IsFinite(cells[i], shape))
        return Fail(number, line, fields, i + 1, TLayoutFault::NotFinite);
    }
    reading_.Rows.push_back(
        TLayoutRow{std::move(cells[0]), std::move(cells[1]), std::move(cells[2])});
  }

  static bool IsHeader(const std::vector<std::string_view>& fields) {
    // One valid number makes the line data: "X;Y" is a header, but "X;1" is read as a row and
    // fails at field 1.
    for (std::string_view field : fields)
      if (ShapeOf(field).valid) return false;
    return true;
  }

  void Fail(int number, std::string_view line, const std::vector<std::string_view>& fields,
            size_t field, TLayoutFault fault = TLayoutFault::FieldCount) {
    // The line and field are copied into the reading, since the views point into the caller's
    // text.
    reading_.Fault = fault;
    reading_.Line = number;
    reading_.LineText = TString(line);
    reading_.FieldCount = static_cast<int>(fields.size());
    reading_.Field = static_cast<int>(field);
    if (field > 0) reading_.FieldText = TString(fields[field - 1]);
  }

  TLayoutReading reading_;
  bool content_seen_ = false;
};

}  // namespace

TLayoutReading ReadLayout(const TString& text) { return LayoutReader().Read(text); }

std::optional<double> ReadLayoutNumber(std::string_view field) {
  field = Trimmed(field, " \t");
  const NumberShape shape = ShapeOf(field);
  if (!shape.valid) return std::nullopt;
  // Follows the steps of a layout cell, so " 2,5" is read from "2.5".
  std::string text(field);
  if (const size_t comma = text.find(','); comma != std::string::npos) text[comma] = '.';
  const TString number(text);
  if (!IsFinite(number, shape)) return std::nullopt;
  return TextToReal(number.data(), number.size());
}
