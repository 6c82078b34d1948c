/*
 * Checks that an antenna's amplitude, on/off state and calibration go into the cells of layout
 * rows and come back as the same doubles. PutExcitationCells fills the rows, LayoutFileBytes or
 * LayoutText writes them, and ReadLayoutBytes with ExcitationOfRows takes the way back. A layout
 * whose drives are all at their defaults must come out with the three plain columns.
 */
#include "analysis/layout_files/layout_excitation.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "analysis/layout_files/layout_encoding.h"
#include "analysis/layout_files/layout_reader.h"
#include "analysis/layout_files/layout_writer.h"
#include "core/cp1251.h"

namespace {

const TLayoutRows kTable = {{"-0.6666", "0", "239.976"}, {"0", "0", "0"}, {"0.6666", "0", "-239.976"}};

// Bit for bit, so that -0 and 0 differ.
void ExpectSame(const std::vector<AntennaExcitation>& got, const std::vector<AntennaExcitation>& want) {
  // Ends this helper on a size mismatch, before the loop could index past the shorter list; the
  // calling test goes on.
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(std::bit_cast<uint64_t>(got[i].Amplitude), std::bit_cast<uint64_t>(want[i].Amplitude))
        << i << ": " << got[i].Amplitude << " " << want[i].Amplitude;
    EXPECT_EQ(got[i].On, want[i].On) << i;
    EXPECT_EQ(std::bit_cast<uint64_t>(got[i].CalibrationDeg), std::bit_cast<uint64_t>(want[i].CalibrationDeg))
        << i << ": " << got[i].CalibrationDeg << " " << want[i].CalibrationDeg;
  }
}

TEST(LayoutExcitation, DefaultDrivesLeaveTheTextAsItWas) {
  TLayoutRows rows = kTable;
  PutExcitationCells(rows, std::vector<AntennaExcitation>(3));
  EXPECT_EQ(LayoutFileBytes(rows), "-0.6666;0;239.976\n0;0;0\n0.6666;0;-239.976\n");
  // An empty list stands for no drives and must leave the rows equal to the table too.
  PutExcitationCells(rows, {});
  EXPECT_EQ(rows, kTable);
  ExpectSame(ExcitationOfRows(kTable), std::vector<AntennaExcitation>(3));
}

TEST(LayoutExcitation, OneDriveGivesEveryRowItsCells) {
  TLayoutRows rows = kTable;
  // Two drives for three rows: the third row gets the defaults, written as 1;1;0. One antenna off
  // its defaults is enough to give every row six cells.
  PutExcitationCells(rows, {{}, {0.5, false, -12.5}});
  EXPECT_EQ(LayoutFileBytes(rows), "-0.6666;0;239.976;1;1;0\n0;0;0;0.5;0;-12.5\n0.6666;0;-239.976;1;1;0\n");
  EXPECT_EQ(LayoutText(rows, '\t'), "-0.6666\t0\t239.976\t1\t1\t0\n0\t0\t0\t0.5\t0\t-12.5\n"
                                    "0.6666\t0\t-239.976\t1\t1\t0\n");
}

// Odd values: thirds and sevenths, the smallest double and the largest amplitude a layout
// takes, negative zero, the calibrations at a turn either way, an antenna off with its
// amplitude kept.
TEST(LayoutExcitation, FileAndClipboardGiveBackTheSameNumbers) {
  const double tiny = std::numeric_limits<double>::denorm_min();
  const double huge = 1e6;
  const std::vector<AntennaExcitation> antennas = {
      {1.0 / 3.0, true, -0.0},
      {0.1, false, 1.0 / 7.0},
      {tiny, true, 359.99999999999994},
      {huge, true, -360.0},
      {0.0, false, 1e-300},
      {123456.78901234567, true, std::nextafter(45.0, 46.0)},
      {1.0, false, 0.0},
  };
  TLayoutRows rows(antennas.size(), TLayoutRow{"1", "2", "3"});
  PutExcitationCells(rows, antennas);

  const TLayoutReading file = ReadLayoutBytes(LayoutFileBytes(rows));
  ASSERT_TRUE(file.Ok()) << file.Line << ": " << file.LineText;
  EXPECT_EQ(file.Rows, rows);
  // The cells must carry enough digits to restore each double exactly, which can take 17
  // significant ones.
  ExpectSame(ExcitationOfRows(file.Rows), antennas);

  const TLayoutReading clipboard = ReadLayoutBytes(Utf8FromCp1251(LayoutText(rows, '\t')));
  ASSERT_TRUE(clipboard.Ok());
  ExpectSame(ExcitationOfRows(clipboard.Rows), antennas);

  // Saved again, the file is the same bytes.
  TLayoutRows again = file.Rows;
  PutExcitationCells(again, ExcitationOfRows(file.Rows));
  EXPECT_EQ(LayoutFileBytes(again), LayoutFileBytes(rows));
}

TEST(LayoutExcitation, EmptyCellsAndTypedTextsRead) {
  // An empty or absent cell takes its default: amplitude 1, on, calibration 0. So 1;2;3;;0 is
  // amplitude 1 and off, 4;5;6;0,25 is 0.25 and on, and the last row gives 2, on and 10 degrees.
  const TLayoutReading reading = ReadLayout("1;2;3;;0\n4;5;6;0,25\n7;8;9;;;-90\n10;11;12;+2;1.0;1e1\n");
  ASSERT_TRUE(reading.Ok());
  ExpectSame(ExcitationOfRows(reading.Rows),
             {{1.0, false, 0.0}, {0.25, true, 0.0}, {1.0, true, -90.0}, {2.0, true, 10.0}});
}

}  // namespace
