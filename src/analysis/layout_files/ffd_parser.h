// Far-field data of the HFSS kind (.ffd):
//   theta_start theta_stop theta_count
//   phi_start phi_stop phi_count
//   [Frequencies K]
//   [Frequency F]                          (Hz, before each of the K blocks)
//   Re(E_theta) Im(E_theta) Re(E_phi) Im(E_phi)   theta_count x phi_count lines, phi inner
// Without "Frequencies" one block follows at once, of no frequency. Phi may end at start + 360
// (that column repeats the first and is dropped) or one step before it. The declared counts
// are checked against the limits and against the file's size (a line of four numbers is at
// least 8 bytes) before anything is held for them; blank lines are skipped.
#pragma once

#include "analysis/layout_files/field_parser.h"

class FfdParser : public FieldParser {
 public:
  using FieldParser::FieldParser;
  bool Line(std::string_view line, int number);
  std::optional<ElementFieldFile> Finish(int last_line);

 private:
  enum class Expect { Theta, Phi, FrequenciesOrData, Frequency, Data, End };
  bool ThetaLine(std::string_view line, int number);
  bool PhiLine(std::string_view line, int number);
  bool Declare(size_t blocks, std::string_view line, int number);
  bool DataLine(std::string_view line, int number);

  Expect expect_ = Expect::Theta;
  int rows_ = 0;
  size_t phi_lines_ = 0;  // lines per theta, the repeated column included
  int columns_ = 0;
  double phi_start_ = 0.0;
  double theta_stop_ = 180.0;
  size_t blocks_ = 1;
  size_t in_block_ = 0;  // lines of the block read so far
  double frequency_ = 0.0;
  std::vector<std::complex<double>> theta_, phi_;
  std::vector<SphereField> done_;
};
