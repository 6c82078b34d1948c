// Far-field ASCII of the CST kind (.txt): a line of column names, each a name and its unit in
// brackets ("Theta [deg.]  Phi   [deg.]  Abs(Dir.)[dBi   ]  Abs(Theta)[dBi   ]
// Phase(Theta)[deg.]  Abs(Phi  )[dBi   ]  Phase(Phi  )[deg.]  Ax.Ratio[dB    ]"), a line of
// dashes, then one row of numbers per direction, in any order.
//   - The first magnitude says what |E|^2 is: Abs(Dir.) the directivity, Abs(Gain) the gain,
//     Abs(Grlz) or Abs(Realized Gain) the realised gain, Abs(E) a field strength.
//   - The components are Abs/Phase(Theta) and Abs/Phase(Phi), or the Ludwig-3 pair
//     Abs/Phase(Horiz) and Abs/Phase(Vert), taken as co- and cross-polar along X
//     (polarisation.h): E_theta = H cos phi + V sin phi, E_phi = -H sin phi + V cos phi.
//   - A magnitude whose unit holds "dB" is 20 log10 |E| (10 log10 of a power ratio, the same
//     thing); otherwise it is linear: |E| itself for a field strength, |E|^2 for a directivity
//     or gain. Phases are in degrees. Other columns (Ax.Ratio) are passed over.
// The file names no frequency.
#pragma once

#include "analysis/layout_files/field_parser.h"

class CstFarfieldParser : public FieldParser {
 public:
  using FieldParser::FieldParser;
  bool Line(std::string_view line, int number);
  std::optional<ElementFieldFile> Finish(int last_line);

 private:
  struct Magnitude {
    int Column = -1;
    bool Db = false;
  };
  bool Header(std::string_view line, int number);
  bool Row(std::string_view line, int number);
  bool Component(const Magnitude& magnitude, int phase_column, int number, std::string_view line,
                 std::complex<double>& value);

  bool header_read_ = false;
  size_t columns_ = 0;
  int theta_ = -1, phi_ = -1;
  Magnitude first_, second_;  // Theta and Phi, or Horiz and Vert
  int first_phase_ = -1, second_phase_ = -1;
  bool ludwig_ = false;
  bool power_ = false;  // linear magnitudes are |E|^2
  FieldScale scale_ = FieldScale::Relative;
  std::vector<PlacedSample> samples_;
  std::vector<double> values_;
};
