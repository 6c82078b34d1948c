// Number texts of the system: "." is always the decimal point, reals are written with
// 15 significant digits and never in exponent form, rounding goes to the even neighbour.
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

#include "core/data.h"

int32_t TextToInteger(const char* text, size_t length) {
  size_t i = 0;
  bool negative = false;
  if (i < length && (text[i] == '-' || text[i] == '+')) {
    negative = text[i] == '-';
    ++i;
  }
  uint32_t value = 0;  // wraps modulo 2^32 on purpose
  for (; i < length && text[i] >= '0' && text[i] <= '9'; ++i)
    value = value * 10u + static_cast<uint32_t>(text[i] - '0');
  if (negative) value = 0u - value;
  return static_cast<int32_t>(value);
}

// Digits are accumulated in doubles step by step, which is not what strtod does.
double TextToReal(const char* text, size_t length) {
  size_t i = 0;
  bool negative = false;
  if (i < length && (text[i] == '-' || text[i] == '+')) {
    negative = text[i] == '-';
    ++i;
  }
  double value = 0.0;
  double weight = 1.0;
  bool fraction = false;
  for (; i < length; ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      if (fraction) {
        weight *= 0.1;
        value += (c - '0') * weight;
      } else {
        value = value * 10.0 + (c - '0');
      }
    } else if (c == '.' && !fraction) {
      fraction = true;
    } else if (c == 'E' || c == 'e') {
      value *= std::pow(10.0, TextToInteger(text + i + 1, length - i - 1));
      break;
    } else {
      break;
    }
  }
  return negative ? -value : value;
}

int32_t RoundToInteger(double value) {
  // Outside the 32-bit range the result saturates; NaN gives 0.
  if (std::isnan(value)) return 0;
  const double rounded = std::nearbyint(value);
  if (rounded >= 2147483647.0) return std::numeric_limits<int32_t>::max();
  if (rounded <= -2147483648.0) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(rounded);
}

namespace {

constexpr int kDigits = 15;

}  // namespace

// The 15 significant digits are those of the double's exact value, rounded once (ties to
// even only on exact ties). Scaling by a power of ten in doubles would round twice, so the
// digits come from to_chars, which is exact; placing the point is ours.
void AppendRealText(TString& out, double value) {
  if (value == 0.0) {
    out += '0';
    return;
  }
  // Infinities and NaN cannot come from the system's own computations; write them readably.
  if (std::isnan(value)) {
    out += "NAN";
    return;
  }
  if (std::isinf(value)) {
    out += value < 0 ? "-INF" : "INF";
    return;
  }
  // "d.ddddddddddddddde+XXX": one digit, the point, fourteen digits, the exponent.
  char scientific[32];
  const auto written = std::to_chars(scientific, scientific + sizeof scientific,
                                     std::fabs(value), std::chars_format::scientific,
                                     kDigits - 1);
  char digits[kDigits];
  digits[0] = scientific[0];
  std::memcpy(digits + 1, scientific + 2, kDigits - 1);
  const char* exponent_text = scientific + kDigits + 2;  // past "e"
  int exponent = 0;
  std::from_chars(exponent_text + (*exponent_text == '+' ? 1 : 0), written.ptr, exponent);

  if (value < 0) out += '-';
  const int point = exponent + 1;  // digits before the decimal point
  if (point >= kDigits) {
    out.append(digits, kDigits);
    out.append(static_cast<size_t>(point - kDigits), '0');
    return;
  }
  int last = kDigits;
  while (last > 0 && last > point && digits[last - 1] == '0') --last;
  if (point > 0) {
    out.append(digits, static_cast<size_t>(point));
    if (last > point) {
      out += '.';
      out.append(digits + point, static_cast<size_t>(last - point));
    }
  } else {
    out += "0.";
    out.append(static_cast<size_t>(-point), '0');
    out.append(digits, static_cast<size_t>(last));
  }
}

void AppendIntegerText(TString& out, int32_t value) {
  char digits[12];
  const auto written = std::to_chars(digits, digits + sizeof digits, value);
  out.append(digits, static_cast<size_t>(written.ptr - digits));
}

TString RealToText(double value) {
  TString text;
  AppendRealText(text, value);
  return text;
}

int32_t AsInteger(const TData& data) {
  switch (data.Kind) {
    case data_int: return data.Integer;
    case data_str: return TextToInteger(data.String.data(), data.String.size());
    case data_real: return RoundToInteger(data.Real);
    default: return 0;
  }
}

TString AsString(const TData& data) {
  switch (data.Kind) {
    case data_int: {
      TString text;
      AppendIntegerText(text, data.Integer);
      return text;
    }
    case data_str: return data.String;
    case data_real: return RealToText(data.Real);
    default: return TString();
  }
}

void AssignNumberText(TString& out, const TData& data) {
  switch (data.Kind) {
    case data_int:
      out.clear();
      AppendIntegerText(out, data.Integer);
      return;
    case data_str: out = data.String; return;
    case data_real:
      out.clear();
      AppendRealText(out, data.Real);
      return;
    default: out.clear(); return;
  }
}

int32_t TextToIndex(const TString& text) {
  if (text.empty()) return -1;
  const int32_t value = TextToInteger(text.data(), text.size());
  return value != 0 || text[0] == '0' ? value : -1;
}
