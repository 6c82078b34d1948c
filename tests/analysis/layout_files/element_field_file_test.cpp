/*
 * Writes element field files as text from closed-form fields, reads them back and compares the
 * result with the same closed forms, both at random directions and in directivity. The refusal
 * half takes small texts of the same four kinds, spoils a line or a count in each and expects one
 * particular fault at one particular line. The last tests do the same through real files, a folder
 * and a pipe in a temporary folder. Expected line numbers follow from the layout the text writers
 * produce, so a change to a writer's header shifts them.
 */
#include "analysis/layout_files/element_field_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <random>

#include "analysis/layout_files/field_file_limits.h"
#include "analysis/layout_files/field_file_texts.h"
#include "analysis/pattern/element_directivity.h"

namespace {

using analytic::Db;
using field_texts::Grid;

// A readable file and what reading it must give. The text is a function, so a file is generated
// when its test runs and not when the cases are registered.
struct GoodCase {
  const char* name;
  std::function<std::string()> text;
  FieldFileKind kind;
  analytic::Field field;  // the closed form the file was written from
  double directivity;     // its closed form, linear
  // What the magnitudes mean follows from the columns the file offers: bare field components give
  // Relative, while a gain column beside them gives Gain.
  FieldScale scale;
  // One block for each frequency in the file.
  size_t blocks;
};

// GoogleTest finds this overload by the argument's namespace and uses it to print the parameter;
// without it a failure would show the raw bytes of the struct.
void PrintTo(const GoodCase& c, std::ostream* out) { *out << c.name; }

class GoodFieldFiles : public ::testing::TestWithParam<GoodCase> {};

// Each read field is its closed form between the samples within 0.05 dB (within 30 dB of the
// peak), and its directivity is the closed form's within 0.01 dB.
TEST_P(GoodFieldFiles, ReadAsTheirClosedForms) {
  const GoodCase& c = GetParam();
  const ElementFieldReading reading = ReadElementFieldBytes(c.text(), c.name);
  // An assertion that stops the test, because the lines below dereference File.
  ASSERT_TRUE(reading.Ok()) << "line " << reading.Problem.Line << ": " << reading.Problem.LineText << " fault "
                            << static_cast<int>(reading.Problem.Fault) << " " << reading.Problem.Detail;
  EXPECT_EQ(reading.File->Kind, c.kind);
  ASSERT_EQ(reading.File->Blocks.size(), c.blocks);
  const SphereField& field = reading.File->Blocks.front();
  EXPECT_EQ(field.Scale(), c.scale);
  // The fixed seed makes every run test the same 5000 directions, so a failure can be repeated.
  std::mt19937 random(5);
  // Drawing the cosine of theta evenly spreads the directions evenly over the sphere; drawing
  // theta itself would crowd them at the poles.
  std::uniform_real_distribution<double> mu(-1.0, 1.0), phi(-180.0, 180.0);
  double peak = 0;
  // The closed form's peak is searched on a 1° grid. Phi stops short of 360, which would repeat 0.
  for (double t = 0; t <= 180; t += 1)
    for (double p = 0; p < 360; p += 1) peak = std::max(peak, c.field(t, p).Power());
  // A file may carry its field in any unit, so the ratio of the two peaks gives the one factor
  // between them. It is a ratio of magnitudes, hence the square root here and scale * scale where
  // powers are compared.
  const double scale = field.PeakMagnitude() / std::sqrt(peak);  // the file's own unit
  double worst = 0;
  for (int i = 0; i < 5000; ++i) {
    const double t = std::acos(mu(random)) / analytic::kDegree, p = phi(random);
    const double exact = c.field(t, p).Power();
    // Near a null a tiny absolute error is a large one in decibels, so directions more than 30 dB
    // down are left out. This also keeps an exact zero out of the division below.
    if (Db(exact / peak) < -30) continue;
    worst = std::max(worst, std::abs(Db(field.At(t, p).Power() / (scale * scale * exact))));
  }
  EXPECT_LT(worst, 0.05);
  // One antenna at the origin with unit weight turns the array integral into the power radiated by
  // the element alone.
  const std::vector<PlanePoint> at{{0, 0}};
  const std::vector<std::complex<double>> w{1.0};
  const std::vector<const SphereField*> fields{&field};
  const RadiatedPower power = IntegrateRadiatedPower({at, w, fields});
  double most = 0;
  for (double t = 0; t <= 180; t += 0.5)
    for (double p = 0; p < 360; p += 0.5) most = std::max(most, field.At(t, p).Power());
  // Directivity is 4 pi times the greatest power over the radiated power. Both come from the field
  // as read, so the file's unit cancels and no scale is needed; for the short dipole the result
  // must be 1.5, or 1.76 dB.
  EXPECT_NEAR(Db(4 * std::numbers::pi * most / power.Power), Db(c.directivity), 0.01);
}

using K = FieldFileKind;
using S = FieldScale;
using field_texts::CstFirst;
using field_texts::CstStyle;
using field_texts::CsvStyle;
const double kHalfWave = analytic::HalfWaveDipoleDirectivity();

// For a field cos^n(theta) over the upper half only, the power integrates to 2 pi / (2n + 1), so
// the directivity is 2 (2n + 1): 10 for n = 2 and 26 for n = 6. The upper-half files stop at theta
// 90, and their lower half must read as no field for these figures to hold. The three-frequency
// ffd case is written out of order, so its front block is the 1 GHz one with amplitude 1.
INSTANTIATE_TEST_SUITE_P(
    Kinds, GoodFieldFiles,
    ::testing::Values(
        GoodCase{"ffd_short_dipole_2deg", [] { return field_texts::Ffd(analytic::ShortDipoleX, {2.0}, {{1e10, 1.0}}); },
                 K::Ffd, analytic::ShortDipoleX, 1.5, S::Relative, 1},
        GoodCase{"ffd_half_wave_1deg_no_frequency", [] { return field_texts::Ffd(analytic::HalfWaveDipoleX, {1.0}, {}); },
                 K::Ffd, analytic::HalfWaveDipoleX, kHalfWave, S::Relative, 1},
        GoodCase{"ffd_cos2_upper_half_2deg_no_repeat",
                 [] { return field_texts::Ffd(analytic::CosinePower(2), {2.0, 90.0, 0.0, false}, {{3e9, 1.0}}); },
                 K::Ffd, analytic::CosinePower(2), 10.0, S::Relative, 1},
        GoodCase{"ffd_three_frequencies_1deg",
                 [] { return field_texts::Ffd(analytic::ShortDipoleX, {1.0}, {{3e9, 3.0}, {1e9, 1.0}, {2e9, 2.0}}); },
                 K::Ffd, analytic::ShortDipoleX, 1.5, S::Relative, 3},
        GoodCase{"cst_directivity_db_2deg",
                 [] { return field_texts::Cst(analytic::ShortDipoleX, {2.0}, {}); },
                 K::CstFarfield, analytic::ShortDipoleX, 1.5, S::Directivity, 1},
        GoodCase{"cst_gain_linear_1deg",
                 [] { return field_texts::Cst(analytic::HalfWaveDipoleX, {1.0}, {CstFirst::Gain, false}); },
                 K::CstFarfield, analytic::HalfWaveDipoleX, kHalfWave, S::Gain, 1},
        GoodCase{"cst_grlz_horiz_vert_upper_half_2deg",
                 [] { return field_texts::Cst(analytic::CosinePower(2), {2.0, 90.0}, {CstFirst::Grlz, true, true}); },
                 K::CstFarfield, analytic::CosinePower(2), 10.0, S::RealisedGain, 1},
        GoodCase{"cst_realized_gain_phi_from_minus_180_1deg",
                 [] { return field_texts::Cst(analytic::ShortDipoleX, {1.0, 180.0, -180.0}, {CstFirst::RealizedGain, true, true}); },
                 K::CstFarfield, analytic::ShortDipoleX, 1.5, S::RealisedGain, 1},
        GoodCase{"cst_field_strength_linear_2deg",
                 [] { return field_texts::Cst(analytic::HalfWaveDipoleX, {2.0}, {CstFirst::E, false, false}); },
                 K::CstFarfield, analytic::HalfWaveDipoleX, kHalfWave, S::Relative, 1},
        GoodCase{"ffe_three_blocks_2deg",
                 [] { return field_texts::Ffe(analytic::ShortDipoleX, {2.0}, {{1e9, 1.0}, {2e9, 2.0}, {3e9, 3.0}}, false); },
                 K::Ffe, analytic::ShortDipoleX, 1.5, S::Relative, 3},
        GoodCase{"ffe_gain_column_shuffled_1deg",
                 [] { return field_texts::Ffe(analytic::HalfWaveDipoleX, {1.0}, {{2.4e9, 7.0}}, true, true); },
                 K::Ffe, analytic::HalfWaveDipoleX, kHalfWave, S::Gain, 1},
        GoodCase{"csv_re_im_cos6_upper_half_2deg",
                 [] { return field_texts::Csv(analytic::CosinePower(6), {2.0, 90.0}, CsvStyle::ReIm); },
                 K::Csv, analytic::CosinePower(6), 26.0, S::Relative, 1},
        GoodCase{"csv_db_deg_semicolons_1deg",
                 [] { return field_texts::Csv(analytic::HalfWaveDipoleX, {1.0}, CsvStyle::DbDeg, "# frequency: 2.45 GHz\n", ';'); },
                 K::Csv, analytic::HalfWaveDipoleX, kHalfWave, S::Relative, 1}));

TEST(ElementFieldFileTest, BlocksComeInIncreasingFrequency) {
  const ElementFieldReading reading =
      ReadElementFieldBytes(field_texts::Ffd(analytic::ShortDipoleX, {10.0}, {{3e9, 3.0}, {1e9, 1.0}, {2e9, 2.0}}));
  ASSERT_TRUE(reading.Ok());
  // The blocks were written as 3, 1 and 2 GHz, each with an amplitude equal to its gigahertz.
  // Block k must therefore have both frequency and peak k + 1; sorting the frequencies without
  // their samples would pass the first check and fail the second.
  for (size_t k = 0; k < 3; ++k) {
    EXPECT_DOUBLE_EQ(reading.File->Blocks[k].FrequencyHz(), (k + 1) * 1e9);
    EXPECT_NEAR(reading.File->Blocks[k].PeakMagnitude(), k + 1.0, 1e-6);
  }
  // A csv has no frequency column here, so the value and its unit come from a comment line: 915
  // MHz is 915e6 Hz.
  const ElementFieldReading csv = ReadElementFieldBytes(
      field_texts::Csv(analytic::ShortDipoleX, {10.0}, CsvStyle::ReIm, "# frequency: 915 MHz\n"));
  ASSERT_TRUE(csv.Ok());
  EXPECT_DOUBLE_EQ(csv.File->Blocks.front().FrequencyHz(), 915e6);
}

TEST(ElementFieldFileTest, AGainColumnMakesTheFieldTheGain) {
  // The solver's E is seven times the field whose |E|^2 the gain column gives.
  const ElementFieldReading reading =
      ReadElementFieldBytes(field_texts::Ffe(analytic::ShortDipoleX, {5.0}, {{1e9, 7.0}}, true));
  ASSERT_TRUE(reading.Ok());
  const SphereField& f = reading.File->Blocks.front();
  EXPECT_EQ(f.Scale(), FieldScale::Gain);
  // Left in the solver's unit, the power would be 7 x 7 = 49 times the closed form.
  EXPECT_NEAR(f.At(30, 40).Power(), analytic::ShortDipoleX(30, 40).Power(), 1e-5);
}

// Each text is given a name that does not suit its kind, so a reader that went by the extension
// would fail.
TEST(ElementFieldFileTest, TheKindIsTheContentsNotTheName) {
  const std::string ffd = field_texts::Ffd(analytic::ShortDipoleX, {10.0}, {});
  const std::string cst = field_texts::Cst(analytic::ShortDipoleX, {10.0}, {});
  EXPECT_EQ(ReadElementFieldBytes(ffd, "element.txt").File->Kind, FieldFileKind::Ffd);
  EXPECT_EQ(ReadElementFieldBytes(cst, "element.ffd").File->Kind, FieldFileKind::CstFarfield);
}

TEST(ElementFieldFileTest, LineBreaksAByteOrderMarkAndPiecesChangeNothing) {
  const std::string text = field_texts::Csv(analytic::HuygensX, {10.0}, CsvStyle::ReIm);
  const ElementFieldReading plain = ReadElementFieldBytes(text);
  ASSERT_TRUE(plain.Ok());
  std::string crlf;
  // Every line feed becomes a carriage return and a line feed; the other characters are copied as
  // they are.
  for (const char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  // The three leading bytes are the UTF-8 byte order mark, which must not become part of the first
  // column's name.
  const ElementFieldReading windows = ReadElementFieldBytes("\xEF\xBB\xBF" + crlf);
  ASSERT_TRUE(windows.Ok());
  EXPECT_EQ(*windows.File, *plain.File);
  // The reader is told the whole size first, then fed, then finished. Seven bytes are fewer than
  // one data line holds, so lines are split between Feed calls and the unfinished part has to be
  // kept until the next piece. The last piece may be shorter, since substr stops at the end.
  ElementFieldReader pieces(crlf.size(), "");
  for (size_t at = 0; at < crlf.size(); at += 7) pieces.Feed(std::string_view(crlf).substr(at, 7));
  const ElementFieldReading fed = pieces.Finish();
  ASSERT_TRUE(fed.Ok());
  EXPECT_EQ(*fed.File, *plain.File);
}

// ---- Refusals ----

// A small whole-sphere ffd of 30° steps: 7 x 13 data lines from line 4.
std::string SmallFfd() { return field_texts::Ffd(analytic::ShortDipoleX, {30.0}, {{1e9, 1.0}}); }
std::string SmallCst() { return field_texts::Cst(analytic::ShortDipoleX, {30.0}, {CstFirst::Dir, true, false, false}); }
// Two blocks, at 1 and 2 GHz, so that faults in the second block and between blocks can be
// provoked as well.
std::string SmallFfe() { return field_texts::Ffe(analytic::ShortDipoleX, {30.0}, {{1e9, 1.0}, {2e9, 1.0}}, false); }
std::string SmallCsv() { return field_texts::Csv(analytic::ShortDipoleX, {30.0}, CsvStyle::ReIm, "", ',', false); }

// Splits at line feeds and keeps empty lines, so that index k is line k + 1 of the file. Text
// after the last line feed is dropped; the callers' texts end with one.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// Undoes Lines: each line gets its line feed back, the last one too.
std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& l : lines) text += l + "\n";
  return text;
}

// The text with line `number` (1-based) replaced, or removed when `with` is null.
std::string WithLine(const std::string& text, int number, const char* with) {
  std::vector<std::string> lines = Lines(text);
  // The number must lie between 1 and the line count. LineWith answers 0 when it finds nothing,
  // and that 0 must not come here.
  if (with) lines[number - 1] = with;
  else lines.erase(lines.begin() + number - 1);
  return Joined(lines);
}

// Cuts after a whole line, so the shortened file lacks rows but has no broken one. A count above
// the text's own would add empty lines instead, because resize grows the list.
std::string FirstLines(const std::string& text, int count) {
  std::vector<std::string> lines = Lines(text);
  lines.resize(count);
  return Joined(lines);
}

// This is also the number of the last line, so LineCount + 1 is where a line appended to the text
// lands.
int LineCount(const std::string& text) { return static_cast<int>(Lines(text).size()); }

// The first line of the text that contains `what`.
int LineWith(const std::string& text, const std::string& what) {
  const std::vector<std::string> lines = Lines(text);
  for (size_t k = 0; k < lines.size(); ++k)
    if (lines[k].find(what) != std::string::npos) return static_cast<int>(k + 1);
  // No line is numbered 0, so it can stand for no match.
  return 0;
}

// A spoiled text with the fault and the line its refusal must name.
struct BadCase {
  const char* name;
  std::function<std::string()> text;
  FieldFileFault fault;
  // A function, so that the line can be worked out from a generated text. It gives 0 when no
  // single line is to blame, as for a hole in the grid or an empty file.
  std::function<int()> line;
};

void PrintTo(const BadCase& c, std::ostream* out) { *out << c.name; }

class BadFieldFiles : public ::testing::TestWithParam<BadCase> {};

// A refusal for the wrong reason fails too: fault, line and file name must all match, so each text
// should break one rule first and clearly.
TEST_P(BadFieldFiles, AreRefusedWholeNamingTheLine) {
  const BadCase& c = GetParam();
  const ElementFieldReading reading = ReadElementFieldBytes(c.text(), "bad");
  EXPECT_FALSE(reading.Ok());
  EXPECT_EQ(reading.Problem.Fault, c.fault) << "line " << reading.Problem.Line << ": " << reading.Problem.LineText
                                            << " / " << reading.Problem.Detail;
  EXPECT_EQ(reading.Problem.Line, c.line());
  EXPECT_EQ(reading.Problem.File, "bad");
}

using F = FieldFileFault;
// Wraps a fixed number as the function BadCase wants. The inner lambda copies the line, because
// the parameter is gone by the time the test calls it.
const auto kAt = [](int line) { return [line] { return line; }; };

INSTANTIATE_TEST_SUITE_P(
    Ffd, BadFieldFiles,
    ::testing::Values(
        BadCase{"truncated", [] { return FirstLines(SmallFfd(), 50); }, F::Truncated, kAt(50)},
        BadCase{"a_line_short", [] { return WithLine(SmallFfd(), 20, "1 2 3"); }, F::FieldCount, kAt(20)},
        BadCase{"nan", [] { return WithLine(SmallFfd(), 30, "0 nan 0 0"); }, F::NotFinite, kAt(30)},
        BadCase{"infinity", [] { return WithLine(SmallFfd(), 31, "0 0 -Infinity 0"); }, F::NotFinite, kAt(31)},
        BadCase{"overflow", [] { return WithLine(SmallFfd(), 32, "1e999 0 0 0"); }, F::NotFinite, kAt(32)},
        BadCase{"beyond_any_field", [] { return WithLine(SmallFfd(), 33, "1e101 0 0 0"); }, F::NotFinite, kAt(33)},
        BadCase{"not_a_number", [] { return WithLine(SmallFfd(), 34, "0 0,5 0 0"); }, F::NotANumber, kAt(34)},
        BadCase{"extra_line", [] { return SmallFfd() + "0 0 0 0\n"; }, F::ExtraLines, [] { return LineCount(SmallFfd()) + 1; }},
        BadCase{"more_declared_than_the_file_holds", [] { return WithLine(SmallFfd(), 1, "0 180 100000"); },
                F::BeyondFileSize, kAt(3)},
        BadCase{"too_many_samples", [] { return WithLine(SmallFfd(), 1, "0 180 1000000"); }, F::TooManySamples, kAt(3)},
        BadCase{"theta_to_170", [] { return WithLine(SmallFfd(), 1, "0 170 7"); }, F::ThetaRange, kAt(1)},
        BadCase{"theta_from_10", [] { return WithLine(SmallFfd(), 1, "10 180 7"); }, F::ThetaRange, kAt(1)},
        BadCase{"phi_half_a_turn", [] { return WithLine(SmallFfd(), 2, "0 180 13"); }, F::PhiRange, kAt(2)},
        BadCase{"too_few_rows", [] { return "0 180 3\n0 360 13\n"; }, F::TooFewSamples, kAt(1)},
        BadCase{"count_not_whole", [] { return WithLine(SmallFfd(), 1, "0 180 7.5"); }, F::BadHeader, kAt(1)},
        BadCase{"frequency_missing", [] { return WithLine(SmallFfd(), 4, "0 0 0 0"); }, F::BadHeader, kAt(4)},
        BadCase{"frequency_zero", [] { return WithLine(SmallFfd(), 4, "Frequency 0"); }, F::NotFinite, kAt(4)},
        BadCase{"same_frequency_twice",
                [] { return field_texts::Ffd(analytic::ShortDipoleX, {30.0}, {{1e9, 1.0}, {1e9, 2.0}}); },
                F::SameFrequency, [] { return 4 + 7 * 13 + 1; }},
        BadCase{"long_line", [] { return WithLine(SmallFfd(), 10, std::string(5000, '1').c_str()); }, F::LongLine, kAt(10)},
        BadCase{"unrecognised", [] { return "hello world\n1 2 3\n"; }, F::Unrecognised, kAt(1)},
        BadCase{"empty", [] { return "\n\n   \n"; }, F::Empty, kAt(0)}));

// A missing sample has no line, so a hole reports 0, while a repeated sample reports its second
// appearance. The negative magnitude is tried in a linear file because in decibels a minus sign is
// ordinary. 2500 dB is 10^250 in power: a double can hold it, but the reader must still refuse it.
INSTANTIATE_TEST_SUITE_P(
    Cst, BadFieldFiles,
    ::testing::Values(
        BadCase{"hole", [] { return WithLine(SmallCst(), 20, nullptr); }, F::GridHole, kAt(0)},
        BadCase{"repeated", [] { return SmallCst() + Lines(SmallCst())[9] + "\n"; }, F::Repeated,
                [] { return LineCount(SmallCst()) + 1; }},
        BadCase{"uneven_theta", [] {
                  // Moves every row of theta 60 to 65, which makes the steps 35° and 25° while
                  // leaving each theta with all its phi rows. Moving only some rows would make
                  // holes instead. The replacement is as wide as the original, nine characters, so
                  // the columns stay in place.
                  std::vector<std::string> lines = Lines(SmallCst());
                  for (std::string& s : lines)
                    if (s.rfind("  60.000 ", 0) == 0) s.replace(0, 9, "  65.000 ");
                  return Joined(lines);
                }, F::UnevenGrid, kAt(0)},
        BadCase{"missing_phase_column", [] { return WithLine(SmallCst(), 1, "Theta [deg.]  Phi   [deg.]  Abs(Dir.)[dBi   ]   Abs(Theta)[dBi   ]  Abs(Phi  )[dBi   ]"); },
                F::MissingColumn, kAt(1)},
        BadCase{"a_row_short", [] { return WithLine(SmallCst(), 5, "0.000 30.000 1.0"); }, F::FieldCount, kAt(5)},
        BadCase{"negative_linear_magnitude",
                [] { return WithLine(field_texts::Cst(analytic::ShortDipoleX, {30.0}, {CstFirst::Dir, false, false, false}), 6,
                                     "0.000 60.000 1.0 -1.0 0.0 1.0 0.0 300"); },
                F::Negative, kAt(6)},
        BadCase{"decibels_beyond_any_field", [] { return WithLine(SmallCst(), 7, "0.000 90.000 1.0 2500 0.0 1.0 0.0 300"); },
                F::NotFinite, kAt(7)}));

// Missing rows show only when the next block or the end of the file arrives, so the report names a
// line at the head of the block and not the place of the gap. Before another block that is
// CountMismatch; at the end of the file it is Truncated. Most lines are looked up by their text,
// so they follow the writer's layout.
INSTANTIATE_TEST_SUITE_P(
    Ffe, BadFieldFiles,
    ::testing::Values(
        BadCase{"a_block_short", [] { return WithLine(SmallFfe(), 20, nullptr); }, F::CountMismatch, kAt(6)},
        BadCase{"truncated", [] { return FirstLines(SmallFfe(), LineCount(SmallFfe()) - 3); }, F::Truncated,
                [] { return LineWith(SmallFfe(), "#Frequency: 2"); }},
        BadCase{"a_row_too_many", [] {
                  std::vector<std::string> lines = Lines(SmallFfe());
                  // One line separates the blocks, hence the 2. If the second frequency is on line
                  // L, the last row is L - 2 and its copy lands on L - 1, the line the case
                  // expects.
                  const int at = LineWith(SmallFfe(), "#Frequency: 2") - 2;  // the first block's last row
                  // The iterator at offset `at` points just past the 1-based line `at`, so the
                  // copy goes directly after its original.
                  lines.insert(lines.begin() + at, lines[at - 1]);
                  return Joined(lines);
                }, F::CountMismatch, [] { return LineWith(SmallFfe(), "#Frequency: 2") - 1; }},
        BadCase{"counts_missing", [] { return WithLine(SmallFfe(), LineWith(SmallFfe(), "Theta Samples"), "** no count"); },
                F::BadHeader, [] { return LineWith(SmallFfe(), "Theta Samples") + 5; }},
        BadCase{"column_missing", [] { return WithLine(SmallFfe(), LineWith(SmallFfe(), "\"Theta\""), "#\"Theta\" \"Phi\" \"Re(Etheta)\""); },
                F::MissingColumn, [] { return LineWith(SmallFfe(), "\"Theta\""); }},
        BadCase{"declared_beyond_the_file",
                [] { return WithLine(SmallFfe(), LineWith(SmallFfe(), "Phi Samples"), "#No. of Phi Samples: 100000"); },
                F::BeyondFileSize, [] { return LineWith(SmallFfe(), "Phi Samples"); }},
        BadCase{"cartesian", [] { return WithLine(SmallFfe(), LineWith(SmallFfe(), "Coordinate"), "#Coordinate System: Cartesian"); },
                F::BadHeader, [] { return LineWith(SmallFfe(), "Coordinate"); }},
        BadCase{"same_frequency_twice", [] { return field_texts::Ffe(analytic::ShortDipoleX, {30.0}, {{1e9, 1.0}, {1e9, 2.0}}, false); },
                F::SameFrequency, [] { return LineWith(SmallFfe(), "#Frequency: 2"); }},
        BadCase{"blocks_on_other_grids", [] {
                  // Each half is a complete file by itself; only the step differs, 30° against
                  // 45°. The fault must name the sixth line of the second half, counted on from
                  // the end of the first.
                  return field_texts::Ffe(analytic::ShortDipoleX, {30.0}, {{1e9, 1.0}}, false) +
                         field_texts::Ffe(analytic::ShortDipoleX, {45.0}, {{2e9, 1.0}}, false);
                }, F::BlocksDiffer, [] { return LineCount(field_texts::Ffe(analytic::ShortDipoleX, {30.0}, {{1e9, 1.0}}, false)) + 6; }}));

INSTANTIATE_TEST_SUITE_P(
    Csv, BadFieldFiles,
    ::testing::Values(
        // Line 42 is theta 90, phi 30 (line 41, phi 0, would be made good by the column at 360).
        BadCase{"hole", [] { return WithLine(SmallCsv(), 42, nullptr); }, F::GridHole, kAt(0)},
        BadCase{"missing_column", [] { return WithLine(SmallCsv(), 1, "theta,phi,re_etheta,im_etheta,re_ephi"); },
                F::MissingColumn, kAt(1)},
        BadCase{"a_row_long", [] { return WithLine(SmallCsv(), 3, "0,30,1,0,0,0,5"); }, F::FieldCount, kAt(3)},
        BadCase{"nan", [] { return WithLine(SmallCsv(), 4, "0,60,NaN,0,0,0"); }, F::NotFinite, kAt(4)},
        BadCase{"phi_not_a_turn", [] {
                  std::vector<std::string> lines = Lines(SmallCsv());
                  std::vector<std::string> kept{lines[0]};
                  for (size_t k = 1; k < lines.size(); ++k) {
                    // Phi is the second field: the text is cut after the first comma, and stod
                    // stops at the next one.
                    const double phi = std::stod(lines[k].substr(lines[k].find(',') + 1));
                    // Keeps phi 0 to 180, 7 of the 13 columns. What is left is an even grid
                    // without holes, so only the range can be refused, and no single line is at
                    // fault.
                    if (phi <= 180) kept.push_back(lines[k]);
                  }
                  return Joined(kept);
                }, F::PhiRange, kAt(0)},
        BadCase{"unknown_frequency_unit", [] { return "# frequency: 3 THz\n" + SmallCsv(); }, F::UnknownUnit, kAt(1)}));

// ---- Files on disk ----

class FieldFilesOnDisk : public ::testing::Test {
 protected:
  // Gives each test a new folder. mkdtemp writes the final name over the X letters, so it needs a
  // writable array and not a string literal.
  void SetUp() override {
    char name[] = "/tmp/tornavex-fields-XXXXXX";
    ASSERT_NE(::mkdtemp(name), nullptr);
    folder_ = name;
  }
  // Removes the folder with all a test left in it, the pipe and the oversized file included.
  void TearDown() override { std::system(("rm -rf " + folder_).c_str()); }
  std::string Path(const std::string& name) const { return folder_ + "/" + name; }
  std::string folder_;
};

TEST_F(FieldFilesOnDisk, ReadsARegularFile) {
  field_texts::WriteFile(Path("dipole.ffd"), SmallFfd());
  const ElementFieldReading reading = ReadElementFieldFile(Path("dipole.ffd"));
  ASSERT_TRUE(reading.Ok());
  EXPECT_EQ(reading.Stamp.Size, SmallFfd().size());
  // The second reading is given no file name, so the hash must depend on the bytes alone.
  EXPECT_EQ(reading.ContentHash, ReadElementFieldBytes(SmallFfd()).ContentHash);
}

TEST_F(FieldFilesOnDisk, RefusesWhatIsNoRegularFileWithinTheLimit) {
  EXPECT_EQ(ReadElementFieldFile(Path("missing.ffd")).Problem.Fault, FieldFileFault::Unreadable);
  EXPECT_EQ(ReadElementFieldFile(folder_).Problem.Fault, FieldFileFault::Folder);
  // A plain open of a pipe for reading waits for a writer, and none ever comes here, so the reader
  // must learn the file's type without such a wait or the test would hang.
  ASSERT_EQ(::mkfifo(Path("pipe.ffd").c_str(), 0600), 0);
  EXPECT_EQ(ReadElementFieldFile(Path("pipe.ffd")).Problem.Fault, FieldFileFault::NotRegular);
  // A sparse file past the limit: refused from its size, before a byte is read.
  field_texts::WriteFile(Path("huge.ffd"), "");
  // One byte over the limit is the smallest size that must be refused. truncate lengthens the
  // empty file without writing data.
  ASSERT_EQ(::truncate(Path("huge.ffd").c_str(), static_cast<off_t>(kMostFieldFileBytes + 1)), 0);
  const ElementFieldReading huge = ReadElementFieldFile(Path("huge.ffd"));
  EXPECT_EQ(huge.Problem.Fault, FieldFileFault::TooLarge);
  EXPECT_EQ(huge.Problem.Found, kMostFieldFileBytes + 1);
  EXPECT_EQ(huge.Problem.File, Path("huge.ffd"));
}

}  // namespace
