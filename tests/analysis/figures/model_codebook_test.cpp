/*
 * Tests the path from an array model and a chip profile to the codebook built from them, and on to
 * the pattern its codes radiate. Each model starts as a steered 4 x 4 grid, then takes a profile
 * and a channel map, and where a test needs them a calibration, a taper or an element. The
 * codebook built from the model turns its wanted drive into a realised one. Expected values are
 * worked out here from state tables and plain sums, or from a second run that differs in one
 * thing. The last test needs no model and checks how a sweep becomes a list of beams.
 */
#include "analysis/figures/model_codebook.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <string>

#include "analysis/excitation/chip_calibration.h"
#include "analysis/excitation/chip_profile.h"
#include "analysis/excitation/hardware_beam_table.h"
#include "analysis/excitation/steering.h"
#include "analysis/figures/realised_pattern.h"
#include "analysis/pattern/realised_drive.h"
#include "analysis/planar_grids.h"

namespace {

constexpr double kPi = std::numbers::pi;

// A 4 x 4 grid read into the model as the table gives it, steered in the plane.
void FillGrid(ArrayModel& model, double steer_deg) {
  const std::vector<PlanePoint> grid = Grid(4, 4, 0.5, 0.5);
  const std::vector<double> phases = SteeringPhases(grid, steer_deg);
  ArrayModel::Batch batch(model);
  model.InsertRows(0, static_cast<int>(grid.size()));
  // Cells are text and std::to_string keeps six decimals, so the model holds rounded positions and
  // phases. An expected value that must agree closely has to come from model.Positions(), not from
  // the grid.
  for (size_t k = 0; k < grid.size(); ++k)
    model.SetRowCells(static_cast<int>(k), std::to_string(grid[k].X), std::to_string(grid[k].Y),
                      std::to_string(phases[k]));
  model.SetBeam(ArrayBeam::InPlane(steer_deg));
}

// A vector modulator's states: measured phases with the gain they also make, and gain states
// that turn the phase a little.
ChipProfile MeasuredProfile() {
  std::string text = "# Tornavex chip profile\nname: measured\nchannels: 4\nbeam-memory: 8\n";
  // The 32 states step by 11.25 degrees round the whole turn, each off by up to 2.5 degrees, with
  // gains between -0.7 and -0.1 dB. State 0 is 0 degrees at -0.7 dB; state 1 is 11.25 + 2.10 =
  // 13.35 degrees at about -0.28 dB.
  for (int k = 0; k < 32; ++k)
    text += "phase-state " + std::to_string(k) + " " + std::to_string(k * 11.25 + 2.5 * std::sin(k)) + " " +
            std::to_string(-0.4 - 0.3 * std::cos(2.0 * k)) + "\n";
  // Attenuation runs from 0 to 11.25 dB and brings 0 to 9 degrees of turn with it, so a gain code
  // cannot be chosen without moving the phase.
  for (int k = 0; k < 16; ++k)
    text += "gain-state " + std::to_string(k) + " " + std::to_string(k * 0.75) + " " + std::to_string(0.6 * k) + "\n";
  const ChipProfileReading reading = ReadChipProfile(text);
  // ASSERT_TRUE returns void and so cannot be used in a function that returns a value; a failed
  // reading is reported here and the caller still runs on.
  EXPECT_TRUE(reading.Ok());
  return reading.Profile;
}

ChipCalibration Offsets(const std::string& rows) {
  // The header is put in front here, so callers pass data rows only, each ended by its own
  // newline.
  const ChipCalibrationReading reading = ReadChipCalibration("chip,channel,phase_deg,gain_db\n" + rows);
  EXPECT_TRUE(reading.Ok());
  return reading.Calibration;
}

std::vector<ChannelMapRow> InOrder(int antennas, int channels) {
  std::vector<ChannelMapRow> rows;
  // Chips are filled one after another: with 4 channels, antenna 6 gets chip 6 / 4 = 1 and channel
  // 6 % 4 = 2.
  for (int k = 0; k < antennas; ++k) rows.push_back({k, {k / channels, k % channels}, k + 2});
  return rows;
}

// The map's channels stay with their antennas as rows come and go: a removed antenna's channel
// falls silent, the others keep theirs and the map no longer matches its file; an antenna added
// since has none, so no codebook is built until the channels are put back.
TEST(ModelCodebookTest, TheMapFollowsItsAntennasAndSaysWhenItNoLongerMatches) {
  ArrayModel model;
  FillGrid(model, 30);
  model.SetChipProfile(MeasuredProfile(), "measured.txt");
  model.SetChannelMapFile(InOrder(16, 4), "map.csv");
  EXPECT_TRUE(ChannelMapStanding(model).Matches);
  ASSERT_TRUE(CurrentBeamCodebook(model).Ok());

  // Row 5 held chip 1, channel 1. The rows after it move up by one, and their channels must move
  // with them rather than stay at the old index.
  model.RemoveRows(5, 1);
  const MapStanding removed = ChannelMapStanding(model);
  EXPECT_TRUE(removed.FromFile);
  EXPECT_FALSE(removed.Matches);
  // A codebook needs a channel for each antenna that is there, not agreement with the file, so it
  // still builds with 15 antennas.
  EXPECT_TRUE(removed.Unwired.empty());
  const ModelCodebook without = CurrentBeamCodebook(model);
  ASSERT_TRUE(without.Ok());
  EXPECT_EQ(without.Book().Slots[5], (ChannelSlot{1, 2})) << "antenna 6 became 5 and kept its channel";
  EXPECT_EQ(without.Book().Slots[4], (ChannelSlot{1, 0}));

  model.InsertRows(5, 1);
  const MapStanding inserted = ChannelMapStanding(model);
  EXPECT_FALSE(inserted.Matches);
  EXPECT_EQ(inserted.Unwired, std::vector<int>{5});
  const ModelCodebook refused = CurrentBeamCodebook(model);
  EXPECT_EQ(refused.Fault, ChipSetupFault::UnwiredAntennas);
  EXPECT_EQ(refused.Unwired, std::vector<int>{5});

  // Slot {1, 1} is the one the removed row had, as 5 / 4 = 1 and 5 % 4 = 1. With it the channels
  // equal those read from the file again, and that alone makes the map match.
  std::vector<std::optional<ChannelSlot>> channels = model.Channels();
  channels[5] = ChannelSlot{1, 1};
  model.SetChannels(channels);
  EXPECT_TRUE(ChannelMapStanding(model).Matches) << "back as read";
  model.SetAutoChannels();
  EXPECT_FALSE(ChannelMapStanding(model).FromFile);
  EXPECT_TRUE(CurrentBeamCodebook(model).Ok());
}

TEST(ModelCodebookTest, WhatIsMissingIsSaidBeforeAnythingIsBuilt) {
  ArrayModel model;
  FillGrid(model, 30);
  // Each step below mends just the fault seen before it, so the next one can show. The order of
  // the calls is therefore part of the test.
  EXPECT_EQ(CurrentBeamCodebook(model).Fault, ChipSetupFault::NoProfile);
  model.SetChipProfile(MeasuredProfile(), "measured.txt");
  EXPECT_EQ(CurrentBeamCodebook(model).Fault, ChipSetupFault::NoMap);
  model.SetAutoChannels();
  model.SetRowCells(3, "x", "0", "0");
  const ModelCodebook faulty = CurrentBeamCodebook(model);
  EXPECT_EQ(faulty.Fault, ChipSetupFault::FaultyRow);
  EXPECT_EQ(faulty.Row, 3);
  model.SetRowCells(3, "0.25", "-0.75", "12");
  ArrayBeam typed = model.Beam();
  typed.Setting = BeamSetting::Typed;
  model.SetBeam(typed);
  EXPECT_EQ(CurrentBeamCodebook(model).Fault, ChipSetupFault::NotSteered) << "a phase typed by hand is no beam";
  // The cells still hold phases of another beam, yet the codebook builds: the check for a steered
  // model looks at the beam's setting, not at whether the phases fit it.
  model.SetBeam(ArrayBeam::Above(20, 10));
  EXPECT_TRUE(CurrentBeamCodebook(model).Ok());
  // Only channel 0 of chip 0 is calibrated, so antenna 1 on {0, 1} is the first without an offset.
  // This fault comes from the build itself and is read from Build, unlike the setup faults above.
  model.SetChipCalibration(Offsets("0,0,10,0\n"), "calibration.csv");
  const ModelCodebook uncalibrated = CurrentBeamCodebook(model);
  EXPECT_EQ(uncalibrated.Build.Fault, CodebookFault::Uncalibrated);
  EXPECT_EQ(uncalibrated.Build.Slot, (ChannelSlot{0, 1}));
}

// The realised pattern is the model's pattern path over the realised weights: the same radius,
// element and all, as the weights worked out from the profile's own states by their codes.
TEST(ModelCodebookTest, TheRealisedPatternIsThePatternOfTheRealisedWeights) {
  ArrayModel model;
  FillGrid(model, 30);
  const ChipProfile profile = MeasuredProfile();
  model.SetChipProfile(profile, "measured.txt");
  model.SetAutoChannels();
  std::string offsets;
  // Every channel gets an offset of its own, from -200 to 355 degrees and from 0 to -0.8 dB, so
  // phases beyond one turn either way are covered and a mixed-up channel would show. Antenna 7 is
  // chip 1, channel 3, with 59 degrees and -0.4 dB.
  for (int k = 0; k < 16; ++k)
    offsets += std::to_string(k / 4) + "," + std::to_string(k % 4) + "," + std::to_string(37.0 * k - 200) + "," +
               std::to_string(-0.2 * (k % 5)) + "\n";
  const ChipCalibration calibration = Offsets(offsets);
  model.SetChipCalibration(calibration, "calibration.csv");
  model.SetTaper({TaperKind::Taylor, 1, 0, 3, 25});
  model.SetDrive(6, {1.0, false, 0.0});
  ElementPattern element;
  element.Kind = ElementKind::Cosine;
  element.Power = 1.5;
  element.BoresightDeg = 60;
  model.SetElement(element);

  const ModelCodebook codebook = CurrentBeamCodebook(model);
  ASSERT_TRUE(codebook.Ok());
  const Codebook& book = codebook.Book();
  const ExcitedPattern pattern = RadiatedPattern(RealisedDrive(DriveOf(model), book, 0), true);

  // The weights from the states' table and the channel's offset, at the full scale the
  // strongest antennas' amplitudes and the weakest phase state's gain allow.
  const AmplitudePlan plan = PlanAmplitudes(model.Positions(), model.Excitation());
  double least_gain_db = 0, strongest = 0;
  for (const PhaseState& p : profile.PhaseStates) least_gain_db = std::min(least_gain_db, p.GainDb);
  for (const AntennaAmplitude& a : plan.Antennas) strongest = std::max(strongest, a.Ideal);
  // Full scale is the largest common level at which each antenna can still reach its amplitude in
  // its weakest phase state. The strongest antenna with a -0.8 dB offset allows 10^((-0.7 - 0.8) /
  // 20) = 0.841; one of half its amplitude would allow twice that and so not bind. Starting from
  // infinity lets the first antenna set the limit, and one without amplitude sets none, which also
  // avoids dividing by zero.
  double full_scale = INFINITY;
  for (size_t k = 0; k < plan.Antennas.size(); ++k) {
    const ChannelOffset own = *OffsetAt(calibration, {static_cast<int>(k / 4), static_cast<int>(k % 4)}, {});
    if (plan.Antennas[k].Ideal > 0)
      full_scale = std::min(full_scale, std::pow(10, (least_gain_db + own.GainDb) / 20) * strongest /
                                            plan.Antennas[k].Ideal);
  }
  std::vector<std::complex<double>> weights;
  for (size_t k = 0; k < plan.Antennas.size(); ++k) {
    const ChannelChoice& c = book.At(0, k);
    const ChannelOffset own = *OffsetAt(calibration, book.Slots[k], {});
    const PhaseState& p = profile.PhaseStates[static_cast<size_t>(c.PhaseCode)];
    const GainState& g = profile.GainStates[static_cast<size_t>(c.GainCode)];
    // Attenuation is subtracted while the state's gain and the channel's offset are added; all
    // three phases add. For antenna 7 with phase code 0 and gain code 2 this gives -0.7 - 1.5 -
    // 0.4 = -2.6 dB and 0 + 1.2 + 59 = 60.2 degrees.
    const double db = p.GainDb - g.AttenuationDb + own.GainDb;
    const double deg = p.PhaseDeg + g.PhaseDeg + own.PhaseDeg;
    weights.push_back(std::polar(std::pow(10, db / 20) / full_scale, deg * kPi / 180));
  }
  EXPECT_EQ(book.At(0, 6).On, false);
  const std::vector<PlanePoint> positions = model.Positions();
  for (int a = 0; a < 360; ++a) {
    const double c = std::cos(a * kPi / 180), s = std::sin(a * kPi / 180);
    std::complex<double> field;
    for (size_t k = 0; k < positions.size(); ++k)
      field += weights[k] * std::polar(1.0, 2 * kPi * (positions[k].X * c + positions[k].Y * s));
    // Sixteen antennas of weight 1 in phase give radius 10 before the element's level is applied.
    // The tolerance is relative at large radii and absolute near a null, where a relative one
    // would ask for too much.
    const double radius = std::abs(field) * 10 / 16 * element.Level(a);
    EXPECT_NEAR(pattern.Radius(a), radius, 1e-12 * (1 + radius)) << a << " degrees";
  }
}

// Drawn in dB below the wanted peak: the realised curve lies at the wanted one where the states
// are fine, and a coarse chip's beam sits near the wanted peak too.
TEST(ModelCodebookTest, TheRealisedCurvesAreBelowTheWantedPeak) {
  ArrayModel model;
  FillGrid(model, 30);
  ChipProfile fine;
  fine.Name = "fine";
  // Sixteen bits give steps of 360 / 65536 = 0.0055 degrees, fine enough for the realised curve to
  // lie on the wanted one.
  fine.PhaseBits = 16;
  fine.GainBits = 0;
  model.SetChipProfile(fine, "fine.txt");
  model.SetAutoChannels();
  for (const ArrayBeam& beam : {ArrayBeam::InPlane(30), ArrayBeam::Above(40, 30)}) {
    // FillGrid wrote the phases of the in-plane beam, so the cells are rewritten for the beam in
    // space; cells and beam must describe the same direction.
    if (beam.Setting == BeamSetting::Space) {
      const std::vector<double> phases = SpaceSteeringPhases(model.Positions(), {40, 30});
      for (int k = 0; k < 16; ++k)
        model.SetRowCells(k, std::to_string(model.Positions()[k].X), std::to_string(model.Positions()[k].Y),
                          std::to_string(phases[k]));
    }
    model.SetBeam(beam);
    const ModelCodebook codebook = CurrentBeamCodebook(model);
    ASSERT_TRUE(codebook.Ok());
    const RealisedCurves curves = SampleRealisedPattern(RealisedDrive(DriveOf(model), codebook.Book(), 0), beam,
                                                        0.5, -60);
    ASSERT_FALSE(curves.AnglesDeg.empty());
    EXPECT_EQ(curves.InPlane, beam.Setting == BeamSetting::Plane);
    // The start of -100 lies below the -60 dB floor, so the first sample always replaces it. Of
    // equal peaks the first is kept.
    double most = -100, worst = 0;
    size_t peak = 0;
    for (size_t i = 0; i < curves.AnglesDeg.size(); ++i) {
      EXPECT_GE(curves.RealisedDb[i], -60);
      if (curves.WantedDb[i] > most) most = curves.WantedDb[i], peak = i;
      // Levels are compared only above -40 dB, because close to a null a tiny phase error makes a
      // large difference in dB.
      if (curves.WantedDb[i] > -40) worst = std::max(worst, std::abs(curves.RealisedDb[i] - curves.WantedDb[i]));
    }
    EXPECT_EQ(most, 0);
    EXPECT_LT(worst, 0.01);
    // The peak lies where the beam points: 30 degrees in the plane, theta 40 on the cut at phi 30.
    EXPECT_NEAR(curves.AnglesDeg[peak], beam.Setting == BeamSetting::Plane ? 30 : 40, 1.0);
  }
}

// Above the plane the realised cut has the array's element in it as the plane has: with one
// element for all, each level is the array factor's plus the element's, up to the one offset
// that puts the peak at 0 dB.
TEST(ModelCodebookTest, TheRealisedCutAboveThePlaneHoldsTheElement) {
  ArrayModel model;
  FillGrid(model, 30);
  ChipProfile fine;
  fine.Name = "fine";
  // Six bits step by 5.625 degrees, so the realised phases are visibly off. That error is in both
  // cuts alike and drops out of their difference.
  fine.PhaseBits = 6;
  fine.GainBits = 0;
  model.SetChipProfile(fine, "fine.txt");
  model.SetAutoChannels();
  const std::vector<double> phases = SpaceSteeringPhases(model.Positions(), {40, 30});
  for (int k = 0; k < 16; ++k)
    model.SetRowCells(k, std::to_string(model.Positions()[k].X), std::to_string(model.Positions()[k].Y),
                      std::to_string(phases[k]));
  const ArrayBeam beam = ArrayBeam::Above(40, 30);
  model.SetBeam(beam);
  // The codebook and drive are made anew on each call, so the second cut sees the element set in
  // between. The floor of -200 dB keeps deep levels from being clipped, which would spoil the
  // differences.
  const auto cut = [&] {
    const ModelCodebook codebook = CurrentBeamCodebook(model);
    EXPECT_TRUE(codebook.Ok());
    return SampleRealisedPattern(RealisedDrive(DriveOf(model), codebook.Book(), 0), beam, 1.0, -200);
  };
  const RealisedCurves alone = cut();
  ElementPattern element;
  element.Kind = ElementKind::Cosine;
  element.Power = 2;
  element.BoresightDeg = 0;
  model.SetElement(element);
  const RealisedCurves with = cut();
  ASSERT_EQ(with.AnglesDeg.size(), alone.AnglesDeg.size());
  std::vector<double> offsets;
  for (size_t i = 0; i < with.AnglesDeg.size(); ++i) {
    // A negative angle on the cut is the far side of the normal: -25 means theta 25 at phi 30 +
    // 180 = 210.
    const double theta = std::fabs(with.AnglesDeg[i]), phi = with.AnglesDeg[i] >= 0 ? 30.0 : 210.0;
    const double element_db = 10 * std::log10(model.ElementField()->At(theta, phi).Power());
    // In a null of the array or of the element the level is mostly rounding error, or minus
    // infinity, so its difference says nothing.
    if (alone.RealisedDb[i] < -100 || element_db < -100) continue;
    offsets.push_back(with.RealisedDb[i] - alone.RealisedDb[i] - element_db);
  }
  ASSERT_GT(offsets.size(), 100u);
  for (double offset : offsets) EXPECT_NEAR(offset, offsets.front(), 1e-6);
  EXPECT_GT(std::fabs(with.RealisedDb.front() - alone.RealisedDb.front()), 1.0);  // the element counts
}

TEST(ModelCodebookTest, BeamsAboveThePlaneTakeTheNormalOnceAndTheBeamTablesPhases) {
  const std::vector<PlanePoint> grid = Grid(4, 4, 0.5, 0.5);
  const auto beams = CodebookBeams({BeamSetting::Space, 0, 60, 5, 0, 355, 5}, grid, 100000);
  ASSERT_TRUE(beams);
  // Theta takes 13 values and phi 72, but at theta 0 every phi is the same direction. That leaves
  // 1 + 12 x 72 = 865 beams instead of 936.
  ASSERT_EQ(beams->size(), 1u + 12u * 72u);
  EXPECT_EQ((*beams)[0].Pointing, ArrayBeam::Above(0, 0));
  EXPECT_EQ((*beams)[1].Pointing, ArrayBeam::Above(5, 0));
  EXPECT_EQ((*beams)[1].SteeringDeg, SteeringPhases(grid, SteeringCosines(SpaceDirection{5, 0})));
  EXPECT_EQ(beams->back().Pointing, ArrayBeam::Above(60, 355));
  // The sweep gives 10, 12.5, 15, 17.5 and 20 degrees: five beams, just the most allowed here,
  // while a limit of 4 refuses the whole sweep below rather than cutting it short.
  const auto plane = CodebookBeams({BeamSetting::Plane, 10, 20, 2.5}, grid, 5);
  ASSERT_TRUE(plane);
  EXPECT_EQ(plane->back().Pointing, ArrayBeam::InPlane(20));
  EXPECT_EQ(plane->back().SteeringDeg, SteeringPhases(grid, 20.0));
  EXPECT_FALSE(CodebookBeams({BeamSetting::Plane, 10, 20, 2.5}, grid, 4)) << "beyond the most";
  EXPECT_FALSE(CodebookBeams({BeamSetting::Space, 0, 95, 5, 0, 10, 5}, grid, 1000)) << "theta beyond 90";
  EXPECT_FALSE(CodebookBeams({BeamSetting::Space, 0, 10, 0, 0, 10, 5}, grid, 1000)) << "no step";
}

}  // namespace
