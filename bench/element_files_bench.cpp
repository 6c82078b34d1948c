// Element patterns from solver files at the sizes engineers use: a list of 64 embedded patterns,
// each a 91 x 181 grid (2° steps over the whole sphere) in its own file of the HFSS kind, read
// with a cache as new (the mark: under a second), then again with every file known; the same
// list naming one file 64 times; and the directivity of the 8 x 8 array over its 64 fields, and
// of a 64 x 64 array over one. Median wall time of a few runs, in ms.
#include <unistd.h>

#include <cmath>
#include <complex>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <system_error>
#include <vector>

#include "analysis/layout_files/element_set_reader.h"
#include "analysis/pattern/element_directivity.h"
#include "bench_time.h"

namespace {

constexpr int kRuns = 5;
constexpr double kFrequency = 10e9;
constexpr double kWavelengthM = 299792458.0 / kFrequency;

std::string E(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.9e", value);
  return text;
}

// Antenna k's pattern: a patch-like cos theta lobe, tilted and scaled a little by its place.
std::string PatternFile(int k) {
  std::string text = "0 180 91\n0 360 181\nFrequencies 1\nFrequency " + E(kFrequency) + "\n";
  text.reserve(91 * 181 * 68);
  for (int r = 0; r < 91; ++r)
    for (int c = 0; c < 181; ++c) {
      const double t = r * 2.0 * std::numbers::pi / 180, p = c * 2.0 * std::numbers::pi / 180;
      const double level = (1 + std::cos(t)) / 2 * (1 + 0.01 * k * std::sin(t) * std::cos(p));
      const std::complex<double> a = std::polar(level, 0.01 * k);
      const std::complex<double> et = a * std::cos(p), ep = -a * std::sin(p);
      text += E(et.real()) + " " + E(et.imag()) + " " + E(ep.real()) + " " + E(ep.imag()) + "\n";
    }
  return text;
}

void Write(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

}  // namespace

int main() {
  char name[] = "/tmp/tornavex-element-bench-XXXXXX";
  if (::mkdtemp(name) == nullptr) return 1;
  const std::string folder = name;
  std::string list = "Source Name  File Name  X  Y  Z\n", one = list;
  size_t bytes = 0;
  for (int k = 0; k < 64; ++k) {
    const std::string text = PatternFile(k);
    bytes += text.size();
    Write(folder + "/e" + std::to_string(k) + ".ffd", text);
    const std::string place = E((k % 8) * kWavelengthM / 2) + " " + E((k / 8) * kWavelengthM / 2) + " 0\n";
    list += "p" + std::to_string(k) + " e" + std::to_string(k) + " " + place;
    one += "p" + std::to_string(k) + " e0 " + place;
  }
  Write(folder + "/array.txt", list);
  Write(folder + "/one.txt", one);
  std::printf("64 files of 91 x 181 samples, %.1f MB in all\n", bytes / 1048576.0);

  ElementSetReading reading;
  const double cold = bench::MedianWallMs([&] {
    ElementFieldCache cache;
    reading = ReadElementSet(folder + "/array.txt", cache);
  }, kRuns);
  if (!reading.Ok()) return 1;
  std::printf("%-44s %9.1f ms (%zu fields)\n", "read, every file new", cold, reading.Set->Fields.size());
  ElementFieldCache warm_cache;
  ReadElementSet(folder + "/array.txt", warm_cache);
  const double warm = bench::MedianWallMs([&] { ReadElementSet(folder + "/array.txt", warm_cache); }, kRuns);
  std::printf("%-44s %9.1f ms\n", "read again, every file known", warm);
  size_t shared = 0;
  const double same = bench::MedianWallMs([&] {
    ElementFieldCache cache;
    shared = ReadElementSet(folder + "/one.txt", cache).Set->Fields.size();
  }, kRuns);
  std::printf("%-44s %9.1f ms (%zu field)\n", "one file named 64 times", same, shared);

  std::vector<PlanePoint> positions;
  std::vector<std::complex<double>> weights;
  std::vector<const SphereField*> fields;
  for (const ElementSetAntenna& a : reading.Set->Antennas) {
    positions.push_back({a.Element.XM / kWavelengthM, a.Element.YM / kWavelengthM});
    weights.push_back(1.0);
    fields.push_back(&reading.Set->Fields[a.Field]->Blocks.front());
  }
  RadiatedPower power;
  const double own = bench::MedianWallMs([&] { power = IntegrateRadiatedPower({positions, weights, fields}); }, kRuns);
  std::printf("%-44s %9.1f ms (%zu directions)\n", "directivity, 8 x 8 over 64 own fields", own, power.Rule.Samples());
  std::vector<PlanePoint> big;
  for (int k = 0; k < 4096; ++k) big.push_back({(k % 64) * 0.5, (k / 64) * 0.5});
  const std::vector<std::complex<double>> big_weights(big.size(), 1.0);
  const std::vector<const SphereField*> one_field{fields.front()};
  const double large = bench::MedianWallMs([&] { power = IntegrateRadiatedPower({big, big_weights, one_field}); }, kRuns);
  std::printf("%-44s %9.1f ms (%zu directions)\n", "directivity, 64 x 64 over one field", large, power.Rule.Samples());
  std::error_code ignored;  // a folder left in /tmp is no reason to fail the run
  std::filesystem::remove_all(folder, ignored);
  return 0;
}
