// Creating the computation elements with the settings the program's networks give them.
#pragma once

#include <memory>

#include "core/data.h"
#include "core/fonts.h"
#include "elements/arithmetic.h"
#include "elements/flow.h"
#include "elements/lists.h"
#include "elements/strings.h"
#include "expr/mathparse.h"

// The program's colours (Windows colour values, red in the low byte) and its control font.
// The range points are drawn in the plot's background colour to stay invisible, so both use
// one constant.
inline constexpr uint32_t kPlotBackground = 12639424;  // red 192, green 220, blue 192
inline constexpr uint32_t kSilver = 12632256;          // the grid
inline constexpr uint32_t kPureBlue = 16711680;        // labels and the pattern line
inline constexpr uint32_t kAxisGreen = 32768;          // red 0, green 128, blue 0
inline TFontRec ProgramFont() { return MakeFontRec("MS Sans Serif", 8, 0, 0, 1); }

// Every arithmetic element of the program delivers reals and starts from 0.
std::unique_ptr<THIMath> NewMath(uint8_t operation, bool degrees, double left_default = 0.0,
                                 double right_default = 0.0);
// Every formula element of the program delivers reals, starts from 0 and uses radians.
std::unique_ptr<THIMathParse> NewFormula(int32_t argument_count, const char* formula);
std::unique_ptr<THIIf_else> NewTest(uint8_t comparison, const TData& right_default);
std::unique_ptr<THIHub> NewHub(uint8_t outputs);
std::unique_ptr<THIArrayEnum> NewWalker();
std::unique_ptr<THIMultiStrPart> NewPartSplitter(uint16_t count);
std::unique_ptr<THIMemory> NewMemory(const TData& initial);
std::unique_ptr<THIFormatStr> NewFormatter(int32_t count, const TString& text_template);
std::unique_ptr<THIFor> NewLoop(int32_t from, int32_t to, uint8_t include_to);
std::unique_ptr<THIStrList> NewStrList(const char* file_name, const TString& lines);
