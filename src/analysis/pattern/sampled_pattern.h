// A directional pattern sampled at equal steps once round the circle, and its lobes.
//
// The terms, as every figure of the pattern uses them:
// - Noise. The sweep's sums carry rounding in their last bits, so radii closer than
//   kNoiseShare of the largest radius count as equal, and a rise or fall smaller than that is
//   no part of the shape.
// - Valley and top. Walking once round from the largest radius, a valley is the lowest sample
//   of a fall that a rise of more than the noise follows; a top is the highest sample of a rise
//   that a fall of more than the noise follows. Valleys and tops alternate.
// - Lobe. The samples from one valley to the next with the top between them; a pattern without
//   valleys (a circle) is one lobe. A lobe's direction and height are the vertex of the
//   parabola through its top and the samples on either side, so they lie between samples.
// - Main lobe. Of the lobes whose tops come within kEqualLobeDb of the highest top, the one
//   nearest the steering direction: a line's mirror beam and grating lobes are as high as the
//   steered beam, and where the sweep's samples happen to fall must not choose between them.
//   Without a steering direction, the highest. Its top is the peak. On a circle, the one lobe's
//   top is the sample nearest the steering direction.
// - Null. A valley at least kNullDepthDb below the main lobe's top: shallower valleys are
//   ripples of a broad lobe, while a true zero of the sum seen up to half a step away still
//   shows that deep. Its direction is where the valley's V (both sides as steep as the
//   steeper one) reaches zero, at most half a step from the valley towards its lower side.
#pragma once

#include <optional>
#include <vector>

inline constexpr double kNoiseShare = 1e-9;
inline constexpr double kEqualLobeDb = 1.0;
inline constexpr double kNullDepthDb = 10.0;

struct SampledLobe {
  int Top = 0;            // index of the highest sample
  double Position = 0.0;  // the vertex, in samples from index 0 (may be below 0 or past the end)
  double Height = 0.0;    // the vertex's radius
};

class SampledPattern {
 public:
  // radii[i] lies in the direction i * 360 / size degrees; steering in degrees, if known.
  SampledPattern(std::vector<double> radii, std::optional<double> steering);

  int Size() const { return static_cast<int>(radii_.size()); }
  double Step() const { return 360.0 / Size(); }
  double At(int index) const { return radii_[Wrap(index)]; }
  double Noise() const { return noise_; }
  int Peak() const { return lobes_.empty() ? 0 : lobes_.front().Top; }

  // Lobes[0] is the main lobe; the others follow in order of direction from it.
  const std::vector<SampledLobe>& Lobes() const { return lobes_; }
  // Valleys[k] lies between Lobes[k] and the next lobe.
  const std::vector<int>& Valleys() const { return valleys_; }
  // Positions, in samples from index 0, of the valleys deep enough to be nulls.
  std::vector<double> Nulls() const;

  // The position, in samples from index 0, where the radius first falls below the level,
  // walking from the peak one way (+1: growing direction); none when it never does.
  std::optional<double> CrossingBelow(double level, int way) const;

 private:
  int Wrap(int index) const { return ((index % Size()) + Size()) % Size(); }
  int Largest(std::optional<double> steering) const;
  void FindLobes(int start);
  void PutMainFirst(std::optional<double> steering);
  SampledLobe LobeAt(int top) const;

  std::vector<double> radii_;
  double noise_ = 0.0;
  std::vector<SampledLobe> lobes_;
  std::vector<int> valleys_;
};
