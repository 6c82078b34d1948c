// How the array model drives its antennas for the current beam, and the in-plane pattern it
// radiates: the table's commanded phases through the shifters, the taper and each antenna's own
// drive through the attenuators, the element pattern multiplied in. Rows whose antenna cannot
// be computed with (a cell that is no number, a position beyond the limit) take no part, but
// count in the radius's N as the program's sweep counts every row.
#pragma once

#include <memory>
#include <vector>

#include "analysis/array/array_model.h"
#include "analysis/excitation/excitation.h"
#include "analysis/pattern/excited_pattern.h"

struct ModelDrive {
  std::vector<int> Rows;              // the table rows taking part, in order
  std::vector<PlanePoint> Positions;  // theirs, wavelengths
  std::vector<double> CommandedDeg;   // their phase column
  ArrayExcitation Excitation;         // the feed, with their own drives in their order
  AmplitudePlan Plan;                 // refused: no drive
  std::vector<AntennaDrive> Quantised;
  std::vector<AntennaDrive> Ideal;
  int TableRows = 0;
  // The antennas' fields over the sphere and the component shown: one field shared by all, or
  // one per antenna of Positions when any of them carries its own embedded pattern.
  std::vector<std::shared_ptr<const SphereField>> Fields;
  bool PerAntenna = false;
  Polarisation Shown = Polarisation::Total;

  bool Ok() const { return Plan.Ok(); }
  // Isotropic antennas shown in total: the pattern is the array factor alone, as the sweep's.
  bool ArrayFactorAlone() const {
    return !PerAntenna && Excitation.Element.Kind == ElementKind::Isotropic && Shown == Polarisation::Total;
  }
  // Fields[k] of antenna k.
  const SphereField& FieldOf(size_t antenna) const { return *Fields[PerAntenna ? antenna : 0]; }
};

ModelDrive DriveOf(const ArrayModel& model);

// The pattern of the quantised drive (or the ideal one), scaled as the sweep's radius.
ExcitedPattern RadiatedPattern(const ModelDrive& drive, bool quantised = true);
