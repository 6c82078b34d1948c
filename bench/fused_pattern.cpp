/*
 * Sums the antennas' cosines and sines for 361 directions, four directions to a vector, and turns
 * each sum into a point of the pattern. Sweep does all of it on the calling thread, or gives the
 * upper directions to a Worker that lives as long as the object. Both threads use one Job,
 * announced through Generation and answered through Finished, so one object takes one Sweep at a
 * time.
 */
#include "fused_pattern.h"

#include <immintrin.h>
#include <sleef.h>

#include <atomic>
#include <cmath>
#include <numbers>
#include <thread>

namespace {

constexpr double kDegree = std::numbers::pi / 180.0;
constexpr int kDirections = 361;

struct Job {
  const double* X = nullptr;
  const double* Y = nullptr;
  const double* Phases = nullptr;
  size_t Count = 0;
  PatternPoint* Points = nullptr;
};

// From 2^63 on the result is 0 instead of the library's cosine. The directions here reach only
// about 6.28.
double Cosine(double x) { return std::fabs(x) >= 9223372036854775808.0 ? 0.0 : std::cos(x); }
double Sine(double x) { return std::fabs(x) >= 9223372036854775808.0 ? 0.0 : std::sin(x); }

// Directions first, first + 4, ... below last, four lanes at a time.
void Directions(const Job& job, int first, int last) {
  // Antennas all in phase add up to Count, so the largest radius is 10 whatever the count.
  const double scale = 10.0 / static_cast<double>(job.Count);
  for (int a = first; a < last; a += 4) {
    alignas(32) double c[4], s[4], re[4], im[4];
    for (int l = 0; l < 4; ++l) {
      // Lanes past the end repeat direction a and are dropped when storing. With a = 360 and last
      // = 361 all four lanes compute 360 and one is kept.
      const int d = a + l < last ? a + l : a;
      c[l] = Cosine(d * kDegree);
      s[l] = Sine(d * kDegree);
    }
    const __m256d vc = _mm256_load_pd(c), vs = _mm256_load_pd(s);
    const __m256d turn = _mm256_set1_pd(360.0), degree = _mm256_set1_pd(kDegree);
    __m256d vre = _mm256_setzero_pd(), vim = _mm256_setzero_pd();
    for (size_t k = 0; k < job.Count; ++k) {
      const __m256d xc = _mm256_mul_pd(_mm256_set1_pd(job.X[k]), vc);
      const __m256d ys = _mm256_mul_pd(_mm256_set1_pd(job.Y[k]), vs);
      // The phase in degrees. The order of these operations decides the rounding, so regrouping
      // them can change the last bits.
      const __m256d psi = _mm256_add_pd(_mm256_mul_pd(_mm256_add_pd(xc, ys), turn), _mm256_set1_pd(job.Phases[k]));
      const Sleef___m256d_2 both = Sleef_sincosd4_u10avx2(_mm256_mul_pd(psi, degree));
      // SLEEF returns the sine in x and the cosine in y.
      vre = _mm256_add_pd(vre, both.y);
      vim = _mm256_add_pd(vim, both.x);
    }
    _mm256_store_pd(re, vre);
    _mm256_store_pd(im, vim);
    for (int l = 0; l < 4 && a + l < last; ++l) {
      const double r = std::sqrt(re[l] * re[l] + im[l] * im[l]) * scale;
      job.Points[a + l] = {r * c[l], r * s[l]};
    }
  }
}

}  // namespace

// The second thread waits for a job by spinning on a counter, as the program's does.
struct FusedPattern::Worker {
  std::thread Thread;
  std::atomic<int> Generation{0};
  std::atomic<int> Finished{0};
  std::atomic<bool> Quit{false};
  Job Work;
  int Split = 0;

  Worker() {
    // Started in the constructor's body, when the counters and the job below are already
    // initialised; an initialiser on Thread would run before them.
    Thread = std::thread([this] {
      int seen = 0;
      while (!Quit.load(std::memory_order_acquire)) {
        if (Generation.load(std::memory_order_acquire) == seen) {
          _mm_pause();
          continue;
        }
        ++seen;
        Directions(Work, Split, kDirections);
        Finished.store(seen, std::memory_order_release);
      }
    });
  }
  ~Worker() {
    Quit.store(true, std::memory_order_release);
    Thread.join();
  }
};

FusedPattern::FusedPattern(int threads) {
  if (threads > 1) worker_ = std::make_unique<Worker>();
}

// Defined here because unique_ptr needs the complete Worker to delete it.
FusedPattern::~FusedPattern() = default;

bool FusedPattern::Available() { return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma"); }

void FusedPattern::Sweep(const std::vector<double>& x, const std::vector<double>& y,
                         const std::vector<double>& phases, std::vector<PatternPoint>& points) {
  points.resize(kDirections);
  const Job job{x.data(), y.data(), phases.data(), x.size(), points.data()};
  if (!worker_) return Directions(job, 0, kDirections);
  const int split = 180;  // the lanes are independent, so any split gives the same bits
  worker_->Work = job;
  worker_->Split = split;
  // The job and the split must be written before the release store below, which makes them visible
  // to the worker. A relaxed load is enough, as only this side writes the counter.
  const int generation = worker_->Generation.load(std::memory_order_relaxed) + 1;
  worker_->Generation.store(generation, std::memory_order_release);
  Directions(job, 0, split);
  while (worker_->Finished.load(std::memory_order_acquire) != generation) _mm_pause();
}
