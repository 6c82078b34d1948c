// The array across a band of frequencies. The table's positions are in wavelengths at the
// design frequency f0; at f they are (f / f0) times as many wavelengths. Two ways to steer:
// - phase shifters hold the phases set at f0, so the beam squints: sin theta(f) = (f0 / f) sin
//   theta0, theta measured from the array's broadside (Mailloux ch. 1, Hansen ch. 1);
// - true time delay scales every phase with f: the beam stays where it was steered.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "analysis/array/element_pattern.h"
#include "analysis/array/plane_point.h"
#include "analysis/pattern/excited_pattern.h"

enum class BandSteering { PhaseShifters, TimeDelay };

// A band holds at most this many frequencies, each within the frequencies a layout may give
// (physical_units.h: IsFrequencyInRange).
inline constexpr size_t kMostBandFrequencies = 2001;

struct BandArray {
  std::vector<PlanePoint> Antennas;  // wavelengths at the design frequency
  std::vector<double> PhasesDeg;     // the table's phases, set at the design frequency
  // The direction the phases were steered to, when known: true time delay then delays each
  // antenna by its whole path, -360 (X cos a0 + Y sin a0) at f0, not by the wrapped phase.
  std::optional<double> SteeringDeg;
  double DesignGhz = 1.0;
  // Each antenna's amplitude (1 where missing) and the element pattern multiplied in.
  std::vector<double> Amplitudes;
  ElementPattern Element;
  // Antennas with embedded patterns of their own: their fields, held as the design frequency's
  // across the band as the element is (empty: the element above for all).
  AntennaFields Fields;
};

struct BandPoint {
  double FrequencyGhz = 0.0;
  double PointingDeg = 0.0;            // the main lobe's top, 0 <= d < 360
  std::optional<double> Beamwidth3db;  // degrees
  bool Grating = false;                // a lobe within 1 dB of the peak besides a line's mirror beam
};

// One point per frequency; none at all without antennas, for a pattern that is zero, or over
// the work budget (BandRefusal).
std::vector<BandPoint> SweepBand(const BandArray& array, const std::vector<double>& frequencies_ghz,
                                 BandSteering steering);
// Why the sweep over these frequencies is refused (work_budget.h: BandWork), for the person
// (UTF-8); empty within the budget.
std::string BandRefusal(const BandArray& array, const std::vector<double>& frequencies_ghz);

// The squinted direction's sine from the broadside, (f0 / f) sin theta0; may exceed 1 (beyond
// the horizon) at low frequencies.
inline double SquintedSine(double design_ghz, double ghz, double sin_theta0) {
  return design_ghz / ghz * sin_theta0;
}

// The lowest frequency at which a grating lobe reaches the horizon, for a line or lattice of
// spacing d0 wavelengths at f0 steered theta0 from broadside: with true time delay
// f = f0 / (d0 (1 + |sin theta0|)); with phase shifters, whose beam squints towards broadside
// as f rises, f = f0 (1 - d0 |sin theta0|) / d0.
double GratingEntryGhz(double spacing_wavelengths, double design_ghz, double theta0_deg,
                       BandSteering steering);
