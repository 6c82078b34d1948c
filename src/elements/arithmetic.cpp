/*
 * Computes one arithmetic or trigonometric operation per call and fires the result, and compares
 * two values to choose the link that the incoming data leaves by. Operate keeps its result in
 * result_, where LastResult finds it, so an element linked to itself can build a running sum. A
 * refused zero divisor sets no_result_, and LastResult then answers null until an operation
 * succeeds or the start value is restored. Test keeps nothing between calls.
 */
#include "elements/arithmetic.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/readers.h"
#include "elements/trigonometry.h"
#include "elements/vector_trigonometry.h"

// ---- THIMath ---------------------------------------------------------------------------------

void THIMath::SetStartValue(double value) {
  start_value_ = value;
  result_ = value;
  no_result_ = false;
}

// Angles are multiplied by this on the way in and op_angle divides by it on the way out: in
// degrees, atan2(1, 1) = pi/4 comes out as 45.
void THIMath::SetDegrees(bool degrees) { Factor = degrees ? std::numbers::pi / 180.0 : 1.0; }

// Operate runs four times for every antenna and direction of a sweep: one switch, the operands
// read in their order, and the result fired.
void THIMath::Operate(TData& data) {
  double result = 0.0;
  switch (Operation) {
    case op_cos: {
      const double x = ReadLeft(data) * Factor;
      result = VectorTrigonometry ? vector_trigonometry::Cosine(x) : trigonometry::Cosine(x);
      break;
    }
    case op_sin: {
      const double x = ReadLeft(data) * Factor;
      result = VectorTrigonometry ? vector_trigonometry::Sine(x) : trigonometry::Sine(x);
      break;
    }
    case op_sum: {
      const double left = ReadLeft(data);
      result = MathResult<op_sum>(left, ReadRight(data), Factor);
      break;
    }
    case op_product: {
      const double left = ReadLeft(data);
      result = MathResult<op_product>(left, ReadRight(data), Factor);
      break;
    }
    case op_quotient: {
      const double left = ReadLeft(data);
      const double right = ReadRight(data);
      // Negative zero compares equal here too. Both operands have been read by now, and Computed
      // does not fire.
      if (right == 0.0) return RefuseZeroDivisor();
      result = MathResult<op_quotient>(left, right, Factor);
      break;
    }
    case op_angle: {
      const double left = ReadLeft(data);
      result = MathResult<op_angle>(left, ReadRight(data), Factor);
      break;
    }
    default: return;  // not an operation: nothing is read
  }
  // The state is stored before firing, so elements reached through Computed already read the new
  // result.
  no_result_ = false;
  // Kept unrounded even for integer output; LastResult rounds at each reading, so a stored 0.4 is
  // answered as 0.
  result_ = result;
  if (RealOutput == 1)
    FireReal(Computed, result);
  else
    FireInteger(Computed, RoundToInteger(result));
}

void THIMath::RefuseZeroDivisor() {
  result_ = start_value_;
  no_result_ = true;
  FireNull(ZeroDivisor);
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
  // With equal common bytes the shorter text is less: "ab" against "ABC" gives -1.
  return left.size() == right.size() ? 0 : (left.size() < right.size() ? -1 : 1);
}

bool CompareStrings(uint8_t code, const TString& left, const TString& right) {
  // Equality skips the folding that ordering uses: "abc" and "ABC" are not equal, yet both <= and
  // >= hold.
  if (code == 0) return left == right;
  if (code == 5) return left != right;
  return Compare(code, CompareFolded(left, right), 0);
}

}  // namespace

bool THIIf_else::Holds(const TData& left, const TData& right) const {
  // The left kind picks the comparison and the right value is converted to it, so swapping
  // operands can change the answer. A null left ignores Comparison.
  switch (left.Kind) {
    case data_null: return right.Kind == data_null;
    case data_int: return Compare(Comparison, left.Integer, AsInteger(right));
    case data_str: return CompareStrings(Comparison, left.String, AsString(right));
    case data_real: return Compare(Comparison, left.Real, AsReal(right));
    default: return false;
  }
}

void THIIf_else::Test(TData& data) {
  // Copied first because the reads below may change data, while the chosen link must pass on what
  // arrived.
  const TData arrived = data;
  TData left;
  TData right;
  ReadValue(data, Left, &LeftDefault, left);
  ReadValue(data, Right, &RightDefault, right);
  TailFireCopy(data, Holds(left, right) ? WhenTrue : WhenFalse, arrived);
}
