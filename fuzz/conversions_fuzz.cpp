// Runs the number conversions on arbitrary bytes read as a text and on arbitrary doubles,
// and checks that a written real is plain positional text that reads back close to itself.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/data.h"

namespace {

// Writing keeps 15 digits and reading accumulates digit by digit; both lose a little.
constexpr double kRoundTripError = 1e-12;

[[noreturn]] void Fail(const char* what, double value, const TString& text) {
  std::fprintf(stderr, "%s: %.17g -> '%s'\n", what, value, text.c_str());
  std::abort();
}

void CheckPlainText(double value, const TString& text) {
  if (text.empty()) Fail("empty text", value, text);
  for (const char c : text)
    if (!(c >= '0' && c <= '9') && c != '.' && c != '-') Fail("not positional", value, text);
  if (text.find('.') != TString::npos && (text.back() == '0' || text.back() == '.'))
    Fail("trailing zero or point", value, text);
}

void CheckReal(double value) {
  const TData real = MakeReal(value);
  AsInteger(real);
  AsIndex(real);
  const TString text = AsString(real);
  if (!std::isfinite(value)) return;
  CheckPlainText(value, text);
  const double back = AsReal(MakeString(text));
  const double magnitude = std::fabs(value);
  // Beyond these the 15-digit text may leave the double range or the subnormal precision.
  if (magnitude < 1e-290 || magnitude > 1e300) return;
  if (std::fabs(back - value) > kRoundTripError * magnitude) Fail("round trip", value, text);
}

void CheckText(const TString& text) {
  const TData string = MakeString(text);
  const int32_t integer = AsInteger(string);
  const int32_t index = AsIndex(string);
  if (index != -1 && index != integer) Fail("index differs from integer", index, text);
  if (AsString(string) != text) Fail("string changed", 0, text);
  const TString written = AsString(MakeInteger(integer));
  if (AsInteger(MakeString(written)) != integer) Fail("integer round trip", integer, written);
  CheckReal(AsReal(string));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  CheckText(TString(reinterpret_cast<const char*>(bytes), size));
  for (size_t at = 0; at + sizeof(double) <= size; at += sizeof(double)) {
    double value;
    std::memcpy(&value, bytes + at, sizeof value);
    CheckReal(value);
  }
  if (size >= sizeof(int32_t)) {
    int32_t value;
    std::memcpy(&value, bytes, sizeof value);
    if (AsIndex(MakeInteger(value)) != value) Fail("index of integer", value, "");
    CheckReal(static_cast<double>(value));
  }
  return 0;
}
