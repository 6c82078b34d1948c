// The driver end to end: scripts in, printed text and written files out.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QStringList>
#include <QXmlStreamReader>
#include <cmath>
#include <string>
#include <vector>

#include "script_run.h"

namespace {

using Lines = std::vector<std::string>;

constexpr double kPi = 3.14159265358979323846;

// The phase that steers an antenna at (x, y) towards the direction, reduced into -360..360.
double SteeringPhase(double x, double y, double degrees) {
  const double a = degrees * kPi / 180.0;
  return std::fmod((-x * std::cos(a) - y * std::sin(a)) * 360.0, 360.0);
}

double PhaseOfRow(const std::string& row) { return std::stod(row.substr(row.rfind(';') + 1)); }

class ScriptTest : public ScriptFixture {};

TEST_F(ScriptTest, StartsWithThreeAntennasAndTheRangePoints) {
  const ScriptRun run = Run(
      "# the window as it opens\n"
      "\n"
      "print table\nprint count\nprint fields\nprint series\nprint range\nprint pattern\n");
  EXPECT_EQ(run.Lines(), (Lines{"-0.6666;0;0", "0;0;0", "0.6666;0;0", "3  антенны",
                                "left X|0", "right Y|0", "ring 0",
                                "points 12639424 4", "axis 32768 0", "axis 32768 0",
                                "points 0 0", "lines 255 0", "lines 16711680 0",
                                "-10;10;-10;10"}));
}

TEST_F(ScriptTest, TypedAntennaIsAddedThroughTheNumberFilter) {
  const ScriptRun run = Run(
      "type left 1.5\nenter left\ntype right 2\nenter right\n"
      "print table\nprint count\nprint fields\n");
  EXPECT_EQ(run.Lines(), (Lines{"-0.6666;0;0", "0;0;0", "0.6666;0;0", "1.5;2;0", "4  антенны",
                                "left X|1.5", "right Y|2", "ring 0"}));
}

TEST_F(ScriptTest, RingModeChangesCaptionsAndAddsTheRing) {
  const ScriptRun run = Run(
      "click clear\nring on\nring on\nprint fields\n"
      "type left 4\nenter left\ntype right 0.5\nenter right\nprint count\nprint table\n"
      "ring off\nprint fields\n");
  const Lines lines = run.Lines();
  ASSERT_EQ(lines.size(), 11u) << run.out;
  EXPECT_EQ((Lines{lines[0], lines[1], lines[2]}), (Lines{"left Кол.|0", "right L|0", "ring 1"}));
  EXPECT_EQ(lines[3], "4  антенны");
  const double radius = 0.5 / 2 / std::sin(kPi / 4);
  for (int k = 0; k < 4; ++k) {
    const std::string& row = lines[4 + k];
    const size_t first = row.find(';');
    EXPECT_NEAR(std::stod(row.substr(0, first)), radius * std::cos(k * kPi / 2), 1e-12) << row;
    EXPECT_NEAR(std::stod(row.substr(first + 1)), radius * std::sin(k * kPi / 2), 1e-12) << row;
  }
  EXPECT_EQ((Lines{lines[8], lines[9], lines[10]}), (Lines{"left X|4", "right Y|0.5", "ring 0"}));
}

TEST_F(ScriptTest, PlotButtonMarksEveryAntenna) {
  const ScriptRun run = Run("click plot\nprint series\n");
  EXPECT_EQ(run.Lines().at(3), "points 0 3");
}

TEST_F(ScriptTest, ClickAtZeroDegreesSteersAndDrawsThePattern) {
  const ScriptRun run = Run("aim 5 0\nprint table\nprint pattern\nmetrics\n");
  const Lines lines = run.Lines();
  ASSERT_EQ(lines.size(), 3u + 361u + 32u) << run.out;
  EXPECT_EQ((Lines{lines[0], lines[1], lines[2]}),
            (Lines{"-0.6666;0;239.976", "0;0;0", "0.6666;0;-239.976"}));
  EXPECT_EQ(lines[3], "10;0");
  EXPECT_EQ(lines[3 + 361], "peak_direction=0");
  EXPECT_EQ(lines[3 + 362], "peak=10");
}

TEST_F(ScriptTest, ClickInTheThirdQuadrantSteersTowards225Degrees) {
  const ScriptRun run = Run("aim -1 -1\nprint table\n");
  const Lines lines = run.Lines();
  ASSERT_EQ(lines.size(), 3u);
  // The pointer lands on a whole pixel, a fraction of a degree from the exact direction.
  EXPECT_NEAR(PhaseOfRow(lines[0]), SteeringPhase(-0.6666, 0, 225), 1.5);
  EXPECT_NEAR(PhaseOfRow(lines[2]), SteeringPhase(0.6666, 0, 225), 1.5);
  EXPECT_LT(PhaseOfRow(lines[0]), 0.0);
}

TEST_F(ScriptTest, SaveWritesThePhaseTable) {
  const ScriptRun run = Run("click save\nprint messages\n");
  const std::string bytes = runner_.FileBytes("Circle.txt");
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end = bytes.find("\r\n"); end != std::string::npos; end = bytes.find("\r\n", start)) {
    lines.push_back(bytes.substr(start, end - start));
    start = end + 2;
  }
  EXPECT_EQ(start, bytes.size()) << "every line ends with CR LF";
  ASSERT_EQ(lines.size(), 363u);
  EXPECT_EQ(lines[0], ";\xC0\xED\xF2" "0;\xC0\xED\xF2" "1;\xC0\xED\xF2" "2");
  EXPECT_EQ(lines[1], ";-0.6666;0;0.6666");
  EXPECT_EQ(lines[2], ";0;0;0");
  EXPECT_EQ(lines[3], "0;239.976;0;-239.976");
  EXPECT_EQ(lines[362].substr(0, 4), "359;");
}

TEST_F(ScriptTest, ClearEmptiesTableFieldsAndAntennaMarks) {
  const ScriptRun run = Run(
      "type left 7\nclick plot\nclick clear\nprint table\nprint fields\nprint series\n");
  const Lines lines = run.Lines();
  ASSERT_GE(lines.size(), 7u) << run.out;
  EXPECT_EQ((Lines{lines[0], lines[1], lines[2]}), (Lines{"left X|0", "right Y|0", "ring 0"}));
  EXPECT_EQ(lines[6], "points 0 0");
}

TEST_F(ScriptTest, RotationTicksSteerOneDegreeEach) {
  const ScriptRun run = Run("click rotate\nticks 3\nprint table\n");
  const Lines lines = run.Lines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_NEAR(PhaseOfRow(lines[0]), SteeringPhase(-0.6666, 0, 3), 1e-9);
  EXPECT_EQ(lines[1], "0;0;0");
}

TEST_F(ScriptTest, EditReplacesOneCellInPlace) {
  const ScriptRun run = Run("edit 1 0 0.5\nedit 2 2 45\nprint table\n");
  EXPECT_EQ(run.Lines(), (Lines{"-0.6666;0;0", "0.5;0;0", "0.6666;0;45"}));
}

// A middle click at the centre freezes both axes; each notch then scales the vertical range
// about 0 by 0.808 (back: 1.192), one event at a time: a two-notch event would give 6.16.
TEST_F(ScriptTest, WheelSendsOneEventPerNotch) {
  const struct {
    int notches;
    const char* vertical;
  } cases[] = {{1, "-8.08;8.08"}, {2, "-6.52864;6.52864"},
               {6, "-2.78271138359149;2.78271138359149"}, {-2, "-14.20864;14.20864"}};
  const std::string freeze = "plot press 0 0 middle\nplot release 0 0 middle\n";
  for (const auto& c : cases) {
    const std::string notch = c.notches > 0 ? "plot wheel 1\n" : "plot wheel -1\n";
    std::string one_by_one;
    for (int i = 0; i < std::abs(c.notches); ++i) one_by_one += notch;
    const std::string turn = "plot wheel " + std::to_string(c.notches) + "\n";
    const Lines turned = Run(freeze + turn + "print range\n").Lines();
    const Lines stepped = Run(freeze + one_by_one + "print range\n").Lines();
    ASSERT_EQ(turned.size(), 1u) << c.notches;
    EXPECT_EQ(turned, stepped) << c.notches;
    EXPECT_TRUE(turned[0].ends_with(std::string(";") + c.vertical))
        << c.notches << ": " << turned[0];
  }
}

TEST_F(ScriptTest, MalformedLineStopsTheScriptWithItsNumber) {
  const struct {
    const char* line;
  } cases[] = {{"jump"}, {"type middle 3"}, {"ticks -1"}, {"plot press a 1"}, {"aim 1"},
               {"resize 10"}, {"print nothing"}, {"ring maybe"}, {"plot press 1 1 left shift"},
               {"plot wheel 32768"}, {"plot wheel -32768"},
               {"generate circle 3"}, {"generate line 8"}, {"generate grid 4 4 0.5"},
               {"undo 2"}, {"redo x"}, {"key"}};
  for (const auto& c : cases) {
    const ScriptRun run = runner_.Run(std::string("print count\n# note\n") + c.line + "\nprint count\n");
    EXPECT_EQ(run.status, 2) << c.line;
    EXPECT_EQ(run.out, "3  антенны\n") << c.line;
    EXPECT_NE(run.err.find("line 3: "), std::string::npos) << c.line << ": " << run.err;
  }
}

TEST_F(ScriptTest, MissingScriptFileIsAnError) {
  const ScriptRun run = runner_.RunWithArguments({"no-such-script.txt"});
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("no-such-script.txt"), std::string::npos);
}

// Of the pixels of one colour inside an area, the share that lies in a 2 x 2 block of that
// colour aligned on even pixels: all of them when a picture was drawn at half the density and
// enlarged.
double ShareInDoubledBlocks(const QImage& image, QRect area, QRgb color) {
  int pixels = 0, doubled = 0;
  const auto is = [&](int x, int y) { return (image.pixel(x, y) | 0xFF000000) == color; };
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) {
      if (!is(x, y)) continue;
      ++pixels;
      const int bx = x & ~1, by = y & ~1;
      doubled += is(bx, by) && is(bx + 1, by) && is(bx, by + 1) && is(bx + 1, by + 1);
    }
  return pixels == 0 ? 1.0 : static_cast<double>(doubled) / pixels;
}

// With two device pixels per pixel the plot is drawn at that density: a curve one device pixel
// thin and labels with their own fine steps, not the ordinary picture enlarged.
TEST_F(ScriptTest, PlotIsDrawnAtTheScreensPixelDensity) {
  const char* script = "aim 5 5\nsave-plot plot.png\n";
  Run(script);
  const QImage ordinary(QString::fromStdString(runner_.PathOf("plot.png")));
  qputenv("QT_SCALE_FACTOR", "2");
  Run(script);
  qunsetenv("QT_SCALE_FACTOR");
  const QImage dense(QString::fromStdString(runner_.PathOf("plot.png")));
  ASSERT_FALSE(ordinary.isNull());
  // Twice the pixels each way (the platform's window frame is not scaled, so the plot may
  // differ by a pixel or two in size).
  EXPECT_NEAR(dense.width(), 2 * ordinary.width(), 4);
  EXPECT_NEAR(dense.height(), 2 * ordinary.height(), 4);
  const QRgb blue = qRgb(0, 0, 255);  // the pattern line and the labels
  const int width = dense.width(), height = dense.height();
  const QRect plot_area(2 * 31, 2 * 16, width - 2 * (31 + 16), height - 2 * (16 + 16));
  const QRect labels_under(2 * 30, height - 2 * 14, width - 2 * 45, 2 * 14);
  EXPECT_LT(ShareInDoubledBlocks(dense, plot_area, blue), 0.2);
  EXPECT_LT(ShareInDoubledBlocks(dense, labels_under, blue), 0.5);
  const QRect ordinary_area(31, 16, ordinary.width() - 47, ordinary.height() - 32);
  const QImage enlarged = ordinary.scaled(ordinary.size() * 2);
  EXPECT_EQ(ShareInDoubledBlocks(enlarged, QRect(ordinary_area.topLeft() * 2, ordinary_area.size() * 2), blue), 1.0)
      << "the measure itself";
}

// The plot as SVG: the pattern is one line through the pixels the bitmap draws it at, clipped
// to the plot area; a PNG of the same plot is of the same size.
TEST_F(ScriptTest, SavePlotWritesSvgForAnSvgName) {
  const ScriptRun run = Run("aim 5 5\nsave-plot plot.png\nsave-plot plot.Svg\nprint range\nprint pattern\n");
  const Lines lines = run.Lines();
  ASSERT_GE(lines.size(), 2u);
  ASSERT_EQ(lines.front(), "-10;10;-10;10");
  const QImage png(QString::fromStdString(runner_.PathOf("plot.png")));
  ASSERT_FALSE(png.isNull());
  const QByteArray svg = QByteArray::fromStdString(runner_.FileBytes("plot.Svg"));
  QXmlStreamReader xml(svg);
  QSize size;
  QString pattern_points;
  int depth_in_clip = 0;
  while (!xml.atEnd()) {
    xml.readNext();
    if (xml.isEndElement() && xml.name() == QStringLiteral("g")) --depth_in_clip;  // its only groups are clips
    if (!xml.isStartElement()) continue;
    const QXmlStreamAttributes a = xml.attributes();
    if (xml.name() == QStringLiteral("svg")) size = QSize(a.value("width").toInt(), a.value("height").toInt());
    if (xml.name() == QStringLiteral("g") && a.hasAttribute("clip-path")) ++depth_in_clip;
    if (xml.name() == QStringLiteral("polyline") && a.value("stroke") == QStringLiteral("#0000ff")) {
      EXPECT_EQ(depth_in_clip, 1) << "inside the plot area's clip";
      pattern_points = a.value("points").toString();
    }
  }
  ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
  EXPECT_EQ(size, png.size());
  // The main plot's margins: 30 left, 15 on the other sides; range -10..10 both ways.
  const int width = size.width() - 45, height = size.height() - 30;
  QStringList expected;
  for (size_t i = 1; i < lines.size(); ++i) {
    const size_t cut = lines[i].find(';');
    const double x = std::stod(lines[i].substr(0, cut)), y = std::stod(lines[i].substr(cut + 1));
    expected << QString::number(static_cast<int>(std::nearbyint((x + 10) * width / 20)) + 30) + "," +
                    QString::number(static_cast<int>(std::nearbyint(height - (y + 10) * height / 20)) + 15);
  }
  EXPECT_EQ(pattern_points.toStdString(), expected.join(' ').toStdString());
}

TEST_F(ScriptTest, SavePlotThatCannotWriteStopsTheScript) {
  const ScriptRun run = runner_.Run("save-plot missing/plot.svg\nprint count\n");
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("line 1: cannot write missing/plot.svg"), std::string::npos) << run.err;
  EXPECT_EQ(run.out, "");
}

}  // namespace
