#include "core/fonts.h"

#include "core/platform.h"

TFontRec MakeFontRec(const TString& name, uint8_t size, uint8_t style, uint32_t color,
                     uint8_t charset) {
  return TFontRec{name, size, style, color, charset};
}

int FontHeight(int points) {
  static int dpi = 0;  // read once for the life of the process
  if (dpi == 0) dpi = CurrentPlatform().ScreenDpi();
  return -((points * dpi + 36) / 72);
}
