// The value record passed along every link, and the ways to make and test it.
#pragma once

#include <cstdint>

#include "core/shared_text.h"  // TString: CP1251 bytes, shared on copy

struct TLinkRec;
struct TArrayHandleRec;
struct TMatrixHandleRec;

enum TDataKind : uint8_t {
  data_null = 0,
  data_int = 1,
  data_str = 2,
  data_real = 7,
  data_array = 13,
  data_matrix = 16,
  data_nolink = 21,
  data_tail = 128,
};

struct TData {
  uint8_t Kind = data_null;
  int32_t Integer = 0;
  TString String;
  double Real = 0.0;
  void* Handle = nullptr;  // kinds 13 and 16: a pointer does not fit in Integer
  const TLinkRec* TailLink = nullptr;
  TData* Next = nullptr;  // shared on copy; owned by the holder of the head

  // Every field alike: for settings that hold a record (an element's default value).
  bool operator==(const TData&) const = default;
};

// The setters and the conversions' common kinds run on every firing and pull, so they are
// inline; the setters leave the text a record already holds alone unless they set a text.
inline void SetNull(TData& data) {
  data.Kind = data_null;
  data.TailLink = nullptr;
  data.Next = nullptr;
}
inline void SetInteger(TData& data, int32_t value) {
  data.Kind = data_int;
  data.Integer = value;
  data.TailLink = nullptr;
  data.Next = nullptr;
}
inline void SetReal(TData& data, double value) {
  data.Kind = data_real;
  data.Real = value;
  data.TailLink = nullptr;
  data.Next = nullptr;
}
inline void SetString(TData& data, const TString& value) {  // shares the text
  data.Kind = data_str;
  data.String = value;
  data.TailLink = nullptr;
  data.Next = nullptr;
}
inline void SetString(TData& data, TString&& value) {
  data.Kind = data_str;
  data.String = static_cast<TString&&>(value);
  data.TailLink = nullptr;
  data.Next = nullptr;
}
inline void SetArray(TData& data, TArrayHandleRec* handle) {
  data.Kind = data_array;
  data.Handle = handle;
  data.TailLink = nullptr;
  data.Next = nullptr;
}
inline void SetMatrix(TData& data, TMatrixHandleRec* handle) {
  data.Kind = data_matrix;
  data.Handle = handle;
  data.TailLink = nullptr;
  data.Next = nullptr;
}
inline void CopyValue(TData& dest, const TData& source) {
  dest = source;
  dest.TailLink = nullptr;
  dest.Next = nullptr;
}

inline bool IsNull(const TData& data) { return data.Kind == data_null; }
inline bool IsInteger(const TData& data) { return data.Kind == data_int; }
inline uint8_t KindOf(const TData& data) { return data.Kind; }

inline TData MakeInteger(int32_t value) { TData d; SetInteger(d, value); return d; }
inline TData MakeReal(double value) { TData d; SetReal(d, value); return d; }
inline TData MakeString(TString value) { TData d; SetString(d, std::move(value)); return d; }

// The number texts themselves, shared by the conversions and the formula engine.
int32_t TextToInteger(const char* text, size_t length);
double TextToReal(const char* text, size_t length);
TString RealToText(double value);
void AppendRealText(TString& out, double value);
// AsString's text of a real into `text`, which has room for kRealTextMost bytes; its length.
inline constexpr size_t kRealTextMost = 352;
size_t WriteRealText(double value, char* text);
void AppendIntegerText(TString& out, int32_t value);
int32_t RoundToInteger(double value);  // ties to even, saturating at the 32-bit range

// Conversions, never failing: see numbers.cpp for the text rules.
int32_t AsInteger(const TData& data);
inline double AsReal(const TData& data) {
  switch (data.Kind) {
    case data_int: return data.Integer;
    case data_str: return data.String.RealReading();
    case data_real: return data.Real;
    default: return 0.0;
  }
}
TString AsString(const TData& data);
// AsString into an existing text: a text is shared, a number is written into the text's own
// buffer when it is the only holder.
void AssignNumberText(TString& out, const TData& data);  // any kind but a text
inline void AssignString(TString& out, const TData& data) {
  if (data.Kind == data_str)
    out = data.String;
  else
    AssignNumberText(out, data);
}
// AsIndex of a text: -1 for an empty text or one that reads as 0 without starting with "0".
int32_t TextToIndex(const TString& text);
inline int32_t AsIndex(const TData& data) {
  return data.Kind == data_int ? data.Integer
         : data.Kind == data_str ? TextToIndex(data.String)
         : data.Kind == data_real ? RoundToInteger(data.Real)
         : -1;
}

