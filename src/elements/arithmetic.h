// Arithmetic and condition elements: THIMath and THIIf_else.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

#include "core/readers.h"

// ---- THIMath: one arithmetic or trigonometric operation over one or two reals --------------

// Everything that decides what the element computes, as one value: its column and lane forms
// keep a copy and are made again when it no longer equals the element's.
struct TMathSettings {
  uint8_t Operation = 0;
  double LeftDefault = 0.0;
  double RightDefault = 0.0;
  uint8_t RealOutput = 0;  // 1: results as reals; 0: rounded to integers
  // Cosine and sine by the vector functions (vector_trigonometry.h): faster over columns, not
  // glibc's bits; for elements whose results need not be glibc's.
  bool VectorTrigonometry = false;
  double Factor = 1.0;  // radians per unit of the angles read and written: set by SetDegrees

  bool operator==(const TMathSettings&) const = default;
};

class THIMath : public TMathSettings {
 public:
  enum : uint8_t { op_sum = 0, op_product = 2, op_quotient = 3, op_cos = 12, op_sin = 13,
                   op_angle = 18 };

  const TMathSettings& Settings() const { return *this; }

  TLinkRec Left;
  TLinkRec Right;
  TLinkRec Computed;
  TLinkRec ZeroDivisor;

  void SetStartValue(double value);
  void SetDegrees(bool degrees);

  void Operate(TData& data);
  void Reset(TData& data);
  void LastResult(TData& data);

 private:
  friend class TMathColumns;

  double ReadLeft(TData& data) { return ReadReal(data, Left, LeftDefault); }
  double ReadRight(TData& data) { return ReadReal(data, Right, RightDefault); }
  void RefuseZeroDivisor();

  double start_value_ = 0.0;
  double result_ = 0.0;
  bool no_result_ = false;
};

// The result of a two-operand operation, as the element and its column and lane forms compute
// it, one operation per code; a quotient's zero divisor gives NaN (the element refuses it
// before it computes). The signature is a lane function's (x, y, angle factor).
template <uint8_t Operation>
double MathResult(double left, double right, double factor);
template <> inline double MathResult<THIMath::op_sum>(double a, double b, double) { return a + b; }
template <> inline double MathResult<THIMath::op_product>(double a, double b, double) { return a * b; }
template <> inline double MathResult<THIMath::op_quotient>(double a, double b, double) {
  return b == 0.0 ? std::numeric_limits<double>::quiet_NaN() : a / b;
}
template <> inline double MathResult<THIMath::op_angle>(double a, double b, double factor) {
  return std::atan2(a, b) / factor;
}

// ---- THIIf_else: compares two values and passes the incoming data on ------------------------

class THIIf_else {
 public:
  uint8_t Comparison = 0;  // 0 =, 1 <, 2 >, 3 <=, 4 >=, 5 <>
  TData LeftDefault;
  TData RightDefault;

  TLinkRec Left;
  TLinkRec Right;
  TLinkRec WhenTrue;
  TLinkRec WhenFalse;

  void Test(TData& data);

 private:
  bool Holds(const TData& left, const TData& right) const;
};
