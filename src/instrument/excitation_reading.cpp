/*
 * Builds an excitation reading in two steps. ExciteRows joins the rows with their settings, plans
 * the amplitudes and derives the drives; MeasureExcitedRows then adds figures to that same
 * reading, and does nothing if the plan was refused.
 */
#include "instrument/excitation_reading.h"

#include <utility>

AntennaExcitation RowExcitation(const std::vector<AntennaExcitation>& by_row, int row) {
  return row >= 0 && static_cast<size_t>(row) < by_row.size() ? by_row[row] : AntennaExcitation{};
}

ExcitationReading ExciteRows(ExcitedRows rows, const ArrayExcitation& settings,
                             const std::vector<AntennaExcitation>& by_row) {
  ExcitationReading reading;
  reading.Rows = std::move(rows);
  reading.Excitation = settings;
  reading.Excitation.Antennas.clear();
  // Settings are looked up by table row, not by antenna index: antennas from rows 0 and 2 take
  // by_row[0] and by_row[2]. This keeps Antennas parallel to Positions.
  for (int row : reading.Rows.Rows) reading.Excitation.Antennas.push_back(RowExcitation(by_row, row));
  reading.Plan = PlanAmplitudes(reading.Rows.Positions, reading.Excitation);
  if (reading.Plan.Ok())
    reading.Drives = DriveAntennas(reading.Plan, reading.Rows.PhasesDeg, reading.Excitation, true);
  return reading;
}

void MeasureExcitedRows(ExcitationReading& reading, std::optional<double> steering_direction) {
  if (!reading.Plan.Ok()) return;
  reading.Figures = MeasureExcitation(reading.Rows.Positions, reading.Rows.PhasesDeg, reading.Excitation,
                                      steering_direction);
  if (reading.Figures)
    reading.Pattern = SearchRadiatedPattern(reading.Rows.Positions, reading.Drives, reading.Excitation.Element,
                                            reading.Rows.TableRows, steering_direction);
}
