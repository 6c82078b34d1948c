// Codebooks at the sizes engineers load: 64 chips of 8 channels (a 512-antenna grid with a
// Taylor taper) and 3 000 beams above the plane, for ideal states and for measured tables of up
// to 4 096 states of each kind; then the set written as files, and the summary's pattern
// figures. Median wall time of a few runs, in ms. Last, the summary of an 8 x 8 grid on 16
// four-channel chips with 6-bit phase and 5-bit gain states, steered over theta 0...60 and phi
// 0...355 degrees in 5-degree steps.
//
//   tornavex-codebook-bench [FOLDER]     FOLDER takes the written set (default /tmp)
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "analysis/excitation/codebook.h"
#include "analysis/excitation/codebook_folder.h"
#include "analysis/excitation/codebook_summary.h"
#include "analysis/excitation/excitation.h"
#include "analysis/excitation/state_choice.h"
#include "analysis/figures/codebook_figures.h"
#include "analysis/pattern/half_space_pattern.h"
#include "bench_time.h"

namespace {

// An odd number, so the median is a time that was really measured.
constexpr int kRuns = 3;

// Positions are in wavelengths, half a wavelength apart and centred on the origin: 8 columns run
// from -1.75 to 1.75. Rows are the outer loop, so antenna r * columns + c sits in row r and column
// c.
std::vector<PlanePoint> Grid(int columns, int rows) {
  std::vector<PlanePoint> antennas;
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) antennas.push_back({(c - (columns - 1) / 2.0) * 0.5, (r - (rows - 1) / 2.0) * 0.5});
  return antennas;
}

// Keeps the order of the antennas, which must match the channel slots and the phases of every
// beam, as all three are matched by position in the build.
std::vector<CodebookAntenna> Tapered(const std::vector<PlanePoint>& antennas, const Taper& taper) {
  ArrayExcitation excitation;
  excitation.ArrayTaper = taper;
  std::vector<CodebookAntenna> amplitudes;
  for (const AntennaAmplitude& a : PlanAmplitudes(antennas, excitation).Antennas) amplitudes.push_back({a.Ideal, a.On});
  return amplitudes;
}

// theta 0 once, then theta_step ... theta_most at every phi_step.
std::vector<CodebookBeam> SpaceBeams(const std::vector<PlanePoint>& antennas, double theta_step, double theta_most,
                                     double phi_step) {
  std::vector<CodebookBeam> beams;
  beams.push_back({ArrayBeam::Above(0, 0), SpaceSteeringPhases(antennas, {0, 0})});
  // The 1e-9 absorbs rounding from the repeated additions. Without it the last theta ring could be
  // lost, or a phi just below 360 could repeat the beam at 0. Steps of 60/41 and 360/73 degrees
  // give 41 * 73 + 1 = 2994 beams.
  for (double theta = theta_step; theta <= theta_most + 1e-9; theta += theta_step)
    for (double phi = 0; phi < 360 - 1e-9; phi += phi_step)
      beams.push_back({ArrayBeam::Above(theta, phi), SpaceSteeringPhases(antennas, {theta, phi})});
  return beams;
}

ChipProfile IdealProfile(int channels) {
  ChipProfile profile;
  profile.Name = "ideal 6-bit phase, 5-bit gain";
  profile.Channels = channels;
  profile.BeamMemory = 121;
  profile.PhaseBits = 6;
  profile.GainBits = 5;
  profile.GainStepDb = 0.5;
  return profile;
}

// A vector modulator: I and Q each on a 64-level DAC, 4 096 states filling a square of the
// plane, with a gain error; or phase states near a circle with their own gain ripple.
ChipProfile MeasuredProfile(int phases, int gains, bool vector_modulator) {
  // A fixed seed gives the same table in each run, so times can be compared.
  std::mt19937_64 random(1);
  std::uniform_real_distribution<double> unit(-0.5, 0.5);
  ChipProfile profile = IdealProfile(8);
  profile.Name = "measured";
  // Used only for the modulator, whose state count must be a square for the grid to be complete:
  // 4096 gives a side of 64.
  const int side = static_cast<int>(std::sqrt(phases));
  for (int k = 0; k < phases; ++k) {
    if (vector_modulator) {
      // Maps column and row of the state to -1...1: with a side of 64, index 0 gives (0 - 31.5) /
      // 31.5 = -1 and index 63 gives 1.
      const double i = (k % side - (side - 1) / 2.0) / ((side - 1) / 2.0), q = (k / side - (side - 1) / 2.0) / ((side - 1) / 2.0);
      // The corners of the square have length sqrt(2), so the division puts them at 0 dB before
      // the gain error. The floor of 1e-3, or -60 dB, keeps the logarithm finite if a state falls
      // on the centre.
      const double modulus = std::max(1e-3, std::hypot(i, q) / std::sqrt(2.0));
      profile.PhaseStates.push_back({k, std::atan2(q, i) * 180 / 3.141592653589793, 20 * std::log10(modulus) + 0.1 * unit(random)});
    } else {
      profile.PhaseStates.push_back({k, k * 360.0 / phases + 2 * unit(random), -1.0 + unit(random)});
    }
  }
  // Spreads the gain states evenly over 31.5 dB, in steps of 0.5 dB for 64 states, each with a
  // small gain error and a phase shift of up to 1.5 degrees. An empty or single-state table would
  // not work with the division by gains - 1.
  for (int k = 0; k < gains; ++k)
    profile.GainStates.push_back({k, k * 31.5 / (gains - 1) + 0.02 * unit(random), 3 * unit(random)});
  return profile;
}

void Choices() {
  const std::vector<PlanePoint> antennas = Grid(32, 16);  // 64 chips x 8 channels
  const std::vector<CodebookBeam> beams = SpaceBeams(antennas, 60.0 / 41, 60, 360.0 / 73);  // 2 994 beams
  const std::vector<CodebookAntenna> amplitudes = Tapered(antennas, {TaperKind::Taylor, 1, 0, 4, 30});
  const std::vector<ChannelSlot> slots = AutoChannels(antennas.size(), 8).ByAntenna;
  struct Case {
    const char* name;
    ChipProfile profile;
  };
  // The same antennas and beams go through each profile, so the rows differ only by the chip's
  // states. The second case sets the gain bits to 0 for a continuous gain.
  const Case cases[] = {{"ideal 6 + 5 bits", IdealProfile(8)},
                        {"ideal 6 bits, continuous gain", [] { ChipProfile p = IdealProfile(8); p.GainBits = 0; return p; }()},
                        {"measured 128 x 64", MeasuredProfile(128, 64, false)},
                        {"measured 4096 near a circle x 4096", MeasuredProfile(4096, 4096, false)},
                        {"measured 4096 vector modulator x 4096", MeasuredProfile(4096, 4096, true)},
                        {"measured 4096 vector modulator x 64", MeasuredProfile(4096, 64, true)}};
  std::printf("codebook: %zu antennas on 64 chips, %zu beams (%zu choices), ms (median of %d)\n", antennas.size(),
              beams.size(), antennas.size() * beams.size(), kRuns);
  // A calibration that gives every channel its own gain: no two antennas share a circle of states.
  std::mt19937_64 random(2);
  std::uniform_real_distribution<double> unit(-1, 1);
  // The calibration is made as text and read by the same reader that takes calibration files, one
  // line per slot, with phases within 180 degrees and gains within 1 dB either way.
  std::string text = "chip,channel,phase_deg,gain_db\n";
  for (const ChannelSlot& s : slots)
    text += std::to_string(s.Chip) + "," + std::to_string(s.Channel) + "," + std::to_string(unit(random) * 180) + "," +
            std::to_string(unit(random)) + "\n";
  const ChipCalibration calibration = ReadChipCalibration(text).Calibration;
  std::printf("%-40s %10s %12s %14s %14s\n", "profile", "build", "ns/choice", "annulus/circle", "calibrated");
  for (const Case& c : cases) {
    CodebookBuild build;
    const double calibrated =
        bench::MedianWallMs([&] { build = BuildCodebook(c.profile, slots, &calibration, {28, 25}, amplitudes, beams); }, kRuns);
    // Runs after the calibrated build on purpose: `build` now holds the uncalibrated book, whose
    // full scale and wanted amplitudes are used for the circles below.
    const double ms = bench::MedianWallMs([&] { build = BuildCodebook(c.profile, slots, nullptr, {28, 25}, amplitudes, beams); }, kRuns);
    const ChipStates states(c.profile);
    size_t listed = 0, circles = 0;
    // Takes every 37th antenna, 14 of the 512, as a sample across the taper. The average printed
    // below is a whole-number division.
    for (size_t k = 0; k < antennas.size(); k += 37, ++circles)
      listed += CircleStates(states, build.Book.FullScale * build.Book.WantedAmplitudes[k]).ListedWeights();
    std::printf("%-40s %10.1f %12.1f %14zu %14.1f\n", c.name, ms,
                ms * 1e6 / static_cast<double>(antennas.size() * beams.size()), listed / circles, calibrated);
  }
}

void Files(const std::string& folder) {
  const std::vector<PlanePoint> antennas = Grid(32, 16);
  const std::vector<CodebookBeam> beams = SpaceBeams(antennas, 60.0 / 41, 60, 360.0 / 73);
  const Codebook book = BuildCodebook(IdealProfile(8), AutoChannels(antennas.size(), 8).ByAntenna, nullptr, {28, 25},
                                      Tapered(antennas, {TaperKind::Taylor, 1, 0, 4, 30}), beams).Book;
  // Made without pattern figures and outside the timing, so the write below is timed without the
  // cost of building or summarising.
  const CodebookSummary weights_only = *SummariseCodebook(book, {});
  const double write = bench::MedianWallMs([&] { WriteCodebookFolder(folder + "/tornavex-codebook-bench", book, weights_only); }, kRuns);
  // The pattern figures are computed for the first 300 beams only and in a single run; the
  // division by 300 at the end gives the time per beam, so both numbers must change together.
  std::vector<CodebookBeam> few(beams.begin(), beams.begin() + 300);
  const Codebook part = BuildCodebook(IdealProfile(8), AutoChannels(antennas.size(), 8).ByAntenna, nullptr, {28, 25},
                                      Tapered(antennas, {TaperKind::Taylor, 1, 0, 4, 30}), few).Book;
  const double figures = bench::MedianWallMs([&] { SummariseCodebook(part, ArrayPatternFigures(antennas, {})); }, 1);
  std::printf("\nset of 64 chip files + load order + summary, %zu beams: written in %.1f ms\n", beams.size(), write);
  std::printf("pattern figures above the plane, 512 antennas: %.2f ms a beam\n", figures / 300);
}

void Row(const char* name, const FigureOverBeams& f) {
  // A figure without a value prints as nan instead of being dereferenced.
  std::printf("  %-24s worst %9.4f (beam %3zu)   rms %9.4f\n", name, f.Worst.value_or(NAN), f.WorstBeam, f.Rms.value_or(NAN));
}

void EightByEight() {
  const std::vector<PlanePoint> antennas = Grid(8, 8);
  // Theta 5...60 gives 12 rings of 72 directions, and with the single beam at theta 0 that makes
  // 865.
  const std::vector<CodebookBeam> beams = SpaceBeams(antennas, 5, 60, 5);
  // Only the first entry names its type; the list's element type is deduced from it and the second
  // entry is converted to it.
  for (const auto& [name, taper] : {std::pair{"uniform", Taper{}}, {"Taylor 30 dB", Taper{TaperKind::Taylor, 1, 0, 4, 30}}}) {
    const Codebook book = BuildCodebook(IdealProfile(4), AutoChannels(antennas.size(), 4).ByAntenna, nullptr, {28, 25},
                                        Tapered(antennas, taper), beams).Book;
    // Unlike the summary in Files that goes with the written set, this one is given the pattern
    // figures, which the pointing, gain and lobe rows report on.
    const CodebookSummary s = *SummariseCodebook(book, ArrayPatternFigures(antennas, {}));
    std::printf("\n8 x 8 grid at half a wavelength, 16 four-channel chips, 6-bit phase, 5-bit gain (0.5 dB), %s taper,\n"
                "%zu beams (theta 0...60, phi 0...355, 5-degree steps), %d pages of 121:\n",
                name, book.BeamCount(), book.Pages());
    Row("pointing error, deg", s.PointingError);
    Row("gain loss, dB", s.GainLoss);
    Row("added lobe, dB", s.AddedLobe);
    Row("rms phase error, deg", s.RmsPhaseError);
    Row("rms amplitude error, dB", s.RmsAmplitudeError);
  }
}

}  // namespace

int main(int argc, char** argv) {
  // The folder matters only to Files; the other two parts just print.
  const std::string folder = argc > 1 ? argv[1] : "/tmp";
  Choices();
  Files(folder);
  EightByEight();
  return 0;
}
