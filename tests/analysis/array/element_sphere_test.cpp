#include "analysis/array/element_sphere.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>

#include "analysis/element/polarisation.h"

namespace {

constexpr double kDegree = std::numbers::pi / 180.0;

ElementPattern Cosine(double power, double boresight, double back_db) {
  ElementPattern e;
  e.Kind = ElementKind::Cosine;
  e.Power = power;
  e.BoresightDeg = boresight;
  e.BackDb = back_db;
  return e;
}

ElementPattern Table(std::vector<ElementTablePoint> points) {
  ElementPattern e;
  e.Kind = ElementKind::Table;
  e.Points = std::move(points);
  return e;
}

// The angle between the direction and one in the plane.
double AngleFromPlaneDeg(double theta_deg, double phi_deg, double plane_deg) {
  return std::acos(std::clamp(std::sin(theta_deg * kDegree) * std::cos((phi_deg - plane_deg) * kDegree), -1.0, 1.0)) / kDegree;
}

TEST(ElementSphereTest, InThePlaneEveryElementIsItsOwnLevel) {
  const std::vector<ElementPattern> elements{
      ElementPattern{}, Cosine(1.5, 30, 25), Cosine(4, -100, 40),
      Table({{0, 0}, {90, -3}, {180, -20}, {270, -6}}), Table({{45, -1}})};
  for (const ElementPattern& e : elements)
    for (double phi = -180; phi < 540; phi += 2.5)
      EXPECT_NEAR(ElementLevel(e, 90.0, phi), e.Level(phi), 1e-12) << phi;
}

TEST(ElementSphereTest, TheCosineIsAPatternOfRevolutionAboutItsBoresight) {
  const ElementPattern e = Cosine(2.5, 40, 20);
  std::mt19937 random(5);
  std::uniform_real_distribution<double> t(0, 180), p(-180, 180);
  for (int i = 0; i < 500; ++i) {
    const double theta = t(random), phi = p(random);
    const double psi = AngleFromPlaneDeg(theta, phi, 40);
    const double expected = std::max(std::pow(10.0, -20 / 20.0), psi < 90 ? std::pow(std::cos(psi * kDegree), 2.5) : 0.0);
    EXPECT_NEAR(ElementLevel(e, theta, phi), expected, 1e-12);
  }
  // The normal is 90° off the boresight: the level behind.
  EXPECT_NEAR(ElementLevel(e, 0.0, 0.0), 0.1, 1e-12);
}

TEST(ElementSphereTest, TheTableIsRevolvedAboutItsStrongestDirection) {
  // Strongest at 90 (Y): the normal lies 90° off it, between the table's 0 and 180 in dB.
  const ElementPattern e = Table({{0, -6}, {90, 0}, {180, -16}, {270, -30}});
  EXPECT_NEAR(20 * std::log10(ElementLevel(e, 0.0, 0.0)), (-6 - 16) / 2.0, 1e-12);
  EXPECT_NEAR(20 * std::log10(ElementLevel(e, 180.0, 0.0)), (-6 - 16) / 2.0, 1e-12);
  // A table symmetric about its strongest direction gives a pattern of revolution about it.
  const ElementPattern symmetric = Table({{10, 0}, {70, -4}, {190, -25}, {310, -4}});
  for (const double psi : {20.0, 60.0, 100.0, 150.0}) {
    const double in_plane = ElementLevel(symmetric, 90.0, 10 + psi);
    // The same angle off the axis, out of the plane: the direction at psi from (90, 10)
    // turned about the axis by 90° and 60°.
    const double a = 10 * kDegree, s = psi * kDegree;
    for (const double alpha : {90.0 * kDegree, 60.0 * kDegree}) {
      const double x = std::cos(s) * std::cos(a) - std::sin(s) * std::cos(alpha) * std::sin(a);
      const double y = std::cos(s) * std::sin(a) + std::sin(s) * std::cos(alpha) * std::cos(a);
      const double z = std::sin(s) * std::sin(alpha);
      const double theta = std::acos(z) / kDegree, phi = std::atan2(y, x) / kDegree;
      EXPECT_NEAR(ElementLevel(symmetric, theta, phi), in_plane, 1e-12) << psi;
    }
  }
}

TEST(ElementSphereTest, TheFieldHasTheLevelAndNoCrossPolarAlongX) {
  const ElementPattern e = Cosine(2, 0, 30);
  const SphereField field = SphereFieldOfElement(e);
  EXPECT_EQ(field.Grid().ThetaRows, 181);
  EXPECT_EQ(field.Grid().PhiColumns, 360);
  for (double theta = 0; theta < 175; theta += 4.3)
    for (double phi = -180; phi < 180; phi += 9.7) {
      const FieldVector f = field.At(theta, phi);
      const double level = ElementLevel(e, theta, phi);
      // Within 1e-3 of the peak at the kink where the cosine meets the level behind, 0.2 %
      // elsewhere.
      EXPECT_NEAR(std::sqrt(f.Power()), level, 1e-3 + 2e-3 * level) << theta << " " << phi;
      EXPECT_LT(std::abs(Ludwig3(f, phi, PolarisationReference::X).Cross), 1e-6 + 2e-3 * level);
    }
  EXPECT_EQ(SphereFieldOfElement(ElementPattern{}, 2.0).Grid().ThetaRows, 91);
  EXPECT_EQ(SphereFieldOfElement(ElementPattern{}, 0.01).Grid().ThetaRows, 721);
  EXPECT_EQ(SphereFieldOfElement(ElementPattern{}, NAN).Grid().ThetaRows, 181);
}

}  // namespace
