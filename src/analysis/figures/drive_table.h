// The drives of the current beam as a person reads them, a row per table row: the antenna's
// own settings, then what the feed makes of them (the amplitude applied, the commanded phase,
// the codes, the attenuation) as the beam table would write them. Rows whose antenna cannot be
// computed with are listed, with their settings and no drive.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "analysis/array/array_model.h"
#include "analysis/pattern/model_drive.h"

struct DriveRow {
  int Row = 0;                     // the table's row, as "Circle.txt" numbers it
  AntennaExcitation Own;           // amplitude, on, calibration as set
  std::optional<AntennaDrive> Drive;  // none: a row that cannot be computed with, or a refused taper
};

std::vector<DriveRow> DriveRows(const ArrayModel& model, const ModelDrive& drive);

// The antenna's name as the program's phase table writes it: "Ант0", "Ант1", … (UTF-8).
std::string AntennaName(int row);

// Tab-separated with a header line, full digits, UTF-8, for a spreadsheet: the given rows in
// the given order.
std::string DriveRowsText(const std::vector<DriveRow>& rows);
