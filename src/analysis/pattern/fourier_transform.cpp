/*
 * Wraps FFTW for in-place complex transforms. Each entry point that makes a plan calls PlanSafely
 * first; Fourier and Fourier2d then plan, execute and destroy at once, while FourierPlan keeps its
 * plan until destruction.
 */
#include "analysis/pattern/fourier_transform.h"

#include <fftw3.h>

#include <mutex>

extern "C" void fftw_make_planner_thread_safe(void);

namespace {

// FFTW's own planner lock, switched on once before the first plan of the process: the planner's
// tables belong to FFTW, not to any object of ours.
void PlanSafely() {
  static std::once_flag switched_on;
  std::call_once(switched_on, [] { fftw_make_planner_thread_safe(); });
}

fftw_complex* Raw(std::vector<std::complex<double>>& data) {
  return reinterpret_cast<fftw_complex*>(data.data());
}

void Run(fftw_plan plan) {
  if (plan == nullptr) return;
  fftw_execute(plan);
  fftw_destroy_plan(plan);
}

}  // namespace

int SmoothSizeAtLeast(int size) {
  // Tries each size in turn, dividing out the four primes: 11 leaves 11, 12 leaves 1 and is
  // returned. Sizes below 1 start from 1.
  for (int n = std::max(size, 1);; ++n) {
    int rest = n;
    for (const int p : {2, 3, 5, 7})
      while (rest % p == 0) rest /= p;
    if (rest == 1) return n;
  }
}

void Fourier(std::vector<std::complex<double>>& data, int sign) {
  // A single point is its own transform, so the data stays as it is.
  if (data.size() < 2) return;
  PlanSafely();
  Run(fftw_plan_dft_1d(static_cast<int>(data.size()), Raw(data), Raw(data),
                       sign < 0 ? FFTW_FORWARD : FFTW_BACKWARD, FFTW_ESTIMATE));
}

void Fourier2d(std::vector<std::complex<double>>& data, int rows, int columns, int sign) {
  // A shape that does not match the data leaves it untransformed, as FFTW would otherwise reach
  // outside the vector.
  if (rows < 1 || columns < 1 || data.size() != static_cast<size_t>(rows) * columns) return;
  PlanSafely();
  Run(fftw_plan_dft_2d(rows, columns, Raw(data), Raw(data), sign < 0 ? FFTW_FORWARD : FFTW_BACKWARD,
                       FFTW_ESTIMATE));
}

FourierPlan::FourierPlan(std::vector<std::complex<double>>& data, int sign) {
  if (data.size() < 2) return;
  PlanSafely();
  // The plan stores the vector's address, so the vector must not reallocate or die before the last
  // Run.
  plan_ = fftw_plan_dft_1d(static_cast<int>(data.size()), Raw(data), Raw(data),
                           sign < 0 ? FFTW_FORWARD : FFTW_BACKWARD, FFTW_ESTIMATE);
}

FourierPlan::~FourierPlan() {
  if (plan_ != nullptr) {
    PlanSafely();
    fftw_destroy_plan(static_cast<fftw_plan>(plan_));
  }
}

void FourierPlan::Run() const {
  if (plan_ != nullptr) fftw_execute(static_cast<fftw_plan>(plan_));
}
