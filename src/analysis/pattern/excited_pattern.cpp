/*
 * Computes the in-plane radius of a driven array. Both constructors build the evaluator from the
 * drives; the second also builds per-antenna sums when its fields are complete. Radius then uses
 * those sums, or else the array factor times the element level.
 */
#include "analysis/pattern/excited_pattern.h"

#include <algorithm>
#include <cmath>

std::vector<ArrayElement> ExcitedElements(const std::vector<PlanePoint>& antennas,
                                          const std::vector<AntennaDrive>& drives) {
  std::vector<ArrayElement> elements;
  elements.reserve(antennas.size());
  for (size_t k = 0; k < antennas.size(); ++k) {
    // An antenna without a drive gets the default one; one that is off stays in the list with
    // amplitude 0.
    const AntennaDrive d = k < drives.size() ? drives[k] : AntennaDrive{};
    elements.push_back({antennas[k].X, antennas[k].Y, d.RadiatedPhaseDeg, d.On ? d.Amplitude : 0.0});
  }
  return elements;
}

ExcitedPattern::ExcitedPattern(const std::vector<PlanePoint>& antennas,
                               const std::vector<AntennaDrive>& drives, const ElementPattern& element,
                               int rows)
    : evaluator_(ExcitedElements(antennas, drives), rows > 0 ? rows : static_cast<int>(antennas.size())),
      element_(element) {}

ExcitedPattern::ExcitedPattern(const std::vector<PlanePoint>& antennas,
                               const std::vector<AntennaDrive>& drives, const AntennaFields& fields, int rows)
    : evaluator_(ExcitedElements(antennas, drives), rows > 0 ? rows : static_cast<int>(antennas.size())) {
  const bool whole = fields.Fields.size() == antennas.size() && !antennas.empty() &&
                     std::all_of(fields.Fields.begin(), fields.Fields.end(), [](const auto& f) { return f != nullptr; });
  // Leaves fields_ empty, so PerAntenna() is false and Radius uses the default element.
  if (!whole) return;
  fields_ = fields;
  std::vector<AntennaDrive> all = drives;
  // Pads or cuts the drives to one per antenna, so that weights and positions match in size.
  all.resize(antennas.size());
  const std::vector<std::complex<double>> weights = DriveWeights(all);
  std::vector<const SphereField*> views;
  double peak = 0.0;
  for (const auto& field : fields_.Fields) {
    views.push_back(field.get());
    peak = std::max(peak, field->PeakMagnitude());
  }
  sums_ = std::make_shared<const ElementArrayPattern>(ElementArray{antennas, weights, views});
  // With an evaluator scale of 10 / 4 and a peak of 2 this is 1.25: four unit drives in phase at
  // the peak sum to 8 and reach radius 10.
  field_scale_ = peak > 0 ? evaluator_.Scale() / peak : 0.0;
  element_.Shown = fields.Shown;
}

double ExcitedPattern::Radius(double direction_deg) const {
  if (PerAntenna()) {
    const FieldVector e = sums_->Field(90.0, direction_deg);
    return std::sqrt(PolarisedPower(e, direction_deg, fields_.Shown)) * field_scale_;
  }
  if (element_.Kind == ElementKind::Isotropic && element_.Shown == Polarisation::Total)
    return evaluator_.Radius(direction_deg);
  return evaluator_.Radius(direction_deg) * element_.Level(direction_deg);
}
