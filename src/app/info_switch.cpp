/*
 * Compares the first argument with a fixed switch, checking argc first so argv[1] exists.
 */
#include "app/info_switch.h"

#include <cstring>

#include "core/cp1251.h"

bool ShowInfoIfAsked(int argc, const char* const* argv, Platform& platform) {
  if (argc < 2 || std::strcmp(argv[1], "/ih") != 0) return false;
  platform.ShowMessage(Cp1251FromUtf8("Сделано в Tornavex."), "Tornavex Info");
  return true;
}
