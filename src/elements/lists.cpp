#include "elements/lists.h"

#include <string>

#include "core/cp1251.h"
#include "core/file_rewrite.h"
#include "core/readers.h"
#include "core/vector_state.h"

// ---- THIArrayEnum ----------------------------------------------------------------------------

THIArrayEnum::THIArrayEnum() = default;
THIArrayEnum::~THIArrayEnum() = default;

void THIArrayEnum::Enumerate(TData& data) {
  // A walk is where a sweep spends its time: its arithmetic must not wait on vector registers
  // that other code left in use.
  ClearUpperVectorState();
  stop_ = false;
  TArrayHandleRec* array = ReadArray(Source);
  if (array == nullptr) return;
  int32_t index = 0;
  int32_t step = 1;
  if (Backward != 0) {
    index = array->Count(array->Object) - 1;
    step = -1;
  }
  if (Columns != nullptr && WalkAsColumns(*array, index, step)) {
    TailFireNull(data, Finished);
    return;
  }
  SetInteger(index_, index);
  // Each round fires the item as Get delivered it, into a record of the walk's own: the copy
  // that the walk keeps of the current item would be seen by no one.
  TData item;
  // The handlers may change the array; each round simply asks for the next index.
  while (array->Get(array->Object, index_, item)) {
    FireEvent(EachItem, item);
    if (stop_) break;
    index += step;
    SetInteger(index_, index);
  }
  TailFireNull(data, Finished);
}

void THIArrayEnum::Position(TData& data) { data = index_; }

// The chain's elements read nothing but their own columns and values nothing in the chain
// changes, so reading every item first is what the walk item by item would read. A batch the
// plan refuses has changed nothing, and the walk then starts again item by item.
bool THIArrayEnum::WalkAsColumns(TArrayHandleRec& array, int32_t first, int32_t step) {
  if (plan_ && !plan_->Unchanged()) {
    plan_.reset();
    kept_ = KeptItems{};
  }
  if (!plan_) plan_ = TColumnPlan::Build(*Columns, EachItem, EntryOf<&THIArrayEnum::Position>(), this);
  if (!plan_) return false;
  // An array that tells its version and has not changed since a walk that ran to its end
  // holds the items the plan kept.
  const uint64_t version = array.Version != nullptr ? array.Version(array.Object) : 0;
  if (array.Version != nullptr && kept_.Array == &array && kept_.Version == version &&
      kept_.First == first && kept_.Step == step &&
      array.Count(array.Object) == static_cast<int32_t>(kept_.Count)) {
    SetInteger(index_, first + static_cast<int32_t>(kept_.Count) * step);
    if (plan_->RunAgain()) {
      ++column_walks_;
      walks_ahead_ += plan_->RanAhead() ? 1 : 0;
      return true;
    }
    kept_ = KeptItems{};
    return false;
  }
  kept_ = KeptItems{};
  bool done = false;
  if (!WalkFieldReadings(array, first, step, done)) done = WalkTexts(array, first, step);
  if (done) {
    ++column_walks_;
    walks_ahead_ += plan_->RanAhead() ? 1 : 0;
    if (array.Version != nullptr)
      kept_ = KeptItems{&array, version, first, step, static_cast<size_t>(plan_->Count())};
  }
  return done;
}

// The items as texts, one Get each, as the walk item by item asks for them.
bool THIArrayEnum::WalkTexts(TArrayHandleRec& array, int32_t first, int32_t step) {
  size_t count = 0;
  int32_t index = first;
  SetInteger(index_, index);
  for (;; ++count) {
    if (items_.size() <= count) items_.resize(count + 1);
    if (!array.Get(array.Object, index_, items_[count])) break;
    index += step;
    SetInteger(index_, index);
  }
  items_.resize(count + 1);  // the last record holds what the failed Get left
  return plan_->Run(items_, count, first, step);
}

// An array that offers its items' field readings hands the splitter at the chain's start the
// numbers it would read from the texts, without making the texts; only the last item's text,
// which the splitter keeps, is asked for. False when some item does not cut so simply: the
// walk then takes the texts.
bool THIArrayEnum::WalkFieldReadings(TArrayHandleRec& array, int32_t first, int32_t step, bool& done) {
  char delimiter = 0;
  size_t fields = 0;
  if (array.FieldReadings == nullptr || !plan_->WantsFieldReadings(delimiter, fields)) return false;
  // Such an array answers Get for the indexes below its count and for no other.
  const int32_t count = array.Count(array.Object);
  double* rows = plan_->FieldRows(static_cast<size_t>(count), fields);
  for (int32_t i = 0; i < count; ++i)
    if (!array.FieldReadings(array.Object, first + i * step, delimiter, fields, rows + i * (fields + 1)))
      return false;
  if (items_.empty()) items_.resize(1);
  if (count > 0) {
    SetInteger(index_, first + (count - 1) * step);
    if (!array.Get(array.Object, index_, items_[0]) || items_[0].Kind != data_str) return false;
  }
  SetInteger(index_, first + count * step);
  done = plan_->RunFields(static_cast<size_t>(count), first, step, items_[0].String);
  return true;
}

// ---- THIMatrixRW -----------------------------------------------------------------------------

void THIMatrixRW::Write(TData& data) {
  TMatrixHandleRec* matrix = ReadMatrix(Matrix);
  if (matrix == nullptr) return;
  TData value;
  ReadValue(data, Value, &ValueDefault, value);
  const int32_t column = ReadInteger(data, Column, ColumnDefault);
  const int32_t row = ReadInteger(data, Row, RowDefault);
  matrix->Set(matrix->Object, column, row, value);
}

// ---- THIStrList ------------------------------------------------------------------------------

void THIStrList::SetLines(const TString& text) {
  lines_.clear();
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r') continue;
    lines_.emplace_back(text, start, i - start);
    if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) lines_.emplace_back(text, start);
}

void THIStrList::Add(TData& data) {
  lines_.push_back(ReadString(data, Line));
  TailFireNull(data, Changed);
}

void THIStrList::Clear(TData& data) {
  lines_.clear();
  TailFireNull(data, Changed);
}

void THIStrList::Save(TData& data) {
  // Unlinked, a failure passes in silence, as the list always did.
  if (!SaveToFile(ReadString(data, FileName, FileNameDefault)))
    FireString(SaveFailed, last_save_error_);
}

void THIStrList::Lines(TData& data) {
  if (!handle_)
    handle_ = std::make_unique<TArrayHandleRec>(
        MakeArrayHandle(this, &SetItem, &GetItem, &CountItems, &AddItem));
  SetArray(data, handle_.get());
}

namespace {

int32_t ValidIndex(const std::vector<TString>& lines, TData& index) {
  const int32_t i = AsIndex(index);
  return i >= 0 && static_cast<size_t>(i) < lines.size() ? i : -1;
}

}  // namespace

bool THIStrList::SaveToFile(const TString& file_name) {
  last_save_error_.clear();
  size_t size = 0;
  for (const TString& line : lines_) size += line.size() + 2;
  std::string bytes;
  bytes.reserve(size);
  for (const TString& line : lines_) {
    bytes += line;
    bytes += "\r\n";
  }
  const TFileRewriteResult result = RewriteFile(Utf8FromCp1251(file_name), bytes);
  if (!result.Ok) last_save_error_ = SaveFailureText(file_name, result);
  return result.Ok;
}

void THIStrList::SetItem(void* object, TData& index, TData& value) {
  auto& lines = static_cast<THIStrList*>(object)->lines_;
  const int32_t i = ValidIndex(lines, index);
  if (i >= 0) lines[static_cast<size_t>(i)] = AsString(value);
}

bool THIStrList::GetItem(void* object, TData& index, TData& value) {
  const auto& lines = static_cast<THIStrList*>(object)->lines_;
  const int32_t i = ValidIndex(lines, index);
  if (i < 0) return false;
  SetString(value, lines[static_cast<size_t>(i)]);
  return true;
}

int32_t THIStrList::CountItems(void* object) {
  return static_cast<int32_t>(static_cast<THIStrList*>(object)->lines_.size());
}

void THIStrList::AddItem(void* object, TData& value) {
  static_cast<THIStrList*>(object)->lines_.push_back(AsString(value));
}
