#include "analysis/sampled_pattern.h"

#include <algorithm>
#include <cmath>

namespace {

// Degrees between two directions, the short way round.
double Apart(double a, double b) {
  const double d = std::fmod(std::fabs(a - b), 360.0);
  return std::min(d, 360.0 - d);
}

}  // namespace

SampledPattern::SampledPattern(std::vector<double> radii, std::optional<double> steering)
    : radii_(std::move(radii)) {
  if (radii_.empty()) return;
  noise_ = kNoiseShare * *std::max_element(radii_.begin(), radii_.end());
  peak_ = FindPeak(steering);
  FindLobes();
}

int SampledPattern::FindPeak(std::optional<double> steering) const {
  const double largest = *std::max_element(radii_.begin(), radii_.end());
  int peak = -1;
  for (int i = 0; i < Size(); ++i) {
    if (radii_[i] < largest - noise_) continue;
    if (peak < 0 || (steering && Apart(i * Step(), *steering) < Apart(peak * Step(), *steering)))
      peak = i;
  }
  return peak;
}

// One walk round from the peak, falling first; see the header for valley and top.
void SampledPattern::FindLobes() {
  std::vector<int> tops{peak_};
  bool falling = true;
  int extreme = peak_;  // the lowest sample of this fall, or the highest of this rise
  for (int step = 1; step <= Size(); ++step) {
    const int i = Wrap(peak_ + step);
    if (falling) {
      if (radii_[i] < radii_[extreme]) {
        extreme = i;
      } else if (radii_[i] > radii_[extreme] + noise_) {
        valleys_.push_back(extreme);
        falling = false;
        extreme = i;
      }
    } else if (radii_[i] > radii_[extreme]) {
      extreme = i;
    } else if (radii_[i] < radii_[extreme] - noise_) {
      tops.push_back(extreme);
      falling = true;
      extreme = i;
    }
  }
  // After a top equal to the peak within the noise, the way back up to the peak may stay
  // within the noise too; the fall before it still ends at a valley.
  if (falling && tops.size() > 1 && tops.size() > valleys_.size()) valleys_.push_back(extreme);
  for (const int top : tops) lobes_.push_back(LobeAt(top));
}

SampledLobe SampledPattern::LobeAt(int top) const {
  const double before = At(top - 1);
  const double here = radii_[top];
  const double after = At(top + 1);
  const double bend = before - 2.0 * here + after;
  SampledLobe lobe{top, static_cast<double>(top), here};
  if (bend < -noise_) {
    const double offset = std::clamp(0.5 * (before - after) / bend, -0.5, 0.5);
    lobe.Position = top + offset;
    lobe.Height = here - 0.25 * (before - after) * offset;
  }
  return lobe;
}

std::vector<double> SampledPattern::Nulls() const {
  std::vector<double> nulls;
  if (lobes_.empty()) return nulls;
  const double deepest_allowed = lobes_[0].Height * std::pow(10.0, -kNullDepthDb / 20.0);
  for (const int valley : valleys_) {
    const double here = radii_[valley];
    if (here > deepest_allowed) continue;
    const double before = At(valley - 1);
    const double after = At(valley + 1);
    const double slope = std::max(before, after) - here;
    const double offset = slope > 0.0 ? std::min(here / slope, 0.5) : 0.0;
    const double side = after < before ? 1.0 : before < after ? -1.0 : 0.0;
    nulls.push_back(valley + side * offset);
  }
  return nulls;
}

std::optional<double> SampledPattern::CrossingBelow(double level, int way) const {
  for (int step = 1; step <= Size(); ++step) {
    const double inside = At(peak_ + way * (step - 1));
    const double outside = At(peak_ + way * step);
    if (outside < level) return peak_ + way * (step - 1 + (inside - level) / (inside - outside));
  }
  return std::nullopt;
}
