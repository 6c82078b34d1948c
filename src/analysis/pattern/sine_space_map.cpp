#include "analysis/pattern/sine_space_map.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <set>

#include "analysis/array/decibels.h"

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

// Map lines summed together, so each group sum is read once per block rather than once a line:
// read per line, the sums stream from memory and the map is bound by that, not by the sums.
constexpr size_t kLines = 8;

// f[b][i] += g[r][i] * turn[r][b] over every group r, for the block's kLines lines b.
__attribute__((target_clones("arch=x86-64-v3", "default")))
void TurnAndAdd(const float* __restrict g_re, const float* __restrict g_im,
                const float* __restrict turn_c, const float* __restrict turn_s, size_t count,
                size_t n, float* __restrict f_re, float* __restrict f_im) {
  for (size_t r = 0; r < count; ++r) {
    const float* gr = g_re + r * n;
    const float* gi = g_im + r * n;
    const float* c = turn_c + r * kLines;
    const float* s = turn_s + r * kLines;
    for (size_t b = 0; b < kLines; ++b) {
      const float cb = c[b], sb = s[b];
      float* fr = f_re + b * n;
      float* fi = f_im + b * n;
      for (size_t i = 0; i < n; ++i) {
        fr[i] += gr[i] * cb - gi[i] * sb;
        fi[i] += gr[i] * sb + gi[i] * cb;
      }
    }
  }
}

size_t Distinct(const std::vector<double>& values) {
  return std::set<double>(values.begin(), values.end()).size();
}

}  // namespace

size_t SineSpaceGroups(const HalfSpacePattern& pattern) {
  return std::min(Distinct(pattern.Y()), Distinct(pattern.X()));
}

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
        double s = 0, c = 1;
        ::sincos(path, &s, &c);
        g_re[r * n + i] += pattern.Re()[k] * c - pattern.Im()[k] * s;
        g_im[r * n + i] += pattern.Re()[k] * s + pattern.Im()[k] * c;
      }
    }

  // The second sum runs in single precision: its terms are at most the group sums, so the
  // error stays near 1e-7 of the largest field, some 140 dB below the peak, far under the map's
  // floor, and twice as many samples go through each vector step.
  const std::vector<float> gf_re(g_re.begin(), g_re.end()), gf_im(g_im.begin(), g_im.end());
  std::vector<float> turn_c(count * kLines), turn_s(count * kLines);
  std::vector<float> f_re(kLines * n), f_im(kLines * n);
  const double scale = 1.0 / pattern.MostPower();
  for (size_t first = 0; first < n; first += kLines) {
    for (size_t r = 0; r < count; ++r)
      for (size_t b = 0; b < kLines; ++b) {
        const size_t j = std::min(first + b, n - 1);  // the last block's spare lines repeat one
        double s = 0, c = 1;
        ::sincos(kTwoPi * groups.Outer[r] * map.V(static_cast<int>(j)), &s, &c);
        turn_c[r * kLines + b] = static_cast<float>(c);
        turn_s[r * kLines + b] = static_cast<float>(s);
      }
    std::fill(f_re.begin(), f_re.end(), 0.0f);
    std::fill(f_im.begin(), f_im.end(), 0.0f);
    TurnAndAdd(gf_re.data(), gf_im.data(), turn_c.data(), turn_s.data(), count, n, f_re.data(), f_im.data());
    for (size_t b = 0; b < kLines && first + b < n; ++b) {
      const size_t j = first + b;
      for (size_t i = 0; i < n; ++i) {
        const double re = f_re[b * n + i], im = f_im[b * n + i];
        const double power = (re * re + im * im) * scale;
        // Along X-grouped columns the map's axes swap: group coordinate is u, not v.
        const size_t at = rows_by_y ? j * n + i : i * n + j;
        map.LevelsDb[at] = static_cast<float>(PowerDb(power, floor_db));
      }
    }
  }
  return map;
}
