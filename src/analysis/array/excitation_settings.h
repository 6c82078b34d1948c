// How the array is to be fed, as settings: the taper over the aperture, each antenna's own
// amplitude, state and calibration, the phase shifters and attenuators, and the pattern of one
// antenna. The mathematics that turns them into weights and codes lives in analysis/excitation.
#pragma once

#include <cstddef>
#include <vector>

#include "analysis/array/element_pattern.h"
#include "analysis/array/number_range.h"

enum class TaperKind { Uniform, Cosine, Hamming, Hann, Taylor, Chebyshev };

struct Taper {
  TaperKind Kind = TaperKind::Uniform;
  double Power = 1.0;       // cosine: the power of the cosine
  double PedestalDb = 0.0;  // cosine: the edge level, dB below the centre (>= 0)
  int NBar = 4;             // Taylor: the count of nearly equal side lobes next to the main one
  double SidelobeDb = 30.0; // Taylor, Chebyshev: the side-lobe level, dB below the peak (> 0)

  bool operator==(const Taper&) const = default;
};

struct AntennaExcitation {
  double Amplitude = 1.0;       // linear, multiplies the taper's weight
  bool On = true;               // false: a failed or switched-off antenna, fed nothing
  double CalibrationDeg = 0.0;  // added to the commanded phase to cancel the channel's own

  bool operator==(const AntennaExcitation&) const = default;
};

// The array's feed beyond each antenna's own drive.
struct FeedSettings {
  Taper ArrayTaper;
  int ShifterBits = 0;              // 0: continuous phase
  int AttenuatorBits = 0;           // 0: continuous amplitude
  double AttenuatorStepDb = 0.5;
  ElementPattern Element;

  bool operator==(const FeedSettings&) const = default;
  bool Quantised() const { return ShifterBits > 0 || AttenuatorBits > 0; }
};

// The feed with every antenna's own drive: what the excitation mathematics takes.
struct ArrayExcitation : FeedSettings {
  std::vector<AntennaExcitation> Antennas;  // by table row; rows past its end take the defaults

  bool operator==(const ArrayExcitation&) const = default;
  AntennaExcitation At(size_t row) const { return row < Antennas.size() ? Antennas[row] : AntennaExcitation{}; }
};

inline constexpr int kMostShifterBits = 16;
inline constexpr int kMostAttenuatorBits = 16;

// What a person or a file may set (README, "Ranges"): beyond these a weight, a level or a phase
// would overflow, vanish or be noise, and no figure or file could hold it.
inline constexpr NumberRange kAmplitudeRange{0.0, 1e6};                 // linear, relative
inline constexpr NumberRange kCalibrationRange{-360.0, 360.0};          // degrees
inline constexpr NumberRange kCosinePowerRange{0.0, 100.0};             // taper and element
inline constexpr NumberRange kLevelBelowRange{0.0, 200.0};              // dB: pedestal, level behind
inline constexpr NumberRange kSidelobeRange{0.0, 200.0, true};          // dB below the peak
inline constexpr NumberRange kAttenuatorStepRange{0.0, 100.0, true};    // dB
inline constexpr NumberRange kBoresightRange{-360.0, 360.0};            // degrees
inline constexpr int kFewestNBar = 2;
inline constexpr int kMostNBar = 20;

