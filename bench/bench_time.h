// The benchmarks' clocks and the median of a few timed runs, in milliseconds.
#pragma once

#include <algorithm>
#include <chrono>
#include <ctime>
#include <functional>
#include <utility>
#include <vector>

namespace bench {

// Wall time: what the user waits for, also for work on more than one thread.
inline double WallMs() {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The time the measuring thread spent on the processor: on a machine shared with other work,
// waiting for a free core does not count against anyone.
inline double ThreadMs() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

// The middle sample once sorted; of an even count, the upper of the two middle ones.
inline double MiddleMs(std::vector<double> samples) {
  if (samples.empty()) return 0.0;
  std::sort(samples.begin(), samples.end());
  return samples[samples.size() / 2];
}

// The middle of `runs` (at least one) timings of `work` on `clock`.
inline double MedianMs(const std::function<void()>& work, int runs, double (*clock)()) {
  std::vector<double> samples;
  for (int run = 0; run < std::max(runs, 1); ++run) {
    const double start = clock();
    work();
    samples.push_back(clock() - start);
  }
  return MiddleMs(std::move(samples));
}

inline double MedianWallMs(const std::function<void()>& work, int runs) { return MedianMs(work, runs, &WallMs); }

}  // namespace bench
