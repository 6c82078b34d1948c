/*
 * Checks that text crosses between Qt strings and CP1251 in both directions, and that a character
 * without a CP1251 form becomes one question mark.
 */
#include "ui/qt_text.h"

#include <gtest/gtest.h>

#include "core/cp1251.h"

TEST(QtText, CrossesTheBoundaryBothWays) {
  const struct {
    const char* Utf8;
    const char* BackUtf8;
  } cases[] = {
      {"", ""}, {"1.5;-2;0", "1.5;-2;0"}, {"Фаза", "Фаза"}, {"№ €", "№ €"},
      {"☺ 中", "? ?"},  // no CP1251 form
  };
  for (const auto& c : cases) {
    const QString shown = QString::fromUtf8(c.Utf8);
    EXPECT_EQ(FromQString(shown), Cp1251FromUtf8(c.BackUtf8)) << c.Utf8;
  }
  EXPECT_EQ(ToQString(Cp1251FromUtf8("Кол.")), QString::fromUtf8("Кол."));
}
