// Antenna layouts in and out of the antenna table: layout files, the clipboard and deleting
// rows. The table changes only through the network's own paths: a load is the control
// panel's "Clear" followed by each row added to the table, as the start-up antennas are; a
// paste only adds, and only what an open would take; every change ends with the count label
// brought up to date. Nothing is applied before the whole text has been read and checked, so
// a bad line leaves the table as it was and a box says which line it is. A save writes only
// cells that read back as the same numbers.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "analysis/array/chip_settings.h"
#include "analysis/layout_files/layout_row.h"
#include "core/links.h"

class ArrayModel;

class LayoutActions {
 public:
  // Event points.
  TLinkRec ClearTable;   // null: the control panel's "Clear"
  TLinkRec AddRow;       // a row text "X;Y;phase": the table's add row
  TLinkRec RowsChanged;  // null: the count label follows the table
  TLinkRec DeleteRow;    // an integer row number: the table's delete row
  // Data point: the table's matrix handle, to read the cells.
  TLinkRec Matrix;
  // Each antenna's own drive lives in the array model; opened, pasted, saved and copied rows
  // carry it. Without a model the rows travel without it.
  ArrayModel* Array = nullptr;
  // Told after each layout written: its path and how many antennas it holds.
  std::function<void(const std::string& path, size_t antennas)> Saved;

  // Paths are the file system's bytes. Each answers whether it did its job; when not, a box
  // has said why.
  bool Open(const std::string& path);
  bool SaveAs(const std::string& path);
  // The clipboard's text as UTF-8 (CP1251 lines are taken as they are).
  bool Paste(const std::string& text);
  void DeleteRows(std::vector<int> rows);
  // Tab-separated cells, one row a line, of the given rows in table order (all when none).
  TString CopyText(const std::vector<int>& rows);

  // The cells of the given rows in table order (all when none).
  TLayoutRows TableRows(const std::vector<int>& rows);
  // The same with each antenna's drive.
  TLayoutRows RowsWithDrives(const std::vector<int>& rows);
  // The rows from `first_row` on take the drives the cells give (empty cells: the defaults).
  void WriteDrives(size_t first_row, const TLayoutRows& rows);
  // Each row's chip channel, as a map gave it, in table order; and the same put back.
  std::vector<std::optional<ChannelSlot>> Channels() const;
  void WriteChannels(const std::vector<std::optional<ChannelSlot>>& channels);
  // Rows added at the end, as a paste adds them.
  void AddRows(const TLayoutRows& rows);
  // The table made to hold exactly these rows, as opening a layout does.
  void ReplaceRows(const TLayoutRows& rows);

 private:
  size_t TableRowCount();

  TLayoutRows copied_;  // the rows last copied, with their own patterns
};
