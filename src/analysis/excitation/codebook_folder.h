// Writing a codebook's set of files (codebook_files.h, codebook_summary.h) into a folder as one:
// the chip files, load_order.csv, summary.csv and beams.csv go into a new folder that takes
// the old one's place only when every file is whole (core/folder_rewrite.h). A failed export
// leaves the old set as it was; a folder holding anything but a codebook's files is refused.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "analysis/excitation/codebook.h"
#include "analysis/excitation/codebook_summary.h"
#include "core/folder_rewrite.h"

// The set's file names, in the order they are written.
std::vector<std::string> CodebookFileNames(const Codebook& book);

// `progress(done, total)` is asked after each file; its false cancels.
TFolderRewriteResult WriteCodebookFolder(const std::string& folder_utf8, const Codebook& book,
                                         const CodebookSummary& summary,
                                         const std::function<bool(size_t, size_t)>& progress = {});
