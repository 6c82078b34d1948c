/*
 * Checks the text elements: cutting a token, splitting into stored or fired parts, joining with a
 * separator, filling numbered markers and choosing a plural form. A typical test sets an element's
 * fields, links its output points to a Recorder, fires the method through Call and compares the
 * recorded texts. Comparing the whole list also checks how many times a point fired, so an extra
 * or absent firing fails as a wrong text does. Elements keep state between firings, and several
 * tests fire the same element repeatedly to show that old parts or an old template do not leak
 * into the next result.
 */
#include "core/cp1251.h"
#include "elements/strings.h"
#include "recorder.h"

namespace {

using Texts = std::vector<std::string>;

// ---- CutToken --------------------------------------------------------------------------------

TEST(CutToken, CutsAtFirstDelimiterOrUsesUpTheSource) {
  struct Case {
    std::string source, token, left;
  };
  for (const Case& c : {Case{"1;2;3", "1", "2;3"}, Case{"1;", "1", ""}, Case{";x", "", "x"},
                        Case{"abc", "abc", ""}, Case{"", "", ""}}) {
    // CutToken shortens its source in place, so it gets a copy and the case stays intact for the
    // messages.
    TString source = c.source;
    // Starting from a non-empty token proves that an empty result is really written: ";x" and ""
    // must both replace "stale" with "".
    TString token = "stale";
    CutToken(source, ';', token);
    EXPECT_EQ(token, c.token) << c.source;
    // The remainder excludes the delimiter. "1;" and "abc" both leave "", so the remainder alone
    // does not tell whether a delimiter was found.
    EXPECT_EQ(source, c.left) << c.source;
  }
}

// ---- THIMultiStrPart -------------------------------------------------------------------------

struct PartCase {
  const char* name;
  std::string text;
  int32_t skip;
  // The two stored parts as pulled after the split; "" stands for a part that got no text.
  Texts parts;
  // Texts PartsReady fires for this case's own split. {""} means one firing with nothing left
  // over, {} means no firing.
  Texts parts_ready;
  Texts no_delimiter;
};

// ElementTest already brings in ::testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would add a second Test base.
class MultiStrPartSplit : public ElementTest, public ::testing::WithParamInterface<PartCase> {};

TEST_P(MultiStrPartSplit, StoresPartsAndFiresTheRest) {
  const PartCase& c = GetParam();
  THIMultiStrPart split;
  Recorder ready;
  Recorder no_delimiter;
  // Only the first character separates: the cases split at ";" alone, and "xyz" counts as having
  // no delimiter although it contains an "x".
  split.Delimiter = ";x";
  split.SkipCount = c.skip;
  split.SetCount(2);
  split.PartsReady = ready.Link();
  split.NoDelimiter = no_delimiter.Link();
  // Fills the parts with old text first, so the second split has to overwrite or clear them.
  // "NoDelimiterClearsParts" depends on this.
  Call<&THIMultiStrPart::Split>(split, Str("old;parts"));
  Call<&THIMultiStrPart::Split>(split, Str(c.text.c_str()));

  Texts parts;
  for (uint16_t i = 0; i < 2; ++i) parts.push_back(Pull<&THIMultiStrPart::Part>(split, i).String);
  EXPECT_EQ(parts, c.parts);
  // Drops the firing caused by "old;parts", which must have happened or there is nothing to erase.
  // Only Received is trimmed; Indexes and Chains still hold that first entry.
  ready.Received.erase(ready.Received.begin());
  EXPECT_EQ(ready.Texts(), c.parts_ready);
  EXPECT_EQ(no_delimiter.Texts(), c.no_delimiter);
}

// With two parts, "1;2;3;4" stores "1" and "2" and fires the uncut rest "3;4". A skip of 1 on
// "a;b;c;d" discards "a" first, so "b" and "c" are stored and "d" is fired. Once a delimiter is
// found PartsReady fires even with an empty rest, while a text without one goes whole to
// NoDelimiter.
INSTANTIATE_TEST_SUITE_P(
    Cases, MultiStrPartSplit,
    ::testing::Values(PartCase{"RestAfterParts", "1;2;45", 0, {"1", "2"}, {"45"}, {}},
                      PartCase{"RestOfSeveralFields", "1;2;3;4", 0, {"1", "2"}, {"3;4"}, {}},
                      PartCase{"ExactlyTwo", "1;2", 0, {"1", "2"}, {""}, {}},
                      PartCase{"TooFewFields", "1;", 0, {"1", ""}, {""}, {}},
                      PartCase{"Skip", "a;b;c;d", 1, {"b", "c"}, {"d"}, {}},
                      PartCase{"NoDelimiterClearsParts", "xyz", 0, {"", ""}, {}, {"xyz"}}),
    [](const auto& info) { return info.param.name; });

TEST_F(ElementTest, MultiStrPartTakesTextFromChainAndAnswersStrings) {
  THIMultiStrPart split;
  split.Delimiter = ";";
  split.SetCount(3);
  TestChain chain{Str("-0.6666;0;0"), Str("next")};
  TData data = chain.Head();
  // Called directly because Call would go through FireEvent, which follows the tail call; here the
  // record must stay as Split left it.
  split.Split(data);
  EXPECT_EQ(data.Kind, data_str | data_tail) << "PartsReady is a tail call";
  // The record points at the link inside the element, so the element has to outlive the handling
  // of the tail call.
  EXPECT_EQ(data.TailLink, &split.PartsReady);
  const TData part = Pull<&THIMultiStrPart::Part>(split, 0);
  EXPECT_EQ(part.Kind, data_str);
  // Parts stay text even when they look like numbers; nothing is converted or reformatted.
  EXPECT_EQ(part.String, "-0.6666");
  EXPECT_EQ(Pull<&THIMultiStrPart::Part>(split, 2).String, "0");
}

// ---- THIMultiStrData -------------------------------------------------------------------------

TEST_F(ElementTest, MultiStrDataFiresEachPartInOrder) {
  struct Case {
    std::string text;
    int32_t skip;
    // Indexes of the points expected to fire, in firing order.
    std::vector<uint16_t> points;
    Texts parts;
  };
  // "a" has no delimiter and fires nothing, while "a;" fires both points, the second with "". With
  // two points "a;b;c" drops "c", unless a skip of 1 moves the window to "b" and "c".
  for (const Case& c : {Case{"a;b;c", 0, {0, 1}, {"a", "b"}}, Case{"a", 0, {}, {}},
                        Case{"a;", 0, {0, 1}, {"a", ""}}, Case{"a;b;c", 1, {0, 1}, {"b", "c"}},
                        Case{"", 0, {}, {}}}) {
    THIMultiStrData split;
    Recorder parts;
    split.Delimiter = ";";
    split.SkipCount = c.skip;
    split.SetCount(2);
    // Both points lead to one recorder and differ only in index, so a single list shows order and
    // origin together.
    split.Part[0] = parts.Link(0);
    split.Part[1] = parts.Link(1);
    Call<&THIMultiStrData::Split>(split, Str(c.text.c_str()));
    EXPECT_EQ(parts.Indexes, c.points) << c.text;
    EXPECT_EQ(parts.Texts(), c.parts) << c.text;
  }
}

// ---- THIStrCatDelim --------------------------------------------------------------------------

struct JoinCase {
  const char* name;
  std::string first, second, separator;
  // Values offered in the chain; a part with an empty default takes the next one.
  std::vector<TData> incoming;
  std::string joined;
};

class StrCatDelimJoin : public ElementTest, public ::testing::WithParamInterface<JoinCase> {};

TEST_P(StrCatDelimJoin, FirstSeparatorSecond) {
  const JoinCase& c = GetParam();
  THIStrCatDelim join;
  Recorder joined;
  join.FirstDefault = c.first;
  join.SecondDefault = c.second;
  join.SeparatorDefault = c.separator;
  join.Joined = joined.Link();
  TestChain chain(c.incoming);
  Call<&THIStrCatDelim::Join>(join, chain.Head());
  EXPECT_EQ(joined.Texts(), Texts{c.joined});
}

// A non-empty default consumes nothing from the chain: in "DefaultFirst" the first text is "x", so
// "a" becomes the second and "b" is left over. With all defaults empty the order is first, second,
// separator, which turns 1, 2, "-" into "1-2".
INSTANTIATE_TEST_SUITE_P(
    Cases, StrCatDelimJoin,
    ::testing::Values(JoinCase{"FromChain", "", "", ";", {Str("a"), Str("b")}, "a;b"},
                      JoinCase{"TwoEmptyTexts", "", "", ";", {}, ";"},
                      JoinCase{"DefaultFirst", "x", "", ";", {Str("a"), Str("b")}, "x;a"},
                      JoinCase{"SeparatorReadLast", "", "", "", {Int(1), Int(2), Str("-")},
                               "1-2"},
                      JoinCase{"NumbersAsText", "", "", ";", {Real(0.5), Int(3)}, "0.5;3"}),
    [](const auto& info) { return info.param.name; });

// ---- THIFormatStr ----------------------------------------------------------------------------

struct FormatCase {
  const char* name;
  std::string format;
  std::vector<TData> args;  // one per Arg, taken from the chain in order
  std::string formatted;
};

class FormatStrFormat : public ElementTest, public ::testing::WithParamInterface<FormatCase> {};

TEST_P(FormatStrFormat, FillsMarkers) {
  const FormatCase& c = GetParam();
  THIFormatStr format;
  Recorder formatted;
  format.Template = c.format;
  // The count limits which markers are filled, so it follows the number of arguments; "100%%" runs
  // with none.
  format.SetCount(static_cast<int32_t>(c.args.size()));
  format.Formatted = formatted.Link();
  TestChain chain(c.args);
  Call<&THIFormatStr::Format>(format, chain.Head());
  EXPECT_EQ(formatted.Texts(), Texts{c.formatted});
}

// A marker takes its whole run of digits, so "%12" with one argument is left alone. In "%2%1" with
// "5" and "7", putting "5" in must not make "%25" out of the marker before it; the result is "75".
// Inserted text is still searched for later markers: "%1" becomes "%2", which becomes "z".
INSTANTIATE_TEST_SUITE_P(
    Cases, FormatStrFormat,
    ::testing::Values(
        FormatCase{"Row", "%1;%2", {Str("1.5"), Int(0)}, "1.5;0"},
        FormatCase{"LiteralPercent", "100%%", {}, "100%"},
        FormatCase{"PercentPairBeforeDigit", "%%1", {Str("x")}, "%1"},
        FormatCase{"LongerMarkerLeft", "%12", {Str("x")}, "%12"},
        FormatCase{"ValueDoesNotExtendMarker", "%2%1", {Str("5"), Str("7")}, "75"},
        FormatCase{"RepeatedMarker", "%1-%1", {Str("a")}, "a-a"},
        FormatCase{"MarkerAtEnd", "v=%1", {Real(0.25)}, "v=0.25"},
        FormatCase{"MarkerAboveCountStays", "%1 %3", {Str("a"), Str("b")}, "a %3"},
        FormatCase{"InsertedTextSearchedAgain", "%1", {Str("%2"), Str("z")}, "z"},
        FormatCase{"LonePercentStays", "50% %x", {}, "50% %x"},
        FormatCase{"TwoDigitMarker", "%10|%1",
                   {Int(1), Int(2), Int(3), Int(4), Int(5), Int(6), Int(7), Int(8), Int(9),
                    Int(10)},
                   "10|1"}),
    [](const auto& info) { return info.param.name; });

TEST_F(ElementTest, FormatStrArgumentsCountFromOne) {
  THIFormatStr format;
  Recorder formatted;
  ValueSource second(Str("Y"));
  format.Template = Cp1251FromUtf8("%1;Ант%2");
  format.SetCount(2);
  // Arg is indexed by marker number, so Arg[2] feeds "%2" while the unlinked first argument takes
  // the fired 0.5.
  format.Arg[2] = second.Link();
  format.Formatted = formatted.Link();
  Call<&THIFormatStr::Format>(format, Real(0.5));
  EXPECT_EQ(formatted.Texts(), Texts{Cp1251FromUtf8("0.5;АнтY")});
}

// The formatter reads its template once and again only when the template or the count changes.
TEST_F(ElementTest, FormatStrFollowsEveryChangeOfTheTemplate) {
  THIFormatStr format;
  Recorder formatted;
  ValueSource first(Str("a")), second(Str("b"));
  format.SetCount(2);
  format.Arg[1] = first.Link();
  format.Arg[2] = second.Link();
  format.Formatted = formatted.Link();
  // A null text keeps the template as it is, so a change made in place can be fired without
  // assigning a new one.
  const auto fill = [&](const char* template_text) {
    if (template_text != nullptr) format.Template = template_text;
    Call<&THIFormatStr::Format>(format, Real(0.5));
  };
  fill("%1;%2");
  fill("%2;%1");  // same length
  // A copy taken before the in-place edits; the last check shows that they do not reach it.
  const TString held = format.Template;
  format.Template += "!";  // grows the text the formatter last read
  fill(nullptr);
  // Turns "%2;%1!" into "%1;%1!" without changing the length, so comparing lengths would miss it.
  format.Template.replace(0, 2, "%1", 2);  // rewrites its first marker
  fill(nullptr);
  fill("%1%%%2");
  format.SetCount(1);
  // Linked again after the count changed. "%2" now lies above the count and stays as text, giving
  // "a;%2".
  format.Arg[1] = first.Link();
  fill("%1;%2");
  fill("");
  EXPECT_EQ(formatted.Texts(), (Texts{"a;b", "b;a", "b;a!", "a;a!", "a%b", "a;%2", ""}));
  EXPECT_EQ(held, "%2;%1");
}

// ---- THIConvertor ----------------------------------------------------------------------------

struct PluralCase {
  std::string input, phrase;
};
// PluralCase has no name member, so the generic printer does not apply; the quotes keep the empty
// input visible.
void PrintTo(const PluralCase& c, std::ostream* os) { *os << "'" << c.input << "'"; }

class ConvertorPlural : public ElementTest, public ::testing::WithParamInterface<PluralCase> {};

TEST_P(ConvertorPlural, NumberThenSpaceThenForm) {
  THIConvertor convert;
  Recorder converted;
  // The bar marks where the form starts, so the space before it must come from the element.
  convert.FormOne = "|one";
  convert.FormFew = "|few";
  convert.FormMany = "|many";
  convert.Converted = converted.Link();
  Call<&THIConvertor::Convert>(convert, Str(GetParam().input.c_str()));
  EXPECT_EQ(converted.Texts(), Texts{GetParam().phrase}) << GetParam().input;
}

// The last digit chooses the form, except that 11, 12, 14 and 111 take FormMany. A decimal point
// gives FormFew whatever the digits, even in "5." and "1.0". A minus is set apart by one space,
// whether or not the input had one, and an empty input still fires an empty text.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConvertorPlural,
    ::testing::Values(PluralCase{"", ""}, PluralCase{"1", "1 |one"}, PluralCase{"3", "3 |few"},
                      PluralCase{"0", "0 |many"}, PluralCase{"5", "5 |many"},
                      PluralCase{"11", "11 |many"}, PluralCase{"12", "12 |many"},
                      PluralCase{"14", "14 |many"}, PluralCase{"21", "21 |one"},
                      PluralCase{"22", "22 |few"}, PluralCase{"111", "111 |many"},
                      PluralCase{"-1", "- 1 |one"}, PluralCase{"- 2", "- 2 |few"},
                      PluralCase{"2.5", "2.5 |few"}, PluralCase{"5.", "5. |few"},
                      PluralCase{"1.0", "1.0 |few"}));

TEST_F(ElementTest, ConvertorWithRealFormsHasTwoSpaces) {
  THIConvertor convert;
  Recorder converted;
  // The form brings its own leading space, which adds to the one the element inserts.
  convert.FormFew = Cp1251FromUtf8(" антенны");
  convert.Converted = converted.Link();
  Call<&THIConvertor::Convert>(convert, Int(3));
  EXPECT_EQ(converted.Texts(), Texts{Cp1251FromUtf8("3  антенны")});
}

}  // namespace
