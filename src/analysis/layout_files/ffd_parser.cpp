/*
 * Reads an .ffd text as a sequence of expected lines: theta axis, phi axis, optional frequency
 * headers, then data. Each line is split into words and handled according to expect_, which moves
 * on only when the line was accepted. The axis lines fix the block's shape, which is checked
 * against the limits before memory is reserved. Data lines fill one block at a time, and each full
 * block becomes a field, until the declared number is reached.
 */
#include "analysis/layout_files/ffd_parser.h"

#include <cmath>

#include "analysis/layout_files/field_file_limits.h"

namespace {

constexpr double kAngleTolerance = 1e-6;
constexpr double kMostAxisCount = 1e7;
constexpr size_t kLeastDataLineBytes = 8;  // "0 0 0 0" and its break

}  // namespace

bool FfdParser::Line(std::string_view line, int number) {
  SplitBlanks(line, words_);
  if (words_.empty()) return true;
  switch (expect_) {
    case Expect::Theta: return ThetaLine(line, number);
    case Expect::Phi: return PhiLine(line, number);
    // The line after the phi axis decides the form of the file. Without "Frequencies" it is
    // already the first data line, so it is passed on to DataLine rather than consumed, and
    // frequency_ stays 0.
    case Expect::FrequenciesOrData:
      if (StartsWithNoCase(words_[0], "Frequencies")) {
        if (words_.size() != 2 || Lowered(words_[0]) != "frequencies")
          return Fail(FieldFileFault::BadHeader, number, line, "Frequencies K");
        size_t blocks = 0;
        if (!Count(words_[1], number, line, static_cast<double>(kMostFieldFileSamples), blocks)) return false;
        if (!Declare(blocks, line, number)) return false;
        expect_ = Expect::Frequency;
        return true;
      }
      if (!Declare(1, line, number)) return false;
      expect_ = Expect::Data;
      return DataLine(line, number);
    case Expect::Frequency:
      if (words_.size() != 2 || Lowered(words_[0]) != "frequency")
        return Fail(FieldFileFault::BadHeader, number, line, "Frequency F");
      if (!Frequency(words_[1], number, line, frequency_)) return false;
      expect_ = Expect::Data;
      return true;
    case Expect::Data: return DataLine(line, number);
    // Reached once the declared blocks are full; blank lines have been skipped above, so only a
    // line with words is refused.
    case Expect::End: return Fail(FieldFileFault::ExtraLines, number, line);
  }
  return false;
}

bool FfdParser::ThetaLine(std::string_view line, int number) {
  if (words_.size() != 3) return FailCounts(FieldFileFault::FieldCount, number, line, 3, words_.size());
  double start = 0, stop = 0;
  size_t count = 0;
  if (!Number(words_[0], number, line, start) || !Number(words_[1], number, line, stop) ||
      !Count(words_[2], number, line, kMostAxisCount, count))
    return false;
  if (std::abs(start) > kAngleTolerance) return FailAngles(FieldFileFault::ThetaRange, number, line, start, 0);
  // Snaps the stop to exactly 180 or 90, so that a value such as 179.9999999 does not carry its
  // rounding into the grid.
  if (std::abs(stop - 180.0) <= kAngleTolerance) theta_stop_ = 180.0;
  else if (std::abs(stop - 90.0) <= kAngleTolerance) theta_stop_ = 90.0;
  else return FailAngles(FieldFileFault::ThetaRange, number, line, stop, 0);
  if (count < static_cast<size_t>(kFewestThetaRows))
    return FailCounts(FieldFileFault::TooFewSamples, number, line, kFewestThetaRows, count, "theta");
  rows_ = static_cast<int>(count);
  expect_ = Expect::Phi;
  return true;
}

bool FfdParser::PhiLine(std::string_view line, int number) {
  if (words_.size() != 3) return FailCounts(FieldFileFault::FieldCount, number, line, 3, words_.size());
  double start = 0, stop = 0;
  size_t count = 0;
  if (!Number(words_[0], number, line, start) || !Number(words_[1], number, line, stop) ||
      !Count(words_[2], number, line, kMostAxisCount, count))
    return false;
  const double span = stop - start;
  size_t columns = 0;
  // Two ways of writing a full turn give the same 72 columns. "0 360 73" spans 360, so the last
  // column is a repeat. "0 355 72" stops one step short: 355 * 72 / 71 = 360. Any other span
  // leaves columns at 0 and is refused.
  if (std::abs(span - 360.0) <= 360.0 * kAngleTolerance) columns = count - 1;
  else if (count > 1 && std::abs(span * count / (count - 1) - 360.0) <= 360.0 * kAngleTolerance) columns = count;
  if (columns == 0 || std::abs(start) > 360.0) return FailAngles(FieldFileFault::PhiRange, number, line, 0, stop);
  if (columns < static_cast<size_t>(kFewestPhiColumns))
    return FailCounts(FieldFileFault::TooFewSamples, number, line, kFewestPhiColumns, columns, "phi");
  phi_lines_ = count;
  columns_ = static_cast<int>(columns);
  phi_start_ = start;
  expect_ = Expect::FrequenciesOrData;
  return true;
}

bool FfdParser::Declare(size_t blocks, std::string_view line, int number) {
  // Multiplied as doubles, because the declared counts could overflow an integer product. The
  // integer products below are formed only after the limit has passed.
  const double samples = static_cast<double>(rows_) * columns_ * static_cast<double>(blocks);
  if (samples > static_cast<double>(kMostFieldFileSamples))
    return FailCounts(FieldFileFault::TooManySamples, number, line, kMostFieldFileSamples,
                      static_cast<size_t>(std::min(samples, 1e18)));
  // Counts the repeated column, which takes up lines in the file though it is not stored: 37 rows
  // of 73 lines in 2 blocks need 5402 lines for 5328 samples.
  const size_t lines = static_cast<size_t>(rows_) * phi_lines_ * blocks;
  if (!Fits(static_cast<size_t>(samples), lines, kLeastDataLineBytes, number, line)) return false;
  blocks_ = blocks;
  theta_.reserve(static_cast<size_t>(rows_) * columns_);
  phi_.reserve(static_cast<size_t>(rows_) * columns_);
  return true;
}

bool FfdParser::DataLine(std::string_view line, int number) {
  if (words_.size() != 4) return FailCounts(FieldFileFault::FieldCount, number, line, 4, words_.size());
  double v[4];
  for (int k = 0; k < 4; ++k)
    if (!FieldValue(words_[k], number, line, v[k])) return false;
  // The remainder is the phi index within the row. With 73 lines for 72 columns, index 72 is
  // dropped, but its numbers have still been parsed and can refuse the file.
  if (in_block_ % phi_lines_ < static_cast<size_t>(columns_)) {  // the repeated column is dropped
    theta_.emplace_back(v[0], v[1]);
    phi_.emplace_back(v[2], v[3]);
  }
  if (++in_block_ < static_cast<size_t>(rows_) * phi_lines_) return true;
  const SphereGrid grid{rows_, columns_, theta_stop_, phi_start_};
  std::optional<SphereField> field = SphereField::Make(grid, theta_, phi_, frequency_, FieldScale::Relative);
  if (!field) return Fail(FieldFileFault::TooFewSamples, number, line, "theta");
  done_.push_back(std::move(*field));
  // The vectors must be empty before the next block, which appends to them from its first line.
  theta_.clear();
  phi_.clear();
  in_block_ = 0;
  expect_ = done_.size() == blocks_ ? Expect::End : Expect::Frequency;
  return true;
}

std::optional<ElementFieldFile> FfdParser::Finish(int last_line) {
  if (!problem_.Ok()) return std::nullopt;
  if (expect_ != Expect::End) {
    const size_t per_block = static_cast<size_t>(rows_) * phi_lines_;
    // Both numbers are data lines, repeated column included. With 2 blocks of 2701 lines, a file
    // ending 100 lines into the second reports 2801 of 5402. One that ends before the phi axis has
    // been read reports 0 of 0.
    FailCounts(FieldFileFault::Truncated, last_line, {}, per_block * blocks_, per_block * done_.size() + in_block_);
    return std::nullopt;
  }
  SortBlocks(done_);
  return ElementFieldFile{FieldFileKind::Ffd, std::move(done_)};
}
