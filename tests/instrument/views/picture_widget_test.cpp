/*
 * Checks a widget that asks a maker callback for a picture, keeps it and paints it scaled, along
 * with the functions that turn the same picture into SVG text, an image or a saved file. The maker
 * returns a drawing function, and in the worker test also a flag that sends the drawing to another
 * thread. One small fixed picture serves all the tests, so its coordinates and colours are what
 * the expected strings and pixels rest on.
 */
#include "instrument/views/picture_widget.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

ViewPicture Square() {
  ViewPicture p;
  p.Size = QSize(100, 100);
  // The closing edge from (90, 90) back to (10, 10) runs through (50, 50), so a red pixel there
  // shows that the dot is painted over the blue shape.
  p.Lines.push_back({{QPointF(10, 10), QPointF(90, 10), QPointF(90, 90)}, Qt::blue, 2, false, true});
  p.Dots.push_back({QPointF(50, 50), 4, Qt::red, true});
  p.Texts.push_back({QPointF(20, 60), QStringLiteral("дБ <&>"), Qt::black, true});
  return p;
}

TEST(PictureWidgetTest, WheelZoomsDoubleClickShowsAll) {
  int made = 0;
  PictureWidget widget([&](const PictureFrame&) {
    ++made;
    return PreparedPicture{Square};
  });
  widget.resize(400, 300);
  widget.show();
  QApplication::processEvents();
  widget.repaint();
  EXPECT_EQ(made, 1);
  // An angle delta of 240 is two wheel notches of 120, each zooming by 1.25: 1.25 * 1.25 = 1.5625.
  QWheelEvent in(QPointF(200, 150), widget.mapToGlobal(QPointF(200, 150)), QPoint(), QPoint(0, 240), Qt::NoButton,
                 Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(&widget, &in);
  EXPECT_NEAR(widget.Zoom(), 1.5625, 1e-12);
  QTest::mouseDClick(&widget, Qt::LeftButton);
  EXPECT_EQ(widget.Zoom(), 1.0);
  widget.Invalidate();
  widget.repaint();
  // Still only the second call: zooming and resetting reuse the picture already made, and
  // Invalidate is what makes the next paint ask again.
  EXPECT_EQ(made, 2);
}

// A picture drawn on a worker: the window's thread goes on at once, and once the drawing of the
// newest change is done its picture is painted.
TEST(PictureWidgetTest, ALargeArraysPictureIsDrawnAwayAndTheNewestArrives) {
  // Atomic because the worker writes it while the test's thread reads it; declared before the
  // widget so that it outlives it.
  std::atomic<int> drawn{0};
  int asked = 0;
  PictureWidget widget([&](const PictureFrame&) {
    const int mine = ++asked;
    return PreparedPicture{[&drawn, mine] {
                             std::this_thread::sleep_for(std::chrono::milliseconds(50));
                             drawn = mine;
                             ViewPicture p = Square();
                             p.Size = QSize(100 + mine, 100);
                             return p;
                           },
                           true};
  });
  widget.resize(400, 300);
  widget.show();
  QApplication::processEvents();
  widget.repaint();
  EXPECT_TRUE(widget.Computing()) << "asked and returned at once";
  // Asks again while the first drawing is normally still in its 50 ms sleep, so two drawings
  // overlap and the later must win.
  widget.Invalidate();
  widget.repaint();
  // The wait keeps the event loop running, which a plain sleep would not.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !widget.Computing(); }, 10000));
  EXPECT_EQ(asked, 2);
  const QImage shown = widget.grab().toImage();
  EXPECT_EQ(drawn.load(), 2);
  // The second picture is 102 x 100, so in 400 x 300 the height limits the scale to 3 and the dot
  // at (50, 50) lands on (150, 150).
  EXPECT_EQ(shown.pixelColor(150, 150), QColor(Qt::red)) << "the square's dot, at three times its size";
}

TEST(PictureWidgetTest, SvgHoldsEveryShapeAndEscapesText) {
  const QByteArray svg = PictureSvg(Square());
  EXPECT_TRUE(svg.contains("<polygon points=\"10.00,10.00 90.00,10.00 90.00,90.00\""));
  EXPECT_TRUE(svg.contains("<circle cx=\"50.00\" cy=\"50.00\" r=\"4.00\""));
  EXPECT_TRUE(svg.contains(QStringLiteral("дБ &lt;&amp;&gt;").toUtf8()));
  const QImage image = RenderPicture(Square());
  EXPECT_EQ(image.size(), QSize(100, 100));
  EXPECT_EQ(image.pixelColor(50, 50), QColor(Qt::red));
}

// A save writes the picture whole in the format its name asks for; one that cannot be written
// says so and leaves the file it would have replaced as it was.
TEST(PictureWidgetTest, SaveWritesByTheNamesEndingAndAFailedOneKeepsTheOldFile) {
  QTemporaryDir dir;
  // The upper-case ending checks that the format is chosen without regard to case.
  const QString svg = dir.filePath("view.SVG"), png = dir.filePath("view.png");
  ASSERT_TRUE(SavePicture(Square(), svg));
  ASSERT_TRUE(SavePicture(Square(), png));
  QFile svg_file(svg), png_file(png);
  ASSERT_TRUE(svg_file.open(QIODevice::ReadOnly));
  EXPECT_EQ(svg_file.readAll(), PictureSvg(Square()));
  EXPECT_EQ(QImage(png).size(), QSize(100, 100));
  EXPECT_FALSE(SavePicture(Square(), dir.filePath("missing/view.svg")));
  // A folder in the file's place: nothing replaces it.
  ASSERT_TRUE(QDir(dir.path()).mkdir("taken.svg"));
  EXPECT_FALSE(SavePicture(Square(), dir.filePath("taken.svg")));
  EXPECT_TRUE(QFileInfo(dir.filePath("taken.svg")).isDir());
}

}  // namespace
