#include "analysis/figures/cross_polar_figures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "analysis/analytic_fields.h"
#include "analysis/planar_grids.h"

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

TEST(CrossPolarFiguresTest, AShortDipoleAloneIsSixDbDownAtFortyFiveDegrees) {
  // co = cos t cos^2 p + sin^2 p, cross = sin p cos p (cos t - 1): the co-polar peak is 1 at
  // the normal, the cross-polar one 1/2 in the plane at phi = 45°.
  const SphereField dipole = analytic::Sampled(analytic::ShortDipoleX, 2.0);
  const std::vector<PlanePoint> at{{0, 0}};
  const std::vector<std::complex<double>> w{1.0};
  const std::vector<const SphereField*> fields{&dipole};
  const CrossPolarFigures f = MeasureCrossPolar({at, w, fields}, PolarisationReference::X);
  ASSERT_TRUE(f.Found);
  EXPECT_NEAR(f.CoPeakPower, 1.0, 1e-5);
  EXPECT_NEAR(f.CoPeak.ThetaDeg, 0.0, 1e-3);
  EXPECT_NEAR(f.CrossDb, 20 * std::log10(0.5), 0.01);
  EXPECT_NEAR(f.CrossPeak.ThetaDeg, 90.0, 1e-3);
  EXPECT_NEAR(std::abs(std::remainder(f.CrossPeak.PhiDeg, 90.0)), 45.0, 0.01);
  // Along Y the same dipole is all cross-polar at the normal.
  const CrossPolarFigures y = MeasureCrossPolar({at, w, fields}, PolarisationReference::Y);
  EXPECT_GT(y.CrossDb, 0.0);
}

TEST(CrossPolarFiguresTest, AHuygensArrayHasNone) {
  const SphereField huygens = analytic::Sampled(analytic::HuygensX, 2.0);
  const std::vector<PlanePoint> grid = Grid(4, 4, 0.5, 0.5);
  const std::vector<std::complex<double>> w(grid.size(), 1.0);
  const std::vector<const SphereField*> fields{&huygens};
  const CrossPolarFigures f = MeasureCrossPolar({grid, w, fields}, PolarisationReference::X);
  EXPECT_LT(f.CrossDb, -100.0);
}

TEST(CrossPolarFiguresTest, ASteeredDipoleArrayMatchesTheClosedForm) {
  // 8 x 8 short X dipoles half a wavelength apart steered to theta 30, phi 0.
  const SphereField dipole = analytic::Sampled(analytic::ShortDipoleX, 1.0);
  const std::vector<PlanePoint> grid = Grid(8, 8, 0.5, 0.5);
  const double u0 = std::sin(30 * analytic::kDegree);
  std::vector<std::complex<double>> w;
  for (const PlanePoint& p : grid) w.push_back(std::polar(1.0, -kTwoPi * p.X * u0));
  const std::vector<const SphereField*> fields{&dipole};
  const CrossPolarFigures f = MeasureCrossPolar({grid, w, fields}, PolarisationReference::X);
  // The closed form on a 0.1° grid of the upper half; the array factor of the grid is the
  // product of its rows' and columns'.
  double co_peak = 0, cross_peak = 0;
  for (double t = 0; t <= 90; t += 0.1)
    for (double p = 0; p < 360; p += 0.1) {
      const double s = std::sin(t * analytic::kDegree);
      const double u = s * std::cos(p * analytic::kDegree), v = s * std::sin(p * analytic::kDegree);
      std::complex<double> afx = 0, afy = 0;
      for (int i = 0; i < 8; ++i) {
        afx += std::polar(1.0, kTwoPi * grid[i].X * (u - u0));
        afy += std::polar(1.0, kTwoPi * grid[8 * i].Y * v);
      }
      const std::complex<double> af = afx * afy;
      const double c = std::cos(p * analytic::kDegree), sp = std::sin(p * analytic::kDegree);
      const double ct = std::cos(t * analytic::kDegree);
      co_peak = std::max(co_peak, std::norm(af) * std::pow(ct * c * c + sp * sp, 2));
      cross_peak = std::max(cross_peak, std::norm(af) * std::pow(sp * c * (ct - 1), 2));
    }
  EXPECT_NEAR(10 * std::log10(f.CoPeakPower / co_peak), 0.0, 0.01);
  EXPECT_NEAR(f.CrossDb, 10 * std::log10(cross_peak / co_peak), 0.05);
}

}  // namespace
