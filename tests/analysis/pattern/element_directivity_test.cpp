/*
 * Checks directivity and gain of arrays whose antennas have sampled element fields, to 0.01 dB in
 * most comparisons. The usual path is a SphereField sampled from a closed form, an ElementArray
 * over it, the radiated power integrated over the sphere, and the field in one direction divided
 * by that power. References are textbook directivities, pair sums for isotropic antennas and short
 * dipoles, and a brute-force integral for mixed fields. Further tests cover the refusals and the
 * quadrature rule beneath the integration.
 */
#include "analysis/pattern/element_directivity.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <ostream>
#include <random>

#include "analysis/analytic_fields.h"
#include "analysis/array/element_sphere.h"
#include "analysis/pattern/directivity.h"
#include "analysis/planar_grids.h"

namespace {

using analytic::Db;
constexpr double kTwoPi = 2 * std::numbers::pi;

// An array with the steering weights towards (theta0, phi0), viewed as ElementArray.
struct Steered {
  std::vector<PlanePoint> Positions;
  std::vector<std::complex<double>> Weights;
  // The pointers are not owned: the sphere fields must outlive this struct and its views.
  std::vector<const SphereField*> Fields;

  Steered(std::vector<PlanePoint> positions, double theta0, double phi0, std::vector<const SphereField*> fields)
      : Positions(std::move(positions)), Fields(std::move(fields)) {
    const double u = std::sin(theta0 * analytic::kDegree) * std::cos(phi0 * analytic::kDegree);
    const double v = std::sin(theta0 * analytic::kDegree) * std::sin(phi0 * analytic::kDegree);
    // The negative path phase cancels the lead towards (theta0, phi0), so the terms add in phase
    // there. With X = 0.5, theta0 = 30 and phi0 = 0, u is 0.5 and the phase -90 degrees. The loop
    // must read the member Positions, because the parameter has been moved from.
    for (const PlanePoint& p : Positions) Weights.push_back(std::polar(1.0, -kTwoPi * (p.X * u + p.Y * v)));
  }
  ElementArray View() const { return {Positions, Weights, Fields}; }
};

double DirectivityAt(const ElementArray& array, double theta, double phi) {
  const RadiatedPower power = IntegrateRadiatedPower(array);
  // EXPECT rather than ASSERT, since a fatal assertion cannot be used in a function that returns a
  // value. After a refusal the -999 makes the caller's comparison fail as well.
  EXPECT_TRUE(power.Ok());
  return DirectivityDbi(power, ElementArrayField(array, theta, phi)).value_or(-999.0);
}

struct ElementCase {
  const char* name;
  analytic::Field field;
  double step_deg, stop_deg;
  double directivity;  // closed form, linear
  double theta, phi;   // where it is
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ElementCase; failures then show the case's name instead of its raw bytes.
void PrintTo(const ElementCase& c, std::ostream* out) { *out << c.name; }

class OneElement : public ::testing::TestWithParam<ElementCase> {};

TEST_P(OneElement, HasTheClosedFormsDirectivity) {
  const ElementCase& c = GetParam();
  const SphereField field = analytic::Sampled(c.field, c.step_deg, c.stop_deg, 0.0, 0.0, {0.3, -2.0});
  const std::vector<PlanePoint> at{{0.7, -0.2}};
  // Neither the magnitude 3, the 90 degree phase nor the position away from the origin may change
  // the result: each scales or turns the whole field, and directivity is a ratio of powers.
  const std::vector<std::complex<double>> w{{0.0, 3.0}};
  const std::vector<const SphereField*> fields{&field};
  EXPECT_NEAR(DirectivityAt({at, w, fields}, c.theta, c.phi), Db(c.directivity), 0.01);
}

// The dipole cases look along Z or Y, both broadside to X, where the peak lies. For cos^n over the
// upper half the power is cos^2n, which integrates to 2 pi / (2n + 1), so the directivity is 2 (2n
// + 1): 6, 10 and 26 for n = 1, 2 and 6.
INSTANTIATE_TEST_SUITE_P(
    ClosedForms, OneElement,
    ::testing::Values(
        ElementCase{"short_dipole_1deg", analytic::ShortDipoleX, 1.0, 180.0, 1.5, 90.0, 90.0},
        ElementCase{"short_dipole_2deg", analytic::ShortDipoleX, 2.0, 180.0, 1.5, 0.0, 0.0},
        ElementCase{"half_wave_dipole_1deg", analytic::HalfWaveDipoleX, 1.0, 180.0, analytic::HalfWaveDipoleDirectivity(), 0.0, 0.0},
        ElementCase{"half_wave_dipole_2deg", analytic::HalfWaveDipoleX, 2.0, 180.0, analytic::HalfWaveDipoleDirectivity(), 90.0, 90.0},
        ElementCase{"cos1_upper_half_2deg", analytic::CosinePower(1), 2.0, 90.0, 6.0, 0.0, 0.0},
        ElementCase{"cos2_upper_half_1deg", analytic::CosinePower(2), 1.0, 90.0, 10.0, 0.0, 0.0},
        ElementCase{"cos6_upper_half_2deg", analytic::CosinePower(6), 2.0, 90.0, 26.0, 0.0, 0.0}));

TEST(ElementDirectivityTest, TheIsotropicElementIsZeroDbi) {
  const SphereField isotropic = SphereFieldOfElement(ElementPattern{});
  const std::vector<PlanePoint> at{{0, 0}};
  const std::vector<std::complex<double>> w{1.0};
  const std::vector<const SphereField*> fields{&isotropic};
  EXPECT_NEAR(DirectivityAt({at, w, fields}, 30.0, 40.0), 0.0, 0.01);
}

// Isotropic antennas: the pair sum of directivity.h is the closed form.
TEST(ElementDirectivityTest, IsotropicArraysHaveThePairSumsDirectivity) {
  const SphereField isotropic = SphereFieldOfElement(ElementPattern{}, 2.0);
  std::mt19937 random(11);
  std::uniform_real_distribution<double> place(-3, 3), amplitude(0.2, 1.0), phase(0, 360);
  std::vector<PlanePoint> scattered;
  for (int k = 0; k < 40; ++k) scattered.push_back({place(random), place(random)});
  for (const std::vector<PlanePoint>& antennas : {Grid(16, 16, 0.5, 0.5), Grid(10, 1, 0.5, 0.5), scattered}) {
    std::vector<AntennaDrive> drives(antennas.size());
    std::vector<std::complex<double>> w;
    // Each drive and its weight are filled from the same two draws, so both calculations see the
    // same excitation.
    for (AntennaDrive& d : drives) {
      d.Amplitude = amplitude(random);
      d.RadiatedPhaseDeg = phase(random);
      w.push_back(std::polar(d.Amplitude, d.RadiatedPhaseDeg * analytic::kDegree));
    }
    const std::vector<const SphereField*> fields{&isotropic};
    // Theta 90 puts the direction in the array's plane, where the pair sum's single angle of 30
    // degrees is the azimuth.
    const double program = DirectivityAt({antennas, w, fields}, 90.0, 30.0);
    EXPECT_NEAR(program, MeasureDirectivity(antennas, drives, 30.0).Dbi, 0.01) << antennas.size();
  }
  // Broadside, half a wavelength apart in a line: D = N exactly.
  const Steered line(Grid(10, 1, 0.5, 0.5), 0, 0, {&isotropic});
  EXPECT_NEAR(DirectivityAt(line.View(), 0, 0), Db(10), 0.01);
}

// For short X dipoles the pair sum is closed as well: int (1 - (x.r)^2) exp(j q.r) dOmega =
// 4 pi (j0(u) + j0''(u) cos^2 g + j0'(u) / u sin^2 g), u = |q|, g the angle of q from X.
double DipolePair(double dx, double dy) {
  const double u = kTwoPi * std::hypot(dx, dy);
  // At u = 0 the angle g is undefined, but any value serves: both second-order terms are -1/3
  // there, and the result is 4 pi (1 - 1/3) = 8 pi / 3, the power of one short dipole.
  const double c2 = u == 0 ? 1.0 : std::pow(kTwoPi * dx / u, 2);
  double j0, j0_over, j0_second;
  // Near 0 the closed forms subtract almost equal numbers and divide by u cubed: at u = 1e-3, u c
  // - s is about -3e-10, left over from two values near 1e-3. The series avoids that loss of
  // digits.
  if (u < 1e-3) {
    j0 = 1 - u * u / 6;
    j0_over = -1.0 / 3 + u * u / 30;
    j0_second = -1.0 / 3 + u * u / 10;
  } else {
    const double s = std::sin(u), c = std::cos(u);
    j0 = s / u;
    j0_over = (u * c - s) / (u * u * u);
    j0_second = -s / u - 2 * c / (u * u) + 2 * s / (u * u * u);
  }
  return 4 * std::numbers::pi * (j0 + j0_second * c2 + j0_over * (1 - c2));
}

double ShortDipoleArrayDbi(const Steered& a, double theta, double phi) {
  // Total power as the sum over ordered pairs, including each antenna with itself. The pairs (k,
  // l) and (l, k) are conjugates, so the real part of the weight product is enough.
  double power = 0.0;
  for (size_t k = 0; k < a.Positions.size(); ++k)
    for (size_t l = 0; l < a.Positions.size(); ++l)
      power += (a.Weights[k] * std::conj(a.Weights[l])).real() *
               DipolePair(a.Positions[k].X - a.Positions[l].X, a.Positions[k].Y - a.Positions[l].Y);
  const double u = std::sin(theta * analytic::kDegree) * std::cos(phi * analytic::kDegree);
  const double v = std::sin(theta * analytic::kDegree) * std::sin(phi * analytic::kDegree);
  std::complex<double> af = 0.0;
  for (size_t k = 0; k < a.Positions.size(); ++k)
    af += a.Weights[k] * std::polar(1.0, kTwoPi * (a.Positions[k].X * u + a.Positions[k].Y * v));
  // Peak intensity over mean intensity, |AF|^2 |E|^2 / (P / 4 pi). One dipole seen broadside gives
  // 4 pi / (8 pi / 3) = 1.5.
  return Db(4 * std::numbers::pi * std::norm(af) * analytic::ShortDipoleX(theta, phi).Power() / power);
}

TEST(ElementDirectivityTest, ShortDipoleArraysHaveTheClosedFormsDirectivity) {
  for (const double step : {1.0, 2.0}) {
    const SphereField dipole = analytic::Sampled(analytic::ShortDipoleX, step);
    const Steered steered(Grid(8, 8, 0.5, 0.5), 30, 0, {&dipole});
    EXPECT_NEAR(DirectivityAt(steered.View(), 30, 0), ShortDipoleArrayDbi(steered, 30, 0), 0.01) << step;
    // At 0.9 wavelengths the main lobe repeats 1 / 0.9 = 1.11 away in sine space, which brings a
    // second lobe into view from this steering; the half-wavelength grid above has none.
    const Steered sparse(Grid(5, 3, 0.9, 0.7), 20, 60, {&dipole});
    EXPECT_NEAR(DirectivityAt(sparse.View(), 20, 60), ShortDipoleArrayDbi(sparse, 20, 60), 0.01) << step;
  }
}

// A field per antenna, different ones: against a fine midpoint rule over the closed forms.
TEST(ElementDirectivityTest, OwnFieldsAgreeWithABruteForceQuadrature) {
  const SphereField x = analytic::Sampled(analytic::ShortDipoleX, 2.0);
  const SphereField y = analytic::Sampled(analytic::ShortDipoleY, 2.0);
  const SphereField half = analytic::Sampled(analytic::HalfWaveDipoleX, 2.0);
  const SphereField huygens = analytic::Sampled(analytic::HuygensX, 2.0);
  const std::vector<analytic::Field> exact{analytic::ShortDipoleX, analytic::ShortDipoleY,
                                                 analytic::HalfWaveDipoleX, analytic::HuygensX};
  std::vector<const SphereField*> fields;
  // Runs parallel to fields: kinds[k] picks the closed form in exact whose samples antenna k uses,
  // so both lists must keep the order x, y, half, huygens.
  std::vector<int> kinds;
  for (int k = 0; k < 12; ++k) {
    kinds.push_back(k % 4);
    fields.push_back(std::vector<const SphereField*>{&x, &y, &half, &huygens}[k % 4]);
  }
  const Steered array(Grid(4, 3, 0.6, 0.45), 25, 200, fields);
  // Step in degrees: 900 by 1800 cells, about 1.6 million directions of 12 terms each. Starting at
  // h / 2 puts the samples at cell centres and off the poles.
  const double h = 0.2;
  double brute = 0.0;
  for (double t = h / 2; t < 180; t += h)
    for (double p = h / 2; p < 360; p += h) {
      const double s = std::sin(t * analytic::kDegree);
      const double u = s * std::cos(p * analytic::kDegree), v = s * std::sin(p * analytic::kDegree);
      FieldVector e{};
      for (size_t k = 0; k < array.Positions.size(); ++k)
        e += array.Weights[k] * std::polar(1.0, kTwoPi * (array.Positions[k].X * u + array.Positions[k].Y * v)) *
             exact[kinds[k]](t, p);
      // sin(t) is the solid angle's weight; the constant cell size in radians squared is
      // multiplied in once after the loops.
      brute += e.Power() * s;
    }
  brute *= std::pow(h * analytic::kDegree, 2);
  const RadiatedPower power = IntegrateRadiatedPower(array.View());
  ASSERT_TRUE(power.Ok());
  // Compares the powers themselves, so a wrong constant factor would show too; 0.01 dB is about
  // 0.23 %.
  EXPECT_NEAR(Db(power.Power / brute), 0.0, 0.01);
}

TEST(ElementDirectivityTest, GainOnlyWhereEveryFieldIsAGain) {
  std::vector<std::complex<double>> gain_theta, gain_phi;
  const SphereField dipole = analytic::Sampled(analytic::ShortDipoleX, 10.0);
  const SphereGrid& g = dipole.Grid();
  // Rows of theta outside and columns of phi inside: the values are handed to Make in this node
  // order.
  for (int r = 0; r < g.ThetaRows; ++r)
    for (int k = 0; k < g.PhiColumns; ++k) {
      // A short dipole of 90 % efficiency: |E|^2 = 0.9 * 1.5 (1 - sin^2 cos^2).
      const FieldVector e = std::sqrt(1.35) * dipole.Node(r, k);
      gain_theta.push_back(e.Theta);
      gain_phi.push_back(e.Phi);
    }
  const SphereField gain = *SphereField::Make(g, gain_theta, gain_phi, 1e9, FieldScale::Gain);
  // The same numbers under another scale, so the mixed case below can differ in nothing but the
  // scale.
  const SphereField realised = *SphereField::Make(g, gain_theta, gain_phi, 1e9, FieldScale::RealisedGain);
  const std::vector<PlanePoint> one{{0, 0}};
  // Feeding 2j multiplies radiated and fed power alike by 4, so the gain stays that of the
  // element.
  const std::vector<std::complex<double>> w{{0.0, 2.0}};
  const std::vector<const SphereField*> alone{&gain};
  EXPECT_NEAR(*GainDbi({one, w, alone}, 0, 0), Db(1.35), 1e-6);
  // Two in phase at broadside: the power adds coherently, the feed power twice.
  const std::vector<PlanePoint> two{{0, 0}, {0.5, 0}};
  const std::vector<std::complex<double>> both{1.0, 1.0};
  const std::vector<const SphereField*> pair{&gain, &gain};
  // The fields add to twice one antenna's, four times its power, for twice the feed power: 4 *
  // 1.35 / 2 = 2.7, or 4.31 dBi.
  EXPECT_NEAR(*GainDbi({two, both, pair}, 0, 0), Db(2 * 1.35), 1e-6);
  const std::vector<const SphereField*> mixed{&gain, &realised};
  EXPECT_FALSE(GainDbi({two, both, mixed}, 0, 0));
  const std::vector<const SphereField*> relative{&dipole};
  // Samples without a gain scale still have a shape, but say nothing of the power fed.
  EXPECT_FALSE(GainDbi({one, w, relative}, 0, 0));
}

TEST(ElementDirectivityTest, RefusesWhatItCannotIntegrate) {
  const SphereField dipole = analytic::Sampled(analytic::ShortDipoleX, 10.0);
  // One pointer is a field shared by the antennas; none has that same valid length but holds null,
  // so the refusal comes from the pointer and not from the count.
  const std::vector<const SphereField*> one{&dipole}, none{nullptr};
  const std::vector<PlanePoint> two{{0, 0}, {1, 0}};
  const std::vector<std::complex<double>> w{1.0, 1.0}, silent{0.0, 0.0}, three{1.0, 1.0, 1.0};
  const std::vector<const SphereField*> three_fields{&dipole, &dipole, &dipole};
  EXPECT_EQ(IntegrateRadiatedPower({two, three, one}).Refusal, PowerRefusal::NotAnArray);
  // Three fields for two antennas are neither one shared field nor one each.
  EXPECT_EQ(IntegrateRadiatedPower({two, w, three_fields}).Refusal, PowerRefusal::NotAnArray);
  EXPECT_EQ(IntegrateRadiatedPower({two, w, none}).Refusal, PowerRefusal::NotAnArray);
  EXPECT_EQ(IntegrateRadiatedPower({two, silent, one}).Refusal, PowerRefusal::NothingFed);
  // Two antennas a thousand wavelengths apart: some 40 million directions.
  const std::vector<PlanePoint> far{{0, 0}, {1000, 0}};
  EXPECT_EQ(IntegrateRadiatedPower({far, w, one}).Refusal, PowerRefusal::TooManySamples);
  // 20 000 antennas over 78 wavelengths: 330 000 directions, 6.5e9 terms.
  const std::vector<PlanePoint> many = Grid(200, 100, 0.35, 0.35);
  const std::vector<std::complex<double>> fed(many.size(), 1.0);
  // The number of directions alone is accepted here; it is their product with the number of
  // antennas that is refused.
  EXPECT_EQ(IntegrateRadiatedPower({many, fed, one}).Refusal, PowerRefusal::TooMuchWork);
  // The field passed is not zero, so the empty result stems from the refused power.
  EXPECT_FALSE(DirectivityDbi(IntegrateRadiatedPower({two, silent, one}), {1.0, 0.0}));
}

TEST(SphereQuadratureTest, GaussLegendreIsExactToDegreeTwoNMinusOne) {
  for (const int n : {1, 2, 5, 12, 101}) {
    const auto rule = GaussLegendre(n);
    double zeroth = 0, top = 0;
    for (const auto& [x, w] : rule) {
      zeroth += w;
      // 2n - 2 is the highest even power the rule must integrate exactly, with integral 2 / (2n -
      // 1), such as 2 / 9 for n = 5. The odd power 2n - 1 would vanish by symmetry and show
      // little. For n = 1 the power is 0 and the sum is again 2.
      top += w * std::pow(x, 2 * n - 2);
    }
    EXPECT_NEAR(zeroth, 2.0, 1e-13);
    EXPECT_NEAR(top, 2.0 / (2 * n - 1), 1e-13) << n;
    for (size_t i = 1; i < rule.size(); ++i) EXPECT_LT(rule[i - 1].first, rule[i].first);
  }
}

TEST(SphereQuadratureTest, GrowsWithTheArraysExtentAndMeetsTheGrid) {
  // With no extent the array adds no detail, so the element grid's 91 rows and 360 columns set the
  // node counts.
  const SphereQuadrature alone = QuadratureFor(0, 91, 360);
  EXPECT_EQ(alone.RingsPerHalf, 91);
  EXPECT_EQ(alone.PhiNodes, 360);
  const SphereQuadrature wide = QuadratureFor(40, 10, 36);
  // An extent of 40 wavelengths makes the phase vary by up to 2 pi * 40 = 251 radians, so 36
  // columns no longer suffice and at least 251 nodes are needed.
  EXPECT_GE(wide.PhiNodes, static_cast<int>(kTwoPi * 40));
  EXPECT_GE(2 * wide.RingsPerHalf, wide.PhiNodes - 1);
}

}  // namespace
