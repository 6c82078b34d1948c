// Far fields of the FEKO kind (.ffe): "##Key: value" lines for the file, "**" comments, and per
// frequency block "#Key: value" lines, among them "#Frequency: F" (Hz, which opens a block),
// "#No. of Theta Samples: N", "#No. of Phi Samples: M" and a line of quoted column names
// ("#"Theta" "Phi" "Re(Etheta)" "Im(Etheta)" "Re(Ephi)" "Im(Ephi)" "Directivity(Theta)" ...),
// then N x M rows in any order. E_theta and E_phi are the complex columns; a "Gain(Total)" or
// "Realized Gain(Total)" column (dBi) sets the scale so that |E|^2 is the gain. Every block must
// have the rows it declares and lie on the grid of the first; blocks at one frequency twice are
// refused. A block's declared rows are checked against the limits and the file's size (a row
// is at least 12 bytes) before anything is held for them.
#pragma once

#include "analysis/layout_files/field_parser.h"

class FfeParser : public FieldParser {
 public:
  using FieldParser::FieldParser;
  bool Line(std::string_view line, int number);
  std::optional<ElementFieldFile> Finish(int last_line);

 private:
  bool Key(std::string_view line, int number);
  bool Names(std::string_view line, int number);
  bool Row(std::string_view line, int number);
  // At the line opening the next block, or after the file's last line; a block short of its
  // rows is named by the line that opened it.
  bool EndBlock(bool at_end);

  bool in_block_ = false;
  double frequency_ = 0.0;
  size_t thetas_ = 0, phis_ = 0;  // declared
  int frequency_line_ = 0;
  std::string frequency_text_;
  int names_line_ = 0;
  size_t columns_ = 0;
  int theta_ = -1, phi_ = -1, re_t_ = -1, im_t_ = -1, re_p_ = -1, im_p_ = -1, gain_ = -1;
  FieldScale scale_ = FieldScale::Relative;
  GainColumn gain_column_;
  std::vector<PlacedSample> samples_;
  std::vector<SphereField> done_;
  std::vector<double> values_;
};
