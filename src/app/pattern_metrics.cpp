#include "app/pattern_metrics.h"

#include <algorithm>
#include <cmath>

#include "core/data.h"

namespace {

// The radii of the curve, without the closing point that repeats the first.
std::vector<double> Radii(const std::vector<TPointRec>& points) {
  std::vector<double> radii;
  for (const TPointRec& point : points) radii.push_back(std::hypot(point.X, point.Y));
  // The sweep ends where it began; cos 360 and sin 360 differ from cos 0 and sin 0 in the
  // last bits, so the closing point is recognised by nearness.
  constexpr double kSame = 1e-9;
  if (points.size() > 1 && std::abs(points.front().X - points.back().X) <= kSame &&
      std::abs(points.front().Y - points.back().Y) <= kSame)
    radii.pop_back();
  return radii;
}

class CircularPattern {
 public:
  explicit CircularPattern(std::vector<double> radii)
      : radii_(std::move(radii)), count_(static_cast<int>(radii_.size())) {
    // Rounding in the sums makes ripples in the last bits; they are neither lobes nor nulls.
    if (count_ > 0) noise_ = 1e-9 * *std::max_element(radii_.begin(), radii_.end());
  }

  int Count() const { return count_; }
  double Step() const { return 360.0 / count_; }
  double At(int index) const { return radii_[((index % count_) + count_) % count_]; }

  int PeakIndex() const {
    return static_cast<int>(std::max_element(radii_.begin(), radii_.end()) - radii_.begin());
  }

  // Degrees from the peak to where the radius falls below the level, walking one way.
  double ReachBelow(int peak, int direction, double level) const {
    for (int step = 1; step < count_; ++step) {
      const double inside = At(peak + direction * (step - 1));
      const double outside = At(peak + direction * step);
      if (outside < level) return (step - 1 + (inside - level) / (inside - outside)) * Step();
    }
    return 180.0;
  }

  // Steps from the peak to the bottom of the main lobe, walking one way.
  int LobeEdge(int peak, int direction) const {
    int step = 0;
    while (step + 1 < count_ && At(peak + direction * (step + 1)) <= At(peak + direction * step) + noise_)
      ++step;
    return step;
  }

  bool IsMaximum(int index) const {
    return At(index) > At(index - 1) + noise_ && At(index) + noise_ >= At(index + 1);
  }
  bool IsMinimum(int index) const {
    return At(index) + noise_ < At(index - 1) && At(index) <= At(index + 1) + noise_;
  }

 private:
  std::vector<double> radii_;
  int count_;
  double noise_ = 0.0;
};

std::optional<double> SidelobeDb(const CircularPattern& pattern, int peak) {
  const int before = pattern.LobeEdge(peak, -1);
  const int after = pattern.LobeEdge(peak, 1);
  std::optional<double> highest;
  for (int step = after + 1; step < pattern.Count() - before; ++step) {
    const int index = peak + step;
    if (pattern.IsMaximum(index) && (!highest || pattern.At(index) > *highest))
      highest = pattern.At(index);
  }
  if (!highest || *highest <= 0.0) return std::nullopt;
  return 20.0 * std::log10(*highest / pattern.At(peak));
}

std::string Written(double value) {
  // Six decimals hide the last-digit noise of the sums without hiding anything measured.
  const double rounded = std::round(value * 1e6) / 1e6;
  return AsString(MakeReal(rounded == 0.0 ? 0.0 : rounded));
}

}  // namespace

std::optional<PatternMetrics> MeasurePattern(const std::vector<TPointRec>& points) {
  const CircularPattern pattern(Radii(points));
  if (pattern.Count() == 0) return std::nullopt;
  PatternMetrics metrics;
  const int peak = pattern.PeakIndex();
  metrics.Peak = pattern.At(peak);
  metrics.PeakDirection = peak * pattern.Step();
  const double half_power = metrics.Peak / std::sqrt(2.0);
  metrics.Beamwidth3db = metrics.Peak <= 0.0 ? 360.0
                         : std::min(360.0, pattern.ReachBelow(peak, -1, half_power) +
                                               pattern.ReachBelow(peak, 1, half_power));
  metrics.SidelobeDb = metrics.Peak > 0.0 ? SidelobeDb(pattern, peak) : std::nullopt;
  for (int index = 0; index < pattern.Count(); ++index)
    if (pattern.IsMinimum(index) && pattern.At(index) < 0.01 * metrics.Peak) ++metrics.Nulls;
  return metrics;
}

std::string FormatMetrics(const std::optional<PatternMetrics>& metrics) {
  if (!metrics)
    return "peak_direction=none\npeak=none\nbeamwidth_3db=none\nsidelobe_db=none\nnulls=0\n";
  std::string text;
  text += "peak_direction=" + Written(metrics->PeakDirection) + "\n";
  text += "peak=" + Written(metrics->Peak) + "\n";
  text += "beamwidth_3db=" + Written(metrics->Beamwidth3db) + "\n";
  text += "sidelobe_db=" + (metrics->SidelobeDb ? Written(*metrics->SidelobeDb) : "none") + "\n";
  text += "nulls=" + std::to_string(metrics->Nulls) + "\n";
  return text;
}
