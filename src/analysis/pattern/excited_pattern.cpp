#include "analysis/pattern/excited_pattern.h"

std::vector<ArrayElement> ExcitedElements(const std::vector<PlanePoint>& antennas,
                                          const std::vector<AntennaDrive>& drives) {
  std::vector<ArrayElement> elements;
  elements.reserve(antennas.size());
  for (size_t k = 0; k < antennas.size(); ++k) {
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

double ExcitedPattern::Radius(double direction_deg) const {
  if (element_.Kind == ElementKind::Isotropic) return evaluator_.Radius(direction_deg);
  return evaluator_.Radius(direction_deg) * element_.Level(direction_deg);
}
