/*
 * Drives the main window from mouse, keyboard, direct steering and timer ticks, then checks the
 * antenna table, count caption, plot series, messages and exported file. Steering turns the
 * antenna positions into phases in the table's third column and a pattern on the plot, while
 * saving writes phases for all 360 directions to "Circle.txt". Every test begins with a newly
 * built scheme and its own working directory, so none depends on what another left behind.
 */
#include <cmath>

#include "scheme/program_fixture.h"

namespace {

double Radius(const TPointRec& point) { return std::hypot(point.X, point.Y); }

TEST_F(ProgramTest, StartsWithTheDefaultAntennasAndTheirCount) {
  EXPECT_EQ(Rows(), (std::vector<std::string>{"-0.6666;0;0", "0;0;0", "0.6666;0;0"}));
  EXPECT_EQ(CountCaption(), Cp1251FromUtf8("3  антенны"));
  EXPECT_TRUE(Pattern().empty()) << "no pattern before a direction is chosen";
  EXPECT_EQ(scheme_->PlotWindow().RangeMinX(), -10.0);
  EXPECT_EQ(scheme_->PlotWindow().RangeMaxX(), 10.0);
  EXPECT_TRUE(Window()->isVisible());
}

TEST_F(ProgramTest, SteeringToZeroWritesPhasesAndDrawsTheLobe) {
  Steer(0);
  // At 0 degrees the cosine is 1, so X = -0.6666 gives 0.6666 * 360 = 239.976. That is under a
  // full turn and stays as it is; the antenna at the origin gets 0 and the opposite one the
  // negated value.
  EXPECT_EQ(Phase(0), "239.976");
  EXPECT_EQ(Phase(1), "0");
  EXPECT_EQ(Phase(2), "-239.976");
  // Directions 0 to 360 inclusive: the last point repeats the first.
  ASSERT_EQ(Pattern().size(), 361u);
  EXPECT_NEAR(Pattern()[0].X, 10.0, 1e-9);
  EXPECT_NEAR(Pattern()[0].Y, 0.0, 1e-9);
  EXPECT_NEAR(Pattern()[360].X, Pattern()[0].X, 1e-9) << "the curve closes";
  for (const TPointRec& point : Pattern()) EXPECT_LE(Radius(point), 10.0 + 1e-9);
}

TEST_F(ProgramTest, ClickOnThePlotSteersTowardsThePoint) {
  THIPlotter& plot = scheme_->PlotWindow();
  const TPlotMap map = plot.Map();
  const QPoint at(map.PixelX(-1.0), map.PixelY(-1.0));
  QTest::mousePress(plot.Widget(), Qt::LeftButton, Qt::NoModifier, at);
  QTest::mouseRelease(plot.Widget(), Qt::LeftButton, Qt::NoModifier, at);
  ASSERT_EQ(Pattern().size(), 361u);
  // The pixel under (-1, -1) holds a value a little off it: steer to that value's angle.
  const double x = plot.ValueAtX(at.x()), y = plot.ValueAtY(at.y());
  // atan2 returns about -135 degrees for this point, and adding 360 brings it to 225.
  const double theta = std::atan2(y, x) * 180.0 / M_PI + 360.0;
  EXPECT_NEAR(theta, 225.0, 1.0);
  // fmod keeps the sign of its first argument, so the phase near 225 degrees is about -169.7, not
  // its positive equivalent.
  const double expected = std::fmod(0.6666 * std::cos(theta * M_PI / 180.0) * 360.0, 360.0);
  EXPECT_NEAR(AsReal(MakeString(Phase(0))), expected, 1e-6);
  EXPECT_NEAR(AsReal(MakeString(Phase(2))), -expected, 1e-6);
  // The red cursor line keeps its segment from the origin to the pointer.
  bool cursor_found = false;
  // The line is recognised by colour and point count, so its place among the series doesn't
  // matter.
  for (int i = 0; i < plot.SeriesCount(); ++i)
    if (plot.Series(i)->SeriesColor == 255 && plot.Series(i)->PointCount() == 2) cursor_found = true;
  EXPECT_TRUE(cursor_found);
}

TEST_F(ProgramTest, OneAntennaAtTheOriginGivesACircle) {
  ReplaceRows({"0;0;0"});
  Steer(123);
  ASSERT_EQ(Pattern().size(), 361u);
  // A single antenna has nothing to interfere with, so the pattern has the full radius of 10
  // whatever the steering direction.
  for (const TPointRec& point : Pattern()) EXPECT_NEAR(Radius(point), 10.0, 1e-9);
}

TEST_F(ProgramTest, EmptyTableLeavesThePatternEmpty) {
  ReplaceRows({});
  Steer(10);
  EXPECT_TRUE(Pattern().empty());
  EXPECT_TRUE(messages_.empty());
}

TEST_F(ProgramTest, SaveWritesThePhaseTable) {
  Click("saveButton");
  const std::vector<std::string> lines = ReadLines("Circle.txt");
  // Three heading lines (names, X, Y) come before the directions, so direction d is at index 3 + d
  // and 359 is the last, at 362.
  ASSERT_EQ(lines.size(), 363u);
  EXPECT_EQ(lines[0], Cp1251FromUtf8(";Ант0;Ант1;Ант2"));
  EXPECT_EQ(lines[1], ";-0.6666;0;0.6666");
  EXPECT_EQ(lines[2], ";0;0;0");
  EXPECT_EQ(lines[3], "0;239.976;0;-239.976");
  EXPECT_EQ(lines[362].substr(0, 10), "359;239.93");
  // The search from position 4 skips "359;" and finds the separator after the first phase. The
  // middle zero and the negative third phase must start exactly there.
  EXPECT_EQ(lines[362].find(";0;-239.93"), lines[362].find(';', 4));
  Click("saveButton");
  EXPECT_EQ(ReadLines("Circle.txt"), lines) << "two exports give the same file";
}

// The steering phase of the default antenna at X = -0.6666, as the formula computes it: the X
// text read by the system's own reading, cosine and sine of the direction in degrees, and
// frac(v, 360) = (v / 360 - trunc(v / 360)) * 360.
double OuterPhase(int degrees) {
  const double x = AsReal(MakeString("-0.6666"));
  const double c = std::cos(degrees * 0.017453292519943295);
  const double s = std::sin(degrees * 0.017453292519943295);
  const double turns = ((-x) * c - 0.0 * s) * 360 / 360;
  return (turns - std::trunc(turns)) * 360;
}

TEST_F(ProgramTest, PhasesInTheTableAndTheFileAreTheRoundedExactValues) {
  Click("saveButton");
  const std::vector<std::string> lines = ReadLines("Circle.txt");
  ASSERT_EQ(lines.size(), 363u);
  EXPECT_EQ(lines[80], "77;53.9828542172233;0;-53.9828542172233");
  for (int degrees = 0; degrees < 360; ++degrees) {
    const std::string phase = RealToText(OuterPhase(degrees));
    const std::string row = std::to_string(degrees) + ";" + phase + ";0;";
    // Only the start of the row is compared, up to the middle antenna's zero.
    EXPECT_EQ(lines[3 + degrees].substr(0, row.size()), row);
    Steer(degrees);
    EXPECT_EQ(Phase(0), phase) << degrees;
  }
}

TEST_F(ProgramTest, SaveOfAnEmptyTableAndOfTextRows) {
  ReplaceRows({});
  Click("saveButton");
  std::vector<std::string> lines = ReadLines("Circle.txt");
  ASSERT_EQ(lines.size(), 363u);
  // Without antennas the name line is empty and each direction row holds just its number.
  EXPECT_EQ(lines[0], "");
  EXPECT_EQ(lines[3], "0");
  EXPECT_EQ(lines[362], "359");

  ReplaceRows({"a;b;c"});
  Click("saveButton");
  lines = ReadLines("Circle.txt");
  // Text that isn't a number is exported as it stands in the X and Y lines, but yields a phase of
  // 0.
  EXPECT_EQ(lines[1], ";a");
  EXPECT_EQ(lines[2], ";b");
  EXPECT_EQ(lines[3], "0;0");
}

TEST_F(ProgramTest, TypedAntennaIsFilteredAndAppended) {
  Type("leftField", "1,5");
  Enter("leftField");
  // Return in the left field only moves on to the right one; Return there appends the row.
  EXPECT_TRUE(Find<QLineEdit>("rightField")->hasFocus());
  Type("rightField", "-2x");
  Enter("rightField");
  EXPECT_EQ(Rows().back(), "1.5;-2;0");
  EXPECT_EQ(CountCaption(), Cp1251FromUtf8("4  антенны"));
  QLineEdit* left = Find<QLineEdit>("leftField");
  EXPECT_TRUE(left->hasFocus());
  // The old text is left selected, so the next typed value replaces it.
  EXPECT_EQ(left->selectedText(), left->text());
}

TEST_F(ProgramTest, RingOfFourWithSpacingOne) {
  // The click lands near the left edge, where the box is drawn, in case the widget is wider than
  // its contents.
  QTest::mouseClick(Find<QCheckBox>("ringCheckBox"), Qt::LeftButton, Qt::NoModifier, QPoint(5, 10));
  EXPECT_EQ(FromQString(Find<QLabel>("leftCaption")->text()), Cp1251FromUtf8("Кол."));
  EXPECT_EQ(FromQString(Find<QLabel>("rightCaption")->text()), "L");
  Type("leftField", "4");
  Type("rightField", "1");
  Enter("rightField");
  const std::vector<std::string> rows = Rows();
  ASSERT_EQ(rows.size(), 7u);
  // Four points with neighbours 1 apart lie on a circle of radius 1 / (2 * sin 45°) = 0.7071,
  // starting on the positive X axis and going counterclockwise.
  const double expected[4][2] = {{0.7071, 0}, {0, 0.7071}, {-0.7071, 0}, {0, -0.7071}};
  for (int i = 0; i < 4; ++i) {
    const StringTableModel& model = Table().Model();
    // The ring is appended after the three default antennas, so its rows are 3 to 6.
    EXPECT_NEAR(AsReal(MakeString(model.Cell(3 + i, 0))), expected[i][0], 1e-4);
    EXPECT_NEAR(AsReal(MakeString(model.Cell(3 + i, 1))), expected[i][1], 1e-4);
    EXPECT_EQ(model.Cell(3 + i, 2), "0");
  }
  EXPECT_EQ(CountCaption(), Cp1251FromUtf8("7  антенн"));
}

TEST_F(ProgramTest, RingOfZeroReportsTheFormulaFailureAndAddsNothing) {
  QTest::mouseClick(Find<QCheckBox>("ringCheckBox"), Qt::LeftButton, Qt::NoModifier, QPoint(5, 10));
  Type("leftField", "0");
  Enter("rightField");
  EXPECT_EQ(Rows().size(), 3u);
  ASSERT_EQ(messages_.size(), 1u);
  // A match at position 0 means the message starts with this caption; the rest of its wording is
  // left open.
  EXPECT_EQ(messages_[0].rfind("String-Debug: ", 0), 0u) << messages_[0];
}

TEST_F(ProgramTest, ClearResetsFieldsTableLabelPlotAndRotation) {
  Type("leftField", "5");
  Click("plotButton");
  Click("rotateButton");
  EXPECT_TRUE(scheme_->RotationTimer().Enabled());
  Click("clearButton");
  EXPECT_EQ(Find<QLineEdit>("leftField")->text(), "0");
  EXPECT_EQ(Find<QLineEdit>("rightField")->text(), "0");
  EXPECT_TRUE(Rows().empty());
  EXPECT_EQ(CountCaption(), Cp1251FromUtf8("0  антенн"));
  EXPECT_FALSE(scheme_->RotationTimer().Enabled());
  THIPlotter& plot = scheme_->PlotWindow();
  int points = 0;
  // Summing over all the series makes the check independent of which of them holds the points.
  for (int i = 0; i < plot.SeriesCount(); ++i) points += plot.Series(i)->PointCount();
  EXPECT_EQ(points, 4) << "only the invisible range points come back";
}

TEST_F(ProgramTest, PlotButtonMarksEveryAntenna) {
  Click("plotButton");
  THIPlotter& plot = scheme_->PlotWindow();
  // Stops the test before Series(3) is used on a shorter list.
  ASSERT_GE(plot.SeriesCount(), 4);
  // Range points, two axes, then the antenna points.
  EXPECT_EQ(plot.Series(3)->PointCount(), 3);
  EXPECT_NEAR(plot.Series(3)->Points[0].X, -0.6666, 1e-12);
}

TEST_F(ProgramTest, RotationTicksSteerOneDegreeFurther) {
  Click("rotateButton");
  // Ticks are delivered by hand, so the result doesn't depend on elapsed time: three of them must
  // leave the same table as steering straight to 3 degrees.
  for (int tick = 0; tick < 3; ++tick) scheme_->RotationTimer().HandleTick();
  std::vector<std::string> after_ticks = Rows();
  Steer(3);
  EXPECT_EQ(Rows(), after_ticks);
  Click("clearButton");
  EXPECT_FALSE(scheme_->RotationTimer().Enabled());
}

}  // namespace

namespace {

TEST_F(ProgramTest, FailedSaveTellsTheUserAndKeepsTheOldFile) {
  const QString path = QDir(work_dir_.path()).filePath("Circle.txt");
  {
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old table\r\n");
  }
  QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
  Click("saveButton");
  EXPECT_EQ(ReadLines("Circle.txt"), std::vector<std::string>{"old table"});
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_EQ(messages_[0],
            "Tornavex: Не удалось сохранить файл 'Circle.txt': нет доступа.\r\nПрежний файл не изменён.");
  // No partly written helper file may remain beside the old one.
  EXPECT_FALSE(QFile::exists(path + ".saving"));

  QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  Click("saveButton");
  EXPECT_EQ(ReadLines("Circle.txt").size(), 363u) << "writable again: saved";
  // Still the one message from the failed attempt: a successful save adds none.
  EXPECT_EQ(messages_.size(), 1u);
}

}  // namespace

namespace {

TEST_F(ProgramTest, WindowKeepsAMinimumSize) {
  // Both sizes are below the minimum, so the window has to refuse them.
  Window()->resize(100, 50);
  EXPECT_GE(Window()->width(), 431);
  EXPECT_GE(Window()->height(), 240);
}

}  // namespace
