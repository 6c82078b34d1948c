// An element's far field as a solver gave it, held by the array: the file's blocks, the one the
// array's frequency picks (frequency_pick.h) and how far the grid may be read off between its
// samples (interpolation_error.h). Identical files share one source; a source is never changed,
// only replaced when the array's frequency moves.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "analysis/element/frequency_pick.h"
#include "analysis/element/interpolation_error.h"
#include "analysis/element/sphere_field.h"

struct ElementSource {
  std::string Name;  // the file as the person gave it
  std::shared_ptr<const std::vector<SphereField>> Blocks;
  PickedField Picked;  // at the array's frequency
  InterpolationError Error;

  const SphereField& Field() const { return Picked.Field; }
};

// Picked by Interpolate at frequency_hz; none for blocks PickFrequency refuses.
std::shared_ptr<const ElementSource> PickElementSource(std::string name,
                                                       std::shared_ptr<const std::vector<SphereField>> blocks,
                                                       double frequency_hz);
// The same blocks at another frequency (the source itself when the pick is unchanged).
std::shared_ptr<const ElementSource> RepickElementSource(const std::shared_ptr<const ElementSource>& source,
                                                         double frequency_hz);
