// Grating lobes of antennas on a rectangular lattice (columns dx apart along X, rows dy apart
// along Y, in wavelengths): the array factor repeats in sine space every 1/dx along u and every
// 1/dy along v, so a beam steered to (u0, v0) has copies at (u0 + m/dx, v0 + n/dy); those inside
// the visible circle are grating lobes (Mailloux ch. 2, Hansen ch. 2).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "analysis/array/plane_point.h"
#include "analysis/excitation/excitation.h"
#include "analysis/pattern/half_space_pattern.h"

struct RectangularLattice {
  std::optional<double> Dx;  // none: every antenna at one X
  std::optional<double> Dy;  // none: every antenna at one Y
};

// The lattice the antennas stand on: their distinct X (and Y) values equally spaced within
// `tolerance` wavelengths, and the differences of their positions making every point of it (a
// thinned lattice such as a chessboard repeats in sine space more often than its rows and
// columns say). None for fewer than two antennas or positions off any such lattice.
std::optional<RectangularLattice> FindLattice(const std::vector<PlanePoint>& antennas,
                                              double tolerance = 1e-9);

struct LatticeLobe {
  int M = 0;  // the copy's order along u
  int N = 0;  // and along v
  SinePoint At;
  bool Visible = false;  // u^2 + v^2 <= 1
};

// Every copy of the beam within two sine-space units of the centre (the map's square and a
// margin), the beam itself (0, 0) excluded.
std::vector<LatticeLobe> LatticeLobes(const RectangularLattice& lattice, SinePoint beam);

// Scanning theta0 from the normal along a lattice axis, the first grating lobe reaches the
// horizon when d / lambda = 1 / (1 + |sin theta0|).
double GratingFreeSpacing(double theta0_deg);

// Grating lobes of a beam steered above the plane: lobes within kEqualLobeDb of the beam's peak
// in the visible circle, other than the beam.
// - A line (every antenna within 0.0005 wavelength of it, the characteristics' tolerance for
//   typed coordinates) equally spaced d along its axis a: the pattern depends on
//   p = u cos a + v sin a only, so each copy p0 + m/d is a whole ridge across sine space,
//   visible when any part of it is (|p0 + m/d| <= 1).
// - A rectangular lattice (FindLattice within that tolerance): the points of LatticeLobes
//   inside the circle.
// - Any other layout (a ring, scattered antennas, an unequally spaced line): the map's regions
//   within 1.5 dB of its highest visible sample, each climbed to its top; those whose top comes
//   within kEqualLobeDb of the beam's, other than the beam's own. The map's step is a tenth of
//   the narrowest lobe (1/(10 D)), at most kMostGratingMap samples a side.
enum class GratingMethod { Line, Lattice, Map };

struct GratingCount {
  GratingMethod Method = GratingMethod::Map;
  int Visible = 0;
  // Why the map was not made (work_budget.h: SineSpaceMapWork), UTF-8; Visible then counts
  // nothing. Empty otherwise.
  std::string Refused;
};

inline constexpr double kTypedTolerance = 5e-4;  // wavelengths
inline constexpr int kMostGratingMap = 1025;

// drives: the beam's, for the map; none of the antennas fed counts no lobe.
GratingCount CountGratingLobes(const std::vector<PlanePoint>& antennas,
                               const std::vector<AntennaDrive>& drives, SpaceDirection beam);
