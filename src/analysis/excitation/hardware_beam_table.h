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
#include <string_view>
#include <vector>

#include "analysis/array/plane_point.h"
#include "analysis/excitation/excitation.h"
#include "analysis/excitation/steering.h"

enum class BeamTableLayout { Long, Matrix };

// The ranges a table's beams may be asked for over: from, to and step of one axis.
struct BeamRange {
  NumberRange From, To, Step;
};
// In the plane, degrees: any direction, from either side, to within a thousandth.
inline constexpr BeamRange kPlaneBeams{{-360.0, 360.0}, {-360.0, 720.0}, {0.001, 360.0}};
// Above the plane, each axis with the name the driver gives it.
struct BeamGridRanges {
  BeamRange First, Second;
  const char* FirstName;
  const char* SecondName;
};
inline constexpr BeamGridRanges kThetaPhiBeams{
    {{0.0, 90.0}, {0.0, 90.0}, {0.001, 90.0}}, kPlaneBeams, "THETA", "PHI"};
inline constexpr BeamGridRanges kSineSpaceBeams{
    {{-1.0, 1.0}, {-1.0, 1.0}, {1e-6, 2.0}}, {{-1.0, 1.0}, {-1.0, 1.0}, {1e-6, 2.0}}, "U", "V"};

// The directions from `from` to `to` (inclusive, within half a step's rounding) by `step`;
// none when step is not above 0, the list would go the wrong way or hold more than `most`.
std::optional<std::vector<double>> DirectionRange(double from, double to, double step, size_t most);
// How many directions that list holds, whatever its size (so it can be judged before it is
// made); none when it is malformed.
std::optional<double> RangeCount(double from, double to, double step);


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

// Writes the file's bytes through `put` a beam's lines at a time, the header with the first:
// the table's memory is a beam's, whatever its size. `progress(done, total)` is asked after
// each beam; its false, or put's, stops the table there. Tables above the plane open with one
// "#" line counting the beams written and skipped; their long lines begin "theta,phi,"
// ("theta,phi,u,v," on a sine-space grid) and their matrix lines "theta,phi,".
enum class BeamTableEnd { Written, TaperRefused, Stopped };
BeamTableEnd WriteBeamTable(const std::vector<PlanePoint>& antennas, const ArrayExcitation& excitation,
                            const BeamSet& beams, BeamTableLayout layout,
                            const std::function<bool(std::string_view)>& put,
                            const std::function<bool(size_t, size_t)>& progress = {});
// The same bytes whole; none when the taper is refused or progress cancels.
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
