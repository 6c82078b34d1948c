/*
 * Combines the antennas' drives with their element fields and reads the result in one
 * polarisation, as power, level, directivity or a sine-space map. The constructor prepares the
 * weights and the sums once; after that Field feeds Power, and Power feeds both the level and the
 * directivity. An array that is not valid leaves the sums unset, and its field is then a default
 * FieldVector.
 */
#include "analysis/pattern/space_element_pattern.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "analysis/array/decibels.h"
#include "analysis/pattern/half_space_pattern.h"
#include "analysis/pattern/sine_space_map.h"

namespace {

constexpr double kDegree = std::numbers::pi / 180.0;

}  // namespace

SpaceElementPattern::SpaceElementPattern(const std::vector<PlanePoint>& antennas,
                                         const std::vector<AntennaDrive>& drives,
                                         std::vector<std::shared_ptr<const SphereField>> fields, Polarisation shown)
    : positions_(antennas), fields_(std::move(fields)), shown_(shown) {
  drives_ = drives;
  // Pads with default drives, or drops extra ones, so that drives and positions stay one to one.
  drives_.resize(antennas.size());
  weights_ = DriveWeights(drives_);
  double peak = 0.0;
  for (const auto& field : fields_) {
    if (field == nullptr) {
      // One missing field discards all the views gathered so far, so the array never sees a
      // partial list.
      views_.clear();
      break;
    }
    views_.push_back(field.get());
    peak = std::max(peak, field->PeakMagnitude());
  }
  const ElementArray array = Array();
  if (!array.Valid()) return;
  sums_ = std::make_shared<const ElementArrayPattern>(array);
  double amplitudes = 0.0;
  for (const std::complex<double>& w : weights_) amplitudes += std::abs(w);
  // The power if every antenna added in phase at the largest field magnitude: four antennas of
  // amplitude 1 with a peak of 2 give 16 * 4 = 64. Levels are measured against this, not against
  // the beam's own maximum.
  most_power_ = amplitudes * amplitudes * peak * peak;
}

ElementArray SpaceElementPattern::Array() const { return ElementArray{positions_, weights_, views_}; }

FieldVector SpaceElementPattern::Field(double theta_deg, double phi_deg) const {
  return sums_ == nullptr ? FieldVector{} : sums_->Field(theta_deg, phi_deg);
}

double SpaceElementPattern::Power(double theta_deg, double phi_deg) const {
  return PolarisedPower(Field(theta_deg, phi_deg), phi_deg, shown_);
}

double SpaceElementPattern::LevelDb(double theta_deg, double phi_deg, double floor_db) const {
  if (!Fed()) return floor_db;
  return PowerDb(Power(theta_deg, phi_deg) / most_power_, floor_db);
}

std::optional<double> ShownDirectivityDbi(const SpaceElementPattern& pattern, const RadiatedPower& power,
                                          double theta_deg, double phi_deg) {
  // The negated comparison also turns away a NaN power, which a plain test for <= 0 would let
  // through.
  if (!power.Ok() || !(power.Power > 0)) return std::nullopt;
  const double shown = pattern.Power(theta_deg, phi_deg);
  if (!(shown > 0)) return std::nullopt;
  const double dbi = PowerDb(4 * std::numbers::pi * shown / power.Power);
  // Deeper than this is a null read through the sums' rounding.
  if (!(dbi >= kDeepestDirectivityDbi)) return std::nullopt;
  return dbi;
}

SineSpaceMap MapSineSpace(const SpaceElementPattern& pattern, int size, float floor_db) {
  const SphereField* shared = pattern.SharedField();
  const double reads = shared != nullptr ? 1.0 : static_cast<double>(std::max<size_t>(1, pattern.Antennas()));
  // Keeps side * side * reads within kMostMapTerms: with 100 antennas of differing fields, the
  // side may be a tenth of what a shared field allows.
  const int affordable = static_cast<int>(std::sqrt(kMostMapTerms / reads));
  const int wanted = std::max(1, std::min(size, affordable));
  SineSpaceMap map;
  if (shared != nullptr) {
    // With one field common to all antennas the pattern is the array factor times that field, so
    // the array factor is mapped first and the element added below in dB.
    map = MapSineSpace(HalfSpacePattern(pattern.Positions(), pattern.Drives()), wanted, floor_db);
  } else {
    map.Size = wanted;
    map.FloorDb = floor_db;
    map.LevelsDb.assign(static_cast<size_t>(wanted) * wanted, floor_db);
  }
  if (!pattern.Fed()) return map;
  const size_t n = static_cast<size_t>(map.Size);
  const double peak = shared != nullptr ? shared->PeakMagnitude() : 0.0;
  for (int j = 0; j < map.Size; ++j)
    for (int i = 0; i < map.Size; ++i) {
      const double u = map.U(i), v = map.V(j);
      // Outside the visible circle the sine is held at 1: u = v = 1 reads the element at theta 90,
      // phi 45.
      const double theta = std::asin(std::min(1.0, std::hypot(u, v))) / kDegree;
      const double phi = std::atan2(v, u) / kDegree;
      float& level = map.LevelsDb[static_cast<size_t>(j) * n + i];
      if (shared == nullptr) {
        level = static_cast<float>(pattern.LevelDb(theta, phi, floor_db));
        continue;
      }
      const double element = PolarisedPower(shared->At(theta, phi), phi, pattern.Shown()) / (peak * peak);
      // The element's own floor lies 300 dB lower so that it can pull a strong level right down;
      // the sum is then held at the map's floor. With a floor of -100, -20 and -30 give -50, while
      // -20 and -90 give -100.
      level = static_cast<float>(std::max<double>(floor_db, level + PowerDb(element, floor_db - 300.0)));
    }
  return map;
}
