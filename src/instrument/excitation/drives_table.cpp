/*
 * Shows each antenna's settings and the drive that comes of them, and takes edits of the settings.
 * The model holds the rows, and a sorting proxy stands between it and the view, so a row number in
 * the view is not a row number in the model. An edit goes through setData(), which checks it,
 * stores it and reports it through Edited; the computed drive stays as it was until Show() brings
 * new rows. Copying reads the rows back through the proxy, in the order shown.
 */
#include "instrument/excitation/drives_table.h"

#include <QKeyEvent>
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <set>

#include "analysis/array/excitation_settings.h"
#include "analysis/excitation/hardware_beam_table.h"
#include "instrument/frame/shown_number.h"

namespace {

// Short, so that the columns fit a narrow pane; the tip is the copied text's header.
const char* const kHeaders[] = {"Антенна", "Ампл.",   "Вкл.",     "Калибр., °", "Подано",
                                "Фаза, °", "Код фазы", "Осл., дБ", "Код осл."};
// Looked up by the same column number as kHeaders, so the two lists must keep one order.
const char* const kTips[] = {"Антенна, как её номер в Circle.txt", "Амплитуда своя (задана для антенны)",
                             "Антенна включена", "Калибровка, °", "Амплитуда поданная (распределение × своя, после аттенюатора)",
                             "Фаза, ° (управление + калибровка, после фазовращателя)", "Код фазы",
                             "Ослабление, дБ", "Код ослабления"};

std::optional<double> Typed(const QVariant& value) {
  bool ok = false;
  const double number = value.toString().trimmed().replace(',', '.').toDouble(&ok);
  return ok && std::isfinite(number) ? std::optional<double>(number) : std::nullopt;
}

// Ten significant digits hide binary rounding, so 0.1 + 0.2 shows as 0.3; negative zero loses its
// sign.
QString Own(double value) { return QString::number(value == 0 ? 0.0 : value, 'g', 10); }

// The view's own Ctrl+C copies one cell; this one copies rows.
class DrivesView : public QTableView {
 public:
  explicit DrivesView(std::function<void()> copy) : copy_(std::move(copy)) {}

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    // Returning here keeps the event from the base class, whose own copy would replace the rows
    // just put on the clipboard.
    if (event->matches(QKeySequence::Copy)) {
      copy_();
      event->accept();
      return;
    }
    QTableView::keyPressEvent(event);
  }

 private:
  std::function<void()> copy_;
};

}  // namespace

void DrivesTableModel::Show(std::vector<DriveRow> rows) {
  // With the row count unchanged only the data is announced as changed, which keeps the selection
  // and the scroll position. A model reset drops the selection, so it is left for a change of
  // count.
  if (rows.size() == rows_.size()) {
    rows_ = std::move(rows);
    // An empty table has no last row to name, so nothing is announced for it.
    if (!rows_.empty()) emit dataChanged(index(0, 0), index(rowCount() - 1, kColumns - 1));
    return;
  }
  beginResetModel();
  rows_ = std::move(rows);
  endResetModel();
}

int DrivesTableModel::rowCount(const QModelIndex& parent) const {
  // The table is flat: a valid parent is a cell, and cells have no children.
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int DrivesTableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kColumns; }

QVariant DrivesTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= kColumns) return {};
  if (role == Qt::DisplayRole) return QString::fromUtf8(kHeaders[section]);
  if (role == Qt::ToolTipRole) return QString::fromUtf8(kTips[section]);
  return {};
}

Qt::ItemFlags DrivesTableModel::flags(const QModelIndex& index) const {
  Qt::ItemFlags flags = QAbstractTableModel::flags(index);
  // The on/off column gets a check box rather than a text editor; the remaining columns are
  // computed or fixed and stay read-only.
  if (index.column() == kOwnAmplitude || index.column() == kCalibration) flags |= Qt::ItemIsEditable;
  if (index.column() == kOn) flags |= Qt::ItemIsUserCheckable;
  return flags;
}

QVariant DrivesTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const DriveRow& r = rows_[index.row()];
  const AntennaExcitation& own = r.Own;
  const std::optional<AntennaDrive>& drive = r.Drive;
  const int column = index.column();
  // Sorting goes by the raw values and not the displayed text, in which "10" would come before
  // "9".
  if (role == kSortRole) {
    switch (column) {
      case kAntenna: return r.Row;
      case kOwnAmplitude: return own.Amplitude;
      case kOn: return own.On ? 1 : 0;
      case kCalibration: return own.CalibrationDeg;
      default: break;
    }
    if (!drive) return -std::numeric_limits<double>::infinity();  // no drive sorts first
    switch (column) {
      case kAppliedAmplitude: return drive->Amplitude;
      case kPhase: return drive->PhaseDeg;
      case kPhaseCode: return drive->PhaseCode;
      case kAttenuation: return drive->AttenuationDb;
      case kAttenuatorCode: return drive->AttenuatorCode;
      default: return {};
    }
  }
  if (role == Qt::CheckStateRole && column == kOn) return own.On ? Qt::Checked : Qt::Unchecked;
  if (role == Qt::TextAlignmentRole && column != kAntenna)
    return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
  if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
  switch (column) {
    case kAntenna: return QString::fromStdString(AntennaName(r.Row));
    case kOwnAmplitude: return Own(own.Amplitude);
    // The check box already tells the state, so this cell has no text.
    case kOn: return {};
    case kCalibration: return Own(own.CalibrationDeg);
    default: break;
  }
  if (!drive) return QStringLiteral("—");
  // Amplitude, phase and phase code are answered before the on/off test further down, so an
  // antenna that is off still shows them; only its two attenuation columns are replaced by the
  // word for off.
  if (column == kAppliedAmplitude) return QString::fromStdString(ShownNumber(drive->Amplitude, 4));
  if (column == kPhase) return QString::fromStdString(PhaseText(drive->PhaseDeg));
  // A negative phase code is shown as a dash, not as a number.
  if (column == kPhaseCode) return drive->PhaseCode < 0 ? QStringLiteral("—") : QString::number(drive->PhaseCode);
  // An antenna that is off is silent whatever its attenuator says.
  if (!drive->On) return QStringLiteral("выкл.");
  if (column == kAttenuation) return QString::fromStdString(ShownFixed(drive->AttenuationDb, 2));
  if (column == kAttenuatorCode) return QString::number(drive->AttenuatorCode);
  return {};
}

// A typed text that is no number, or beyond its range (excitation_settings.h), puts nothing in: the cell shows its antenna's setting again.
bool DrivesTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || index.row() >= rowCount()) return false;
  DriveRow& r = rows_[index.row()];
  // The edit is made on a copy, so a refused value leaves the stored row untouched.
  AntennaExcitation own = r.Own;
  const int column = index.column();
  if (column == kOn && role == Qt::CheckStateRole) {
    own.On = value.toInt() == Qt::Checked;
  } else if (role == Qt::EditRole && (column == kOwnAmplitude || column == kCalibration)) {
    const std::optional<double> number = Typed(value);
    // The range goes with the column, and the same column test below picks the field to write; the
    // two must agree.
    const NumberRange& range = column == kOwnAmplitude ? kAmplitudeRange : kCalibrationRange;
    if (!number || !range.Holds(*number)) {
      emit dataChanged(index, index);
      return false;
    }
    (column == kOwnAmplitude ? own.Amplitude : own.CalibrationDeg) = *number;
  } else {
    return false;
  }
  // The row is stored and the view told before Edited runs, so a handler that reads the model
  // finds the new setting. It is handed the local copy of the settings, which stays valid even if
  // the handler replaces the rows through Show().
  r.Own = own;
  emit dataChanged(index, index);
  if (Edited) Edited(r.Row, own);
  return true;
}

DrivesTable::DrivesTable() : model_(std::make_unique<DrivesTableModel>()) {
  view_ = new DrivesView([this] { QGuiApplication::clipboard()->setText(QString::fromStdString(CopiedText())); });
  view_->setObjectName("antennaExcitationTable");
  // The proxy is a child of the view and is deleted with it, while the model belongs to this
  // table.
  order_ = new QSortFilterProxyModel(view_);
  order_->setSourceModel(model_.get());
  order_->setSortRole(DrivesTableModel::kSortRole);
  view_->setModel(order_);
  view_->setSortingEnabled(true);
  // Turning sorting on sorts at once by whatever the header has marked; this puts the antennas in
  // rising order to start with.
  view_->sortByColumn(DrivesTableModel::kAntenna, Qt::AscendingOrder);
  view_->verticalHeader()->hide();
  view_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  view_->setSelectionBehavior(QAbstractItemView::SelectRows);
}

DrivesTable::~DrivesTable() {
  // The view may outlive this table inside its layout; it must not keep reading a dead model.
  if (order_ != nullptr) order_->setSourceModel(nullptr);
}

std::string DrivesTable::CopiedText() const {
  std::set<int> selected;
  // The selection lists an index for every cell, so a selected row turns up once per column; the
  // set reduces that to one entry. These are row numbers of the proxy.
  for (const QModelIndex& index : view_->selectionModel()->selectedIndexes()) selected.insert(index.row());
  std::vector<DriveRow> rows;
  for (int shown = 0; shown < order_->rowCount(); ++shown) {
    // With nothing selected all rows are copied.
    if (!selected.empty() && selected.count(shown) == 0) continue;
    // The position shown is translated to the model's own: if sorting by amplitude puts model row
    // 7 on top, shown row 0 has to fetch Rows()[7].
    rows.push_back(model_->Rows()[order_->mapToSource(order_->index(shown, 0)).row()]);
  }
  return DriveRowsText(rows);
}
