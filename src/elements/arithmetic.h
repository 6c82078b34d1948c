// Arithmetic and condition elements: THIMath and THIIf_else.
#pragma once

#include <cstdint>

#include "core/readers.h"

// ---- THIMath: one arithmetic or trigonometric operation over one or two reals --------------

class THIMath {
 public:
  enum : uint8_t { op_sum = 0, op_product = 2, op_quotient = 3, op_cos = 12, op_sin = 13,
                   op_angle = 18 };

  uint8_t Operation = op_sum;
  double LeftDefault = 0.0;
  double RightDefault = 0.0;
  uint8_t RealOutput = 0;  // 1: results as reals; 0: rounded to integers
  // Cosine and sine by the vector functions (vector_trigonometry.h): faster over columns, not
  // glibc's bits; for elements whose results need not be glibc's.
  bool VectorTrigonometry = false;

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
  double factor_ = 1.0;  // radians per unit of the angles read and written
  double result_ = 0.0;
  bool no_result_ = false;
};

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
