// Reading a layout: one antenna a line, X, Y and an optional phase, then, optionally, the
// antenna's amplitude, state and calibration (layout_excitation.h), separated by ";" or a tab,
// or by "," in a comma-separated file (the separator is decided by the first line that is not
// blank or a comment). Blank lines and lines starting with "#" are skipped, and so is a first
// line without any digit (a column header). A field may be quoted; a decimal comma becomes a
// point, as the entry fields do with typed numbers; an empty or missing phase is "0", as
// Enter writes it, and empty fields after the last column are ignored. Every number must be
// one the program reads whole and can compute with (see layout_number.h). Comments before the
// first antenna may give the unit and the frequency (layout_units.h): X and Y in millimetres
// are turned into wavelengths as each line is read, and the position limit holds for the
// wavelengths. One bad line, or more than kLayoutRowLimit antennas, rejects the whole text, so
// a caller never applies half.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "analysis/layout_files/layout_encoding.h"
#include "analysis/layout_files/layout_row.h"
#include "core/data.h"

enum class TLayoutFault {
  None,
  NoRows,       // nothing but blank lines, comments and a header
  FieldCount,   // not two to six fields
  NotANumber,   // a field is not a number
  NotFinite,    // a number too large for the program to compute with
  OutOfRange,   // a position beyond kLayoutPositionLimit, in wavelengths
  TooManyRows,  // more than kLayoutRowLimit antennas
  LongLine,     // a line beyond kLongestLayoutLine bytes
  Negative,     // an amplitude below 0
  NotOnOff,     // a state other than 1 or 0
  AmplitudeAbove,     // an amplitude above 1 000 000
  CalibrationBeyond,  // a calibration beyond -360..360 degrees
  // The unit and frequency headers.
  UnknownUnit,                  // neither millimetres nor wavelengths
  BadFrequency,                 // no positive number of MHz or GHz
  FrequencyOutOfRange,          // beyond kLowestFrequencyGhz ... kHighestFrequencyGhz
  MillimetresWithoutFrequency,  // an antenna in millimetres, no frequency above it
  HeaderAfterAntennas,          // a unit or frequency after the first antenna
  HeaderRepeated,               // a unit or frequency given again, with another value
};

// Far beyond any line of numbers; it bounds what a reader holds of a file at a time.
inline constexpr size_t kLongestLayoutLine = 10000;

struct TLayoutReading {
  TLayoutRows Rows;  // empty unless Fault is None
  TLayoutFault Fault = TLayoutFault::None;
  int Line = 0;        // 1-based number of the bad line
  TString LineText;    // the bad line as read, without its line break
  int FieldCount = 0;  // fields of the bad line
  int Field = 0;       // 1-based number of the bad field
  TString FieldText;   // the bad field, without surrounding spaces
  int EarlierLine = 0;  // a header repeated or missing: the line of the unit or value first given
  // What the headers said (so far, when the reading failed); the rows are in wavelengths.
  bool Millimetres = false;
  std::optional<double> FrequencyGhz;

  bool Ok() const { return Fault == TLayoutFault::None; }
};

// Reads a layout piece by piece, so that a file is never held whole: what it keeps is the
// rows read so far and the line being read.
class LayoutReader {
 public:
  enum class Input {
    Text,   // the program's CP1251 text
    Bytes,  // a file's bytes or the clipboard's UTF-8 (see layout_encoding.h)
  };
  explicit LayoutReader(Input input) : input_(input) {}

  // Answers false once the reading has failed; the rest need not be fed.
  bool Feed(std::string_view piece);
  TLayoutReading Finish();

 private:
  enum class Separators { Undecided, SemicolonOrTab, Comma };
  void Split(bool last);
  void ReadLine(std::string_view line);
  void ReadFields(std::string_view line);
  void ReadHeader(std::string_view line);
  void Fail(TLayoutFault fault, std::string_view line, int field_count = 0, int field = 0,
            std::string_view field_text = {});

  Input input_;
  LayoutByteDecoder decoder_;
  std::string carry_;    // text after the last complete line
  size_t scanned_ = 0;   // bytes of carry_ already looked at for a line break
  int line_number_ = 0;
  bool content_seen_ = false;
  Separators separators_ = Separators::Undecided;
  int unit_line_ = 0;  // the line of the unit header, 0 when none
  int frequency_line_ = 0;
  TLayoutReading reading_;
};

// A whole CP1251 text, as the table's own texts are.
TLayoutReading ReadLayout(const TString& text);
// A whole file's bytes, or the clipboard's text as UTF-8.
TLayoutReading ReadLayoutBytes(std::string_view bytes);
