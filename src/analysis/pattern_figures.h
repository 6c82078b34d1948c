// The figures an engineer reads off a directional pattern, from the points of one sweep.
#pragma once

#include <optional>
#include <vector>

#include "analysis/plane_point.h"
#include "analysis/sampled_pattern.h"

// The sweep runs the directions 0, 1, ..., 360 degrees; its last point closes the curve.
inline constexpr int kSweepPoints = 361;

struct LobeFigure {
  double Direction = 0.0;  // degrees, 0 <= direction < 360
  double LevelDb = 0.0;    // relative to the main lobe's top
  bool MirrorBeam = false;  // the main beam mirrored across a line of antennas
};

struct PatternFigures {
  double PeakDirection = 0.0;  // degrees, the main lobe's top
  double Peak = 0.0;           // its radius, in the plot's units
  std::optional<double> Beamwidth3db;  // degrees between the half-power points
  std::optional<double> HalfPowerBefore;  // the half-power point at the lower directions
  std::optional<double> HalfPowerAfter;
  std::optional<double> FirstNullBeamwidth;  // degrees between the first nulls either side
  std::optional<LobeFigure> SideLobe;  // the highest lobe neither main nor equal
  double DirectivityDb = 0.0;           // in the array's plane
  std::vector<LobeFigure> Lobes;        // every lobe but the main one, by direction
  std::vector<LobeFigure> EqualLobes;   // those within kEqualLobeDb of the peak, or above it
  std::vector<double> Nulls;            // directions
  std::vector<double> Radii;            // per sweep point
  std::vector<double> LevelsDb;         // per sweep point, relative to the peak
  // An equal lobe other than a line's mirror beam: a grating lobe.
  bool GratingWarning() const;
};

// Point i of the sweep lies in the direction i degrees. None unless there are exactly
// kSweepPoints points and some radius is above zero. line_axis: the direction of the line the
// antennas lie on, when they do (its mirror beam is then no warning).
std::optional<PatternFigures> MeasurePattern(const std::vector<PlanePoint>& sweep,
                                             std::optional<double> steering,
                                             std::optional<double> line_axis);

// Degrees into 0 <= d < 360.
double WrapDegrees(double degrees);
