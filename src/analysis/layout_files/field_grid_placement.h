// Samples given in any order, each with its direction and the line it came from, placed on the
// grid their directions form: theta from 0 to 90 or 180, phi round one turn from its smallest
// value, each axis evenly stepped (to a hundredth of a step, as files print their angles with a
// few decimals). A column at the start plus 360° repeats the start and is dropped; any other
// direction given twice, and any direction of the grid not given, refuse the whole file.
#pragma once

#include <complex>
#include <vector>

#include "analysis/element/sphere_field.h"
#include "analysis/layout_files/field_file_problem.h"

struct PlacedSample {
  double ThetaDeg = 0.0;
  double PhiDeg = 0.0;
  std::complex<double> Theta;
  std::complex<double> Phi;
  int Line = 0;
};

struct GridPlacement {
  SphereGrid Grid;
  std::vector<std::complex<double>> Theta, Phi;  // row by row, as SphereField::Make takes them
  bool RepeatedTurn = false;                     // a column at start + 360 was given
  FieldFileProblem Problem;                      // Fault, Line, Detail, ThetaDeg, PhiDeg, Found
  bool Ok() const { return Problem.Ok(); }
};

GridPlacement PlaceOnGrid(const std::vector<PlacedSample>& samples);
