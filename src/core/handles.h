// Array and matrix handles: records of operations over a list or a grid. The element that
// offers one builds it once and keeps it; a TData of kind 13 or 16 only refers to it.
#pragma once

#include "core/data.h"

struct TArrayHandleRec {
  void* Object = nullptr;
  void (*Set)(void* object, TData& index, TData& value) = nullptr;
  bool (*Get)(void* object, TData& index, TData& value) = nullptr;
  int32_t (*Count)(void* object) = nullptr;
  void (*Add)(void* object, TData& value) = nullptr;
  // A number that changes whenever an item may have changed, so a reader may keep what it
  // read; none: the reader asks again every time.
  uint64_t (*Version)(void* object) = nullptr;
  // The readings of item `index`'s first `fields` fields cut at `delimiter` and of the rest
  // after them, as a splitter cutting the item's text reads them, without making the text;
  // false when the item does not cut so simply (the reader then takes its text). None: the
  // reader always takes the texts.
  bool (*FieldReadings)(void* object, int32_t index, char delimiter, size_t fields,
                        double* readings) = nullptr;
};

// Missing Set or Add become do-nothing entries.
TArrayHandleRec MakeArrayHandle(void* object, void (*set)(void*, TData&, TData&),
                                bool (*get)(void*, TData&, TData&), int32_t (*count)(void*),
                                void (*add)(void*, TData&));

struct TMatrixHandleRec {
  void* Object = nullptr;
  void (*Set)(void* object, int32_t column, int32_t row, TData& value) = nullptr;
  void (*Get)(void* object, int32_t column, int32_t row, TData& value) = nullptr;
  int32_t (*Rows)(void* object) = nullptr;
  int32_t (*Columns)(void* object) = nullptr;
  // Around a run of Set calls made together, which the holder may then announce as one change;
  // none: each Set is announced on its own.
  void (*BeginWrites)(void* object) = nullptr;
  void (*EndWrites)(void* object) = nullptr;
};
