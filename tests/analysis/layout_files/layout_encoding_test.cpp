/*
 * Checks the step from a file's bytes to CP1251 text: valid UTF-8 is converted and loses its byte
 * order mark, and the invalid inputs here come back byte for byte.
 */
#include "analysis/layout_files/layout_encoding.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "core/cp1251.h"

namespace {

struct BytesCase {
  const char* name;
  std::string bytes;
  bool utf8;
  std::string text;  // CP1251
};

void PrintTo(const BytesCase& c, std::ostream* out) { *out << c.name; }

class LayoutBytes : public ::testing::TestWithParam<BytesCase> {};

TEST_P(LayoutBytes, BecomeTheProgramsText) {
  const BytesCase& c = GetParam();
  EXPECT_EQ(IsValidUtf8(c.bytes), c.utf8);
  EXPECT_EQ(LayoutTextFromBytes(c.bytes), c.text);
}

const std::string kPhaseCp1251 = "\xD4\xE0\xE7\xE0";  // "Фаза"

// The overlong, surrogate and beyond-Unicode cases have lead and continuation bytes in the right
// places, so a check of those alone would accept them. F4 90 80 80 would be U+110000, one past the
// last code point. A character outside CP1251 is spelled as its code.
INSTANTIATE_TEST_SUITE_P(
    Files, LayoutBytes,
    ::testing::Values(
        BytesCase{"ascii", "1;2;3\n", true, "1;2;3\n"},
        BytesCase{"utf8", "X;Y;\xD0\xA4\xD0\xB0\xD0\xB7\xD0\xB0", true, "X;Y;" + kPhaseCp1251},
        BytesCase{"utf8_with_byte_order_mark", "\xEF\xBB\xBFX;\xD0\xA4\xD0\xB0\xD0\xB7\xD0\xB0",
                  true, "X;" + kPhaseCp1251},
        BytesCase{"cp1251", "X;Y;" + kPhaseCp1251, false, "X;Y;" + kPhaseCp1251},
        BytesCase{"truncated_sequence", "1;2\xD0", false, "1;2\xD0"},
        BytesCase{"overlong_slash", "\xC0\xAF", false, "\xC0\xAF"},
        BytesCase{"surrogate", "\xED\xA0\x80", false, "\xED\xA0\x80"},
        BytesCase{"beyond_unicode", "\xF4\x90\x80\x80", false, "\xF4\x90\x80\x80"},
        BytesCase{"four_byte_character", "\xF0\x9F\x98\x80", true, "<U+1F600>"}));

}  // namespace
