/*
 * Splits lines into words or separated fields and reads numbers from them, the same way under any
 * locale. The splitters and Trimmed hand out views into the caller's line, which must outlive
 * them, while Unquoted, Lowered and Squeezed build new strings. ReadFieldNumber separates text
 * that is no number from a number that is not finite, so that the two can be reported as different
 * faults.
 */
#include "analysis/layout_files/field_text.h"

#include <charconv>
#include <cmath>

#include "analysis/array/cell_number.h"

namespace {

// A carriage return is not a blank here, so one left at the end of a line stays part of its last
// word.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\f' || c == '\v'; }
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// "inf", "Infinity", "NaN" with or without a sign: what programs print for no number.
bool IsNonFiniteWord(std::string_view text) {
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) text.remove_prefix(1);
  const std::string word = Lowered(text);
  return word == "inf" || word == "infinity" || word == "nan" || word.rfind("nan(", 0) == 0;
}

}  // namespace

NumberReading ReadFieldNumber(std::string_view text, double& value) {
  if (!IsWholeNumberText(text)) return IsNonFiniteWord(text) ? NumberReading::NotFinite : NumberReading::NotANumber;
  const char* first = text.data();
  // std::from_chars accepts a minus sign but no leading plus.
  if (*first == '+') ++first;
  const auto [end, error] = std::from_chars(first, text.data() + text.size(), value);
  if (error == std::errc::result_out_of_range) {
    // Underflow reads as zero, overflow as no number the program can compute with.
    const size_t e = text.find_first_of("eE");
    // from_chars reports both directions alike and leaves value untouched, so the exponent's sign
    // decides: 1e-400 becomes 0, and 1e400 is refused.
    if (e != std::string_view::npos && e + 1 < text.size() && text[e + 1] == '-') {
      value = 0.0;
      return NumberReading::Ok;
    }
    return NumberReading::NotFinite;
  }
  if (error != std::errc() || end != text.data() + text.size()) return NumberReading::NotANumber;
  return std::isfinite(value) ? NumberReading::Ok : NumberReading::NotFinite;
}

void SplitBlanks(std::string_view line, std::vector<std::string_view>& words) {
  words.clear();
  size_t at = 0;
  while (at < line.size()) {
    while (at < line.size() && IsBlank(line[at])) ++at;
    const size_t start = at;
    while (at < line.size() && !IsBlank(line[at])) ++at;
    if (at > start) words.push_back(line.substr(start, at - start));
  }
}

void SplitSeparated(std::string_view line, char separator, std::vector<std::string_view>& fields) {
  fields.clear();
  bool quoted = false;
  size_t start = 0;
  // The loop runs one step past the end to close the last field, so "a,,b" gives three fields and
  // an empty line gives one empty field.
  for (size_t at = 0; at <= line.size(); ++at) {
    // A doubled quote flips the state twice and changes nothing. The quotes stay in the field for
    // the caller to remove.
    if (at < line.size() && line[at] == '"') quoted = !quoted;
    if (at == line.size() || (!quoted && line[at] == separator)) {
      fields.push_back(Trimmed(line.substr(start, at - start)));
      start = at + 1;
    }
  }
}

std::string Unquoted(std::string_view field) {
  field = Trimmed(field);
  if (field.size() < 2 || field.front() != '"' || field.back() != '"') return std::string(field);
  std::string text;
  const std::string_view inner = field.substr(1, field.size() - 2);
  for (size_t at = 0; at < inner.size(); ++at) {
    text += inner[at];
    // The second quote of a pair is skipped, so "a""b" in quotes reads as a"b.
    if (inner[at] == '"' && at + 1 < inner.size() && inner[at + 1] == '"') ++at;
  }
  return text;
}

std::string_view Trimmed(std::string_view text) {
  size_t first = 0, last = text.size();
  while (first < last && IsBlank(text[first])) ++first;
  while (last > first && IsBlank(text[last - 1])) --last;
  return text.substr(first, last - first);
}

std::string Lowered(std::string_view text) {
  std::string lowered(text);
  for (char& c : lowered) c = Lower(c);
  return lowered;
}

std::string Squeezed(std::string_view text) {
  std::string squeezed;
  for (const char c : text)
    if (!IsBlank(c)) squeezed += Lower(c);
  return squeezed;
}

bool StartsWithNoCase(std::string_view text, std::string_view start) {
  // This length test keeps the indexing below within text.
  if (text.size() < start.size()) return false;
  for (size_t i = 0; i < start.size(); ++i)
    if (Lower(text[i]) != Lower(start[i])) return false;
  return true;
}
