// Drives the antenna table with arbitrary bytes: column texts, delimiters, rows added through
// the method point and the array handle, and cells and rows set and read through the array
// and matrix handles with indexes of every kind. The model must stay consistent throughout.
#include <QApplication>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fuzzer/FuzzedDataProvider.h>

#include "core/handles.h"
#include "ui/string_table_model.h"
#include "ui/thistringtable.h"

namespace {

constexpr size_t kMaxText = 64;
constexpr int kMaxOperations = 64;

// Aborting turns a broken rule into a crash, which the fuzzer reports together with the input that
// led to it.
[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "table: %s\n", what);
  std::abort();
}

// Integers from -2 to 8 fall on and just beside real row numbers, while the full range tries the
// extremes. The default case gives a null value.
TData ConsumeValue(FuzzedDataProvider& input) {
  switch (input.ConsumeIntegralInRange<int>(0, 4)) {
    case 0: return MakeInteger(input.ConsumeIntegralInRange<int32_t>(-2, 8));
    case 1: return MakeInteger(input.ConsumeIntegral<int32_t>());
    case 2: return MakeReal(input.ConsumeFloatingPoint<double>());
    case 3: return MakeString(input.ConsumeRandomLengthString(kMaxText));
    default: return TData();
  }
}

// Reads every cell the way the view does, and checks the handles against the model.
void CheckTable(THIStringTable& table, TArrayHandleRec& array, TMatrixHandleRec& matrix) {
  StringTableModel& model = table.Model();
  const int rows = model.RowCount();
  if (array.Count(array.Object) != rows || matrix.Rows(matrix.Object) != rows)
    Fail("row counts differ");
  if (matrix.Columns(matrix.Object) != model.ColumnCount()) Fail("column counts differ");
  // The count is asked for a third way, through the method point, and must agree with both
  // handles.
  TData count;
  table.RowCount(count, 0);
  if (AsInteger(count) != rows) Fail("row count point differs");
  // Starts one before the first column and ends one past the last, so the header is also asked for
  // sections that do not exist.
  for (int column = -1; column <= model.ColumnCount(); ++column)
    model.headerData(column, Qt::Horizontal, Qt::DisplayRole);
  for (int row = 0; row < rows; ++row)
    for (int column = 0; column < model.ColumnCount(); ++column)
      model.data(model.index(row, column), Qt::DisplayRole);
}

// Writes a cell and reads it back through the same handle. Inside the table the cell must hold the
// value as a string, so integer 5 comes back as the text 5; outside it the read must leave the
// item null.
void SetAndCheckCell(THIStringTable& table, TMatrixHandleRec& matrix, int32_t column,
                     int32_t row, TData& value) {
  // Taken before the write, so the comparison does not depend on what Set does with the value.
  const TString expected = AsString(value);
  matrix.Set(matrix.Object, column, row, value);
  TData read;
  matrix.Get(matrix.Object, column, row, read);
  // The model takes row before column, the matrix handle column before row.
  if (table.Model().Contains(row, column)) {
    if (KindOf(read) != data_str || read.String != expected) Fail("cell not written");
  } else if (!IsNull(read)) {
    Fail("cell outside the table answered");
  }
}

// Get must succeed exactly for indexes from 0 to the row count less one. The marker text shows
// whether a failed Get still wrote into the item.
void GetAndCheckRow(THIStringTable& table, TArrayHandleRec& array, TData& index) {
  TData row = MakeString("untouched");
  const bool found = array.Get(array.Object, index, row);
  const int32_t i = AsIndex(index);
  if (found != (i >= 0 && i < table.Model().RowCount())) Fail("row found outside the table");
  if (!found && row.String != "untouched") Fail("missing row changed the item");
}

void RunOperation(FuzzedDataProvider& input, THIStringTable& table, TArrayHandleRec& array,
                  TMatrixHandleRec& matrix) {
  // Drawn before the operation is chosen, so the value uses up input even for operations that
  // ignore it.
  TData value = ConsumeValue(input);
  switch (input.ConsumeIntegralInRange<int>(0, 8)) {
    case 0: table.AddRow(value, 0); break;
    case 1: array.Add(array.Object, value); break;
    case 2: {
      TData index = ConsumeValue(input);
      array.Set(array.Object, index, value);
      break;
    }
    case 3: GetAndCheckRow(table, array, value); break;
    case 4: {
      // These ranges stay close to a small table, so that writes land both inside it and just past
      // its edges.
      const int32_t column = input.ConsumeIntegralInRange<int32_t>(-1, 4);
      const int32_t row = input.ConsumeIntegralInRange<int32_t>(-1, 8);
      SetAndCheckCell(table, matrix, column, row, value);
      break;
    }
    case 5: {
      // Any 32-bit position may come up here, and the answer is not checked: the read only has to
      // survive.
      TData read;
      matrix.Get(matrix.Object, input.ConsumeIntegral<int32_t>(),
                 input.ConsumeIntegral<int32_t>(), read);
      break;
    }
    case 6: table.Clear(value, 0); break;
    case 7: table.SetColumns(input.ConsumeRandomLengthString(kMaxText)); break;
    default: table.SetDelimiter(input.ConsumeIntegral<char>()); break;
  }
}

}  // namespace

// Runs once, before the first input. The platform is set before the application is built, because
// Qt reads it then, and the static application outlives every table made later.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static QApplication app(*argc, *argv);
  EnableLinks();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  FuzzedDataProvider input(bytes, size);
  THIStringTable table(nullptr);
  table.SetColumns(input.ConsumeRandomLengthString(kMaxText));
  TData handle;
  table.Array(handle, 0);
  // The reference is bound to the record itself, so the same item can be refilled with the matrix
  // handle next. Both records are then used through every later change of columns, rows and
  // delimiter.
  TArrayHandleRec& array = *static_cast<TArrayHandleRec*>(handle.Handle);
  table.Matrix(handle, 0);
  TMatrixHandleRec& matrix = *static_cast<TMatrixHandleRec*>(handle.Handle);
  // Stops when the bytes run out, since an empty provider would go on returning the lowest choices
  // and repeat one operation.
  for (int step = 0; step < kMaxOperations && input.remaining_bytes() > 0; ++step) {
    RunOperation(input, table, array, matrix);
    CheckTable(table, array, matrix);
  }
  return 0;
}
