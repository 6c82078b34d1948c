/*
 * Pins the exact text the writer gives for files, the clipboard and a single row, then reads both
 * separators' output back through ReadLayout, so that writer and reader keep to one format.
 */
#include "analysis/layout_files/layout_writer.h"

#include <gtest/gtest.h>

#include "analysis/layout_files/layout_encoding.h"
#include "analysis/layout_files/layout_reader.h"
#include "core/cp1251.h"

namespace {

const TLayoutRows kRows = {{"-0.6666", "0", "239.976"}, {"1.5", "-2", "0"}};

TEST(LayoutWriter, FileIsOneUtf8LineARowWithSemicolons) {
  EXPECT_EQ(LayoutFileBytes(kRows), "-0.6666;0;239.976\n1.5;-2;0\n");
  EXPECT_EQ(LayoutFileBytes({}), "");
  // Cells hold CP1251 text, so Ф leaves as two UTF-8 bytes; an empty cell keeps its separators.
  EXPECT_EQ(LayoutFileBytes({{Cp1251FromUtf8("Ф"), "", "1"}}), "\xD0\xA4;;1\n");
}

TEST(LayoutWriter, ClipboardTextSeparatesCellsWithTabs) {
  EXPECT_EQ(LayoutText(kRows, '\t'), "-0.6666\t0\t239.976\n1.5\t-2\t0\n");
  EXPECT_EQ(RowText(kRows[1]), "1.5;-2;0");
}

TEST(LayoutWriter, WrittenRowsReadBackUnchanged) {
  EXPECT_EQ(ReadLayout(LayoutTextFromBytes(LayoutFileBytes(kRows))).Rows, kRows);
  EXPECT_EQ(ReadLayout(LayoutText(kRows, '\t')).Rows, kRows);
}

}  // namespace
