// The characteristics of the array model: the array's own figures, and the figures of the
// pattern it radiates (the table's phases through the shifters, the taper, the drives and the
// element), searched on the pattern itself, with its radii and levels at the sweep's whole
// degrees for the plot and the saved pattern. The steering is the beam's in-plane azimuth.
#pragma once

#include <optional>
#include <stop_token>
#include <vector>

#include "analysis/array/array_model.h"
#include "analysis/figures/characteristics.h"
#include "analysis/pattern/model_drive.h"

// None of the pattern when the taper is refused, nothing radiates, the antennas lie too far
// apart for the search, or stop is requested.
Characteristics CharacteriseModel(const ModelDrive& drive, std::optional<double> steering,
                                  std::stop_token stop = {});

// About how many antenna terms the figures of the drive cost.
double CharacteriseModelCost(const ModelDrive& drive);

// Whether the main plot's curve is the pattern the table's positions and phases give (the
// network's sweep, every antenna fed alike): false once the table changed after the sweep, or
// while some row cannot be computed with.
bool PlotShowsTable(const std::vector<PlanePoint>& sweep, const ArrayModel& model);
