/*
 * Names the files of a codebook set and makes their contents on request: RewriteFolder is given
 * the name list, the test for names that belong to a set, and a callback that fills in the text of
 * file i.
 */
#include "analysis/excitation/codebook_folder.h"

#include "analysis/excitation/codebook_files.h"

std::vector<std::string> CodebookFileNames(const Codebook& book) {
  std::vector<std::string> names = ChipFileNames(book);
  names.emplace_back(kLoadOrderFileName);
  names.emplace_back(kSummaryFileName);
  names.emplace_back(kBeamFiguresFileName);
  return names;
}

TFolderRewriteResult WriteCodebookFolder(const std::string& folder_utf8, const Codebook& book,
                                         const CodebookSummary& summary,
                                         const std::function<bool(size_t, size_t)>& progress) {
  const std::vector<int> chips = book.Chips();
  const std::vector<std::string> names = CodebookFileNames(book);
  const auto bytes = [&](size_t i, std::string& out) {
    // The name list starts with the chip files in the order of book.Chips(), so i indexes both
    // lists here; later entries are told apart by name.
    if (i < chips.size()) out = ChipFileText(book, chips[i]);
    else if (names[i] == kLoadOrderFileName) out = LoadOrderText(book);
    else if (names[i] == kSummaryFileName) out = SummaryText(book, summary);
    else out = BeamFiguresText(book, summary);
    return !progress || progress(i + 1, names.size());
  };
  return RewriteFolder(folder_utf8, names, IsCodebookFileName, bytes);
}
