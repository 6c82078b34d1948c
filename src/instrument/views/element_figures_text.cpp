/*
 * Writes the element, the polarisation and the beam's figures as "name: value" lines. Figures that
 * can't be had, or that an array factor alone doesn't give, read "none", so those lines stay in
 * place.
 */
#include "instrument/views/element_figures_text.h"

#include <cmath>

#include "analysis/figures/model_space_figures.h"

namespace {

// Rounds to six decimals; adding 0.0 turns a negative zero into a plain one, so -1e-9 is written
// "0" and not "-0".
QString Written(double value) { return QString::number(std::round(value * 1e6) / 1e6 + 0.0, 'g', 12); }

const char* ElementName(const ModelDrive& drive) {
  if (drive.PerAntenna) return "embedded";
  switch (drive.Excitation.Element.Kind) {
    case ElementKind::Isotropic: return "isotropic";
    case ElementKind::Cosine: return "cos";
    case ElementKind::Table: return "table";
    // A file element without loaded data is reported as isotropic.
    case ElementKind::File: return drive.Excitation.Element.Source != nullptr ? "file" : "isotropic";
  }
  return "isotropic";
}

}  // namespace

const char* PolarisationName(Polarisation shown) {
  switch (shown) {
    case Polarisation::Total: return "total";
    case Polarisation::Theta: return "theta";
    case Polarisation::Phi: return "phi";
    case Polarisation::CoX: return "co-x";
    case Polarisation::CoY: return "co-y";
  }
  return "total";
}

QString ElementFiguresText(const ModelDrive& drive, SpaceDirection beam) {
  QString text = QStringLiteral("element: %1\npolarisation: %2\n").arg(ElementName(drive), PolarisationName(drive.Shown));
  // The point is measured at the commanded beam direction, while the peak below is searched for
  // and may lie elsewhere.
  const std::optional<PointFigures> point =
      drive.ArrayFactorAlone() ? std::nullopt : MeasurePoint(drive, beam.ThetaDeg, beam.PhiDeg);
  const auto line = [&](const char* name, std::optional<double> value) {
    text += QString::fromLatin1(name) + ": " + (value ? Written(*value) : QStringLiteral("none")) + "\n";
  };
  // Gain takes the place of directivity when it is known, and the line's name changes with it.
  if (point && point->GainDbi) line("beam_gain_dbi", point->GainDbi);
  else line("beam_directivity_dbi", point ? point->DirectivityDbi : std::nullopt);
  const SpaceElementPattern pattern = SpacePatternOf(drive, drive.Quantised);
  const std::optional<ShownPeak> peak = drive.ArrayFactorAlone() ? std::nullopt : FindShownPeak(pattern);
  line("beam_peak_theta", peak ? std::optional<double>(peak->Direction.ThetaDeg) : std::nullopt);
  line("beam_peak_phi", peak ? std::optional<double>(peak->Direction.PhiDeg) : std::nullopt);
  // The width is measured around the peak found, so without a peak there is none.
  line("beam_beamwidth_3db", peak ? ElevationBeamwidth(pattern, *peak) : std::nullopt);
  const CrossPolarFigures cross = drive.ArrayFactorAlone() ? CrossPolarFigures{} : ModelCrossPolar(drive);
  // Found is tested first, so a ratio that was not found is written as "none" and not as a number.
  line("cross_polar_db", cross.Found ? std::optional<double>(cross.CrossDb) : std::nullopt);
  return text;
}
