// DirectionSums' loop over the antennas with sixteen directions side by side, in GCC's vector
// types: built once for AVX2 and FMA and once for AVX-512 (each in a file of its own, compiled
// for that processor, which sets kLaneBytes to its registers' width before including this), so
// the same source runs as ymm or zmm registers. Internal linkage: each file gets its own copy,
// built for its own instructions.
#pragma once

#include <algorithm>
#include <cstddef>
#include <numbers>

#include "analysis/pattern/direction_sums.h"
#include "analysis/pattern/turn_cos_sin.h"

namespace {

typedef double Lanes __attribute__((vector_size(kLaneBytes)));
constexpr size_t kLaneCount = kLaneBytes / sizeof(double);
constexpr size_t kVectors = 16 / kLaneCount;

inline Lanes Splat(double v) { return Lanes{} + v; }

// With `weights`, a second sum of the same terms times each antenna's complex weight (the same
// antennas with another drive: its terms are the first's rotated and scaled).
inline void SumsLanes(const AntennaColumns& antennas, const double* cosines, const double* sines,
                      size_t directions, double* re, double* im, const SecondDrive* weights = nullptr) {
  constexpr size_t kWidth = 16;
  for (size_t first = 0; first < directions; first += kWidth) {
    const size_t lanes = std::min(kWidth, directions - first);
    Lanes c[kVectors], s[kVectors], sum_re[kVectors], sum_im[kVectors], sum2_re[kVectors], sum2_im[kVectors];
    for (size_t l = 0; l < kWidth; ++l) {
      const size_t at = first + std::min(l, lanes - 1);
      c[l / kLaneCount][l % kLaneCount] = cosines[at], s[l / kLaneCount][l % kLaneCount] = sines[at];
    }
    for (size_t v = 0; v < kVectors; ++v) sum_re[v] = sum_im[v] = sum2_re[v] = sum2_im[v] = Splat(0);
    for (size_t start = 0; start < antennas.Count; start += kSumBlock) {
      const size_t end = std::min(antennas.Count, start + kSumBlock);
      Lanes block_re[kVectors], block_im[kVectors], block2_re[kVectors], block2_im[kVectors];
      for (size_t v = 0; v < kVectors; ++v) block_re[v] = block_im[v] = block2_re[v] = block2_im[v] = Splat(0);
      if (weights == nullptr) {
        for (size_t k = start; k < end; ++k) {
          const double x = antennas.X[k], y = antennas.Y[k], t = antennas.Turns[k], a = antennas.Amplitude[k];
          for (size_t v = 0; v < kVectors; ++v) {
            Lanes cos_psi, sin_psi;
            CosSinOfPhase(x * c[v] + (y * s[v] + t), cos_psi, sin_psi);
            block_re[v] += a * cos_psi;
            block_im[v] += a * sin_psi;
          }
        }
      } else {
        for (size_t k = start; k < end; ++k) {
          const double x = antennas.X[k], y = antennas.Y[k], t = antennas.Turns[k], a = antennas.Amplitude[k];
          const double wr = weights->Re[k], wi = weights->Im[k];
          for (size_t v = 0; v < kVectors; ++v) {
            Lanes cos_psi, sin_psi;
            CosSinOfPhase(x * c[v] + (y * s[v] + t), cos_psi, sin_psi);
            block_re[v] += a * cos_psi;
            block_im[v] += a * sin_psi;
            block2_re[v] += wr * cos_psi - wi * sin_psi;
            block2_im[v] += wr * sin_psi + wi * cos_psi;
          }
        }
      }
      for (size_t v = 0; v < kVectors; ++v) {
        sum_re[v] += block_re[v], sum_im[v] += block_im[v];
        sum2_re[v] += block2_re[v], sum2_im[v] += block2_im[v];
      }
    }
    for (size_t l = 0; l < lanes; ++l) {
      re[first + l] = sum_re[l / kLaneCount][l % kLaneCount], im[first + l] = sum_im[l / kLaneCount][l % kLaneCount];
      if (weights != nullptr) {
        weights->OutRe[first + l] = sum2_re[l / kLaneCount][l % kLaneCount];
        weights->OutIm[first + l] = sum2_im[l / kLaneCount][l % kLaneCount];
      }
    }
  }
}

}  // namespace
