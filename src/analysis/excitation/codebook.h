// A codebook: for every beam and every antenna, the phase and gain states its chip's channel is
// set to, and the weight the channel then really makes.
//
// The wanted weight of antenna k in a beam is t_k exp(j s_k): t_k its amplitude (the taper
// times its own, 0 when off) over the strongest antenna's, s_k the beam's steering phase. A
// channel makes c_k u v, u v the weight of its states (state_choice.h) and c_k =
// 10^(g_k / 20) exp(j p_k) the channel's own offset from the calibration (1 without one). The
// chips can only attenuate, so the wanted weights are made at a full scale F: the largest
// amplitude every channel reaches with every phase state, F = min_k (S |c_k| / t_k) over the
// antennas that are on, S the chip's own (ChipStates::FullScale). Each antenna then gets the
// states nearest to F t_k exp(j s_k) / c_k, and its realised weight, written and used for the
// pattern, is c_k u v / F: the wanted weight itself where the states are exact. With an ideal
// profile and no calibration F = 1 and the phase codes are the beam tables' (SetShifter of the
// steering phase); with calibration they are SetShifter of s_k - p_k, the beam tables' codes
// for a calibration column of -p_k.
//
// An antenna that is off or has amplitude 0 gets the chip's off state (ChipStates::Off) and
// "on" 0; its realised weight is what those states still let through (0 with an off state or a
// continuous attenuator).
//
// Beams beyond the chip's memory are split into pages: beam b is kept at index b mod M of page
// b div M, M the beam memory.
#pragma once

#include <complex>
#include <functional>
#include <string>
#include <vector>

#include "analysis/array/array_model.h"
#include "analysis/excitation/channel_map.h"
#include "analysis/excitation/chip_calibration.h"
#include "analysis/excitation/chip_profile.h"

// Beams times antennas: far beyond the sizes engineers load (64 chips x 8 channels x 8 000
// beams), and about 160 MB held.
inline constexpr size_t kMostCodebookChoices = size_t{1} << 22;

// A beam: where it points, in the array's plane (BeamSetting::Plane) or above it (Space), and
// the steering phase of every antenna.
struct CodebookBeam {
  ArrayBeam Pointing;
  std::vector<double> SteeringDeg;  // per antenna, finite
};

struct CodebookAntenna {
  double Amplitude = 1.0;  // the taper's weight times the antenna's own, >= 0
  bool On = true;
};

struct ChannelChoice {
  int PhaseCode = 0;
  int GainCode = 0;
  bool On = true;
  double Amplitude = 0.0;  // realised, at the full scale
  double PhaseDeg = 0.0;   // realised, [0, 360)
};

struct Codebook {
  ChipProfile Profile;
  std::vector<ChannelSlot> Slots;  // by antenna
  CalibrationPoint Conditions;     // the frequency and temperature asked for
  bool Calibrated = false;
  HeldCalibrationPoint Calibration;  // where the offsets were read, when calibrated
  double FullScale = 1.0;
  std::vector<double> WantedAmplitudes;  // by antenna, t_k
  std::vector<ArrayBeam> Beams;
  std::vector<double> SteeringDeg;     // [beam * antennas + antenna]
  std::vector<ChannelChoice> Choices;  // [beam * antennas + antenna]
  ChannelChoice Unused;                // a channel that drives no antenna: off, radiating nothing

  size_t Antennas() const { return Slots.size(); }
  size_t BeamCount() const { return Beams.size(); }
  int Pages() const;
  int PageOf(size_t beam) const { return static_cast<int>(beam / static_cast<size_t>(Profile.BeamMemory)); }
  int IndexOf(size_t beam) const { return static_cast<int>(beam % static_cast<size_t>(Profile.BeamMemory)); }
  const ChannelChoice& At(size_t beam, size_t antenna) const { return Choices[beam * Antennas() + antenna]; }
  std::complex<double> Wanted(size_t beam, size_t antenna) const;
  std::complex<double> Realised(size_t beam, size_t antenna) const;
  // The chips that drive an antenna, ascending.
  std::vector<int> Chips() const;
};

enum class CodebookFault {
  None,
  NoAntennas,
  NoBeams,
  TooManyChoices,     // beams x antennas beyond kMostCodebookChoices
  SlotsMismatch,      // not one channel per antenna
  ChannelBeyondChip,  // a channel the profile's chip lacks (Slot)
  Uncalibrated,       // a channel the calibration does not give (Slot)
  BadSteering,        // a beam not steered in the plane or above it, or whose phases are not one
                      // finite phase per antenna (Beam)
  Cancelled,
};

struct CodebookBuild {
  Codebook Book;  // meaningful only when Fault is None
  CodebookFault Fault = CodebookFault::None;
  ChannelSlot Slot;
  size_t Beam = 0;
  bool Ok() const { return Fault == CodebookFault::None; }
};

// `slots` from AssignChannels or AutoChannels; `calibration` may be null. `progress(done,
// total)` is asked after each antenna; its false cancels.
CodebookBuild BuildCodebook(const ChipProfile& profile, const std::vector<ChannelSlot>& slots,
                            const ChipCalibration* calibration, CalibrationPoint conditions,
                            const std::vector<CodebookAntenna>& antennas, const std::vector<CodebookBeam>& beams,
                            const std::function<bool(size_t, size_t)>& progress = {});
