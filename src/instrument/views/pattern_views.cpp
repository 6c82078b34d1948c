/*
 * Turns computed patterns, maps and sweeps into pictures: lists of lines, dots, texts and images
 * already in canvas pixels. A view begins with frame.Start(), derives its layout from the canvas
 * size and the font's Em, then pushes the grid, the curves, and the markers and texts that go with
 * them. The rectangular views go through Chart, which maps values to pixels and draws the frame
 * and ticks; the polar view has a mapping of its own. Legends and titles that must wrap go through
 * TextRow. No state is kept between calls, so a picture depends on the arguments alone.
 */
#include "instrument/views/pattern_views.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;
// A curve is drawn by at most this many samples: a few per pixel of the widest picture.
constexpr size_t kMostDrawnSamples = 8192;
const QColor kCurrent(0, 0, 255);
const QColor kPinned(0, 150, 0);
const QColor kGrid(200, 200, 200);
const QColor kMarker(220, 0, 0);
const QColor kAxis(60, 60, 60);
const QColor kSideLobe(200, 100, 0);

QString Deg(double value) { return QString::number(value, 'f', 1) + QStringLiteral("°"); }
QString Db(double value) { return QString::number(value, 'f', 1) + QStringLiteral(" дБ"); }

// A value range mapped onto a pixel range.
struct Scale {
  // From and To must differ, since the mapping divides by their distance. PixelFrom may be the
  // larger of the pair: that is how a vertical axis gets its upward direction.
  double From, To, PixelFrom, PixelTo;
  // Linear, and not limited to the range. With -40..0 dB on pixels 300..100, a level of -10 gives
  // 300 + 30/40 * (-200) = 150; a level of +10 gives 50, outside the frame.
  double operator()(double v) const { return PixelFrom + (v - From) / (To - From) * (PixelTo - PixelFrom); }
};

// A rectangular chart: frame, grid lines at the ticks and their labels, set off from the frame
// by lines of text so that they keep clear of it at any font size.
struct Chart {
  // In canvas pixels; the tick labels and axis names lie outside it, at distances counted in Em.
  QRectF Area;
  Scale X, Y;
  double Em;
  // The Y scale starts at the area's bottom edge, because pixel y grows downward while values are
  // to grow upward.
  Chart(QRectF area, double x0, double x1, double y0, double y1, double em)
      : Area(area), X{x0, x1, area.left(), area.right()}, Y{y0, y1, area.bottom(), area.top()}, Em(em) {}
  QPointF At(double x, double y) const { return {X(x), Y(y)}; }

  // Both steps must be above zero: the loops below thin the labels by doubling the step, and a
  // zero step would never grow. An area 350 wide with Em 10 has room for 350 / 35 = 10 labels, so
  // 0..360 by 30 (12 intervals) becomes 0..360 by 60.
  void Draw(ViewPicture& p, double x_step, double y_step, const QString& x_name, const QString& y_name) const {
    // No more labels than fit side by side: a narrow chart labels every other tick.
    const double most_x_labels = std::max(2.0, Area.width() / (3.5 * Em));
    while ((X.To - X.From) / x_step > most_x_labels) x_step *= 2;
    // Labels stacked vertically need only a line's height each, hence 1.6 Em here against 3.5 Em
    // across. The floor of 2 keeps a couple of ticks on a tiny chart.
    const double most_y_labels = std::max(2.0, Area.height() / (1.6 * Em));
    while ((Y.To - Y.From) / y_step > most_y_labels) y_step *= 2;
    // Ticks fall on multiples of the step, not on the start of the range: from -40 by 30 the first
    // is ceil(-1.33) * 30 = -30. The 1e-9 keeps the last tick when the repeated additions land a
    // rounding error past the end.
    for (double x = std::ceil(X.From / x_step) * x_step; x <= X.To + 1e-9; x += x_step) {
      p.Lines.push_back({{At(x, Y.From), At(x, Y.To)}, kGrid, 1});
      p.Texts.push_back({QPointF(X(x), Area.bottom() + 0.9 * Em), QString::number(x, 'g', 4), kAxis, true});
    }
    // The same rule as for x: the first multiple of the step inside the range, with the tolerance
    // at the top.
    for (double y = std::ceil(Y.From / y_step) * y_step; y <= Y.To + 1e-9; y += y_step) {
      p.Lines.push_back({{At(X.From, y), At(X.To, y)}, kGrid, 1});
      p.Texts.push_back({QPointF(Area.left() - 3.2 * Em, Y(y) + 0.35 * Em), QString::number(y, 'g', 4), kAxis});
    }
    p.Lines.push_back({{Area.topLeft(), Area.topRight(), Area.bottomRight(), Area.bottomLeft()}, kAxis, 1, false, true});
    p.Texts.push_back({QPointF(Area.center().x(), Area.bottom() + 2.1 * Em), x_name, kAxis, true});
    p.Texts.push_back({QPointF(Area.left() - 3.2 * Em, Area.top() - 0.6 * Em), y_name, kAxis});
  }
  // A curve drawn inside the frame only: a value beyond the chart's range never runs over the
  // titles and legends around it.
  PictureLine Curve(QColor color, double width = 1.5, bool dashed = false) const {
    // Returns a line without points; the caller fills it through At, which does not limit
    // anything, so the clip rectangle is what holds the curve in.
    PictureLine line{{}, color, width, dashed};
    line.Clip = Area;
    return line;
  }
};

// A chart's area in a canvas: room for the tick labels left, titles above, names below.
QRectF ChartArea(QRectF room, double em) {
  // Leaves 4 em on the left, 1 em on the right, 2.5 em above and 3 em below, where the axis name
  // sits 2.1 em under the frame. The minimum of 4 em keeps the sides positive on a small canvas,
  // at the price of a chart that may run past its room.
  return QRectF(room.left() + 4 * em, room.top() + 2.5 * em, std::max(4 * em, room.width() - 5 * em),
                std::max(4 * em, room.height() - 5.5 * em));
}

// Levels are dB relative to the peak, so 0 is the top. The range must not be negative, or the
// bounds given to clamp would be reversed.
double Clipped(double level, double range) { return std::clamp(level, -range, 0.0); }

// Texts one after another along a line, each as wide as it is in the frame's font.
struct TextRow {
  // Frame and P are references: the row writes straight into the caller's picture and must not
  // outlive it.
  const PictureFrame& Frame;
  ViewPicture& P;
  QPointF At;
  // A text that would run past the canvas starts the next line.
  void Add(const QString& text, QColor color) {
    const double width = Frame.TextWidth(text);
    // A row begins at 0.8 Em, so the first test is false for the first text of a line. Without it
    // a text wider than the canvas would leave an empty line above itself and still not fit.
    if (At.x() > Frame.Em && At.x() + width > Frame.Size.width()) At = QPointF(0.8 * Frame.Em, At.y() + 1.2 * Frame.Em);
    P.Texts.push_back({At, text, color});
    // The gap of 1.5 Em separates neighbours; At is left where the next text begins, so the order
    // of the Add calls is the order on the canvas.
    At.rx() += width + 1.5 * Frame.Em;
  }
};

void Legend(const PlaneCurve* pinned, TextRow& row) {
  row.Add(QStringLiteral("— текущая"), kCurrent);
  if (pinned != nullptr) row.Add(QStringLiteral("— закреплённая"), kPinned);
}

// The current figures, and with a pinned pattern the differences current - pinned.
void FigureTexts(const PictureFrame& frame, ViewPicture& p, const PlaneCurve& current, const PlaneCurve* pinned,
                 QPointF at) {
  // A curve without figures writes nothing, not even the names.
  if (!current.Figures) return;
  const PatternFigures& f = *current.Figures;
  // Points into the pinned curve's own figures, and is null both without a pinned curve and when
  // that curve has no figures, so one test on g covers both below.
  const PatternFigures* g = pinned != nullptr && pinned->Figures ? &*pinned->Figures : nullptr;
  // One row: a missing value is written as "нет", and the difference appears only if both patterns
  // have the value. A peak at 30.0 against a pinned 28.5 adds "(Δ 1.50)". Each call moves `at`
  // down 1.3 em, so the calls below set the rows' order.
  auto line = [&](const QString& name, std::optional<double> now, std::optional<double> before,
                   QString (*write)(double)) {
    QString text = name + ": " + (now ? write(*now) : QStringLiteral("нет"));
    if (g != nullptr && now && before)
      text += QStringLiteral("  (Δ ") + QString::number(*now - *before, 'f', 2) + ")";
    p.Texts.push_back({at, text, Qt::black});
    at.ry() += 1.3 * frame.Em;
  };
  // Lifts the side lobe's level out of its optional record, so that a pattern with no side lobe
  // passes through `line` as a missing value.
  auto side = [](const PatternFigures& x) { return x.SideLobe ? std::optional<double>(x.SideLobe->LevelDb) : std::nullopt; };
  line(QStringLiteral("Максимум"), f.PeakDirection, g ? std::optional<double>(g->PeakDirection) : std::nullopt, Deg);
  line(QStringLiteral("Ширина по −3 дБ"), f.Beamwidth3db, g ? g->Beamwidth3db : std::nullopt, Deg);
  line(QStringLiteral("Боковой лепесток"), side(f), g ? side(*g) : std::nullopt, Db);
  line(QStringLiteral("КНД в плоскости"), f.DirectivityDb, g ? std::optional<double>(g->DirectivityDb) : std::nullopt, Db);
  // The count travels as a double to share the row writer, and is written with no decimals.
  line(QStringLiteral("Нулей"), static_cast<double>(f.Nulls.size()),
       g ? std::optional<double>(static_cast<double>(g->Nulls.size())) : std::nullopt,
       [](double v) { return QString::number(v, 'f', 0); });
}

}  // namespace

// The centre stands for -range_db and the outer ring for 0 dB, so range_db must be above zero.
// Without a pinned curve, null is passed and its curve, legend entry and differences are left out.
ViewPicture PolarDbView(const PictureFrame& frame, const PlaneCurve& current, const PlaneCurve* pinned,
                        double range_db) {
  ViewPicture p = frame.Start();
  const double em = frame.Em;
  const double w = frame.Size.width(), h = frame.Size.height();
  // The figures take a column on the right when there is room, else a block below.
  const double figures_width = 19 * em;
  // With Em 10 a canvas of 600 by 500 leaves 600 - 190 = 410 beside the column, more than 0.6 *
  // 500 = 300, so the figures go on the right. At 450 by 500 only 260 is left and they go below.
  const bool beside = w - figures_width > 0.6 * h;
  const double room_w = beside ? w - figures_width : w;
  // Two em are kept above for the title row in both layouts. The block below takes seven more: its
  // five rows start at h - 6.5 em and step by 1.3 em, the last one at h - 1.3 em.
  const double room_h = beside ? h - 2 * em : h - 9 * em;
  // The 2.5 em leave room for the spoke labels, centred 1.3 em beyond the outer ring. The lower
  // limit keeps the radius above zero, as the spokes divide by it.
  const double outer = std::max(2 * em, std::min(room_w, room_h) / 2 - 2.5 * em);
  const QPointF centre(room_w / 2, 2 * em + room_h / 2);
  // Directions run counter-clockwise from the right, hence the minus on the sine with pixel y
  // growing downward. The radius is linear in dB: with outer 200 and a range of 40, -10 dB lies at
  // 200 * 30/40 = 150, and anything at or under -40 falls on the centre.
  auto at = [&](double direction, double level) {
    const double r = outer * (Clipped(level, range_db) + range_db) / range_db;
    return centre + QPointF(r * std::cos(direction * kRadiansPerDegree), -r * std::sin(direction * kRadiansPerDegree));
  };
  // Rings every 10 dB; their labels every 10 dB where they fit side by side, else every 20.
  const double ring_pixels = outer * 10 / range_db;
  // The room needed is measured on "-40" plus half an em. With outer 200 and a range of 40 the
  // rings are 50 pixels apart.
  const int label_every = ring_pixels >= frame.TextWidth(QStringLiteral("-40")) + 0.5 * em ? 1 : 2;
  int ring_index = 0;
  // Runs from the outer ring inward. For a range that is a multiple of 10 the last ring has zero
  // radius and serves only to label the centre. The 0 dB ring alone is solid.
  for (double ring = 0; ring <= range_db + 1e-9; ring += 10, ++ring_index) {
    PictureLine circle{{}, kGrid, 1, ring != 0, true};
    for (int a = 0; a < 360; a += 2) circle.Points.push_back(at(a, -ring));
    p.Lines.push_back(circle);
    if (ring_index % label_every == 0)
      p.Texts.push_back({at(0, -ring) + QPointF(2, -3), QString::number(-ring, 'f', 0), kAxis});
  }
  for (int spoke = 0; spoke < 360; spoke += 30) {
    p.Lines.push_back({{centre, at(spoke, 0)}, kGrid, 1});
    // Stretches the spoke past the ring by 1.3 em whatever its direction, so the labels stand on a
    // circle of their own.
    const QPointF out = (at(spoke, 0) - centre) * ((outer + 1.3 * em) / outer);
    p.Texts.push_back({centre + out, QString::number(spoke) + QStringLiteral("°"), kAxis, true});
  }
  auto curve = [&](const PlaneCurve& c, QColor color) {
    PictureLine line{{}, color, 1.5};
    // DrawnSamples chooses which indices to draw; the directions and levels are parallel arrays,
    // so each index has to be valid in both.
    for (const size_t i : DrawnSamples(c, kMostDrawnSamples)) line.Points.push_back(at(c.DirectionsDeg[i], c.LevelsDb[i]));
    p.Lines.push_back(line);
  };
  if (pinned != nullptr) curve(*pinned, kPinned);
  curve(current, kCurrent);
  const double dot = 0.3 * em;
  if (current.Figures) {
    const PatternFigures& f = *current.Figures;
    // Levels are relative to the peak, so the peak's mark belongs on the 0 dB ring.
    p.Dots.push_back({at(f.PeakDirection, 0), dot, kMarker});
    // Half power is 10 lg 0.5 = -3.0103 dB. Either side may be missing, and then its dot is left
    // out.
    for (const auto& half : {f.HalfPowerBefore, f.HalfPowerAfter})
      if (half) p.Dots.push_back({at(*half, -3.0103), dot * 0.9, kMarker, false});
    if (f.SideLobe) p.Dots.push_back({at(f.SideLobe->Direction, f.SideLobe->LevelDb), dot * 0.9, kSideLobe});
  }
  TextRow row{frame, p, QPointF(0.8 * em, 1.3 * em)};
  Legend(pinned, row);
  row.Add(QStringLiteral("Полярная, дБ, диапазон ") + QString::number(range_db) + QStringLiteral(" дБ"), Qt::black);
  // `beside` must choose the same place here as it did for room_w and room_h, or the texts would
  // run over the rings.
  FigureTexts(frame, p, current, pinned, beside ? QPointF(room_w + em, 4 * em) : QPointF(em, h - 6.5 * em));
  return p;
}

// The same data as the polar view, unrolled over 0..360 degrees; range_db is the chart's height
// and must be above zero.
ViewPicture RectDbView(const PictureFrame& frame, const PlaneCurve& current, const PlaneCurve* pinned,
                       double range_db) {
  ViewPicture p = frame.Start();
  const double em = frame.Em;
  const Chart chart(ChartArea(QRectF(QPointF(0, 0), QSizeF(frame.Size)), em), 0, 360, -range_db, 0, em);
  chart.Draw(p, 30, 10, QStringLiteral("Направление, °"), QStringLiteral("дБ"));
  auto curve = [&](const PlaneCurve& c, QColor color) {
    PictureLine line = chart.Curve(color);
    // Levels under the range are flattened onto the bottom edge, so a deep null is a run along the
    // frame instead of a gap in the curve.
    for (const size_t i : DrawnSamples(c, kMostDrawnSamples))
      line.Points.push_back(chart.At(c.DirectionsDeg[i], Clipped(c.LevelsDb[i], range_db)));
    p.Lines.push_back(line);
  };
  if (pinned != nullptr) curve(*pinned, kPinned);
  curve(current, kCurrent);
  TextRow row{frame, p, QPointF(0.8 * em, 1.3 * em)};
  Legend(pinned, row);
  row.Add(QStringLiteral("Диаграмма, дБ, по направлениям"), Qt::black);
  const double dot = 0.3 * em;
  if (current.Figures) {
    const PatternFigures& f = *current.Figures;
    p.Dots.push_back({chart.At(f.PeakDirection, 0), dot, kMarker});
    // WrapDegrees is needed on this straight axis, which has ends; the polar view passes these
    // directions as they are, since sine and cosine repeat every 360 degrees.
    for (const auto& half : {f.HalfPowerBefore, f.HalfPowerAfter})
      if (half) p.Lines.push_back({{chart.At(WrapDegrees(*half), 0), chart.At(WrapDegrees(*half), -range_db)}, kMarker, 1, true});
    // The figures' values go in the title row, where no curve or marker lies under them.
    if (f.Beamwidth3db) row.Add(QStringLiteral("Ширина по −3 дБ: ") + Deg(*f.Beamwidth3db), kMarker);
    // A side lobe weaker than the range has its dot on the bottom edge, while the text beside it
    // still gives the true level.
    if (f.SideLobe) {
      p.Dots.push_back({chart.At(f.SideLobe->Direction, Clipped(f.SideLobe->LevelDb, range_db)), dot, kSideLobe});
      row.Add(QStringLiteral("● боковой: ") + Db(f.SideLobe->LevelDb) + " (" + Deg(f.SideLobe->Direction) + ")", kSideLobe);
    }
    // Nulls are marked by direction only, on the bottom edge, whatever depth the samples reach
    // there.
    for (double null : f.Nulls) p.Dots.push_back({chart.At(null, -range_db), dot * 0.6, kAxis, false});
  }
  return p;
}

namespace {

// Dark blue through cyan and yellow to red, as level rises from -range to 0 dB.
QRgb LevelColour(float level, double range) {
  // t is 0 at -range and 1 at 0 dB; each channel is a flat-topped ramp centred on 3/4, 2/4 or 1/4.
  // At -20 of 40 dB t is 0.5, giving 0.5, 1, 0.5 and so the colour (127, 255, 127). At the ends
  // one channel is left at half strength: dark blue and dark red.
  const double t = std::clamp((level + range) / range, 0.0, 1.0);
  const double r = std::clamp(1.5 - std::abs(4 * t - 3), 0.0, 1.0);
  const double g = std::clamp(1.5 - std::abs(4 * t - 2), 0.0, 1.0);
  const double b = std::clamp(1.5 - std::abs(4 * t - 1), 0.0, 1.0);
  return qRgb(static_cast<int>(255 * r), static_cast<int>(255 * g), static_cast<int>(255 * b));
}

}  // namespace

ViewPicture SineSpaceView(const PictureFrame& frame, const SineSpaceMap& map, SinePoint beam,
                          const std::vector<LatticeLobe>& lobes, double range_db, const QString& title) {
  ViewPicture p = frame.Start();
  const double em = frame.Em;
  const double legend_width = 9 * em;
  // The map is square so that the unit circle stays round. The width gives up the colour scale and
  // margins, the height the title above and the axis name below.
  const double side = std::max(4 * em, std::min(frame.Size.width() - legend_width - 5 * em, frame.Size.height() - 6.5 * em));
  const QRectF area(4 * em, 3 * em, side, side);
  // One image pixel for each map cell; the picture stretches it over the area, so the cost here
  // follows the map's size and not the canvas's.
  QImage image(map.Size, map.Size, QImage::Format_RGB32);
  for (int j = 0; j < map.Size; ++j)
    for (int i = 0; i < map.Size; ++i) {
      // Image rows count from the top while v grows upward, so cell row j goes to row Size - 1 -
      // j: with Size 101, j = 0 lands on row 100. Dimming divides each channel by 3, keeping the
      // hue readable.
      const QRgb colour = LevelColour(map.At(i, j), range_db);
      // Outside the visible circle the map is dimmed: those directions do not exist.
      image.setPixel(i, map.Size - 1 - j, map.Visible(i, j) ? colour : qRgb(qRed(colour) / 3, qGreen(colour) / 3, qBlue(colour) / 3));
    }
  p.Images.push_back({area, image});
  // Built on the very rectangle the image fills, so that a (u, v) drawn through the chart falls on
  // its own place in the map.
  const Chart chart(area, -1, 1, -1, 1, em);
  chart.Draw(p, 0.5, 0.5, QStringLiteral("u = sin θ cos φ"), QStringLiteral("v"));
  PictureLine circle{{}, Qt::white, 1.5, false, true};
  // The circle u² + v² = 1 bounds the real directions; 180 points closed into a loop.
  for (int a = 0; a < 360; a += 2)
    circle.Points.push_back(chart.At(std::cos(a * kRadiansPerDegree), std::sin(a * kRadiansPerDegree)));
  p.Lines.push_back(circle);
  // Dots carry no clip rectangle, unlike the curves, so a lobe at, say, u = 1.3 would be drawn
  // over the margin. Lobes in the square's corners pass this test though not visible, and are
  // white instead of magenta.
  for (const LatticeLobe& lobe : lobes)
    if (std::abs(lobe.At.U) <= 1 && std::abs(lobe.At.V) <= 1)
      p.Dots.push_back({chart.At(lobe.At.U, lobe.At.V), 0.5 * em, lobe.Visible ? QColor(255, 0, 255) : Qt::white, false});
  // The beam is a ring with a filled dot inside, which tells it from the lattice lobes' plain
  // rings of the same size.
  p.Dots.push_back({chart.At(beam.U, beam.V), 0.5 * em, Qt::white, false});
  p.Dots.push_back({chart.At(beam.U, beam.V), 0.17 * em, Qt::white, true});
  // The colour scale.
  const double legend_x = area.right() + 1.5 * em;
  // Seven swatches from 0 down to -range_db, coloured by the same LevelColour as the map so that
  // the two cannot disagree. Labels are rounded: a range of 60 gives 0, -10, -20, while 40 gives
  // 0, -7, -13. The last swatch ends 14.6 em down, above the two captions.
  for (int k = 0; k <= 6; ++k) {
    const double level = -range_db * k / 6;
    const QRectF swatch(legend_x, area.top() + k * 2.2 * em, 1.4 * em, 1.4 * em);
    QImage one(1, 1, QImage::Format_RGB32);
    one.setPixel(0, 0, LevelColour(static_cast<float>(level), range_db));
    p.Images.push_back({swatch, one});
    p.Texts.push_back({QPointF(legend_x + 1.9 * em, swatch.bottom() - 0.25 * em),
                       QString::number(level, 'f', 0) + QStringLiteral(" дБ"), kAxis});
  }
  p.Texts.push_back({QPointF(legend_x, area.top() + 16.5 * em), QStringLiteral("○ луч"), kAxis});
  p.Texts.push_back({QPointF(legend_x, area.top() + 17.9 * em), QStringLiteral("○ решёточные"), QColor(170, 0, 170)});
  // The title has a single line above the chart and is shortened to it, where the other views'
  // rows would wrap.
  p.Texts.push_back({QPointF(0.8 * em, 1.3 * em), frame.Elided(title, frame.Size.width() - 1.6 * em), Qt::black});
  return p;
}

ViewPicture SpaceCutsView(const PictureFrame& frame, const std::vector<CutPoint>& at_phi, double phi_deg,
                          const std::vector<CutPoint>& at_theta, double theta_deg, double range_db) {
  ViewPicture p = frame.Start();
  const double em = frame.Em;
  const double half = frame.Size.height() / 2.0;
  // Each cut gets half of the height and its own angle axis; both share range_db, so their levels
  // can be compared by eye.
  const Chart upper(ChartArea(QRectF(0, 0, frame.Size.width(), half), em), -90, 90, -range_db, 0, em);
  upper.Draw(p, 30, 10, QStringLiteral("θ, °"), QStringLiteral("дБ"));
  const Chart lower(ChartArea(QRectF(0, half, frame.Size.width(), half), em), 0, 360, -range_db, 0, em);
  lower.Draw(p, 30, 10, QStringLiteral("φ, °"), QStringLiteral("дБ"));
  // Blue and green serve here to pair a curve with its title, not to tell a current pattern from a
  // pinned one.
  PictureLine a = upper.Curve(kCurrent), b = lower.Curve(kPinned);
  for (const CutPoint& c : at_phi) a.Points.push_back(upper.At(c.AngleDeg, Clipped(c.LevelDb, range_db)));
  for (const CutPoint& c : at_theta) b.Points.push_back(lower.At(c.AngleDeg, Clipped(c.LevelDb, range_db)));
  p.Lines.push_back(a);
  p.Lines.push_back(b);
  p.Texts.push_back({QPointF(0.8 * em, 1.3 * em), QStringLiteral("Сечение φ = ") + Deg(phi_deg) + QStringLiteral(" (θ < 0 — φ + 180°)"), kCurrent});
  p.Texts.push_back({QPointF(0.8 * em, half + 1.3 * em), QStringLiteral("Сечение θ = ") + Deg(theta_deg), kPinned});
  return p;
}

ViewPicture SquintView(const PictureFrame& frame, const std::vector<BandPoint>& shifters,
                       const std::vector<BandPoint>& delay, double design_ghz) {
  ViewPicture p = frame.Start();
  const double em = frame.Em;
  const double w = frame.Size.width();
  // The 2 em held back at the bottom take the line about grating lobes.
  const double half = (frame.Size.height() - 2 * em) / 2.0;
  // The frequency range starts at the design frequency, so its vertical line is on the chart even
  // if the sweep misses it. The pointing limits start reversed, a0 above a1, which after the loop
  // still means that no point was seen.
  double f0 = design_ghz, f1 = design_ghz, a0 = 1e9, a1 = -1e9, w1 = 0;
  for (const auto* band : {&shifters, &delay})
    for (const BandPoint& b : *band) {
      f0 = std::min(f0, b.FrequencyGhz), f1 = std::max(f1, b.FrequencyGhz);
      a0 = std::min(a0, b.PointingDeg), a1 = std::max(a1, b.PointingDeg);
      if (b.Beamwidth3db) w1 = std::max(w1, *b.Beamwidth3db);
    }
  // A sweep of one frequency, or none, is widened to 1 GHz, as the chart's scale and the step (f1
  // - f0) / 8 both need a range above zero.
  if (f1 <= f0) f1 = f0 + 1;
  if (a1 < a0) a0 = 0, a1 = 1;
  // A margin of at least one degree, out to whole degrees: 29.6..31.2 becomes floor(28.6) = 28 to
  // ceil(32.2) = 33. It also gives a beam that does not move at all a chart of some height.
  a0 = std::floor(a0 - 1), a1 = std::ceil(a1 + 1);
  const Chart pointing(ChartArea(QRectF(0, 0, w, half), em), f0, f1, a0, a1, em);
  pointing.Draw(p, (f1 - f0) / 8, std::max(1.0, std::ceil((a1 - a0) / 6)), QStringLiteral("Частота, ГГц"), QStringLiteral("Максимум, °"));
  // Beamwidth is drawn from zero with a tenth to spare: a widest beam of 5 degrees gives ceil(5.5)
  // = 6. With no beamwidth known w1 is 0, and the minimum of 1 keeps the scale from dividing by
  // zero.
  const Chart width(ChartArea(QRectF(0, half, w, half), em), f0, f1, 0, std::max(1.0, std::ceil(w1 * 1.1)), em);
  width.Draw(p, (f1 - f0) / 8, std::max(0.5, std::ceil(w1 * 1.1) / 5), QStringLiteral("Частота, ГГц"), QStringLiteral("Ширина по −3 дБ, °"));
  auto plot = [&](const std::vector<BandPoint>& band, QColor colour) {
    PictureLine a = pointing.Curve(colour), wide = width.Curve(colour);
    for (const BandPoint& b : band) {
      a.Points.push_back(pointing.At(b.FrequencyGhz, b.PointingDeg));
      // A point without a beamwidth is skipped, so the line joins its neighbours straight across.
      if (b.Beamwidth3db) wide.Points.push_back(width.At(b.FrequencyGhz, *b.Beamwidth3db));
      if (b.Grating) p.Dots.push_back({pointing.At(b.FrequencyGhz, b.PointingDeg), 0.3 * em, kMarker, false});
    }
    p.Lines.push_back(a);
    p.Lines.push_back(wide);
  };
  plot(shifters, kCurrent);
  plot(delay, kPinned);
  p.Lines.push_back({{pointing.At(design_ghz, a0), pointing.At(design_ghz, a1)}, kAxis, 1, true});
  TextRow row{frame, p, QPointF(0.8 * em, 1.3 * em)};
  row.Add(QStringLiteral("— фазовращатели"), kCurrent);
  row.Add(QStringLiteral("— линии задержки"), kPinned);
  row.Add(QStringLiteral("○ решёточный лепесток"), kMarker);
  row.Add(QStringLiteral("f0 = ") + QString::number(design_ghz, 'g', 6) + QStringLiteral(" ГГц"), kAxis);
  // Where grating lobes enter within the band, for each way of steering.
  auto entry = [](const std::vector<BandPoint>& band) {
    for (const BandPoint& b : band)
      if (b.Grating) return QString::number(b.FrequencyGhz, 'g', 6) + QStringLiteral(" ГГц");
    return QStringLiteral("нет в полосе");
  };
  p.Texts.push_back({QPointF(0.8 * em, frame.Size.height() - 0.8 * em),
                     QStringLiteral("Решёточный лепесток: фазовращатели — ") + entry(shifters) +
                         QStringLiteral("; линии задержки — ") + entry(delay),
                     kMarker});
  return p;
}

ViewPicture ScanLossView(const PictureFrame& frame, const std::vector<ScanLossPoint>& curve, double phi_deg) {
  ViewPicture p = frame.Start();
  const double em = frame.Em;
  // A directivity that rises with the scan (an element's pattern can do that) keeps its curve
  // inside the chart: the range reaches the highest value as well as the lowest.
  double low = 0, high = 0;
  // LossDb is a drop, positive when directivity falls, so it is plotted negated. Both limits start
  // at 0, which keeps the reference level on the chart.
  for (const ScanLossPoint& s : curve) low = std::min(low, -s.LossDb), high = std::max(high, -s.LossDb);
  // The extra 1 dB gives the chart some height even for an empty curve, -1..0. Losses from -0.3 to
  // 5.4 give floor(-6.4) = -7 and ceil(0.3) = 1.
  low = std::floor(low - 1);
  high = std::ceil(high);
  const Chart chart(ChartArea(QRectF(0, 1.5 * em, frame.Size.width(), frame.Size.height() - 1.5 * em), em), 0, 90, low,
                    high, em);
  chart.Draw(p, 10, std::max(1.0, std::ceil((high - low) / 8)), QStringLiteral("θ0, °"), QStringLiteral("дБ"));
  PictureLine loss = chart.Curve(kCurrent), cosine = chart.Curve(kAxis, 1, true);
  for (const ScanLossPoint& s : curve) {
    loss.Points.push_back(chart.At(s.ThetaDeg, -s.LossDb));
    const double projected = ProjectedApertureDb(s.ThetaDeg);
    // 10 lg cos θ0 falls without bound towards 90 degrees; dropping what lies under the chart
    // keeps huge or infinite coordinates out of the line.
    if (projected >= low) cosine.Points.push_back(chart.At(s.ThetaDeg, projected));
  }
  p.Lines.push_back(cosine);
  p.Lines.push_back(loss);
  QString title = QStringLiteral("Потери сканирования, φ = ") + Deg(phi_deg);
  // The first point is quoted as the directivity along the normal, so the curve has to begin at θ0
  // = 0.
  if (!curve.empty()) title += QStringLiteral(", КНД по нормали ") + QString::number(curve.front().Dbi, 'f', 2) + QStringLiteral(" дБи");
  p.Texts.push_back({QPointF(0.8 * em, 1.3 * em), title, Qt::black});
  p.Texts.push_back({QPointF(0.8 * em, 2.6 * em), QStringLiteral("— КНД − КНД(0)    - - 10·lg cos θ0"), kCurrent});
  return p;
}
