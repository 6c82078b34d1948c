// Writing a hardware beam table to a file as "Save" writes its own: the old file stays whole
// when the export is cancelled or fails. The table is written as it is made, within the work
// budget (work_budget.h: BeamTableWork), and refused over it. Work of more than a moment shows a
// progress dialog with Cancel over `parent` (none: no dialog, as the script driver runs it).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "analysis/excitation/hardware_beam_table.h"

class QWidget;

struct BeamExportResult {
  bool Written = false;
  bool Cancelled = false;
  std::string Why;  // UTF-8, for the person: why nothing was written
};

BeamExportResult ExportBeamTable(QWidget* parent, const std::string& path_utf8,
                                 const std::vector<PlanePoint>& antennas,
                                 const ArrayExcitation& excitation,
                                 const std::vector<double>& directions, BeamTableLayout layout);
// The same for beams above the plane (hardware_beam_table.h).
BeamExportResult ExportBeamTable(QWidget* parent, const std::string& path_utf8,
                                 const std::vector<PlanePoint>& antennas,
                                 const ArrayExcitation& excitation, const BeamSet& beams,
                                 BeamTableLayout layout);

// Why a table of `beams` beams over `grid_points` directions visited for `antennas` antennas is
// over the work budget (work_budget.h), UTF-8; empty within it. Judged before the beams are made.
std::string BeamTableRefusal(double grid_points, double beams, size_t antennas);

// The directions typed as a list: numbers separated by spaces, ";" or ","; none when a word is
// not a number within -360..720 (kPlaneBeams) or the list is empty.
std::optional<std::vector<double>> TypedDirections(const std::string& text);
