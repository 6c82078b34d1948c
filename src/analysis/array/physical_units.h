// Wavelengths and millimetres at a frequency: lambda = c / f, c = 299 792 458 m/s exactly, so
// lambda in mm = 299.792458 / f in GHz.
#pragma once

#include <optional>
#include <string>

inline constexpr double kLightMmGhz = 299.792458;  // mm * GHz

// The frequencies a layout's header may give, 1 kHz to 10 THz: far beyond any antenna array
// at both ends, and between them a wavelength and every position in it stay ordinary doubles.
inline constexpr double kLowestFrequencyGhz = 1e-6;
inline constexpr double kHighestFrequencyGhz = 1e4;
inline bool IsFrequencyInRange(double ghz) { return ghz >= kLowestFrequencyGhz && ghz <= kHighestFrequencyGhz; }

inline double WavelengthMm(double frequency_ghz) { return kLightMmGhz / frequency_ghz; }
inline double MmFromWavelengths(double wavelengths, double frequency_ghz) {
  return wavelengths * WavelengthMm(frequency_ghz);
}
inline double WavelengthsFromMm(double mm, double frequency_ghz) {
  return mm / WavelengthMm(frequency_ghz);
}

enum class FrequencyUnit { MHz, GHz };

// A typed frequency: a positive finite number with an optional unit after it ("MHz", "GHz",
// "МГц", "ГГц", any case; bare numbers in `bare` units), "." or "," as the decimal point.
// None for anything else. The text is UTF-8. Megahertz are divided by 1000, so that "10000 MHz"
// is exactly "10 GHz".
std::optional<double> ReadFrequencyGhz(const std::string& text, FrequencyUnit bare = FrequencyUnit::GHz);
