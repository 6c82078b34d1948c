// The sums across directions against the plain sum of each direction, written out with the
// library's cos and sin: both lanes' kinds, one thread and two, every layout engineers use.
#include "analysis/pattern/direction_sums.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <random>
#include <vector>

#include "analysis/pattern/pattern_evaluator.h"

namespace {

constexpr double kDegree = std::numbers::pi / 180.0;

// One vector per quantity, with the same index for the same antenna. Positions are in wavelengths
// and phases in whole turns, so PlainSum can add them directly before the factor 2 pi.
struct Columns {
  std::vector<double> x, y, turns, amplitude;
  // Only pointers and the length of x are handed out: the four vectors must be equally long, and
  // the Columns must outlive the view and not grow while it is used.
  AntennaColumns View() const { return {x.data(), y.data(), turns.data(), amplitude.data(), x.size()}; }
};

// A span of 0 puts every antenna at the origin. The draws come from the caller's generator, so
// changing their order or number changes all data drawn after them.
Columns Scattered(int count, double span, std::mt19937& random) {
  std::uniform_real_distribution<double> place(-span / 2, span / 2), turn(-1.0, 1.0), size(0.1, 1.0);
  Columns c;
  for (int k = 0; k < count; ++k) {
    c.x.push_back(place(random)), c.y.push_back(place(random));
    c.turns.push_back(turn(random)), c.amplitude.push_back(size(random));
  }
  return c;
}

Columns Ring(int count) {
  // The chord between neighbours is 2 r sin(pi / count), so this radius sets them half a
  // wavelength apart; count must be at least 2.
  const double radius = 0.5 / (2 * std::sin(std::numbers::pi / count));
  Columns c;
  for (int k = 0; k < count; ++k) {
    c.x.push_back(radius * std::cos(2 * std::numbers::pi * k / count));
    c.y.push_back(radius * std::sin(2 * std::numbers::pi * k / count));
    // Steers to 60 degrees: there the path term is 0.5 x + sqrt(0.75) y, which these turns cancel,
    // so all antennas add in phase.
    c.turns.push_back(-c.x.back() * 0.5 - c.y.back() * std::sqrt(0.75)), c.amplitude.push_back(1.0);
  }
  return c;
}

std::complex<double> PlainSum(const Columns& c, double direction) {
  const double cs = std::cos(direction * kDegree), sn = std::sin(direction * kDegree);
  std::complex<double> sum;
  for (size_t k = 0; k < c.x.size(); ++k)
    sum += c.amplitude[k] * std::polar(1.0, 2 * std::numbers::pi * (c.x[k] * cs + c.y[k] * sn + c.turns[k]));
  return sum;
}

TEST(DirectionSumsTest, EveryDirectionAsThePlainSum) {
  std::mt19937 random(3);
  struct Case { const char* name; Columns antennas; int directions; };
  // The entries are built from top to bottom out of one generator, so a new case in the middle
  // changes the ones after it. The direction counts are odd, so no vector width divides them: 13
  // leaves one over after groups of four doubles and five after groups of eight.
  const Case cases[] = {{"one", Scattered(1, 0.0, random), 5},
                        {"few, odd directions", Scattered(7, 4.0, random), 13},
                        {"scattered", Scattered(3000, 400.0, random), 701},
                        {"ring of 1024", Ring(1024), 517}};
  std::uniform_real_distribution<double> direction(-720.0, 720.0);
  for (const Case& c : cases) {
    // The sum of the amplitudes is the most that any direction's field can reach. The tolerance
    // scales with it, because near a null the field itself is too small to measure an error
    // against: for the ring of 1024 it is about 1e-9.
    double reach = 0;
    for (const double a : c.antennas.amplitude) reach += a;
    std::vector<double> directions(c.directions), cosines, sines;
    for (double& d : directions) d = direction(random);
    for (const double d : directions) cosines.push_back(std::cos(d * kDegree)), sines.push_back(std::sin(d * kDegree));
    std::vector<std::complex<double>> plain;
    for (const double d : directions) plain.push_back(PlainSum(c.antennas, d));
    const auto check = [&](const char* how, const std::vector<double>& re, const std::vector<double>& im) {
      for (int i = 0; i < c.directions; ++i)
        ASSERT_LT(std::abs(std::complex<double>(re[i], im[i]) - plain[i]), 1e-12 * reach)
            << c.name << ", " << how << ", direction " << directions[i];
    };
    std::vector<double> re(c.directions), im(c.directions);
    direction_sums_detail::SumsPlain(c.antennas.View(), cosines.data(), sines.data(), c.directions, re.data(), im.data());
    check("plain lanes", re, im);
    // The vector kinds run only where their query allows it, as a processor without the
    // instructions would end the whole test run. On such a machine the plain lanes and
    // DirectionSums are still checked.
    if (DirectionSumsVectorised()) {
      direction_sums_detail::SumsAvx2(c.antennas.View(), cosines.data(), sines.data(), c.directions, re.data(), im.data());
      check("AVX2 lanes", re, im);
    }
    if (DirectionSumsWide()) {
      direction_sums_detail::SumsAvx512(c.antennas.View(), cosines.data(), sines.data(), c.directions, re.data(), im.data());
      check("AVX-512 lanes", re, im);
    }
    for (const int threads : {1, 2}) {
      DirectionSums(c.antennas.View(), cosines.data(), sines.data(), c.directions, re.data(), im.data(), threads);
      check(threads == 1 ? "one thread" : "two threads", re, im);
    }
  }
}

// A second drive of the same antennas from the first's terms: as its own plain sum, and the
// evaluator's pair within the rounding it states.
TEST(DirectionSumsTest, ASecondDriveFromTheSameTerms) {
  std::mt19937 random(9);
  const Columns first = Scattered(2500, 300.0, random);
  Columns second = first;
  std::uniform_real_distribution<double> turn(-0.05, 0.05), size(0.0, 1.2);
  for (size_t k = 0; k < second.x.size(); ++k) second.turns[k] += turn(random), second.amplitude[k] = size(random);
  std::vector<double> weight_re, weight_im;
  // A weight turns the first drive's unit phasor into the second's full term: the second amplitude
  // at the difference of the phases. An amplitude of 0.6 a further 0.05 turn on, which is 18
  // degrees, gives 0.571 + 0.185i. The first amplitude takes no part, so nothing is divided by it.
  for (size_t k = 0; k < first.x.size(); ++k) {
    weight_re.push_back(second.amplitude[k] * std::cos(2 * std::numbers::pi * (second.turns[k] - first.turns[k])));
    weight_im.push_back(second.amplitude[k] * std::sin(2 * std::numbers::pi * (second.turns[k] - first.turns[k])));
  }
  std::uniform_real_distribution<double> direction(0.0, 360.0);
  std::vector<double> cosines, sines, directions;
  for (int i = 0; i < 333; ++i) {
    directions.push_back(direction(random));
    cosines.push_back(std::cos(directions.back() * kDegree)), sines.push_back(std::sin(directions.back() * kDegree));
  }
  double reach = 0;
  for (const double a : second.amplitude) reach += a;
  for (const int threads : {1, 2}) {
    std::vector<double> re(333), im(333), re2(333), im2(333);
    DirectionSumsOfTwo(first.View(), {weight_re.data(), weight_im.data(), re2.data(), im2.data()}, cosines.data(),
                       sines.data(), 333, re.data(), im.data(), threads);
    for (int i = 0; i < 333; ++i) {
      // The first drive's amplitudes do not exceed 1, so 2500 antennas bound its reach; the
      // second's may go up to 1.2 and are summed above.
      ASSERT_LT(std::abs(std::complex<double>(re[i], im[i]) - PlainSum(first, directions[i])), 1e-12 * 2500);
      ASSERT_LT(std::abs(std::complex<double>(re2[i], im2[i]) - PlainSum(second, directions[i])), 1e-12 * reach);
    }
  }
  std::vector<ArrayElement> a, b;
  for (size_t k = 0; k < first.x.size(); ++k) {
    // ArrayElement takes its phase in degrees, hence the 360 per turn.
    a.push_back({first.x[k], first.y[k], first.turns[k] * 360, first.amplitude[k]});
    b.push_back({first.x[k], first.y[k], second.turns[k] * 360, second.amplitude[k]});
  }
  const PatternEvaluator ea(a), eb(b);
  std::vector<std::complex<double>> mine, theirs;
  double rounding = 0;
  ASSERT_TRUE(ea.CentredSumsOfTwo(eb, cosines, sines, mine, theirs, rounding));
  const std::vector<std::complex<double>> alone = eb.CentredSums(cosines, sines);
  // Both results carry rounding of their own, so they may differ by the two bounds together.
  for (int i = 0; i < 333; ++i) ASSERT_LT(std::abs(theirs[i] - alone[i]), rounding + eb.CentredSumsRounding());
  // One antenna against 2500: the terms cannot be shared, so the pair is refused.
  EXPECT_FALSE(ea.CentredSumsOfTwo(PatternEvaluator({{0, 0, 0, 1}}), cosines, sines, mine, theirs, rounding));
}

// The evaluator's batches are its own Field at each direction, and their rounding bound holds.
TEST(DirectionSumsTest, TheEvaluatorsBatchesAreItsFields) {
  std::mt19937 random(5);
  std::uniform_real_distribution<double> place(-60, 60), phase(-360, 360), size(0.2, 1.0);
  std::vector<ArrayElement> antennas;
  for (int k = 0; k < 2000; ++k) antennas.push_back({place(random), place(random), phase(random), size(random)});
  const PatternEvaluator evaluator(antennas);
  // Start, step and count: the last direction is -3.5 + 1000 * 0.37 = 366.5, so the batch runs
  // past the full circle at both ends.
  const std::vector<std::complex<double>> fields = evaluator.Fields(-3.5, 0.37, 1001);
  const std::vector<double> radii = evaluator.EvenRadii(-3.5, 0.37, 1001);
  const double reach = evaluator.TaylorBounds().Reach;
  for (int i = 0; i < 1001; ++i) {
    const double a = -3.5 + i * 0.37;
    ASSERT_LT(std::abs(fields[i] - evaluator.Field(a)), 1e-12 * reach) << a;
    ASSERT_NEAR(radii[i], evaluator.Radius(a), 1e-12 * reach) << a;
    // F_c differs from F by a phase alone; its first coefficient is the expansion's.
    const std::complex<double> centred = evaluator.CentredFields(a, 1.0, 1)[0];
    ASSERT_NEAR(std::abs(centred), evaluator.Radius(a), 1e-12 * reach) << a;
    ASSERT_LT(std::abs(centred - evaluator.Taylor(a).Coefficients[0]),
              evaluator.CentredSumsRounding() + evaluator.TaylorBounds().Rounding[0]) << a;
  }
}

}  // namespace
