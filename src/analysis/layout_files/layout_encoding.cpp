/*
 * Turns file bytes into the program's text in two stages. The decoder holds back the first bytes
 * until they settle the form, then passes bytes through or turns UTF-16 into UTF-8. Each line is
 * then judged by itself as UTF-8 or CP1251, so one file may mix the two. Pieces must come in file
 * order with Finish last, since a form once decided stays for the decoder's life.
 */
#include "analysis/layout_files/layout_encoding.h"

#include <cstdio>

#include "core/cp1251.h"

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr char32_t kMinusSign = 0x2212;
constexpr char32_t kReplacement = 0xFFFD;

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The length of the well-formed sequence starting at `at`, or 0: no overlong forms, no
// surrogates, nothing above U+10FFFF.
size_t SequenceLength(std::string_view bytes, size_t at) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(bytes[at + i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return 1;
  // Leads 0x80 to 0xBF are continuation bytes, and 0xC0 and 0xC1 could only start overlong forms,
  // so all of them get length 0.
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

char32_t CodeAt(std::string_view bytes, size_t at, size_t length) {
  const auto lead = static_cast<unsigned char>(bytes[at]);
  if (length == 1) return lead;
  // The mask drops the lead's length bits: 0x1F, 0x0F or 0x07 for 2, 3 or 4 bytes. E2 88 92 gives
  // 2, then 0x88, then 0x2212, the minus sign. The sequence must have passed SequenceLength first.
  char32_t code = lead & (0x7F >> length);
  for (size_t i = 1; i < length; ++i) code = (code << 6) | (bytes[at + i] & 0x3F);
  return code;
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

void LayoutByteDecoder::Decode(std::string_view bytes, std::string& out) {
  if (form_ == Form::Bytes) {
    out.append(bytes);
    return;
  }
  pending_.append(bytes);
  if (form_ == Form::Undecided) Decide(out, false);
  // Not an "else": the bytes that have just settled the form are still in pending_ and are decoded
  // in the same call.
  if (form_ == Form::Utf16LittleEnd || form_ == Form::Utf16BigEnd) DecodeUtf16(out);
}

void LayoutByteDecoder::Finish(std::string& out) {
  // With no more bytes to wait for, a one-byte file or a cut-off mark is settled here and comes
  // out as bytes.
  if (form_ == Form::Undecided) Decide(out, true);
  if (form_ == Form::Utf16LittleEnd || form_ == Form::Utf16BigEnd) {
    DecodeUtf16(out);
    // One replacement stands for the whole broken end, even when both a high surrogate and an odd
    // byte are left.
    if (high_ != 0 || !pending_.empty()) AppendUtf8(out, kReplacement);
    high_ = 0;
    pending_.clear();
  }
}

// A layout starts with a digit, a sign, a header word or a comment, never with a NUL; so a
// NUL in one of the first two bytes and not in the other is the high half of a UTF-16 unit.
void LayoutByteDecoder::Decide(std::string& out, bool last) {
  if (!last && pending_.size() < kByteOrderMark.size() &&
      kByteOrderMark.starts_with(pending_))
    return;  // perhaps the start of a mark
  if (!last && pending_.size() < 2) return;
  if (pending_.starts_with(kByteOrderMark)) {
    form_ = Form::Bytes;
    pending_.erase(0, kByteOrderMark.size());
  } else if (pending_.starts_with("\xFF\xFE")) {
    form_ = Form::Utf16LittleEnd;
    pending_.erase(0, 2);
  } else if (pending_.starts_with("\xFE\xFF")) {
    form_ = Form::Utf16BigEnd;
    pending_.erase(0, 2);
  } else if (pending_.size() >= 2 && pending_[0] != '\0' && pending_[1] == '\0') {
    // Nothing is erased here, unlike after a mark: both bytes are text. 31 00 is the digit "1" in
    // little-endian order.
    form_ = Form::Utf16LittleEnd;
  } else if (pending_.size() >= 2 && pending_[0] == '\0' && pending_[1] != '\0') {
    form_ = Form::Utf16BigEnd;
  } else {
    form_ = Form::Bytes;
  }
  if (form_ == Form::Bytes) {
    out += pending_;
    pending_.clear();
  }
}

void LayoutByteDecoder::DecodeUtf16(std::string& out) {
  const bool little = form_ == Form::Utf16LittleEnd;
  size_t at = 0;
  // An odd last byte stays in pending_ and becomes the first half of a unit when the next piece
  // arrives.
  for (; at + 1 < pending_.size(); at += 2) {
    const auto first = static_cast<unsigned char>(pending_[at]);
    const auto second = static_cast<unsigned char>(pending_[at + 1]);
    const char32_t unit = little ? (second << 8 | first) : (first << 8 | second);
    if (high_ != 0) {
      if (unit >= 0xDC00 && unit <= 0xDFFF) {
        // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        AppendUtf8(out, 0x10000 + ((high_ - 0xD800) << 10) + (unit - 0xDC00));
        high_ = 0;
        continue;
      }
      // The high surrogate had no pair; the current unit is still handled below, so it is not lost
      // with it.
      AppendUtf8(out, kReplacement);
      high_ = 0;
    }
    if (unit >= 0xD800 && unit <= 0xDBFF) {
      high_ = unit;
    } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
      AppendUtf8(out, kReplacement);
    } else {
      AppendUtf8(out, unit);
    }
  }
  pending_.erase(0, at);
}

TString LayoutLineFromBytes(std::string_view line) {
  // A single malformed byte makes the whole line CP1251; its valid sequences are not converted
  // apart from the rest. Past this test SequenceLength cannot return 0, so the loop below always
  // advances.
  if (!IsValidUtf8(line)) return TString(line);
  TString text;
  text.reserve(line.size());
  for (size_t at = 0; at < line.size();) {
    const size_t length = SequenceLength(line, at);
    const char32_t code = CodeAt(line, at, length);
    at += length;
    if (code == kMinusSign) {
      text += '-';
      continue;
    }
    const char byte = Cp1251FromUnicode(code);
    // "?" is also the answer for a character without a CP1251 form, so a real question mark has to
    // be told apart by its code.
    if (byte != '?' || code == '?') {
      text += byte;
      continue;
    }
    char shown[16];
    std::snprintf(shown, sizeof shown, "<U+%04X>", static_cast<unsigned>(code));
    text += shown;
  }
  return text;
}

TString LayoutTextFromBytes(std::string_view bytes) {
  LayoutByteDecoder decoder;
  std::string decoded;
  decoder.Decode(bytes, decoded);
  decoder.Finish(decoded);
  TString text;
  text.reserve(decoded.size());
  for (size_t start = 0; start <= decoded.size();) {
    const size_t end = std::min(decoded.find_first_of("\r\n", start), decoded.size());
    text += LayoutLineFromBytes(std::string_view(decoded).substr(start, end - start));
    if (end == decoded.size()) break;
    // Breaks are copied as they stand; CR LF passes as two breaks with an empty line between them.
    text += decoded[end];
    start = end + 1;
  }
  return text;
}
