#include "elements/arithmetic.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/readers.h"

// ---- THIMath ---------------------------------------------------------------------------------

namespace {

// The FPU's own cos and sin give up at 2^63 and the element answered 0 there.
constexpr double trig_limit = 9223372036854775808.0;

bool IsKnownOperation(uint8_t code) {
  return code == THIMath::op_sum || code == THIMath::op_product ||
         code == THIMath::op_quotient || code == THIMath::op_cos || code == THIMath::op_sin ||
         code == THIMath::op_angle;
}

double Cosine(double x) { return std::fabs(x) >= trig_limit ? 0.0 : std::cos(x); }
double Sine(double x) { return std::fabs(x) >= trig_limit ? 0.0 : std::sin(x); }

}  // namespace

void THIMath::SetStartValue(double value) {
  start_value_ = value;
  result_ = value;
  no_result_ = false;
}

void THIMath::SetDegrees(bool degrees) { factor_ = degrees ? std::numbers::pi / 180.0 : 1.0; }

// Reads the operands in their order and answers false when there is no result.
bool THIMath::Compute(TData& data, double& result) {
  const double left = ReadReal(data, Left, LeftDefault);
  switch (Operation) {
    case op_cos: result = Cosine(left * factor_); return true;
    case op_sin: result = Sine(left * factor_); return true;
    default: break;
  }
  const double right = ReadReal(data, Right, RightDefault);
  switch (Operation) {
    case op_sum: result = left + right; return true;
    case op_product: result = left * right; return true;
    case op_quotient:
      if (right == 0.0) return false;
      result = left / right;
      return true;
    default: result = std::atan2(left, right) / factor_; return true;
  }
}

void THIMath::Operate(TData& data) {
  if (!IsKnownOperation(Operation)) return;
  double result = 0.0;
  if (!Compute(data, result)) {
    result_ = start_value_;
    no_result_ = true;
    FireNull(ZeroDivisor);
    return;
  }
  no_result_ = false;
  result_ = result;
  if (RealOutput == 1)
    FireReal(Computed, result_);
  else
    FireInteger(Computed, RoundToInteger(result_));
}

void THIMath::Reset(TData&) {
  result_ = start_value_;
  no_result_ = false;
}

void THIMath::LastResult(TData& data) {
  if (no_result_)
    SetNull(data);
  else if (RealOutput == 1)
    SetReal(data, result_);
  else
    SetInteger(data, RoundToInteger(result_));
}

// ---- THIIf_else ------------------------------------------------------------------------------

namespace {

template <class T>
bool Compare(uint8_t code, const T& left, const T& right) {
  switch (code) {
    case 0: return left == right;
    case 1: return left < right;
    case 2: return left > right;
    case 3: return left <= right;
    case 4: return left >= right;
    case 5: return left != right;
    default: return false;
  }
}

unsigned char UpperAscii(unsigned char c) { return c >= 'a' && c <= 'z' ? c - ('a' - 'A') : c; }

// Only the ASCII letters are folded; the first differing byte decides, unsigned.
int CompareFolded(const TString& left, const TString& right) {
  const size_t common = std::min(left.size(), right.size());
  for (size_t i = 0; i < common; ++i) {
    const unsigned char a = UpperAscii(static_cast<unsigned char>(left[i]));
    const unsigned char b = UpperAscii(static_cast<unsigned char>(right[i]));
    if (a != b) return a < b ? -1 : 1;
  }
  return left.size() == right.size() ? 0 : (left.size() < right.size() ? -1 : 1);
}

bool CompareStrings(uint8_t code, const TString& left, const TString& right) {
  if (code == 0) return left == right;
  if (code == 5) return left != right;
  return Compare(code, CompareFolded(left, right), 0);
}

}  // namespace

bool THIIf_else::Holds(const TData& left, const TData& right) const {
  switch (left.Kind) {
    case data_null: return right.Kind == data_null;
    case data_int: return Compare(Comparison, left.Integer, AsInteger(right));
    case data_str: return CompareStrings(Comparison, left.String, AsString(right));
    case data_real: return Compare(Comparison, left.Real, AsReal(right));
    default: return false;
  }
}

void THIIf_else::Test(TData& data) {
  const TData arrived = data;
  TData left;
  TData right;
  ReadValue(data, Left, &LeftDefault, left);
  ReadValue(data, Right, &RightDefault, right);
  TailFireCopy(data, Holds(left, right) ? WhenTrue : WhenFalse, arrived);
}
