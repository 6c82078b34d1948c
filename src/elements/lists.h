// List elements: walking an array, writing a grid cell, and the string list.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/columns/column_plan.h"
#include "core/handles.h"
#include "core/links.h"

// ---- THIArrayEnum: walks an array item by item -----------------------------------------------

class THIArrayEnum {
 public:
  THIArrayEnum();
  ~THIArrayEnum();
  THIArrayEnum(const THIArrayEnum&) = delete;
  THIArrayEnum& operator=(const THIArrayEnum&) = delete;

  uint8_t Backward = 0;
  // The element kinds whose chains the walk may run as columns; none: item by item.
  const TColumnCatalog* Columns = nullptr;

  TLinkRec Source;
  TLinkRec EachItem;
  TLinkRec Finished;

  void Enumerate(TData& data);
  void Position(TData& data);

  // How many walks ran as columns, for the tests and the bench.
  int64_t ColumnWalks() const { return column_walks_; }
  // How many of those were computed ahead on a second thread.
  int64_t WalksAhead() const { return walks_ahead_; }

 private:
  bool WalkAsColumns(TArrayHandleRec& array, int32_t first, int32_t step);
  bool WalkTexts(TArrayHandleRec& array, int32_t first, int32_t step);
  bool WalkFieldReadings(TArrayHandleRec& array, int32_t first, int32_t step, bool& done);

  bool stop_ = false;  // nothing sets it yet; a walk clears it
  TData index_;
  std::unique_ptr<TColumnPlan> plan_;
  std::vector<TData> items_;  // kept so that a walk allocates nothing
  int64_t column_walks_ = 0;
  int64_t walks_ahead_ = 0;
  // The array and its version whose items the plan holds from a walk that ran to its end.
  struct KeptItems {
    const TArrayHandleRec* Array = nullptr;
    uint64_t Version = 0;
    int32_t First = 0;
    int32_t Step = 0;
    size_t Count = 0;
  };
  KeptItems kept_;
};

// ---- THIMatrixRW: writes one cell of a grid --------------------------------------------------

// The writer's defaults, as one value (its column form keeps a copy).
struct TMatrixWriterSettings {
  int32_t ColumnDefault = 0;
  int32_t RowDefault = 0;
  TData ValueDefault;

  bool operator==(const TMatrixWriterSettings&) const = default;
};

class THIMatrixRW : public TMatrixWriterSettings {
 public:
  const TMatrixWriterSettings& Settings() const { return *this; }

  TLinkRec Column;
  TLinkRec Row;
  TLinkRec Value;
  TLinkRec Matrix;

  void Write(TData& data);
};

// ---- THIStrList: a list of text lines, offered as an array and saved to a file ---------------

class THIStrList {
 public:
  THIStrList() = default;
  THIStrList(const THIStrList&) = delete;
  THIStrList& operator=(const THIStrList&) = delete;

  TString FileNameDefault;

  TLinkRec FileName;
  TLinkRec Line;
  TLinkRec Changed;
  // Fired with the sentence for the user (file, reason, whether the old file is unchanged)
  // when Save could not write the file.
  TLinkRec SaveFailed;

  // Lines start and end at carriage returns; a line feed right after one belongs to the break.
  void SetLines(const TString& text);
  // The lines as standard strings, for readers outside the network.
  std::vector<std::string> Items() const { return {lines_.begin(), lines_.end()}; }

  void Add(TData& data);
  void Clear(TData& data);
  void Save(TData& data);
  void Lines(TData& data);

  // Save without the network: true when the file now holds the lines, else LastSaveError
  // tells why in the user's words.
  bool SaveToFile(const TString& file_name);
  const TString& LastSaveError() const { return last_save_error_; }

 private:
  static void SetItem(void* object, TData& index, TData& value);
  static bool GetItem(void* object, TData& index, TData& value);
  static int32_t CountItems(void* object);
  static void AddItem(void* object, TData& value);

  std::vector<TString> lines_;
  std::unique_ptr<TArrayHandleRec> handle_;
  TString last_save_error_;
};
