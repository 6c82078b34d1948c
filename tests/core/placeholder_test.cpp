/*
 * Checks that the real 0.5 is written as "0.5".
 */
#include <gtest/gtest.h>
#include "core/data.h"
TEST(Placeholder, Builds) { EXPECT_EQ(AsString(MakeReal(0.5)), "0.5"); }
