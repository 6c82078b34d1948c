/*
 * Computes the states of every channel for every beam and the weights they make. BuildCodebook
 * first checks antennas, slots and beams, then reads the channel offsets, fixes the full scale,
 * and only then fills Choices antenna by antenna, grouping those that aim at the same amplitude.
 * The methods of Codebook read the finished tables, which are laid out beam after beam. Each
 * refusal, cancelling included, returns a fresh build, so a partly filled book never leaves.
 */
#include "analysis/excitation/codebook.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

#include "analysis/excitation/excitation.h"
#include "analysis/excitation/state_choice.h"

namespace {

constexpr double kPi = std::numbers::pi;

CodebookBuild Refused(CodebookFault fault, ChannelSlot slot = {}, size_t beam = 0) {
  CodebookBuild build;
  build.Fault = fault;
  build.Slot = slot;
  build.Beam = beam;
  return build;
}

// Beams and steering checked before anything is computed: the choice rounds phases to codes.
CodebookFault CheckBeams(const std::vector<CodebookBeam>& beams, size_t antennas, size_t& bad) {
  if (beams.empty()) return CodebookFault::NoBeams;
  // Divides instead of multiplying so that huge counts cannot overflow; `antennas` must not be 0.
  // With 512 antennas up to 8192 beams pass.
  if (beams.size() > kMostCodebookChoices / antennas) return CodebookFault::TooManyChoices;
  // The caller's `bad` is the loop counter itself, so on a refusal it already holds the index of
  // the failing beam.
  for (bad = 0; bad < beams.size(); ++bad) {
    const std::vector<double>& steering = beams[bad].SteeringDeg;
    const BeamSetting setting = beams[bad].Pointing.Setting;
    if ((setting != BeamSetting::Plane && setting != BeamSetting::Space) || steering.size() != antennas ||
        !std::all_of(steering.begin(), steering.end(), [](double s) { return std::isfinite(s) && std::abs(s) < 1e9; }))
      return CodebookFault::BadSteering;
  }
  return CodebookFault::None;
}

}  // namespace

int Codebook::Pages() const {
  const size_t memory = static_cast<size_t>(Profile.BeamMemory);
  // Rounds up: with a memory of 121, 121 beams give 241 / 121 = 1 page and 122 give 242 / 121 = 2.
  // BeamMemory must be at least 1.
  return static_cast<int>((BeamCount() + memory - 1) / memory);
}

std::complex<double> Codebook::Wanted(size_t beam, size_t antenna) const {
  return std::polar(WantedAmplitudes[antenna], SteeringDeg[beam * Antennas() + antenna] * kPi / 180);
}

// The stored choice already includes the channel's offset and the division by the full scale, so
// this compares directly with Wanted.
std::complex<double> Codebook::Realised(size_t beam, size_t antenna) const {
  const ChannelChoice& c = At(beam, antenna);
  return std::polar(c.Amplitude, c.PhaseDeg * kPi / 180);
}

std::vector<int> Codebook::Chips() const {
  std::vector<int> chips;
  for (const ChannelSlot& slot : Slots) chips.push_back(slot.Chip);
  // unique drops only neighbouring repeats, so the sort has to come first.
  std::sort(chips.begin(), chips.end());
  chips.erase(std::unique(chips.begin(), chips.end()), chips.end());
  return chips;
}

CodebookBuild BuildCodebook(const ChipProfile& profile, const std::vector<ChannelSlot>& slots,
                            const ChipCalibration* calibration, CalibrationPoint conditions,
                            const std::vector<CodebookAntenna>& antennas, const std::vector<CodebookBeam>& beams,
                            const std::function<bool(size_t, size_t)>& progress) {
  const size_t n = antennas.size();
  // Must come before CheckBeams, which divides by the number of antennas.
  if (n == 0) return Refused(CodebookFault::NoAntennas);
  if (slots.size() != n) return Refused(CodebookFault::SlotsMismatch);
  size_t bad_beam = 0;
  if (const CodebookFault fault = CheckBeams(beams, n, bad_beam); fault != CodebookFault::None)
    return Refused(fault, {}, bad_beam);

  CodebookBuild build;
  Codebook& book = build.Book;
  book.Profile = profile;
  book.Slots = slots;
  book.Conditions = conditions;
  book.Calibrated = calibration != nullptr;
  std::vector<ChannelOffset> offsets(n);
  // The point is held within the measured range once, before the loop, so all channels are read at
  // the same conditions.
  if (calibration) book.Calibration = HoldWithinMeasured(*calibration, conditions);
  for (size_t k = 0; k < n; ++k) {
    if (slots[k].Channel < 0 || slots[k].Channel >= profile.Channels || slots[k].Chip < 0)
      return Refused(CodebookFault::ChannelBeyondChip, slots[k]);
    if (!calibration) continue;
    const std::optional<ChannelOffset> offset = OffsetAt(*calibration, slots[k], book.Calibration.Used);
    if (!offset) return Refused(CodebookFault::Uncalibrated, slots[k]);
    offsets[k] = *offset;
  }

  // The wanted amplitudes over the strongest, and the full scale every channel reaches.
  const ChipStates states(profile);
  std::vector<double> gains(n);
  double strongest = 0.0;
  for (size_t k = 0; k < n; ++k) {
    // An antenna that is off, or whose amplitude is not finite, counts as 0 and is treated as
    // silent from here on.
    const double a = antennas[k].On && std::isfinite(antennas[k].Amplitude) ? std::abs(antennas[k].Amplitude) : 0.0;
    book.WantedAmplitudes.push_back(a);
    strongest = std::max(strongest, a);
    gains[k] = std::pow(10.0, offsets[k].GainDb / 20);
  }
  double full_scale = INFINITY;
  for (size_t k = 0; k < n; ++k) {
    double& t = book.WantedAmplitudes[k];
    t = strongest > 0 ? t / strongest : 0.0;
    // The weakest channel for its target sets the scale. With S = 1, gains 1 and 0.5 and targets 1
    // and 0.8, the ratios are 1 and 0.625, so F = 0.625.
    if (t > 0) full_scale = std::min(full_scale, states.FullScale() * gains[k] / t);
  }
  book.FullScale = std::isfinite(full_scale) ? full_scale : states.FullScale();  // nothing fed: any

  for (const CodebookBeam& beam : beams) {
    book.Beams.push_back(beam.Pointing);
    book.SteeringDeg.insert(book.SteeringDeg.end(), beam.SteeringDeg.begin(), beam.SteeringDeg.end());
  }
  book.Choices.resize(beams.size() * n);

  // Antennas whose targets share a modulus share one prepared circle of states.
  std::map<double, std::vector<size_t>> circles;
  // The key is the amplitude the states themselves must make, 0.625 and 1 in the example above.
  // Only exactly equal values share a circle.
  for (size_t k = 0; k < n; ++k)
    if (book.WantedAmplitudes[k] > 0) circles[book.FullScale * book.WantedAmplitudes[k] / gains[k]].push_back(k);
  // Puts back the channel's offset that the search took out: a state of amplitude 1 at gain 0.5
  // and F = 0.625 gives 0.8, the target.
  const auto realise = [&](size_t k, const ChosenStates& s, bool on) {
    return ChannelChoice{s.PhaseCode, s.GainCode, on, s.Amplitude * gains[k] / book.FullScale,
                         Wrapped360(s.PhaseDeg + offsets[k].PhaseDeg)};
  };
  const ChosenStates off = states.Off();
  book.Unused = {off.PhaseCode, off.GainCode, false, 0.0, 0.0};
  size_t done = 0;
  // Silent antennas get the same choice in every beam. `done` runs on into the next loop, so
  // progress ends at n.
  for (size_t k = 0; k < n; ++k) {
    if (book.WantedAmplitudes[k] > 0) continue;
    const ChannelChoice silent = realise(k, off, false);
    for (size_t b = 0; b < beams.size(); ++b) book.Choices[b * n + k] = silent;
    if (progress && !progress(++done, n)) return Refused(CodebookFault::Cancelled);
  }
  for (const auto& [modulus, members] : circles) {
    // Prepared once per modulus and searched for every beam of every member.
    const CircleStates circle(states, modulus);
    for (const size_t k : members) {
      // The search is for the steering less the channel's own phase, which realise adds back:
      // steering 90 and offset 20 look for 70; a 6-bit ideal state gives 67.5, realised as 87.5.
      for (size_t b = 0; b < beams.size(); ++b)
        book.Choices[b * n + k] = realise(k, circle.Nearest(beams[b].SteeringDeg[k] - offsets[k].PhaseDeg), true);
      if (progress && !progress(++done, n)) return Refused(CodebookFault::Cancelled);
    }
  }
  return build;
}
