// Why a far-field file or an element list was refused, with what the person needs to find it:
// the file, the line (and the list's line that named the file), what was expected and found.
// The texts for the person are in element_file_messages.h.
#pragma once

#include <cstddef>
#include <string>
#include <system_error>

enum class FieldFileFault {
  None,
  // The file as a whole.
  Unreadable,      // the system's reason in Error
  Folder,
  NotRegular,      // a pipe, a device or a socket
  TooLarge,        // beyond kMostFieldFileBytes (Found: its size)
  Empty,           // nothing but blank lines and comments
  Unrecognised,    // the first line of content is of no kind known (Line)
  // One line.
  LongLine,        // beyond kLongestFieldLine
  FieldCount,      // Expected values, Found
  NotANumber,      // Detail: the value
  NotFinite,       // not finite, or beyond kLargestFieldValue or the frequency range
  Negative,        // a linear magnitude below 0
  BadHeader,       // a header line not of its form (Detail: what was expected)
  MissingColumn,   // Detail: the column
  // Counts and the grid.
  TooManySamples,  // beyond kMostFieldFileSamples (Found)
  BeyondFileSize,  // the declared samples (Expected) cannot fit in the file's bytes
  Truncated,       // the file ends after Found of Expected samples
  ExtraLines,      // content after the declared samples
  CountMismatch,   // a block's rows or axes differ from its declared counts (Expected, Found)
  ThetaRange,      // theta not from 0 to 90 or 180 (Theta: the last value)
  PhiRange,        // phi not round one turn
  UnevenGrid,      // Detail: "theta" or "phi", Theta/Phi: the value off the step
  TooFewSamples,   // fewer rows (Detail "theta") or columns ("phi") than a grid needs (Found)
  GridHole,        // no sample at Theta, Phi
  Repeated,        // a second sample at Theta, Phi
  SameFrequency,   // two blocks at one frequency
  BlocksDiffer,    // blocks of one file on different grids
  // Element lists.
  NoElements,
  TooManyElements,    // beyond kMostListedElements
  PositionRange,      // beyond kMostElementPositionM
  UnknownUnit,        // Detail: the unit
  SetTooLarge,        // the list's fields beyond kMostElementSetSamples (Found)
  NoCommonFrequency,  // the file at ListLine holds none of the others' frequencies
  // An element list opened as the array.
  OutOfPlane,         // z beyond kMostElementHeightWavelengths (Detail: z in wavelengths)
  BeyondArray,        // a position beyond the array's limit in wavelengths (Detail: the value)
};

struct FieldFileProblem {
  FieldFileFault Fault = FieldFileFault::None;
  std::string File;        // as the person gave it, or as the list names it
  int Line = 0;            // 1-based; 0 for the file as a whole
  std::string LineText;    // the line as read, at most kLongestFieldLine bytes
  std::string Detail;
  size_t Expected = 0;
  size_t Found = 0;
  double ThetaDeg = 0.0;
  double PhiDeg = 0.0;
  std::error_code Error;
  std::string ListFile;    // the element list naming File, if any
  int ListLine = 0;

  bool Ok() const { return Fault == FieldFileFault::None; }
};
