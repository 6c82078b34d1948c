// The curves' radii: the sums themselves for small arrays, the series beyond, both as the sums.
#include "analysis/pattern/even_radii.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "analysis/array/element_sphere.h"
#include "analysis/sweep_points.h"

namespace {

TEST(EvenRadiiTest, AsTheSumsAtEveryDirection) {
  for (const int count : {8, 2048}) {
    const double radius = 0.5 / (2 * std::sin(std::numbers::pi / count));
    std::vector<PlanePoint> ring;
    for (int k = 0; k < count; ++k)
      ring.push_back({radius * std::cos(2 * std::numbers::pi * k / count), radius * std::sin(2 * std::numbers::pi * k / count)});
    const std::vector<ArrayElement> antennas = Steered(ring, 50);
    const PatternEvaluator evaluator(antennas);
    std::vector<AntennaDrive> drives(antennas.size());
    for (size_t k = 0; k < drives.size(); ++k) drives[k].RadiatedPhaseDeg = antennas[k].PhaseDeg;
    ElementPattern element;
    element.Kind = ElementKind::Cosine;
    const ExcitedPattern excited(ring, drives, element);
    const int directions = 3001;
    const std::vector<double> radii = EvenRadii(evaluator, directions);
    const std::vector<double> with_element = EvenRadii(excited, directions);
    ASSERT_EQ(radii.size(), directions + 1u);
    ASSERT_EQ(with_element.size(), directions + 1u);
    for (int i = 0; i <= directions; ++i) {
      const double a = 360.0 * i / directions;
      // Small: the very sums; large: the series, to 1e-11 of the reach of 10.
      const double tolerance = count * (directions + 1.0) < kDirectSumTerms ? 0.0 : 1e-10;
      ASSERT_NEAR(radii[i], evaluator.Radius(a), tolerance) << count << " " << a;
      ASSERT_NEAR(with_element[i], excited.Radius(a), tolerance) << count << " " << a;
    }
  }
  std::stop_source stop;
  stop.request_stop();
  EXPECT_TRUE(EvenRadii(PatternEvaluator({{0, 0, 0, 1}}), 10, stop.get_token()).empty());
}

// Antennas each with a field of its own are no array factor times one element: however many,
// their radii are the sums themselves (the series would drop the fields).
TEST(EvenRadiiTest, AntennasWithTheirOwnFieldsAreSummed) {
  const int count = 2048;
  const std::vector<PlanePoint> ring = Ring(count);
  const std::vector<ArrayElement> antennas = Steered(ring, 50);
  std::vector<AntennaDrive> drives(antennas.size());
  for (size_t k = 0; k < drives.size(); ++k) drives[k].RadiatedPhaseDeg = antennas[k].PhaseDeg;
  ElementPattern cosine;
  cosine.Kind = ElementKind::Cosine;
  const auto isotropic = std::make_shared<const SphereField>(SphereFieldOfElement(ElementPattern{}));
  const auto pointed = std::make_shared<const SphereField>(SphereFieldOfElement(cosine));
  AntennaFields fields;
  for (int k = 0; k < count; ++k) fields.Fields.push_back(k % 2 == 0 ? isotropic : pointed);
  const ExcitedPattern excited(ring, drives, fields);
  ASSERT_TRUE(excited.PerAntenna());
  const int directions = 3001;
  ASSERT_GT(count * (directions + 1.0), kDirectSumTerms) << "where the series would be taken";
  const std::vector<double> radii = EvenRadii(excited, directions);
  ASSERT_EQ(radii.size(), directions + 1u);
  for (int i = 0; i <= directions; i += 7) ASSERT_EQ(radii[i], excited.Radius(360.0 * i / directions)) << i;
}

}  // namespace
