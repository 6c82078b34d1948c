// Choosing a channel's states: of every pair of a phase state p and a gain state g, the one
// whose weight u_p v_g, u_p = 10^(G_p / 20) exp(j theta_p) and v_g = 10^(-A_g / 20) exp(j psi_g)
// (each state's cross effect included), comes nearest to the wanted weight z in the complex
// plane. A calibrated channel's own offset c multiplies every weight, and |c u v - w| =
// |c| |u v - w / c|, so the wanted weight divided by the offset is the target here.
//
// Ties (distances equal to 1e-12 of their size) go to the even phase code, then the even gain
// code, then the lower codes; with ideal states that is the beam tables' rounding (ties to
// even, code 2^B wrapping to 0).
//
// How the nearest pair is found, by profile:
// - ideal phase and ideal or continuous gain: the phase is rounded to the step as SetShifter
//   rounds it (bit for bit the beam tables' code): the nearest phase state for any amplitude.
//   Then |b e^{j d} - |z||^2 = b^2 - 2 b |z| cos d + |z|^2 is least for the ladder's b nearest
//   to |z| cos d (the projection, not the nearest in dB); a continuous attenuator is set to |z|
//   itself, as the beam tables set it. O(1).
// - measured phase, continuous gain: the attenuator makes the amplitude exact wherever the
//   phase state reaches it, so the nearest pair is the phase state nearest in angle (a binary
//   search over the states sorted by phase). O(log P).
// - any other (measured phase or gain or both; ideal states listed): a target's modulus R is
//   the same for every beam of an antenna, only its phase turns, so the search is prepared once
//   per circle |z| = R. The realisable weights within eps of the circle in modulus (an annulus)
//   are listed: for each state of the shorter list, those of the other whose modulus puts the
//   product in the band, by binary search in the other list sorted by modulus; then put in
//   order of angle (a counting sort into K / 2 buckets, then small sorts). When the discs of
//   radius eps round the listed weights cover the whole circle, the nearest weight of every
//   target on it is within eps, hence listed and within a known angle of the target's (asin(eps
//   / R), or less inside the states' hole). eps starts just past the gap between R and the
//   nearest modulus of any pair, eps - gap doubles until the annulus covers, then is halved
//   back while a target's window would hold more than a few dozen weights. A target then costs
//   a binary search within a bucket and the weights of its window.
//   Preparing costs min(P, G) log max(P, G) + K for K listed weights, a few times over as eps
//   is found, once per distinct modulus. Should K pass kMostCircleWeights (a quarter of a
//   million pairs of one modulus, as on a ring of ideal phase states far from the target),
//   each target is searched on its own instead: with ideal phase states, for each gain state
//   the phase nearest in angle (O(G)); else over the shorter list, the other's states inside
//   the band of moduli the best distance so far allows.
#pragma once

#include <complex>
#include <vector>

#include "analysis/excitation/chip_profile.h"

inline constexpr size_t kMostCircleWeights = 1 << 18;  // about 40 MB while an annulus is built

struct ChosenStates {
  int PhaseCode = 0;
  int GainCode = 0;
  double Amplitude = 0.0;  // |u v|, linear: 1 is no loss and no attenuation
  double PhaseDeg = 0.0;   // arg(u v) in [0, 360)
  bool operator==(const ChosenStates&) const = default;
};

// A state as a complex factor of the channel's weight.
struct StateFactor {
  int Code = 0;
  double Modulus = 1.0;
  double PhaseDeg = 0.0;
  std::complex<double> Weight = 1.0;
};

class ChipStates {
 public:
  explicit ChipStates(const ChipProfile& profile);

  // The largest amplitude every phase state reaches: its least gain with the least attenuation.
  double FullScale() const { return full_scale_; }
  // A channel that is off: the off state, or the deepest attenuation where there is none, with
  // the lowest phase code; amplitude 0 with the off state or a continuous attenuator.
  ChosenStates Off() const;
  // The nearest pair to modulus exp(j phase_deg), modulus > 0; for many targets of one modulus
  // a CircleStates is faster.
  ChosenStates Nearest(double modulus, double phase_deg) const;

 private:
  friend class CircleStates;
  enum class Way { Ideal, ContinuousGain, Pairs };

  ChosenStates Pair(size_t phase, size_t gain) const;

  Way way_ = Way::Ideal;
  int phase_bits_ = 0;
  int gain_bits_ = 0;     // ideal ladder; 0 continuous
  double gain_step_db_ = 0.0;
  std::vector<StateFactor> phases_;  // Pairs: by modulus; ContinuousGain: by phase
  std::vector<StateFactor> gains_;   // Pairs: by modulus; Ideal: the ladder, by code
  bool listed_ideal_phases_ = false;  // Pairs: phases_ are the ideal states, by code
  double full_scale_ = 1.0;
  double least_phase_modulus_ = 1.0;
  ChosenStates off_;
};

// The states nearest to targets on one circle |z| = modulus.
class CircleStates {
 public:
  CircleStates(const ChipStates& states, double modulus);
  ChosenStates Nearest(double phase_deg) const;
  size_t ListedWeights() const { return listed_.Weights.size(); }  // in the annulus (for benchmarks)

 private:
  struct Candidate {
    double Angle = 0.0;  // radians, [0, 2 pi)
    double Modulus = 0.0;
    std::complex<double> Weight;
    int Phase = 0;  // indices into the states' lists
    int Gain = 0;
  };
  // The listed weights in order of angle, found through buckets of equal width (a counting
  // sort, then a small sort within each bucket), a column a quantity so that a target reads
  // little besides the weights.
  struct Annulus {
    std::vector<std::complex<double>> Weights;
    std::vector<double> Angles, Moduli;
    std::vector<int> Phases, Gains;  // indices into the states' lists
    std::vector<unsigned> Starts;    // bucket b holds [Starts[b], Starts[b + 1])
    double Width = 0.0;              // of a bucket, radians
    size_t Buckets() const { return Starts.empty() ? 0 : Starts.size() - 1; }
  };
  bool List(double eps, Annulus& annulus, std::vector<Candidate>& scratch) const;
  bool Covered(const Annulus& annulus, double eps) const;
  double Window(const Annulus& annulus, double eps) const;
  double ModulusGap() const;
  double Scanned(const Annulus& annulus, double eps) const;
  ChosenStates FromListed(std::complex<double> target, double angle) const;
  ChosenStates FromBounds(std::complex<double> target) const;
  ChosenStates IdealPhaseFor(std::complex<double> target) const;
  ChosenStates Ideal(double phase_deg) const;
  ChosenStates ContinuousGain(double phase_deg) const;

  const ChipStates& states_;
  double modulus_ = 0.0;
  double eps_ = 0.0;
  double half_window_ = 0.0;  // asin(eps / R), widened for rounding
  bool bounded_ = false;  // searched target by target
  Annulus listed_;
};
