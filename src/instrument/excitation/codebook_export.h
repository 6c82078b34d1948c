// Writing the array model's codebook into a folder: the beams of a range, the codebook of the
// model's chips, its summary, and the set of files (codebook_folder.h), which takes the old
// set's place only when every file is whole. Work of more than a moment shows a progress
// dialog with Cancel over `parent` (none: no dialog, as the script driver runs it).
#pragma once

#include <string>
#include <vector>

#include "analysis/excitation/codebook_summary.h"
#include "analysis/figures/model_codebook.h"

class QWidget;

struct CodebookExportResult {
  bool Written = false;
  bool Cancelled = false;
  std::string Why;  // UTF-8, for the person: why nothing was written
  size_t Chips = 0;
  size_t Beams = 0;
  int Pages = 0;
  CodebookSummary Summary;
  // What the person should know about a set that was written (UTF-8): the map no longer
  // matching the table, the calibration held at the edge of what was measured.
  std::vector<std::string> Notes;
};

CodebookExportResult ExportCodebook(QWidget* parent, const ArrayModel& model, const std::string& folder_utf8,
                                    const CodebookBeamRange& range);
