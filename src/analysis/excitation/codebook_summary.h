// How near the codebook's realised weights come to the wanted ones, beam by beam and over the
// whole codebook.
//
// Per beam, over the antennas that are on with an amplitude above 0:
// - rms phase error: sqrt(mean(d^2)), d = arg(realised) - arg(wanted) in (-180, 180] degrees;
// - rms amplitude error: sqrt(mean(e^2)), e = 20 log10(|realised| / |wanted|) dB;
// - from the pattern, by a function the caller gives (the array's evaluator; a default in
//   figures/codebook_figures.h): the pointing error, the gain lost at the peak (> 0: lost) and
//   the highest lobe the states add, the level of the error pattern of (realised - wanted)
//   below the wanted peak.
// Over the codebook, for each figure: the worst beam (the largest error, loss or lobe; a
// pointing error by its size) and the rms over the beams, sqrt(mean(x^2)); for the lobe the
// power mean, 10 log10(mean(10^(L / 10))), a beam with no lobe added counting as no power.
//
// summary.csv: the key lines, then figure,worst,worst_beam,rms and a row per figure (empty
// fields where there is no value). beams.csv: the key lines, then
// beam,direction,theta,phi,pointing_error_deg,gain_loss_db,added_lobe_db,rms_phase_error_deg,rms_amplitude_error_db.
#pragma once

#include <complex>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "analysis/excitation/codebook.h"

struct BeamPatternFigures {
  double PointingErrorDeg = 0.0;
  double GainLossDb = 0.0;
  std::optional<double> AddedLobeDb;  // none when realised and wanted weights are the same
};

// The pattern's figures of the realised weights against the wanted ones, both per antenna in
// the table's order; none when the pattern has no peak to compare. The antennas' positions are
// the function's own.
using BeamPatternFunction = std::function<std::optional<BeamPatternFigures>(
    const ArrayBeam& beam, const std::vector<std::complex<double>>& wanted,
    const std::vector<std::complex<double>>& realised)>;

struct BeamFigures {
  double RmsPhaseErrorDeg = 0.0;
  double RmsAmplitudeErrorDb = 0.0;
  std::optional<BeamPatternFigures> Pattern;
};

struct FigureOverBeams {
  std::optional<double> Worst;
  size_t WorstBeam = 0;
  std::optional<double> Rms;
};

struct CodebookSummary {
  std::vector<BeamFigures> Beams;
  FigureOverBeams PointingError, GainLoss, AddedLobe, RmsPhaseError, RmsAmplitudeError;
};

// `pattern` may be empty (no pattern figures). `progress(done, total)` is asked after each
// beam; its false cancels, and the answer is then none.
std::optional<CodebookSummary> SummariseCodebook(const Codebook& book, const BeamPatternFunction& pattern,
                                                 const std::function<bool(size_t, size_t)>& progress = {});

std::string SummaryText(const Codebook& book, const CodebookSummary& summary);
std::string BeamFiguresText(const Codebook& book, const CodebookSummary& summary);
