// The limit: the steering phases and the 361 pattern points in one plain loop, no network, each
// cosine and sine of one argument from one sincos.
#pragma once

#include <vector>

struct PatternPoint {
  double X = 0.0;
  double Y = 0.0;
};

void PlainPattern(const std::vector<double>& x, const std::vector<double>& y, double direction,
                  std::vector<double>& phases, std::vector<PatternPoint>& points);
