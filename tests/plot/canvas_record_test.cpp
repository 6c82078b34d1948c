// What a canvas records while it draws, and that record written as SVG.
#include "ui/canvas_record.h"

#include <gtest/gtest.h>

#include <QStringList>

#include "core/cp1251.h"
#include "plot/plot_labels.h"
#include "support/svg_reading.h"
#include "ui/canvas.h"
#include "ui/canvas_svg.h"

namespace {

constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kBlack = 0;
constexpr uint32_t kRed = 0x0000FF;  // Windows colour values: red in the low byte

// Draws with each kind of call once or more, part of it under a clip. The order matters: the
// recording test compares the shapes in this sequence.
void DrawEverything(TCanvas& canvas) {
  canvas.SetBrush(kWhite, TBrushStyle::Solid);
  canvas.FillRect({0, 0, 80, 60});
  canvas.SetFont(kLabelFace, kLabelCellHeight);
  canvas.SetFontColor(kRed);
  // The brush is still solid white here, so the text also fills the cell behind it and the record
  // gets a rect before the text.
  canvas.TextOut(2, 2, "12");
  canvas.SetPen(kBlack, TPenStyle::Dot, 1);
  canvas.MoveTo(0, 20);
  canvas.LineTo(70, 20);
  canvas.SetClip({10, 10, 50, 40});
  canvas.SetPen(kRed, TPenStyle::Solid, 3);
  canvas.MoveTo(0, 0);
  canvas.LineTo(60, 50);
  canvas.SetPen(kBlack, TPenStyle::Solid, 1);
  canvas.SetBrush(kRed, TBrushStyle::Solid);
  canvas.Ellipse({20, 20, 27, 27});
  canvas.Polygon({{30, 30}, {40, 35}, {30, 38}});
  canvas.ClearClip();
  // With a clear brush the rectangle is an outline. It is recorded as a polygon, the last name in
  // the expected list, and carries no clip because the clip was removed just before.
  canvas.SetBrush(kWhite, TBrushStyle::Clear);
  canvas.Rectangle({5, 5, 75, 55});
}

// Draws the same picture with and without a record attached and compares the bitmaps, then reads
// the SVG back to check the kinds, order and clips of the shapes.
TEST(CanvasRecordTest, RecordingLeavesThePixelsAsTheyAre) {
  TBitmap plain, recorded;
  plain.SetSize(80, 60);
  recorded.SetSize(80, 60);
  DrawEverything(plain.Canvas());
  CanvasRecord record;
  recorded.Canvas().Record(&record);
  DrawEverything(recorded.Canvas());
  recorded.Canvas().Record(nullptr);
  EXPECT_EQ(plain.Image(), recorded.Image());

  // The test supplies the picture's size itself before writing the SVG, as others here do in the
  // record's initializer.
  record.Width = 80;
  record.Height = 60;
  const SvgDocument svg = ReadSvg(CanvasSvg(record));
  ASSERT_TRUE(svg.Error.isEmpty()) << svg.Error.toStdString();
  QStringList names;
  for (const SvgShape& shape : svg.Shapes) names << shape.Name + (shape.Clip ? "@clip" : "");
  EXPECT_EQ(names.join(' ').toStdString(),
            "rect rect text polyline polyline@clip ellipse@clip polygon@clip polygon");
  // Shape 4 is the first clipped line. The clip {10, 10, 50, 40} holds edges, so its size is 50 -
  // 10 = 40 by 40 - 10 = 30.
  EXPECT_EQ(svg.Shapes[4].Clip, QRect(10, 10, 40, 30)) << "the clip's right and bottom are out";
}

TEST(CanvasRecordTest, ConnectedSegmentsMakeOneLineUntilThePenOrTheClipChanges) {
  TBitmap bitmap;
  bitmap.SetSize(40, 40);
  CanvasRecord record;
  TCanvas& canvas = bitmap.Canvas();
  canvas.Record(&record);
  canvas.SetPen(kBlack, TPenStyle::Solid, 1);
  canvas.MoveTo(0, 0);
  canvas.LineTo(10, 0);
  canvas.LineTo(10, 10);
  // Changing the colour ends the recorded line. The next one starts at the pen's position, (10,
  // 10), so the two still meet.
  canvas.SetPenColor(kRed);
  canvas.LineTo(20, 10);
  canvas.SetClip({0, 0, 30, 30});
  canvas.LineTo(20, 20);
  // Moving the pen starts a new line. This one lies outside the clip, whose right and bottom edge
  // is 30, and is recorded with its points all the same.
  canvas.MoveTo(30, 30);
  canvas.LineTo(31, 31);
  using Line = std::vector<QPoint>;
  std::vector<Line> lines;
  for (const CanvasShape& shape : record.Shapes) {
    ASSERT_EQ(shape.Kind, CanvasShapeKind::Line);
    lines.push_back(shape.Points);
  }
  EXPECT_EQ(lines, (std::vector<Line>{{{0, 0}, {10, 0}, {10, 10}},
                                      {{10, 10}, {20, 10}},
                                      {{20, 10}, {20, 20}},
                                      {{30, 30}, {31, 31}}}));
}

// The dashes written are the ones the bitmap shows: along a horizontal line from its start,
// each pixel is on exactly where the pattern is on.
TEST(CanvasRecordTest, DashesAreThoseOfTheBitmap) {
  for (const TPenStyle style :
       {TPenStyle::Dot, TPenStyle::Dash, TPenStyle::DashDot, TPenStyle::DashDotDot}) {
    TBitmap bitmap;
    bitmap.SetSize(60, 5);
    CanvasRecord record{60, 5, {}};
    TCanvas& canvas = bitmap.Canvas();
    canvas.SetBrush(kWhite, TBrushStyle::Solid);
    canvas.FillRect({0, 0, 60, 5});
    // Recording starts after the white ground is painted, so the record holds just the line.
    canvas.Record(&record);
    canvas.SetPen(kBlack, style, 1);
    canvas.MoveTo(0, 2);
    // The end pixel is left out, so the line covers x = 0 to 47, the 48 pixels compared below.
    canvas.LineTo(48, 2);
    const SvgDocument svg = ReadSvg(CanvasSvg(record));
    ASSERT_EQ(svg.Named("polyline").size(), 1u);
    const QStringList dashes =
        svg.Named("polyline").front()->Attribute("stroke-dasharray").split(',');
    std::string pattern;  // one character a pixel: '#' on, '.' off
    // Entries at even places are lengths switched on, those at odd places gaps, and the list
    // repeats. A list of 3,1 would give "###.###." and so on. The wrap to entry 0 keeps this
    // alternation as long as the list has an even number of entries.
    for (int i = 0; pattern.size() < 48; i = (i + 1) % dashes.size())
      pattern += std::string(static_cast<size_t>(dashes[i].toInt()), i % 2 == 0 ? '#' : '.');
    // The last dash may run past the line's end, so the surplus is cut off.
    pattern.resize(48);
    std::string shown;
    for (int x = 0; x < 48; ++x) shown += bitmap.Image().pixel(x, 2) == qRgb(0, 0, 0) ? '#' : '.';
    EXPECT_EQ(shown, pattern) << static_cast<int>(style);
  }
}

TEST(CanvasRecordTest, TextIsEscapedAndWrittenInUnicode) {
  TBitmap bitmap;
  bitmap.SetSize(200, 20);
  CanvasRecord record{200, 20, {}};
  TCanvas& canvas = bitmap.Canvas();
  canvas.Record(&record);
  canvas.SetFont(kLabelFace, kLabelCellHeight);
  // The canvas takes Windows-1251 bytes while the SVG must hold Unicode. The %1 is there because
  // QString::arg would replace it; it has to come out as typed.
  canvas.TextOut(1, 1, Cp1251FromUtf8("<&>\"'Жёлтый\x01 %1 конец"));
  const QByteArray bytes = CanvasSvg(record);
  const SvgDocument svg = ReadSvg(bytes);
  ASSERT_TRUE(svg.Error.isEmpty()) << svg.Error.toStdString() << "\n" << bytes.toStdString();
  ASSERT_EQ(svg.Named("text").size(), 1u);
  EXPECT_EQ(svg.Named("text").front()->Text, QString::fromUtf8("<&>\"'Жёлтый %1 конец"))
      << "a control character is not allowed in XML and is left out";
  // The reader has already undone the escapes, so the raw bytes are checked too.
  EXPECT_TRUE(bytes.contains("&lt;&amp;&gt;"));
}

}  // namespace
