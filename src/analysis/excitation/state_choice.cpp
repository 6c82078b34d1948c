#include "analysis/excitation/state_choice.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>

#include "analysis/array/decibels.h"
#include "analysis/excitation/excitation.h"

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kTurn = 2 * std::numbers::pi;
// Rounding in the last bits of moduli, angles and distances; the annulus and its windows are
// widened by it so that no weight the proof counts on is left out.
constexpr double kSlack = 1e-9;
// An annulus whose windows hold about this many weights is not worth narrowing further: another
// rebuild would cost more than the targets save.
constexpr double kFewScanned = 64;
// Enough to double from any estimate to any covering eps and then halve the gap as far as asked.
constexpr int kMostRounds = 200;

double Modulus(double db) { return std::pow(10.0, db / 20); }

StateFactor Factor(int code, double db, double phase_deg) {
  const double modulus = Modulus(db);
  const double phase = Wrapped360(phase_deg);
  return {code, modulus, phase, std::polar(modulus, phase * kPi / 180)};
}

bool Even(int code) { return code % 2 == 0; }

// Distances this close are equal: states read to a millionth differ by more than that, and a
// table of ideal states listed as measured ties where the beam tables' rounding does.
constexpr double kTie = 1e-12;

// Of two pairs at distances d and best, whether the first is to be taken: the nearer, and of
// equally near ones the even phase code, the even gain code, the lower codes.
bool Preferred(double d, int phase, int gain, double best, int best_phase, int best_gain) {
  if (std::isinf(best) || !(std::abs(d - best) <= kTie * (d + best))) return d < best;
  if (Even(phase) != Even(best_phase)) return Even(phase);
  if (Even(gain) != Even(best_gain)) return Even(gain);
  if (phase != best_phase) return phase < best_phase;
  return gain < best_gain;
}

bool ByModulus(const StateFactor& a, const StateFactor& b) {
  return a.Modulus != b.Modulus ? a.Modulus < b.Modulus : a.Code < b.Code;
}

}  // namespace

// ---- The chip's states ----------------------------------------------------------------------

ChipStates::ChipStates(const ChipProfile& profile)
    : phase_bits_(profile.PhaseBits), gain_bits_(profile.GainBits), gain_step_db_(profile.GainStepDb) {
  way_ = profile.IdealPhase() && profile.IdealGain() ? Way::Ideal
         : profile.ContinuousGain()                   ? Way::ContinuousGain
                                                      : Way::Pairs;
  if (profile.IdealPhase()) {
    const int levels = 1 << phase_bits_;
    const double step = 360.0 / levels;  // as SetShifter steps
    if (way_ == Way::Pairs)
      for (int k = 0; k < levels; ++k) phases_.push_back(Factor(k, 0.0, k * step));
  } else {
    for (const PhaseState& s : profile.PhaseStates) phases_.push_back(Factor(s.Code, s.GainDb, s.PhaseDeg));
  }
  if (!profile.IdealGain()) {
    for (const GainState& s : profile.GainStates) gains_.push_back(Factor(s.Code, -s.AttenuationDb, s.PhaseDeg));
  } else if (gain_bits_ > 0) {
    for (int k = 0; k < (1 << gain_bits_); ++k) gains_.push_back(Factor(k, -k * gain_step_db_, 0.0));
  }

  // Off: the lowest phase code; the off state, or else the deepest attenuation.
  StateFactor phase{0, 1.0, 0.0, 1.0};
  if (!profile.IdealPhase())
    phase = *std::min_element(phases_.begin(), phases_.end(),
                              [](const StateFactor& a, const StateFactor& b) { return a.Code < b.Code; });
  StateFactor gain{0, 0.0, 0.0, 0.0};
  if (profile.OffCode) {
    gain.Code = *profile.OffCode;
  } else if (!profile.IdealGain()) {
    const GainState deepest = *std::min_element(
        profile.GainStates.begin(), profile.GainStates.end(), [](const GainState& a, const GainState& b) {
          if (a.AttenuationDb != b.AttenuationDb) return a.AttenuationDb > b.AttenuationDb;
          if (Even(a.Code) != Even(b.Code)) return Even(a.Code);
          return a.Code < b.Code;
        });
    gain = Factor(deepest.Code, -deepest.AttenuationDb, deepest.PhaseDeg);
  } else if (gain_bits_ > 0) {
    const int code = (1 << gain_bits_) - 1;
    gain = Factor(code, -code * gain_step_db_, 0.0);
  }
  off_ = {phase.Code, gain.Code, phase.Modulus * gain.Modulus,
          gain.Modulus > 0 ? Wrapped360(phase.PhaseDeg + gain.PhaseDeg) : 0.0};

  least_phase_modulus_ = 1.0;
  if (!profile.IdealPhase()) {
    least_phase_modulus_ = std::numeric_limits<double>::infinity();
    for (const StateFactor& f : phases_) least_phase_modulus_ = std::min(least_phase_modulus_, f.Modulus);
  }
  double most_gain = 1.0;
  if (!profile.IdealGain()) {
    most_gain = 0.0;
    for (const StateFactor& f : gains_) most_gain = std::max(most_gain, f.Modulus);
  }
  full_scale_ = least_phase_modulus_ * most_gain;

  if (way_ == Way::ContinuousGain)
    std::sort(phases_.begin(), phases_.end(), [](const StateFactor& a, const StateFactor& b) {
      return a.PhaseDeg != b.PhaseDeg ? a.PhaseDeg < b.PhaseDeg : a.Code < b.Code;
    });
  if (way_ == Way::Pairs) {
    std::sort(phases_.begin(), phases_.end(), ByModulus);  // ideal states: all of modulus 1, by code
    std::sort(gains_.begin(), gains_.end(), ByModulus);
    listed_ideal_phases_ = profile.IdealPhase();
  }
}

ChosenStates ChipStates::Off() const { return off_; }

ChosenStates ChipStates::Nearest(double modulus, double phase_deg) const {
  return CircleStates(*this, modulus).Nearest(phase_deg);
}

ChosenStates ChipStates::Pair(size_t phase, size_t gain) const {
  const StateFactor& u = phases_[phase];
  const StateFactor& v = gains_[gain];
  return {u.Code, v.Code, u.Modulus * v.Modulus, Wrapped360(u.PhaseDeg + v.PhaseDeg)};
}

// ---- One circle of targets ------------------------------------------------------------------

CircleStates::CircleStates(const ChipStates& states, double modulus) : states_(states), modulus_(modulus) {
  if (states_.way_ != ChipStates::Way::Pairs) return;
  if (!(modulus_ > 0) || !std::isfinite(modulus_)) {
    bounded_ = true;  // no circle to cover
    return;
  }
  const double pairs = static_cast<double>(states_.phases_.size()) * static_cast<double>(states_.gains_.size());
  const double most = states_.phases_.back().Modulus * states_.gains_.back().Modulus;
  // The least eps that covers. None below the gap between the circle and the nearest modulus of
  // any pair does; inside the states' hole the nearest ring of states covers a little past it.
  // So eps - gap is doubled from an estimate (about the spacing of pairs spread evenly) until the
  // annulus covers, lest it take in ring after ring beyond the one that covers, then halved
  // while a target's window would hold many weights, until it is known to a quarter. Past
  // modulus + the largest weight every weight covers the whole circle, so the doubling ends; an
  // annulus beyond kMostCircleWeights counts as too wide to use.
  const double gap = ModulusGap();
  double eps = gap + std::max(modulus_ * kPi / std::sqrt(pairs), gap / 64);
  double fails = gap, covers = INFINITY, too_wide = INFINITY;
  Annulus trial;
  std::vector<Candidate> scratch;
  for (int round = 0; round < kMostRounds; ++round) {
    if (!List(eps, trial, scratch)) {
      too_wide = eps;
    } else if (Covered(trial, eps)) {
      std::swap(listed_, trial);
      covers = eps;
    } else {
      fails = eps;
    }
    const double above = std::min(covers, too_wide);
    if (std::isfinite(covers) && (covers - fails <= (covers - gap) / 4 || Scanned(listed_, covers) <= kFewScanned))
      break;
    if (!std::isfinite(covers) && std::isfinite(too_wide) && too_wide - fails <= (too_wide - gap) / 256) break;
    eps = std::isfinite(above) ? (fails + above) / 2 : std::min(gap + 2 * (eps - gap), 2 * (modulus_ + most));
  }
  if (!std::isfinite(covers)) {
    bounded_ = true;
    listed_ = Annulus{};
    return;
  }
  eps_ = covers;
  half_window_ = Window(listed_, eps_);
}

// How far from the target's angle a listed weight within eps may lie: asin(eps / R), attained
// at the modulus sqrt(R^2 - eps^2); where no listed weight is that small (inside the states'
// hole, where eps may pass R), at the least modulus r, the half-width of its arc as Covered
// finds it. Widened for rounding.
double CircleStates::Window(const Annulus& annulus, double eps) const {
  if (annulus.Moduli.empty()) return kPi;
  const double least = *std::min_element(annulus.Moduli.begin(), annulus.Moduli.end());
  double half = kPi;
  if (eps < modulus_ && least * least <= modulus_ * modulus_ - eps * eps) {
    half = std::asin(eps / modulus_);
  } else {
    const double gap = std::abs(least - modulus_);
    const double share = (eps - gap) * (eps + gap) / (4 * least * modulus_);
    if (share < 1) half = 2 * std::asin(std::sqrt(std::max(0.0, share)));
  }
  return std::min(kPi, half * (1 + kSlack) + kSlack * 1e-3);
}

// The least | |u v| - R | over every pair: for each state of the shorter list, the other's
// moduli either side of R / modulus.
double CircleStates::ModulusGap() const {
  const std::vector<StateFactor>& phases = states_.phases_;
  const std::vector<StateFactor>& gains = states_.gains_;
  const std::vector<StateFactor>& outer = phases.size() <= gains.size() ? phases : gains;
  const std::vector<StateFactor>& inner = phases.size() <= gains.size() ? gains : phases;
  double gap = INFINITY;
  for (const StateFactor& o : outer) {
    const auto above = std::lower_bound(inner.begin(), inner.end(), modulus_ / o.Modulus,
                                        [](const StateFactor& f, double m) { return f.Modulus < m; });
    if (above != inner.end()) gap = std::min(gap, std::abs(o.Modulus * above->Modulus - modulus_));
    if (above != inner.begin()) gap = std::min(gap, std::abs(o.Modulus * std::prev(above)->Modulus - modulus_));
  }
  return gap * (1 - kSlack);
}

// About how many weights a target's window holds, were they spread evenly round the circle.
double CircleStates::Scanned(const Annulus& annulus, double eps) const {
  return static_cast<double>(annulus.Weights.size()) * Window(annulus, eps) / kPi;
}

// The weights whose modulus lies within eps of the circle's, bucketed by angle; false when there
// would be more than kMostCircleWeights.
bool CircleStates::List(double eps, Annulus& annulus, std::vector<Candidate>& scratch) const {
  const std::vector<StateFactor>& phases = states_.phases_;
  const std::vector<StateFactor>& gains = states_.gains_;
  const bool phases_outer = phases.size() <= gains.size();
  const std::vector<StateFactor>& outer = phases_outer ? phases : gains;
  const std::vector<StateFactor>& inner = phases_outer ? gains : phases;
  const double wide = eps * (1 + kSlack) + kSlack * 1e-3 * (modulus_ + eps);
  const double low = modulus_ - wide, high = modulus_ + wide;
  const auto range = [&](const StateFactor& o) {
    const auto first = std::lower_bound(inner.begin(), inner.end(), low / o.Modulus,
                                        [](const StateFactor& f, double m) { return f.Modulus < m; });
    const auto last = std::upper_bound(first, inner.end(), high / o.Modulus,
                                       [](double m, const StateFactor& f) { return m < f.Modulus; });
    return std::pair(first, last);
  };
  size_t count = 0;
  for (const StateFactor& o : outer) {
    const auto [first, last] = range(o);
    count += static_cast<size_t>(last - first);
    if (count > kMostCircleWeights) return false;
  }
  scratch.clear();
  scratch.reserve(count);
  for (size_t i = 0; i < outer.size(); ++i) {
    const auto [first, last] = range(outer[i]);
    for (auto it = first; it != last; ++it) {
      const int o = static_cast<int>(i), n = static_cast<int>(it - inner.begin());
      const StateFactor& u = phases[static_cast<size_t>(phases_outer ? o : n)];
      const StateFactor& v = gains[static_cast<size_t>(phases_outer ? n : o)];
      scratch.push_back({Wrapped360(u.PhaseDeg + v.PhaseDeg) * kPi / 180, u.Modulus * v.Modulus, u.Weight * v.Weight,
                         phases_outer ? o : n, phases_outer ? n : o});
    }
  }
  const size_t buckets = std::max<size_t>(1, count / 2);
  annulus.Width = kTurn / static_cast<double>(buckets);
  annulus.Starts.assign(buckets + 1, 0);
  const auto bucket = [&](double angle) {
    return std::min(buckets - 1, static_cast<size_t>(angle / annulus.Width));
  };
  for (const Candidate& c : scratch) ++annulus.Starts[bucket(c.Angle) + 1];
  for (size_t b = 0; b < buckets; ++b) annulus.Starts[b + 1] += annulus.Starts[b];
  // Into their buckets, then in order within each: a sort by angle at the cost of many small ones.
  std::vector<Candidate> ordered(count);
  std::vector<unsigned> next(annulus.Starts.begin(), annulus.Starts.end() - 1);
  for (const Candidate& c : scratch) ordered[next[bucket(c.Angle)]++] = c;
  for (size_t b = 0; b < buckets; ++b)
    std::sort(ordered.begin() + annulus.Starts[b], ordered.begin() + annulus.Starts[b + 1],
              [](const Candidate& x, const Candidate& y) { return x.Angle < y.Angle; });
  annulus.Weights.resize(count);
  annulus.Angles.resize(count);
  annulus.Moduli.resize(count);
  annulus.Phases.resize(count);
  annulus.Gains.resize(count);
  for (size_t i = 0; i < count; ++i) {
    const Candidate& c = ordered[i];
    annulus.Weights[i] = c.Weight;
    annulus.Angles[i] = c.Angle;
    annulus.Moduli[i] = c.Modulus;
    annulus.Phases[i] = c.Phase;
    annulus.Gains[i] = c.Gain;
  }
  return true;
}

// Whether every point of the circle lies within eps (a hair less, for rounding) of a listed
// weight. A weight at distance r from the origin covers the arc of half-width h round its own
// angle, where eps^2 - (r - R)^2 = 4 r R sin^2(h / 2) (the law of cosines, in a form that keeps
// its digits when eps is small). The arcs, by start (bucketed, then sorted within a bucket),
// must leave no gap round the circle; those that run past 2 pi cover its start.
bool CircleStates::Covered(const Annulus& annulus, double eps) const {
  const double e = eps * (1 - kSlack);
  const double radius = modulus_;
  const size_t buckets = annulus.Buckets();
  std::vector<std::pair<double, double>> arcs;
  arcs.reserve(annulus.Weights.size());
  std::vector<unsigned> starts(buckets + 1, 0);
  double reach = 0.0;  // covered from 0 by arcs that run past 2 pi
  for (size_t i = 0; i < annulus.Weights.size(); ++i) {
    const double r = annulus.Moduli[i];
    const double gap = std::abs(r - radius);
    if (gap >= e) continue;
    if (r + radius <= e) return true;
    const double share = (e - gap) * (e + gap) / (4 * r * radius);
    if (share >= 1) return true;
    const double half = 2 * std::asin(std::sqrt(share));
    double from = annulus.Angles[i] - half;
    if (from < 0) from += kTurn;
    const double to = from + 2 * half;
    if (to > kTurn) reach = std::max(reach, to - kTurn);
    arcs.emplace_back(from, to);
  }
  const auto bucket = [&](double angle) { return std::min(buckets - 1, static_cast<size_t>(angle / annulus.Width)); };
  for (const auto& arc : arcs) ++starts[bucket(arc.first) + 1];
  for (size_t b = 0; b < buckets; ++b) starts[b + 1] += starts[b];
  std::vector<std::pair<double, double>> ordered(arcs.size());
  std::vector<unsigned> next(starts.begin(), starts.end() - 1);
  for (const auto& arc : arcs) ordered[next[bucket(arc.first)]++] = arc;
  for (size_t b = 0; b < buckets; ++b) {
    const auto first = ordered.begin() + starts[b], last = ordered.begin() + starts[b + 1];
    std::sort(first, last);
    for (auto it = first; it != last; ++it) {
      if (it->first > reach) return false;
      reach = std::max(reach, it->second);
      if (reach >= kTurn) return true;
    }
  }
  return reach >= kTurn;
}

ChosenStates CircleStates::Nearest(double phase_deg) const {
  switch (states_.way_) {
    case ChipStates::Way::Ideal: return Ideal(phase_deg);
    case ChipStates::Way::ContinuousGain: return ContinuousGain(phase_deg);
    case ChipStates::Way::Pairs: break;
  }
  const double angle = Wrapped360(phase_deg) * kPi / 180;
  const std::complex<double> target = std::polar(modulus_, angle);
  return bounded_ ? FromBounds(target) : FromListed(target, angle);
}

// The listed weights within asin(eps / R) of the target's angle.
ChosenStates CircleStates::FromListed(std::complex<double> target, double angle) const {
  double best = std::numeric_limits<double>::infinity();
  size_t chosen = SIZE_MAX;
  const std::vector<int>& p = listed_.Phases;
  const std::vector<int>& g = listed_.Gains;
  const auto code = [&](const std::vector<StateFactor>& list, int index) { return list[static_cast<size_t>(index)].Code; };
  const auto consider = [&](size_t first, size_t last) {
    for (size_t i = first; i < last; ++i) {
      const double d = std::norm(listed_.Weights[i] - target);
      if (d > best * (1 + 3 * kTie)) continue;  // most: clearly farther, and their codes unread
      if (chosen == SIZE_MAX || Preferred(d, code(states_.phases_, p[i]), code(states_.gains_, g[i]), best,
                                          code(states_.phases_, p[chosen]), code(states_.gains_, g[chosen]))) {
        best = d;
        chosen = i;
      }
    }
  };
  // The first weight at or past an angle in [0, 2 pi]: a binary search within the angle's bucket
  // and its neighbours (the weights are in order of angle throughout).
  const size_t buckets = listed_.Buckets(), size = listed_.Weights.size();
  const auto at = [&](double a) {
    if (a <= 0) return size_t{0};
    if (a >= kTurn) return size;
    const size_t b = std::min(buckets - 1, static_cast<size_t>(a / listed_.Width));
    const auto first = listed_.Angles.begin() + listed_.Starts[b > 0 ? b - 1 : 0];
    const auto last = listed_.Angles.begin() + listed_.Starts[std::min(buckets, b + 2)];
    return static_cast<size_t>(std::lower_bound(first, last, a) - listed_.Angles.begin());
  };
  const double half = half_window_, from = angle - half, to = angle + half;
  if (half >= kPi) {
    consider(0, size);
  } else if (from < 0) {
    consider(at(from + kTurn), size);
    consider(0, at(std::nextafter(to, kTurn)));
  } else if (to >= kTurn) {
    consider(at(from), size);
    consider(0, at(std::nextafter(to - kTurn, kTurn)));
  } else {
    consider(at(from), at(std::nextafter(to, kTurn)));
  }
  if (chosen == SIZE_MAX) return FromBounds(target);  // the cover leaves none out; rounding might have
  return states_.Pair(static_cast<size_t>(p[chosen]), static_cast<size_t>(g[chosen]));
}

// Target by target: for each state of the shorter list, the other list's states in order of
// modulus outwards from R / modulus, while ||u v| - R|, which no pair's distance falls below,
// stays within the best distance found.
ChosenStates CircleStates::FromBounds(std::complex<double> target) const {
  if (states_.listed_ideal_phases_) return IdealPhaseFor(target);  // a ring of equal moduli
  const std::vector<StateFactor>& phases = states_.phases_;
  const std::vector<StateFactor>& gains = states_.gains_;
  const bool phases_outer = phases.size() <= gains.size();
  const std::vector<StateFactor>& outer = phases_outer ? phases : gains;
  const std::vector<StateFactor>& inner = phases_outer ? gains : phases;
  double best = std::numeric_limits<double>::infinity();
  int best_p = -1, best_g = -1;
  const auto beyond = [&](double m) {
    return std::abs(m - modulus_) > std::sqrt(best) * (1 + kSlack) + kSlack * 1e-3 * modulus_;
  };
  const auto consider = [&](size_t o, size_t n) {
    const size_t p = phases_outer ? o : n, g = phases_outer ? n : o;
    const double d = std::norm(phases[p].Weight * gains[g].Weight - target);
    if (best_p < 0 || Preferred(d, phases[p].Code, gains[g].Code, best, phases[best_p].Code, gains[best_g].Code)) {
      best = d;
      best_p = static_cast<int>(p);
      best_g = static_cast<int>(g);
    }
  };
  for (size_t o = 0; o < outer.size(); ++o) {
    const double m = outer[o].Modulus;
    const size_t start = static_cast<size_t>(
        std::lower_bound(inner.begin(), inner.end(), modulus_ / m,
                         [](const StateFactor& f, double x) { return f.Modulus < x; }) -
        inner.begin());
    for (size_t n = start; n < inner.size() && !beyond(m * inner[n].Modulus); ++n) consider(o, n);
    for (size_t n = start; n-- > 0 && !beyond(m * inner[n].Modulus);) consider(o, n);
  }
  return states_.Pair(static_cast<size_t>(best_p), static_cast<size_t>(best_g));
}

// Ideal phase states with measured gain states: for each gain state, the phase state nearest in
// angle to the target turned back by the gain state's own phase (all are of modulus 1), while
// the gain state's modulus stays within the best distance of the target's.
ChosenStates CircleStates::IdealPhaseFor(std::complex<double> target) const {
  const std::vector<StateFactor>& gains = states_.gains_;
  const double phase = std::arg(target) * 180 / kPi;
  double best = std::numeric_limits<double>::infinity();
  size_t best_p = 0, best_g = 0;
  for (size_t g = 0; g < gains.size(); ++g) {
    if (std::abs(gains[g].Modulus - modulus_) > std::sqrt(best) * (1 + kSlack)) continue;
    const size_t p = static_cast<size_t>(SetShifter(phase - gains[g].PhaseDeg, states_.phase_bits_).Code);
    const double d = std::norm(states_.phases_[p].Weight * gains[g].Weight - target);
    if (std::isinf(best) || Preferred(d, states_.phases_[p].Code, gains[g].Code, best, states_.phases_[best_p].Code,
                                      gains[best_g].Code)) {
      best = d;
      best_p = p;
      best_g = g;
    }
  }
  return states_.Pair(best_p, best_g);
}

// Ideal phase states: the beam tables' rounding; the ladder's amplitude nearest the projection
// |z| cos d of the target on the chosen phase, or exactly |z| with a continuous attenuator.
ChosenStates CircleStates::Ideal(double phase_deg) const {
  const ShifterSetting shifter = SetShifter(phase_deg, states_.phase_bits_);
  if (states_.gain_bits_ == 0) return {shifter.Code, 0, std::min(modulus_, 1.0), shifter.PhaseDeg};
  double off = Wrapped360(phase_deg) - shifter.PhaseDeg;
  if (off > 180) off -= 360;
  const double projection = modulus_ * std::cos(off * kPi / 180);
  const int deepest = (1 << states_.gain_bits_) - 1;
  const double step = states_.gain_step_db_;
  const double steps = projection > 0 ? -AmplitudeDb(projection) / step : deepest;
  const int around = static_cast<int>(std::clamp(std::floor(steps), 0.0, static_cast<double>(deepest)));
  int code = around;
  double best = std::numeric_limits<double>::infinity();
  const std::vector<StateFactor>& ladder = states_.gains_;  // by code
  for (int k = std::max(0, around - 1); k <= std::min(deepest, around + 2); ++k) {
    const double d = std::abs(ladder[static_cast<size_t>(k)].Modulus - projection);
    if (d < best || (d == best && Even(k) && !Even(code))) {
      best = d;
      code = k;
    }
  }
  return {shifter.Code, code, ladder[static_cast<size_t>(code)].Modulus, shifter.PhaseDeg};
}

// Measured phase states, continuous attenuator: where every state reaches |z|, the nearest in
// angle (the attenuator makes the amplitude exact); else each state at min(1, |z| / a).
ChosenStates CircleStates::ContinuousGain(double phase_deg) const {
  const std::vector<StateFactor>& phases = states_.phases_;
  const double target = Wrapped360(phase_deg);
  const size_t n = phases.size();
  size_t chosen = 0;
  double best = std::numeric_limits<double>::infinity();
  const auto consider = [&](size_t i, double d) {
    if (Preferred(d, phases[i].Code, 0, best, phases[chosen].Code, 0)) {
      best = d;
      chosen = i;
    }
  };
  if (modulus_ <= states_.least_phase_modulus_) {
    const auto apart = [&](size_t i) {
      const double d = std::abs(phases[i].PhaseDeg - target);
      return std::min(d, 360 - d);
    };
    const size_t start = static_cast<size_t>(
        std::lower_bound(phases.begin(), phases.end(), target,
                         [](const StateFactor& f, double x) { return f.PhaseDeg < x; }) -
        phases.begin());
    for (size_t step = 0; step < n; ++step) {
      const size_t i = (start + step) % n;
      if (apart(i) > best) break;
      consider(i, apart(i));
    }
    for (size_t step = 1; step <= n; ++step) {
      const size_t i = (start + n - step) % n;
      if (apart(i) > best) break;
      consider(i, apart(i));
    }
    return {phases[chosen].Code, 0, modulus_, phases[chosen].PhaseDeg};
  }
  const std::complex<double> wanted = std::polar(modulus_, target * kPi / 180);
  for (size_t i = 0; i < n; ++i) {
    const double b = std::min(1.0, modulus_ / phases[i].Modulus);
    consider(i, std::norm(phases[i].Weight * b - wanted));
  }
  return {phases[chosen].Code, 0, phases[chosen].Modulus * std::min(1.0, modulus_ / phases[chosen].Modulus),
          phases[chosen].PhaseDeg};
}
