#include "elements/lists.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "core/cp1251.h"
#include "core/readers.h"

// ---- THIArrayEnum ----------------------------------------------------------------------------

void THIArrayEnum::Enumerate(TData& data) {
  stop_ = false;
  TArrayHandleRec* array = ReadArray(Source);
  if (array == nullptr) return;
  int32_t index = 0;
  int32_t step = 1;
  if (Backward != 0) {
    index = array->Count(array->Object) - 1;
    step = -1;
  }
  SetInteger(index_, index);
  // Each round fires its own copy of the item; one record serves them all, so its text
  // buffer is reused.
  TData each;
  // The handlers may change the array; each round simply asks for the next index.
  while (array->Get(array->Object, index_, item_)) {
    each = item_;
    FireEvent(EachItem, each);
    if (stop_) break;
    index += step;
    SetInteger(index_, index);
  }
  TailFireNull(data, Finished);
}

void THIArrayEnum::Position(TData& data) { data = index_; }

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
  if (!SaveToFile(ReadString(data, FileName, FileNameDefault))) FireString(SaveFailed, last_save_error_);
}

void THIStrList::Lines(TData& data) {
  if (!handle_)
    handle_ = std::make_unique<TArrayHandleRec>(
        MakeArrayHandle(this, &SetItem, &GetItem, &CountItems, &AddItem));
  SetArray(data, handle_.get());
}

namespace {

namespace fs = std::filesystem;

// The streams keep no reason of their own; errno holds the system's.
std::error_code WriteLines(const fs::path& path, const std::vector<TString>& lines) {
  errno = 0;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  for (const TString& line : lines) {
    out.write(line.data(), static_cast<std::streamsize>(line.size()));
    out.write("\r\n", 2);
  }
  out.close();
  if (!out.fail()) return {};
  return std::error_code(errno != 0 ? errno : EIO, std::generic_category());
}

int32_t ValidIndex(const std::vector<TString>& lines, TData& index) {
  const int32_t i = AsIndex(index);
  return i >= 0 && static_cast<size_t>(i) < lines.size() ? i : -1;
}

// A file or folder whose write bits are all off is read-only for us too, even when the
// process could override that (as root can): replacing it would defeat the user's intent.
bool ReadOnly(const fs::path& path) {
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  if (error || !fs::exists(status)) return false;
  const fs::perms write = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
  return (status.permissions() & write) == fs::perms::none;
}

std::error_code CheckWritable(const fs::path& target) {
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  if (ReadOnly(target) || ReadOnly(folder))
    return std::make_error_code(std::errc::permission_denied);
  return {};
}

}  // namespace

// The lines go to a neighbour file first, which then replaces the target in one step.
bool THIStrList::SaveToFile(const TString& file_name) {
  last_save_error_.clear();
  const fs::path target(Utf8FromCp1251(file_name));
  fs::path temporary = target;
  temporary += ".saving";
  std::error_code error;
  if (file_name.empty()) {
    error = std::make_error_code(std::errc::invalid_argument);
  } else {
    error = CheckWritable(target);
    if (!error) error = WriteLines(temporary, lines_);
    if (!error) fs::rename(temporary, target, error);
  }
  if (!error) return true;
  std::error_code ignored;
  fs::remove(temporary, ignored);
  last_save_error_ = "'" + file_name + "': " + Cp1251FromUtf8(error.message());
  return false;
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
