/*
 * Draws small figures on a bitmap of 40 by 30 pixels and checks the result pixel by pixel, by
 * colour at chosen points and by the number of pixels of a colour. The fixture paints the bitmap
 * white first, so whatever is not white was drawn by the test. The expected counts follow from one
 * rule: the right and bottom edges of a shape and the last point of a line are left out. Pen,
 * brush, font and clip stay set on the canvas between calls, so each test sets those it relies on
 * before drawing.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "ui/canvas.h"

namespace {

constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kRed = 0x0000FF;   // Windows colour values: red in the low byte
constexpr uint32_t kBlue = 0xFF0000;

// Turns a Windows colour value, with blue in the high byte, into Qt's order: 0x0000FF becomes
// qRgb(255, 0, 0).
QRgb Rgb(uint32_t color) { return qRgb(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF); }

class CanvasTest : public ::testing::Test {
 protected:
  void SetUp() override {
    bitmap.SetSize(40, 30);
    canvas().SetBrush(kWhite, TBrushStyle::Solid);
    canvas().FillRect({0, 0, 40, 30});
  }
  TCanvas& canvas() { return bitmap.Canvas(); }
  // Reads a device pixel, which differs from a canvas pixel on a dense bitmap. The alpha byte is
  // forced to opaque so that only the colour is compared.
  QRgb At(int x, int y) { return bitmap.Image().pixel(x, y) | 0xFF000000; }
  int CountOf(uint32_t color) {
    int count = 0;
    const QImage& image = bitmap.Image();
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) count += (image.pixel(x, y) | 0xFF000000) == Rgb(color);
    return count;
  }

  TBitmap bitmap;
};

TEST_F(CanvasTest, LineLeavesOutItsLastPixel) {
  canvas().SetPen(kRed, TPenStyle::Solid, 1);
  canvas().MoveTo(5, 10);
  canvas().LineTo(15, 10);
  EXPECT_EQ(At(5, 10), Rgb(kRed));
  EXPECT_EQ(At(14, 10), Rgb(kRed));
  EXPECT_EQ(At(15, 10), Rgb(kWhite));
  EXPECT_EQ(CountOf(kRed), 10);
}

// At two device pixels per pixel the bitmap keeps its size and positions in pixels and draws
// with the finer pixels: the same line is twice as long in device pixels and one of them thick.
TEST_F(CanvasTest, DenseBitmapDrawsInPixelsWithFinerDevicePixels) {
  // Sizing the bitmap again calls for a fresh white ground, so brush and fill are repeated. The
  // line from x = 5 to 15 at y = 10 then covers device pixels 10 to 29 in row 20.
  bitmap.SetSize(40, 30, 2.0);
  EXPECT_EQ(bitmap.Width(), 40);
  EXPECT_EQ(bitmap.Image().size(), QSize(80, 60));
  canvas().SetBrush(kWhite, TBrushStyle::Solid);
  canvas().FillRect({0, 0, 40, 30});
  canvas().SetPen(kRed, TPenStyle::Solid, 1);
  canvas().MoveTo(5, 10);
  canvas().LineTo(15, 10);
  EXPECT_EQ(At(10, 20), Rgb(kRed));
  EXPECT_EQ(At(29, 20), Rgb(kRed));
  EXPECT_EQ(At(30, 20), Rgb(kWhite));
  EXPECT_EQ(CountOf(kRed), 20);
  EXPECT_EQ(CountOf(kWhite), 80 * 60 - 20);
}

TEST_F(CanvasTest, RectangleLeavesOutRightAndBottomEdges) {
  canvas().SetPen(kRed, TPenStyle::Solid, 1);
  canvas().SetBrush(kBlue, TBrushStyle::Solid);
  canvas().Rectangle({10, 5, 20, 15});
  EXPECT_EQ(At(10, 5), Rgb(kRed));
  EXPECT_EQ(At(19, 14), Rgb(kRed));
  EXPECT_EQ(At(20, 14), Rgb(kWhite));
  EXPECT_EQ(At(19, 15), Rgb(kWhite));
  EXPECT_EQ(At(15, 10), Rgb(kBlue));
  // The box covers 10 by 10 pixels: its outline has 4 * 10 - 4 = 36 and the inside 8 * 8 = 64.
  EXPECT_EQ(CountOf(kRed), 36);
  EXPECT_EQ(CountOf(kBlue), 64);
}

TEST_F(CanvasTest, HollowBrushDrawsOutlineOnly) {
  canvas().SetPen(kRed, TPenStyle::Solid, 1);
  canvas().SetBrush(kBlue, TBrushStyle::Clear);
  canvas().Rectangle({10, 5, 20, 15});
  EXPECT_EQ(At(15, 10), Rgb(kWhite));
  EXPECT_EQ(CountOf(kRed), 36);
}

TEST_F(CanvasTest, ClipKeepsDrawingInsideTheRectangle) {
  canvas().SetPen(kRed, TPenStyle::Solid, 1);
  canvas().SetClip({10, 0, 20, 30});
  canvas().MoveTo(0, 10);
  canvas().LineTo(40, 10);
  canvas().ClearClip();
  EXPECT_EQ(CountOf(kRed), 10);
  EXPECT_EQ(At(9, 10), Rgb(kWhite));
  EXPECT_EQ(At(10, 10), Rgb(kRed));
  EXPECT_EQ(At(19, 10), Rgb(kRed));
  EXPECT_EQ(At(20, 10), Rgb(kWhite));
}

TEST_F(CanvasTest, XorBoxTwiceRestoresThePicture) {
  canvas().SetPen(kRed, TPenStyle::Solid, 1);
  canvas().MoveTo(0, 12);
  canvas().LineTo(40, 12);
  // A deep copy, so that the drawing below cannot reach the picture kept for comparison.
  const QImage before = bitmap.Image().copy();
  canvas().SetPenMode(TPenMode::Xor);
  canvas().SetPen(0, TPenStyle::Solid, 1);
  canvas().SetBrush(kWhite, TBrushStyle::Solid);
  canvas().Rectangle({25, 20, 5, 5});  // corners in any order
  EXPECT_EQ(At(10, 10), qRgb(0, 0, 0)) << "background xor background";
  EXPECT_EQ(At(5, 10), Rgb(kWhite)) << "a black xor outline leaves pixels alone";
  // The red line crosses the box here: (255, 0, 0) xor white gives (0, 255, 255).
  EXPECT_EQ(At(10, 12), qRgb(0, 255, 255));
  // The same box with its corners in the usual order. It must touch exactly the same pixels, since
  // xor with the same value twice gives back the first picture.
  canvas().Rectangle({5, 5, 25, 20});
  EXPECT_EQ(bitmap.Image(), before);
}

TEST_F(CanvasTest, FarAwayLineStillDrawsItsVisiblePart) {
  canvas().SetPen(kRed, TPenStyle::Solid, 1);
  canvas().MoveTo(-1000000000, 10);
  canvas().LineTo(1000000000, 10);
  // The line is two billion pixels long, and the 40 that fall on the bitmap must still be drawn.
  EXPECT_EQ(CountOf(kRed), 40);
}

TEST_F(CanvasTest, MeasuringWidensTheRectangleAndDrawsNothing) {
  canvas().SetFont("MS Sans Serif", 8);
  // Left and top give the place; right and bottom start at 0, less than those, and are filled in
  // by measuring. The same rectangle then serves for the drawing.
  TRect rect{3, 4, 0, 0};
  canvas().DrawText("-10", rect, true);
  EXPECT_GT(rect.Right, rect.Left);
  EXPECT_GT(rect.Bottom, rect.Top);
  EXPECT_EQ(CountOf(kWhite), 40 * 30);
  canvas().SetFontColor(kBlue);
  canvas().SetBrush(kWhite, TBrushStyle::Solid);
  canvas().DrawText("-10", rect, false);
  EXPECT_GT(CountOf(kBlue), 0);
}

// A font's height is its text cell's: the cell filled behind a text is exactly that high and
// holds every pixel of the glyphs.
TEST_F(CanvasTest, TextCellIsAsHighAsTheFontHeight) {
  // A third colour for the cell, so that it can be told from both the white ground and the blue
  // glyphs.
  constexpr uint32_t kCell = 0x00FF00;
  for (const int height : {8, 13}) {
    canvas().SetBrush(kWhite, TBrushStyle::Solid);
    canvas().FillRect({0, 0, 40, 30});
    canvas().SetFont("Liberation Sans", height);
    TRect rect{3, 4, 0, 0};
    canvas().DrawText("-10", rect, true);
    EXPECT_EQ(rect.Bottom - rect.Top, height);
    canvas().SetFontColor(kBlue);
    canvas().SetBrush(kCell, TBrushStyle::Solid);
    canvas().TextOut(3, 4, "-10");
    const QImage& image = bitmap.Image();
    // Both start outside the image, so the first pixel that is not white sets them. If nothing was
    // drawn they stay there and the checks fail.
    int top = image.height(), bottom = -1;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if ((image.pixel(x, y) | 0xFF000000) != Rgb(kWhite)) {
          top = std::min(top, y);
          bottom = std::max(bottom, y);
        }
    EXPECT_EQ(top, 4) << height;
    // With its top at row 4, a cell of height 8 ends at row 11 and one of height 13 at row 16.
    EXPECT_EQ(bottom, 4 + height - 1) << height;
    EXPECT_GT(CountOf(kBlue), 0) << height;
  }
}

}  // namespace
