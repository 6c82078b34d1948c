// The words of one driver line after its verb, and the checks its arguments go through. A
// failed check keeps the first reason, worded as the driver reports it ("line N: WHY").
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/array/number_range.h"

class ArgumentReader {
 public:
  // usage: the verb's forms, a line each, as the driver names them when the words do not fit.
  ArgumentReader(std::string line, std::string_view usage);

  // The arguments: the words after the verb, cut at single spaces (two spaces make an empty one).
  size_t Count() const { return words_.size() - 1; }
  const std::string& operator[](size_t at) const { return words_[at + 1]; }
  // The line after the verb and `count` arguments, each with its one space; empty when absent.
  std::string Rest(size_t count) const;

  // Each check answers whether it passed; the first that fails says why.
  bool Need(size_t count) { return Count() == count || Expected(); }
  bool NeedAtLeast(size_t count) { return Count() >= count || Expected(); }
  bool Need(size_t count, std::string_view form) { return Count() == count || Expected(form); }
  bool NeedAtLeast(size_t count, std::string_view form) { return Count() >= count || Expected(form); }
  bool Expected() { return Expected(forms_); }
  bool Expected(std::string_view form);
  bool OneOf(size_t at, std::initializer_list<const char*> choices);
  bool Real(size_t at, double& value);  // any number std::from_chars reads, inf and nan too
  bool FiniteReal(size_t at, double& value);
  bool Integer(size_t at, int& value, int lowest);
  bool Integer(size_t at, int& value, int lowest, int highest);
  // A value already read, within its setting's range: "NAME must be from 0 to 1000000".
  bool Within(double value, const NumberRange& range, std::string_view name);
  bool Fail(std::string why);

  // The line of the verb's usage that starts with `start` (one form of several).
  std::string_view UsageLine(std::string_view start) const;
  const std::string& Error() const { return error_; }

 private:
  std::string line_;
  std::vector<std::string> words_;
  std::string_view usage_;
  std::string forms_;  // the usage's lines joined by " | "
  std::string error_;
};

// The lines of a text cut at its line breaks (none for an empty text).
std::vector<std::string_view> TextLines(std::string_view text);

// The verb's first word on a line (the line cut at its first space).
std::string FirstWord(const std::string& line);

// "\t" and "\n" stand for a tab and a line break, "\\" for a backslash; any other backslash
// stays as it is.
std::string Unescaped(const std::string& text);

// ---- Arguments several verbs share, and their readers.

struct NoArguments {};
// A point in the plot's values.
struct PlotValue {
  double x = 0.0;
  double y = 0.0;
};
struct FileArgument {
  std::string path;  // as written, spaces and all
};
struct TextArgument {
  std::string text;  // the rest of the line, as written
};

std::optional<NoArguments> ReadNothing(ArgumentReader& words);
// X Y, the verb's only arguments.
std::optional<PlotValue> ReadPlotValue(ArgumentReader& words);
// The same, finite: a reading of the pattern there.
std::optional<PlotValue> ReadFinitePlotValue(ArgumentReader& words);
bool ReadPlotValueAt(ArgumentReader& words, size_t at, PlotValue& value);
// The rest of the line, which must not be empty.
std::optional<FileArgument> ReadFile(ArgumentReader& words);
// The rest of the line, empty or not.
std::optional<TextArgument> ReadText(ArgumentReader& words);
