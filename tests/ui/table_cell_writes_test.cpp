// Cells written together, as the steering writes a column of phases, are announced as one
// change of the rectangle they span; a cell written alone is announced at once.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTableView>
#include <cstring>

#include "core/cp1251.h"
#include "core/handles.h"
#include "ui/string_table_model.h"
#include "ui/thistringtable.h"

namespace {

class TableCellWrites : public ::testing::Test {
 protected:
  TableCellWrites() : table(nullptr) {
    table.SetColumns(Cp1251FromUtf8("X=50\r\nY=50\r\nФаза=50"));
    for (const char* text : {"a;1;2", "b;3;4", "c;5;6", "d;7;8"}) {
      TData row = MakeString(text);
      table.AddRow(row, 0);
    }
  }

  // A change the spy saw, as its rows and columns.
  static std::vector<int> Span(const QList<QVariant>& signal) {
    const auto top_left = signal[0].value<QModelIndex>();
    const auto bottom_right = signal[1].value<QModelIndex>();
    return {top_left.row(), top_left.column(), bottom_right.row(), bottom_right.column()};
  }

  THIStringTable table;
};

TEST_F(TableCellWrites, WritesMadeTogetherAreOneChangeOfTheirRectangle) {
  StringTableModel& model = table.Model();
  QSignalSpy spy(&model, &QAbstractItemModel::dataChanged);
  TData matrix;
  table.Matrix(matrix, 0);
  auto* handle = static_cast<TMatrixHandleRec*>(matrix.Handle);
  ASSERT_NE(handle->BeginWrites, nullptr);

  handle->BeginWrites(handle->Object);
  handle->BeginWrites(handle->Object);  // nested: the outer End announces
  for (int row : {2, 1, 3}) {
    TData phase = MakeString("90");
    handle->Set(handle->Object, 2, row, phase);
  }
  TData same = MakeString("a");
  handle->Set(handle->Object, 0, 0, same);  // the text it holds: no change
  handle->EndWrites(handle->Object);
  EXPECT_EQ(spy.count(), 0);
  const uint64_t version = model.Version();
  handle->EndWrites(handle->Object);
  ASSERT_EQ(spy.count(), 1);
  EXPECT_EQ(Span(spy[0]), (std::vector<int>{1, 2, 3, 2}));
  EXPECT_EQ(model.Version(), version) << "each write moved the version, the end does not";
  EXPECT_EQ(model.RowText(1), TString("b;3;90"));

  // Nothing written: nothing announced. Alone again: announced at once.
  handle->BeginWrites(handle->Object);
  handle->EndWrites(handle->Object);
  TData x = MakeString("e");
  handle->Set(handle->Object, 0, 3, x);
  ASSERT_EQ(spy.count(), 2);
  EXPECT_EQ(Span(spy[1]), (std::vector<int>{3, 0, 3, 0}));
}

}  // namespace

namespace {

// A real written through the matrix handle keeps the number; its text, made when something
// reads the cell, is AsString's text bit for bit, and a walk reads that text's own reading.
TEST_F(TableCellWrites, ARealIsWrittenAsANumberAndReadAsTheTextItMakes) {
  StringTableModel& model = table.Model();
  TData matrix;
  table.Matrix(matrix, 0);
  auto* handle = static_cast<TMatrixHandleRec*>(matrix.Handle);
  TData array;
  table.Array(array, 0);
  auto* rows = static_cast<TArrayHandleRec*>(array.Handle);
  ASSERT_NE(rows->FieldReadings, nullptr);
  const double values[] = {0.1 + 0.2, -239.97600000000003, 1.0 / 3.0, 1e-300, -0.0, 359.99999999999994, 1e20};
  for (const double value : values) {
    TData phase = MakeReal(value);
    handle->Set(handle->Object, 2, 1, phase);
    double readings[3] = {};
    ASSERT_TRUE(rows->FieldReadings(rows->Object, 1, ';', 2, readings)) << value;
    const TString text = RealToText(value);
    const double expected = text.RealReading();
    EXPECT_EQ(std::memcmp(&readings[2], &expected, sizeof expected), 0) << value;
    EXPECT_EQ(readings[1], 3.0);
    EXPECT_EQ(model.Cell(1, 2), text) << value;
    EXPECT_EQ(model.RowText(1), TString("b;3;") + text) << value;
  }
  // The same text again changes nothing, whether or not the text was made meanwhile.
  QSignalSpy spy(&model, &QAbstractItemModel::dataChanged);
  const uint64_t version = model.Version();
  TData again = MakeReal(1e20);
  handle->Set(handle->Object, 2, 1, again);
  TData text = MakeString("100000000000000000000");
  handle->Set(handle->Object, 2, 1, text);
  EXPECT_EQ(model.Version(), version);
  EXPECT_EQ(spy.count(), 0);
}

// A row that does not cut at its cells leaves the walk to the texts.
TEST_F(TableCellWrites, ARowWithTheDelimiterInACellHasNoFieldReadings) {
  TData matrix;
  table.Matrix(matrix, 0);
  auto* handle = static_cast<TMatrixHandleRec*>(matrix.Handle);
  TData array;
  table.Array(array, 0);
  auto* rows = static_cast<TArrayHandleRec*>(array.Handle);
  TData cut = MakeString("1;5");
  handle->Set(handle->Object, 0, 2, cut);
  double readings[3] = {};
  EXPECT_FALSE(rows->FieldReadings(rows->Object, 2, ';', 2, readings));
  EXPECT_FALSE(rows->FieldReadings(rows->Object, 1, ';', 1, readings)) << "three cells, not two";
  EXPECT_FALSE(rows->FieldReadings(rows->Object, 1, ',', 2, readings)) << "another delimiter";
  EXPECT_TRUE(rows->FieldReadings(rows->Object, 3, ';', 2, readings));
  EXPECT_EQ(readings[0], 0.0);  // "d" reads as 0
  EXPECT_EQ(readings[2], 8.0);
}

}  // namespace
