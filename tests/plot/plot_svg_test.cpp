// The plot's picture written as SVG, checked against the bitmap the same drawing gives.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <numbers>
#include <set>
#include <utility>

#include "plot/plot_fixture.h"
#include "plot/plot_picture_file.h"
#include "support/svg_reading.h"

namespace {

constexpr uint32_t kPatternBlue = 16711680;

// The low byte is red, the next green and the third blue, so 16711680 (0xFF0000) becomes qRgb(0,
// 0, 255). qRgb sets alpha to 255, which Is relies on.
QRgb Rgb(uint32_t color) { return qRgb(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF); }
// QColor::name() writes lower-case "#rrggbb", so 16711680 gives "#0000ff". Attributes are compared
// as text, so the SVG must spell its colours the same way.
QString SvgColorOf(uint32_t color) { return QColor(Rgb(color)).name(); }

// A file that cannot be opened reads as an empty array, just like an empty file, so callers assert
// first that the writing succeeded.
QByteArray Bytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class PlotSvgTest : public PlotTest {
 protected:
  void SetUp() override {
    PlotTest::SetUp();
    UseSquareRange();
  }
  // Forcing the alpha byte to 255 leaves only red, green and blue to decide the match.
  bool Is(const QImage& image, int x, int y, uint32_t color) const {
    return (image.pixel(x, y) | 0xFF000000) == Rgb(color);
  }
  // Where a shape's own coordinates lie in the picture: strokes are moved onto pixel centres.
  static double Shift(const SvgShape& shape) {
    // Only this exact spelling counts as a shift; any other transform is taken as none.
    return shape.Attribute("transform") == "translate(0.5 0.5)" ? 0.5 : 0.0;
  }
};

TEST_F(PlotSvgTest, SeriesIsOneLineThroughItsPixelsClippedToThePlotArea) {
  THIPlotLines ring;
  ring.SeriesColor = kPatternBlue;
  ring.Attach(&plot);
  // Radius 12 in a range of -10..10: the ring leaves the plot area on every side.
  for (int degrees = 0; degrees <= 360; degrees += 5) {
    const double a = degrees * std::numbers::pi / 180.0;
    // Append takes Y first, then X: at 0 degrees the point is X = 12, Y = 0.
    ring.Series().Append(12.0 * std::sin(a), 12.0 * std::cos(a));
  }
  const SvgDocument svg = ReadSvg(PlotSvg(plot));
  ASSERT_TRUE(svg.Error.isEmpty()) << svg.Error.toStdString();
  EXPECT_EQ(svg.Size, QSize(317, 292));
  const TPlotMap map = plot.Map();
  std::vector<QPoint> pixels;
  // The expected pixels include those outside the plot area. The polyline must carry all 73 points
  // unchanged and leave the cutting to its clip.
  for (const TPointRec& point : ring.Series().Points)
    pixels.emplace_back(map.PixelX(point.X), map.PixelY(point.Y));

  const SvgShape* line = nullptr;
  for (const SvgShape* shape : svg.Named("polyline"))
    if (shape->Attribute("stroke") == SvgColorOf(kPatternBlue)) line = shape;
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->Points(), pixels);
  EXPECT_EQ(line->Attribute("fill"), "none");
  EXPECT_EQ(line->Number("stroke-width"), 1.0);
  // A QRect of 272 x 262 at (30, 15) covers columns 30 to 301 and rows 15 to 276, the same pixels
  // the frame encloses.
  EXPECT_EQ(line->Clip, QRect(30, 15, 272, 262)) << "the plot area, as on screen";
  for (const SvgShape& shape : svg.Shapes) {
    // Shapes are told apart by address, which works because Named hands out pointers into
    // svg.Shapes; a copied shape would never match.
    if (&shape != line) {
      EXPECT_FALSE(shape.Clip) << "only the series are clipped";
    }
  }
}

TEST_F(PlotSvgTest, GridAndFrameLieOnTheBitmapsPixels) {
  const QImage image = plot.RenderImage();
  const SvgDocument svg = ReadSvg(PlotSvg(plot));
  ASSERT_TRUE(svg.Error.isEmpty()) << svg.Error.toStdString();
  std::set<std::pair<int, int>> on_grid_lines;
  int grid_lines = 0;
  for (const SvgShape* shape : svg.Named("polyline")) {
    if (shape->Attribute("stroke") != SvgColorOf(kGrid)) continue;
    ++grid_lines;
    EXPECT_EQ(shape->Attribute("stroke-dasharray"), "1,2") << "dotted: a pixel on, two off";
    const std::vector<QPoint> ends = shape->Points();
    ASSERT_EQ(ends.size(), 2u);
    // Each component is the sign of the difference, -1, 0 or 1. A line from (44, 15) down to (44,
    // 277) gives the step (0, 1).
    const QPoint step((ends[1].x() > ends[0].x()) - (ends[1].x() < ends[0].x()),
                      (ends[1].y() > ends[0].y()) - (ends[1].y() < ends[0].y()));
    // The walk below stops only on meeting ends[1] exactly. A slanting line could step past it and
    // never end, so this has to be an assertion that leaves the test.
    ASSERT_TRUE(step.x() == 0 || step.y() == 0) << "grid lines run along an axis";
    bool shows = false, under_frame = true;
    for (QPoint p = ends[0]; p != ends[1]; p += step) {
      on_grid_lines.insert({p.x(), p.y()});
      shows = shows || Is(image, p.x(), p.y(), kGrid);
      under_frame = under_frame && Is(image, p.x(), p.y(), 0);
    }
    // Either some grid-coloured pixel shows along the line, or the frame's black covers its whole
    // length, as happens to the top grid line in row 15.
    EXPECT_TRUE(shows || under_frame) << "a grid line at " << ends[0].x() << "," << ends[0].y();
  }
  EXPECT_GT(grid_lines, 0);
  // The reverse check: every grid-coloured pixel of the bitmap must lie on a line the SVG has, so
  // a grid line missing from the SVG is noticed too.
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (Is(image, x, y, kGrid)) {
        EXPECT_TRUE(on_grid_lines.count({x, y})) << x << "," << y;
      }
    }
  }

  const std::vector<const SvgShape*> polygons = svg.Named("polygon");
  ASSERT_EQ(polygons.size(), 1u);
  const SvgShape& frame = *polygons.front();
  EXPECT_EQ(frame.Attribute("stroke"), "#000000");
  EXPECT_EQ(frame.Attribute("fill"), "none");
  // The far corners are the last pixels inside the area: 30 + 272 - 1 = 301 and 15 + 262 - 1 =
  // 276.
  EXPECT_EQ(frame.Points(), (std::vector<QPoint>{{30, 15}, {301, 15}, {301, 276}, {30, 276}}));
  for (const QPoint& corner : frame.Points()) EXPECT_TRUE(Is(image, corner.x(), corner.y(), 0));
  EXPECT_EQ(&svg.Shapes.back(), &frame) << "the frame is drawn last, over the series";

  const SvgShape& background = svg.Shapes.front();
  EXPECT_EQ(background.Name, "rect");
  EXPECT_EQ(RectangleOf(background.Attributes), QRect(0, 0, 317, 292));
  EXPECT_EQ(background.Attribute("fill"), SvgColorOf(kBackground));
}

TEST_F(PlotSvgTest, LabelsAreTheirTextsOnOpaqueCellsWhereTheBitmapShowsThem) {
  const QImage image = plot.RenderImage();
  const SvgDocument svg = ReadSvg(PlotSvg(plot));
  ASSERT_TRUE(svg.Error.isEmpty()) << svg.Error.toStdString();
  std::vector<QString> texts, expected;
  for (int value = -10; value <= 10; ++value) {
    expected.push_back(QString::number(value));  // under the plot area
    expected.push_back(QString::number(value));  // left of it
  }
  // Walks by index because a label is a pair of neighbouring shapes: its background cell, then the
  // text over it.
  for (size_t i = 0; i < svg.Shapes.size(); ++i) {
    const SvgShape& text = svg.Shapes[i];
    if (text.Name != "text") continue;
    texts.push_back(text.Text);
    EXPECT_EQ(text.Attribute("fill"), SvgColorOf(kLabels));
    ASSERT_GT(i, 0u);
    const SvgShape& cell = svg.Shapes[i - 1];
    ASSERT_EQ(cell.Name, "rect") << "the cell under " << text.Text.toStdString();
    EXPECT_EQ(cell.Attribute("fill"), SvgColorOf(kBackground));
    const QRect area = RectangleOf(cell.Attributes);
    EXPECT_EQ(text.Number("x"), area.x());
    EXPECT_EQ(text.Number("textLength"), area.width()) << "as wide as its cell, in any face";
    EXPECT_GT(text.Number("y"), area.top());
    // QRect::bottom() is the last row inside, top + height - 1, so one more is the cell's lower
    // edge, the lowest place allowed for the text's y.
    EXPECT_LE(text.Number("y"), area.bottom() + 1);
    int inked = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
      for (int x = area.left(); x <= area.right(); ++x) inked += Is(image, x, y, kLabels);
    EXPECT_GT(inked, 0) << "the bitmap shows " << text.Text.toStdString() << " in its cell";
  }
  // Sorting drops the drawing order but keeps duplicates, so each of the 21 numbers must appear
  // exactly twice, 42 texts in all.
  std::sort(texts.begin(), texts.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(texts, expected);
}

TEST_F(PlotSvgTest, MarkersAreCentredWhereTheBitmapDrawsThem) {
  THIPlotPoints dots;
  // Black is also the frame's colour. Both points lie far enough inside the area that the 13 x 13
  // pixel search around them meets no frame pixel.
  dots.SeriesColor = 0;
  dots.SeriesSize = 3;
  dots.Shape = shape_circle;
  dots.Attach(&plot);
  dots.Series().Append(3.0, 2.0);
  dots.Series().Append(-6.25, -4.5);
  const QImage image = plot.RenderImage();
  const SvgDocument svg = ReadSvg(PlotSvg(plot));
  ASSERT_TRUE(svg.Error.isEmpty()) << svg.Error.toStdString();
  const std::vector<const SvgShape*> ellipses = svg.Named("ellipse");
  ASSERT_EQ(ellipses.size(), 2u);
  for (const SvgShape* ellipse : ellipses) {
    EXPECT_EQ(ellipse->Attribute("fill"), "#000000");
    const double cx = ellipse->Number("cx") + Shift(*ellipse);
    const double cy = ellipse->Number("cy") + Shift(*ellipse);
    double sum_x = 0, sum_y = 0;
    int count = 0;
    // Averages the centres of the black pixels, hence the added 0.5: pixel 193 spans 193 to 194
    // and has its centre at 193.5. The average is the marker's centre in the SVG's continuous
    // coordinates.
    for (int y = static_cast<int>(cy) - 6; y <= static_cast<int>(cy) + 6; ++y)
      for (int x = static_cast<int>(cx) - 6; x <= static_cast<int>(cx) + 6; ++x)
        if (Is(image, x, y, 0)) sum_x += x + 0.5, sum_y += y + 0.5, ++count;
    ASSERT_GT(count, 0);
    EXPECT_NEAR(sum_x / count, cx, 0.25);
    EXPECT_NEAR(sum_y / count, cy, 0.25);
    // Size 3 fills a box 6 pixels wide; the centres of its first and last pixel are 5 apart, so
    // the radius is 2.5.
    EXPECT_NEAR(ellipse->Number("rx"), 2.5, 1e-9) << "the box between the pixel centres";
  }
}

TEST_F(PlotSvgTest, PngIsWhatTheImageWriterWritesAndSvgGoesByTheName) {
  THIPlotLines line;
  line.SeriesColor = kPatternBlue;
  line.Attach(&plot);
  line.Series().Append(-3.0, -5.0);
  line.Series().Append(4.0, 6.0);
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString png = dir.filePath("plot.png");
  ASSERT_TRUE(SavePlotPicture(plot, png.toStdString()).Ok);
  const QString direct = dir.filePath("direct.png");
  ASSERT_TRUE(plot.RenderImage().save(direct, "PNG"));
  // Compared byte for byte, so the encoder settings must agree as well as the pixels.
  EXPECT_EQ(Bytes(png), Bytes(direct));

  // The extension chooses the format whatever its case; a PNG written under one of these names
  // would fail to read as SVG.
  for (const char* name : {"plot.svg", "plot.SVG", "plot.Svg"}) {
    const QString path = dir.filePath(name);
    ASSERT_TRUE(SavePlotPicture(plot, path.toStdString()).Ok) << name;
    const SvgDocument svg = ReadSvg(Bytes(path));
    EXPECT_TRUE(svg.Error.isEmpty()) << name << ": " << svg.Error.toStdString();
    EXPECT_EQ(svg.Size, QSize(317, 292)) << name;
  }
  // The folder "missing" does not exist and is not created on the way. The failure must come back
  // in the result with the system's error number.
  const TFileRewriteResult failed =
      SavePlotPicture(plot, dir.filePath("missing/plot.svg").toStdString());
  EXPECT_FALSE(failed.Ok);
  EXPECT_EQ(failed.Error, ENOENT);
}

}  // namespace
