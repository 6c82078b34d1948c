#include "instrument/characteristics/characteristics_text.h"

#include <cmath>

#include "core/data.h"

namespace {

const std::string kNothing = "—";
const std::string kNone = "нет";

std::string Written(double value) {
  const TString text = RealToText(value);
  return std::string(text.data(), text.size());
}

// Hundredths of a dB and of a wavelength; thousandths of a degree, for beams of a tenth of a
// degree (the search finds directions to a millionth).
std::string Number(double value, double scale = 100.0) {
  const double rounded = std::round(value * scale) / scale;
  return Written(rounded == 0.0 ? 0.0 : rounded);
}

std::string Degrees(double value) {
  return Number(WrapDegrees(std::round(value * 1000.0) / 1000.0), 1000.0) + "°";
}

std::string Decibels(double value) { return Number(value) + " дБ"; }

std::string Wavelengths(double value) { return Number(value) + " λ"; }

template <class Figure, class Write>
std::string Either(const Figure& figure, Write write) {
  return figure ? write(*figure) : kNone;
}

std::string SideLobe(const LobeFigure& lobe) {
  return Decibels(lobe.LevelDb) + " (" + Degrees(lobe.Direction) + ")";
}

// A zero of the sum shows as far below any level the plot reaches.
constexpr double kDeepestShownDb = -120.0;

std::string Depth(const LobeFigure& null) {
  return null.LevelDb < kDeepestShownDb ? "ниже " + Decibels(kDeepestShownDb)
                                        : Decibels(null.LevelDb);
}

std::string FirstNulls(const PatternFigures& f) {
  if (!f.FirstNullBefore || !f.FirstNullAfter) return kNone;
  return Degrees(f.FirstNullBefore->Direction) + " (" + Depth(*f.FirstNullBefore) + "), " +
         Degrees(f.FirstNullAfter->Direction) + " (" + Depth(*f.FirstNullAfter) + ")";
}

std::string EqualLobes(const PatternFigures& pattern, bool mirror_too) {
  std::string text;
  for (const LobeFigure& lobe : pattern.EqualLobes) {
    if (lobe.MirrorBeam && !mirror_too) continue;
    if (!text.empty()) text += ", ";
    text += Degrees(lobe.Direction);
    if (lobe.MirrorBeam) text += " (зеркальный)";
  }
  return text;
}

std::string CsvNumber(double value) {
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  return Written(value);
}

}  // namespace

std::vector<FigureRow> FigureRows(const Characteristics& c) {
  const std::optional<PatternFigures>& p = c.Pattern;
  const auto pattern = [&p](auto write) { return p ? write(*p) : kNothing; };
  const auto array = [&c](const std::optional<double>& figure) {
    return c.Array.Count == 0 ? kNothing : Either(figure, Wavelengths);
  };
  return {
      {"steeringValue", "Направление управления (азимут от оси X)",
       c.SteeringDirection ? Degrees(*c.SteeringDirection) : kNothing},
      {"peakDirectionValue", "Направление максимума",
       pattern([](const PatternFigures& f) { return Degrees(f.PeakDirection); })},
      {"beamwidthValue", "Ширина луча по уровню -3 дБ",
       pattern([](const PatternFigures& f) { return Either(f.Beamwidth3db, Degrees); })},
      {"nullBeamwidthValue", "Ширина луча по первым нулям",
       pattern([](const PatternFigures& f) { return Either(f.FirstNullBeamwidth, Degrees); })},
      {"firstNullsValue", "Первые нули (глубина)",
       pattern([](const PatternFigures& f) { return FirstNulls(f); })},
      {"sideLobeValue", "Наибольший боковой лепесток",
       pattern([](const PatternFigures& f) { return Either(f.SideLobe, SideLobe); })},
      {"directivityValue", "КНД в плоскости решётки",
       pattern([](const PatternFigures& f) { return Decibels(f.DirectivityDb); })},
      {"equalLobesValue", "Равные лепестки (до -1 дБ)", pattern([](const PatternFigures& f) {
         const std::string lobes = EqualLobes(f, true);
         return lobes.empty() ? kNone : lobes;
       })},
      {"lobesValue", "Лепестков до -40 дБ",
       pattern([](const PatternFigures& f) { return std::to_string(f.Lobes.size()); })},
      {"countValue", "Число антенн", std::to_string(c.Array.Count)},
      {"largestDistanceValue", "Наибольшее расстояние", array(c.Array.LargestDistance)},
      {"smallestSpacingValue", "Наименьший шаг", array(c.Array.SmallestSpacing)},
  };
}

std::string WarningText(const Characteristics& c) {
  if (!c.Pattern || !c.Pattern->GratingWarning()) return std::string();
  return "Внимание: дифракционные лепестки, равные главному (в пределах 1 дБ): " +
         EqualLobes(*c.Pattern, false) + ".";
}

std::string StatusText(const Characteristics& c, bool computing) {
  if (computing) return "Характеристики диаграммы вычисляются…";
  if (c.TooWide) return c.Refused;
  if (c.Stale)
    return "Таблица изменилась после расчёта диаграммы: кривая главного окна обновится при следующем "
           "повороте луча, характеристики — уже по текущей таблице.";
  return std::string();
}

std::string CopyText(const Characteristics& c) {
  std::string text;
  for (const FigureRow& row : FigureRows(c)) text += row.Caption + ": " + row.Value + "\n";
  const std::string warning = WarningText(c);
  if (!warning.empty()) text += warning + "\n";
  const std::string status = StatusText(c, false);
  if (!status.empty()) text += status + "\n";
  return text;
}

std::string PatternCsv(const PatternFigures& pattern) {
  std::string text = "Направление (°),Амплитуда,Уровень (дБ)\n";
  for (size_t i = 0; i < pattern.Radii.size(); ++i)
    text += std::to_string(i) + "," + CsvNumber(pattern.Radii[i]) + "," +
            CsvNumber(pattern.LevelsDb[i]) + "\n";
  return text;
}
