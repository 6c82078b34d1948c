/*
 * Checks that TString copies share one buffer without a write to one holder showing in another. A
 * write either goes where no other holder looks or moves the writer to bytes of its own. The later
 * tests cover what a text remembers about its bytes: its reading as a number, its cut at a
 * separator and the bytes searched for. Such memory must fit each holder's own length and be
 * dropped when bytes change in place. Sharing and memory are observed by comparing data() pointers
 * and by asking again after writes.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <ostream>

#include "core/data.h"

namespace {

// ---- sharing and writing ---------------------------------------------------------------------

struct WriteCase {
  const char* name;
  std::function<void(TString&)> write;
  const char* expected;
};

// GoogleTest finds this overload by argument type and uses it to name the case in messages.
void PrintTo(const WriteCase& c, std::ostream* out) { *out << c.name; }

class SharedTextWrite : public ::testing::TestWithParam<WriteCase> {};

TEST_P(SharedTextWrite, ChangesOnlyTheTextWrittenTo) {
  const WriteCase& c = GetParam();
  // Both directions are tried, since the holder that made the bytes and the one that copied them
  // must be protected alike.
  for (const bool write_the_copy : {true, false}) {
    TString original("abc;def");
    TString copy = original;
    // Without real sharing here, the checks below would hold trivially.
    ASSERT_EQ(copy.data(), original.data()) << "a copy shares the bytes";
    TString& written = write_the_copy ? copy : original;
    const TString& other = write_the_copy ? original : copy;
    c.write(written);
    EXPECT_EQ(written, c.expected);
    EXPECT_EQ(other, "abc;def");
  }
}

// Each write starts from "abc;def" with indexes from 0, so Replace swaps "bc" for "XYZ". InPlace
// writes through an iterator, so the bytes must be separated as soon as begin() is called on a
// non-const text. The names become parts of test names and must be unique, made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(
    Writes, SharedTextWrite,
    ::testing::Values(
        WriteCase{"Append", [](TString& t) { t += "gh"; }, "abc;defgh"},
        WriteCase{"AppendByte", [](TString& t) { t.push_back('!'); }, "abc;def!"},
        WriteCase{"Replace", [](TString& t) { t.replace(1, 2, "XYZ"); }, "aXYZ;def"},
        WriteCase{"EraseInside", [](TString& t) { t.erase(0, 4); }, "def"},
        WriteCase{"EraseEnd", [](TString& t) { t.erase(3); }, "abc"},
        WriteCase{"Insert", [](TString& t) { t.insert(1, 2, '-'); }, "a--bc;def"},
        WriteCase{"AssignBytes", [](TString& t) { t.assign("xy", 2); }, "xy"},
        WriteCase{"Clear", [](TString& t) { t.clear(); }, ""},
        WriteCase{"Grow", [](TString& t) { t.resize(9, '0'); }, "abc;def00"},
        WriteCase{"InPlace", [](TString& t) { *t.begin() = 'A'; }, "Abc;def"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SharedText, AppendsInPlaceOnlyWhereTheTextEndsItsBuffer) {
  TString longer("12");
  // Room for 64 bytes is made before the copy, so the append below has no need to move for lack of
  // space.
  longer.reserve(64);
  TString shorter = longer;
  longer += "34";
  EXPECT_EQ(longer.data(), shorter.data()) << "the bytes after the shared prefix were free";
  EXPECT_EQ(longer, "1234");
  EXPECT_EQ(shorter, "12");

  // Writing the 9 in place would overwrite the 3 of longer, so shorter has to move to its own
  // buffer.
  shorter += "9";  // its end is no longer the buffer's end
  EXPECT_NE(shorter.data(), longer.data());
  EXPECT_EQ(shorter, "129");
  EXPECT_EQ(longer, "1234");

  TString front(longer, 0, 1);
  EXPECT_EQ(front.data(), longer.data()) << "a front part shares the buffer";
  front += "x";
  EXPECT_EQ(front, "1x");
  EXPECT_EQ(longer, "1234");
  // The closing zero of "123" would fall on the 4 in the shared buffer; the next check makes sure
  // longer still has it.
  EXPECT_STREQ(TString(longer, 0, 3).c_str(), "123");
  EXPECT_STREQ(longer.c_str(), "1234");
}

// The appended bytes lie in the very buffer that is being changed or replaced, so they must be
// read before it goes.
TEST(SharedText, AppendingAPartOfItselfSurvivesAMoveToABiggerBuffer) {
  TString text("abc");
  text += text;
  EXPECT_EQ(text, "abcabc");
  text.append(text, 1, 2);
  EXPECT_EQ(text, "abcabcbc");
  // The first "abc" gives way to the whole old text, "abcabcbc", and the remaining "abcbc"
  // follows.
  text.replace(0, 3, text);
  EXPECT_EQ(text, "abcabcbcabcbc");
  // A bare pointer into the text is the harder case, as the argument does not show which text owns
  // the bytes. From index 2 it covers "cab".
  text.append(text.data() + 2, 3);
  EXPECT_EQ(text, "abcabcbcabcbccab");
}

// ---- what a text remembers ---------------------------------------------------------------------

TEST(SharedText, RememberedReadingBelongsToEachHoldersBytes) {
  TString longer("12");
  longer.reserve(64);
  const TString shorter = longer;
  EXPECT_EQ(shorter.RealReading(), 12.0);
  // Both texts may still use one buffer, with lengths 2 and 4. Asking them in turn shows that
  // neither gets the other's reading.
  longer += ".5";
  EXPECT_EQ(longer.RealReading(), 12.5);
  EXPECT_EQ(shorter.RealReading(), 12.0);
  EXPECT_EQ(longer.RealReading(), 12.5);

  TString own("7.25");
  EXPECT_EQ(own.RealReading(), 7.25);
  // The length stays 4, so a check of the length alone would not notice that the old reading is
  // stale.
  own.replace(0, 1, "8", 1);
  EXPECT_EQ(own.RealReading(), 8.25) << "a write in place forgets the reading";
  own.resize(1);
  EXPECT_EQ(own.RealReading(), 8.0);
  own += "9";
  EXPECT_EQ(own.RealReading(), 89.0);
}

// When found is false, head is the whole text and tail is empty.
struct CutCase {
  const char* text;
  bool found;
  const char* head;
  const char* tail;
};

void PrintTo(const CutCase& c, std::ostream* out) { *out << "'" << c.text << "'"; }

class TextCut : public ::testing::TestWithParam<CutCase> {};

TEST_P(TextCut, CutsLikeTheSplittersAndRemembersTheParts) {
  const CutCase& c = GetParam();
  const TString text(c.text);
  // The second round can be answered from memory and must agree with the first. The "old" texts
  // show that both outputs are overwritten even when a part is empty.
  for (int round = 0; round < 2; ++round) {
    TString head("old");
    TString tail("old");
    EXPECT_EQ(text.CutAt(';', head, tail), c.found);
    EXPECT_EQ(head, c.head);
    EXPECT_EQ(tail, c.tail);
  }
  TString first_head, first_tail, second_head, second_tail;
  text.CutAt(';', first_head, first_tail);
  text.CutAt(';', second_head, second_tail);
  if (c.found && !first_head.empty()) {
    EXPECT_EQ(first_head.data(), second_head.data()) << "the second cut copies nothing";
  }
}

// The cut is at the first separator, so "1;2;30" keeps "2;30" together as the tail.
INSTANTIATE_TEST_SUITE_P(Texts, TextCut,
                         ::testing::Values(CutCase{"1;2;30", true, "1", "2;30"},
                                           CutCase{"abc", false, "abc", ""},
                                           CutCase{"", false, "", ""},
                                           CutCase{";", true, "", ""},
                                           CutCase{"x;", true, "x", ""},
                                           CutCase{";y", true, "", "y"}));

// The source is also the tail output here, so it must not be overwritten before both parts are
// taken. The last cut finds no separator, puts "30" into field and empties rest, which ends the
// loop.
TEST(SharedText, CuttingIntoItselfWalksTheFields) {
  TString rest("1;2;30");
  TString field;
  std::vector<std::string> fields;
  while (!rest.empty()) {
    rest.CutAt(';', field, rest);
    fields.push_back(field);
  }
  EXPECT_EQ(fields, (std::vector<std::string>{"1", "2", "30"}));
  TString whole("5");
  whole.CutAt(';', whole, rest);
  EXPECT_EQ(whole, "5");
  EXPECT_EQ(rest, "");
}

TEST(SharedText, ABuilderCutHandsOutTheBuildersOwnParts) {
  const TString x("-0.6666");
  const TString rest("0;239.976");
  const TString row = x + ";" + rest;
  // The parts are offered by whoever joined them, so a later cut can hand out x and rest with
  // their own buffers instead of copying.
  row.RememberCut(';', x, rest);
  TString head, tail;
  ASSERT_TRUE(row.CutAt(';', head, tail));
  EXPECT_EQ(head.data(), x.data());
  EXPECT_EQ(tail.data(), rest.data());

  // Parts that do not make the text are not remembered; the text is cut as it is.
  const TString odd = TString("1;5") + ";" + "x";
  // These parts do join up to "1;5;x", but the head contains a separator, and a cut must be at the
  // first one.
  odd.RememberCut(';', TString("1;5"), TString("x"));
  odd.CutAt(';', head, tail);
  EXPECT_EQ(head, "1");
  EXPECT_EQ(tail, "5;x");
  const TString other("ab;c");
  // "zz" has the same length as "ab", so only comparing the bytes reveals the mismatch.
  other.RememberCut(';', TString("zz"), TString("c"));
  other.CutAt(';', head, tail);
  EXPECT_EQ(head, "ab");
}

TEST(SharedText, HoldsLooksOnlyAtAppendedBytesAndKeepsEachHoldersAnswer) {
  // Long enough for the buffer to remember what it has seen.
  const std::string start(100, 'a');
  TString longer(start.c_str());
  longer.reserve(256);
  const TString shorter = longer;
  // This search covers the 100 letters; after the append, the two new bytes must still be looked
  // at for longer but not counted for shorter.
  EXPECT_FALSE(longer.HoldsAnyOf("%"));
  longer += "c%";
  EXPECT_TRUE(longer.HoldsAnyOf("%"));
  EXPECT_FALSE(shorter.HoldsAnyOf("%"));
  EXPECT_TRUE(longer.HoldsAnyOf("xc"));
  // The length is given because the set starts with a zero byte, where a plain C string would end.
  EXPECT_FALSE(longer.HoldsAnyOf(std::string_view("\0\1", 2)));

  TString own((start + "%b").c_str());
  EXPECT_TRUE(own.HoldsAnyOf("%"));
  // Index 100 is the percent sign, replaced by one byte so that the length does not change.
  own.replace(start.size(), 1, "-", 1);
  EXPECT_FALSE(own.HoldsAnyOf("%")) << "a write in place forgets what was seen";
}

TEST(SharedText, ShortTextsAnswerWithoutRemembering) {
  EXPECT_TRUE(TString("12;%").HoldsAnyOf("%"));
  EXPECT_TRUE(TString("a\1b").HoldsAnyOf(std::string_view("\0\1", 2)));
  EXPECT_FALSE(TString("53.9828542172233").HoldsAnyOf(std::string_view("\0\1%", 3)));
  EXPECT_FALSE(TString().HoldsAnyOf("%"));
}

}  // namespace
