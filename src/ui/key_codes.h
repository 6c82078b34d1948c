// Key codes as the network sees them: the Windows virtual key numbers.
#pragma once

enum : int {
  vk_tab = 9,
  vk_return = 13,
  vk_escape = 27,
  vk_up = 38,
  vk_down = 40,
};

// 0 for keys without a code of their own.
int VirtualKeyCode(int qt_key);
