/*
 * Pairs each table row's own settings with the drive computed for it, then prints the pairs as
 * tab-separated text. DriveRows builds the list that DriveRowsText takes.
 */
#include "analysis/figures/drive_table.h"

#include "analysis/excitation/hardware_beam_table.h"
#include "core/data.h"

namespace {

std::string Full(double value) {
  // Negative zero compares equal to 0, so it is swapped for plain 0.0 before conversion.
  const TString text = RealToText(value == 0 ? 0.0 : value);
  return std::string(text.data(), text.size());
}

}  // namespace

std::vector<DriveRow> DriveRows(const ArrayModel& model, const ModelDrive& drive) {
  std::vector<DriveRow> rows;
  rows.reserve(model.Antennas().size());
  for (int row = 0; row < model.Rows(); ++row) rows.push_back({row, model.Antennas()[row].Drive, std::nullopt});
  if (!drive.Ok()) return rows;
  // Computed antennas may skip table rows: with Rows {0, 2}, Quantised[1] lands on row 2 and row 1
  // keeps no drive. Each entry must be below model.Rows().
  for (size_t k = 0; k < drive.Rows.size() && k < drive.Quantised.size(); ++k)
    rows[drive.Rows[k]].Drive = drive.Quantised[k];
  return rows;
}

std::string AntennaName(int row) { return "Ант" + std::to_string(row); }

std::string DriveRowsText(const std::vector<DriveRow>& rows) {
  std::string text =
      "Антенна\tАмплитуда своя\tВкл.\tКалибровка, °\tАмплитуда поданная\tФаза, °\tКод фазы\t"
      "Ослабление, дБ\tКод ослабления\tИзлучает\n";
  for (const DriveRow& r : rows) {
    text += AntennaName(r.Row) + "\t" + Full(r.Own.Amplitude) + "\t" + (r.Own.On ? "1" : "0") + "\t" +
            Full(r.Own.CalibrationDeg);
    if (r.Drive) {
      const AntennaDrive& d = *r.Drive;
      text += "\t" + Full(d.Amplitude) + "\t" + PhaseText(d.PhaseDeg) + "\t" + std::to_string(d.PhaseCode) + "\t" +
              Full(d.AttenuationDb) + "\t" + std::to_string(d.AttenuatorCode) + "\t" + (d.On ? "1" : "0");
    } else {
      // Six empty cells keep the row at the header's ten columns.
      text += "\t\t\t\t\t\t";
    }
    text += "\n";
  }
  return text;
}
