/*
 * Checks BuildCodebook, which picks a phase and gain code for every antenna of every beam, against
 * results obtained another way: the older beam table, the drives of DriveAntennas, or a search
 * over all pairs of states. The usual path is positions to steering phases, excitation to
 * amplitudes, AutoChannels to chip slots, and then the build, with an optional calibration. Where
 * offsets matter, the tests recompute what the chip would radiate from the code and the channel's
 * own offset. The rest covers off antennas, paging by beam memory, the text of the exported files
 * and each refusal.
 */
#include "analysis/excitation/codebook.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <sstream>

#include "analysis/excitation/codebook_files.h"
#include "analysis/excitation/excitation.h"
#include "analysis/excitation/hardware_beam_table.h"
#include "analysis/excitation/state_choice.h"
#include "analysis/pattern/half_space_pattern.h"
#include "analysis/planar_grids.h"

namespace {

constexpr double kPi = std::numbers::pi;

// Zero gain bits mean a continuous attenuator, so amplitudes can be met exactly and errors left in
// a test come from the phase steps alone.
ChipProfile Ideal(int phase_bits, int channels = 4, int memory = 121) {
  ChipProfile profile;
  profile.Name = "ideal";
  profile.Channels = channels;
  profile.BeamMemory = memory;
  profile.PhaseBits = phase_bits;
  profile.GainBits = 0;
  return profile;
}

// Carries over the ideal amplitude and the on flag. An antenna that is off keeps its amplitude and
// is told apart by the flag.
std::vector<CodebookAntenna> Amplitudes(const AmplitudePlan& plan) {
  std::vector<CodebookAntenna> antennas;
  for (const AntennaAmplitude& a : plan.Antennas) antennas.push_back({a.Ideal, a.On});
  return antennas;
}

std::vector<CodebookBeam> PlaneBeams(const std::vector<PlanePoint>& antennas, const std::vector<double>& directions) {
  std::vector<CodebookBeam> beams;
  // Each beam holds its own steering phases, one per antenna in the order of the positions, which
  // is the order of the slots and amplitudes as well.
  for (const double d : directions) beams.push_back({ArrayBeam::InPlane(d), SteeringPhases(antennas, d)});
  return beams;
}

std::vector<PlanePoint> Scattered(std::mt19937_64& random, int count) {
  std::uniform_real_distribution<double> unit(-3, 3);
  std::vector<PlanePoint> antennas;
  for (int k = 0; k < count; ++k) antennas.push_back({unit(random), unit(random)});
  return antennas;
}

// Brings an angle into the range above -180 up to 180, so that differences across the wrap compare
// as small: 350 becomes -10, and -190 becomes 170. fmod keeps the sign of its argument, hence a
// correction on both sides.
double Turn(double d) {
  d = std::fmod(d, 360.0);
  if (d > 180) d -= 360;
  if (d <= -180) d += 360;
  return d;
}

// The phase codes of a matrix beam table, direction by direction.
std::vector<std::vector<int>> MatrixCodes(const std::string& table, size_t antennas) {
  std::vector<std::vector<int>> codes;
  std::istringstream lines(table);
  std::string line;
  std::getline(lines, line);  // the header
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    std::string field;
    std::getline(fields, field, ',');  // the direction
    codes.emplace_back();
    // Stops after the given number of antennas, so further columns would be ignored. stoi also
    // takes the -1 written for an antenna that is off.
    for (size_t k = 0; k < antennas && std::getline(fields, field, ','); ++k) codes.back().push_back(std::stoi(field));
  }
  return codes;
}

TEST(CodebookTest, AnIdealProfileGivesTheBeamTablesCodes) {
  const std::vector<PlanePoint> antennas = Grid(8, 8, 0.5, 0.5);
  ArrayExcitation excitation;
  excitation.ArrayTaper = {TaperKind::Taylor, 1, 0, 4, 30};
  excitation.ShifterBits = 6;
  excitation.Antennas.resize(antennas.size());
  // One antenna off in the middle of the array checks that its neighbours keep their own codes and
  // that nothing shifts by one place.
  excitation.Antennas[9].On = false;
  // One-degree steps from 0 to 359 give 360 directions, which the last argument just allows.
  const std::vector<double> directions = *DirectionRange(0, 359, 1, 360);
  const std::vector<std::vector<int>> table =
      MatrixCodes(*BuildBeamTable(antennas, excitation, directions, BeamTableLayout::Matrix), antennas.size());
  const AmplitudePlan plan = PlanAmplitudes(antennas, excitation);
  const CodebookBuild build = BuildCodebook(Ideal(6), AutoChannels(antennas.size(), 4).ByAntenna, nullptr, {28, 25},
                                            Amplitudes(plan), PlaneBeams(antennas, directions));
  ASSERT_TRUE(build.Ok());
  const Codebook& book = build.Book;
  // Without a calibration the channels are alike, and the strongest wanted amplitude sits at the
  // top of the ideal states, so nothing has to be scaled down.
  EXPECT_EQ(book.FullScale, 1.0);
  ASSERT_EQ(table.size(), directions.size());
  for (size_t b = 0; b < directions.size(); ++b)
    for (size_t k = 0; k < antennas.size(); ++k) {
      const ChannelChoice& c = book.At(b, k);
      EXPECT_EQ(c.On, k != 9);
      // The table marks an off antenna with -1 in place of a code, while the codebook keeps a
      // choice with On false. The two cannot be compared as numbers.
      if (k == 9) {
        EXPECT_EQ(table[b][k], -1);
        continue;
      }
      EXPECT_EQ(c.PhaseCode, table[b][k]) << "direction " << directions[b] << " antenna " << k;
      // A continuous attenuator has no codes to choose from; 0 stands in the field.
      EXPECT_EQ(c.GainCode, 0);
      EXPECT_NEAR(c.Amplitude, plan.Antennas[k].Ideal, 1e-15);  // the taper, exactly
      // Exact equality: the realised phase must be the same value SetShifter gives for the
      // steering phase, not merely the same code.
      EXPECT_EQ(c.PhaseDeg, SetShifter(book.SteeringDeg[b * antennas.size() + k], 6).PhaseDeg);
    }
}

// Many random arrays, resolutions and beams in the plane and above it, with the table's
// calibration column the opposite of the chips' measured phase offsets.
TEST(CodebookTest, IdealCodesEqualTheBeamTablesOnRandomArraysAndCalibrations) {
  // A fixed seed, so that a failing trial can be run again; the trial, beam and antenna are
  // printed below.
  std::mt19937_64 random(31337);
  std::uniform_real_distribution<double> unit(0, 1);
  for (int trial = 0; trial < 40; ++trial) {
    const int count = 1 + static_cast<int>(unit(random) * 40);
    const std::vector<PlanePoint> antennas = Scattered(random, count);
    // Covers 1 to 16 bits, the whole range a profile accepts.
    const int bits = 1 + static_cast<int>(unit(random) * 16);
    ArrayExcitation excitation;
    excitation.ShifterBits = bits;
    std::string calibration = "chip,channel,phase_deg,gain_db\n";
    const std::vector<ChannelSlot> slots = AutoChannels(antennas.size(), 8).ByAntenna;
    for (int k = 0; k < count; ++k) {
      // Lies between -360 and 360, the span the calibration reader takes. The same rounded value
      // goes to the excitation and to the text.
      const double phase = std::round((unit(random) * 720 - 360) * 1e6) / 1e6;
      // The opposite sign, because the excitation holds the correction to add while the
      // calibration holds the error the channel makes. With the same sign the codes would differ
      // by twice the offset.
      excitation.Antennas.push_back({1.0, true, -phase});
      std::ostringstream row;
      // Seventeen significant digits bring a double back unchanged from text. A phase changed in
      // its last digits could round to the other code when it lies near the middle between two
      // steps.
      row.precision(17);
      // The gain offset is random, up to 3 dB either way, and must not influence the phase code:
      // the other side of the comparison knows nothing of it.
      row << slots[k].Chip << ',' << slots[k].Channel << ',' << phase << ',' << (unit(random) - 0.5) * 6 << '\n';
      calibration += row.str();
    }
    const ChipCalibrationReading cal = ReadChipCalibration(calibration);
    ASSERT_TRUE(cal.Ok());
    const AmplitudePlan plan = PlanAmplitudes(antennas, excitation);
    std::vector<CodebookBeam> beams;
    std::vector<std::vector<double>> steerings;
    for (int b = 0; b < 30; ++b) {
      // Even beams lie in the plane and odd ones above it, up to 70 degrees from the axis theta is
      // counted from, since the two kinds get their steering phases from different functions.
      if (b % 2 == 0) {
        const double d = unit(random) * 360;
        beams.push_back({ArrayBeam::InPlane(d), SteeringPhases(antennas, d)});
      } else {
        const SpaceDirection s{unit(random) * 70, unit(random) * 360};
        beams.push_back({ArrayBeam::Above(s.ThetaDeg, s.PhiDeg), SpaceSteeringPhases(antennas, s)});
      }
    }
    // The calibration has neither a frequency nor a temperature column, so the operating point
    // given here has no effect on the offsets.
    const CodebookBuild build = BuildCodebook(Ideal(bits, 8), slots, &cal.Calibration, {10, 25}, Amplitudes(plan), beams);
    ASSERT_TRUE(build.Ok());
    for (size_t b = 0; b < beams.size(); ++b) {
      // The same plan and the same steering phases go into both paths, so a difference in code can
      // come only from how calibration and rounding are done.
      const std::vector<AntennaDrive> drives = DriveAntennas(plan, beams[b].SteeringDeg, excitation, true);
      for (int k = 0; k < count; ++k)
        ASSERT_EQ(build.Book.At(b, k).PhaseCode, drives[k].PhaseCode) << "trial " << trial << " beam " << b << " antenna " << k;
    }
  }
}

// The realised weight of a chip whose channels have their own offsets: what the codebook's
// states make through those offsets, at the full scale.
TEST(CodebookTest, CalibrationOffsetsAreAppliedAndUndone) {
  std::mt19937_64 random(4);
  std::uniform_real_distribution<double> unit(0, 1);
  const std::vector<PlanePoint> antennas = Grid(4, 4, 0.5, 0.5);
  const std::vector<ChannelSlot> slots = AutoChannels(antennas.size(), 4).ByAntenna;
  std::string text = "chip,channel,phase_deg,gain_db\n";
  // Phases of up to 350 degrees either way and gains from -3 to 1 dB: large enough that a sign
  // error or a forgotten offset cannot hide within a phase step.
  for (const ChannelSlot& s : slots)
    text += std::to_string(s.Chip) + "," + std::to_string(s.Channel) + "," + std::to_string(unit(random) * 700 - 350) +
            "," + std::to_string(unit(random) * 4 - 3) + "\n";
  const ChipCalibration calibration = ReadChipCalibration(text).Calibration;
  std::vector<CodebookAntenna> amplitudes;
  for (size_t k = 0; k < antennas.size(); ++k) amplitudes.push_back({0.3 + 0.7 * unit(random), true});
  const std::vector<CodebookBeam> beams = PlaneBeams(antennas, {0, 17.5, 90, 200.25, 333});
  // Coarse, fine and finest steps: half a step is 2.8125 degrees at 6 bits, about 0.044 at 12 and
  // about 0.0027 at 16.
  for (const int bits : {6, 12, 16}) {
    const CodebookBuild build = BuildCodebook(Ideal(bits), slots, &calibration, {28, 25}, amplitudes, beams);
    ASSERT_TRUE(build.Ok());
    const Codebook& book = build.Book;
    const ChipStates states(Ideal(bits));
    double worst_phase = 0, worst_amplitude = 0;
    for (size_t b = 0; b < beams.size(); ++b)
      for (size_t k = 0; k < antennas.size(); ++k) {
        // What the chip makes: the code's own phase through the channel's offset.
        const ChannelOffset own = *OffsetAt(calibration, slots[k], {});
        const ChannelChoice& c = book.At(b, k);
        // Recomputed from the code alone, not from the phase the codebook reports, so that the
        // next check can compare the two.
        const double made = c.PhaseCode * 360.0 / (1 << bits) + own.PhaseDeg;
        // The reported phase must include the channel's offset: it is what leaves the chip, not
        // the phase the code stands for.
        EXPECT_NEAR(Turn(made - c.PhaseDeg), 0, 1e-9);
        worst_phase = std::max(worst_phase, std::abs(Turn(made - beams[b].SteeringDeg[k])));
        // The wanted amplitude can be compared without a scale here only as long as the full scale
        // is 1. The attenuator takes up the gain offsets, so what is left is rounding.
        worst_amplitude = std::max(worst_amplitude, std::abs(c.Amplitude - book.WantedAmplitudes[k]));
      }
    EXPECT_LE(worst_phase, 180.0 / (1 << bits) + 1e-9) << bits << " bits";  // within half a step
    EXPECT_GT(worst_phase, 0.5 * 180.0 / (1 << bits)) << bits << " bits";   // and the step does show
    EXPECT_LT(worst_amplitude, 1e-14);  // a continuous attenuator undoes the gains exactly
  }
  // Without the calibration file the same chip's offsets stay in the weights.
  const CodebookBuild uncalibrated = BuildCodebook(Ideal(6), slots, nullptr, {28, 25}, amplitudes, beams);
  // Takes the first beam alone, which is enough to show offsets left uncorrected.
  double worst = 0;
  for (size_t k = 0; k < antennas.size(); ++k) {
    const ChannelOffset own = *OffsetAt(calibration, slots[k], {});
    const ChannelChoice& c = uncalibrated.Book.At(0, k);
    // 5.625 degrees is one step of 6 bits, 360 / 64.
    worst = std::max(worst, std::abs(Turn(c.PhaseCode * 5.625 + own.PhaseDeg - beams[0].SteeringDeg[k])));
  }
  // Rounding to a code accounts for at most 2.8125 degrees, so an error above 20 must come from
  // the offsets.
  EXPECT_GT(worst, 20.0);
}

// Measured states with cross effects and a calibration: every choice of the codebook is the pair
// nearest, over every pair, to the wanted weight at the full scale.
TEST(CodebookTest, MeasuredChoicesAreTheNearestOfEveryPair) {
  std::mt19937_64 random(8);
  std::uniform_real_distribution<double> unit(0, 1);
  ChipProfile profile;
  profile.Name = "measured";
  profile.Channels = 4;
  // 48 states about 7.5 degrees apart, each off by up to 1.5 degrees and losing up to 1.2 dB. The
  // uneven loss means that the nearest phase alone need not belong to the best pair.
  for (int k = 0; k < 48; ++k) profile.PhaseStates.push_back({k, k * 7.5 + (unit(random) - 0.5) * 3, -unit(random) * 1.2});
  // 24 states about half a decibel apart, each turning the phase by up to 3 degrees. Phase and
  // gain codes therefore cannot be chosen one after the other without risk of missing the nearest
  // pair.
  for (int k = 0; k < 24; ++k) profile.GainStates.push_back({k, k * 0.5 + (unit(random) - 0.5) * 0.1, (unit(random) - 0.5) * 6});
  const std::vector<PlanePoint> antennas = Grid(4, 2, 0.5, 0.5);
  const std::vector<ChannelSlot> slots = AutoChannels(antennas.size(), 4).ByAntenna;
  std::string text = "chip,channel,phase_deg,gain_db\n";
  for (const ChannelSlot& s : slots)
    text += std::to_string(s.Chip) + "," + std::to_string(s.Channel) + "," + std::to_string(unit(random) * 40 - 20) +
            "," + std::to_string(unit(random) * 2 - 1) + "\n";
  const ChipCalibration calibration = ReadChipCalibration(text).Calibration;
  std::vector<CodebookAntenna> amplitudes;
  // Amplitudes from 0.1 to 1.1: the strongest need not be 1, so the scale has to come from the
  // build.
  for (size_t k = 0; k < antennas.size(); ++k) amplitudes.push_back({0.1 + unit(random), true});
  std::vector<double> directions;
  for (int b = 0; b < 50; ++b) directions.push_back(unit(random) * 360);
  const CodebookBuild build =
      BuildCodebook(profile, slots, &calibration, {28, 25}, amplitudes, PlaneBeams(antennas, directions));
  ASSERT_TRUE(build.Ok());
  const Codebook& book = build.Book;
  for (size_t b = 0; b < directions.size(); ++b)
    for (size_t k = 0; k < antennas.size(); ++k) {
      const ChannelOffset own = *OffsetAt(calibration, slots[k], {});
      // Decibels of amplitude, hence the division by 20, and degrees turned into radians for
      // polar.
      const std::complex<double> offset = std::polar(std::pow(10.0, own.GainDb / 20), own.PhaseDeg * kPi / 180);
      // The choice is made against the scaled weight. Comparing with the unscaled one would look
      // for a level the chip may be unable to reach.
      const std::complex<double> wanted = book.FullScale * book.Wanted(b, k);
      double best = 1e300;
      std::pair<int, int> nearest;
      // A plain search over 48 x 24 = 1152 pairs. It shares no shortcut with the codebook and so
      // can serve as the reference.
      for (const PhaseState& p : profile.PhaseStates)
        for (const GainState& g : profile.GainStates) {
          const std::complex<double> made =
              offset * std::polar(std::pow(10.0, (p.GainDb - g.AttenuationDb) / 20), (p.PhaseDeg + g.PhaseDeg) * kPi / 180);
          // Distance in the complex plane weighs phase and amplitude errors together; attenuation
          // is subtracted because it is stored as a positive loss.
          const double d = std::abs(made - wanted);
          if (d < best) best = d, nearest = {p.Code, g.Code};
        }
      const ChannelChoice& c = book.At(b, k);
      EXPECT_EQ(std::pair(c.PhaseCode, c.GainCode), nearest) << "beam " << b << " antenna " << k;
      // Checks the realised weight too: with the right codes but an offset left out, the distance
      // would differ from the best one found.
      EXPECT_NEAR(std::abs(book.FullScale * book.Realised(b, k) - wanted), best, 1e-12);
    }
  // Every wanted weight is within reach of every phase state: the full scale is the weakest
  // channel's top, and one channel is at it.
  const double top = ChipStates(profile).FullScale();
  // Will hold the highest level asked of the chip's own states by any channel.
  double highest = 0;
  for (size_t k = 0; k < antennas.size(); ++k) {
    // Dividing by the channel's gain gives what the states themselves must supply: a channel 1 dB
    // weak needs about 1.122 times more from them.
    const double target = book.FullScale * book.WantedAmplitudes[k] /
                          std::pow(10.0, OffsetAt(calibration, slots[k], {})->GainDb / 20);
    EXPECT_LE(target, top * (1 + 1e-15));
    highest = std::max(highest, target);
  }
  // If the highest target stayed below the top, the whole array would give away power for nothing;
  // above it, some channel could not reach its weight.
  EXPECT_NEAR(highest, top, 1e-15);
}

TEST(CodebookTest, AnAntennaOffOrFedNothingGetsTheOffState) {
  // Five bits of 0.5 dB give codes 0 to 31 and a deepest attenuation of 15.5 dB.
  ChipProfile profile = Ideal(6);
  profile.GainBits = 5;
  profile.GainStepDb = 0.5;
  const std::vector<PlanePoint> antennas = Grid(4, 1, 0.5, 0.5);
  const std::vector<ChannelSlot> slots = AutoChannels(4, 4).ByAntenna;
  // In order: full amplitude, on but fed nothing, switched off with an amplitude still set, and
  // half amplitude. The second and third must end alike.
  const std::vector<CodebookAntenna> amplitudes = {{1, true}, {0, true}, {1, false}, {0.5, true}};
  const std::vector<CodebookBeam> beams = PlaneBeams(antennas, {30});
  const Codebook deepest = BuildCodebook(profile, slots, nullptr, {}, amplitudes, beams).Book;
  EXPECT_EQ(deepest.At(0, 1).GainCode, 31);  // no off state: the deepest attenuation
  EXPECT_FALSE(deepest.At(0, 1).On);
  // An antenna that is off still radiates about 0.168 of full amplitude, and the codebook reports
  // this instead of claiming zero.
  EXPECT_NEAR(deepest.At(0, 1).Amplitude, std::pow(10.0, -15.5 / 20), 1e-15);  // which still leaks
  EXPECT_EQ(deepest.At(0, 2).GainCode, 31);
  EXPECT_TRUE(deepest.At(0, 3).On);
  // Half amplitude is 6.02 dB down, and code 12 stands for 12 x 0.5 = 6 dB, nearer than code 13 at
  // 6.5 dB.
  EXPECT_EQ(deepest.At(0, 3).GainCode, 12);  // 6 dB below the strongest, nearest in the plane
  // 32 is the first code past the 5-bit attenuation codes, so it does not clash with them.
  profile.OffCode = 32;
  const Codebook off = BuildCodebook(profile, slots, nullptr, {}, amplitudes, beams).Book;
  EXPECT_EQ(off.At(0, 1).GainCode, 32);
  // Exactly zero: a true off state is taken to let nothing through, unlike the deepest attenuation
  // above.
  EXPECT_EQ(off.At(0, 1).Amplitude, 0.0);
  EXPECT_EQ(off.At(0, 2).GainCode, 32);
}

TEST(CodebookTest, TwoHundredBeamsOnA121BeamChipMakeTwoPages) {
  const std::vector<PlanePoint> antennas = Grid(3, 1, 0.5, 0.5);  // chip 0 has a channel to spare
  std::vector<double> directions;
  for (int b = 0; b < 200; ++b) directions.push_back(b * 1.8);
  const CodebookBuild build = BuildCodebook(Ideal(6), AutoChannels(3, 4).ByAntenna, nullptr, {28, 25},
                                            {{1, true}, {1, true}, {1, true}}, PlaneBeams(antennas, directions));
  ASSERT_TRUE(build.Ok());
  const Codebook& book = build.Book;
  // 200 beams at 121 a page: page 0 is full and page 1 holds the remaining 79.
  EXPECT_EQ(book.Pages(), 2);
  EXPECT_EQ(book.PageOf(120), 0);
  EXPECT_EQ(book.PageOf(121), 1);
  // The memory index starts again at 0 on each page, so beam 121 is told from beam 0 by its page
  // alone.
  EXPECT_EQ(book.IndexOf(121), 0);
  const std::string order = LoadOrderText(book);
  // The last beam, 199, has index 199 - 121 = 78. Both ends of each range are inclusive.
  EXPECT_NE(order.find("\npage,first_beam,last_beam,start_index,stop_index\n0,0,120,0,120\n1,121,199,0,78\n"),
            std::string::npos)
      << order;
  const std::string chip = ChipFileText(book, 0);
  // Compares the part before the column names, so a change to any header line or to their order
  // shows up here.
  EXPECT_EQ(chip.substr(0, chip.find("beam,page")),
            "# profile: ideal\n# chip: 0\n# channels: 4\n# beam_memory: 121\n# frequency_ghz: 28\n"
            "# temperature_c: 25\n# calibration: none\n# beams: 200\n# pages: 2\n");
  // Beam 121 on page 1 at index 0, direction 121 x 1.8 = 217.8. The two empty fields are theta and
  // phi, which a beam in the plane does not have.
  EXPECT_NE(chip.find("\n121,1,0,217.8,,,0,0,"), std::string::npos);
  // Channel 3 has no antenna, so that field stays empty, but the row is still written: each beam
  // programs all four channels of the chip.
  EXPECT_NE(chip.find("\n199,1,78,358.2,,,3,,0,0,0,0,0\n"), std::string::npos);  // the spare channel
  // Nine header lines, one line of column names, and four channel rows for each of the 200 beams.
  EXPECT_EQ(std::count(chip.begin(), chip.end(), '\n'), 9 + 1 + 200 * 4);
}

TEST(CodebookTest, ChipFilesWriteBeamsAboveThePlaneAsThetaAndPhi) {
  const std::vector<PlanePoint> antennas = Grid(2, 1, 0.5, 0.5);
  const SpaceDirection beam{30, 45};
  // The direction is given twice, as the beam's label and as the source of its phases. The build
  // takes the phases as they are, so the two must agree.
  const std::vector<CodebookBeam> beams = {{ArrayBeam::Above(30, 45), SpaceSteeringPhases(antennas, beam)}};
  const Codebook book = BuildCodebook(Ideal(3, 2), AutoChannels(2, 2).ByAntenna, nullptr, {28, 25},
                                      {{1, true}, {1, true}}, beams).Book;
  const std::string chip = ChipFileText(book, 0);
  // Skips the 19 characters of the last column name with its line break, leaving the data rows
  // alone. With 3 bits a step is 45 degrees: 31.82 is nearer to 45 than to 0 and gives code 1, and
  // -31.82 gives code 7, which is 315.
  const std::string rows = chip.substr(chip.find("realised_phase_deg\n") + 19);
  // x = -0.25 and 0.25: steering -/+ 360 * 0.25 sin 30 cos 45 = -/+ 31.82 degrees, 3 bits.
  EXPECT_EQ(rows, "0,0,0,,30,45,0,0,1,0,1,1,45\n0,0,0,,30,45,1,1,7,0,1,1,315\n");
}

TEST(CodebookTest, RefusesWhatItCannotBuild) {
  const std::vector<PlanePoint> antennas = Grid(2, 1, 0.5, 0.5);
  const std::vector<CodebookAntenna> two = {{1, true}, {1, true}};
  // Two antennas share chip 0, on channels 0 and 1. The cases below each spoil one input and leave
  // the rest usable, so that the fault can be put down to it.
  const std::vector<ChannelSlot> slots = AutoChannels(2, 4).ByAntenna;
  const std::vector<CodebookBeam> beams = PlaneBeams(antennas, {10});
  EXPECT_EQ(BuildCodebook(Ideal(6), {}, nullptr, {}, {}, beams).Fault, CodebookFault::NoAntennas);
  EXPECT_EQ(BuildCodebook(Ideal(6), slots, nullptr, {}, two, {}).Fault, CodebookFault::NoBeams);
  // One slot for two amplitudes: the lists are matched by position and must be equally long.
  EXPECT_EQ(BuildCodebook(Ideal(6), {slots[0]}, nullptr, {}, two, beams).Fault, CodebookFault::SlotsMismatch);
  // The profile now has one channel, and the second antenna sits on channel 1, which counts from 0
  // and is therefore past the end.
  EXPECT_EQ(BuildCodebook(Ideal(6, 1), slots, nullptr, {}, two, beams).Fault, CodebookFault::ChannelBeyondChip);
  const ChipCalibration one = ReadChipCalibration("chip,channel,phase_deg,gain_db\n0,0,1,0\n").Calibration;
  const CodebookBuild uncalibrated = BuildCodebook(Ideal(6), slots, &one, {}, two, beams);
  EXPECT_EQ(uncalibrated.Fault, CodebookFault::Uncalibrated);
  // The slot without a calibration row is named, so that a message can tell the user which channel
  // to measure.
  EXPECT_EQ(uncalibrated.Slot, (ChannelSlot{0, 1}));
  std::vector<CodebookBeam> bad = beams;
  bad[0].SteeringDeg[1] = NAN;
  EXPECT_EQ(BuildCodebook(Ideal(6), slots, nullptr, {}, two, bad).Fault, CodebookFault::BadSteering);
  // Removing the spoiled value leaves one phase for two antennas, so this second refusal is about
  // the length and no longer about the NaN.
  bad[0].SteeringDeg.pop_back();
  EXPECT_EQ(BuildCodebook(Ideal(6), slots, nullptr, {}, two, bad).Fault, CodebookFault::BadSteering);
  // One beam more than half the limit, and two antennas a beam, so the number of choices just
  // passes the limit.
  const std::vector<CodebookBeam> many(kMostCodebookChoices / 2 + 1, beams[0]);
  EXPECT_EQ(BuildCodebook(Ideal(6), slots, nullptr, {}, two, many).Fault, CodebookFault::TooManyChoices);
  // The progress callback refuses at its first call, and this is reported as a fault of its own,
  // apart from bad input.
  EXPECT_EQ(BuildCodebook(Ideal(6), slots, nullptr, {}, two, beams, [](size_t, size_t) { return false; }).Fault,
            CodebookFault::Cancelled);
}

}  // namespace
