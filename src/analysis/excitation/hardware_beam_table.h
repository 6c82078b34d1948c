// Hardware beam tables: for each steering direction, the codes every antenna's phase shifter
// and attenuator must be set to. Two layouts, both UTF-8 CSV with "," between fields, "." as
// the decimal point, a header line and "\n" line ends:
// - long:   direction,antenna,x,y,phase_deg,phase_code,amplitude,attenuation_db,attenuator_code,on
//           one line per direction and antenna (antenna numbers from 0, in table order);
// - matrix: direction,p0,...,p{N-1},a0,...,a{N-1}
//           one line per direction: the shifter codes, then the attenuator codes; an antenna
//           that is off has -1 in both.
// A continuous shifter has no codes: phase_code is -1 and the matrix holds the phases in
// degrees instead. Positions are written with 15 significant digits, phases, amplitudes and
// dB to a millionth, trailing zeros dropped. Steering phases come from the steering formula, frac((-X c0 - Y s0) 360, 360).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "analysis/array/plane_point.h"
#include "analysis/excitation/excitation.h"

enum class BeamTableLayout { Long, Matrix };

// The directions from `from` to `to` (inclusive, within half a step's rounding) by `step`;
// none when step is not above 0, the list would go the wrong way or hold more than `most`.
std::optional<std::vector<double>> DirectionRange(double from, double to, double step, size_t most);

// The steering phases of every antenna for the direction, as the steering formula gives them.
std::vector<double> SteeringPhases(const std::vector<PlanePoint>& antennas, double direction_deg);

// Builds the file's bytes. `progress(done, total)` is asked after each direction; its false
// cancels, and the answer is then none. None as well when the taper is refused.
std::optional<std::string> BuildBeamTable(const std::vector<PlanePoint>& antennas,
                                          const ArrayExcitation& excitation,
                                          const std::vector<double>& directions, BeamTableLayout layout,
                                          const std::function<bool(size_t, size_t)>& progress = {});
