// The directivity's pair sum by the lattice's autocorrelation and by every pair in vectors,
// against the pairs written out with the library's sin and hypot.
#include "analysis/pattern/pair_sums.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>

#include "analysis/pattern/direction_sums.h"

namespace {

// Reference for the three faster sums: it visits every ordered pair, including each antenna with
// itself, so its cost grows with the square of the count.
double PlainPairSum(const std::vector<FedAntenna>& fed) {
  double sum = 0.0;
  for (const FedAntenna& a : fed)
    for (const FedAntenna& b : fed) {
      const double kr = 2 * std::numbers::pi * std::hypot(a.X - b.X, a.Y - b.Y);
      // The first factor is the real part of one weight times the other's conjugate. sin(kr) / kr
      // tends to 1, which must be written out for an antenna with itself and for two at one place.
      sum += (a.Re * b.Re + a.Im * b.Im) * (kr == 0 ? 1.0 : std::sin(kr) / kr);
    }
  return sum;
}

// The sum's terms at zero distance, each antenna with itself. It serves as the scale for
// tolerances, because the whole sum can be much smaller where pairs cancel.
double Diagonal(const std::vector<FedAntenna>& fed) {
  double d = 0;
  for (const FedAntenna& f : fed) d += f.Re * f.Re + f.Im * f.Im;
  return d;
}

// Drives steered to a direction with a random taper, so the pairs do not all add alike.
std::vector<FedAntenna> Driven(const std::vector<std::pair<double, double>>& positions, std::mt19937& random) {
  std::uniform_real_distribution<double> size(0.2, 1.0);
  std::vector<FedAntenna> fed;
  for (const auto& [x, y] : positions) {
    // (0.3, 0.8) has length 0.85, below 1, so it is a real direction in sine space.
    const double phase = -2 * std::numbers::pi * (x * 0.3 + y * 0.8), a = size(random);
    fed.push_back({x, y, a * std::cos(phase), a * std::sin(phase)});
  }
  return fed;
}

TEST(PairSumsTest, LatticesByTheirAutocorrelation) {
  std::mt19937 random(2);
  std::vector<std::pair<double, double>> square, holed, triangular, line, spaced;
  for (int i = 0; i < 30; ++i)
    for (int j = 0; j < 20; ++j) {
      // The offsets keep the lattice away from the origin; the pair sum depends on differences of
      // position alone.
      square.push_back({0.5 * i - 3.1, 0.5 * j + 7});
      // Drops one site in five, leaving 480 of 600, so a lattice with gaps must be recognised too.
      if ((i * 7 + j * 3) % 5 != 0) holed.push_back({0.5 * i, 0.5 * j});
      // Odd rows move by half a step, which makes the lattice oblique: no axis-parallel grid with
      // steps 0.6 and 0.52 holds all its sites.
      triangular.push_back({0.6 * i + (j % 2) * 0.3, 0.52 * j});
      spaced.push_back({0.71 * i, 1.3 * j});
    }
  for (int i = 0; i < 200; ++i) line.push_back({0.5 * i, 0.0});
  for (const auto* layout : {&square, &holed, &triangular, &line, &spaced}) {
    const std::vector<FedAntenna> fed = Driven(*layout, random);
    const std::optional<double> lattice = LatticePairSum(fed);
    ASSERT_TRUE(lattice) << layout->size();
    // This bound grows with the count, 6e-10 of the diagonal for 600 antennas; the next one stays
    // at 1e-11 for every layout.
    EXPECT_NEAR(*lattice, PlainPairSum(fed), 1e-12 * Diagonal(fed) * fed.size()) << layout->size();
    EXPECT_NEAR(*lattice, PlainPairSum(fed), 1e-11 * Diagonal(fed)) << layout->size();
  }
  // Off any lattice: no answer.
  std::uniform_real_distribution<double> place(-10, 10);
  std::vector<std::pair<double, double>> scattered;
  for (int k = 0; k < 300; ++k) scattered.push_back({place(random), place(random)});
  EXPECT_FALSE(LatticePairSum(Driven(scattered, random)));
}

TEST(PairSumsTest, RingsByTheirCircularAutocorrelation) {
  std::mt19937 random(6);
  for (const int count : {3, 16, 256, 1001}) {
    // Chosen so that neighbours are a chord of 0.5 apart; three antennas get a radius of 0.289.
    const double radius = 0.5 / (2 * std::sin(std::numbers::pi / count));
    std::vector<std::pair<double, double>> ring;
    for (int k = 0; k < count; ++k) {
      // Stepping by 5 visits each place once because 5 shares no factor with 3, 16, 256 or 1001. A
      // count divisible by 5 would put several antennas on one place.
      const double a = 0.3 + 2 * std::numbers::pi * ((k * 5) % count) / count;  // in any order
      ring.push_back({4.0 + radius * std::cos(a), -2.0 + radius * std::sin(a)});
    }
    const std::vector<FedAntenna> fed = Driven(ring, random);
    const std::optional<double> sum = RingPairSum(fed);
    ASSERT_TRUE(sum) << count;
    EXPECT_NEAR(*sum, PlainPairSum(fed), 1e-11 * Diagonal(fed)) << count;
    // One antenna off its place: no ring.
    std::vector<FedAntenna> moved = fed;
    // A millionth of a wavelength is already too far off for the ring's symmetry to be used.
    moved[1].X += 1e-6;
    EXPECT_FALSE(RingPairSum(moved)) << count;
  }
}

TEST(PairSumsTest, EveryPairInVectorsOnBothThreads) {
  std::mt19937 random(4);
  std::uniform_real_distribution<double> place(-20, 20);
  std::vector<std::pair<double, double>> scattered;
  for (int k = 0; k < 1500; ++k) scattered.push_back({place(random), place(random)});
  // The repeated place gives a distance of 0 between different antennas, which the vector code
  // must take as 1 and not as 0 / 0.
  scattered.push_back(scattered[10]);  // two antennas at one place
  const std::vector<FedAntenna> fed = Driven(scattered, random);
  const double plain = PlainPairSum(fed), scale = Diagonal(fed);
  for (const int threads : {1, 2}) EXPECT_NEAR(ExactPairSum(fed, threads), plain, 1e-12 * scale * 10) << threads;
  const double off = pair_sums_detail::RowsPlain(fed, 0, fed.size());
  // The AVX2 rows are called only where the vectorised path is reported, since the instructions
  // would fault on a processor without them.
  if (DirectionSumsVectorised()) {
    EXPECT_NEAR(pair_sums_detail::RowsAvx2(fed, 0, fed.size()), off, 1e-12 * scale * 10);
  }
  // The rows count each unordered pair once and leave out the antennas themselves, hence twice
  // their sum plus the diagonal.
  EXPECT_NEAR(Diagonal(fed) + 2 * off, plain, 1e-12 * scale * 10);
  // Sinc takes the distance in wavelengths, not radians: 0.25 means sin(pi / 2) / (pi / 2) =
  // 0.637. The values cover zero, a tiny distance, zeros of the sine and many whole turns.
  for (const double r : {0.0, 1e-9, 0.25, 0.5, 0.75, 1.0, 3.3, 1234.5678})
    EXPECT_NEAR(pair_sums_detail::Sinc(r), r == 0 ? 1.0 : std::sin(2 * std::numbers::pi * r) / (2 * std::numbers::pi * r), 1e-15) << r;
}

}  // namespace
