// Why a chip profile, a channel map or a calibration file was refused: a fault, the line it is
// on and what the line held, so that a message can name both (chip_file_messages.h says them).
#pragma once

#include <string>

enum class ChipFileFault {
  None,
  // Any of the files.
  LongLine,      // a line beyond kLongestChipFileLine bytes
  NotANumber,    // Field is not a number (an integer where Integer is set)
  OutOfRange,    // Field lies outside Least..Most
  NothingRead,   // no rows (a map or calibration), or an empty profile
  FieldCount,    // a row with more or fewer fields than the header
  // The chip profile.
  NoHeader,      // the first line is not "# Tornavex chip profile"
  UnknownLine,   // a line that is no key, state or comment
  RepeatedKey,   // a key given twice (OtherLine: the first)
  MissingKey,    // Field is a key the profile needs
  MixedStates,   // measured states beside the ideal line of the same kind, or the other way
  RepeatedCode,  // a state code given twice (OtherLine: the first)
  TooFewStates,  // fewer than kFewestMeasuredStates of a kind (Field: which)
  TooManyStates, // more than kMostMeasuredStates of a kind
  OffStateClash, // the off state's code is one of the gain states' codes
  BadName,       // an empty name, one too long, or one with control characters or broken UTF-8
  BadWord,       // Field should be the word FieldText names ("bits", "dB")
  // The CSV files.
  UnknownColumn,    // a header's field that names no column (Field: it)
  RepeatedColumn,   // a column named twice (Field: which)
  MissingColumn,    // a column the file needs (Field: which)
  RepeatedAntenna,  // an antenna given twice (OtherLine: the first)
  RepeatedChannel,  // a chip's channel driving two antennas (OtherLine: the first)
  AntennaBeyondTable,     // the map names an antenna the table does not have
  ChannelBeyondChip,      // the map names a channel the profile's chip does not have
  AntennaWithoutChannel,  // Antenna has no channel in the map
  TooManyChips,           // more chips than kMostChips would be needed
  TooManyRows,            // more rows than the file may have
  TooManyValues,          // more distinct frequencies or temperatures than a grid may have
  RepeatedPoint,          // a calibration point given twice (OtherLine: the first)
  GridHole,               // a channel lacks a frequency and temperature others have
};

struct ChipFileProblem {
  ChipFileFault Fault = ChipFileFault::None;
  int Line = 0;           // 1-based; 0 when the fault is the file's as a whole
  std::string LineText;   // the line as read, UTF-8, cut to the longest line a file may have
  std::string Field;      // the key, column or word concerned
  std::string FieldText;  // what it held, without surrounding blanks
  int OtherLine = 0;      // the earlier line a repeat refers to
  double Least = 0.0;     // OutOfRange: the range allowed, both ends included
  double Most = 0.0;
  bool Integer = false;   // NotANumber and OutOfRange: the field takes whole numbers
  // AntennaWithoutChannel: the antenna; GridHole: the missing point.
  long long Antenna = -1;
  int Chip = -1;
  int Channel = -1;
  double FrequencyGhz = 0.0;
  double TemperatureC = 0.0;
  bool ByFrequency = false;
  bool ByTemperature = false;

  bool Ok() const { return Fault == ChipFileFault::None; }
};
