// tornavex-formula-bench [N]: nanoseconds and heap allocations per calculation of the steering
// and path formulas, one formula element each, with the arguments the sweep gives them: the
// cells of N ring antennas as number texts, the direction's cosine and sine as reals. Times are
// the thread's CPU time, so that other work on a shared machine disturbs them less.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <new>
#include <vector>

#include "core/links.h"
#include "expr/mathparse.h"

namespace {
std::atomic<long> allocations{0};
}  // namespace

void* operator new(size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
  throw std::bad_alloc();
}
void operator delete(void* block) noexcept { std::free(block); }
void operator delete(void* block, size_t) noexcept { std::free(block); }

namespace {

constexpr double kPi = 3.141592653589793;
constexpr int kRounds = 9;
constexpr double kRoundNs = 2e8;  // per round

// A value point answering the value the bench points it at.
struct Source {
  const TData* value = nullptr;
  void Answer(TData& data) { data = *value; }
};

struct Sink {
  double last = 0.0;
  void Take(TData& data) { last = data.Real; }
};

struct Antenna {
  TData x, y, phase;
};

std::vector<Antenna> Ring(int count) {
  std::vector<Antenna> ring;
  const double radius = 0.5 / (2 * std::sin(kPi / count));
  for (int k = 0; k < count; ++k) {
    const double angle = 2 * kPi * k / count;
    ring.push_back({MakeString(RealToText(radius * std::cos(angle))),
                    MakeString(RealToText(radius * std::sin(angle))),
                    MakeString(RealToText(std::fmod(k * 37.0, 360.0) - 180.0))});
  }
  return ring;
}

// One formula element with every argument linked to a source.
struct Formula {
  THIMathParse element;
  std::vector<Source> sources;
  Sink sink;
  TLinkRec calculate;

  Formula(const char* text, int arguments) : sources(static_cast<size_t>(arguments)) {
    element.SetArgumentCount(arguments);
    element.SetFormula(text);
    element.RealOutput = 1;
    element.SetStartValue(0);
    element.SetDegrees(false);
    for (int i = 0; i < arguments; ++i)
      element.Argument[static_cast<size_t>(i)] =
          MakeLink<&Source::Answer>(0, &sources[static_cast<size_t>(i)]);
    element.Computed = MakeLink<&Sink::Take>(0, &sink);
    calculate = MakeLink<&THIMathParse::Calculate>(0, &element);
  }
  void Calculate() {
    TData none;
    FireEvent(calculate, none);
  }
};

double CpuNanoseconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e9 + static_cast<double>(now.tv_nsec);
}

struct Figures {
  double nanoseconds;   // median over the rounds
  double allocations;   // per calculation, over all rounds
};

// Figures per calculation; `step` sets the arguments of calculation i.
template <class Step>
Figures PerCalculation(Formula& formula, int per_sweep, Step step) {
  const auto run = [&](long count) {
    const double start = CpuNanoseconds();
    for (long i = 0; i < count; ++i) {
      step(static_cast<int>(i % per_sweep));
      formula.Calculate();
    }
    return CpuNanoseconds() - start;
  };
  const double warm_up = run(per_sweep);
  const long count = std::max<long>(per_sweep, static_cast<long>(kRoundNs / (warm_up / per_sweep)));
  std::vector<double> rounds;
  rounds.reserve(kRounds);
  const long allocations_before = allocations.load();
  for (int r = 0; r < kRounds; ++r) rounds.push_back(run(count) / static_cast<double>(count));
  const double allocated = static_cast<double>(allocations.load() - allocations_before);
  const double calculations = static_cast<double>(count) * kRounds;
  std::sort(rounds.begin(), rounds.end());
  return {rounds[rounds.size() / 2], allocated / calculations};
}

}  // namespace

int main(int argc, char** argv) {
  const int count = argc > 1 ? std::max(1, std::atoi(argv[1])) : 256;
  EnableLinks();
  const std::vector<Antenna> ring = Ring(count);

  const TData c0 = MakeReal(std::cos(30 * kPi / 180));
  const TData s0 = MakeReal(std::sin(30 * kPi / 180));
  Formula steering("frac((-%1*%2 - %3*%4)*360,360)", 4);
  steering.sources[1].value = &c0;
  steering.sources[3].value = &s0;
  const Figures steering_figures = PerCalculation(steering, count, [&](int k) {
    steering.sources[0].value = &ring[static_cast<size_t>(k)].x;
    steering.sources[2].value = &ring[static_cast<size_t>(k)].y;
  });

  // The sweep walks every antenna for each of the 361 directions.
  std::vector<TData> cosines, sines;
  for (int a = 0; a <= 360; ++a) {
    cosines.push_back(MakeReal(std::cos(a * kPi / 180)));
    sines.push_back(MakeReal(std::sin(a * kPi / 180)));
  }
  Formula path("(%1*%2 + %3*%4)*360 + %5", 5);
  const Figures path_figures = PerCalculation(path, count * 361, [&](int i) {
    const Antenna& antenna = ring[static_cast<size_t>(i % count)];
    const auto a = static_cast<size_t>(i / count);
    path.sources[0].value = &antenna.x;
    path.sources[1].value = &cosines[a];
    path.sources[2].value = &antenna.y;
    path.sources[3].value = &sines[a];
    path.sources[4].value = &antenna.phase;
  });

  std::printf("N = %d; per calculation: CPU time and heap allocations\n", count);
  std::printf("steering formula: %7.1f ns %6.3f allocations\n", steering_figures.nanoseconds,
              steering_figures.allocations);
  std::printf("path formula:     %7.1f ns %6.3f allocations\n", path_figures.nanoseconds,
              path_figures.allocations);
  return 0;
}
