/*
 * Decides whether bytes are UTF-8 or CP1251 and returns CP1251 text in both cases.
 * LayoutTextFromBytes looks for a byte-order mark first, then lets IsValidUtf8 walk the text
 * sequence by sequence, and otherwise keeps the bytes as they are.
 */
#include "analysis/layout_encoding.h"

#include "core/cp1251.h"

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The length of the well-formed sequence starting at `at`, or 0: no overlong forms, no
// surrogates, nothing above U+10FFFF.
size_t SequenceLength(std::string_view bytes, size_t at) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(bytes[at + i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return 1;
  // C0 and C1 could start only overlong two-byte forms, so two-byte leads begin at C2; a stray
  // continuation byte also gets 0.
  size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
  if (length == 0 || lead > 0xF4 || at + length > bytes.size()) return 0;
  for (size_t i = 1; i < length; ++i)
    if (!IsContinuation(byte(i))) return 0;
  const unsigned char second = byte(1);
  if (lead == 0xE0 && second < 0xA0) return 0;   // overlong
  if (lead == 0xED && second >= 0xA0) return 0;  // surrogate
  if (lead == 0xF0 && second < 0x90) return 0;   // overlong
  if (lead == 0xF4 && second >= 0x90) return 0;  // above U+10FFFF
  return length;
}

}  // namespace

bool IsValidUtf8(std::string_view bytes) {
  for (size_t at = 0; at < bytes.size();) {
    const size_t length = SequenceLength(bytes, at);
    if (length == 0) return false;
    at += length;
  }
  return true;
}

TString LayoutTextFromBytes(std::string_view bytes) {
  // The mark settles the encoding without a validity check and is cut off before the conversion.
  if (bytes.starts_with(kByteOrderMark)) return Cp1251FromUtf8(bytes.substr(kByteOrderMark.size()));
  if (IsValidUtf8(bytes)) return Cp1251FromUtf8(bytes);
  return TString(bytes);
}
