/*
 * Adds up every antenna's phasor for each direction, on the widest vector path the processor
 * supports. Both public entry points go through Split, which picks one implementation and runs it
 * once, or on two halves of the directions in two threads. The implementations share a signature
 * and count from index zero, so a half is only a set of shifted pointers.
 */
#include "analysis/pattern/direction_sums.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <thread>

#include "analysis/pattern/turn_cos_sin.h"

namespace direction_sums_detail {

namespace {

constexpr int kLanes = 8;

}  // namespace

void SumsPlain(const AntennaColumns& antennas, const double* cosines, const double* sines,
               size_t directions, double* re, double* im, const SecondDrive* second) {
  for (size_t first = 0; first < directions; first += kLanes) {
    const size_t lanes = std::min<size_t>(kLanes, directions - first);
    double c[kLanes], s[kLanes], sum_re[kLanes] = {}, sum_im[kLanes] = {}, sum2_re[kLanes] = {}, sum2_im[kLanes] = {};
    for (size_t l = 0; l < kLanes; ++l) {
      // A short last group repeats its final direction, which keeps the width fixed without
      // reading past the arrays: of 11 directions, the second group has lanes = 3 and its lanes 3
      // to 7 all read index 10. The copy-out stops at lanes and drops the repeats.
      const size_t at = first + std::min(l, lanes - 1);
      c[l] = cosines[at], s[l] = sines[at];
    }
    for (size_t start = 0; start < antennas.Count; start += kSumBlock) {
      const size_t end = std::min(antennas.Count, start + kSumBlock);
      double block_re[kLanes] = {}, block_im[kLanes] = {}, block2_re[kLanes] = {}, block2_im[kLanes] = {};
      for (size_t k = start; k < end; ++k) {
        const double x = antennas.X[k], y = antennas.Y[k], t = antennas.Turns[k];
        const double a = antennas.Amplitude[k];
        const double wr = second ? second->Re[k] : 0.0, wi = second ? second->Im[k] : 0.0;
        for (int l = 0; l < kLanes; ++l) {
          const double psi = x * c[l] + y * s[l] + t;
          double cos_psi, sin_psi;
          CosSinOfPhase(psi, cos_psi, sin_psi);
          block_re[l] += a * cos_psi;
          block_im[l] += a * sin_psi;
          // The weight multiplies the bare phasor, without Amplitude, so Re and Im must carry the
          // second drive's full size.
          block2_re[l] += wr * cos_psi - wi * sin_psi;
          block2_im[l] += wr * sin_psi + wi * cos_psi;
        }
      }
      for (int l = 0; l < kLanes; ++l) {
        sum_re[l] += block_re[l], sum_im[l] += block_im[l];
        sum2_re[l] += block2_re[l], sum2_im[l] += block2_im[l];
      }
    }
    for (size_t l = 0; l < lanes; ++l) {
      re[first + l] = sum_re[l], im[first + l] = sum_im[l];
      if (second) second->OutRe[first + l] = sum2_re[l], second->OutIm[first + l] = sum2_im[l];
    }
  }
}

}  // namespace direction_sums_detail

bool DirectionSumsVectorised() {
#if defined(__x86_64__) && defined(__GNUC__)
  return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
#else
  return false;
#endif
}

bool DirectionSumsWide() {
#if defined(__x86_64__) && defined(__GNUC__)
  return __builtin_cpu_supports("avx512f");
#else
  return false;
#endif
}

namespace {

void Split(const AntennaColumns& antennas, const SecondDrive* second, const double* cosines,
           const double* sines, size_t directions, double* re, double* im, int threads) {
  // Widest first: processors with AVX-512 pass the AVX2 test too, so the other order would never
  // reach the wider lanes.
  const auto share = DirectionSumsWide()         ? &direction_sums_detail::SumsAvx512
                     : DirectionSumsVectorised() ? &direction_sums_detail::SumsAvx2
                                                 : &direction_sums_detail::SumsPlain;
  const double terms = static_cast<double>(antennas.Count) * static_cast<double>(directions);
  // From 32 directions up, half below stays under directions, so directions - half cannot wrap
  // round.
  if (threads < 2 || terms < kTwoThreadTerms || directions < 32) {
    share(antennas, cosines, sines, directions, re, im, second);
    return;
  }
  // Two halves of the directions, on whole lanes.
  const size_t half = (directions / 2 + 15) / 16 * 16;
  SecondDrive later;
  // Only the outputs shift, since Re and Im are per antenna and both halves walk all the antennas.
  if (second != nullptr) later = {second->Re, second->Im, second->OutRe + half, second->OutIm + half};
  std::thread other([&] {
    share(antennas, cosines + half, sines + half, directions - half, re + half, im + half,
          second != nullptr ? &later : nullptr);
  });
  share(antennas, cosines, sines, half, re, im, second);
  // The thread refers to later and the arguments, so it must end before they go; the halves write
  // separate ranges and need no lock.
  other.join();
}

}  // namespace

void DirectionSums(const AntennaColumns& antennas, const double* cosines, const double* sines,
                   size_t directions, double* re, double* im, int threads) {
  Split(antennas, nullptr, cosines, sines, directions, re, im, threads);
}

void DirectionSumsOfTwo(const AntennaColumns& antennas, const SecondDrive& second, const double* cosines,
                        const double* sines, size_t directions, double* re, double* im, int threads) {
  Split(antennas, &second, cosines, sines, directions, re, im, threads);
}
