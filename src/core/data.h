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
};

void SetNull(TData& data);
void SetInteger(TData& data, int32_t value);
void SetReal(TData& data, double value);
void SetString(TData& data, const TString& value);  // shares the text
void SetString(TData& data, TString&& value);
void SetArray(TData& data, TArrayHandleRec* handle);
void SetMatrix(TData& data, TMatrixHandleRec* handle);
void CopyValue(TData& dest, const TData& source);

inline bool IsNull(const TData& data) { return data.Kind == data_null; }
inline bool IsInteger(const TData& data) { return data.Kind == data_int; }
inline uint8_t KindOf(const TData& data) { return data.Kind; }

inline TData MakeInteger(int32_t value) { TData d; SetInteger(d, value); return d; }
inline TData MakeReal(double value) { TData d; SetReal(d, value); return d; }
inline TData MakeString(TString value) { TData d; SetString(d, std::move(value)); return d; }

// Conversions, never failing: see numbers.cpp for the text rules.
int32_t AsInteger(const TData& data);
double AsReal(const TData& data);
TString AsString(const TData& data);
// AsString into an existing text, keeping its buffer when it is the only holder.
void AssignString(TString& out, const TData& data);
int32_t AsIndex(const TData& data);

// The number texts themselves, shared by the conversions and the formula engine.
int32_t TextToInteger(const char* text, size_t length);
double TextToReal(const char* text, size_t length);
TString RealToText(double value);
void AppendRealText(TString& out, double value);
void AppendIntegerText(TString& out, int32_t value);
int32_t RoundToInteger(double value);  // ties to even, saturating at the 32-bit range
