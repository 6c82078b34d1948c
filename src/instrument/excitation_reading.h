// What the excitation gives for the table's antennas: the window's settings with each
// antenna's own amplitude, state and calibration taken from its table row, the plan of
// amplitudes, the drives as applied and, on request, the figures. Plain values in and out: the
// window reads the rows and the steering (excitation_rows.h, characteristics_source.h) and lays
// out what comes back.
#pragma once

#include <optional>
#include <vector>

#include "analysis/excitation/excitation.h"
#include "analysis/figures/excitation_figures.h"
#include "analysis/figures/pattern_figures.h"
#include "instrument/excitation_rows.h"

struct ExcitationReading {
  ExcitedRows Rows;
  ArrayExcitation Excitation;  // its Antennas follow Rows
  AmplitudePlan Plan;
  std::vector<AntennaDrive> Drives;  // as applied (quantised)
  std::optional<ExcitationFigures> Figures;
  // The radiated (quantised) pattern's figures, found by the pattern search.
  std::optional<PatternFigures> Pattern;
};

// The settings of table row `row` (from 0); rows past the end of `by_row` take the defaults.
AntennaExcitation RowExcitation(const std::vector<AntennaExcitation>& by_row, int row);

// Rows, settings (their Antennas unused), the per-row settings, the plan and the applied
// drives; no drives when the plan refuses the taper. No figures yet.
ExcitationReading ExciteRows(ExcitedRows rows, const ArrayExcitation& settings,
                             const std::vector<AntennaExcitation>& by_row);

// Adds the figures of a reading whose plan was accepted: the excitation's (none when nothing is
// fed) and, with them, the radiated pattern's.
void MeasureExcitedRows(ExcitationReading& reading, std::optional<double> steering_direction);
