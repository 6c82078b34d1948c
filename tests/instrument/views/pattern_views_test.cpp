#include "instrument/views/pattern_views.h"

#include <QApplication>
#include <QFont>
#include <QFontMetricsF>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// Each view laid out for small and large canvases and fonts: every text starts inside the
// canvas, and every curve that a value could push past its chart is clipped to the chart.
TEST(PatternViewsTest, EveryViewFitsItsFrameAtAnySizeAndFont) {
  PlaneCurve curve;
  for (int d = 0; d <= 360; ++d) {
    curve.DirectionsDeg.push_back(d);
    curve.LevelsDb.push_back(20 * std::log10(std::fabs(std::cos(d * 3.14159265 / 180)) + 1e-3));
  }
  std::vector<ScanLossPoint> loss;
  for (int t = 0; t <= 80; t += 2) loss.push_back({double(t), 20.0, -1.5 + t * 0.05});  // rises, then falls
  std::vector<CutPoint> cut;
  for (int a = -90; a <= 90; ++a) cut.push_back({double(a), -std::fabs(a) / 3.0});
  std::vector<BandPoint> band;
  for (int k = 0; k <= 10; ++k) band.push_back({8 + 0.4 * k, 30 + 0.2 * k, 12.0, k > 8});
  SineSpaceMap map;
  map.Size = 8;
  map.LevelsDb.assign(64, -20.0f);
  // From the smallest tab at the smallest font to a 4K screen at twice the font.
  const std::pair<QSize, int> frames[] = {
      {QSize(420, 300), 11}, {QSize(760, 560), 13}, {QSize(760, 560), 20}, {QSize(3000, 1900), 26}};
  for (const auto& [size, font_px] : frames) {
      QFont font = QApplication::font();
      font.setPixelSize(font_px);
      const PictureFrame frame(size, font);
      const ViewPicture pictures[] = {
          PolarDbView(frame, curve, &curve, 40),
          RectDbView(frame, curve, nullptr, 40),
          SineSpaceView(frame, map, {0.5, 0}, {}, 40, QStringLiteral("Над плоскостью")),
          SpaceCutsView(frame, cut, 0, cut, 30, 40),
          SquintView(frame, band, band, 10),
          ScanLossView(frame, loss, 0),
      };
      for (size_t v = 0; v < std::size(pictures); ++v) {
        const ViewPicture& p = pictures[v];
        EXPECT_EQ(p.Size, size);
        const QRectF canvas(QPointF(0, 0), QSizeF(size));
        for (const PictureText& text : p.Texts)
          EXPECT_TRUE(canvas.contains(text.At)) << v << " " << text.Text.toStdString() << " at " << text.At.x()
                                                << "," << text.At.y() << " in " << size.width() << "x"
                                                << size.height() << " font " << font_px;
        for (const PictureLine& line : p.Lines) {
          const QRectF room = line.Clip ? *line.Clip : canvas.adjusted(-1, -1, 1, 1);
          EXPECT_TRUE(canvas.adjusted(-1, -1, 1, 1).contains(room)) << v;
          if (line.Clip) continue;
          for (const QPointF& point : line.Points) ASSERT_TRUE(room.contains(point)) << v << " " << point.x() << "," << point.y();
        }
      }
    }
}

// The scan loss of an element that gains with the scan rises above 0 dB: the chart reaches it.
TEST(PatternViewsTest, ScanLossRisingAboveTheNormalStaysInItsChart) {
  const std::vector<ScanLossPoint> loss = {{0, 20, 0}, {20, 21, -1}, {40, 20.5, -0.5}, {60, 18, 2}};
  const ViewPicture p = ScanLossView(PictureFrame(QSize(700, 440), QApplication::font()), loss, 0);
  const PictureLine& curve = p.Lines.back();
  ASSERT_TRUE(curve.Clip);
  for (const QPointF& point : curve.Points) EXPECT_TRUE(curve.Clip->adjusted(-0.01, -0.01, 0.01, 0.01).contains(point));
}

}  // namespace
