// The text of the chip files (profiles, channel maps, calibration): UTF-8, a byte-order mark
// dropped, lines ending at LF, CR LF or CR; numbers with "." as the decimal point, an optional
// sign and exponent, read whole or not at all (std::from_chars, so the locale plays no part).
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "analysis/excitation/chip_file_problem.h"

// Far beyond any line of these files; it bounds what a refusal quotes.
inline constexpr size_t kLongestChipFileLine = 1000;

// Walks the lines of a text; a line's view lives as long as the text.
class ChipFileLines {
 public:
  explicit ChipFileLines(std::string_view bytes);
  // The next line without its break; false at the end.
  bool Next(std::string_view& line);
  int Number() const { return number_; }  // 1-based number of the line last given

 private:
  std::string_view rest_;
  int number_ = 0;
  bool done_ = false;
};

std::string_view TrimBlanks(std::string_view text);  // spaces and tabs at either end

// Words separated by spaces or tabs.
std::vector<std::string_view> SplitWords(std::string_view text);
// Fields separated by ",", each without surrounding blanks or one pair of double quotes.
std::vector<std::string_view> SplitCommaFields(std::string_view line);

bool EqualWords(std::string_view a, std::string_view b);  // ASCII letters in either case

enum class ChipNumberReading { Ok, NotANumber, OutOfRange };
// A whole field as an integer within least..most.
ChipNumberReading ReadInteger(std::string_view text, long long least, long long most, long long& value);
// A whole field as a finite real within least..most.
ChipNumberReading ReadReal(std::string_view text, double least, double most, double& value);

// Fills the problem for a bad number of the line: NotANumber or OutOfRange with the range.
void FailNumber(ChipFileProblem& problem, ChipNumberReading reading, std::string_view field,
                std::string_view text, double least, double most, bool integer);
void SetLine(ChipFileProblem& problem, ChipFileFault fault, int line, std::string_view text);

// A CSV header: for each of `names`, the field it is in (-1 when absent). The first `required`
// names must be there; a field that names no column, or one named twice, refuses the header
// (with the name in Field). The problem's line is the caller's to set.
bool ReadCsvHeader(const std::vector<std::string_view>& fields, const std::vector<std::string_view>& names,
                   size_t required, std::vector<int>& columns, ChipFileProblem& problem);

// Whether a CSV line holds a digit: a first line without one is a header.
bool HasDigit(std::string_view text);
