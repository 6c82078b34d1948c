// The bytes of a layout file as the program's text. A file written by us, or by a current
// spreadsheet, is UTF-8 (perhaps with a byte-order mark); Windows programs also write UTF-16,
// with or without its mark; any line that is not valid UTF-8 is taken to be CP1251, as older
// Russian Windows programs write it.
#pragma once

#include <string>
#include <string_view>

#include "core/data.h"

bool IsValidUtf8(std::string_view bytes);

// A file's bytes piece by piece as UTF-8 or single-byte text: a UTF-8 byte-order mark is
// dropped, UTF-16 becomes UTF-8. The form is decided by the first bytes.
class LayoutByteDecoder {
 public:
  void Decode(std::string_view bytes, std::string& out);
  // Whatever the last piece left undecided or unpaired.
  void Finish(std::string& out);

 private:
  enum class Form { Undecided, Bytes, Utf16LittleEnd, Utf16BigEnd };
  void Decide(std::string& out, bool last);
  void DecodeUtf16(std::string& out);

  Form form_ = Form::Undecided;
  std::string pending_;  // the undecided start, or the odd byte of a UTF-16 unit
  char32_t high_ = 0;    // a high surrogate waiting for its pair
};

// One line (without its break) as the program's text: valid UTF-8 is converted, with a
// typographic minus read as "-" and a character CP1251 has no form for written by its code,
// "<U+200B>", so that a box can show it; anything else is CP1251 as it stands.
TString LayoutLineFromBytes(std::string_view line);

// A whole file, line by line as above.
TString LayoutTextFromBytes(std::string_view bytes);
