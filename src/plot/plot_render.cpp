// Render: the whole picture of the plot window, drawn into its off-screen bitmap.
#include <QColor>
#include <algorithm>
#include <cmath>
#include <limits>

#include "plot/plot_labels.h"
#include "plot/series.h"
#include "plot/thiplotter.h"

namespace {

constexpr int kLabelStepX = 10;  // pixel steps at or below these show no labels
constexpr int kLabelStepY = 12;
constexpr int kLabelHeight = 20;
constexpr int kLabelGap = 4;
constexpr int kLabelSpacing = 3;  // the least free pixels between two neighbouring labels

TString LabelText(double value) { return RealToText(std::nearbyint(value * 100.0) / 100.0); }

}  // namespace

// Packs the colour with red in the lowest byte: red 255, green 128, blue 0 gives 0x0080FF.
uint32_t THIPlotter::BackgroundColor() const {
  const QColor color = Widget()->palette().color(QPalette::Window);
  return static_cast<uint32_t>(color.red()) | static_cast<uint32_t>(color.green()) << 8 |
         static_cast<uint32_t>(color.blue()) << 16;
}

// The order matters: the background also sets the font by which the labels are measured, the grid
// pen and label colour set here serve both line methods, and the frame comes last so that it lies
// over the ends of the grid lines and the series.
void THIPlotter::Render() {
  if (bitmap_.Width() == 0 || Widget() == nullptr) return;
  ++render_count_;
  TCanvas& canvas = bitmap_.Canvas();
  const TPlotMap map = Map();
  DrawBackground(canvas);
  canvas.SetPen(GridColor, TPenStyle::Dot, 1);
  canvas.SetFontColor(LabelColor);
  DrawVerticalLines(canvas, map);
  DrawHorizontalLines(canvas, map);
  DrawSeries(canvas, map);
  DrawFrame(canvas);
  canvas.Release();
}

void THIPlotter::DrawBackground(TCanvas& canvas) {
  canvas.SetFont(kLabelFace, LabelHeight > 0 ? LabelHeight : kLabelCellHeight);
  canvas.SetBrush(BackgroundColor(), TBrushStyle::Solid);
  canvas.FillRect({0, 0, bitmap_.Width(), bitmap_.Height()});
}

void THIPlotter::DrawVerticalLines(TCanvas& canvas, const TPlotMap& map) {
  const int width = bitmap_.Width();
  const int label_top = bitmap_.Height() - MarginBottom + 1;
  const int divisions = std::max(DivisionsX, 1);
  const double value_step = map.SX / divisions;
  // At least one pixel, since a step of 0 would keep the loop below from ending.
  const double pixel_step = std::max(static_cast<double>(map.Width) / divisions, 1.0);
  const bool labels = pixel_step > kLabelStepX;
  // Zoomed in, the labels grow longer than the step: one that would touch the last one drawn
  // is left out.
  int drawn_right = std::numeric_limits<int>::min() / 2;
  // The first label stands apart from the loop: it starts near the left edge instead of being
  // centred, and its line is left to the frame. DrawText with true measures, fitting rect to the
  // text.
  if (labels) {
    const TString text = LabelText(map.X0);
    TRect rect{MarginLeft - 2, label_top, 0, 0};
    canvas.DrawText(text, rect, true);
    canvas.TextOut(MarginLeft - 2, label_top, text);
    drawn_right = rect.Right;
  }
  double value = map.X0;
  // The extra pixel in the bound lets in the line on the right edge even when the added steps
  // overshoot slightly. With a left margin of 40, a map width of 360 and 12 divisions, lines fall
  // at 70, 100 and so on up to 400.
  for (double gx = MarginLeft + pixel_step; gx < width - MarginRight + 1; gx += pixel_step) {
    const int x = RoundToInteger(gx);
    canvas.MoveTo(x, MarginTop);
    canvas.LineTo(x, bitmap_.Height() - MarginBottom);
    value += value_step;
    if (!labels) continue;
    const TString text = LabelText(value);
    TRect rect{x, label_top, 0, label_top + std::max(kLabelHeight, LabelHeight)};
    canvas.DrawText(text, rect, true);
    // The measured rectangle starts at x; moving it left by half its width centres it on the line,
    // so a text 24 pixels wide at 100 covers 88 to 112.
    const int half = (rect.Right - rect.Left) / 2;
    rect.Left -= half;
    rect.Right -= half;
    // After a label ending at 112, the next must start at 115 or later. A skipped label leaves
    // drawn_right alone, so the one after it is compared with the last label really drawn.
    if (rect.Left < drawn_right + kLabelSpacing) continue;
    canvas.DrawText(text, rect, false);
    drawn_right = rect.Right;
  }
}

void THIPlotter::DrawHorizontalLines(TCanvas& canvas, const TPlotMap& map) {
  const int divisions = std::max(DivisionsY, 1);
  const double value_step = map.SY / divisions;
  // Kept at one pixel or more for the same reason as in DrawVerticalLines.
  const double pixel_step = std::max(static_cast<double>(map.Height) / divisions, 1.0);
  const bool labels = pixel_step > kLabelStepY;
  int drawn_top = std::numeric_limits<int>::max() / 2;  // labels go up from the bottom
  double value = map.Y0;
  for (double gy = bitmap_.Height() - MarginBottom; gy > MarginTop - 1; gy -= pixel_step) {
    const int y = RoundToInteger(gy);
    // The bottom line is the frame's.
    if (value != map.Y0) {
      canvas.MoveTo(MarginLeft, y);
      canvas.LineTo(bitmap_.Width() - MarginRight, y);
    }
    if (labels) {
      const TString text = LabelText(value);
      TRect rect{2, y, 0, 0};
      canvas.DrawText(text, rect, true);
      const int text_width = rect.Right - rect.Left;
      const int half_height = (rect.Bottom - rect.Top) / 2;
      // Right-aligned against the plot area and centred on the line: with a left margin of 40, a
      // text 18 pixels wide covers 18 to 36, and one 8 pixels high at y 100 covers 96 to 104.
      rect.Right = MarginLeft - kLabelGap;
      rect.Left = rect.Right - text_width;
      rect.Top -= half_height;
      rect.Bottom -= half_height;
      // The vertical twin of the spacing test: above a label whose top is 96, the next must end at
      // 93 or higher up.
      if (rect.Bottom + kLabelSpacing <= drawn_top) {
        canvas.DrawText(text, rect, false);
        drawn_top = rect.Top;
      }
    }
    value += value_step;
  }
}

void THIPlotter::DrawSeries(TCanvas& canvas, const TPlotMap& map) {
  // Zoomed in, points can lie far outside the plot area; the clip keeps them off the labels. It is
  // lifted again before the frame is drawn.
  canvas.SetClip({map.Left, map.Top, map.Right(), map.Bottom()});
  for (TSeries* series : series_) series->Draw(canvas, map);
  canvas.ClearClip();
}

void THIPlotter::DrawFrame(TCanvas& canvas) {
  canvas.SetPen(BorderColor, TPenStyle::Solid, 1);
  // The brush is clear because a solid one would paint over the grid and the series just drawn.
  canvas.SetBrush(BackgroundColor(), TBrushStyle::Clear);
  canvas.Rectangle({MarginLeft, MarginTop, bitmap_.Width() - MarginRight,
                    bitmap_.Height() - MarginBottom});
}
