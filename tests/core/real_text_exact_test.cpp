// Writing a real must give the 15 significant digits of the double's exact value, rounded once.
// The reference here expands the double exactly with big-number arithmetic, independently of
// the library routine the program uses.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "core/data.h"

namespace {

// A non-negative integer in base 10^9, least significant limb first.
class BigDecimal {
 public:
  explicit BigDecimal(uint64_t value) {
    do {
      limbs_.push_back(static_cast<uint32_t>(value % kBase));
      value /= kBase;
    } while (value != 0);
  }

  void Multiply(uint32_t factor) {
    uint64_t carry = 0;
    for (uint32_t& limb : limbs_) {
      const uint64_t product = static_cast<uint64_t>(limb) * factor + carry;
      limb = static_cast<uint32_t>(product % kBase);
      carry = product / kBase;
    }
    while (carry != 0) {
      limbs_.push_back(static_cast<uint32_t>(carry % kBase));
      carry /= kBase;
    }
  }

  void MultiplyByPower(uint32_t base, int power) {
    for (; power > 0; --power) Multiply(base);
  }

  std::string Digits() const {
    std::string text = std::to_string(limbs_.back());
    for (size_t i = limbs_.size() - 1; i-- > 0;) {
      const std::string limb = std::to_string(limbs_[i]);
      text.append(9 - limb.size(), '0');
      text += limb;
    }
    return text;
  }

 private:
  static constexpr uint64_t kBase = 1000000000;
  std::vector<uint32_t> limbs_;
};

// The written text of a finite non-zero double, from its exact decimal expansion.
std::string ExactText(double value) {
  uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  const int biased = static_cast<int>((bits >> 52) & 0x7ff);
  uint64_t mantissa = bits & ((uint64_t{1} << 52) - 1);
  int exponent = biased == 0 ? -1074 : biased - 1075;
  if (biased != 0) mantissa |= uint64_t{1} << 52;

  // value = mantissa * 2^exponent = digits * 10^(point - digits.size())
  BigDecimal number(mantissa);
  if (exponent >= 0) number.MultiplyByPower(2, exponent);
  else number.MultiplyByPower(5, -exponent);
  std::string digits = number.Digits();
  int point = static_cast<int>(digits.size()) + (exponent < 0 ? exponent : 0);

  // Round once to 15 significant digits; a tie goes to the even digit only when exact.
  constexpr size_t kDigits = 15;
  if (digits.size() > kDigits) {
    const std::string rest = digits.substr(kDigits);
    digits.resize(kDigits);
    const bool above_half = rest[0] > '5' ||
                            (rest[0] == '5' && rest.find_first_not_of('0', 1) != std::string::npos);
    const bool tie = rest[0] == '5' && !above_half;
    if (above_half || (tie && (digits.back() - '0') % 2 == 1)) {
      int i = kDigits - 1;
      while (i >= 0 && digits[i] == '9') digits[i--] = '0';
      if (i >= 0) {
        ++digits[i];
      } else {
        digits.insert(digits.begin(), '1');
        digits.pop_back();
        ++point;
      }
    }
  }
  digits.append(kDigits - digits.size(), '0');

  std::string text = value < 0 ? "-" : "";
  if (point >= static_cast<int>(kDigits)) return text + digits + std::string(point - kDigits, '0');
  std::string fraction = point > 0 ? digits.substr(point) : std::string(-point, '0') + digits;
  while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
  text += point > 0 ? digits.substr(0, point) : "0";
  if (!fraction.empty()) text += "." + fraction;
  return text;
}

double FromBits(uint64_t bits) {
  double value = 0;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

TEST(ExactRealText, ReferenceAgreesWithTheWrittenExamples) {
  for (const auto& [value, text] : std::vector<std::pair<double, std::string>>{
           {0.5, "0.5"}, {360.0, "360"}, {-2.5, "-2.5"}, {1.0 / 3, "0.333333333333333"},
           {2.0 / 3, "0.666666666666667"}, {0.1 + 0.2, "0.3"}, {1e-5, "0.00001"},
           {1e20, "100000000000000000000"}}) {
    EXPECT_EQ(ExactText(value), text);
    EXPECT_EQ(RealToText(value), text);
  }
}

// Values just off a half in the 16th digit: scaling in doubles makes them false ties.
TEST(ExactRealText, NearTiesRoundOnce) {
  const struct {
    const char* exact;
    const char* text;
  } cases[] = {
      {"53.98285421722334831", "53.9828542172233"},
      {"9.762897984578485122", "9.76289798457849"},  // the rest, 5122…, is above a half
      {"62.68188624610434800", "62.6818862461043"},
  };
  for (const auto& c : cases) {
    const double value = std::strtod(c.exact, nullptr);
    EXPECT_EQ(RealToText(value), c.text) << c.exact;
    EXPECT_EQ(RealToText(-value), std::string("-") + c.text) << c.exact;
  }
}

TEST(ExactRealText, MatchesTheExactDigitsAcrossAllMagnitudes) {
  std::mt19937_64 random(20261215);
  int mismatches = 0;
  for (int i = 0; i < 100000 && mismatches < 5; ++i) {
    const double value = FromBits(random());
    if (!std::isfinite(value) || value == 0.0) continue;
    const std::string expected = ExactText(value);
    if (RealToText(value) != expected) {
      ++mismatches;
      ADD_FAILURE() << "bits " << std::hexfloat << value << ": " << RealToText(value)
                    << " instead of " << expected;
    }
  }
}

// The program's own numbers: phases, coordinates and sums of a few hundred, and texts that
// sit exactly on a 16-digit tie or one step of the double away from it.
TEST(ExactRealText, MatchesTheExactDigitsNearTiesAndOrdinaryValues) {
  std::mt19937_64 random(15122026);
  std::uniform_real_distribution<double> phase(-360.0, 360.0);
  std::uniform_int_distribution<uint64_t> sixteen_digits(1000000000000000, 9999999999999999);
  std::uniform_int_distribution<int> shift(-20, 20);
  int mismatches = 0;
  const auto check = [&](double value) {
    if (RealToText(value) == ExactText(value) || ++mismatches > 5) return;
    ADD_FAILURE() << std::hexfloat << value << ": " << RealToText(value) << " instead of "
                  << ExactText(value);
  };
  for (int i = 0; i < 50000; ++i) {
    check(phase(random));
    const std::string tie = std::to_string(sixteen_digits(random) / 10 * 10 + 5) + "e" +
                            std::to_string(shift(random));
    const double near = std::strtod(tie.c_str(), nullptr);
    check(near);
    check(std::nextafter(near, 0.0));
    check(std::nextafter(near, 1e300));
  }
  // Where the first digit moves: powers of ten, and fifteen nines that round up to one.
  for (int exponent = -30; exponent <= 30; ++exponent) {
    for (const char* mantissa : {"1e", "9.999999999999995e", "9.99999999999999e"}) {
      const double edge = std::strtod((mantissa + std::to_string(exponent)).c_str(), nullptr);
      check(edge);
      check(std::nextafter(edge, 0.0));
      check(std::nextafter(edge, 1e300));
    }
  }
}

}  // namespace
