// Discrete Fourier transforms by FFTW 3 (Debian's libfftw3), in place on complex vectors:
// forward X_k = sum_i x_i e^(-2 pi j ik/n), backward with e^(+...), neither scaled.
//
// Planning. FFTW's planner shares tables between plans and is not safe to call from two threads
// at once (FFTW manual, "Thread safety"); only the execution of a plan is. The instrument's
// computations may run on several workers, so a lock of our own would have to be one for the
// whole process to help. FFTW keeps that lock itself once fftw_make_planner_thread_safe has been
// called (libfftw3_threads, FFTW >= 3.3.5): every planner call here then waits for any other.
// Plans are made per call with FFTW_ESTIMATE (microseconds, no trial runs, the data untouched)
// and destroyed after use, so no plan outlives the call.
#pragma once

#include <complex>
#include <vector>

// Sizes whose only prime factors are 2, 3, 5 and 7: FFTW's fast cases, and the ones whose
// rounding the figures' bounds assume (kFourierRounding).
int SmoothSizeAtLeast(int size);

// The relative rounding of one transform in the 2-norm, per log2 of its size: a generous
// multiple of the Cooley-Tukey bound (Higham, Accuracy and Stability of Numerical Algorithms,
// 2nd ed., Theorem 24.2, about 5 units in the last place per stage).
inline constexpr double kFourierRounding = 16.0 * 2.220446049250313e-16;

// One transform of data.size() points; sign -1 forward, +1 backward.
void Fourier(std::vector<std::complex<double>>& data, int sign);

// One plan for many transforms of the same vector, in place (its size and place fixed while
// the plan lives): the plan's trigonometric tables are made once.
class FourierPlan {
 public:
  FourierPlan(std::vector<std::complex<double>>& data, int sign);
  ~FourierPlan();
  FourierPlan(const FourierPlan&) = delete;
  FourierPlan& operator=(const FourierPlan&) = delete;
  void Run() const;

 private:
  void* plan_ = nullptr;  // FFTW's plan
};

// A two-dimensional transform of rows x columns points stored by rows.
void Fourier2d(std::vector<std::complex<double>>& data, int rows, int columns, int sign);
