/*
 * Exports a codebook in three stages: building it for the requested beams, summarising it and
 * writing the folder. One progress dialog spans all three, and each stage receives a callback that
 * moves the bar and answers whether to go on. Every failure or cancellation returns early with the
 * reason in Why; the counts, summary and notes are filled only after the folder has been written.
 */
#include "instrument/excitation/codebook_export.h"

#include <QApplication>
#include <QProgressDialog>
#include <memory>

#include "analysis/excitation/chip_messages.h"
#include "analysis/excitation/codebook_folder.h"
#include "core/cp1251.h"
#include "instrument/excitation/codebook_text.h"
#include "instrument/table/layout_messages.h"

namespace {

// Below this many channel choices the set is written before anyone could press Cancel.
constexpr size_t kQuietChoices = 200'000;
constexpr int kShowAfterMs = 300;
// The dialog's bar: building, summarising and writing take a third each.
constexpr int kStageSteps = 1000;

}  // namespace

CodebookExportResult ExportCodebook(QWidget* parent, const ArrayModel& model, const std::string& folder_utf8,
                                    const CodebookBeamRange& range) {
  CodebookExportResult result;
  const std::optional<std::vector<CodebookBeam>> beams =
      CodebookBeams(range, model.Positions(), MostCodebookBeams(model));
  // An empty answer covers both a malformed range and too many beams, so the message names both.
  if (!beams) {
    result.Why = "Лучи заданы неверно (шаг больше 0, «до» не меньше «от», θ от 0 до 90°) или их больше " +
                 std::to_string(MostCodebookBeams(model)) + " для " + std::to_string(model.Rows()) + " антенн.";
    return result;
  }
  std::unique_ptr<QProgressDialog> progress;
  // For 500 antennas, 400 beams make exactly 200,000 choices and get no dialog, while 401 beams
  // do.
  if (parent != nullptr && beams->size() * static_cast<size_t>(model.Rows()) > kQuietChoices) {
    progress = std::make_unique<QProgressDialog>(QString::fromUtf8("Кодовая книга…"), QString::fromUtf8("Отмена"), 0,
                                                 3 * kStageSteps, parent);
    progress->setObjectName("codebookExportProgress");
    // The callback processes events in the middle of the work; the modality keeps the parent
    // window from taking input meanwhile.
    progress->setWindowModality(Qt::WindowModal);
    progress->setMinimumDuration(kShowAfterMs);
  }
  const auto stage = [&](int which) {
    // Holds the dialog's pointer by reference, so the callback must not outlive this call. Without
    // a dialog it always answers to go on.
    return [&progress, which](size_t done, size_t total) {
      if (!progress) return true;
      // Halfway through the second stage, 50 of 100 gives 1 * 1000 + 500 = 1500 of 3000.
      // Multiplying before dividing keeps the fraction in whole numbers, and the lower bound of 1
      // avoids dividing by zero for an empty stage.
      progress->setValue(which * kStageSteps + static_cast<int>(kStageSteps * done / std::max<size_t>(1, total)));
      QApplication::processEvents();
      return !progress->wasCanceled();
    };
  };
  const auto cancelled = [&] {
    result.Cancelled = true;
    result.Why = "Запись кодовой книги отменена; прежние файлы не изменены.";
    return result;
  };

  const ModelCodebook codebook = BuildModelCodebook(model, *beams, stage(0));
  // Cancellation is singled out before the general check, so it gets its own message and flag
  // instead of a refusal.
  if (codebook.Build.Fault == CodebookFault::Cancelled) return cancelled();
  if (!codebook.Ok()) {
    result.Why = ModelCodebookRefusal(codebook);
    return result;
  }
  const Codebook& book = codebook.Book();
  const std::optional<CodebookSummary> summary = SummariseModelCodebook(model, book, stage(1));
  // A missing summary is taken to mean that the person cancelled.
  if (!summary) return cancelled();
  const TFolderRewriteResult written = WriteCodebookFolder(folder_utf8, book, *summary, stage(2));
  if (!written.Ok) {
    if (written.Cancelled) return cancelled();
    result.Why = Utf8FromCp1251(CodebookFolderFailureText(DisplayName(folder_utf8), written));
    return result;
  }
  result.Written = true;
  result.Chips = book.Chips().size();
  result.Beams = book.BeamCount();
  result.Pages = book.Pages();
  result.Summary = *summary;
  // Notes are gathered only for a set that was written; an empty one means there is nothing to say
  // and is dropped.
  for (const std::string& note : {MapStandingNote(model), HeldCalibrationNote(model)})
    if (!note.empty()) result.Notes.push_back(note);
  return result;
}
