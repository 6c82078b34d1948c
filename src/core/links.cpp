#include "core/links.h"

#include <utility>
#include <vector>

namespace {

struct StartEntry {
  TStartHandler handler;
  void* object;
};

// Process-wide by nature, as the link switch is: every element of every scheme shares them.
bool started = false;
std::vector<StartEntry>& StartList() {
  static std::vector<StartEntry> list;
  return list;
}

}  // namespace

void AddStartHandler(TStartHandler handler, void* object) {
  StartList().push_back({handler, object});
}

void RunStartList() {
  auto& list = StartList();
  // Handlers may register more handlers; the length is read again before each call.
  for (size_t i = 0; i < list.size(); ++i) {
    const StartEntry entry = list[i];
    entry.handler(entry.object);
  }
  list.clear();
  started = true;
}

bool StartedFlag() { return started; }
void SetStartedFlag(bool value) { started = value; }
