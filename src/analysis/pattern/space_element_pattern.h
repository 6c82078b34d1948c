// The pattern of antennas in the plane z = 0 over the sphere with their elements in it: each
// antenna's own far field (one shared by all, or an embedded pattern each), summed as
// element_array_field.h sums them, and the component the views show (polarisation.h). Levels are
// below the highest the drive could give, (sum |w_k|)^2 times the strongest field's peak squared,
// so a fully formed beam of elements at their peak reads 0 dB, as the isotropic pattern does
// (half_space_pattern.h).
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "analysis/array/plane_point.h"
#include "analysis/array/space_direction.h"
#include "analysis/element/polarisation.h"
#include "analysis/element/sphere_field.h"
#include "analysis/excitation/excitation.h"
#include "analysis/pattern/element_array_field.h"
#include "analysis/pattern/element_directivity.h"

class SpaceElementPattern {
 public:
  // fields: one shared, or one per antenna; drives[k] feeds antennas[k].
  SpaceElementPattern(const std::vector<PlanePoint>& antennas, const std::vector<AntennaDrive>& drives,
                      std::vector<std::shared_ptr<const SphereField>> fields, Polarisation shown);

  // The sum in the fields' unit; zero for an array the view refuses.
  FieldVector Field(double theta_deg, double phi_deg) const;
  FieldVector Field(SpaceDirection d) const { return Field(d.ThetaDeg, d.PhiDeg); }
  // |E|^2 of the component shown.
  double Power(double theta_deg, double phi_deg) const;
  // Power below MostPower in dB, held at or above floor_db (nulls included).
  double LevelDb(double theta_deg, double phi_deg, double floor_db = -300.0) const;
  double MostPower() const { return most_power_; }
  Polarisation Shown() const { return shown_; }

  // The view the sums over the sphere take (element_directivity.h, cross_polar_figures.h).
  ElementArray Array() const;
  // Fed antennas; none fed leaves every level at the floor.
  bool Fed() const { return most_power_ > 0; }
  size_t Antennas() const { return positions_.size(); }
  bool PerAntenna() const { return views_.size() > 1; }
  const std::vector<PlanePoint>& Positions() const { return positions_; }
  const std::vector<AntennaDrive>& Drives() const { return drives_; }
  // The shared element's field (PerAntenna false), else none.
  const SphereField* SharedField() const { return views_.size() == 1 ? views_.front() : nullptr; }

 private:
  std::vector<PlanePoint> positions_;
  std::vector<AntennaDrive> drives_;
  std::vector<std::complex<double>> weights_;
  std::vector<std::shared_ptr<const SphereField>> fields_;
  std::vector<const SphereField*> views_;
  std::shared_ptr<const ElementArrayPattern> sums_;
  Polarisation shown_ = Polarisation::Total;
  double most_power_ = 0.0;
};

// The directivity of the component shown, 10 log10(4 pi |E_shown|^2 / P), P integrated over the
// sphere (element_directivity.h); none where the integral is refused or at a null (below
// kDeepestDirectivityDbi).
inline constexpr double kDeepestDirectivityDbi = -300.0;
std::optional<double> ShownDirectivityDbi(const SpaceElementPattern& pattern, const RadiatedPower& power,
                                          double theta_deg, double phi_deg);

// The map of sine space (sine_space_map.h) of the pattern. With one element for all it is the
// array factor's map, the element's level added at each sample's direction (outside the visible
// circle, where the lattice's lobes wait, the element's at the horizon of that azimuth).
// Antennas with fields of their own are each read at every sample inside the circle, and at the
// horizon outside it; a map that would cost more than kMostMapTerms antenna reads is made
// coarser, never slower.
inline constexpr double kMostMapTerms = 1 << 26;
struct SineSpaceMap;
SineSpaceMap MapSineSpace(const SpaceElementPattern& pattern, int size, float floor_db = -100.0f);
