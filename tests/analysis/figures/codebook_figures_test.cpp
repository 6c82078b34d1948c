#include "analysis/figures/codebook_figures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>

#include "analysis/excitation/codebook_summary.h"
#include "analysis/excitation/hardware_beam_table.h"
#include "analysis/planar_grids.h"

namespace {

constexpr double kPi = std::numbers::pi;

std::vector<std::complex<double>> Steered(const std::vector<double>& phases_deg) {
  std::vector<std::complex<double>> weights;
  for (const double p : phases_deg) weights.push_back(std::polar(1.0, p * kPi / 180));
  return weights;
}

std::vector<std::complex<double>> Times(std::vector<std::complex<double>> weights, std::complex<double> factor) {
  for (auto& w : weights) w *= factor;
  return weights;
}

double Db(double ratio) { return 20 * std::log10(ratio); }

const std::vector<PlanePoint> kGrid = Grid(8, 8, 0.5, 0.5);

TEST(CodebookFiguresTest, TheWantedWeightsThemselvesAddNothing) {
  const auto wanted = Steered(SteeringPhases(kGrid, 30));
  const auto plane = ComparePlaneWeights(kGrid, {}, 30, wanted, wanted);
  ASSERT_TRUE(plane);
  EXPECT_EQ(plane->PointingErrorDeg, 0);
  EXPECT_EQ(plane->GainLossDb, 0);
  EXPECT_FALSE(plane->AddedLobeDb);
  const SpaceDirection beam{40, 30};
  const auto space_wanted = Steered(SpaceSteeringPhases(kGrid, beam));
  const auto space = CompareSpaceWeights(kGrid, beam, space_wanted, space_wanted);
  ASSERT_TRUE(space);
  EXPECT_NEAR(space->PointingErrorDeg, 0, 1e-6);
  EXPECT_NEAR(space->GainLossDb, 0, 1e-12);
  EXPECT_FALSE(space->AddedLobeDb);
}

// Every weight turned by a: the pattern only turns, and the error pattern is |e^{ja} - 1| = 2
// sin(a / 2) times the wanted one; every weight scaled by 1 - d: the peak falls by 1 - d and
// the error pattern is d times the wanted one.
TEST(CodebookFiguresTest, ACommonTurnOrScaleGivesItsClosedForms) {
  const auto wanted = Steered(SteeringPhases(kGrid, 75));
  const SpaceDirection beam{20, 200};
  const auto space_wanted = Steered(SpaceSteeringPhases(kGrid, beam));
  const double a = 10 * kPi / 180, d = 0.05;
  const auto turned = Times(wanted, std::polar(1.0, a));
  const auto plane = ComparePlaneWeights(kGrid, {}, 75, wanted, turned);
  EXPECT_NEAR(plane->PointingErrorDeg, 0, 1e-6);
  EXPECT_NEAR(plane->GainLossDb, 0, 1e-9);
  EXPECT_NEAR(*plane->AddedLobeDb, Db(2 * std::sin(a / 2)), 1e-9);
  const auto space = CompareSpaceWeights(kGrid, beam, space_wanted, Times(space_wanted, std::polar(1.0, a)));
  EXPECT_NEAR(space->PointingErrorDeg, 0, 1e-6);
  EXPECT_NEAR(space->GainLossDb, 0, 1e-9);
  EXPECT_NEAR(*space->AddedLobeDb, Db(2 * std::sin(a / 2)), 1e-9);
  const auto scaled = ComparePlaneWeights(kGrid, {}, 75, wanted, Times(wanted, 1 - d));
  EXPECT_NEAR(scaled->GainLossDb, -Db(1 - d), 1e-9);
  EXPECT_NEAR(*scaled->AddedLobeDb, Db(d), 1e-9);
  const auto space_scaled = CompareSpaceWeights(kGrid, beam, space_wanted, Times(space_wanted, 1 - d));
  EXPECT_NEAR(space_scaled->GainLossDb, -Db(1 - d), 1e-9);
}

// A phase that grows by 360 du per wavelength along X moves the beam from the normal to u = du:
// the pointing error is asin(du).
TEST(CodebookFiguresTest, APhaseSlopeAboveThePlaneMovesThePeakByItsAngle) {
  const double du = 0.03;
  const auto wanted = Steered(SpaceSteeringPhases(kGrid, {0, 0}));
  std::vector<std::complex<double>> tilted;
  for (const PlanePoint& p : kGrid) tilted.push_back(std::polar(1.0, -2 * kPi * p.X * du));
  const auto figures = CompareSpaceWeights(kGrid, {0, 0}, wanted, tilted);
  ASSERT_TRUE(figures);
  EXPECT_NEAR(figures->PointingErrorDeg, std::asin(du) * 180 / kPi, 1e-6);
  EXPECT_NEAR(figures->GainLossDb, 0, 1e-9);  // the turned beam is as strong as the wanted one
}

// The spread over beams: the worst beam and the rms, the lobe's a power mean.
TEST(CodebookSummaryTest, WorstAndRmsOverTheBeams) {
  ChipProfile profile;
  profile.Name = "p";
  const std::vector<PlanePoint> antennas = Grid(2, 1, 0.5, 0.5);
  std::vector<CodebookBeam> beams;
  for (int b = 0; b < 4; ++b) beams.push_back({ArrayBeam::InPlane(b * 90.0), SteeringPhases(antennas, b * 90.0)});
  const Codebook book =
      BuildCodebook(profile, AutoChannels(2, 4).ByAntenna, nullptr, {}, {{1, true}, {1, true}}, beams).Book;
  const double pointing[] = {0.1, -0.4, 0.2, 0.0};
  const std::optional<double> lobes[] = {-30.0, -20.0, std::nullopt, -30.0};
  const BeamPatternFunction stub = [&](const ArrayBeam& beam, const auto&, const auto&) {
    const int b = static_cast<int>(beam.PlaneDirectionDeg / 90);
    return std::optional(BeamPatternFigures{pointing[b], 0.1 * b, lobes[b]});
  };
  const CodebookSummary summary = *SummariseCodebook(book, stub);
  EXPECT_EQ(*summary.PointingError.Worst, 0.4);
  EXPECT_EQ(summary.PointingError.WorstBeam, 1u);
  EXPECT_NEAR(*summary.PointingError.Rms, std::sqrt((0.01 + 0.16 + 0.04) / 4), 1e-15);
  EXPECT_NEAR(*summary.GainLoss.Worst, 0.3, 1e-15);
  EXPECT_EQ(*summary.AddedLobe.Worst, -20.0);
  EXPECT_NEAR(*summary.AddedLobe.Rms, 10 * std::log10((1e-3 + 1e-2 + 0 + 1e-3) / 4), 1e-12);
  const std::string text = SummaryText(book, summary);
  EXPECT_NE(text.find("figure,worst,worst_beam,rms\npointing_error_deg,0.4,1,0.229129\n"), std::string::npos)
      << text;
  EXPECT_NE(text.find("\nadded_lobe_db,-20,1,-25.228787\n"), std::string::npos) << text;
  const std::string beams_text = BeamFiguresText(book, summary);
  EXPECT_NE(beams_text.find("\n2,180,,,0.2,0.2,,"), std::string::npos) << beams_text;
}

// Random steering phases on a 6-bit shifter make errors spread evenly over a step: rms step /
// sqrt 12, worst half a step.
TEST(CodebookSummaryTest, IdealShiftersErrRmsAStepOverRootTwelve) {
  ChipProfile profile;
  profile.Name = "p";
  std::mt19937_64 random(12);
  std::uniform_real_distribution<double> unit(0, 360);
  const std::vector<PlanePoint> antennas = Grid(16, 16, 0.5, 0.5);
  std::vector<CodebookBeam> beams;
  for (int b = 0; b < 50; ++b) {
    std::vector<double> phases;
    for (size_t k = 0; k < antennas.size(); ++k) phases.push_back(unit(random));
    beams.push_back({ArrayBeam::InPlane(b * 7.0), phases});
  }
  const Codebook book = BuildCodebook(profile, AutoChannels(antennas.size(), 4).ByAntenna, nullptr, {},
                                      std::vector<CodebookAntenna>(antennas.size()), beams).Book;
  const CodebookSummary summary = *SummariseCodebook(book, {});
  EXPECT_NEAR(*summary.RmsPhaseError.Rms, 5.625 / std::sqrt(12.0), 0.02);
  EXPECT_LE(*summary.RmsPhaseError.Worst, 2.8125);
  EXPECT_EQ(*summary.RmsAmplitudeError.Worst, 0.0);
  EXPECT_FALSE(summary.PointingError.Worst);  // no pattern asked for
}

TEST(CodebookSummaryTest, TheDefaultPatternFiguresOfA6BitCodebook) {
  ChipProfile profile;
  profile.Name = "p";
  std::vector<CodebookBeam> beams;
  for (double d = 0; d < 360; d += 15) beams.push_back({ArrayBeam::InPlane(d), SteeringPhases(kGrid, d)});
  for (const double theta : {0.0, 30.0})
    beams.push_back({ArrayBeam::Above(theta, 60), SpaceSteeringPhases(kGrid, {theta, 60})});
  const Codebook book = BuildCodebook(profile, AutoChannels(kGrid.size(), 4).ByAntenna, nullptr, {},
                                      std::vector<CodebookAntenna>(kGrid.size()), beams).Book;
  const CodebookSummary summary = *SummariseCodebook(book, ArrayPatternFigures(kGrid, {}));
  // A 6-bit shifter on 64 antennas: a beam points within a small share of its width and loses
  // hundredths of a dB; its lobes come some 30 dB down.
  EXPECT_LT(*summary.PointingError.Worst, 1.0);
  EXPECT_LT(*summary.GainLoss.Worst, 0.1);
  EXPECT_GE(*summary.GainLoss.Worst, 0.0);
  EXPECT_LT(*summary.AddedLobe.Worst, -20.0);
  EXPECT_GT(*summary.AddedLobe.Worst, -60.0);
  for (const BeamFigures& f : summary.Beams) ASSERT_TRUE(f.Pattern);
}

}  // namespace
