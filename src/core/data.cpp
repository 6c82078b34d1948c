/*
 * Fills data records so that each stands alone: every setter writes the kind and its value, then
 * cuts the links to other records.
 */
#include "core/data.h"

namespace {
void ClearLinks(TData& data) {
  data.TailLink = nullptr;
  data.Next = nullptr;
}
}  // namespace

// The old number, text or handle stays in its field, so Kind must be checked before a value is
// read.
void SetNull(TData& data) {
  data.Kind = data_null;
  ClearLinks(data);
}

void SetInteger(TData& data, int32_t value) {
  data.Kind = data_int;
  data.Integer = value;
  ClearLinks(data);
}

void SetReal(TData& data, double value) {
  data.Kind = data_real;
  data.Real = value;
  ClearLinks(data);
}

void SetString(TData& data, const TString& value) {
  data.Kind = data_str;
  data.String = value;
  ClearLinks(data);
}

void SetString(TData& data, TString&& value) {
  data.Kind = data_str;
  data.String = std::move(value);
  ClearLinks(data);
}

void SetArray(TData& data, TArrayHandleRec* handle) {
  data.Kind = data_array;
  data.Handle = handle;
  ClearLinks(data);
}

void SetMatrix(TData& data, TMatrixHandleRec* handle) {
  data.Kind = data_matrix;
  data.Handle = handle;
  ClearLinks(data);
}

void CopyValue(TData& dest, const TData& source) {
  dest = source;
  // The assignment brought the source's links along; without this the copy would still point into
  // its chain.
  ClearLinks(dest);
}
