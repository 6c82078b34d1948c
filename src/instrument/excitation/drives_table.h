// The excitation pane's table of drives: for the current beam, each antenna's own settings
// (amplitude, on, calibration: editable) beside what the feed makes of them (the amplitude
// applied, the commanded phase, the codes, the attenuation), as the beam table writes them.
//
// Sorting a column reorders the view only; every row keeps its antenna's number ("Ант0" as
// "Circle.txt" counts), so an edit goes to that antenna whatever the order. Ctrl+C copies the
// selected rows (all, with none selected) in the order shown, with a header and full digits.
#pragma once

#include <QAbstractTableModel>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "analysis/figures/drive_table.h"

class QSortFilterProxyModel;
class QTableView;
class QWidget;

class DrivesTableModel : public QAbstractTableModel {
 public:
  enum Column {
    kAntenna,
    kOwnAmplitude,
    kOn,
    kCalibration,
    kAppliedAmplitude,
    kPhase,
    kPhaseCode,
    kAttenuation,
    kAttenuatorCode,
    kColumns
  };
  static constexpr int kSortRole = Qt::UserRole;

  void Show(std::vector<DriveRow> rows);
  const std::vector<DriveRow>& Rows() const { return rows_; }
  // Told of a typed amplitude or calibration, or a ticked box: the antenna and its new settings.
  std::function<void(int antenna, const AntennaExcitation& own)> Edited;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;

 private:
  std::vector<DriveRow> rows_;
};

class DrivesTable {
 public:
  DrivesTable();
  ~DrivesTable();
  DrivesTable(const DrivesTable&) = delete;
  DrivesTable& operator=(const DrivesTable&) = delete;

  QTableView* View() const { return view_; }
  DrivesTableModel& Model() { return *model_; }
  void Show(std::vector<DriveRow> rows) { model_->Show(std::move(rows)); }
  // What Ctrl+C puts on the clipboard (UTF-8).
  std::string CopiedText() const;

 private:
  std::unique_ptr<DrivesTableModel> model_;
  QSortFilterProxyModel* order_ = nullptr;  // owned by the view
  QTableView* view_ = nullptr;              // owned by whoever lays it out
};
