/*
 * Maps a Qt key to its virtual key number: letters and digits unchanged, function keys by offset,
 * the others by a table search.
 */
#include "ui/key_codes.h"

#include <Qt>
#include <utility>

namespace {

// Several Qt keys may share a code: Backtab, which Qt reports for Shift+Tab, gives the Tab code,
// and the keypad's Enter gives that of Return.
constexpr std::pair<int, int> kNamedKeys[] = {
    {Qt::Key_Backspace, 8}, {Qt::Key_Tab, vk_tab},        {Qt::Key_Backtab, vk_tab},
    {Qt::Key_Return, vk_return}, {Qt::Key_Enter, vk_return}, {Qt::Key_Shift, 16},
    {Qt::Key_Control, 17},  {Qt::Key_Alt, 18},            {Qt::Key_Pause, 19},
    {Qt::Key_CapsLock, 20}, {Qt::Key_Escape, vk_escape},  {Qt::Key_Space, 32},
    {Qt::Key_PageUp, 33},   {Qt::Key_PageDown, 34},       {Qt::Key_End, 35},
    {Qt::Key_Home, 36},     {Qt::Key_Left, 37},           {Qt::Key_Up, vk_up},
    {Qt::Key_Right, 39},    {Qt::Key_Down, vk_down},      {Qt::Key_Insert, 45},
    {Qt::Key_Delete, 46},
};

constexpr int kFirstFunctionCode = 112;  // F1

}  // namespace

int VirtualKeyCode(int qt_key) {
  if ((qt_key >= Qt::Key_A && qt_key <= Qt::Key_Z) || (qt_key >= Qt::Key_0 && qt_key <= Qt::Key_9))
    return qt_key;  // Qt's codes for these are already the upper-case ASCII ones
  // Both ranges run without gaps, so the offset carries over: F5 is 112 + 4 = 116.
  if (qt_key >= Qt::Key_F1 && qt_key <= Qt::Key_F24) return kFirstFunctionCode + (qt_key - Qt::Key_F1);
  for (const auto& [key, code] : kNamedKeys)
    if (key == qt_key) return code;
  return 0;
}
