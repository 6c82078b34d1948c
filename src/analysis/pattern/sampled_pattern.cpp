#include "analysis/pattern/sampled_pattern.h"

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
  FindLobes(Largest(steering));
  PutMainFirst(steering);
}

// The largest sample; of those equal within the noise, the one nearest the steering direction.
int SampledPattern::Largest(std::optional<double> steering) const {
  const double largest = *std::max_element(radii_.begin(), radii_.end());
  int peak = -1;
  for (int i = 0; i < Size(); ++i) {
    if (radii_[i] < largest - noise_) continue;
    if (peak < 0 || (steering && Apart(i * Step(), *steering) < Apart(peak * Step(), *steering)))
      peak = i;
  }
  return peak;
}

// One walk round from the largest sample, falling first; see the header for valley and top.
void SampledPattern::FindLobes(int start) {
  std::vector<int> tops{start};
  bool falling = true;
  int extreme = start;  // the lowest sample of this fall, or the highest of this rise
  for (int step = 1; step <= Size(); ++step) {
    const int i = Wrap(start + step);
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

void SampledPattern::PutMainFirst(std::optional<double> steering) {
  double highest = 0.0;
  for (const SampledLobe& lobe : lobes_) highest = std::max(highest, lobe.Height);
  const double lowest_main = highest * std::pow(10.0, -kEqualLobeDb / 20.0);
  size_t main = 0;
  for (size_t k = 0; k < lobes_.size(); ++k) {
    if (lobes_[k].Height < lowest_main) continue;
    const bool better = steering ? Apart(lobes_[k].Position * Step(), *steering) <
                                       Apart(lobes_[main].Position * Step(), *steering)
                                 : lobes_[k].Height > lobes_[main].Height;
    if (lobes_[main].Height < lowest_main || better) main = k;
  }
  // Valley k follows lobe k, so both turn together and keep their order round the circle.
  std::rotate(lobes_.begin(), lobes_.begin() + main, lobes_.end());
  if (!valleys_.empty()) std::rotate(valleys_.begin(), valleys_.begin() + main, valleys_.end());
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
    const double inside = At(Peak() + way * (step - 1));
    const double outside = At(Peak() + way * step);
    if (outside < level) return Peak() + way * (step - 1 + (inside - level) / (inside - outside));
  }
  return std::nullopt;
}
