/*
 * Reads the program's table through its array handle and splits each row's text at semicolons into
 * x, y and an optional phase. Without a handle the result is empty.
 */
#include "instrument/excitation_rows.h"

#include "core/readers.h"
#include "scheme/program_door.h"

ExcitedRows ExcitedRowsOf(const ProgramDoor& door) {
  ExcitedRows rows;
  TArrayHandleRec* handle = ReadArray(door.TableRows());
  if (handle == nullptr) return rows;
  rows.TableRows = handle->Count(handle->Object);
  TData index;
  TData value;
  for (int32_t i = 0; i < rows.TableRows; ++i) {
    SetInteger(index, i);
    if (!handle->Get(handle->Object, index, value)) continue;
    const TString row = AsString(value);
    const size_t first = row.find(';');
    if (first == TString::npos) continue;
    size_t second = row.find(';', first + 1);
    const double x = TextToReal(row.data(), first);
    double y = 0.0;
    double phase = 0.0;
    // "3;4" gives x 3, y 4 and phase 0; "3;4;90" also sets the phase to 90.
    if (second == TString::npos) {
      y = TextToReal(row.data() + first + 1, row.size() - first - 1);
    } else {
      y = TextToReal(row.data() + first + 1, second - first - 1);
      phase = TextToReal(row.data() + second + 1, row.size() - second - 1);
    }
    rows.Positions.push_back({x, y});
    rows.PhasesDeg.push_back(phase);
    // Skipped rows leave gaps, so the row number is stored in step with the position and phase.
    rows.Rows.push_back(i);
  }
  return rows;
}
