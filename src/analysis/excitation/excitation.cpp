#include "analysis/excitation/excitation.h"

#include <algorithm>
#include <cmath>

#include "analysis/array/decibels.h"

double Wrapped360(double degrees) {
  double d = std::fmod(degrees, 360.0);
  if (d < 0) d += 360.0;
  return d >= 360.0 ? 0.0 : d;  // -1e-20 + 360 rounds to 360
}

ShifterSetting SetShifter(double phase_deg, int bits) {
  const double wrapped = Wrapped360(phase_deg);
  if (bits <= 0) return {wrapped, -1};
  const int levels = 1 << bits;
  const double step = 360.0 / levels;
  const int code = static_cast<int>(std::nearbyint(wrapped / step)) % levels;
  return {code * step, code};
}

AmplitudePlan PlanAmplitudes(const std::vector<PlanePoint>& antennas, const ArrayExcitation& excitation) {
  AmplitudePlan plan;
  const LaidTaper laid = LayTaper(excitation.ArrayTaper, antennas);
  plan.Refusal = antennas.empty() ? TaperRefusal::None : laid.Refusal;
  if (!plan.Ok()) return plan;
  plan.TaperWeights = laid.Weights;
  double strongest = 0.0;
  for (size_t k = 0; k < antennas.size(); ++k) {
    const AntennaExcitation own = excitation.At(k);
    AntennaAmplitude a;
    a.Ideal = own.On ? laid.Weights[k] * std::abs(own.Amplitude) : 0.0;
    // Fed nothing, an antenna is silent whatever the attenuator could do: it is driven as off.
    a.On = own.On && a.Ideal > 0;
    strongest = std::max(strongest, a.Ideal);
    plan.Antennas.push_back(a);
  }
  const int deepest = excitation.AttenuatorBits > 0 ? (1 << excitation.AttenuatorBits) - 1 : 0;
  const double step = excitation.AttenuatorStepDb;
  for (AntennaAmplitude& a : plan.Antennas) {
    a.Quantised = a.Ideal;
    if (!a.On || strongest == 0) continue;
    // A weight so far below the strongest that their ratio underflows (a denormal under a
    // million) is still that many dB down, not infinitely many.
    const double ratio = a.Ideal / strongest;
    a.AttenuationDb = ratio > 0 ? -AmplitudeDb(ratio) : 20.0 * (std::log10(strongest) - std::log10(a.Ideal));
    if (excitation.AttenuatorBits <= 0 || step <= 0) continue;
    const double steps = std::nearbyint(std::min(a.AttenuationDb / step, static_cast<double>(deepest)));
    a.AttenuatorCode = static_cast<int>(steps);
    a.AttenuationDb = steps * step;
    a.Quantised = strongest * std::pow(10.0, -a.AttenuationDb / 20);
  }
  return plan;
}

std::vector<AntennaDrive> DriveAntennas(const AmplitudePlan& plan, const std::vector<double>& steering_deg,
                                        const ArrayExcitation& excitation, bool quantised) {
  std::vector<AntennaDrive> drives(plan.Antennas.size());
  const int bits = quantised ? excitation.ShifterBits : 0;
  for (size_t k = 0; k < drives.size(); ++k) {
    const AntennaAmplitude& a = plan.Antennas[k];
    const double steering = k < steering_deg.size() ? steering_deg[k] : 0.0;
    const double calibration = excitation.At(k).CalibrationDeg;
    const ShifterSetting shifter = SetShifter(steering + calibration, excitation.ShifterBits);
    AntennaDrive& d = drives[k];
    d.Amplitude = quantised ? a.Quantised : a.Ideal;
    d.PhaseDeg = shifter.PhaseDeg;
    d.PhaseCode = shifter.Code;
    // The calibration cancels the channel's own phase, so a continuous shifter radiates the
    // steering phase exactly; a quantised one radiates its step minus that correction.
    d.RadiatedPhaseDeg = bits > 0 ? shifter.PhaseDeg - calibration : steering;
    d.AttenuationDb = a.AttenuationDb;
    d.AttenuatorCode = a.AttenuatorCode;
    d.On = a.On;
  }
  return drives;
}
