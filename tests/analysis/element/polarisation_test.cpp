/*
 * Checks the split of a far field into co-polar and cross-polar parts. Closed-form sources with a
 * known polarisation go through Ludwig3 for the references X and Y, and the parts are compared
 * with the values the geometry gives. One arbitrary vector then goes there and back through
 * FromLudwig3, and its power is compared with what PolarisedPower and CrossPolarisedPower report.
 */
#include "analysis/element/polarisation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "analysis/analytic_fields.h"

namespace {

using R = PolarisationReference;

TEST(PolarisationTest, AHuygensSourceHasNoCrossPolarAnywhere) {
  // Ludwig's third definition is the one in which the Huygens source is pure.
  for (double t = 0; t < 180; t += 7.5)
    for (double p = -180; p < 180; p += 11) {
      const Ludwig3Field x = Ludwig3(analytic::HuygensX(t, p), p, R::X);
      EXPECT_NEAR(std::abs(x.Cross), 0.0, 1e-15);
      // All the power is in the co-polar part, whose magnitude falls from 1 at the normal to 0.5
      // at 90°.
      EXPECT_NEAR(std::abs(x.Co), (1 + std::cos(t * analytic::kDegree)) / 2, 1e-15);
    }
}

TEST(PolarisationTest, AtTheNormalCoAndCrossAreTheCartesianComponents) {
  // Short dipoles along X and along Y seen from the normal.
  for (const double p : {0.0, 30.0, 135.0, -60.0}) {
    // In these names the first letter is the dipole's axis and the second the reference.
    const Ludwig3Field xx = Ludwig3(analytic::ShortDipoleX(0, p), p, R::X);
    const Ludwig3Field yx = Ludwig3(analytic::ShortDipoleY(0, p), p, R::X);
    const Ludwig3Field xy = Ludwig3(analytic::ShortDipoleX(0, p), p, R::Y);
    const Ludwig3Field yy = Ludwig3(analytic::ShortDipoleY(0, p), p, R::Y);
    EXPECT_NEAR(std::abs(xx.Co - 1.0) + std::abs(xx.Cross), 0.0, 1e-15);
    EXPECT_NEAR(std::abs(yx.Co) + std::abs(yx.Cross - 1.0), 0.0, 1e-15);
    EXPECT_NEAR(std::abs(yy.Co - 1.0) + std::abs(yy.Cross), 0.0, 1e-15);
    EXPECT_NEAR(std::abs(xy.Co) + std::abs(xy.Cross + 1.0), 0.0, 1e-15);  // cross_y = -x
  }
}

TEST(PolarisationTest, ReferenceYIsReferenceXTurnedAQuarterAboutTheNormal) {
  // An antenna turned by +90° about z has at phi the components the first had at phi - 90;
  // its co-polar along Y is the first one's along X.
  std::mt19937 random(3);
  std::uniform_real_distribution<double> t(0, 180), p(-180, 180);
  for (int i = 0; i < 200; ++i) {
    const double theta = t(random), phi = p(random);
    // The components need no change of their own, since the unit vectors of theta and phi turn
    // about z together with the antenna.
    const FieldVector turned = analytic::HalfWaveDipoleX(theta, phi - 90);
    const Ludwig3Field y = Ludwig3(turned, phi, R::Y);
    const Ludwig3Field x = Ludwig3(analytic::HalfWaveDipoleX(theta, phi - 90), phi - 90, R::X);
    EXPECT_NEAR(std::abs(y.Co - x.Co) + std::abs(y.Cross - x.Cross), 0.0, 1e-14);
  }
}

TEST(PolarisationTest, ComponentsKeepThePowerAndTurnBack) {
  const FieldVector e{{0.3, -1.2}, {2.0, 0.7}};
  for (const R reference : {R::X, R::Y})
    for (const double p : {0.0, 17.0, 200.0}) {
      // The split is a rotation of the two components, so it keeps |Theta|^2 + |Phi|^2 and can be
      // undone exactly up to rounding.
      const Ludwig3Field l = Ludwig3(e, p, reference);
      EXPECT_NEAR(std::norm(l.Co) + std::norm(l.Cross), e.Power(), 1e-12);
      const FieldVector back = FromLudwig3(l, p, reference);
      EXPECT_NEAR(std::abs(back.Theta - e.Theta) + std::abs(back.Phi - e.Phi), 0.0, 1e-14);
    }
  EXPECT_DOUBLE_EQ(PolarisedPower(e, 0, Polarisation::Total), e.Power());
  EXPECT_DOUBLE_EQ(PolarisedPower(e, 0, Polarisation::Theta), std::norm(e.Theta));
  EXPECT_DOUBLE_EQ(CrossPolarisedPower(e, 0, Polarisation::Theta), std::norm(e.Phi));
  EXPECT_DOUBLE_EQ(PolarisedPower(e, 0, Polarisation::Phi), std::norm(e.Phi));
  // Total already holds both components, so nothing is left over as cross-polar.
  EXPECT_DOUBLE_EQ(CrossPolarisedPower(e, 0, Polarisation::Total), 0.0);
  EXPECT_NEAR(PolarisedPower(e, 40, Polarisation::CoX) + CrossPolarisedPower(e, 40, Polarisation::CoX), e.Power(), 1e-12);
  // The co-polar of Y is the cross-polar of X at the same phi; the signs that differ between the
  // references vanish in the power.
  EXPECT_NEAR(PolarisedPower(e, 40, Polarisation::CoY), CrossPolarisedPower(e, 40, Polarisation::CoX), 1e-12);
}

}  // namespace
