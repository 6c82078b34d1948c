/*
 * Turns the bytes of a chip file into lines, words, comma fields and checked numbers, and records
 * why a piece was refused. ChipFileLines hands out one line at a time, the splitters cut it, and
 * ReadInteger or ReadReal judges a field whole. Lines and fields are views into the caller's
 * bytes, which must outlive them; text is copied only into a ChipFileProblem. A number's full
 * refusal takes two calls, FailNumber for the field and SetLine for the place, and both write
 * Fault.
 */
#include "analysis/excitation/chip_file_text.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// from_chars takes no "+"; one is allowed before the digits.
std::string_view WithoutPlus(std::string_view text) {
  // "+5" loses its sign, but "+-5" keeps the plus so that from_chars refuses it instead of reading
  // -5.
  if (text.size() > 1 && text[0] == '+' && text[1] != '-' && text[1] != '+') return text.substr(1);
  return text;
}

}  // namespace

ChipFileLines::ChipFileLines(std::string_view bytes) : rest_(bytes) {
  if (rest_.substr(0, kByteOrderMark.size()) == kByteOrderMark) rest_.remove_prefix(kByteOrderMark.size());
}

bool ChipFileLines::Next(std::string_view& line) {
  if (done_) return false;
  const size_t end = rest_.find_first_of("\r\n");
  ++number_;
  if (end == std::string_view::npos) {
    line = rest_;
    done_ = true;
    return !line.empty() || number_ == 1;
  }
  line = rest_.substr(0, end);
  size_t next = end + 1;
  // CR LF is one break; taken as two, it would add an empty line after each line and double the
  // numbers in messages.
  if (rest_[end] == '\r' && next < rest_.size() && rest_[next] == '\n') ++next;
  rest_.remove_prefix(next);
  if (rest_.empty()) done_ = true;
  return true;
}

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

std::vector<std::string_view> SplitWords(std::string_view text) {
  std::vector<std::string_view> words;
  size_t at = 0;
  while (at < text.size()) {
    while (at < text.size() && IsBlank(text[at])) ++at;
    const size_t start = at;
    while (at < text.size() && !IsBlank(text[at])) ++at;
    if (at > start) words.push_back(text.substr(start, at - start));
  }
  return words;
}

std::vector<std::string_view> SplitCommaFields(std::string_view line) {
  std::vector<std::string_view> fields;
  size_t start = 0;
  // The end of the line closes a field as a comma does, so "a,,b" gives three fields, "a," two and
  // an empty line one. Quotes do not shield a comma.
  for (size_t at = 0; at <= line.size(); ++at) {
    if (at < line.size() && line[at] != ',') continue;
    std::string_view field = TrimBlanks(line.substr(start, at - start));
    // The size check keeps a lone quote from serving as both ends of a pair.
    if (field.size() >= 2 && field.front() == '"' && field.back() == '"')
      field = TrimBlanks(field.substr(1, field.size() - 2));
    fields.push_back(field);
    start = at + 1;
  }
  return fields;
}

bool EqualWords(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

ChipNumberReading ReadInteger(std::string_view text, long long least, long long most, long long& value) {
  text = WithoutPlus(text);
  const char* end = text.data() + text.size();
  long long read = 0;
  const auto [stop, error] = std::from_chars(text.data(), end, read);
  // Checked before the overflow error: from_chars runs past all the digits even when they
  // overflow, so "99999999999999999999" is OutOfRange, but with an "x" after it NotANumber. The
  // caller's value changes only on Ok.
  if (text.empty() || stop != end) return ChipNumberReading::NotANumber;
  if (error == std::errc::result_out_of_range) return ChipNumberReading::OutOfRange;
  if (error != std::errc()) return ChipNumberReading::NotANumber;
  if (read < least || read > most) return ChipNumberReading::OutOfRange;
  value = read;
  return ChipNumberReading::Ok;
}

ChipNumberReading ReadReal(std::string_view text, double least, double most, double& value) {
  text = WithoutPlus(text);
  const char* end = text.data() + text.size();
  double read = 0;
  const auto [stop, error] = std::from_chars(text.data(), end, read, std::chars_format::general);
  if (text.empty() || stop != end) return ChipNumberReading::NotANumber;
  if (error == std::errc::result_out_of_range) return ChipNumberReading::OutOfRange;  // 1e400, 1e-400
  if (error != std::errc()) return ChipNumberReading::NotANumber;
  // NaN has to stop here: both comparisons below are false for it, so it would pass as in range.
  if (!std::isfinite(read)) return ChipNumberReading::NotANumber;  // "inf", "nan"
  if (read < least || read > most) return ChipNumberReading::OutOfRange;
  value = read == 0 ? 0.0 : read;  // no -0
  return ChipNumberReading::Ok;
}

void SetLine(ChipFileProblem& problem, ChipFileFault fault, int line, std::string_view text) {
  problem.Fault = fault;
  problem.Line = line;
  problem.LineText = std::string(text.substr(0, kLongestChipFileLine));
}

void FailNumber(ChipFileProblem& problem, ChipNumberReading reading, std::string_view field,
                std::string_view text, double least, double most, bool integer) {
  // Any reading but OutOfRange becomes NotANumber, so call this only after a failed reading.
  problem.Fault =
      reading == ChipNumberReading::OutOfRange ? ChipFileFault::OutOfRange : ChipFileFault::NotANumber;
  problem.Field = std::string(field);
  problem.FieldText = std::string(text.substr(0, kLongestChipFileLine));
  problem.Least = least;
  problem.Most = most;
  problem.Integer = integer;
}

bool ReadCsvHeader(const std::vector<std::string_view>& fields, const std::vector<std::string_view>& names,
                   size_t required, std::vector<int>& columns, ChipFileProblem& problem) {
  // With the names chip, channel, phase_deg and the header "channel,chip" this ends as 1, 0, -1,
  // which is a MissingColumn if all three are required.
  columns.assign(names.size(), -1);
  for (size_t f = 0; f < fields.size(); ++f) {
    size_t n = 0;
    while (n < names.size() && !EqualWords(fields[f], names[n])) ++n;
    if (n == names.size() || columns[n] >= 0) {
      problem.Fault = n == names.size() ? ChipFileFault::UnknownColumn : ChipFileFault::RepeatedColumn;
      problem.Field = std::string(fields[f].substr(0, kLongestChipFileLine));
      return false;
    }
    columns[n] = static_cast<int>(f);
  }
  for (size_t n = 0; n < required; ++n)
    if (columns[n] < 0) {
      problem.Fault = ChipFileFault::MissingColumn;
      problem.Field = std::string(names[n]);
      return false;
    }
  return true;
}

bool HasDigit(std::string_view text) {
  for (const char c : text)
    if (c >= '0' && c <= '9') return true;
  return false;
}
