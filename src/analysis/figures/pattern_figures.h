// The figures an engineer reads off a directional pattern in the array's plane.
#pragma once

#include <optional>
#include <vector>

#include "analysis/array/plane_point.h"
#include "analysis/pattern/sampled_pattern.h"

// The sweep runs the directions 0, 1, ..., 360 degrees; its last point closes the curve.
inline constexpr int kSweepPoints = 361;

struct LobeFigure {
  double Direction = 0.0;   // degrees, 0 <= direction < 360
  double LevelDb = 0.0;     // relative to the main lobe's top
  bool MirrorBeam = false;  // among the equal lobes: the main beam mirrored across a line
};

// The terms (top, valley, lobe, main lobe, peak) are those of sampled_pattern.h, found on the
// pattern itself by pattern_search.h. Besides them:
// - Half-power points: walking from the peak either way, where the radius first falls below
//   the peak / sqrt 2. The 3 dB beamwidth lies between them; none when it never falls that low.
// - First nulls: the first valleys either way from the main lobe, however deep (their levels say
//   how deep); the first-null beamwidth lies between them. A pattern with one valley meets it
//   both ways (360); none without valleys.
// - Null: a valley at least kNullDepthDb below the peak.
// - Equal lobe: any lobe but the main one whose top comes within kEqualLobeDb of the peak. A
//   line's mirror beam lies at 2 * axis - peak; a beam along the line is its own mirror image.
// - Side lobe: the highest lobe that is neither the main lobe nor an equal lobe; of tops equal
//   within the noise, the first by direction.
// - Directivity in the array's plane: 2 pi times the peak power over the integral of the power
//   round the circle, in dB. It is a figure of the plane cut only, not the directivity in space
//   (dBi), which needs the pattern over the whole sphere.
struct PatternFigures {
  double PeakDirection = 0.0;  // degrees, the main lobe's top
  double Peak = 0.0;           // its radius, in the plot's units
  std::optional<double> Beamwidth3db;     // degrees
  std::optional<double> HalfPowerBefore;  // directions of the half-power points: towards the
  std::optional<double> HalfPowerAfter;   // lower directions, and towards the higher ones
  std::optional<double> FirstNullBeamwidth;  // degrees
  std::optional<LobeFigure> FirstNullBefore;  // the first valleys: towards the lower directions,
  std::optional<LobeFigure> FirstNullAfter;   // and towards the higher ones, with their depths
  std::optional<LobeFigure> SideLobe;
  double DirectivityDb = 0.0;
  std::vector<LobeFigure> Lobes;       // every lobe but the main one down to -40 dB, by direction
  std::vector<LobeFigure> EqualLobes;  // by direction
  std::vector<double> Nulls;           // directions, to the first pass's step
  double Step = 0.0;                   // degrees between the first pass's samples
  std::vector<double> Radii;           // per sweep point
  std::vector<double> LevelsDb;        // per sweep point, relative to the peak
  // An equal lobe other than a line's mirror beam: a grating lobe.
  bool GratingWarning() const;
};

// Degrees into 0 <= d < 360.
double WrapDegrees(double degrees);
