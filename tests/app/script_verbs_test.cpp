// The driver's verb table, read in the test's own process: a malformed line is told exactly
// what it has always been told (tests outside the project read these texts), well-formed lines
// of every verb pass, and --help and the manual page name every verb. Then, end to end, the
// texts a verb's action fails with.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/script_help.h"
#include "app/script_verbs.h"
#include "script_run.h"

namespace {

struct BadLine {
  // Spaces count here. One space ends a word and the next one starts another, so "print  count"
  // holds an empty word and fails on its word count, "type  left x" is told "unexpected ''", and
  // the space at the end of "enter left " is enough to make the line wrong. An editor that trims
  // or joins spaces inside these literals would change what is tested.
  const char* line;
  // Compared as a whole, so a changed word, quote or list of choices in a message must be changed
  // here too. A new subject for print, for example, alters the usage text in several rows at once.
  const char* why;
};

// Recorded from the driver before its verbs became a table.
constexpr BadLine kBadLines[] = {
    {"foo", "unknown command 'foo'"},
    {" print count", "unknown command ''"},
    {"  ", "unknown command ''"},
    {"\t", "unknown command '\t'"},
    {"PRINT count", "unknown command 'PRINT'"},
    {"print  count", "expected 'print table|count|fields|pattern|series|range|messages|memory|window|excitation|beam|overlay|windows|reach|codebook'"},
    {"print count ", "expected 'print table|count|fields|pattern|series|range|messages|memory|window|excitation|beam|overlay|windows|reach|codebook'"},
    {"type", "expected 'type left|right TEXT'"},
    {"type up x", "unexpected 'up'"},
    {"type  left x", "unexpected ''"},
    {"enter", "expected 'enter left|right'"},
    {"enter up", "unexpected 'up'"},
    {"enter left x", "expected 'enter left|right'"},
    {"enter left ", "expected 'enter left|right'"},
    {"ring", "expected 'ring on|off'"},
    {"ring maybe", "unexpected 'maybe'"},
    {"ring on x", "expected 'ring on|off'"},
    {"ring On", "unexpected 'On'"},
    {"click", "expected 'click save|clear|plot|rotate'"},
    {"click foo", "unexpected 'foo'"},
    {"click save x", "expected 'click save|clear|plot|rotate'"},
    {"plot", "expected 'plot press|move|release|wheel ...'"},
    {"plot foo", "unknown plot action 'foo'"},
    {"plot press", "expected 'plot press X Y [left|right|middle] [ctrl]'"},
    {"plot press 1", "expected 'plot press X Y [left|right|middle] [ctrl]'"},
    {"plot press 1 2 3 4 5", "expected 'plot press X Y [left|right|middle] [ctrl]'"},
    {"plot press x 2", "'x' is not a number"},
    {"plot press 1 y", "'y' is not a number"},
    {"plot press 1 2 up", "unexpected 'up'"},
    {"plot press 1 2 ctrl left", "expected 'plot press X Y [left|right|middle] [ctrl]'"},
    {"plot press 1 2 ctrl ctrl", "expected 'plot press X Y [left|right|middle] [ctrl]'"},
    {"plot press 1 2 left left", "unexpected 'left'"},
    {"plot press 1 2 left shift", "unexpected 'shift'"},
    {"plot press 1e400 2", "'1e400' is not a number"},
    {"plot press 0x10 2", "'0x10' is not a number"},
    {"plot move", "expected 'plot move X Y'"},
    {"plot move 1", "expected 'plot move X Y'"},
    {"plot move 1 2 3", "expected 'plot move X Y'"},
    {"plot move a 2", "'a' is not a number"},
    {"plot release", "expected 'plot release X Y [left|right|middle]'"},
    {"plot release 1", "expected 'plot release X Y [left|right|middle]'"},
    {"plot release 1 2 3 4", "expected 'plot release X Y [left|right|middle]'"},
    {"plot release 1 2 up", "unexpected 'up'"},
    {"plot release x 2 left", "'x' is not a number"},
    {"plot release 1 2 ctrl", "unexpected 'ctrl'"},
    {"plot wheel", "expected 'plot wheel N'"},
    {"plot wheel 1 2", "expected 'plot wheel N'"},
    {"plot wheel 1.5", "'1.5' is not a whole number from -32767 to 32767"},
    {"plot wheel 32768", "'32768' is not a whole number from -32767 to 32767"},
    {"plot wheel -32768", "'-32768' is not a whole number from -32767 to 32767"},
    {"plot wheel x", "'x' is not a whole number from -32767 to 32767"},
    {"plot wheel 99999999999", "'99999999999' is not a whole number from -32767 to 32767"},
    {"aim", "expected 'aim X Y'"},
    {"aim 1", "expected 'aim X Y'"},
    {"aim 1 2 3", "expected 'aim X Y'"},
    {"aim x 1", "'x' is not a number"},
    {"aim 1 +", "'+' is not a number"},
    {"aim 1 -", "'-' is not a number"},
    {"ticks", "expected 'ticks N'"},
    {"ticks -1", "'-1' is not a whole number from 0 to 3600"},
    {"ticks 1.5", "'1.5' is not a whole number from 0 to 3600"},
    {"ticks x", "'x' is not a whole number from 0 to 3600"},
    {"ticks 1 2", "expected 'ticks N'"},
    {"ticks 99999999999", "'99999999999' is not a whole number from 0 to 3600"},
    {"ticks 3601", "'3601' is not a whole number from 0 to 3600"},
    {"resize 8193 100", "'8193' is not a whole number from 1 to 8192"},
    {"resize 100 100000", "'100000' is not a whole number from 1 to 8192"},
    {"wait-rotation x", "expected 'wait-rotation'"},
    {"wait-rotation ", "expected 'wait-rotation'"},
    {"edit", "expected 'edit ROW COL TEXT'"},
    {"edit 0", "expected 'edit ROW COL TEXT'"},
    {"edit 0 0x", "'0x' is not a whole number of at least 0"},
    {"edit -1 0 x", "'-1' is not a whole number of at least 0"},
    {"edit 0 -1 x", "'-1' is not a whole number of at least 0"},
    {"edit a 0 x", "'a' is not a whole number of at least 0"},
    {"edit 0 b x", "'b' is not a whole number of at least 0"},
    {"resize", "expected 'resize W H'"},
    {"resize 800", "expected 'resize W H'"},
    {"resize 0 5", "'0' is not a whole number from 1 to 8192"},
    {"resize 5 0", "'0' is not a whole number from 1 to 8192"},
    {"resize 1 2 3", "expected 'resize W H'"},
    {"resize a 5", "'a' is not a whole number from 1 to 8192"},
    {"resize 1.5 5", "'1.5' is not a whole number from 1 to 8192"},
    {"print", "expected 'print table|count|fields|pattern|series|range|messages|memory|window|excitation|beam|overlay|windows|reach|codebook'"},
    {"print foo", "unexpected 'foo'"},
    {"print table x", "expected 'print table|count|fields|pattern|series|range|messages|memory|window|excitation|beam|overlay|windows|reach|codebook'"},
    {"print Table", "unexpected 'Table'"},
    {"screenshot", "expected 'screenshot FILE'"},
    {"screenshot ", "expected 'screenshot FILE'"},
    {"save-plot", "expected 'save-plot FILE'"},
    {"save-plot ", "expected 'save-plot FILE'"},
    {"metrics x", "expected 'metrics'"},
    {"metrics ", "expected 'metrics'"},
    {"open", "expected 'open FILE'"},
    {"open ", "expected 'open FILE'"},
    {"save-layout", "expected 'save-layout FILE'"},
    {"save-layout ", "expected 'save-layout FILE'"},
    {"copy x", "expected 'copy'"},
    {"copy ", "expected 'copy'"},
    {"select", "expected 'select ROW [ROW2]'"},
    {"select x", "'x' is not a whole number of at least 0"},
    {"select -1", "'-1' is not a whole number of at least 0"},
    {"select 0 1 2", "expected 'select ROW [ROW2]'"},
    {"select 2 1", "'1' is not a whole number of at least 2"},
    {"select 0 x", "'x' is not a whole number of at least 0"},
    {"select 1.5", "'1.5' is not a whole number of at least 0"},
    {"delete-rows x", "expected 'delete-rows'"},
    {"undo x", "expected 'undo'"},
    {"redo x", "expected 'redo'"},
    {"undo ", "expected 'undo'"},
    {"key", "expected 'key SEQUENCE'"},
    {"key ", "expected 'key SEQUENCE'"},
    {"generate", "expected 'generate line N D | generate grid ROWS COLS DX DY'"},
    {"generate circle 3", "unexpected 'circle'"},
    {"generate line", "expected 'generate line N D | generate grid ROWS COLS DX DY'"},
    {"generate line 8", "expected 'generate line N D | generate grid ROWS COLS DX DY'"},
    {"generate line 8 0.5 1", "expected 'generate line N D | generate grid ROWS COLS DX DY'"},
    {"generate grid 4 4 0.5", "expected 'generate line N D | generate grid ROWS COLS DX DY'"},
    {"generate grid 2 2 0.5 0.5 1", "expected 'generate line N D | generate grid ROWS COLS DX DY'"},
    {"generate Line 8 0.5", "unexpected 'Line'"},
    {"taper", "expected 'taper uniform|hamming|hann | taper cosine POWER PEDESTAL_DB | taper taylor NBAR SLL_DB | taper chebyshev SLL_DB'"},
    {"taper foo", "unexpected 'foo'"},
    {"taper uniform x", "expected 'taper uniform|hamming|hann | taper cosine POWER PEDESTAL_DB | taper taylor NBAR SLL_DB | taper chebyshev SLL_DB'"},
    {"taper hamming 1", "expected 'taper uniform|hamming|hann | taper cosine POWER PEDESTAL_DB | taper taylor NBAR SLL_DB | taper chebyshev SLL_DB'"},
    {"taper hann ", "expected 'taper uniform|hamming|hann | taper cosine POWER PEDESTAL_DB | taper taylor NBAR SLL_DB | taper chebyshev SLL_DB'"},
    {"taper cosine", "expected 'taper uniform|hamming|hann | taper cosine POWER PEDESTAL_DB | taper taylor NBAR SLL_DB | taper chebyshev SLL_DB'"},
    {"taper cosine 2", "expected 'taper uniform|hamming|hann | taper cosine POWER PEDESTAL_DB | taper taylor NBAR SLL_DB | taper chebyshev SLL_DB'"},
    {"taper cosine 2 20 1", "expected 'taper uniform|hamming|hann | taper cosine POWER PEDESTAL_DB | taper taylor NBAR SLL_DB | taper chebyshev SLL_DB'"},
    {"taper cosine -1 20", "POWER must be from 0 to 100"},
    {"taper cosine inf 20", "'inf' is not a number"},
    {"taper cosine 2 nan", "'nan' is not a number"},
    {"taper cosine x 20", "'x' is not a number"},
    {"taper cosine 2 y", "'y' is not a number"},
    {"taper taylor 4", "expected 'taper uniform|hamming|hann | taper cosine POWER PEDESTAL_DB | taper taylor NBAR SLL_DB | taper chebyshev SLL_DB'"},
    {"taper taylor 1 30", "'1' is not a whole number from 2 to 20"},
    {"taper taylor 21 30", "'21' is not a whole number from 2 to 20"},
    {"taper taylor 4.5 30", "'4.5' is not a whole number from 2 to 20"},
    {"taper taylor 4 0", "SLL_DB must be above 0 and at most 200"},
    {"taper taylor 4 -30", "SLL_DB must be above 0 and at most 200"},
    {"taper taylor 4 x", "'x' is not a number"},
    {"taper taylor 4 30 1", "expected 'taper uniform|hamming|hann | taper cosine POWER PEDESTAL_DB | taper taylor NBAR SLL_DB | taper chebyshev SLL_DB'"},
    {"taper chebyshev", "expected 'taper uniform|hamming|hann | taper cosine POWER PEDESTAL_DB | taper taylor NBAR SLL_DB | taper chebyshev SLL_DB'"},
    {"taper chebyshev 0", "SLL_DB must be above 0 and at most 200"},
    {"taper chebyshev -3", "SLL_DB must be above 0 and at most 200"},
    {"taper chebyshev x", "'x' is not a number"},
    {"taper chebyshev 30 1", "expected 'taper uniform|hamming|hann | taper cosine POWER PEDESTAL_DB | taper taylor NBAR SLL_DB | taper chebyshev SLL_DB'"},
    {"taper chebyshev inf", "'inf' is not a number"},
    {"shifter", "expected 'shifter BITS'"},
    {"shifter 17", "'17' is not a whole number from 0 to 16"},
    {"shifter -1", "'-1' is not a whole number from 0 to 16"},
    {"shifter x", "'x' is not a whole number from 0 to 16"},
    {"shifter 1.0", "'1.0' is not a whole number from 0 to 16"},
    {"shifter 1 2", "expected 'shifter BITS'"},
    {"shifter +3x", "'+3x' is not a whole number from 0 to 16"},
    {"attenuator", "expected 'attenuator BITS STEP_DB'"},
    {"attenuator 4", "expected 'attenuator BITS STEP_DB'"},
    {"attenuator 4 0", "STEP_DB must be above 0 and at most 100"},
    {"attenuator 4 -1", "STEP_DB must be above 0 and at most 100"},
    {"attenuator 17 1", "'17' is not a whole number from 0 to 16"},
    {"attenuator x 1", "'x' is not a whole number from 0 to 16"},
    {"attenuator 4 x", "'x' is not a number"},
    {"attenuator 4 1 1", "expected 'attenuator BITS STEP_DB'"},
    {"attenuator 4 inf", "'inf' is not a number"},
    {"element", "expected 'element isotropic | element cos POWER BORESIGHT_DEG BACK_DB | element table FILE | element file FILE | element files LIST'"},
    {"element foo", "unexpected 'foo'"},
    {"element isotropic x", "expected 'element isotropic | element cos POWER BORESIGHT_DEG BACK_DB | element table FILE | element file FILE | element files LIST'"},
    {"element cos", "expected 'element isotropic | element cos POWER BORESIGHT_DEG BACK_DB | element table FILE | element file FILE | element files LIST'"},
    {"element cos 1 90", "expected 'element isotropic | element cos POWER BORESIGHT_DEG BACK_DB | element table FILE | element file FILE | element files LIST'"},
    {"element cos -1 0 20", "POWER must be from 0 to 100"},
    {"element file", "expected 'element isotropic | element cos POWER BORESIGHT_DEG BACK_DB | element table FILE | element file FILE | element files LIST'"},
    {"element files ", "expected 'element isotropic | element cos POWER BORESIGHT_DEG BACK_DB | element table FILE | element file FILE | element files LIST'"},
    {"element solver a.ffd", "unexpected 'solver'"},
    {"polarisation", "expected 'polarisation total|theta|phi|co-x|co-y'"},
    {"polarisation co-z", "unexpected 'co-z'"},
    {"pattern3d 10", "expected 'pattern3d THETA PHI'"},
    {"pattern3d 10 x", "'x' is not a number"},
    {"element cos 1 90 20 1", "expected 'element isotropic | element cos POWER BORESIGHT_DEG BACK_DB | element table FILE | element file FILE | element files LIST'"},
    {"element cos x 90 20", "'x' is not a number"},
    {"element cos 1 inf 20", "'inf' is not a number"},
    {"element table", "expected 'element isotropic | element cos POWER BORESIGHT_DEG BACK_DB | element table FILE | element file FILE | element files LIST'"},
    {"element table ", "expected 'element isotropic | element cos POWER BORESIGHT_DEG BACK_DB | element table FILE | element file FILE | element files LIST'"},
    {"element  table x", "unexpected ''"},
    {"antenna", "expected 'antenna ROW on|off'"},
    {"antenna 0", "expected 'antenna ROW on|off'"},
    {"antenna 0 maybe", "unexpected 'maybe'"},
    {"antenna -1 off", "'-1' is not a whole number from 0 to 1073741824"},
    {"antenna x off", "'x' is not a whole number from 0 to 1073741824"},
    {"antenna 1073741825 off", "'1073741825' is not a whole number from 0 to 1073741824"},
    {"antenna 0 on x", "expected 'antenna ROW on|off'"},
    {"export-beams", "expected 'export-beams FILE FROM TO STEP long|matrix'"},
    {"export-beams b.txt 0 10 5", "expected 'export-beams FILE FROM TO STEP long|matrix'"},
    {"export-beams b.txt 0 10 5 wide", "unexpected 'wide'"},
    {"export-beams b.txt 30 -30 10 long", "TO must not be below FROM"},
    {"export-beams b.txt 0 10 0 long", "STEP must be from 0.001 to 360"},
    {"export-beams b.txt 0 10 -1 long", "STEP must be from 0.001 to 360"},
    {"export-beams b.txt 0 1 1e-9 long", "STEP must be from 0.001 to 360"},
    {"export-beams b.txt 0 10 400 long", "STEP must be from 0.001 to 360"},
    {"export-beams f.csv 0 1e308 1e307 long", "TO must be from -360 to 720"},
    {"export-beams f.csv -400 0 1 long", "FROM must be from -360 to 360"},
    {"export-beams3d f.csv 0 91 1 0 0 1 long", "THETA_TO must be from 0 to 90"},
    {"export-beams3d f.csv 0 90 0 0 0 1 long", "THETA_STEP must be from 0.001 to 90"},
    {"export-beams3d f.csv 0 90 1 0 1e300 1 matrix", "PHI_TO must be from -360 to 720"},
    {"export-beams-uv f.csv -2 1 0.1 0 0 1 long", "U_FROM must be from -1 to 1"},
    {"export-beams-uv f.csv 0 0 1 0 0 1e-9 long", "V_STEP must be from 1e-06 to 2"},
    {"export-beams b.txt x 10 5 long", "'x' is not a number"},
    {"export-beams b.txt 0 inf 5 long", "'inf' is not a number"},
    {"export-beams 0 10 5 long", "expected 'export-beams FILE FROM TO STEP long|matrix'"},
    {"readout", "expected 'readout X Y'"},
    {"readout 1", "expected 'readout X Y'"},
    {"readout 1 2 3", "expected 'readout X Y'"},
    {"readout x 1", "'x' is not a number"},
    {"steer3d", "expected 'steer3d THETA PHI'"},
    {"steer3d 1", "expected 'steer3d THETA PHI'"},
    {"steer3d 1 2 3", "expected 'steer3d THETA PHI'"},
    {"steer3d x 1", "'x' is not a number"},
    {"steer3d inf 0", "'inf' is not a number"},
    {"steer3d 30 nan", "'nan' is not a number"},
    {"steer3d 91 0", "THETA must be from 0 to 90"},
    {"steer3d 30 1e300", "PHI must be from -360 to 360"},
    {"frequency", "expected 'frequency GHZ'"},
    {"frequency x", "'x' is not a number"},
    {"frequency 0", "GHZ must be from 0.000001 to 10000"},
    {"frequency 5e-324", "GHZ must be from 0.000001 to 10000"},
    {"frequency 1e5", "GHZ must be from 0.000001 to 10000"},
    {"frequency inf", "'inf' is not a number"},
    {"frequency 1 2", "expected 'frequency GHZ'"},
    {"band", "expected 'band FROM_GHZ TO_GHZ STEP_GHZ phase|delay'"},
    {"band 8 12", "expected 'band FROM_GHZ TO_GHZ STEP_GHZ phase|delay'"},
    {"band 8 12 1", "expected 'band FROM_GHZ TO_GHZ STEP_GHZ phase|delay'"},
    {"band 8 12 1 true", "unexpected 'true'"},
    {"band 8 12 1 phase x", "expected 'band FROM_GHZ TO_GHZ STEP_GHZ phase|delay'"},
    {"band x 12 1 phase", "'x' is not a number"},
    {"band 8 y 1 phase", "'y' is not a number"},
    {"band 8 12 z phase", "'z' is not a number"},
    {"band 12 8 1 phase", "TO_GHZ must not be below FROM_GHZ"},
    {"band 8 12 0 phase", "STEP_GHZ must be above 0"},
    {"band 8 12 0.001 phase", "at most 2001 frequencies"},
    {"band 10 1e8 99999990 phase", "TO_GHZ must be from 0.000001 to 10000"},
    {"band 1e-300 1e300 1e299 delay", "FROM_GHZ must be from 0.000001 to 10000"},
    {"band 10 1e7 9999990 phase", "TO_GHZ must be from 0.000001 to 10000"},
    {"band 8 inf 1 phase", "'inf' is not a number"},
    {"save-view", "expected 'save-view NAME FILE'"},
    {"save-view polar-db", "expected 'save-view NAME FILE'"},
    {"pin x", "expected 'pin'"},
    {"unpin x", "expected 'unpin'"},
    {"pin ", "expected 'pin'"},
    {"view-figures x", "expected 'view-figures'"},
    {"antenna-mm", "expected 'antenna-mm ROW X_MM Y_MM'"},
    {"antenna-mm 0", "expected 'antenna-mm ROW X_MM Y_MM'"},
    {"antenna-mm 0 1", "expected 'antenna-mm ROW X_MM Y_MM'"},
    {"antenna-mm 0 1 1 1", "expected 'antenna-mm ROW X_MM Y_MM'"},
    {"antenna-mm x 1 1", "'x' is not a whole number of at least 0"},
    {"antenna-mm -1 1 1", "'-1' is not a whole number of at least 0"},
    {"chip", "expected 'chip FILE'"},
    {"chip-map", "expected 'chip-map FILE|auto'"},
    {"calibration", "expected 'calibration FILE|none'"},
    {"temperature", "expected 'temperature C'"},
    {"temperature 20 30", "expected 'temperature C'"},
    {"temperature x", "'x' is not a number"},
    {"temperature -274", "C must be from -273 to 1000"},
    {"temperature 1000.5", "C must be from -273 to 1000"},
    {"export-codebook", "expected 'export-codebook DIR plane FROM TO STEP | export-codebook DIR space THETA_FROM "
                        "THETA_TO THETA_STEP PHI_FROM PHI_TO PHI_STEP'"},
    {"export-codebook d plane 0 10", "expected 'export-codebook DIR plane FROM TO STEP | export-codebook DIR space "
                                     "THETA_FROM THETA_TO THETA_STEP PHI_FROM PHI_TO PHI_STEP'"},
    {"export-codebook plane 0 10 1", "expected 'export-codebook DIR plane FROM TO STEP | export-codebook DIR space "
                                     "THETA_FROM THETA_TO THETA_STEP PHI_FROM PHI_TO PHI_STEP'"},
    {"export-codebook d line 0 10 1", "expected 'export-codebook DIR plane FROM TO STEP | export-codebook DIR space "
                                      "THETA_FROM THETA_TO THETA_STEP PHI_FROM PHI_TO PHI_STEP'"},
    {"export-codebook d plane 0 x 1", "'x' is not a number"},
    {"export-codebook d plane 0 10 0", "a STEP must be above 0"},
    {"export-codebook d plane 10 0 1", "TO must not be below FROM"},
    {"export-codebook d space 0 60 5 0 355 -5", "a STEP must be above 0"},
    {"export-codebook d space 0 60 5 355 0 5", "TO must not be below FROM"},
    {"export-codebook d space 0 95 5 0 355 5", "THETA must be from 0 to 90"},
    {"export-codebook d space -5 60 5 0 355 5", "THETA must be from 0 to 90"},
    {"export-codebook d space 0 60 5 0 nan 5", "'nan' is not a number"},
};

// The rows also pin which complaint comes first when a line could earn several. "generate circle
// 3" is told of the word 'circle' and not of the missing arguments, while "ring on x" gets the
// usage text because its first choice is good and the count is not. Numbers are read before they
// are compared: "taper cosine inf 20" is "not a number", but "taper cosine -1 20" reaches the
// range check. Reordering checks in the parser can therefore fail rows whose lines are still
// refused.
TEST(ScriptVerbsTest, MalformedLinesAreToldWhy) {
  // Some limits depend on other arguments. "select 2 1" asks for a second row of at least 2, the
  // first row given, so the range cannot run backwards. "band 8 12 0.001 phase" is refused for its
  // length: (12 - 8) / 0.001 + 1 = 4001 frequencies, above the 2001 allowed, although each of its
  // three numbers is acceptable alone.
  for (const BadLine& bad : kBadLines) {
    // A parse has three outcomes: a command with an empty error, no command with an error, and no
    // command with an empty error for a line that asks for nothing. This test pins the second, the
    // next test the other two.
    const ParsedLine parsed = ParseScriptLine(bad.line);
    // Needed beside the text check: a parser that filled in both the error and a command would
    // otherwise pass, and a caller looking at the command first would carry out a malformed line.
    EXPECT_FALSE(parsed.command.has_value()) << bad.line;
    // EXPECT and not ASSERT, so one run lists every row that differs instead of stopping at the
    // first; the line is printed because the loop gives no other hint which row failed.
    EXPECT_EQ(parsed.error, bad.why) << bad.line;
  }
}

// Passing means only that the line can be read. Nothing is carried out, so the files named need
// not exist and the rows need not be in a table: "antenna 1073741824 on" is fine here, being the
// largest row the parser takes, while the last test shows "antenna 5 off" refused once there is a
// real table of three rows.
TEST(ScriptVerbsTest, WellFormedLinesOfEveryVerbPass) {
  // Many entries sit on a limit or on a loose spot of the grammar. "select 1 1" and "export-beams
  // a b.txt 0 0 1 matrix" have an end equal to the start. In the latter the file name holds a
  // space, so the name is what remains before the last four words. In "export-codebook plane plane
  // 0 1 1" the first "plane" is the directory and the second the keyword. "edit 0 0" and "type
  // right" pass with no text, and "generate grid 2 2 x y" shows that the parser does not check
  // those spacings as numbers.
  for (const char* line :
       {"aim 8.66 5", "antenna 1073741824 on", "antenna-mm 0 12,5 -7.5", "attenuator 0 1", "band 8 12 1 delay",
        "click rotate", "copy", "delete-rows", "edit 0 0", "edit 1 2 a  b", "element isotropic",
        "element cos 1 90 -20", "element table a b.txt", "enter left", "export-beams a b.txt 0 0 1 matrix",
        "frequency 10", "generate line 8 0.5", "generate grid 2 2 x y", "key Ctrl+Z, Del", "metrics",
        "open my file.tvl", "paste", "paste 1;2\\t3", "pin", "plot press 1 2", "plot press 1 2 right ctrl",
        "plot press 1 2 ctrl", "plot move -1 +2", "plot release 1 2", "plot release 1 2 middle",
        "plot wheel -32767", "print table", "print count", "print fields", "print pattern", "print series",
        "print range", "print messages", "print memory", "print window", "print excitation", "readout 0 5",
        "redo", "resize 1 1", "ring off", "save-layout s.tvl", "save-plot p.svg", "save-view cuts c d.svg",
        "screenshot a b.png", "select 0", "select 1 1", "shifter 16", "steer", "steer 30", "steer3d 90 -360",
        "taper uniform", "taper hamming", "taper hann", "taper cosine 0 -20", "taper taylor 20 30",
        "taper chebyshev 25", "ticks 0", "type right", "type left -1.5 x", "undo", "unpin", "view-figures",
        "wait-rotation", "print count\r", "print codebook", "chip my chip.txt", "chip-map auto",
        "chip-map map 1.csv", "calibration none", "calibration c.csv", "temperature -273", "temperature 85.5",
        "export-codebook my set plane 0 359 1", "export-codebook d space 0 60 5 0 355 5",
        "export-codebook plane plane 0 1 1"}) {
    // "print count\r" is in the list because a script with CR LF line ends, split at the line
    // feed, leaves the CR on the line; it must not become part of the last word, or 'count\r'
    // would be an unknown subject.
    const ParsedLine parsed = ParseScriptLine(line);
    EXPECT_TRUE(parsed.command.has_value()) << line;
    // A command alone is not enough: an error left beside it would make the outcome ambiguous for
    // a caller that tests the text.
    EXPECT_EQ(parsed.error, "") << line;
  }
  // Lines that ask for nothing. "# print nothing" would be malformed without its "#", since
  // "nothing" is no subject of print, so it proves that the rest of a comment is not read. The
  // lone "\r" is an empty line from a CR LF script. A line of two spaces is not in this group:
  // kBadLines has it as an unknown command ''.
  for (const char* nothing : {"", "#", "# print nothing", "\r"}) {
    const ParsedLine parsed = ParseScriptLine(nothing);
    // The missing command says there is nothing to run, and the empty error below says that this
    // is no reason to stop the script. Both are needed to tell such a line from a malformed one.
    EXPECT_FALSE(parsed.command.has_value()) << nothing;
    EXPECT_EQ(parsed.error, "") << nothing;
  }
}

// Each form on a line of its own, so a verb left out of every section is caught.
TEST(ScriptVerbsTest, HelpShowsEveryFormOfEveryVerb) {
  // The newline put in front lets a form on the very first line of the help match too, as the
  // search text below begins with a newline.
  const std::string help = "\n" + ScriptUsage();
  // A verb may have several forms, and each one is looked for separately, so "generate line" in
  // the help does not cover "generate grid". The search text is a newline, two spaces and the
  // form, which ties the form to the start of an indented line; a mention in the middle of a
  // sentence does not count. Text may follow the form on its line. A change of the indent in the
  // help breaks every one of these searches.
  for (const ScriptVerb& verb : ScriptVerbs())
    for (const std::string_view form : TextLines(verb.usage))
      EXPECT_NE(help.find("\n  " + std::string(form)), std::string::npos) << form;
}

// The words of the manual's bold lines: ".BR pin \", \" unpin", "\fBselect\fR \fIROW\fR".
std::vector<std::string> BoldWords(const std::string& manual) {
  // Gathers more than verbs: argument names, punctuation and the macro name itself land in the
  // list as well, and words may repeat. The caller only asks whether a verb is among them, so
  // nothing is filtered out.
  std::vector<std::string> words;
  std::istringstream lines(manual);
  for (std::string line; std::getline(lines, line);) {
    // Takes lines that open with a macro beginning ".B", such as .B, .BR or .BI, or with the bold
    // escape itself. A verb that is only mentioned in running text is left out, so it cannot pass
    // for an entry of its own. A bold escape further along a line does not qualify the line
    // either.
    if (!line.starts_with(".B") && !line.starts_with("\\fB")) continue;
    // Each font escape is taken as three characters, such as \fB, and becomes a space instead of
    // vanishing, so that words set in different fonts with nothing between them stay apart.
    // "\fBselect\fR \fIROW\fR" ends as "select" and "ROW". The search can start from the beginning
    // each time because every pass removes one escape and the space put in cannot form a new one.
    for (size_t at = line.find("\\f"); at != std::string::npos; at = line.find("\\f")) line.replace(at, 3, " ");
    // Quotes only group the arguments of a macro. Left in, they would cling to the words and an
    // exact comparison would miss them: .B "open FILE" would give "open with the quote still on
    // it. As spaces they let .BR pin ", " unpin come apart into .BR, pin, a comma and unpin.
    for (char& c : line)
      if (c == '"') c = ' ';
    std::istringstream split(line);
    // Extraction skips any run of blanks, so the spaces put in above add no empty words.
    for (std::string word; split >> word;) words.push_back(word);
  }
  return words;
}

// Words are compared whole. A substring search would let "unpin" stand in for a missing "pin", and
// "export-beams3d" for "export-beams".
TEST(ScriptVerbsTest, ManualPageNamesEveryVerb) {
  std::ifstream file(TORNAVEX_SCRIPT_MANUAL);
  // Stops here if the page cannot be opened. Going on would give an empty word list and one
  // failure for each verb, which would hide the real cause; the path is printed for the same
  // reason.
  ASSERT_TRUE(file) << TORNAVEX_SCRIPT_MANUAL;
  // The extra parentheses around the first iterator matter: without them the line could be read as
  // the declaration of a function called manual, not as a string filled from the file.
  const std::string manual((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  const std::vector<std::string> words = BoldWords(manual);
  // Goes by the verb table and not by a list kept here, so a verb added to the table fails this
  // test until the manual has a bold line for it. Words of the manual that are no verbs are not
  // reported.
  for (const ScriptVerb& verb : ScriptVerbs())
    EXPECT_NE(std::find(words.begin(), words.end(), verb.name), words.end()) << verb.name;
}

// What the actions answer when the program cannot do what a well-formed line asks.
TEST(ScriptVerbsTest, FailedActionsEndTheScriptWithTheirReason) {
  // Each line gets past the parser and is refused by the program's state or surroundings. "ticks
  // 3" has no "click rotate" before it; the rotation test, which has one, succeeds. The space
  // after "save-view polar-db " makes an empty file name, hence nothing after "cannot write ". The
  // two codebook lines fix an order: 0 to 1 in steps of 1e-9 is about a thousand million beams,
  // far over 131072, and is refused for that although no chip profile is open, while 0 to 1 in
  // steps of 1 is two beams and gets as far as the missing profile.
  const BadLine cases[] = {
      {"edit 9 0 1", "no cell at row 9, column 0"},
      {"select 0 5", "no row 5 in a table of 3"},
      {"ticks 3", "the rotation stopped before 3 ticks"},
      {"key Foo+Bar+", "'Foo+Bar+' is no key sequence"},
      {"screenshot missing/x.png", "cannot write missing/x.png"},
      {"antenna 5 off", "no row 5 in the table"},
      {"element table missing.txt", "element table: Не удалось открыть файл missing.txt: такого файла нет."},
      {"save-view polar p.png", "unknown view 'polar' (polar-db, rect-db, sine-space, squint, scan-loss, cuts)"},
      {"save-view polar-db ", "cannot write "},
      {"export-codebook d plane 0 1 1e-9",
       "export-codebook: Лучи заданы неверно (шаг больше 0, «до» не меньше «от», θ от 0 до 90°) или их больше 131072 "
       "для 3 антенн."},
      {"export-codebook d plane 0 1 1", "export-codebook: Профиль микросхемы не открыт."},
  };
  // One runner serves all the cases, so they share a directory and script.txt is overwritten each
  // time. Each run is still a new process that begins with the opening table of three antennas,
  // which is why "select 0 5" is told of "a table of 3" whatever the cases before it did.
  ScriptRunner runner;
  for (const BadLine& c : cases) {
    // Calls the runner directly because the Run of ScriptFixture expects status 0. The case is the
    // whole script, which makes its number in the message 1.
    const ScriptRun run = runner.Run(std::string(c.line) + "\n");
    // The same status as for a malformed line or a script file that is not there, so only the
    // message tells these apart. A driver that crashed or did not start would show as -1.
    EXPECT_EQ(run.status, 2) << c.line;
    // The reason must go to the error stream alone; whoever reads the printed results should not
    // find messages among them.
    EXPECT_EQ(run.out, "") << c.line;
    // The error stream is searched line by line because libraries in the driver's process may
    // write lines of their own there, before or after the reason.
    std::istringstream err(run.err);
    std::vector<std::string> lines;
    for (std::string line; std::getline(err, line);) lines.push_back(line);
    // A whole line has to match. Looking for the text anywhere in the stream would accept "cannot
    // write " in front of any file name, so the empty-name case would prove nothing. getline keeps
    // the space at the end of that line, which the comparison needs.
    EXPECT_NE(std::find(lines.begin(), lines.end(), std::string("line 1: ") + c.why), lines.end())
        << c.line << ": " << run.err;
  }
}

}  // namespace
