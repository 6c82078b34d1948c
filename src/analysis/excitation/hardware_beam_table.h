// Hardware beam tables: for each steering direction, the codes every antenna's phase shifter
// and attenuator must be set to. Two layouts, both UTF-8 CSV with "," between fields, "." as
// the decimal point, a header line and "\n" line ends:
// - long:   direction,antenna,x,y,phase_deg,phase_code,amplitude,attenuation_db,attenuator_code,on
//           one line per direction and antenna (antenna numbers from 0, in table order);
// - matrix: direction,p0,...,p{N-1},a0,...,a{N-1}
//           one line per direction: the shifter codes, then the attenuator codes; an antenna
//           that is off has -1 in both.
// Above the plane the direction columns are theta,phi (and u,v on a sine-space grid).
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
#include "analysis/excitation/steering.h"

enum class BeamTableLayout { Long, Matrix };

// The directions from `from` to `to` (inclusive, within half a step's rounding) by `step`;
// none when step is not above 0, the list would go the wrong way or hold more than `most`.
std::optional<std::vector<double>> DirectionRange(double from, double to, double step, size_t most);


// The beams of one table: each with what its lines say of it and the direction cosines that
// steer it (in the plane (cos a, sin a); above it (sin theta cos phi, sin theta sin phi)).
enum class BeamGrid { Plane, ThetaPhi, SineSpace };
struct TableBeam {
  std::string Label;      // "direction" or "theta,phi"
  std::string SineLabel;  // ",u,v" on a sine-space grid, which the long layout adds
  SinePoint Cosines;
};
struct BeamSet {
  BeamGrid Grid = BeamGrid::Plane;
  std::vector<TableBeam> Beams;
  size_t Skipped = 0;  // grid points outside the visible circle
};

BeamSet PlaneBeams(const std::vector<double>& directions_deg);
// theta from..to (within 0..90) by its step, each with phi from..to by its step; theta = 0 is
// one beam (phi 0). None when a range is malformed or the beams would pass `most`.
std::optional<BeamSet> ThetaPhiBeams(double theta_from, double theta_to, double theta_step,
                                     double phi_from, double phi_to, double phi_step, size_t most);
// The grid points (u, v) inside the visible circle u^2 + v^2 <= 1; those outside are counted.
std::optional<BeamSet> SineSpaceBeams(double u_from, double u_to, double u_step, double v_from,
                                      double v_to, double v_step, size_t most);

// Builds the file's bytes. `progress(done, total)` is asked after each beam; its false cancels,
// and the answer is then none. None as well when the taper is refused. Tables above the plane
// open with one "#" line counting the beams written and skipped; their long lines begin
// "theta,phi," ("theta,phi,u,v," on a sine-space grid) and their matrix lines "theta,phi,".
std::optional<std::string> BuildBeamTable(const std::vector<PlanePoint>& antennas,
                                          const ArrayExcitation& excitation, const BeamSet& beams,
                                          BeamTableLayout layout,
                                          const std::function<bool(size_t, size_t)>& progress = {});
// The same for in-plane directions.
std::optional<std::string> BuildBeamTable(const std::vector<PlanePoint>& antennas,
                                          const ArrayExcitation& excitation,
                                          const std::vector<double>& directions, BeamTableLayout layout,
                                          const std::function<bool(size_t, size_t)>& progress = {});

// A phase as the tables write it: to a millionth, wrapped into [0, 360) after the rounding, so
// that 359.9999999 is written 0 and never 360.
std::string PhaseText(double phase_deg);
