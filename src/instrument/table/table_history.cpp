#include "instrument/table/table_history.h"

#include <QTimer>
#include <algorithm>

#include "instrument/table/layout_actions.h"

namespace {

// The steps kept: a row's texts are shared with the table while unchanged, but a hundred rings
// of 100 000 antennas each would hold gigabytes.
constexpr size_t kMostSteps = 100;
constexpr size_t kMostRowsKept = 2'000'000;

template <class Step>
size_t RowsIn(const std::vector<Step>& steps) {
  size_t rows = 0;
  for (const Step& step : steps) rows += step.Cells.size();
  return rows;
}

// The positions of `current` missing from `target` when `target` is `current` with some rows
// taken out; empty otherwise.
std::vector<int> RowsTakenOut(const TLayoutRows& current, const TLayoutRows& target) {
  std::vector<int> taken;
  size_t kept = 0;
  for (size_t row = 0; row < current.size(); ++row) {
    if (kept < target.size() && current[row] == target[kept]) ++kept;
    else taken.push_back(static_cast<int>(row));
  }
  if (kept != target.size()) taken.clear();
  return taken;
}

}  // namespace

TableHistory::TableHistory(LayoutActions& layout) : layout_(layout) {
  QTimer::singleShot(0, &context_, [this] { recording_ = true; });
}

TableHistory::~TableHistory() = default;

TableHistory::Rows TableHistory::Now() const { return {layout_.RowsWithDrives({}), layout_.Channels()}; }

bool TableHistory::CanUndo() const { return !undo_.empty() || before_.has_value(); }

bool TableHistory::CanRedo() const { return !redo_.empty(); }

void TableHistory::Undo() { Step(undo_, redo_); }

void TableHistory::Redo() { Step(redo_, undo_); }

void TableHistory::BeforeChange() {
  if (!recording_ || moving_ || before_) return;
  before_ = Now();
  QTimer::singleShot(0, &context_, [this] { CloseStep(); });
}

void TableHistory::CloseStep() {
  if (!before_) return;
  Rows before = std::move(*before_);
  before_.reset();
  if (before == Now()) return;  // "Clear" on an empty table changes nothing
  undo_.push_back(std::move(before));
  redo_.clear();
  KeepWithinBounds();
}

void TableHistory::Step(std::vector<Rows>& from, std::vector<Rows>& to) {
  CloseStep();
  if (from.empty()) return;
  Rows target = std::move(from.back());
  from.pop_back();
  to.push_back(Now());
  moving_ = true;
  MoveTo(target);
  moving_ = false;
}

// By the smallest change that gets there, so that taking back an added row or a deleted one
// leaves the plot and the rotation alone, as adding or deleting by hand does.
// The drives and the channels then follow, row by row: the rows are the target's by then.
void TableHistory::MoveTo(const Rows& step) {
  const TLayoutRows& target = step.Cells;
  const TLayoutRows current = layout_.RowsWithDrives({});
  if (target.size() > current.size() && std::equal(current.begin(), current.end(), target.begin())) {
    layout_.AddRows(TLayoutRows(target.begin() + static_cast<std::ptrdiff_t>(current.size()), target.end()));
  } else if (std::vector<int> taken = target.empty() || target.size() >= current.size()
                                           ? std::vector<int>{}
                                           : RowsTakenOut(current, target);
             !taken.empty()) {
    layout_.DeleteRows(std::move(taken));
  } else if (target != current) {
    layout_.ReplaceRows(target);
  }
  layout_.WriteDrives(0, target);
  layout_.WriteChannels(step.Channels);
}

void TableHistory::KeepWithinBounds() {
  while (undo_.size() > 1 && (undo_.size() > kMostSteps || RowsIn(undo_) > kMostRowsKept))
    undo_.erase(undo_.begin());
}
