// A file may hold its field at several frequencies; the array works at one. Either the block
// nearest to it is taken, or the two blocks around it are blended linearly in frequency,
// component by component (complex E_theta and E_phi, as the grid is interpolated), which is
// right to first order between close frequencies. Outside the file's band the nearest block is
// taken whichever is asked, and the choice says so.
#pragma once

#include <optional>
#include <vector>

#include "analysis/element/sphere_field.h"

enum class FrequencyRule { Nearest, Interpolate };

enum class FrequencyPicked {
  NotKnown,      // the field holds no frequency; its only block is taken as it is
  Exact,         // a block at the frequency (within 1e-9 of it)
  Nearest,       // the nearest block, as asked
  BelowBand,     // below the lowest block: the lowest
  AboveBand,     // above the highest block: the highest
  Interpolated,  // between LowerHz and UpperHz, Fraction of the way up
};

struct PickedField {
  SphereField Field;
  FrequencyPicked How = FrequencyPicked::Exact;
  double LowerHz = 0.0;   // the block taken, or the one below
  double UpperHz = 0.0;   // the block taken, or the one above
  double Fraction = 0.0;  // 0: LowerHz alone, 1: UpperHz alone
};

// Blocks on one grid, one per frequency, in increasing frequency (as the readers give them).
// None for no blocks, blocks on different grids, or a frequency that is not finite and
// positive.
std::optional<PickedField> PickFrequency(const std::vector<SphereField>& blocks, double frequency_hz,
                                         FrequencyRule rule);
