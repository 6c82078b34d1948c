// A far field as comma-separated values: a header naming the columns (any order, any case,
// quotes allowed; ";" instead of "," when the header has it), then one row per direction in
// any order.
//   theta, phi (or theta_deg, phi_deg)           degrees
//   re_etheta, im_etheta, re_ephi, im_ephi       the complex components, or
//   etheta_db, etheta_deg, ephi_db, ephi_deg     20 log10 |E| and the phase in degrees
//   gain_dbi or realised_gain_dbi (optional)     the gain, which sets the scale so that |E|^2
//                                                is the gain
// Lines starting with "#" are comments; "# frequency: F [Hz|kHz|MHz|GHz]" gives the frequency
// (hertz without a unit).
#pragma once

#include "analysis/layout_files/field_parser.h"

class FieldCsvParser : public FieldParser {
 public:
  using FieldParser::FieldParser;
  bool Line(std::string_view line, int number);
  std::optional<ElementFieldFile> Finish(int last_line);

 private:
  bool Comment(std::string_view line, int number);
  bool Header(std::string_view line, int number);
  bool Row(std::string_view line, int number);

  bool header_read_ = false;
  char separator_ = ',';
  size_t columns_ = 0;
  int theta_ = -1, phi_ = -1, a_t_ = -1, b_t_ = -1, a_p_ = -1, b_p_ = -1, gain_ = -1;
  bool polar_ = false;  // dB and degrees rather than real and imaginary parts
  FieldScale scale_ = FieldScale::Relative;
  double frequency_ = 0.0;
  GainColumn gain_column_;
  std::vector<PlacedSample> samples_;
  std::vector<double> values_;
  std::vector<std::string_view> fields_;
};
