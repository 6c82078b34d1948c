/*
 * Turns the current beam into a finished picture: two curves over a grid, a title, a legend and
 * two lines of figures. The model first yields a codebook; a refusal ends the work with a text
 * alone. Otherwise the book's drive is sampled into curves, a Chart maps angles and decibels to
 * picture points, and the same book is summarised for the figures. Nothing is painted here: lines
 * and texts are gathered in the order they are to be drawn.
 */
#include "instrument/views/realised_pattern_view.h"

#include <algorithm>
#include <cmath>

#include "analysis/figures/model_codebook.h"
#include "analysis/figures/realised_pattern.h"
#include "analysis/pattern/realised_drive.h"
#include "instrument/excitation/codebook_text.h"

namespace {

const QColor kWanted(128, 128, 128);
const QColor kRealised(0, 0, 255);
const QColor kGrid(200, 200, 200);
const QColor kAxis(80, 80, 80);
const QColor kRefusal(176, 0, 0);
constexpr double kStepDeg = 0.25;
constexpr double kAboveTopDb = 1.0;  // the realised pattern may rise a little above the wanted peak

struct Chart {
  QRectF Area;
  double X0, X1, Y0, Y1;
  // Levels are clamped but angles are not, so a deep null runs along the bottom edge instead of
  // leaving the chart. Picture y grows downwards, hence the subtraction from the bottom: with Y0 =
  // -50 and Y1 = 1, a level of -24.5 lands at half height.
  QPointF At(double x, double y) const {
    y = std::clamp(y, Y0, Y1);
    return {Area.left() + (x - X0) / (X1 - X0) * Area.width(), Area.bottom() - (y - Y0) / (Y1 - Y0) * Area.height()};
  }
};

// Doubling the step keeps ticks on multiples of the first step. With an area 350 wide and em 20 at
// most 5 intervals fit, so 0 to 360 by 30 goes from 12 intervals to 6 and then 3, with labels at
// 0, 120, 240 and 360. The floor of two intervals ends the doubling on a very narrow chart.
void DrawChart(ViewPicture& p, const Chart& f, double em, double x_step, const QString& x_name) {
  // A narrow chart labels every other tick.
  while ((f.X1 - f.X0) / x_step > std::max(2.0, f.Area.width() / (3.5 * em))) x_step *= 2;
  // The small allowance keeps the last tick when repeated addition rounds slightly past X1.
  for (double x = f.X0; x <= f.X1 + 1e-9; x += x_step) {
    p.Lines.push_back({{f.At(x, f.Y0), f.At(x, f.Y1)}, kGrid, 1});
    p.Texts.push_back({QPointF(f.At(x, f.Y0).x(), f.Area.bottom() + 0.9 * em), QString::number(x, 'g', 4), kAxis, true});
  }
  // Level ticks start at the first multiple of ten not below Y0 and stop at 0, although the chart
  // reaches a little higher.
  for (double y = std::ceil(f.Y0 / 10) * 10; y <= 0; y += 10) {
    p.Lines.push_back({{f.At(f.X0, y), f.At(f.X1, y)}, kGrid, 1});
    p.Texts.push_back({QPointF(f.Area.left() - 3.2 * em, f.At(f.X0, y).y() + 0.35 * em), QString::number(y, 'g', 4), kAxis});
  }
  p.Lines.push_back(
      {{f.Area.topLeft(), f.Area.topRight(), f.Area.bottomRight(), f.Area.bottomLeft()}, kAxis, 1, false, true});
  p.Texts.push_back({QPointF(f.Area.center().x(), f.Area.bottom() + 2.1 * em), x_name, kAxis, true});
  p.Texts.push_back({QPointF(f.Area.left() - 3.2 * em, f.Area.top() - 0.6 * em), QStringLiteral("дБ"), kAxis});
}

QString Title(const ArrayBeam& beam) {
  if (beam.Setting == BeamSetting::Space)
    return QStringLiteral("Микросхемы: сечение φ = %1° через луч θ0 = %2°").arg(beam.PhiDeg).arg(beam.ThetaDeg);
  return QStringLiteral("Микросхемы: луч %1° в плоскости решётки").arg(beam.PlaneDirectionDeg);
}

}  // namespace

ViewPicture RealisedPatternView(const PictureFrame& canvas, const ArrayModel& model, double range_db) {
  ViewPicture p = canvas.Start();
  const double em = canvas.Em, w = canvas.Size.width(), h = canvas.Size.height();
  const ModelCodebook codebook = CurrentBeamCodebook(model);
  if (!codebook.Ok()) {
    p.Texts.push_back({QPointF(em, 2 * em), QStringLiteral("Кодовая книга микросхем не построена:"), kRefusal});
    p.Texts.push_back({QPointF(em, 3.3 * em), canvas.Elided(QString::fromStdString(ModelCodebookRefusal(codebook)), w - 2 * em), kRefusal});
    return p;
  }
  const ArrayBeam& beam = model.Beam();
  const RealisedCurves curves = SampleRealisedPattern(RealisedDrive(DriveOf(model), codebook.Book(), 0), beam,
                                                      kStepDeg, -range_db);
  // The margins are 4 em left, 1 em right, 4.5 em above for title and legend, and 6.5 em below for
  // the axis name and figures. The 4 em floor keeps both sides positive, which the divisions and
  // the mapping rely on in a tiny window.
  const QRectF area(4 * em, 4.5 * em, std::max(4 * em, w - 5 * em), std::max(4 * em, h - 11 * em));
  const Chart frame{area, curves.InPlane ? 0.0 : -90.0, curves.InPlane ? 360.0 : 90.0, -range_db, kAboveTopDb};
  DrawChart(p, frame, em, curves.InPlane ? 30 : 15,
            curves.InPlane ? QStringLiteral("Направление, °") : QStringLiteral("θ, ° (отрицательные — за нормалью)"));
  PictureLine wanted{{}, kWanted, 1.5}, realised{{}, kRealised, 1.5};
  // The points are already clamped in height; the clip also trims the width of the stroke at the
  // edges.
  wanted.Clip = realised.Clip = area;
  for (size_t i = 0; i < curves.AnglesDeg.size(); ++i) {
    wanted.Points.push_back(frame.At(curves.AnglesDeg[i], curves.WantedDb[i]));
    realised.Points.push_back(frame.At(curves.AnglesDeg[i], curves.RealisedDb[i]));
  }
  p.Lines.push_back(wanted);
  p.Lines.push_back(realised);
  p.Texts.push_back({QPointF(em, 1.4 * em), Title(beam), Qt::black});
  p.Texts.push_back({QPointF(em, 2.8 * em), QStringLiteral("— заданная"), kWanted});
  p.Texts.push_back({QPointF(2 * em + canvas.TextWidth(QStringLiteral("— заданная")), 2.8 * em),
                     QStringLiteral("— микросхемы"), kRealised});
  // The figures under the chart, the pattern's first, then the weights'.
  const std::optional<CodebookSummary> summary = SummariseModelCodebook(model, codebook.Book());
  const std::vector<CodebookFigureRow> rows =
      CodebookFigureRows(summary ? std::optional(summary->Beams[0]) : std::nullopt);
  QString lines[2];
  for (size_t i = 0; i < rows.size(); ++i) {
    // The first three rows share the upper line and the rest go to the lower one; the separator is
    // put only between entries.
    QString& line = lines[i < 3 ? 0 : 1];
    line += (line.isEmpty() ? "" : "  ·  ") + QString::fromStdString(rows[i].Caption + ": " + rows[i].Value);
  }
  p.Texts.push_back({QPointF(em, h - 2.3 * em), canvas.Elided(lines[0], w - 2 * em), Qt::black});
  p.Texts.push_back({QPointF(em, h - 0.9 * em), canvas.Elided(lines[1], w - 2 * em), Qt::black});
  return p;
}
