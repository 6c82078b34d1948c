// Runs arbitrary bytes as a formula of a formula element whose arguments are a number, the
// incoming chain, a string, an array handle, a matrix handle and a point answering calls and
// names; a second element reads the first one's result, failure marker included.
#include <cstddef>
#include <cstdint>

#include "core/handles.h"
#include "expr/mathparse.h"

namespace {

struct Source {
  TData value;
  void Answer(TData& data) { data = value; }
};

struct List {
  TArrayHandleRec handle = MakeArrayHandle(this, nullptr, &Get, &Count, nullptr);
  static bool Get(void*, TData& index, TData& value) {
    const int32_t i = AsIndex(index);
    if (i < 0 || i >= 3) return false;
    static const char* const lines[] = {"1.5", "x", "-2e3"};
    SetString(value, lines[i]);
    return true;
  }
  static int32_t Count(void*) { return 3; }
  void Answer(TData& data) { SetArray(data, &handle); }
};

struct Grid {
  TMatrixHandleRec handle{this, nullptr, &Get, nullptr, nullptr};
  static void Get(void*, int32_t column, int32_t row, TData& value) {
    if (column >= 0 && column < 3 && row >= 0 && row < 2) SetReal(value, column * 10.0 + row);
  }
  void Answer(TData& data) { SetMatrix(data, &handle); }
};

// Answers the sum of the chain's values, or null for an odd number of values.
struct Responder {
  void Answer(TData& data) {
    double sum = 0;
    int count = 0;
    for (const TData* node = &data; node != nullptr; node = node->Next, ++count)
      sum += AsReal(*node);
    if (count % 2 != 0 && count > 1)
      SetNull(data);
    else
      SetReal(data, sum);
  }
};

struct Sink {
  void Take(TData&) {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  if (size == 0) return 0;
  const uint8_t options = bytes[0];
  const TString formula(reinterpret_cast<const char*>(bytes + 1), size - 1);
  EnableLinks();

  Source number{MakeReal(2.5)};
  Source text{MakeString("0.75")};
  List list;
  Grid grid;
  Responder responder;
  Sink sink;

  THIMathParse first;
  first.SetArgumentCount(6);
  first.SetFormula(formula);
  first.RealOutput = options & 1;
  first.SetStartValue(options >> 4);
  first.SetDegrees((options & 2) != 0);
  first.NamePoint = (options >> 2) & 3 ? 6 : 0;
  first.Argument[0] = MakeLink<&Source::Answer>(0, &number);
  first.Argument[2] = MakeLink<&Source::Answer>(0, &text);
  first.Argument[3] = MakeLink<&List::Answer>(0, &list);
  first.Argument[4] = MakeLink<&Grid::Answer>(0, &grid);
  first.Argument[5] = MakeLink<&Responder::Answer>(0, &responder);
  first.Computed = MakeLink<&Sink::Take>(0, &sink);
  if (options & 8) first.Failed = MakeLink<&Sink::Take>(0, &sink);

  THIMathParse second;
  second.SetArgumentCount(1);
  second.SetFormula("%1 * 2 + %0");
  second.RealOutput = 1;
  second.SetStartValue(0);
  second.Argument[0] = MakeLink<&THIMathParse::LastResult>(0, &first);

  const TLinkRec calculate_first = MakeLink<&THIMathParse::Calculate>(0, &first);
  const TLinkRec calculate_second = MakeLink<&THIMathParse::Calculate>(0, &second);
  TData tail = MakeString("7");
  for (int round = 0; round < 2; ++round) {
    TData incoming = MakeInteger(-3);
    incoming.Next = &tail;
    FireEvent(calculate_first, incoming);
    TData none;
    FireEvent(calculate_second, none);
  }
  return 0;
}
