#include "analysis/sine_space_map.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <set>

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

struct Grouped {
  std::vector<double> Outer;              // the shared coordinate of each group
  std::vector<std::vector<size_t>> Members;
};

Grouped GroupBy(const std::vector<double>& shared) {
  std::map<double, size_t> index;
  Grouped g;
  for (size_t k = 0; k < shared.size(); ++k) {
    auto [it, added] = index.try_emplace(shared[k], g.Outer.size());
    if (added) {
      g.Outer.push_back(shared[k]);
      g.Members.emplace_back();
    }
    g.Members[it->second].push_back(k);
  }
  return g;
}

size_t Distinct(const std::vector<double>& values) {
  return std::set<double>(values.begin(), values.end()).size();
}

}  // namespace

SineSpaceMap MapSineSpace(const HalfSpacePattern& pattern, int size, float floor_db) {
  SineSpaceMap map;
  map.Size = std::max(size, 1);
  map.FloorDb = floor_db;
  const size_t n = static_cast<size_t>(map.Size);
  map.LevelsDb.assign(n * n, floor_db);
  if (pattern.MostPower() == 0) return map;

  // Inner: the coordinate summed first (along a group); outer: the one the groups share.
  const bool rows_by_y = Distinct(pattern.Y()) <= Distinct(pattern.X());
  const std::vector<double>& inner = rows_by_y ? pattern.X() : pattern.Y();
  const Grouped groups = GroupBy(rows_by_y ? pattern.Y() : pattern.X());
  const size_t count = groups.Outer.size();

  // Group sums along the inner axis: g[r][i].
  std::vector<double> g_re(count * n, 0.0), g_im(count * n, 0.0);
  for (size_t r = 0; r < count; ++r)
    for (size_t k : groups.Members[r]) {
      for (size_t i = 0; i < n; ++i) {
        const double path = kTwoPi * inner[k] * map.U(static_cast<int>(i));
        const double c = std::cos(path), s = std::sin(path);
        g_re[r * n + i] += pattern.Re()[k] * c - pattern.Im()[k] * s;
        g_im[r * n + i] += pattern.Re()[k] * s + pattern.Im()[k] * c;
      }
    }

  // The second sum runs in single precision: its terms are at most the group sums, so the
  // error stays near 1e-7 of the largest field, some 140 dB below the peak, far under the map's
  // floor, and twice as many samples go through each vector step.
  const std::vector<float> gf_re(g_re.begin(), g_re.end()), gf_im(g_im.begin(), g_im.end());
  std::vector<float> f_re(n), f_im(n);
  const double scale = 1.0 / pattern.MostPower();
  for (size_t j = 0; j < n; ++j) {
    std::fill(f_re.begin(), f_re.end(), 0.0f);
    std::fill(f_im.begin(), f_im.end(), 0.0f);
    for (size_t r = 0; r < count; ++r) {
      const double path = kTwoPi * groups.Outer[r] * map.V(static_cast<int>(j));
      const float c = static_cast<float>(std::cos(path)), s = static_cast<float>(std::sin(path));
      const float* gr = &gf_re[r * n];
      const float* gi = &gf_im[r * n];
      for (size_t i = 0; i < n; ++i) {
        f_re[i] += gr[i] * c - gi[i] * s;
        f_im[i] += gr[i] * s + gi[i] * c;
      }
    }
    for (size_t i = 0; i < n; ++i) {
      const double power = (static_cast<double>(f_re[i]) * f_re[i] + static_cast<double>(f_im[i]) * f_im[i]) * scale;
      const float db = power > 0 ? static_cast<float>(10 * std::log10(power)) : floor_db;
      // Along X-grouped columns the map's axes swap: group coordinate is u, not v.
      const size_t at = rows_by_y ? j * n + i : i * n + j;
      map.LevelsDb[at] = std::max(db, floor_db);
    }
  }
  return map;
}
