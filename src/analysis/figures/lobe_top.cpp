#include "analysis/figures/lobe_top.h"

#include <cmath>

namespace {

constexpr double kShares[] = {1e-2, 1e-4};  // below the top, the two levels
constexpr double kAgree = 1e-9;             // degrees
constexpr int kSteps = 100;

}  // namespace

double CrossingBetween(const std::function<double(double)>& radius, double inside, double outside,
                       double level) {
  for (int i = 0; i < 200 && std::fabs(outside - inside) > 1e-13; ++i) {
    const double middle = 0.5 * (inside + outside);
    (radius(middle) >= level ? inside : outside) = middle;
  }
  return 0.5 * (inside + outside);
}

double SymmetricTop(const std::function<double(double)>& radius, double top, double before,
                    double after) {
  const double peak = radius(top);
  double middles[2];
  for (int k = 0; k < 2; ++k) {
    const double level = peak * (1.0 - kShares[k]);
    if (!(radius(before) < level && radius(after) < level)) return top;
    middles[k] = 0.5 * (CrossingBetween(radius, top, before, level) +
                        CrossingBetween(radius, top, after, level));
  }
  const bool symmetric = std::fabs(middles[0] - middles[1]) < kAgree;
  // The middle must stay on the top the search found, not move to another point of symmetry.
  return symmetric && std::fabs(middles[1] - top) < 0.01 * std::fabs(after - before) ? middles[1]
                                                                                       : top;
}

double SlopeTop(const std::function<double(double)>& slope, double top, double reach) {
  // The narrowest bracket about the top that the slope's sign closes, widened tenfold a step.
  for (double half = 1e-9; half <= reach; half *= 10.0) {
    double rising = top - half, falling = top + half;
    double s_rising = slope(rising), s_falling = slope(falling);
    if (!(s_rising > 0.0 && s_falling < 0.0)) continue;
    // Regula falsi, the stale end's slope halved when the same end moves twice (Illinois): a
    // handful of slopes, each a sum over every antenna, where halving would take forty.
    int last_side = 0;
    for (int i = 0; i < 200 && falling - rising > 1e-12; ++i) {
      double x = (rising * s_falling - falling * s_rising) / (s_falling - s_rising);
      if (!(x > rising && x < falling)) x = 0.5 * (rising + falling);
      const double s = slope(x);
      if (s == 0.0) return x;
      if (s > 0.0) {
        rising = x, s_rising = s;
        if (last_side == 1) s_falling /= 2.0;
        last_side = 1;
      } else {
        falling = x, s_falling = s;
        if (last_side == -1) s_rising /= 2.0;
        last_side = -1;
      }
    }
    return 0.5 * (rising + falling);
  }
  return top;
}

double SymmetricTopWithin(const std::function<double(double)>& radius, double top, double step) {
  const double level = radius(top) * (1.0 - 2.0 * kShares[0]);
  double ends[2];
  for (int way = 0; way < 2; ++way) {
    // Steps that double, so a broad flat lobe is left within a few dozen looks.
    double reach = step;
    int n = 0;
    while (n < kSteps && reach < 180.0 && radius(top + (way == 0 ? -reach : reach)) >= level) reach *= 1.5, ++n;
    if (n >= kSteps || reach >= 180.0) return top;
    ends[way] = top + (way == 0 ? -reach : reach);
  }
  return SymmetricTop(radius, top, ends[0], ends[1]);
}
