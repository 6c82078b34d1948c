// Number texts of the system: "." is always the decimal point, reals are written with
// 15 significant digits and never in exponent form, rounding goes to the even neighbour.
#include <algorithm>
#include <array>
#include <bit>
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

namespace {

// Far beyond any double's reach from any mantissa the digits can give (at most about 1e308,
// at least about 1e-324), so saturating here never changes a result, while wrapping modulo
// 2^32 as the integer reading does would turn 1e-4294967295 into 10.
constexpr int32_t kExponentLimit = 100000;

int32_t SaturatedExponent(const char* text, size_t length) {
  size_t i = 0;
  bool negative = false;
  if (i < length && (text[i] == '-' || text[i] == '+')) {
    negative = text[i] == '-';
    ++i;
  }
  int32_t value = 0;
  for (; i < length && text[i] >= '0' && text[i] <= '9'; ++i)
    value = std::min(kExponentLimit, value * 10 + (text[i] - '0'));
  return negative ? -value : value;
}

// value · 10^exponent. Zero stays zero whatever the exponent (0 · inf would be NaN); beyond
// the double's own powers of ten the power is applied in two halves, so that 0.001e310 is
// 1e307 and not infinity.
double ScaledByPowerOfTen(double value, int32_t exponent) {
  if (value == 0.0 || !std::isfinite(value)) return value;
  if (exponent >= -308 && exponent <= 308) return value * std::pow(10.0, exponent);
  const int32_t half = exponent / 2;
  return value * std::pow(10.0, half) * std::pow(10.0, exponent - half);
}

}  // namespace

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
      value = ScaledByPowerOfTen(value, SaturatedExponent(text + i + 1, length - i - 1));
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
constexpr uint64_t kLowest = 100000000000000;   // 10^14, the smallest number of 15 digits
constexpr uint64_t kBeyond = 1000000000000000;  // 10^15
constexpr int kMostFives = 27;                  // 5^27 is the last power of five below 2^64

// "00", "01", ..., "99" one after the other.
constexpr auto kDigitPairs = [] {
  std::array<char, 200> pairs{};
  for (int n = 0; n < 100; ++n) {
    pairs[static_cast<size_t>(2 * n)] = static_cast<char>('0' + n / 10);
    pairs[static_cast<size_t>(2 * n + 1)] = static_cast<char>('0' + n % 10);
  }
  return pairs;
}();

constexpr auto kPowersOfFive = [] {
  std::array<uint64_t, kMostFives + 1> powers{};
  powers[0] = 1;
  for (int i = 1; i <= kMostFives; ++i) powers[i] = powers[i - 1] * 5;
  return powers;
}();

// The digits of `magnitude` (finite, > 0) rounded once to 15 significant digits, ties to even,
// as an integer in [10^14, 10^15), and the decimal exponent of the first digit. The scaled
// value magnitude · 10^s = m · 5^s / 2^shift is exact in 128 bits for the magnitudes the
// program writes (1e-13 up to 1e15); for the others this answers false.
bool RoundToFifteenDigits(double magnitude, uint64_t& digits, int& exponent) {
  // The double's own fields: a normal magnitude is (2^52 + fraction) · 2^(biased - 1075).
  const auto bits = std::bit_cast<uint64_t>(magnitude);
  const auto biased = static_cast<int>(bits >> 52);  // the sign bit is clear
  if (biased == 0) return false;                     // subnormal: far below what fits here
  const uint64_t m = (bits & ((uint64_t{1} << 52) - 1)) | (uint64_t{1} << 52);
  int binary = biased - 1075;  // magnitude = m · 2^binary, exactly
  // floor(log10(magnitude)) is this or one more.
  int k = static_cast<int>(std::floor((binary + 52) * 0.30102999566398120));
  for (int attempt = 0; attempt < 2; ++attempt) {
    const int s = kDigits - 1 - k;
    const int shift = -(binary + s);
    if (s < 0 || s > kMostFives || shift <= 0 || shift >= 128) return false;
    using Wide = unsigned __int128;
    const Wide scaled = static_cast<Wide>(m) * kPowersOfFive[static_cast<size_t>(s)];
    const Wide whole = scaled >> shift;  // below 10^15 and from 10^14 when k is right
    if (whole >= kBeyond) {
      ++k;
      continue;
    }
    if (whole < kLowest) return false;  // the estimate is never one too high
    const Wide rest = scaled - (whole << shift);
    const Wide half = Wide{1} << (shift - 1);
    digits = static_cast<uint64_t>(whole);
    if (rest > half || (rest == half && (digits & 1) != 0)) ++digits;
    exponent = k;
    if (digits == kBeyond) {  // 999999999999999.5 and above became a new first digit
      digits = kLowest;
      ++exponent;
    }
    return true;
  }
  return false;
}

// The same through to_chars, which is exact for every double but slower.
void RoundToFifteenDigitsByLibrary(double magnitude, char* digits, int& exponent) {
  // "d.ddddddddddddddde+XXX": one digit, the point, fourteen digits, the exponent.
  char scientific[32];
  const auto written = std::to_chars(scientific, scientific + sizeof scientific, magnitude,
                                     std::chars_format::scientific, kDigits - 1);
  digits[0] = scientific[0];
  std::memcpy(digits + 1, scientific + 2, kDigits - 1);
  const char* exponent_text = scientific + kDigits + 2;  // past "e"
  std::from_chars(exponent_text + (*exponent_text == '+' ? 1 : 0), written.ptr, exponent);
}

}  // namespace

// The 15 significant digits are those of the double's exact value, rounded once (ties to
// even only on exact ties). Scaling by a power of ten in doubles would round twice, so the
// digits come from integer arithmetic on the double's exact value, or from to_chars, which is
// exact too; placing the point is ours. The text is put together here and appended once.
void AppendRealText(TString& out, double value) {
  char text[kRealTextMost];
  out.append(text, WriteRealText(value, text));
}

size_t WriteRealText(double value, char* text) {
  char* end = text;
  if (value == 0.0) {
    *end++ = '0';
    return 1;
  }
  // Infinities and NaN cannot come from the system's own computations; write them readably.
  if (std::isnan(value)) return static_cast<size_t>(std::copy_n("NAN", 3, text) - text);
  if (std::isinf(value)) {
    if (value < 0) *end++ = '-';
    return static_cast<size_t>(std::copy_n("INF", 3, end) - text);
  }
  char digits[kDigits];
  int exponent = 0;
  uint64_t whole = 0;
  if (RoundToFifteenDigits(std::fabs(value), whole, exponent)) {
    // Two digits a step, the last one alone.
    for (int i = kDigits - 1; i > 0; i -= 2, whole /= 100) {
      const size_t pair = 2 * static_cast<size_t>(whole % 100);
      digits[i - 1] = kDigitPairs[pair];
      digits[i] = kDigitPairs[pair + 1];
    }
    digits[0] = static_cast<char>('0' + whole);
  } else {
    RoundToFifteenDigitsByLibrary(std::fabs(value), digits, exponent);
  }

  // At most a sign, "0.", 323 zeros and the digits, or the digits and 308 zeros.
  if (value < 0) *end++ = '-';
  const int point = exponent + 1;  // digits before the decimal point
  if (point >= kDigits) {
    end = std::copy_n(digits, kDigits, end);
    end = std::fill_n(end, point - kDigits, '0');
    return static_cast<size_t>(end - text);
  }
  int last = kDigits;
  while (last > 0 && last > point && digits[last - 1] == '0') --last;
  if (point > 0) {
    end = std::copy_n(digits, point, end);
    if (last > point) {
      *end++ = '.';
      end = std::copy_n(digits + point, last - point, end);
    }
  } else {
    *end++ = '0';
    *end++ = '.';
    end = std::fill_n(end, -point, '0');
    end = std::copy_n(digits, last, end);
  }
  return static_cast<size_t>(end - text);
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
