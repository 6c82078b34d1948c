/*
 * Cuts a script line into words and checks them one at a time for the verbs' readers. Checks
 * answer true or false and are chained so that the first failure stops the rest, and its reason
 * stays in the reader for the caller to report. The first word is kept but not counted, so
 * argument 0 is the word after it. Readers that take free text use the original line instead of
 * the words, which keeps its spacing.
 */
#include "app/script_arguments.h"

#include <charconv>
#include <cmath>

namespace {

std::vector<std::string> SplitWords(const std::string& text) {
  std::vector<std::string> words;
  size_t start = 0;
  // The "<=" lets a trailing space give a last empty word: "a " becomes "a" and "". An empty line
  // gives one empty word, so the list is never empty and Count() cannot wrap below zero.
  while (start <= text.size()) {
    const size_t end = text.find(' ', start);
    if (end == std::string::npos) {
      words.push_back(text.substr(start));
      break;
    }
    words.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return words;
}

// The usage's lines as one form: "a | b".
std::string JoinedForms(std::string_view usage) {
  std::string forms;
  for (const std::string_view form : TextLines(usage)) forms += (forms.empty() ? "" : " | ") + std::string(form);
  return forms;
}

// A leading "+" is allowed, as people write a positive number; nothing may follow the number.
template <class Number>
bool ReadNumber(const std::string& word, Number& value) {
  if (word.empty()) return false;
  const char* first = word.data();
  const char* last = word.data() + word.size();
  // std::from_chars does not accept a leading plus itself.
  if (*first == '+') ++first;
  const auto [end, error] = std::from_chars(first, last, value);
  // Refuses "12abc", and "3.5" when reading an integer, because reading stops early. The value may
  // already have been overwritten by then, so callers must not use it after a failure.
  return error == std::errc() && end == last;
}

}  // namespace

// Members are initialised in their declared order, so line_ is filled before words_ is cut from
// it. usage_ is only a view: the usage text must outlive the reader.
ArgumentReader::ArgumentReader(std::string line, std::string_view usage)
    : line_(std::move(line)), words_(SplitWords(line_)), usage_(usage), forms_(JoinedForms(usage)) {}

std::string ArgumentReader::Rest(size_t count) const {
  size_t at = 0;
  // Passes count + 1 spaces, one for the verb and one for each argument. For "save my plot.png",
  // Rest(0) is "my plot.png" and Rest(1) is "plot.png".
  for (size_t word = 0; word <= count; ++word) {
    at = line_.find(' ', at);
    if (at == std::string::npos) return std::string();
    ++at;
  }
  return line_.substr(at);
}

// Always false, so a check can end in "|| Fail(...)" or return it directly. Later reasons are
// dropped.
bool ArgumentReader::Fail(std::string why) {
  if (error_.empty()) error_ = std::move(why);
  return false;
}

bool ArgumentReader::Expected(std::string_view form) {
  return Fail("expected '" + std::string(form) + "'");
}

bool ArgumentReader::OneOf(size_t at, std::initializer_list<const char*> choices) {
  // The index must be below Count(); neither this nor the number checks test it, so readers check
  // the count first.
  for (const char* choice : choices)
    if ((*this)[at] == choice) return true;
  return Fail("unexpected '" + (*this)[at] + "'");
}

bool ArgumentReader::Real(size_t at, double& value) {
  return ReadNumber((*this)[at], value) || Fail("'" + (*this)[at] + "' is not a number");
}

bool ArgumentReader::FiniteReal(size_t at, double& value) {
  // Needed because from_chars also reads "inf" and "nan".
  return (ReadNumber((*this)[at], value) && std::isfinite(value)) ||
         Fail("'" + (*this)[at] + "' is not a number");
}

bool ArgumentReader::Integer(size_t at, int& value, int lowest) {
  // Text, fractions, numbers too large for an int and numbers below the limit share one message.
  if (ReadNumber((*this)[at], value) && value >= lowest) return true;
  return Fail("'" + (*this)[at] + "' is not a whole number of at least " + std::to_string(lowest));
}

bool ArgumentReader::Integer(size_t at, int& value, int lowest, int highest) {
  if (ReadNumber((*this)[at], value) && value >= lowest && value <= highest) return true;
  return Fail("'" + (*this)[at] + "' is not a whole number from " + std::to_string(lowest) + " to " +
              std::to_string(highest));
}

bool ArgumentReader::Within(double value, const NumberRange& range, std::string_view name) {
  return range.Holds(value) || Fail(std::string(name) + " must be " + range.Text());
}

std::string_view ArgumentReader::UsageLine(std::string_view start) const {
  // The first matching line wins; when none matches, the whole usage is returned.
  for (const std::string_view line : TextLines(usage_))
    if (line.starts_with(start)) return line;
  return usage_;
}

std::vector<std::string_view> TextLines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  // With "<", unlike in SplitWords, a final line break adds no empty line: "a\n" gives one line,
  // while "a\n\nb" gives three. The lines are views into the given text.
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

std::string FirstWord(const std::string& line) { return line.substr(0, line.find(' ')); }

std::string Unescaped(const std::string& text) {
  std::string out;
  for (size_t at = 0; at < text.size(); ++at) {
    // The zero stands for "nothing follows", so a backslash at the very end is kept as it is.
    const char next = at + 1 < text.size() ? text[at + 1] : '\0';
    if (text[at] != '\\' || (next != 't' && next != 'n' && next != '\\')) {
      out += text[at];
      continue;
    }
    out += next == 't' ? '\t' : next == 'n' ? '\n' : '\\';
    // Skips the second character of the pair. Otherwise backslash, backslash, n would give a
    // backslash and then a line break, instead of a backslash and the letter n.
    ++at;
  }
  return out;
}

std::optional<NoArguments> ReadNothing(ArgumentReader& words) {
  if (!words.Need(0)) return std::nullopt;
  return NoArguments{};
}

bool ReadPlotValueAt(ArgumentReader& words, size_t at, PlotValue& value) {
  // If y fails, x has already been stored.
  return words.Real(at, value.x) && words.Real(at + 1, value.y);
}

std::optional<PlotValue> ReadPlotValue(ArgumentReader& words) {
  PlotValue value;
  if (!words.Need(2) || !ReadPlotValueAt(words, 0, value)) return std::nullopt;
  return value;
}

std::optional<PlotValue> ReadFinitePlotValue(ArgumentReader& words) {
  PlotValue value;
  if (!words.Need(2) || !words.FiniteReal(0, value.x) || !words.FiniteReal(1, value.y)) return std::nullopt;
  return value;
}

std::optional<FileArgument> ReadFile(ArgumentReader& words) {
  // Takes the line rather than argument 0, so a path with spaces stays whole.
  FileArgument file{words.Rest(0)};
  if (file.path.empty()) {
    words.Expected();
    return std::nullopt;
  }
  return file;
}

std::optional<TextArgument> ReadText(ArgumentReader& words) { return TextArgument{words.Rest(0)}; }
