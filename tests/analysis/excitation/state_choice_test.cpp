#include "analysis/excitation/state_choice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <limits>
#include <numbers>
#include <random>

#include "analysis/excitation/excitation.h"

namespace {

constexpr double kPi = std::numbers::pi;

// Every pair a profile allows, with its weight computed in one step from the profile's numbers
// (not as the chooser multiplies its factors).
struct Pair {
  int PhaseCode;
  int GainCode;
  std::complex<double> Weight;
};

std::vector<Pair> EveryPair(const ChipProfile& profile) {
  std::vector<PhaseState> phases = profile.PhaseStates;
  if (profile.IdealPhase())
    for (int k = 0; k < (1 << profile.PhaseBits); ++k) phases.push_back({k, k * 360.0 / (1 << profile.PhaseBits), 0});
  std::vector<GainState> gains = profile.GainStates;
  if (profile.IdealGain())
    for (int k = 0; k < (1 << profile.GainBits); ++k) gains.push_back({k, k * profile.GainStepDb, 0});
  std::vector<Pair> pairs;
  for (const PhaseState& p : phases)
    for (const GainState& g : gains)
      pairs.push_back({p.Code, g.Code,
                       std::polar(std::pow(10.0, (p.GainDb - g.AttenuationDb) / 20), (p.PhaseDeg + g.PhaseDeg) * kPi / 180)});
  return pairs;
}

std::complex<double> WeightOf(const ChosenStates& s) { return std::polar(s.Amplitude, s.PhaseDeg * kPi / 180); }

// The chosen pair is the nearest of all: its distance is the least, and where no other pair
// comes within rounding of it, its codes are that pair's.
void ExpectNearest(const std::vector<Pair>& pairs, const ChosenStates& chosen, std::complex<double> target) {
  double best = std::numeric_limits<double>::infinity(), second = best;
  const Pair* nearest = nullptr;
  double chosen_distance = -1;
  for (const Pair& p : pairs) {
    const double d = std::abs(p.Weight - target);
    if (p.PhaseCode == chosen.PhaseCode && p.GainCode == chosen.GainCode) chosen_distance = d;
    if (d < best) {
      second = best;
      best = d;
      nearest = &p;
    } else if (d < second) {
      second = d;
    }
  }
  ASSERT_GE(chosen_distance, 0) << "the chosen codes are no pair of the profile";
  const double rounding = 1e-12 * (std::abs(target) + 1);
  EXPECT_LE(chosen_distance, best + rounding);
  if (second - best > 1e-9 * (std::abs(target) + 1)) {
    EXPECT_EQ(chosen.PhaseCode, nearest->PhaseCode);
    EXPECT_EQ(chosen.GainCode, nearest->GainCode);
  }
  EXPECT_NEAR(std::abs(WeightOf(chosen) - nearest->Weight), 0.0, 1e-9 + (best + rounding) * 2);
}

// A measured profile: phase states of a vector modulator (scattered in amplitude and phase, or
// near a circle), gain states with their own phase shift.
ChipProfile Measured(std::mt19937_64& random, int phases, int gains, bool scattered) {
  std::uniform_real_distribution<double> unit(0, 1);
  ChipProfile profile;
  profile.Name = "measured";
  for (int k = 0; k < phases; ++k) {
    const double phase = scattered ? unit(random) * 360 : k * 360.0 / phases + (unit(random) - 0.5) * 4;
    const double gain = scattered ? -unit(random) * 20 : -unit(random) * 1.5;
    profile.PhaseStates.push_back({3 * k + 1, phase, gain});
  }
  for (int k = 0; k < gains; ++k)
    profile.GainStates.push_back({k, k * 0.5 + (unit(random) - 0.5) * 0.2, (unit(random) - 0.5) * 8});
  return profile;
}

std::complex<double> Target(double modulus, double phase_deg) { return std::polar(modulus, SetShifter(phase_deg, 0).PhaseDeg * kPi / 180); }

TEST(StateChoiceTest, MeasuredStatesAreTheNearestPairOfAll) {
  std::mt19937_64 random(20240611);
  std::uniform_real_distribution<double> unit(0, 1);
  for (int profile_case = 0; profile_case < 24; ++profile_case) {
    const int phases = 2 + static_cast<int>(unit(random) * 70);
    const int gains = 2 + static_cast<int>(unit(random) * 40);
    const ChipProfile profile = Measured(random, phases, gains, profile_case % 3 == 0);
    const ChipStates states(profile);
    const std::vector<Pair> pairs = EveryPair(profile);
    // Moduli at the full scale, inside it, at the deep end and beyond any state.
    for (const double modulus : {states.FullScale(), states.FullScale() * unit(random), 1e-4 * unit(random) + 1e-7, 3.0}) {
      const CircleStates circle(states, modulus);
      for (int beam = 0; beam < 60; ++beam) {
        const double phase = unit(random) * 720 - 360;
        SCOPED_TRACE(testing::Message() << "profile " << profile_case << " modulus " << modulus << " phase " << phase);
        const ChosenStates chosen = circle.Nearest(phase);
        ExpectNearest(pairs, chosen, Target(modulus, phase));
        EXPECT_EQ(chosen, states.Nearest(modulus, phase));
      }
    }
  }
}

// A vector modulator's states fill a square of the plane, densest along its axes and diagonals:
// the annulus is uneven round the circle and its windows cross many buckets.
TEST(StateChoiceTest, AVectorModulatorsStatesAreTheNearestPairOfAll) {
  std::mt19937_64 random(77);
  std::uniform_real_distribution<double> unit(0, 1);
  ChipProfile profile;
  profile.Name = "vector modulator";
  const int side = 32;
  for (int k = 0; k < side * side; ++k) {
    const double i = (k % side - (side - 1) / 2.0) / ((side - 1) / 2.0), q = (k / side - (side - 1) / 2.0) / ((side - 1) / 2.0);
    profile.PhaseStates.push_back({k, std::atan2(q, i) * 180 / kPi, 20 * std::log10(std::hypot(i, q) / std::sqrt(2.0))});
  }
  for (int k = 0; k < 64; ++k) profile.GainStates.push_back({k, k * 0.5, (unit(random) - 0.5) * 4});
  const ChipStates states(profile);
  const std::vector<Pair> pairs = EveryPair(profile);
  for (const double modulus : {0.7, 0.31, 0.05, 0.004}) {
    const CircleStates circle(states, modulus);
    for (int beam = 0; beam < 150; ++beam) {
      const double phase = beam < 20 ? beam * 45.0 : unit(random) * 360;  // on the axes and diagonals too
      SCOPED_TRACE(testing::Message() << "modulus " << modulus << " phase " << phase);
      ExpectNearest(pairs, circle.Nearest(phase), Target(modulus, phase));
    }
  }
}

TEST(StateChoiceTest, IdealPhaseAndGainLaddersAreTheNearestPair) {
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> unit(0, 1);
  for (const auto& [phase_bits, gain_bits, step] : {std::tuple{1, 1, 3.0}, {3, 2, 1.0}, {6, 5, 0.5}, {4, 6, 0.25}}) {
    ChipProfile ideal;
    ideal.Name = "ideal";
    ideal.PhaseBits = phase_bits;
    ideal.GainBits = gain_bits;
    ideal.GainStepDb = step;
    // The same ladders listed as measured states take the general search.
    ChipProfile listed = ideal;
    for (int k = 0; k < (1 << phase_bits); ++k) listed.PhaseStates.push_back({k, k * 360.0 / (1 << phase_bits), 0});
    for (int k = 0; k < (1 << gain_bits); ++k) listed.GainStates.push_back({k, k * step, 0});
    const std::vector<Pair> pairs = EveryPair(ideal);
    const ChipStates closed(ideal), searched(listed);
    for (int i = 0; i < 400; ++i) {
      const double modulus = std::pow(10.0, -unit(random) * (1 << gain_bits) * step / 20 - 0.01);
      const double phase = unit(random) * 360;
      SCOPED_TRACE(testing::Message() << phase_bits << " bits, modulus " << modulus << " phase " << phase);
      const ChosenStates a = closed.Nearest(modulus, phase);
      ExpectNearest(pairs, a, Target(modulus, phase));
      ExpectNearest(pairs, searched.Nearest(modulus, phase), Target(modulus, phase));
      EXPECT_EQ(a.PhaseCode, SetShifter(phase, phase_bits).Code);
    }
  }
}

TEST(StateChoiceTest, IdealPhaseWithContinuousGainRoundsAsTheBeamTables) {
  std::mt19937_64 random(99);
  std::uniform_real_distribution<double> unit(-1000, 1000);
  for (int bits = 1; bits <= 16; ++bits) {
    ChipProfile profile;
    profile.Name = "ideal";
    profile.PhaseBits = bits;
    const ChipStates states(profile);
    const CircleStates circle(states, 0.37);
    const double step = 360.0 / (1 << bits);
    // Random phases and exact ties half a step off a state, both signs.
    std::vector<double> phases;
    for (int i = 0; i < 200; ++i) phases.push_back(unit(random));
    for (int k = -6; k < 6; ++k) phases.push_back((k + 0.5) * step);
    for (const double phase : phases) {
      const ChosenStates chosen = circle.Nearest(phase);
      const ShifterSetting expected = SetShifter(phase, bits);
      EXPECT_EQ(chosen.PhaseCode, expected.Code) << bits << " bits, " << phase;
      EXPECT_EQ(chosen.PhaseDeg, expected.PhaseDeg);
      EXPECT_EQ(chosen.GainCode, 0);
      EXPECT_EQ(chosen.Amplitude, 0.37);  // a continuous attenuator sets the wanted amplitude
    }
  }
}

TEST(StateChoiceTest, MeasuredPhaseWithContinuousGainTakesTheNearestPhase) {
  std::mt19937_64 random(5);
  std::uniform_real_distribution<double> unit(0, 1);
  ChipProfile profile = Measured(random, 100, 2, true);
  profile.GainStates.clear();
  profile.GainBits = 0;
  const ChipStates states(profile);
  double weakest = 1;
  for (const PhaseState& s : profile.PhaseStates) weakest = std::min(weakest, std::pow(10.0, s.GainDb / 20));
  EXPECT_DOUBLE_EQ(states.FullScale(), weakest);
  for (int i = 0; i < 500; ++i) {
    const double phase = unit(random) * 360;
    const double modulus = states.FullScale() * unit(random);
    const ChosenStates chosen = states.Nearest(modulus, phase);
    double nearest = 360;
    for (const PhaseState& s : profile.PhaseStates) {
      const double d = std::abs(SetShifter(s.PhaseDeg - phase, 0).PhaseDeg - 180);
      nearest = std::min(nearest, 180 - d);
    }
    const double d = std::abs(SetShifter(chosen.PhaseDeg - phase, 0).PhaseDeg - 180);
    EXPECT_NEAR(180 - d, nearest, 1e-12);
    EXPECT_EQ(chosen.Amplitude, modulus);
    EXPECT_EQ(chosen.GainCode, 0);
  }
  // Beyond every state's reach, the nearest with the attenuator fully open.
  ChipProfile open = profile;
  open.GainBits = 0;
  const ChipStates wide(open);
  ChipProfile as_pairs = open;
  as_pairs.GainStates = {{0, 0, 0}};
  const std::vector<Pair> pairs = EveryPair(as_pairs);
  for (int i = 0; i < 50; ++i) {
    const double phase = unit(random) * 360;
    const ChosenStates chosen = wide.Nearest(2.0, phase);
    EXPECT_LE(chosen.Amplitude, 1.0);
    double best = 1e9;
    for (const Pair& p : pairs) best = std::min(best, std::abs(p.Weight - Target(2.0, phase)));
    EXPECT_NEAR(std::abs(WeightOf(chosen) - Target(2.0, phase)), best, 1e-12);
  }
}

TEST(StateChoiceTest, TiesGoToTheEvenCode) {
  ChipProfile profile;
  profile.Name = "square";
  profile.PhaseStates = {{0, 0, 0}, {1, 90, 0}, {2, 180, 0}, {3, 270, 0}};
  profile.GainStates = {{0, 0, 0}, {1, 6, 0}};
  const ChipStates states(profile);
  EXPECT_EQ(states.Nearest(1, 45).PhaseCode, 0);
  EXPECT_EQ(states.Nearest(1, 135).PhaseCode, 2);
  EXPECT_EQ(states.Nearest(1, 225).PhaseCode, 2);
  EXPECT_EQ(states.Nearest(1, 315).PhaseCode, 0);
  // Two gain states equally near: the even code.
  ChipProfile twins = profile;
  twins.GainStates = {{5, 1, 0}, {8, 1, 0}, {9, 20, 0}};
  EXPECT_EQ(ChipStates(twins).Nearest(0.5, 90).GainCode, 8);
}

// Over a million pairs on one ring at 0 dB and a target at -60 dB: every pair lies as far from
// it, an annulus that covers would hold them all, and the search goes target by target, with
// both lists measured and with ideal phase states.
TEST(StateChoiceTest, StatesFarFromEveryTargetAreSearchedTargetByTarget) {
  ChipProfile measured;
  measured.Name = "far";
  for (int k = 0; k < 4096; ++k) measured.PhaseStates.push_back({k, k * 360.0 / 4096 + 0.01 * (k % 7), 0});
  for (int k = 0; k < 300; ++k) measured.GainStates.push_back({k, 0, 0.001 * k});
  ChipProfile ideal_phase = measured;
  ideal_phase.PhaseStates.clear();
  ideal_phase.PhaseBits = 12;
  for (const ChipProfile& profile : {measured, ideal_phase}) {
    const ChipStates states(profile);
    const CircleStates circle(states, 1e-3);
    EXPECT_EQ(circle.ListedWeights(), 0u);
    const std::vector<Pair> pairs = EveryPair(profile);
    for (const double phase : {0.0, 33.3, 181.0, 359.99}) ExpectNearest(pairs, circle.Nearest(phase), Target(1e-3, phase));
  }
}

TEST(StateChoiceTest, OffIsTheOffStateOrTheDeepestAttenuation) {
  ChipProfile profile;
  profile.Name = "off";
  profile.PhaseStates = {{7, 10, -1}, {3, 20, -2}};
  profile.GainStates = {{0, 0, 0}, {5, 30, 4}, {6, 30, 2}, {9, 12, 0}};
  const ChosenStates deepest = ChipStates(profile).Off();
  EXPECT_EQ(deepest.PhaseCode, 3);  // the lowest phase code
  EXPECT_EQ(deepest.GainCode, 6);   // of the two deepest, the even code
  EXPECT_NEAR(deepest.Amplitude, std::pow(10.0, -32.0 / 20), 1e-15);
  EXPECT_NEAR(deepest.PhaseDeg, 22, 1e-12);
  profile.OffCode = 40;
  EXPECT_EQ(ChipStates(profile).Off(), (ChosenStates{3, 40, 0.0, 0.0}));
  ChipProfile ideal;
  ideal.PhaseBits = 6;
  ideal.GainBits = 5;
  ideal.GainStepDb = 0.5;
  EXPECT_EQ(ChipStates(ideal).Off().GainCode, 31);
  ideal.GainBits = 0;
  EXPECT_EQ(ChipStates(ideal).Off(), (ChosenStates{0, 0, 0.0, 0.0}));
}

}  // namespace
