// How the array is fed: each antenna's own amplitude, state and calibration, the array's taper,
// the phase shifters and attenuators that turn all of it into integer codes, and the pattern
// of one antenna. With every setting at its default the drive is today's: every antenna fed
// equally with exactly the steering phase.
#pragma once

#include <vector>

#include "analysis/array/excitation_settings.h"
#include "analysis/array/plane_point.h"
#include "analysis/excitation/taper.h"
#include "analysis/excitation/taper_layout.h"

// The amplitudes of a beam, which the steering does not change.
struct AntennaAmplitude {
  double Ideal = 1.0;          // taper weight x own amplitude, 0 when off
  double Quantised = 1.0;      // after the attenuator, 0 when off
  double AttenuationDb = 0.0;  // below the strongest antenna, as commanded
  int AttenuatorCode = 0;      // 0..2^bits - 1; 0 with a continuous attenuator
  bool On = true;
};

struct AmplitudePlan {
  std::vector<AntennaAmplitude> Antennas;
  TaperRefusal Refusal = TaperRefusal::None;
  std::vector<double> TaperWeights;  // before the antennas' own amplitudes and states

  bool Ok() const { return Refusal == TaperRefusal::None; }
};

// What one antenna is driven with for one beam.
struct AntennaDrive {
  double Amplitude = 1.0;        // quantised unless asked for the ideal
  double PhaseDeg = 0.0;         // the commanded phase, steering + calibration, in [0, 360)
  int PhaseCode = -1;            // 0..2^B - 1; -1 with a continuous shifter
  double RadiatedPhaseDeg = 0.0; // what leaves the antenna: commanded - calibration
  double AttenuationDb = 0.0;
  int AttenuatorCode = 0;
  bool On = true;
};

// Attenuation = -20 log10(a / a_max) of the strongest antenna that is on, rounded to the step
// (ties to even) and held within the attenuator's 2^bits - 1 steps. An antenna whose amplitude
// (own or taper) is 0 is driven as one that is off: silent, whatever the attenuator.
AmplitudePlan PlanAmplitudes(const std::vector<PlanePoint>& antennas, const ArrayExcitation& excitation);

// Phase: (steering + calibration) wrapped into [0, 360), rounded to 360 / 2^B (ties to even),
// code 2^B wrapping to 0. With a continuous shifter and no calibration the radiated phase is the
// steering phase itself, bit for bit. `quantised` false gives the ideal drive.
std::vector<AntennaDrive> DriveAntennas(const AmplitudePlan& plan, const std::vector<double>& steering_deg,
                                        const ArrayExcitation& excitation, bool quantised);

// Degrees into [0, 360).
double Wrapped360(double degrees);

// The commanded phase in [0, 360) and its shifter code (-1 when continuous).
struct ShifterSetting {
  double PhaseDeg = 0.0;
  int Code = -1;
};
ShifterSetting SetShifter(double phase_deg, int bits);
