/*
 * Creates each computation element with the settings the networks share, so that a network states
 * only what differs. The functions return elements without links; the caller owns them and
 * connects their points afterwards.
 */
#include "scheme/element_settings.h"

// The two defaults are the operands' preset values, and degrees selects the angle unit, which
// formula elements do not offer.
std::unique_ptr<THIMath> NewMath(uint8_t operation, bool degrees, double left_default,
                                 double right_default) {
  auto math = std::make_unique<THIMath>();
  math->Operation = operation;
  math->LeftDefault = left_default;
  math->RightDefault = right_default;
  math->RealOutput = 1;
  math->SetStartValue(0.0);
  math->SetDegrees(degrees);
  return math;
}

// argument_count must reach the highest %n in the formula: "cos(%1*%2)*%3" needs 3. The links
// count from 0, so %1 is Argument[0].
std::unique_ptr<THIMathParse> NewFormula(int32_t argument_count, const char* formula) {
  auto parse = std::make_unique<THIMathParse>();
  parse->SetArgumentCount(argument_count);
  parse->SetFormula(formula);
  parse->RealOutput = 1;
  parse->SetStartValue(0.0);
  parse->SetDegrees(false);
  parse->NamePoint = 0;
  return parse;
}

std::unique_ptr<THIIf_else> NewTest(uint8_t comparison, const TData& right_default) {
  auto test = std::make_unique<THIIf_else>();
  test->Comparison = comparison;
  test->RightDefault = right_default;
  return test;
}

std::unique_ptr<THIHub> NewHub(uint8_t outputs) {
  auto hub = std::make_unique<THIHub>();
  hub->SetOutCount(outputs);
  return hub;
}

std::unique_ptr<THIArrayEnum> NewWalker() {
  auto walker = std::make_unique<THIArrayEnum>();
  walker->Backward = 0;
  return walker;
}

// Fields are parted by ";", the separator of the table's rows, and count says how many parts can
// be read by index, starting from 0.
std::unique_ptr<THIMultiStrPart> NewPartSplitter(uint16_t count) {
  auto splitter = std::make_unique<THIMultiStrPart>();
  splitter->Delimiter = ";";
  splitter->SkipCount = 0;
  splitter->SetCount(count);
  return splitter;
}

std::unique_ptr<THIMemory> NewMemory(const TData& initial) {
  auto memory = std::make_unique<THIMemory>();
  memory->SetDefault(initial);
  return memory;
}

// Unlike a formula's arguments, the links here count from 1: %1 in the template is Arg[1].
std::unique_ptr<THIFormatStr> NewFormatter(int32_t count, const TString& text_template) {
  auto formatter = std::make_unique<THIFormatStr>();
  formatter->SetCount(count);
  formatter->Template = text_template;
  return formatter;
}

// The step is fixed at 1. With include_to 0 the end value is left out, so from 0 to 4 gives 0, 1,
// 2, 3.
std::unique_ptr<THIFor> NewLoop(int32_t from, int32_t to, uint8_t include_to) {
  auto loop = std::make_unique<THIFor>();
  loop->FromDefault = from;
  loop->ToDefault = to;
  loop->Step = 1;
  loop->IncludeTo = include_to;
  loop->UseIncoming = 0;
  return loop;
}

// All the lines come in one string, parted by "\r\n".
std::unique_ptr<THIStrList> NewStrList(const char* file_name, const TString& lines) {
  auto list = std::make_unique<THIStrList>();
  list->FileNameDefault = file_name;
  list->SetLines(lines);
  return list;
}
