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
const QColor kAxis(80, 80, 80);

QString Deg(double value) { return QString::number(value, 'f', 1) + QStringLiteral("°"); }
QString Db(double value) { return QString::number(value, 'f', 1) + QStringLiteral(" дБ"); }

// A value range mapped onto a pixel range.
struct Scale {
  double From, To, PixelFrom, PixelTo;
  double operator()(double v) const { return PixelFrom + (v - From) / (To - From) * (PixelTo - PixelFrom); }
};

// A rectangular chart: frame, grid lines at the ticks and their labels.
struct Chart {
  QRectF Area;
  Scale X, Y;
  Chart(QRectF area, double x0, double x1, double y0, double y1)
      : Area(area), X{x0, x1, area.left(), area.right()}, Y{y0, y1, area.bottom(), area.top()} {}
  QPointF At(double x, double y) const { return {X(x), Y(y)}; }

  void Draw(ViewPicture& p, double x_step, double y_step, const QString& x_name, const QString& y_name) const {
    for (double x = std::ceil(X.From / x_step) * x_step; x <= X.To + 1e-9; x += x_step) {
      p.Lines.push_back({{At(x, Y.From), At(x, Y.To)}, kGrid, 1});
      p.Texts.push_back({QPointF(X(x), Area.bottom() + 14), QString::number(x, 'g', 4), kAxis, true});
    }
    for (double y = std::ceil(Y.From / y_step) * y_step; y <= Y.To + 1e-9; y += y_step) {
      p.Lines.push_back({{At(X.From, y), At(X.To, y)}, kGrid, 1});
      p.Texts.push_back({QPointF(Area.left() - 44, Y(y) + 4), QString::number(y, 'g', 4), kAxis});
    }
    p.Lines.push_back({{Area.topLeft(), Area.topRight(), Area.bottomRight(), Area.bottomLeft()}, kAxis, 1, false, true});
    p.Texts.push_back({QPointF(Area.center().x(), Area.bottom() + 32), x_name, kAxis, true});
    p.Texts.push_back({QPointF(Area.left() - 44, Area.top() - 8), y_name, kAxis});
  }
};

double Clipped(double level, double range) { return std::clamp(level, -range, 0.0); }

void Legend(ViewPicture& p, const PlaneCurve* pinned) {
  p.Texts.push_back({QPointF(10, 18), QStringLiteral("— текущая"), kCurrent});
  if (pinned != nullptr) p.Texts.push_back({QPointF(100, 18), QStringLiteral("— закреплённая"), kPinned});
}

// The current figures, and with a pinned pattern the differences current - pinned.
void FigureTexts(ViewPicture& p, const PlaneCurve& current, const PlaneCurve* pinned, QPointF at) {
  if (!current.Figures) return;
  const PatternFigures& f = *current.Figures;
  const PatternFigures* g = pinned != nullptr && pinned->Figures ? &*pinned->Figures : nullptr;
  auto line = [&](const QString& name, std::optional<double> now, std::optional<double> before,
                   QString (*write)(double)) {
    QString text = name + ": " + (now ? write(*now) : QStringLiteral("нет"));
    if (g != nullptr && now && before)
      text += QStringLiteral("  (Δ ") + QString::number(*now - *before, 'f', 2) + ")";
    p.Texts.push_back({at, text, Qt::black});
    at.ry() += 15;
  };
  auto side = [](const PatternFigures& x) { return x.SideLobe ? std::optional<double>(x.SideLobe->LevelDb) : std::nullopt; };
  line(QStringLiteral("Максимум"), f.PeakDirection, g ? std::optional<double>(g->PeakDirection) : std::nullopt, Deg);
  line(QStringLiteral("Ширина по −3 дБ"), f.Beamwidth3db, g ? g->Beamwidth3db : std::nullopt, Deg);
  line(QStringLiteral("Боковой лепесток"), side(f), g ? side(*g) : std::nullopt, Db);
  line(QStringLiteral("КНД в плоскости"), f.DirectivityDb, g ? std::optional<double>(g->DirectivityDb) : std::nullopt, Db);
  line(QStringLiteral("Нулей"), static_cast<double>(f.Nulls.size()),
       g ? std::optional<double>(static_cast<double>(g->Nulls.size())) : std::nullopt,
       [](double v) { return QString::number(v, 'f', 0); });
}

}  // namespace

ViewPicture PolarDbView(const PlaneCurve& current, const PlaneCurve* pinned, double range_db) {
  ViewPicture p;
  p.Size = QSize(720, 570);
  const QPointF centre(280, 290);
  const double outer = 230;
  auto at = [&](double direction, double level) {
    const double r = outer * (Clipped(level, range_db) + range_db) / range_db;
    return centre + QPointF(r * std::cos(direction * kRadiansPerDegree), -r * std::sin(direction * kRadiansPerDegree));
  };
  for (double ring = 0; ring <= range_db + 1e-9; ring += 10) {
    PictureLine circle{{}, kGrid, 1, ring != 0, true};
    for (int a = 0; a < 360; a += 2) circle.Points.push_back(at(a, -ring));
    p.Lines.push_back(circle);
    p.Texts.push_back({at(0, -ring) + QPointF(2, -3), QString::number(-ring, 'f', 0), kAxis});
  }
  for (int spoke = 0; spoke < 360; spoke += 30) {
    p.Lines.push_back({{centre, at(spoke, 0)}, kGrid, 1});
    p.Texts.push_back({centre + (at(spoke, 0) - centre) * 1.08, QString::number(spoke) + QStringLiteral("°"), kAxis, true});
  }
  auto curve = [&](const PlaneCurve& c, QColor color) {
    PictureLine line{{}, color, 1.5};
    for (const size_t i : DrawnSamples(c, kMostDrawnSamples)) line.Points.push_back(at(c.DirectionsDeg[i], c.LevelsDb[i]));
    p.Lines.push_back(line);
  };
  if (pinned != nullptr) curve(*pinned, kPinned);
  curve(current, kCurrent);
  if (current.Figures) {
    const PatternFigures& f = *current.Figures;
    p.Dots.push_back({at(f.PeakDirection, 0), 4, kMarker});
    for (const auto& half : {f.HalfPowerBefore, f.HalfPowerAfter})
      if (half) p.Dots.push_back({at(*half, -3.0103), 3.5, kMarker, false});
    if (f.SideLobe) p.Dots.push_back({at(f.SideLobe->Direction, f.SideLobe->LevelDb), 3.5, QColor(255, 140, 0)});
  }
  Legend(p, pinned);
  p.Texts.push_back({QPointF(230, 18), QStringLiteral("Полярная, дБ, диапазон ") + QString::number(range_db) + QStringLiteral(" дБ"), Qt::black});
  FigureTexts(p, current, pinned, QPointF(530, 60));
  return p;
}

ViewPicture RectDbView(const PlaneCurve& current, const PlaneCurve* pinned, double range_db) {
  ViewPicture p;
  p.Size = QSize(760, 460);
  const Chart chart(QRectF(60, 50, 660, 340), 0, 360, -range_db, 0);
  chart.Draw(p, 30, 10, QStringLiteral("Направление, °"), QStringLiteral("дБ"));
  auto curve = [&](const PlaneCurve& c, QColor color) {
    PictureLine line{{}, color, 1.5};
    for (const size_t i : DrawnSamples(c, kMostDrawnSamples))
      line.Points.push_back(chart.At(c.DirectionsDeg[i], Clipped(c.LevelsDb[i], range_db)));
    p.Lines.push_back(line);
  };
  if (pinned != nullptr) curve(*pinned, kPinned);
  curve(current, kCurrent);
  if (current.Figures) {
    const PatternFigures& f = *current.Figures;
    p.Dots.push_back({chart.At(f.PeakDirection, 0), 4, kMarker});
    for (const auto& half : {f.HalfPowerBefore, f.HalfPowerAfter})
      if (half) p.Lines.push_back({{chart.At(WrapDegrees(*half), 0), chart.At(WrapDegrees(*half), -range_db)}, kMarker, 1, true});
    if (f.SideLobe) {
      p.Dots.push_back({chart.At(f.SideLobe->Direction, Clipped(f.SideLobe->LevelDb, range_db)), 4, QColor(255, 140, 0)});
      p.Texts.push_back({chart.At(f.SideLobe->Direction, Clipped(f.SideLobe->LevelDb, range_db)) + QPointF(6, -6),
                         Db(f.SideLobe->LevelDb), QColor(255, 140, 0)});
    }
    for (double null : f.Nulls) p.Dots.push_back({chart.At(null, -range_db), 2.5, kAxis, false});
    if (f.Beamwidth3db)
      p.Texts.push_back({QPointF(520, 18), QStringLiteral("Ширина по −3 дБ: ") + Deg(*f.Beamwidth3db), kMarker});
  }
  Legend(p, pinned);
  p.Texts.push_back({QPointF(230, 18), QStringLiteral("Диаграмма, дБ, по направлениям"), Qt::black});
  return p;
}

namespace {

// Dark blue through cyan and yellow to red, as level rises from -range to 0 dB.
QRgb LevelColour(float level, double range) {
  const double t = std::clamp((level + range) / range, 0.0, 1.0);
  const double r = std::clamp(1.5 - std::abs(4 * t - 3), 0.0, 1.0);
  const double g = std::clamp(1.5 - std::abs(4 * t - 2), 0.0, 1.0);
  const double b = std::clamp(1.5 - std::abs(4 * t - 1), 0.0, 1.0);
  return qRgb(static_cast<int>(255 * r), static_cast<int>(255 * g), static_cast<int>(255 * b));
}

}  // namespace

ViewPicture SineSpaceView(const SineSpaceMap& map, SinePoint beam, const std::vector<LatticeLobe>& lobes,
                          double range_db, const QString& title) {
  ViewPicture p;
  p.Size = QSize(620, 540);
  const QRectF area(60, 50, 440, 440);
  QImage image(map.Size, map.Size, QImage::Format_RGB32);
  for (int j = 0; j < map.Size; ++j)
    for (int i = 0; i < map.Size; ++i) {
      const QRgb colour = LevelColour(map.At(i, j), range_db);
      // Outside the visible circle the map is dimmed: those directions do not exist.
      image.setPixel(i, map.Size - 1 - j, map.Visible(i, j) ? colour : qRgb(qRed(colour) / 3, qGreen(colour) / 3, qBlue(colour) / 3));
    }
  p.Images.push_back({area, image});
  const Chart chart(area, -1, 1, -1, 1);
  chart.Draw(p, 0.5, 0.5, QStringLiteral("u = sin θ cos φ"), QStringLiteral("v"));
  PictureLine circle{{}, Qt::white, 1.5, false, true};
  for (int a = 0; a < 360; a += 2)
    circle.Points.push_back(chart.At(std::cos(a * kRadiansPerDegree), std::sin(a * kRadiansPerDegree)));
  p.Lines.push_back(circle);
  for (const LatticeLobe& lobe : lobes)
    if (std::abs(lobe.At.U) <= 1 && std::abs(lobe.At.V) <= 1)
      p.Dots.push_back({chart.At(lobe.At.U, lobe.At.V), 6, lobe.Visible ? QColor(255, 0, 255) : Qt::white, false});
  p.Dots.push_back({chart.At(beam.U, beam.V), 6, Qt::white, false});
  p.Dots.push_back({chart.At(beam.U, beam.V), 2, Qt::white, true});
  // The colour scale.
  for (int k = 0; k <= 6; ++k) {
    const double level = -range_db * k / 6;
    const QRectF swatch(520, 60 + k * 30, 18, 18);
    QImage one(1, 1, QImage::Format_RGB32);
    one.setPixel(0, 0, LevelColour(static_cast<float>(level), range_db));
    p.Images.push_back({swatch, one});
    p.Texts.push_back({QPointF(544, 73 + k * 30), QString::number(level, 'f', 0) + QStringLiteral(" дБ"), kAxis});
  }
  p.Texts.push_back({QPointF(520, 290), QStringLiteral("○ луч"), kAxis});
  p.Texts.push_back({QPointF(520, 308), QStringLiteral("○ решёточные"), QColor(200, 0, 200)});
  p.Texts.push_back({QPointF(10, 30), title, Qt::black});
  return p;
}

ViewPicture SpaceCutsView(const std::vector<CutPoint>& at_phi, double phi_deg, const std::vector<CutPoint>& at_theta,
                          double theta_deg, double range_db) {
  ViewPicture p;
  p.Size = QSize(760, 640);
  const Chart upper(QRectF(70, 50, 640, 220), -90, 90, -range_db, 0);
  upper.Draw(p, 30, 10, QStringLiteral("θ, °"), QStringLiteral("дБ"));
  const Chart lower(QRectF(70, 360, 640, 220), 0, 360, -range_db, 0);
  lower.Draw(p, 30, 10, QStringLiteral("φ, °"), QStringLiteral("дБ"));
  PictureLine a{{}, kCurrent, 1.5}, b{{}, kPinned, 1.5};
  for (const CutPoint& c : at_phi) a.Points.push_back(upper.At(c.AngleDeg, Clipped(c.LevelDb, range_db)));
  for (const CutPoint& c : at_theta) b.Points.push_back(lower.At(c.AngleDeg, Clipped(c.LevelDb, range_db)));
  p.Lines.push_back(a);
  p.Lines.push_back(b);
  p.Texts.push_back({QPointF(10, 20), QStringLiteral("Сечение φ = ") + Deg(phi_deg) + QStringLiteral(" (θ < 0 — φ + 180°)"), kCurrent});
  p.Texts.push_back({QPointF(10, 330), QStringLiteral("Сечение θ = ") + Deg(theta_deg), kPinned});
  return p;
}

ViewPicture SquintView(const std::vector<BandPoint>& shifters, const std::vector<BandPoint>& delay, double design_ghz) {
  ViewPicture p;
  p.Size = QSize(760, 630);
  double f0 = design_ghz, f1 = design_ghz, a0 = 1e9, a1 = -1e9, w1 = 0;
  for (const auto* band : {&shifters, &delay})
    for (const BandPoint& b : *band) {
      f0 = std::min(f0, b.FrequencyGhz), f1 = std::max(f1, b.FrequencyGhz);
      a0 = std::min(a0, b.PointingDeg), a1 = std::max(a1, b.PointingDeg);
      if (b.Beamwidth3db) w1 = std::max(w1, *b.Beamwidth3db);
    }
  if (f1 <= f0) f1 = f0 + 1;
  if (a1 < a0) a0 = 0, a1 = 1;
  a0 = std::floor(a0 - 1), a1 = std::ceil(a1 + 1);
  const Chart pointing(QRectF(70, 50, 640, 230), f0, f1, a0, a1);
  pointing.Draw(p, (f1 - f0) / 8, std::max(1.0, std::ceil((a1 - a0) / 6)), QStringLiteral("Частота, ГГц"), QStringLiteral("Максимум, °"));
  const Chart width(QRectF(70, 350, 640, 200), f0, f1, 0, std::max(1.0, std::ceil(w1 * 1.1)));
  width.Draw(p, (f1 - f0) / 8, std::max(0.5, std::ceil(w1 * 1.1) / 5), QStringLiteral("Частота, ГГц"), QStringLiteral("Ширина по −3 дБ, °"));
  auto plot = [&](const std::vector<BandPoint>& band, QColor colour) {
    PictureLine a{{}, colour, 1.5}, w{{}, colour, 1.5};
    for (const BandPoint& b : band) {
      a.Points.push_back(pointing.At(b.FrequencyGhz, b.PointingDeg));
      if (b.Beamwidth3db) w.Points.push_back(width.At(b.FrequencyGhz, *b.Beamwidth3db));
      if (b.Grating) p.Dots.push_back({pointing.At(b.FrequencyGhz, b.PointingDeg), 3.5, kMarker, false});
    }
    p.Lines.push_back(a);
    p.Lines.push_back(w);
  };
  plot(shifters, kCurrent);
  plot(delay, kPinned);
  p.Lines.push_back({{pointing.At(design_ghz, a0), pointing.At(design_ghz, a1)}, kAxis, 1, true});
  p.Texts.push_back({QPointF(10, 20), QStringLiteral("— фазовращатели"), kCurrent});
  p.Texts.push_back({QPointF(140, 20), QStringLiteral("— линии задержки"), kPinned});
  p.Texts.push_back({QPointF(290, 20), QStringLiteral("○ решёточный лепесток"), kMarker});
  p.Texts.push_back({QPointF(470, 20), QStringLiteral("f0 = ") + QString::number(design_ghz, 'g', 6) + QStringLiteral(" ГГц"), kAxis});
  // Where grating lobes enter within the band, for each way of steering.
  auto entry = [](const std::vector<BandPoint>& band) {
    for (const BandPoint& b : band)
      if (b.Grating) return QString::number(b.FrequencyGhz, 'g', 6) + QStringLiteral(" ГГц");
    return QStringLiteral("нет в полосе");
  };
  p.Texts.push_back({QPointF(10, 610), QStringLiteral("Решёточный лепесток: фазовращатели — ") + entry(shifters) +
                                           QStringLiteral("; линии задержки — ") + entry(delay), kMarker});
  return p;
}

ViewPicture ScanLossView(const std::vector<ScanLossPoint>& curve, double phi_deg) {
  ViewPicture p;
  p.Size = QSize(700, 440);
  double low = 0;
  for (const ScanLossPoint& s : curve) low = std::min(low, -s.LossDb);
  low = std::floor(low - 1);
  const Chart chart(QRectF(70, 50, 580, 320), 0, 90, low, 0);
  chart.Draw(p, 10, std::max(1.0, std::ceil(-low / 8)), QStringLiteral("θ0, °"), QStringLiteral("дБ"));
  PictureLine loss{{}, kCurrent, 1.5}, cosine{{}, kAxis, 1, true};
  for (const ScanLossPoint& s : curve) {
    loss.Points.push_back(chart.At(s.ThetaDeg, -s.LossDb));
    const double projected = ProjectedApertureDb(s.ThetaDeg);
    if (projected >= low) cosine.Points.push_back(chart.At(s.ThetaDeg, projected));
  }
  p.Lines.push_back(cosine);
  p.Lines.push_back(loss);
  QString title = QStringLiteral("Потери сканирования, φ = ") + Deg(phi_deg);
  if (!curve.empty()) title += QStringLiteral(", КНД по нормали ") + QString::number(curve.front().Dbi, 'f', 2) + QStringLiteral(" дБи");
  p.Texts.push_back({QPointF(10, 20), title, Qt::black});
  p.Texts.push_back({QPointF(10, 38), QStringLiteral("— КНД − КНД(0)    - - 10·lg cos θ0"), kCurrent});
  return p;
}
