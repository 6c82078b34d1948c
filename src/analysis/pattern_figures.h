// The figures an engineer reads off a directional pattern, from the points of one sweep.
#pragma once

#include <optional>
#include <vector>

#include "analysis/plane_point.h"
#include "analysis/sampled_pattern.h"

// The sweep runs the directions 0, 1, ..., 360 degrees; its last point closes the curve.
inline constexpr int kSweepPoints = 361;

struct LobeFigure {
  double Direction = 0.0;   // degrees, 0 <= direction < 360
  double LevelDb = 0.0;     // relative to the main lobe's top
  bool MirrorBeam = false;  // among the equal lobes: the main beam mirrored across a line
};

// The terms (lobe, main lobe, peak, null) are those of sampled_pattern.h. Besides them:
// - Half-power points: walking from the peak's sample either way, where the radius first falls
//   below the peak / sqrt 2, linear between the two samples around it. The 3 dB beamwidth lies
//   between them; none when the pattern never falls that low.
// - First-null beamwidth: walking from the peak either way, the degrees between the first nulls
//   met; a pattern with one null meets it both ways (360); none without nulls.
// - Equal lobe: any lobe but the main one whose top comes within kEqualLobeDb of the peak (or
//   above it, when sampling put it there). A line's mirror beam lies at 2 * axis - peak, within
//   a sweep step; a beam along the line is its own mirror image.
// - Side lobe: the highest lobe that is neither the main lobe nor an equal lobe; of tops equal
//   within the noise, the first by direction.
// - Directivity in the array's plane: 2 pi times the peak power over the integral of the power
//   round the circle (trapezoid rule over the sweep's points).
struct PatternFigures {
  double PeakDirection = 0.0;  // degrees, the main lobe's top
  double Peak = 0.0;           // its radius, in the plot's units
  std::optional<double> Beamwidth3db;     // degrees
  std::optional<double> HalfPowerBefore;  // directions of the half-power points: towards the
  std::optional<double> HalfPowerAfter;   // lower directions, and towards the higher ones
  std::optional<double> FirstNullBeamwidth;  // degrees
  std::optional<LobeFigure> SideLobe;
  double DirectivityDb = 0.0;
  std::vector<LobeFigure> Lobes;       // every lobe but the main one, by direction
  std::vector<LobeFigure> EqualLobes;  // by direction
  std::vector<double> Nulls;           // directions
  std::vector<double> Radii;           // per sweep point
  std::vector<double> LevelsDb;        // per sweep point, relative to the peak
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
