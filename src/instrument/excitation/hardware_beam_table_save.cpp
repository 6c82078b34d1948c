/*
 * Exports a beam table to a file and parses the directions typed for it. The export first runs
 * checks that leave the file alone: empty input, the work budget, then the amplitude plan. Only
 * then does it rewrite the file, with the table writer feeding pieces to the file and reporting
 * progress through a callback that can stop it. The outcome is exactly one of written, cancelled
 * or a reason for failure.
 */
#include "instrument/excitation/hardware_beam_table_save.h"

#include <QApplication>
#include <QProgressDialog>
#include <charconv>
#include <cmath>
#include <memory>

#include "analysis/figures/work_budget.h"
#include "core/cp1251.h"
#include "core/file_rewrite.h"
#include "instrument/excitation/excitation_text.h"

namespace {

// Below this many antenna lines the table is built before anyone could press Cancel.
constexpr size_t kQuietLines = 2'000'000;
constexpr int kShowAfterMs = 300;

// The part after the last slash, or the whole path when it has none.
std::string FileName(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::string BeamTableRefusal(double grid_points, double beams, size_t antennas) {
  return WorkRefusalText("Таблица лучей", BeamTableWork(grid_points, beams, antennas));
}

// One bad word rejects the whole list. Separators in a row are harmless, so "10; 20" gives 10 and
// 20. A comma separates too and is no decimal mark: "1,5" gives the two directions 1 and 5.
std::optional<std::vector<double>> TypedDirections(const std::string& text) {
  std::vector<double> directions;
  std::string word;
  const auto take = [&]() {
    if (word.empty()) return true;
    double value = 0;
    // std::from_chars accepts a leading minus but no plus, so the plus is stepped over. A lone "+"
    // then leaves nothing to parse and is refused.
    const char* first = word.data() + (word[0] == '+' ? 1 : 0);
    const auto [end, error] = std::from_chars(first, word.data() + word.size(), value);
    // The parse must end exactly at the word's end: "12abc" yields 12 but stops early, so it is
    // refused.
    if (error != std::errc() || end != word.data() + word.size() || !kPlaneBeams.To.Holds(value)) return false;
    directions.push_back(value);
    word.clear();
    return true;
  };
  for (char c : text) {
    if (c == ' ' || c == ';' || c == ',' || c == '\t' || c == '\n' || c == '\r') {
      if (!take()) return std::nullopt;
    } else {
      word += c;
    }
  }
  // The last word has no separator after it, so it is taken here. Text holding only separators
  // leaves the list empty and is refused as well.
  if (!take() || directions.empty()) return std::nullopt;
  return directions;
}

BeamExportResult ExportBeamTable(QWidget* parent, const std::string& path_utf8,
                                 const std::vector<PlanePoint>& antennas,
                                 const ArrayExcitation& excitation,
                                 const std::vector<double>& directions, BeamTableLayout layout) {
  return ExportBeamTable(parent, path_utf8, antennas, excitation, PlaneBeams(directions), layout);
}

BeamExportResult ExportBeamTable(QWidget* parent, const std::string& path_utf8,
                                 const std::vector<PlanePoint>& antennas,
                                 const ArrayExcitation& excitation, const BeamSet& beams,
                                 BeamTableLayout layout) {
  const std::vector<TableBeam>& directions = beams.Beams;
  if (antennas.empty()) return {false, false, "В таблице нет антенн."};
  if (directions.empty()) return {false, false, "Не задано ни одного направления."};
  // Skipped directions count as visited grid points but not as beams: 900 beams with 100 skipped
  // are judged as 1000 points and 900 beams.
  const std::string refused = BeamTableRefusal(static_cast<double>(directions.size() + beams.Skipped),
                                               static_cast<double>(directions.size()), antennas.size());
  if (!refused.empty()) return {false, false, refused};
  std::unique_ptr<QProgressDialog> progress;
  // The work is measured in antenna lines, directions times antennas: 1000 directions for 3000
  // antennas make 3,000,000 and get a dialog, 1000 for 1000 do not.
  if (parent != nullptr && directions.size() * antennas.size() > kQuietLines) {
    progress = std::make_unique<QProgressDialog>(
        QString::fromUtf8("Таблица лучей…"), QString::fromUtf8("Отмена"), 0,
        static_cast<int>(directions.size()), parent);
    progress->setObjectName("beamExportProgress");
    progress->setWindowModality(Qt::WindowModal);
    progress->setMinimumDuration(kShowAfterMs);
  }
  // Called by the table writer as it goes; returning false asks it to stop. The export occupies
  // the user-interface thread, so pending events are processed here for a click on Cancel to be
  // noticed.
  const auto step = [&](size_t done, size_t) {
    if (!progress) return true;
    progress->setValue(static_cast<int>(done));
    QApplication::processEvents();
    return !progress->wasCanceled();
  };
  // The taper is judged before the file is touched; the table is written as it is made.
  if (const AmplitudePlan plan = PlanAmplitudes(antennas, excitation); !plan.Ok())
    return {false, false, RefusalText(plan.Refusal)};
  // Any end other than Written returns false to the rewrite, so a table cut short is not reported
  // as a finished one.
  const TFileRewriteResult written = RewriteFileAsMade(path_utf8, [&](const auto& put) {
    return WriteBeamTable(antennas, excitation, beams, layout, put, step) == BeamTableEnd::Written;
  });
  // Success is tested before the cancel flag: once the file is written, a late Cancel does not
  // change the answer.
  if (written.Ok) return {true, false, ""};
  if (progress && progress->wasCanceled()) return {false, true, "Экспорт отменён; прежний файл не изменён."};
  // The failure text is composed in CP1251, so the file name is converted on the way in and the
  // whole message back to UTF-8 on the way out.
  return {false, false, Utf8FromCp1251(SaveFailureText(Cp1251FromUtf8(FileName(path_utf8)), written))};
}
