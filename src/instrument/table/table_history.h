// Undo and redo of the antenna table's rows. Each change the user makes (typing, a row, a ring,
// a generated array, a paste, an open, deleting rows, "Clear") is one step: the rows as they
// were before it, each with its antenna's own drive and chip channel, which come back with it. The steering's phase writes are no step of their own; they travel with the
// rows they were written into. Going back or forward runs the table's own operations (add row,
// delete row, the control panel's "Clear"), so the count, the plot and the rotation follow as
// after the same change made by hand.
#pragma once

#include <QObject>
#include <optional>
#include <vector>

#include "analysis/array/chip_settings.h"
#include "analysis/layout_files/layout_row.h"

class LayoutActions;

class TableHistory {
 public:
  explicit TableHistory(LayoutActions& layout);
  ~TableHistory();
  TableHistory(const TableHistory&) = delete;
  TableHistory& operator=(const TableHistory&) = delete;

  bool CanUndo() const;
  bool CanRedo() const;
  void Undo();
  void Redo();
  // The table is about to be changed by the person, still as it was.
  void BeforeChange();

 private:
  // The rows at one moment; the channels are by row, beside them.
  struct Rows {
    TLayoutRows Cells;
    std::vector<std::optional<ChannelSlot>> Channels;
    bool operator==(const Rows&) const = default;
  };

  // A step is whatever changed the rows in one turn of the message loop: a ring or a paste is
  // many added rows, and one step.
  void CloseStep();
  void Step(std::vector<Rows>& from, std::vector<Rows>& to);
  void MoveTo(const Rows& target);
  void KeepWithinBounds();

  Rows Now() const;

  LayoutActions& layout_;
  std::vector<Rows> undo_;
  std::vector<Rows> redo_;
  std::optional<Rows> before_;  // the rows before the step being made
  bool recording_ = false;  // the rows the program starts with are no step
  bool moving_ = false;     // the history's own changes are no step either
  QObject context_;         // posted calls die with the history
};
