// The sweep's arithmetic in one pass, no network: the numbers the walk reads from the table's
// texts, the direction's cosine and sine by glibc as the sweep's elements take them, and the
// terms by SLEEF's four-lane sincos with a lane per direction, each direction's sums in antenna
// order. It gives the network's own bits, so the network's time can be put beside the time of
// the same bits computed in one pass. Needs AVX2 and FMA; Available() tells.
#pragma once

#include <memory>
#include <vector>

#include "plain_pattern.h"

class FusedPattern {
 public:
  explicit FusedPattern(int threads);
  ~FusedPattern();
  static bool Available();

  // x, y and the phases as the walk reads them; the 361 points of the sweep.
  void Sweep(const std::vector<double>& x, const std::vector<double>& y,
             const std::vector<double>& phases, std::vector<PatternPoint>& points);

 private:
  struct Worker;
  std::unique_ptr<Worker> worker_;
};
