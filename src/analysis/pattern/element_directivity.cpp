/*
 * Integrates an array's radiated power |E|^2 over the sphere and turns fields into directivity or
 * gain in dBi. IntegrateRadiatedPower reduces the array to a Walk, sizes a quadrature from it,
 * refuses what exceeds the budget, and then adds up rings of constant theta, which RingBlocks
 * evaluates a block of phi nodes at a time. The power it returns is passed to DirectivityDbi, so
 * one integral serves many directions. GainDbi needs no integral: it divides by the power fed to
 * the antennas.
 */
#include "analysis/pattern/element_directivity.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <vector>

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kDegree = std::numbers::pi / 180.0;
// Entries of the two phase tables held at once (16 bytes each): 32 MB whatever the array.
constexpr size_t kTableEntries = size_t{1} << 21;
// The block is the table budget divided by the number of distinct coordinates, held between these
// two limits. Up to 32768 coordinates give 64 directions; 100000 give 2097152 / 100000 = 20.
constexpr size_t kLargestBlock = 64;
constexpr size_t kSmallestBlock = 4;

// One fed antenna: its complex weight, and indices into Walk's Xs, Ys and Fields. Antennas in one
// column share an XIndex, so their phase is computed once per direction.
struct Fed {
  double Re = 0.0, Im = 0.0;
  size_t XIndex = 0, YIndex = 0, Field = 0;
};

// The distinct values of a coordinate and, for each antenna, the index of its own.
std::vector<double> Distinct(std::vector<double> values) {
  // The vector is taken by value, so sorting leaves the caller's list in antenna order, which
  // WalkOf still needs for IndexOf.
  std::sort(values.begin(), values.end());
  values.erase(std::unique(values.begin(), values.end()), values.end());
  return values;
}

// The value must be one that went into the distinct list: the match is exact, and an absent value
// would give its insertion point, possibly one past the end.
size_t IndexOf(const std::vector<double>& distinct, double value) {
  return static_cast<size_t>(std::lower_bound(distinct.begin(), distinct.end(), value) - distinct.begin());
}

// Theta rows from pole to equator, the equator included: a whole-sphere grid of 181 rows gives 180
// / 2 + 1 = 91.
int RowsPerHalf(const SphereGrid& grid) {
  return grid.WholeSphere() ? (grid.ThetaRows - 1) / 2 + 1 : grid.ThetaRows;
}

// The array's parts the integral walks: fed antennas with their coordinates' indices, the
// distinct coordinates (centred, so the phases stay small), the distinct fields.
struct Walk {
  std::vector<Fed> Antennas;
  std::vector<double> Xs, Ys;
  std::vector<const SphereField*> Fields;
  double Diameter = 0.0;  // bounds the largest distance between two antennas
};

// Drops antennas that cannot radiate, then moves the origin to the centroid of the rest. The move
// multiplies the whole field by one common phase factor, so |E|^2 and the power stay the same.
Walk WalkOf(const ElementArray& array) {
  Walk walk;
  std::map<const SphereField*, size_t> field_index;
  std::vector<size_t> fed;
  double cx = 0.0, cy = 0.0;
  for (size_t k = 0; k < array.Positions.size(); ++k) {
    if (array.Weights[k] == 0.0 || array.FieldOf(k).PeakMagnitude() == 0) continue;
    fed.push_back(k);
    cx += array.Positions[k].X;
    cy += array.Positions[k].Y;
  }
  // Returning here avoids dividing by zero; the caller recognises the case by the empty Antennas.
  if (fed.empty()) return walk;
  cx /= fed.size();
  cy /= fed.size();
  std::vector<double> xs, ys;
  std::vector<PlanePoint> positions;
  for (size_t k : fed) {
    xs.push_back(array.Positions[k].X - cx);
    ys.push_back(array.Positions[k].Y - cy);
    positions.push_back({xs.back(), ys.back()});
  }
  walk.Diameter = SpanBound(positions);
  walk.Xs = Distinct(xs);
  walk.Ys = Distinct(ys);
  for (size_t i = 0; i < fed.size(); ++i) {
    const SphereField* field = &array.FieldOf(fed[i]);
    // The next free index is offered with the pointer. A field seen before keeps its first index,
    // so fields are told apart by address, not by content.
    const auto [at, added] = field_index.try_emplace(field, walk.Fields.size());
    if (added) walk.Fields.push_back(field);
    const std::complex<double> w = array.Weights[fed[i]];
    walk.Antennas.push_back({w.real(), w.imag(), IndexOf(walk.Xs, xs[i]), IndexOf(walk.Ys, ys[i]), at->second});
  }
  return walk;
}

// One block of directions along a ring: the phase tables exp(j 2 pi s X_a cos phi_b) and
// exp(j 2 pi s Y_c sin phi_b), the fields there, and the sums.
class RingBlocks {
 public:
  // Each table is stored by rows of block entries, one row per coordinate or field. The field
  // tables stay empty when all antennas share one field, since SharedPower reads that field
  // directly. The walk is held by reference and must outlive this object.
  RingBlocks(const Walk& walk, size_t block) : walk_(walk), block_(block) {
    x_re_.resize(walk.Xs.size() * block);
    x_im_.resize(x_re_.size());
    y_re_.resize(walk.Ys.size() * block);
    y_im_.resize(y_re_.size());
    const size_t fields = walk.Fields.size() == 1 ? 0 : walk.Fields.size();
    for (auto* v : {&ft_re_, &ft_im_, &fp_re_, &fp_im_}) v->resize(fields * block);
    for (auto* v : {&a_re_, &a_im_, &b_re_, &b_im_}) v->resize(block);
  }

  // sum over the block's directions of |E|^2.
  double Power(const std::vector<SphereField::Ring>& rings, double sine, const double* phi_deg, size_t count) {
    // The tables must be filled first, as both sums read them. A last block shorter than the
    // others leaves old entries beyond count, which no loop reaches.
    Tables(sine, phi_deg, count);
    if (walk_.Fields.size() == 1) return SharedPower(rings.front(), phi_deg, count);
    Fields(rings, phi_deg, count);
    return OwnPower(count);
  }

 private:
  // Splitting the phase into an X part and a Y part needs sines and cosines only per distinct
  // coordinate: a 32 x 32 lattice takes 64 pairs per direction instead of 1024.
  void Tables(double sine, const double* phi_deg, size_t count) {
    for (size_t b = 0; b < count; ++b) {
      const double c = std::cos(phi_deg[b] * kDegree), s = std::sin(phi_deg[b] * kDegree);
      for (size_t a = 0; a < walk_.Xs.size(); ++a) {
        const double path = kTwoPi * sine * walk_.Xs[a] * c;
        x_re_[a * block_ + b] = std::cos(path);
        x_im_[a * block_ + b] = std::sin(path);
      }
      for (size_t a = 0; a < walk_.Ys.size(); ++a) {
        const double path = kTwoPi * sine * walk_.Ys[a] * s;
        y_re_[a * block_ + b] = std::cos(path);
        y_im_[a * block_ + b] = std::sin(path);
      }
    }
  }

  void Fields(const std::vector<SphereField::Ring>& rings, const double* phi_deg, size_t count) {
    for (size_t f = 0; f < rings.size(); ++f)
      for (size_t b = 0; b < count; ++b) {
        const FieldVector e = rings[f].At(phi_deg[b]);
        ft_re_[f * block_ + b] = e.Theta.real();
        ft_im_[f * block_ + b] = e.Theta.imag();
        fp_re_[f * block_ + b] = e.Phi.real();
        fp_im_[f * block_ + b] = e.Phi.imag();
      }
  }

  // With one shared field, E is the array factor times that field, so the antennas sum as plain
  // complex numbers and the field's power multiplies once per direction.
  double SharedPower(const SphereField::Ring& ring, const double* phi_deg, size_t count) {
    std::fill(a_re_.begin(), a_re_.end(), 0.0);
    std::fill(a_im_.begin(), a_im_.end(), 0.0);
    for (const Fed& k : walk_.Antennas) {
      const double* xr = &x_re_[k.XIndex * block_];
      const double* xi = &x_im_[k.XIndex * block_];
      const double* yr = &y_re_[k.YIndex * block_];
      const double* yi = &y_im_[k.YIndex * block_];
      for (size_t b = 0; b < count; ++b) {
        // The product of the X and Y phase factors is the antenna's full phase factor; the next
        // two lines add it times the weight.
        const double tr = xr[b] * yr[b] - xi[b] * yi[b], ti = xr[b] * yi[b] + xi[b] * yr[b];
        a_re_[b] += k.Re * tr - k.Im * ti;
        a_im_[b] += k.Re * ti + k.Im * tr;
      }
    }
    double power = 0.0;
    for (size_t b = 0; b < count; ++b)
      power += (a_re_[b] * a_re_[b] + a_im_[b] * a_im_[b]) * ring.At(phi_deg[b]).Power();
    return power;
  }

  // With several fields nothing factors out: each antenna's weighted phase multiplies its own
  // field, and E_theta and E_phi are summed separately. Their powers are added only after all
  // antennas are in, so that interference is kept.
  double OwnPower(size_t count) {
    for (auto* v : {&a_re_, &a_im_, &b_re_, &b_im_}) std::fill(v->begin(), v->end(), 0.0);
    for (const Fed& k : walk_.Antennas) {
      const double* xr = &x_re_[k.XIndex * block_];
      const double* xi = &x_im_[k.XIndex * block_];
      const double* yr = &y_re_[k.YIndex * block_];
      const double* yi = &y_im_[k.YIndex * block_];
      const double* tr_f = &ft_re_[k.Field * block_];
      const double* ti_f = &ft_im_[k.Field * block_];
      const double* pr_f = &fp_re_[k.Field * block_];
      const double* pi_f = &fp_im_[k.Field * block_];
      for (size_t b = 0; b < count; ++b) {
        const double tr = xr[b] * yr[b] - xi[b] * yi[b], ti = xr[b] * yi[b] + xi[b] * yr[b];
        const double wr = k.Re * tr - k.Im * ti, wi = k.Re * ti + k.Im * tr;
        a_re_[b] += wr * tr_f[b] - wi * ti_f[b];
        a_im_[b] += wr * ti_f[b] + wi * tr_f[b];
        b_re_[b] += wr * pr_f[b] - wi * pi_f[b];
        b_im_[b] += wr * pi_f[b] + wi * pr_f[b];
      }
    }
    double power = 0.0;
    for (size_t b = 0; b < count; ++b)
      power += a_re_[b] * a_re_[b] + a_im_[b] * a_im_[b] + b_re_[b] * b_re_[b] + b_im_[b] * b_im_[b];
    return power;
  }

  const Walk& walk_;
  size_t block_;
  std::vector<double> x_re_, x_im_, y_re_, y_im_;
  std::vector<double> ft_re_, ft_im_, fp_re_, fp_im_;  // the fields, one per antenna's own
  std::vector<double> a_re_, a_im_, b_re_, b_im_;      // E_theta (or the array factor), E_phi
};

// True only when the ring lies past the last theta row of every distinct field; a single field
// that reaches further keeps the ring in the integral.
bool NoFieldBelow(const Walk& walk, double theta_deg) {
  return std::all_of(walk.Fields.begin(), walk.Fields.end(),
                     [&](const SphereField* f) { return theta_deg > f->Grid().ThetaStopDeg; });
}

}  // namespace

RadiatedPower IntegrateRadiatedPower(const ElementArray& array) {
  RadiatedPower result;
  if (!array.Valid()) return {0.0, {}, PowerRefusal::NotAnArray};
  const Walk walk = WalkOf(array);
  if (walk.Antennas.empty()) return {0.0, {}, PowerRefusal::NothingFed};
  // The largest row and column counts among the fields size the rule, so the finest grid decides.
  // Preparing a ring is charged as four terms per phi column of each field.
  int rows = 0, columns = 0;
  size_t ring_work = 0;
  for (const SphereField* f : walk.Fields) {
    rows = std::max(rows, RowsPerHalf(f->Grid()));
    columns = std::max(columns, f->Grid().PhiColumns);
    ring_work += static_cast<size_t>(f->Grid().PhiColumns) * 4;
  }
  result.Rule = QuadratureFor(walk.Diameter, rows, columns);
  const size_t samples = result.Rule.Samples();
  // Checked before the work estimate, which multiplies by samples, so that this factor is already
  // bounded there.
  if (samples > kMostPowerSamples) {
    result.Refusal = PowerRefusal::TooManySamples;
    return result;
  }
  const size_t own_fields = walk.Fields.size() == 1 ? 0 : walk.Fields.size();
  // Estimated cost: one term per antenna and eight per separate field at each sample, plus ring
  // preparation and the phase tables. With 1,000,000 samples, 5000 antennas alone make 5e9 terms,
  // above the limit of 2^32, about 4.29e9.
  const size_t work = samples * (walk.Antennas.size() + 8 * own_fields) +
                      2 * static_cast<size_t>(result.Rule.RingsPerHalf) * ring_work +
                      samples / kSmallestBlock * (walk.Xs.size() + walk.Ys.size());
  if (work > kMostPowerWork) {
    result.Refusal = PowerRefusal::TooMuchWork;
    return result;
  }
  const size_t block = std::clamp(kTableEntries / (walk.Xs.size() + walk.Ys.size()), kSmallestBlock, kLargestBlock);
  RingBlocks blocks(walk, block);
  const int phi_nodes = result.Rule.PhiNodes;
  std::vector<double> phi(phi_nodes);
  // The nodes stop short of 360, which would count direction 0 twice; four nodes are 0, 90, 180
  // and 270.
  for (int m = 0; m < phi_nodes; ++m) phi[m] = 360.0 * m / phi_nodes;
  const std::vector<std::pair<double, double>> gauss = GaussLegendre(result.Rule.RingsPerHalf);
  std::vector<SphereField::Ring> rings(walk.Fields.size());
  double total = 0.0;
  // Each hemisphere gets its own Gauss rule, so the equator is an interval edge and a field that
  // ends there is not cut inside an interval.
  for (const double half : {1.0, -1.0})
    for (const auto& [node, weight] : gauss) {
      // Maps a node from [-1, 1] to cos theta in one hemisphere: node 0 gives 0.5 and theta 60, or
      // -0.5 and theta 120. Integrating over cos theta already contains the sin theta of the solid
      // angle.
      const double mu = half * (1.0 + node) / 2.0;
      const double theta_deg = std::acos(mu) / kDegree;
      if (NoFieldBelow(walk, theta_deg)) continue;
      for (size_t f = 0; f < walk.Fields.size(); ++f) rings[f] = walk.Fields[f]->RingAt(theta_deg);
      // The max keeps rounding from putting a negative number under the root.
      const double sine = std::sqrt(std::max(0.0, 1.0 - mu * mu));
      double ring = 0.0;
      for (size_t first = 0; first < phi.size(); first += block)
        ring += blocks.Power(rings, sine, &phi[first], std::min(block, phi.size() - first));
      // The half weight fits the interval of length 1. For |E|^2 = 1 everywhere, each hemisphere
      // gives 2 pi and the total is 4 pi, hence 0 dBi.
      total += weight / 2.0 * ring * (kTwoPi / phi_nodes);
    }
  result.Power = total;
  // Written as a negation so that a NaN total is refused too.
  if (!(total > 0) || !std::isfinite(total)) result.Refusal = PowerRefusal::NothingFed;
  return result;
}

std::optional<double> DirectivityDbi(const RadiatedPower& power, const FieldVector& e) {
  if (!power.Ok() || e.Power() == 0) return std::nullopt;
  // The field must be in the units of the integrated fields. With |E|^2 = 1 and P = 2 pi the ratio
  // is 2, or 3.01 dBi.
  const double dbi = 10 * std::log10(4 * std::numbers::pi * e.Power() / power.Power);
  if (!std::isfinite(dbi)) return std::nullopt;
  return dbi;
}

std::optional<double> GainDbi(const ElementArray& array, double theta_deg, double phi_deg) {
  if (!array.Valid() || array.Fields.empty()) return std::nullopt;
  // The first field sets the scale the others must match, so gain and realised gain cannot be
  // mixed.
  const FieldScale scale = array.Fields.front()->Scale();
  if (scale != FieldScale::Gain && scale != FieldScale::RealisedGain) return std::nullopt;
  for (const SphereField* f : array.Fields)
    if (f->Scale() != scale) return std::nullopt;
  double fed_power = 0.0;
  for (const std::complex<double>& w : array.Weights) fed_power += std::norm(w);
  const double power = ElementArrayField(array, theta_deg, phi_deg).Power();
  if (fed_power == 0 || power == 0) return std::nullopt;
  // Four unit weights whose unit fields add in phase give 16 / 4 = 4, or 6.02 dBi.
  const double dbi = 10 * std::log10(power / fed_power);
  if (!std::isfinite(dbi)) return std::nullopt;
  return dbi;
}
