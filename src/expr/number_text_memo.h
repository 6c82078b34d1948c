// Remembered readings of number texts. A formula element reads the same argument texts again
// and again (a table's rows in every sweep), and reading a number text is pure, so a
// remembered value is exactly the one reading would give.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

#include "core/data.h"

class NumberTextMemo {
 public:
  double Read(const TString& text) {
    const size_t length = text.size();
    if (length == 0 || length > kKeyBytes) return TextToReal(text.data(), length);
    uint64_t key[3];
    for (size_t word = 0; word < 3; ++word) key[word] = KeyWord(text.data(), length, word * 8);
    key[2] |= static_cast<uint64_t>(length) << 56;  // the last key byte is never text
    const uint64_t mixed = (key[0] ^ std::rotl(key[1], 21) ^ std::rotl(key[2], 42)) *
                           0x9E3779B97F4A7C15ull;
    if (slots_.empty()) slots_.resize(size_t{1} << kSlotBits);
    Slot& slot = slots_[mixed >> (64 - kSlotBits)];
    if (slot.Key[0] == key[0] && slot.Key[1] == key[1] && slot.Key[2] == key[2])
      return slot.Value;
    const double value = TextToReal(text.data(), length);
    slot = Slot{{key[0], key[1], key[2]}, value};
    return value;
  }

 private:
  // Bytes from..from+7 of the text as a little-endian word, zero past its end. Whole-word loads
  // keep the key in registers; a short copy through memory would stall the loads after it.
  static uint64_t KeyWord(const char* text, size_t length, size_t from) {
    if (from >= length) return 0;
    uint64_t word = 0;
    if (length - from >= 8) {
      std::memcpy(&word, text + from, 8);
      return word;
    }
    const size_t rest = length - from;
    if (length >= 8) {
      std::memcpy(&word, text + length - 8, 8);
      return word >> (8 * (8 - rest));
    }
    for (size_t i = rest; i-- > 0;) word = (word << 8) | static_cast<unsigned char>(text[from + i]);
    return word;
  }

  static constexpr size_t kKeyBytes = 23;
  static constexpr int kSlotBits = 12;
  struct Slot {
    uint64_t Key[3];  // all zero in an unused slot, which no text of 1 to 23 bytes matches
    double Value;
  };
  std::vector<Slot> slots_;  // allocated by the first read
};
