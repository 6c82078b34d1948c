// The field of a planar array whose antennas carry their own far fields, each referenced to
// its antenna (an embedded element pattern per antenna, or one element shared by all):
// E(theta, phi) = sum_k w_k E_k(theta, phi) exp(+j 2 pi (x_k sin theta cos phi + y_k sin theta sin phi))
// (Balanis §6.10 for the array factor; Pozar, "The active element pattern", IEEE Trans. AP-42,
// 1994, for a field per antenna), x_k and y_k in wavelengths, w_k the complex drive; with the
// steering phases -360 (x_k u0 + y_k v0) the beam points at (u0, v0), as in the sweep.
#pragma once

#include <complex>
#include <span>
#include <vector>

#include "analysis/array/plane_point.h"
#include "analysis/element/sphere_field.h"
#include "analysis/excitation/excitation.h"

// A view of the caller's arrays: Positions[k], Weights[k], and Fields[k] (one shared when it
// holds a single field).
struct ElementArray {
  std::span<const PlanePoint> Positions;
  std::span<const std::complex<double>> Weights;
  std::span<const SphereField* const> Fields;

  // Positions and weights of one size, one field or one per antenna, none missing.
  bool Valid() const;
  const SphereField& FieldOf(size_t antenna) const { return *Fields[Fields.size() == 1 ? 0 : antenna]; }
};

// w_k = amplitude exp(j radiated phase) of each drive, 0 for an antenna that is off.
std::vector<std::complex<double>> DriveWeights(const std::vector<AntennaDrive>& drives);

// Twice the largest distance of the positions from their centroid, in their unit: never less
// than the largest distance between two of them, and at most twice it; found in one pass.
double SpanBound(std::span<const PlanePoint> positions);

// The fed antennas grouped by the field they share, so that a direction reads each distinct
// field once: for many directions (a search, a map) build it once. It keeps pointers to the
// fields, not to the view's arrays.
class ElementArrayPattern {
 public:
  explicit ElementArrayPattern(const ElementArray& array);  // empty for an array not Valid()
  FieldVector Field(double theta_deg, double phi_deg) const;
  size_t Antennas() const { return antennas_; }
  size_t Groups() const { return groups_.size(); }

 private:
  struct Group {
    const SphereField* Field = nullptr;
    std::vector<double> X, Y, Re, Im;
  };
  std::vector<Group> groups_;
  size_t antennas_ = 0;
};

// Zero for an array that is not Valid().
FieldVector ElementArrayField(const ElementArray& array, double theta_deg, double phi_deg);
