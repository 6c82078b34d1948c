// What a far-field file and an element list may hold: far beyond what solvers write, and small
// enough that no file runs away with memory or time. A file is refused, not cut, beyond any of
// them, and a file's declared counts are checked against these and against its size before
// anything is allocated for them.
#pragma once

#include <cstddef>
#include <cstdint>

// A quarter-degree grid of the whole sphere at two frequencies fits; a file beyond it is refused
// before it is read.
inline constexpr uint64_t kMostFieldFileBytes = uint64_t{256} << 20;
// Samples of one file, every frequency together (at 16 bytes a sample, 32 MB).
inline constexpr size_t kMostFieldFileSamples = size_t{1} << 21;
// Far beyond any line of numbers.
inline constexpr size_t kLongestFieldLine = 4096;
// Antennas of an element list, each with its own field.
inline constexpr size_t kMostListedElements = 4096;
// Samples of every distinct field of an element list together: 256 MB.
inline constexpr size_t kMostElementSetSamples = size_t{1} << 24;
// Metres from the list's origin.
inline constexpr double kMostElementPositionM = 1000.0;
// A frequency in hertz, from 1 Hz to 10 THz.
inline constexpr double kLowestFieldFrequencyHz = 1.0;
inline constexpr double kHighestFieldFrequencyHz = 1e13;
// Wavelengths off the array's plane an element of a list may stand: the array is planar.
inline constexpr double kMostElementHeightWavelengths = 0.001;
