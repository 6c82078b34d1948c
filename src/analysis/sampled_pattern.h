// A directional pattern sampled at equal steps once round the circle, and its lobes.
//
// The terms, as every figure of the pattern uses them:
// - Noise. The sweep's sums carry rounding in their last bits, so radii closer than
//   kNoiseShare of the largest radius count as equal, and a rise or fall smaller than that is
//   no part of the shape.
// - Peak. The largest radius; of the samples equal to it within the noise, the one nearest the
//   steering direction (a line's mirror beam and grating lobes are exactly as high as the main
//   beam, and the rounding must not choose between them).
// - Valley and top. Walking once round from the peak, a valley is the lowest sample of a fall
//   that a rise of more than the noise follows; a top is the highest sample of a rise that a
//   fall of more than the noise follows. Valleys and tops alternate.
// - Lobe. The samples from one valley to the next with the top between them; a pattern without
//   valleys (a circle) is one lobe. A lobe's direction and height are the vertex of the
//   parabola through its top and the samples on either side, so they lie between samples.
// - Main lobe. The lobe of the peak.
// - Null. A valley at least kNullDepthDb below the main lobe's top: shallower valleys are
//   ripples of a broad lobe, while a true zero of the sum seen up to half a step away still
//   shows that deep. Its direction is where the valley's V (both sides as steep as the
//   steeper one) reaches zero, at most half a step from the valley towards its lower side.
#pragma once

#include <optional>
#include <vector>

inline constexpr double kNoiseShare = 1e-9;
inline constexpr double kNullDepthDb = 10.0;

struct SampledLobe {
  int Top = 0;             // index of the highest sample
  double Position = 0.0;   // the vertex, in samples from index 0 (may be below 0 or past the end)
  double Height = 0.0;     // the vertex's radius
};

class SampledPattern {
 public:
  // radii[i] lies in the direction i * 360 / size degrees; steering in degrees, if known.
  SampledPattern(std::vector<double> radii, std::optional<double> steering);

  int Size() const { return static_cast<int>(radii_.size()); }
  double Step() const { return 360.0 / Size(); }
  double At(int index) const { return radii_[Wrap(index)]; }
  double Noise() const { return noise_; }
  int Peak() const { return peak_; }

  // Lobes[0] is the main lobe; the others follow in order of direction from the peak.
  const std::vector<SampledLobe>& Lobes() const { return lobes_; }
  // Valleys[k] lies between Lobes[k] and the next lobe.
  const std::vector<int>& Valleys() const { return valleys_; }
  // Positions, in samples from index 0, of the valleys deep enough to be nulls.
  std::vector<double> Nulls() const;

  // Positions of the first samples-between where the radius falls below the level, walking
  // from the peak one way (+1: growing direction) and the other; none when it never does.
  std::optional<double> CrossingBelow(double level, int way) const;

 private:
  int Wrap(int index) const { return ((index % Size()) + Size()) % Size(); }
  int FindPeak(std::optional<double> steering) const;
  void FindLobes();
  SampledLobe LobeAt(int top) const;

  std::vector<double> radii_;
  double noise_ = 0.0;
  int peak_ = 0;
  std::vector<SampledLobe> lobes_;
  std::vector<int> valleys_;
};
