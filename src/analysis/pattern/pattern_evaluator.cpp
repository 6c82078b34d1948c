/*
 * Evaluates an array's in-plane field as the sum of A e^(j psi) over its antennas, scaled by 10 /
 * rows, with its slope, its Taylor coefficients and bounds on the rounding. The constructor lays
 * the antennas out as parallel columns, once about the given origin and once about the centre of
 * their bounding box, and adds up the bounds; the other methods read these. Single directions go
 * through Sums or Taylor, batches through DirectionSums. Moving the origin multiplies the field by
 * a factor of magnitude one, so centred and plain results agree in magnitude but not in phase.
 */
#include "analysis/pattern/pattern_evaluator.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "analysis/array/array_figures.h"
#include "analysis/pattern/direction_sums.h"
#include "analysis/pattern/turn_cos_sin.h"

namespace {

constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;
constexpr double kTwoPi = 2.0 * std::numbers::pi;
// Antennas per block: the terms of a block are computed side by side, then added in order.
constexpr size_t kBlock = 256;


// Each antenna's term A e^(j psi) of the sum in one direction, and dpsi / da. Built twice where
// the processor may have wider vectors (chosen when the program loads).
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
__attribute__((target_clones("arch=x86-64-v3", "default")))
#endif
void Terms(size_t count, const double* __restrict x, const double* __restrict y,
           const double* __restrict turns, const double* __restrict amplitude, double c, double s,
           double* __restrict term_re, double* __restrict term_im, double* __restrict rate) {
  // psi is in turns because positions are in wavelengths: x = 0.5, y = 0 and a phase of 90 degrees
  // (0.25 turns) at direction 0 give psi = 0.75, a term of -jA. No antenna depends on the one
  // before, which lets the loop run in vectors.
  for (size_t k = 0; k < count; ++k) {
    // The sweep's psi / 360 taken modulo whole turns; what is left keeps its full precision.
    const double psi = x[k] * c + y[k] * s + turns[k];
    double cos_psi, sin_psi;
    CosSinOfPhase(psi, cos_psi, sin_psi);
    term_re[k] = amplitude[k] * cos_psi;
    term_im[k] = amplitude[k] * sin_psi;
    rate[k] = kTwoPi * (y[k] * c - x[k] * s);  // dpsi / da, radians per radian
  }
}

// F_c's terms and their Taylor coefficients in one walk, into ten rows of kBlock: w e^(j psi) Q_m(u, v) / m!, with
// u = dpsi/da, v = d2psi/da2 (and dv/da = -u): Q_1 = ju, Q_2 = jv - u^2, Q_3 = -ju - 3uv - ju^3,
// Q_4 = u^4 + 4u^2 - 3v^2 - j(v + 6u^2 v), each the last one's derivative plus ju times it.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
__attribute__((target_clones("arch=x86-64-v3", "default")))
#endif
void TaylorTerms(size_t count, const double* __restrict x, const double* __restrict y,
                 const double* __restrict turns, const double* __restrict amplitude, double c,
                 double s, double* __restrict t0r, double* __restrict t0i,
                 double* __restrict t1r, double* __restrict t1i, double* __restrict t2r,
                 double* __restrict t2i, double* __restrict t3r, double* __restrict t3i,
                 double* __restrict t4r, double* __restrict t4i) {
  for (size_t k = 0; k < count; ++k) {
    const double psi = x[k] * c + y[k] * s + turns[k];
    double cos_psi, sin_psi;
    CosSinOfPhase(psi, cos_psi, sin_psi);
    const double er = amplitude[k] * cos_psi, ei = amplitude[k] * sin_psi;
    // u^2 + v^2 = (2 pi r)^2, r being the antenna's distance from the origin of x and y; the
    // constructor's bounds rest on this.
    const double u = kTwoPi * (y[k] * c - x[k] * s);
    const double v = -kTwoPi * (x[k] * c + y[k] * s);
    const double u2 = u * u;
    // (er + j ei)(qr + j qi) for each Q_m / m!
    const double q1i = u;
    // The factorial is divided out here, so the field a step h (radians) away is the plain sum of
    // t_m h^m: -3uv / 3! becomes -uv / 2.
    const double q2r = -u2 / 2, q2i = v / 2;
    const double q3r = -u * v / 2, q3i = -(u + u * u2) / 6;
    const double q4r = (u2 * u2 + 4 * u2 - 3 * v * v) / 24, q4i = -(v + 6 * u2 * v) / 24;
    t0r[k] = er, t0i[k] = ei;
    t1r[k] = -ei * q1i, t1i[k] = er * q1i;
    t2r[k] = er * q2r - ei * q2i, t2i[k] = er * q2i + ei * q2r;
    t3r[k] = er * q3r - ei * q3i, t3i[k] = er * q3i + ei * q3r;
    t4r[k] = er * q4r - ei * q4i, t4i[k] = er * q4i + ei * q4r;
  }
}

double LargestDistance(const std::vector<ArrayElement>& antennas) {
  std::vector<PlanePoint> positions;
  positions.reserve(antennas.size());
  for (const ArrayElement& antenna : antennas) positions.push_back({antenna.X, antenna.Y});
  return FarthestApart(positions).value_or(0.0);
}

}  // namespace

PatternEvaluator::PatternEvaluator(std::vector<ArrayElement> antennas)
    : PatternEvaluator(antennas, static_cast<int>(antennas.size())) {}

// rows may exceed the number of antennas given, and the scale follows rows: 8 unit antennas in
// phase out of 10 rows reach radius 8, while 10 out of 10 reach 10. With rows at 0 or below the
// scale is 0, and so is the field.
PatternEvaluator::PatternEvaluator(std::vector<ArrayElement> antennas, int rows)
    : scale_(rows > 0 ? 10.0 / rows : 0.0), aperture_(LargestDistance(antennas)) {
  // The first antenna seeds the box; starting from 0 would draw the origin into the box of an
  // array that lies away from it.
  double low_x = 0, high_x = 0, low_y = 0, high_y = 0;
  for (size_t k = 0; k < antennas.size(); ++k) {
    const ArrayElement& a = antennas[k];
    low_x = k == 0 ? a.X : std::min(low_x, a.X), high_x = k == 0 ? a.X : std::max(high_x, a.X);
    low_y = k == 0 ? a.Y : std::min(low_y, a.Y), high_y = k == 0 ? a.Y : std::max(high_y, a.Y);
  }
  // Centring keeps the distances small, and with them u and v, on which the bounds below grow up
  // to the fifth power.
  const double centre_x = 0.5 * (low_x + high_x), centre_y = 0.5 * (low_y + high_y);
  constexpr double kEpsilon = std::numeric_limits<double>::epsilon();
  const double count = static_cast<double>(antennas.size());
  for (const ArrayElement& antenna : antennas) {
    centred_x_.push_back(antenna.X - centre_x);
    centred_y_.push_back(antenna.Y - centre_y);
    // Each term's bounds: z = 2 pi |r - c| bounds |u| and |v|, so |Q_m| <= q_m(z).
    const double z = kTwoPi * std::hypot(centred_x_.back(), centred_y_.back());
    centre_reach_ = std::max(centre_reach_, z / kTwoPi);
    const double w = std::fabs(antenna.Amplitude) * scale_;
    // As u^2 + v^2 = z^2, |uv| is at most z^2 / 2, so the 3uv of Q_3 gives 1.5 z^2; the 6u^2 v of
    // Q_4 stays below 2.31 z^3, covered by 3 z^3.
    const double q[] = {1.0, z, z * z + z, ((z + 1.5) * z + 1) * z,
                        (((z + 3) * z + 4) * z + 1) * z};
    constexpr double kFactorial[] = {1, 1, 2, 6, 24};
    // The phase's own rounding (products, the reduction into a turn, the cosine and sine) and
    // the sum's, at most one unit in the last place per term added.
    const double phase_error =
        kTwoPi * kEpsilon *
        (2 * (std::fabs(centred_x_.back()) + std::fabs(centred_y_.back())) +
         std::fabs(antenna.PhaseDeg / 360.0) + 2);
    bounds_.Reach += w;
    // Bounds w |Q_5|, the first derivative past the series: Q_5 = 10u^3 v + 15uv + j(u^5 + 10u^3 -
    // 15uv^2 + u). Unlike Rounding, it is not divided by its factorial, 120.
    bounds_.Remainder += w * ((((z + 4) * z + 16) * z + 8) * z + 1) * z;
    // Both tables hold orders 0 to 4, so a larger kOrder needs them extended, and the Remainder
    // polynomial moved to the next derivative.
    for (int m = 0; m <= FieldTaylor::kOrder; ++m)
      bounds_.Rounding[m] += w * q[m] / kFactorial[m] * (phase_error + (count + 30) * kEpsilon);
    // In a blocked sum a term meets at most the additions of its own block and then one per block,
    // so min(count, kSumBlock) + blocks stands where the bound above has count.
    const double blocks = std::ceil(count / static_cast<double>(kSumBlock));
    blocked_rounding_ += w * (phase_error + (std::min<double>(count, kSumBlock) + blocks + 30) * kEpsilon);
  }
  for (const ArrayElement& antenna : antennas) {
    x_.push_back(antenna.X);
    y_.push_back(antenna.Y);
    // The phase in turns: psi / 360 = X c + Y s + phase / 360.
    turns_.push_back(antenna.PhaseDeg / 360.0);
    amplitude_.push_back(antenna.Amplitude);
  }
}

void PatternEvaluator::Sums(double direction_deg, std::complex<double>& field,
                            std::complex<double>* slope) const {
  // The same cosine and sine of the direction as the sweep's elements compute.
  const double c = std::cos(direction_deg * kRadiansPerDegree);
  const double s = std::sin(direction_deg * kRadiansPerDegree);
  double re = 0.0, im = 0.0, slope_re = 0.0, slope_im = 0.0;
  double term_re[kBlock], term_im[kBlock], rate[kBlock];
  for (size_t start = 0; start < x_.size(); start += kBlock) {
    const size_t count = std::min(kBlock, x_.size() - start);
    Terms(count, x_.data() + start, y_.data() + start, turns_.data() + start,
          amplitude_.data() + start, c, s, term_re, term_im, rate);
    for (size_t k = 0; k < count; ++k) {
      re += term_re[k];
      im += term_im[k];
    }
    if (slope == nullptr) continue;
    // The derivative of A e^(j psi) is j rate times the term, hence (-rate im, rate re). It stays
    // per radian here; RadiusSlope converts it.
    for (size_t k = 0; k < count; ++k) {
      slope_re -= rate[k] * term_im[k];
      slope_im += rate[k] * term_re[k];
    }
  }
  field = std::complex<double>(re, im) * scale_;
  if (slope != nullptr) *slope = std::complex<double>(slope_re, slope_im) * scale_;
}

std::complex<double> PatternEvaluator::Field(double direction_deg) const {
  std::complex<double> field;
  Sums(direction_deg, field, nullptr);
  return field;
}

double PatternEvaluator::Radius(double direction_deg) const {
  return std::abs(Field(direction_deg));
}

// d|F|/da = Re(conj(F) dF/da) / |F|.
double PatternEvaluator::RadiusSlope(double direction_deg) const {
  std::complex<double> field, slope;
  Sums(direction_deg, field, &slope);
  const double radius = std::abs(field);
  // At a null the quotient would be 0 / 0 and |F| may have a corner, so the slope is given as 0.
  if (radius == 0.0) return 0.0;
  // This is the part of the slope along the field, the only part that changes the magnitude; the
  // last factor makes it per degree.
  return (std::conj(field) * slope).real() / radius * kRadiansPerDegree;
}

// The coefficients are for steps in radians, though the argument is in degrees, and about the
// box's centre: Coefficients[0] has the magnitude of Field in the same direction, up to rounding,
// but in general another phase.
FieldTaylor PatternEvaluator::Taylor(double direction_deg) const {
  const double c = std::cos(direction_deg * kRadiansPerDegree);
  const double s = std::sin(direction_deg * kRadiansPerDegree);
  double sums[10] = {};
  // Ten rows of 256, with the real and imaginary parts of order m in rows 2m and 2m + 1. The
  // arguments to TaylorTerms and the final read of sums both rely on this order.
  double terms[10 * kBlock];
  for (size_t start = 0; start < x_.size(); start += kBlock) {
    const size_t count = std::min(kBlock, x_.size() - start);
    TaylorTerms(count, centred_x_.data() + start, centred_y_.data() + start, turns_.data() + start,
                amplitude_.data() + start, c, s, terms, terms + kBlock, terms + 2 * kBlock,
                terms + 3 * kBlock, terms + 4 * kBlock, terms + 5 * kBlock, terms + 6 * kBlock,
                terms + 7 * kBlock, terms + 8 * kBlock, terms + 9 * kBlock);
    // Four sums side by side for each row, so no add waits on the one before.
    for (int m = 0; m < 10; ++m) {
      const double* row = terms + m * kBlock;
      double lane[4] = {};
      size_t k = 0;
      for (; k + 4 <= count; k += 4)
        for (int l = 0; l < 4; ++l) lane[l] += row[k + l];
      for (; k < count; ++k) lane[0] += row[k];
      sums[m] += (lane[0] + lane[1]) + (lane[2] + lane[3]);
    }
  }
  FieldTaylor taylor;
  for (int m = 0; m <= FieldTaylor::kOrder; ++m)
    taylor.Coefficients[m] = std::complex<double>(sums[2 * m], sums[2 * m + 1]) * scale_;
  return taylor;
}

std::vector<double> PatternEvaluator::Radii(const std::vector<double>& directions_deg) const {
  std::vector<double> radii;
  radii.reserve(directions_deg.size());
  // Each direction is summed by itself, so they may come in any order or spacing; EvenRadii is the
  // batch form for even steps.
  for (const double direction : directions_deg) radii.push_back(Radius(direction));
  return radii;
}

std::vector<std::complex<double>> PatternEvaluator::EvenSums(const std::vector<double>& x,
                                                             const std::vector<double>& y,
                                                             double first_deg, double step_deg,
                                                             int count) const {
  if (count <= 0) return {};
  std::vector<double> cosines(count), sines(count), re(count), im(count);
  for (int i = 0; i < count; ++i) {
    // Taken from i rather than by repeated adding, so rounding does not build up along the sweep.
    const double direction = first_deg + i * step_deg;
    cosines[i] = std::cos(direction * kRadiansPerDegree);
    sines[i] = std::sin(direction * kRadiansPerDegree);
  }
  // One length serves four pointers, so x and y must be parallel to turns_ and amplitude_, as the
  // constructor's columns are.
  const AntennaColumns columns{x.data(), y.data(), turns_.data(), amplitude_.data(), x.size()};
  DirectionSums(columns, cosines.data(), sines.data(), count, re.data(), im.data());
  std::vector<std::complex<double>> fields(count);
  for (int i = 0; i < count; ++i) fields[i] = std::complex<double>(re[i], im[i]) * scale_;
  return fields;
}

std::vector<std::complex<double>> PatternEvaluator::CentredSums(const std::vector<double>& cosines,
                                                                const std::vector<double>& sines) const {
  const size_t count = std::min(cosines.size(), sines.size());
  std::vector<double> re(count), im(count);
  const AntennaColumns columns{centred_x_.data(), centred_y_.data(), turns_.data(), amplitude_.data(),
                               centred_x_.size()};
  DirectionSums(columns, cosines.data(), sines.data(), count, re.data(), im.data());
  std::vector<std::complex<double>> fields(count);
  for (size_t i = 0; i < count; ++i) fields[i] = std::complex<double>(re[i], im[i]) * scale_;
  return fields;
}

std::vector<std::complex<double>> PatternEvaluator::Fields(double first_deg, double step_deg,
                                                           int count) const {
  return EvenSums(x_, y_, first_deg, step_deg, count);
}

std::vector<std::complex<double>> PatternEvaluator::CentredFields(double first_deg, double step_deg,
                                                                  int count) const {
  return EvenSums(centred_x_, centred_y_, first_deg, step_deg, count);
}

std::vector<double> PatternEvaluator::EvenRadii(double first_deg, double step_deg, int count) const {
  const std::vector<std::complex<double>> fields = Fields(first_deg, step_deg, count);
  std::vector<double> radii(fields.size());
  for (size_t i = 0; i < fields.size(); ++i) radii[i] = std::abs(fields[i]);
  return radii;
}

bool PatternEvaluator::CentredSumsOfTwo(const PatternEvaluator& second, const std::vector<double>& cosines,
                                        const std::vector<double>& sines, std::vector<std::complex<double>>& mine,
                                        std::vector<std::complex<double>>& theirs, double& second_rounding) const {
  // One set of cosines and sines can serve both drives only if the centred positions are
  // identical, so they are compared exactly. On false the output arguments are left untouched, and
  // the caller must sum each evaluator by itself.
  if (second.centred_x_ != centred_x_ || second.centred_y_ != centred_y_) return false;
  const size_t n = centred_x_.size(), count = std::min(cosines.size(), sines.size());
  // The second's term is the first's unit term times A2 exp(2 pi j (T2 - T1)).
  std::vector<double> weight_re(n), weight_im(n);
  constexpr double kEpsilon = std::numeric_limits<double>::epsilon();
  const double blocks = std::ceil(n / static_cast<double>(kSumBlock));
  second_rounding = 0.0;
  for (size_t k = 0; k < n; ++k) {
    // With T1 = 0.1, T2 = 0.35 and A2 = 2 the weight is 2 e^(j pi / 2) = 2j. The first's amplitude
    // stays out of it, so a zero there does not lose the second's term.
    const double turn = second.turns_[k] - turns_[k];
    weight_re[k] = second.amplitude_[k] * std::cos(kTwoPi * turn);
    weight_im[k] = second.amplitude_[k] * std::sin(kTwoPi * turn);
    // The first's unit term's rounding, the weight's (its cosine, sine and the turns'
    // difference) and the complex product's, and the blocked sum's.
    const double phase_error =
        kTwoPi * kEpsilon * (2 * (std::fabs(centred_x_[k]) + std::fabs(centred_y_[k])) + std::fabs(turns_[k]) + 2) +
        kTwoPi * kEpsilon * (std::fabs(second.turns_[k]) + std::fabs(turns_[k]) + 2);
    // Uses the second's amplitude and scale, since the bound is on theirs as returned, after
    // scaling.
    second_rounding += std::fabs(second.amplitude_[k]) * second.scale_ *
                       (phase_error + (std::min<double>(n, kSumBlock) + blocks + 36) * kEpsilon);
  }
  std::vector<double> re(count), im(count), re2(count), im2(count);
  const AntennaColumns columns{centred_x_.data(), centred_y_.data(), turns_.data(), amplitude_.data(), n};
  // re2 and im2 are outputs: DirectionSumsOfTwo fills them through this struct, beside re and im
  // for the first drive.
  const SecondDrive drive{weight_re.data(), weight_im.data(), re2.data(), im2.data()};
  DirectionSumsOfTwo(columns, drive, cosines.data(), sines.data(), count, re.data(), im.data());
  mine.resize(count), theirs.resize(count);
  for (size_t i = 0; i < count; ++i) {
    // Each evaluator applies its own scale, since their row counts may differ even where the
    // positions agree.
    mine[i] = std::complex<double>(re[i], im[i]) * scale_;
    theirs[i] = std::complex<double>(re2[i], im2[i]) * second.scale_;
  }
  return true;
}
