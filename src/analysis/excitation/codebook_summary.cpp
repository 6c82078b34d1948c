/*
 * Measures how far each beam's realised weights lie from the wanted ones, gathers the figures over
 * the beams and writes both as CSV. SummariseCodebook takes the beams in order: the weight errors
 * come first, then the caller's pattern function if there is one, and each figure goes into its
 * own Spread, which keeps a running worst and sum. The text functions only format a finished
 * summary, so it should come from the same book they are given.
 */
#include "analysis/excitation/codebook_summary.h"

#include <cmath>

#include "analysis/array/decibels.h"
#include "analysis/excitation/codebook_files.h"
#include "analysis/excitation/file_numbers.h"

namespace {

// fmod leaves a value between -360 and 360 with its sign kept, so a single turn is enough to reach
// (-180, 180]. A realised 359 against a wanted 1 gives 358, then -2; -180 becomes 180.
double SignedDegrees(double d) {
  d = std::fmod(d, 360.0);
  if (d > 180) d -= 360;
  if (d <= -180) d += 360;
  return d;
}

BeamFigures WeightErrors(const Codebook& book, size_t beam) {
  double phase = 0.0, amplitude = 0.0;
  size_t counted = 0;
  for (size_t k = 0; k < book.Antennas(); ++k) {
    const double wanted = book.WantedAmplitudes[k];
    const ChannelChoice& c = book.At(beam, k);
    // A zero amplitude has no finite level in dB, so such antennas are left out of both means. The
    // negated comparisons skip a NaN as well.
    if (!(wanted > 0) || !(c.Amplitude > 0)) continue;
    const double d = SignedDegrees(c.PhaseDeg - book.SteeringDeg[beam * book.Antennas() + k]);
    const double e = AmplitudeDb(c.Amplitude / wanted);
    phase += d * d;
    amplitude += e * e;
    ++counted;
  }
  BeamFigures figures;
  // With no antenna counted both errors stay 0 instead of becoming 0 / 0.
  if (counted > 0) {
    figures.RmsPhaseErrorDeg = std::sqrt(phase / static_cast<double>(counted));
    figures.RmsAmplitudeErrorDb = std::sqrt(amplitude / static_cast<double>(counted));
  }
  return figures;
}

// The worst and the rms of one figure over the beams that have it; with the power mean, a
// beam whose figures hold no value for it (no lobe added) counts as no power.
class Spread {
 public:
  explicit Spread(bool power_mean = false) : power_mean_(power_mean) {}
  void Add(size_t beam, bool measured, std::optional<double> value, bool by_size = false) {
    if (!measured) return;
    // Counted before the finite test, so with the power mean a missing lobe enlarges the divisor
    // and adds nothing to the sum. Lobes of -20 dB and none give (0.01 + 0) / 2 = 0.005, about -23
    // dB.
    if (value || power_mean_) ++beams_;
    if (!value || !std::isfinite(*value)) return;
    const double size = by_size ? std::abs(*value) : *value;
    // The strict comparison keeps the earliest beam on a tie. With by_size the magnitude is
    // stored, so a pointing error of -0.3 is reported as 0.3.
    if (!worst_ || size > *worst_) worst_ = size, worst_beam_ = beam;
    sum_ += power_mean_ ? std::pow(10.0, *value / 10) : *value * *value;
  }
  FigureOverBeams Result() const {
    FigureOverBeams result{worst_, worst_beam_, std::nullopt};
    if (beams_ == 0 || !worst_) return result;
    const double mean = sum_ / static_cast<double>(beams_);
    if (power_mean_) {
      // A mean of 0, possible when very low levels underflow, has no level in dB and leaves the
      // rms empty.
      if (mean > 0) result.Rms = PowerDb(mean);
    } else {
      result.Rms = std::sqrt(mean);
    }
    return result;
  }

 private:
  bool power_mean_;
  size_t beams_ = 0;
  std::optional<double> worst_;
  size_t worst_beam_ = 0;
  double sum_ = 0.0;
};

void AppendOptional(std::string& out, std::optional<double> value) {
  if (value) AppendMillionths(out, *value);
}

void FigureRow(std::string& out, const char* name, const FigureOverBeams& figure) {
  out += name;
  out += ',';
  AppendOptional(out, figure.Worst);
  out += ',';
  // WorstBeam is 0 when there is no worst value, so it is written only beside one; otherwise the
  // row would name beam 0.
  if (figure.Worst) AppendWhole(out, static_cast<long long>(figure.WorstBeam));
  out += ',';
  AppendOptional(out, figure.Rms);
  out += '\n';
}

}  // namespace

std::optional<CodebookSummary> SummariseCodebook(const Codebook& book, const BeamPatternFunction& pattern,
                                                 const std::function<bool(size_t, size_t)>& progress) {
  CodebookSummary summary;
  Spread pointing, loss, lobe(true), phase, amplitude;
  std::vector<std::complex<double>> wanted(book.Antennas()), realised(book.Antennas());
  for (size_t b = 0; b < book.BeamCount(); ++b) {
    BeamFigures figures = WeightErrors(book, b);
    if (pattern) {
      for (size_t k = 0; k < book.Antennas(); ++k) {
        wanted[k] = book.Wanted(b, k);
        realised[k] = book.Realised(b, k);
      }
      figures.Pattern = pattern(book.Beams[b], wanted, realised);
    }
    const std::optional<BeamPatternFigures>& p = figures.Pattern;
    // Without pattern figures the beam is passed as not measured and leaves the spread untouched,
    // unlike a measured beam that has no added lobe.
    pointing.Add(b, p.has_value(), p ? std::optional(p->PointingErrorDeg) : std::nullopt, true);
    loss.Add(b, p.has_value(), p ? std::optional(p->GainLossDb) : std::nullopt);
    lobe.Add(b, p.has_value(), p ? p->AddedLobeDb : std::nullopt);
    phase.Add(b, true, figures.RmsPhaseErrorDeg);
    amplitude.Add(b, true, figures.RmsAmplitudeErrorDb);
    summary.Beams.push_back(figures);
    // Asked after the last beam too, so a cancel there still discards the whole summary.
    if (progress && !progress(b + 1, book.BeamCount())) return std::nullopt;
  }
  summary.PointingError = pointing.Result();
  summary.GainLoss = loss.Result();
  summary.AddedLobe = lobe.Result();
  summary.RmsPhaseError = phase.Result();
  summary.RmsAmplitudeError = amplitude.Result();
  return summary;
}

std::string SummaryText(const Codebook& book, const CodebookSummary& summary) {
  std::string out = CodebookKeyLines(book);
  out += "figure,worst,worst_beam,rms\n";
  FigureRow(out, "pointing_error_deg", summary.PointingError);
  FigureRow(out, "gain_loss_db", summary.GainLoss);
  FigureRow(out, "added_lobe_db", summary.AddedLobe);
  FigureRow(out, "rms_phase_error_deg", summary.RmsPhaseError);
  FigureRow(out, "rms_amplitude_error_db", summary.RmsAmplitudeError);
  return out;
}

std::string BeamFiguresText(const Codebook& book, const CodebookSummary& summary) {
  std::string out = CodebookKeyLines(book);
  out += "beam,direction,theta,phi,pointing_error_deg,gain_loss_db,added_lobe_db,rms_phase_error_deg,"
         "rms_amplitude_error_db\n";
  for (size_t b = 0; b < summary.Beams.size() && b < book.BeamCount(); ++b) {
    const BeamFigures& f = summary.Beams[b];
    AppendWhole(out, static_cast<long long>(b));
    out += ',';
    AppendPointing(out, book.Beams[b]);
    out += ',';
    if (f.Pattern) {
      AppendMillionths(out, f.Pattern->PointingErrorDeg);
      out += ',';
      AppendMillionths(out, f.Pattern->GainLossDb);
      out += ',';
      AppendOptional(out, f.Pattern->AddedLobeDb);
    } else {
      // Two commas here and the one after the branch leave all three pattern fields empty.
      out += ",,";
    }
    out += ',';
    AppendMillionths(out, f.RmsPhaseErrorDeg);
    out += ',';
    AppendMillionths(out, f.RmsAmplitudeErrorDb);
    out += '\n';
  }
  return out;
}
