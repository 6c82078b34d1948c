// Test data: lines of antennas along X and a fine reading of a pattern's beamwidth and side
// lobes, independent of the figures code under test.
#pragma once

#include <cmath>
#include <vector>

#include "analysis/array/plane_point.h"
#include "analysis/pattern/excited_pattern.h"

inline std::vector<PlanePoint> LineAlongX(int count, double spacing) {
  std::vector<PlanePoint> antennas;
  for (int k = 0; k < count; ++k) antennas.push_back({(k - (count - 1) / 2.0) * spacing, 0.0});
  return antennas;
}

inline std::vector<AntennaDrive> Weighted(const std::vector<double>& weights) {
  std::vector<AntennaDrive> drives(weights.size());
  for (size_t k = 0; k < weights.size(); ++k) drives[k].Amplitude = weights[k];
  return drives;
}

struct BroadsideReading {
  double BeamwidthDeg = 0.0;
  std::vector<double> SidelobesDb;  // every lobe top on one side of the main lobe, below the peak
};

// A line along X points broadside at 90 degrees; the pattern is symmetric about it, so one
// side (90..180) tells everything. Steps of 0.001 degree, tops refined by a parabola.
inline BroadsideReading ReadBroadside(const ExcitedPattern& pattern) {
  constexpr double kStep = 0.001;
  const double peak = pattern.Radius(90);
  double lo = 90, hi = 180;
  for (int i = 0; i < 80; ++i) {
    const double mid = (lo + hi) / 2;
    (pattern.Radius(mid) > peak / std::sqrt(2.0) ? lo : hi) = mid;
  }
  BroadsideReading reading{2 * (lo - 90), {}};
  double before = pattern.Radius(90), here = pattern.Radius(90 + kStep);
  bool falling = true;
  for (double a = 90 + 2 * kStep; a <= 180; a += kStep) {
    const double after = pattern.Radius(a);
    if (falling && after > here) falling = false;
    else if (!falling && after < here) {
      const double vertex = here + (after - before) * (after - before) / (8 * (2 * here - before - after));
      reading.SidelobesDb.push_back(20 * std::log10(vertex / peak));
      falling = true;
    }
    before = here, here = after;
  }
  return reading;
}
