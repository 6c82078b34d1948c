#include "instrument/readings/array_model_feed.h"

#include <QAbstractItemModel>
#include <QEvent>
#include <QWidget>
#include <cmath>

#include "analysis/array/array_model.h"
#include "analysis/figures/characteristics.h"
#include "core/readers.h"
#include "instrument/readings/characteristics_source.h"
#include "plot/series.h"
#include "plot/thiplotter.h"
#include "scheme/program_door.h"
#include "ui/string_table_model.h"
#include "ui/thistringtable.h"

namespace {

constexpr int kPhaseColumn = 2;

double ValueOf(const TLinkRec& point) {
  TData value;
  PullData(point, value);
  return AsReal(value);
}

std::string_view Text(const TString& text) { return {text.data(), text.size()}; }

// Calls back on every paint of the watched widget: the plot repaints after each sweep.
class PaintWatch final : public QObject {
 public:
  PaintWatch(QObject* parent, QWidget& widget, std::function<void()> painted)
      : QObject(parent), painted_(std::move(painted)) {
    widget.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) painted_();
    return QObject::eventFilter(watched, event);
  }

 private:
  std::function<void()> painted_;
};

}  // namespace

ArrayModelFeed::ArrayModelFeed(ArrayModel& model, const ProgramDoor& door)
    : model_(model), door_(door), table_(door.AntennaTable().Model()) {
  ReadAll();
  last_steering_ = SteeringNow();
  QObject::connect(&table_, &QAbstractItemModel::rowsInserted, &context_,
                   [this](const QModelIndex&, int first, int last) {
                     ArrayModel::Batch batch(model_);
                     model_.InsertRows(first, last - first + 1);
                     ReadRows(first, last);
                     // Antennas joined a steered table with phases of their own.
                     if (model_.Beam().Setting != BeamSetting::None && !writing_space_beam_) {
                       ArrayBeam typed = model_.Beam();
                       typed.Setting = BeamSetting::Typed;
                       model_.SetBeam(typed);
                     }
                   });
  QObject::connect(&table_, &QAbstractItemModel::rowsRemoved, &context_,
                   [this](const QModelIndex&, int first, int last) {
                     model_.RemoveRows(first, last - first + 1);
                   });
  QObject::connect(&table_, &QAbstractItemModel::modelReset, &context_, [this] { ReadAll(); });
  QObject::connect(&table_, &QAbstractItemModel::dataChanged, &context_,
                   [this](const QModelIndex& top_left, const QModelIndex& bottom_right) {
                     CellsChanged(top_left.row(), bottom_right.row(), top_left.column(),
                                  bottom_right.column());
                   });
  new PaintWatch(&context_, *door_.PlotWindow().Widget(), [this] { FollowSteering(); });
}

ArrayModelFeed::~ArrayModelFeed() = default;

void ArrayModelFeed::WritingSpaceBeam(const std::function<void()>& write) {
  writing_space_beam_ = true;
  write();
  writing_space_beam_ = false;
}

void ArrayModelFeed::ReadAll() {
  ArrayModel::Batch batch(model_);
  model_.ClearRows();
  model_.InsertRows(0, table_.RowCount());
  ReadRows(0, table_.RowCount() - 1);
}

void ArrayModelFeed::ReadRows(int first, int last) {
  if (table_.ColumnCount() <= kPhaseColumn) return;
  ArrayModel::Batch batch(model_);
  for (int row = first; row <= last; ++row)
    model_.SetRowCells(row, Text(table_.Cell(row, 0)), Text(table_.Cell(row, 1)),
                       Text(table_.Cell(row, kPhaseColumn)));
}

void ArrayModelFeed::CellsChanged(int top, int bottom, int left, int right) {
  ArrayModel::Batch batch(model_);
  const uint64_t before = model_.Version();
  ReadRows(top, bottom);
  if (writing_space_beam_ || model_.Version() == before) return;
  if (door_.AntennaTable().InUserChange()) {
    // A position or a phase changed by hand: the phases no longer are a steering's.
    if (model_.Beam().Setting == BeamSetting::None) return;
    ArrayBeam typed = model_.Beam();
    typed.Setting = BeamSetting::Typed;
    model_.SetBeam(typed);
    return;
  }
  // Only the program's own steering writes phases through the table's handles.
  if (left > kPhaseColumn || right < kPhaseColumn) return;
  last_steering_ = SteeringNow();
  if (last_steering_) model_.SetBeam(ArrayBeam::InPlane(*last_steering_));
}

// The direction comes back from its cosine and sine to within a few ulps; a ten-billionth of a
// degree gives back the 30 that was steered, and no figure can tell the difference.
std::optional<double> ArrayModelFeed::SteeringNow() const {
  const std::optional<double> direction =
      SteeringDirection(ValueOf(door_.SteeringCosine()), ValueOf(door_.SteeringSine()));
  if (!direction) return direction;
  const double rounded = std::round(*direction * 1e10) / 1e10;
  return rounded >= 360.0 ? 0.0 : rounded;
}

// A steering that leaves every phase cell as it was (antennas at the origin, or the same
// direction again) still sweeps and repaints the plot.
void ArrayModelFeed::FollowSteering() {
  const std::optional<double> now = SteeringNow();
  if (now != last_steering_) {
    last_steering_ = now;
    if (now && model_.Rows() > 0) model_.SetBeam(ArrayBeam::InPlane(*now));
    return;
  }
  // "Clear" leaves no beam, and undoing it brings back phases a steering wrote: steering there
  // again writes no cell and keeps the direction, yet sweeps the table anew. A plot that shows
  // this very table is that steering's. Judged once per table and plot.
  if (!now || model_.Beam().Setting != BeamSetting::None || model_.Rows() == 0) return;
  const std::pair<uint64_t, size_t> judged{model_.Version(), door_.PatternPoints().size()};
  if (judged == judged_plot_) return;
  judged_plot_ = judged;
  if (!door_.PatternPoints().empty() && !MainPlotStale(door_, model_)) model_.SetBeam(ArrayBeam::InPlane(*now));
}
