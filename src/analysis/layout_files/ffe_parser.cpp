/*
 * Reads an .ffe text, in which "#" lines describe the data and plain lines carry one sample each
 * with its angles. A frequency key opens a block and closes the one before it; the sample counts
 * and the column names must be known before the first row. Rows are collected as they come, and
 * when the block closes they are placed on a grid, compared with the declared counts, scaled by
 * the gain column and made into a field. The last block has no key after it, so Finish closes it.
 */
#include "analysis/layout_files/ffe_parser.h"

#include <cmath>

#include "analysis/layout_files/field_file_limits.h"

namespace {

constexpr size_t kLeastRowBytes = 12;  // six numbers and their blanks
constexpr double kMostAxisCount = 1e7;
constexpr double kLargestGainDb = 1000.0;

// The text after "#Key:" if the line is that key (case and blanks aside).
bool IsKey(std::string_view line, std::string_view key, std::string_view& value) {
  const size_t colon = line.find(':');
  if (colon == std::string_view::npos) return false;
  // Starts at 1 to pass over the leading "#", so line must begin with one.
  if (Squeezed(line.substr(1, colon - 1)) != Squeezed(key)) return false;
  value = Trimmed(line.substr(colon + 1));
  return true;
}

// The quoted names of a "#"Theta" "Phi" ..." line.
std::vector<std::string> QuotedNames(std::string_view line) {
  std::vector<std::string> names;
  size_t at = line.find('"');
  while (at != std::string_view::npos) {
    const size_t end = line.find('"', at + 1);
    // A quote without its partner ends the search, and the names found before it are kept.
    if (end == std::string_view::npos) break;
    names.push_back(Squeezed(line.substr(at + 1, end - at - 1)));
    at = line.find('"', end + 1);
  }
  return names;
}

}  // namespace

bool FfeParser::Line(std::string_view line, int number) {
  const std::string_view content = Trimmed(line);
  if (content.empty() || content.substr(0, 2) == "**" || content.substr(0, 2) == "##") return true;
  if (content.front() == '#') {
    // Column names are told from keys by having a quote and no colon, so a key with a quoted value
    // still goes to Key.
    if (content.find('"') != std::string_view::npos && content.find(':') == std::string_view::npos)
      return Names(content, number);
    return Key(content, number);
  }
  return Row(line, number);
}

bool FfeParser::Key(std::string_view line, int number) {
  std::string_view value;
  if (IsKey(line, "Frequency", value)) {
    // The previous block is closed before frequency_ and the counts are overwritten, because
    // EndBlock still needs the old values.
    if (in_block_ && !EndBlock(false)) return false;
    SplitBlanks(value, words_);
    if (words_.size() != 1) return Fail(FieldFileFault::BadHeader, number, line, "#Frequency: F");
    if (!Frequency(words_[0], number, line, frequency_)) return false;
    in_block_ = true;
    // Each block must declare its own counts. The column names are not reset, so one names line
    // can serve later blocks.
    thetas_ = phis_ = 0;
    // Kept for faults that belong to a whole block and so have no row of their own to point at.
    frequency_line_ = number;
    frequency_text_ = std::string(line);
    return true;
  }
  const bool theta = IsKey(line, "No. of Theta Samples", value);
  if (theta || IsKey(line, "No. of Phi Samples", value)) {
    if (!in_block_) return Fail(FieldFileFault::BadHeader, number, line, "#Frequency: F");
    SplitBlanks(value, words_);
    if (words_.size() != 1) return Fail(FieldFileFault::BadHeader, number, line, theta ? "#No. of Theta Samples: N" : "#No. of Phi Samples: M");
    if (!Count(words_[0], number, line, kMostAxisCount, theta ? thetas_ : phis_)) return false;
    // The counts come on separate lines in either order, so the size is checked when the second is
    // known. Samples of finished blocks are added, making the limit one for the whole file.
    if (thetas_ > 0 && phis_ > 0) {
      const double rows = static_cast<double>(thetas_) * static_cast<double>(phis_);
      size_t held = 0;
      for (const SphereField& f : done_) held += f.Grid().Samples();
      if (rows + held > static_cast<double>(kMostFieldFileSamples))
        return FailCounts(FieldFileFault::TooManySamples, number, line, kMostFieldFileSamples,
                          static_cast<size_t>(std::min(rows + held, 1e18)));
      if (!Fits(static_cast<size_t>(rows), static_cast<size_t>(rows), kLeastRowBytes, number, line)) return false;
    }
    return true;
  }
  if (IsKey(line, "Coordinate System", value) && Squeezed(value) != "spherical")
    return Fail(FieldFileFault::BadHeader, number, line, "Spherical");
  return true;  // other keys say nothing the field needs
}

bool FfeParser::Names(std::string_view line, int number) {
  const std::vector<std::string> names = QuotedNames(line);
  columns_ = names.size();
  // Forgets the previous names, so a column missing from the new line cannot keep an old index.
  theta_ = phi_ = re_t_ = im_t_ = re_p_ = im_p_ = gain_ = -1;
  scale_ = FieldScale::Relative;
  for (size_t i = 0; i < names.size(); ++i) {
    const std::string& n = names[i];
    const int at = static_cast<int>(i);
    if (n == "theta") theta_ = at;
    else if (n == "phi") phi_ = at;
    else if (n == "re(etheta)") re_t_ = at;
    else if (n == "im(etheta)") im_t_ = at;
    else if (n == "re(ephi)") re_p_ = at;
    else if (n == "im(ephi)") im_p_ = at;
    else if (n == "gain(total)") gain_ = at, scale_ = FieldScale::Gain;
    else if (n == "realizedgain(total)" || n == "realisedgain(total)") gain_ = at, scale_ = FieldScale::RealisedGain;
  }
  // The gain column is not among these: without it gain_ stays -1 and the field is Relative.
  const std::pair<int, const char*> needed[] = {{theta_, "Theta"}, {phi_, "Phi"}, {re_t_, "Re(Etheta)"},
                                                {im_t_, "Im(Etheta)"}, {re_p_, "Re(Ephi)"}, {im_p_, "Im(Ephi)"}};
  for (const auto& [column, name] : needed)
    if (column < 0) return Fail(FieldFileFault::MissingColumn, number, line, name);
  names_line_ = number;
  return true;
}

bool FfeParser::Row(std::string_view line, int number) {
  if (!in_block_) return Fail(FieldFileFault::BadHeader, number, line, "#Frequency: F");
  if (thetas_ == 0 || phis_ == 0) return Fail(FieldFileFault::BadHeader, number, line, "#No. of Theta Samples: N");
  if (names_line_ == 0) return Fail(FieldFileFault::MissingColumn, number, line, "Theta");
  SplitBlanks(line, words_);
  if (words_.size() != columns_) return FailCounts(FieldFileFault::FieldCount, number, line, columns_, words_.size());
  // The block is already full, so this row is one too many; it is refused here rather than
  // collected until the block closes. The count reported includes it.
  if (samples_.size() == thetas_ * phis_)
    return FailCounts(FieldFileFault::CountMismatch, number, line, thetas_ * phis_, samples_.size() + 1);
  values_.resize(columns_);
  for (size_t i = 0; i < columns_; ++i)
    if (!FieldValue(words_[i], number, line, values_[i])) return false;
  // Values are picked by column index, so the columns may stand in any order. The line number goes
  // along with the sample.
  PlacedSample s{values_[theta_], values_[phi_], {values_[re_t_], values_[im_t_]}, {values_[re_p_], values_[im_p_]}, number};
  if (gain_ >= 0) {
    if (values_[gain_] > kLargestGainDb) return Fail(FieldFileFault::NotFinite, number, line, words_[gain_]);
    gain_column_.See(s, values_[gain_]);
  }
  samples_.push_back(s);
  return true;
}

bool FfeParser::EndBlock(bool at_end) {
  // A shortage at the end of the file is reported as truncation, and one before another frequency
  // key as a mismatch with the declared counts.
  if (samples_.size() != thetas_ * phis_)
    return FailCounts(at_end ? FieldFileFault::Truncated : FieldFileFault::CountMismatch, frequency_line_,
                      frequency_text_, thetas_ * phis_, samples_.size());
  GridPlacement placement = PlaceOnGrid(samples_);
  if (!placement.Ok()) return FailAt(placement.Problem);
  // The grid leaves out a repeated last column, but the declared phi count includes it: 72 columns
  // and a repeat match a declared 73.
  const size_t columns = static_cast<size_t>(placement.Grid.PhiColumns) + (placement.RepeatedTurn ? 1 : 0);
  // The total alone is not enough: 73 by 37 declared for a 37 by 73 grid has the same 2701
  // samples.
  if (static_cast<size_t>(placement.Grid.ThetaRows) != thetas_ || columns != phis_)
    return FailCounts(FieldFileFault::CountMismatch, frequency_line_, frequency_text_, thetas_ * phis_,
                      static_cast<size_t>(placement.Grid.ThetaRows) * columns);
  if (!done_.empty() && !(placement.Grid == done_.front().Grid()))
    return Fail(FieldFileFault::BlocksDiffer, frequency_line_, frequency_text_);
  // Must come before FieldOf, which builds the field from the placement.
  gain_column_.Scale(placement);
  std::optional<SphereField> field = FieldOf(placement, frequency_, gain_ >= 0 ? scale_ : FieldScale::Relative,
                                             frequency_line_);
  if (!field) return false;
  done_.push_back(std::move(*field));
  samples_.clear();
  // Starts afresh so that the gains of this block do not affect the scale of the next.
  gain_column_ = GainColumn{};
  return true;
}

std::optional<ElementFieldFile> FfeParser::Finish(int) {
  if (!problem_.Ok()) return std::nullopt;
  if (in_block_ && !EndBlock(true)) return std::nullopt;
  // No frequency key was found, so there is no line to point at and 0 is given.
  if (done_.empty()) {
    Fail(FieldFileFault::Empty, 0, {});
    return std::nullopt;
  }
  SortBlocks(done_);
  return ElementFieldFile{FieldFileKind::Ffe, std::move(done_)};
}
