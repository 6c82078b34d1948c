/*
 * Turns measured characteristics into Russian text for people and into CSV. FigureRows builds the
 * whole table of captions and values through one NumberForm, whose form decides how numbers are
 * rounded; CopyText reuses those rows and adds the results of WarningText and StatusText.
 * PatternCsv goes around NumberForm and writes its amplitudes and levels unrounded. The functions
 * keep no state between calls, so each text depends on its arguments alone.
 */
#include "instrument/characteristics/characteristics_text.h"

#include <cmath>

#include "core/data.h"
#include "instrument/frame/shown_number.h"

namespace {

const std::string kNothing = "—";
const std::string kNone = "нет";

std::string Written(double value) {
  const TString text = RealToText(value);
  return std::string(text.data(), text.size());
}

// Hundredths of a dB and of a wavelength; thousandths of a degree, for beams of a tenth of a
// degree (the search finds directions to a millionth). Copied, as rounded; shown, with the
// digits a small value needs and "—" below the search's floor.
struct NumberForm {
  FigureForm Form;

  // The scale is ten to the number of decimals kept: 12.3456 at scale 100 becomes round(1234.56) /
  // 100 = 12.35. A small negative such as -0.004 rounds to minus zero, which compares equal to 0.0
  // and is replaced, so no "-0" is written.
  std::string Copied(double value, double scale) const {
    const double rounded = std::round(value * scale) / scale;
    return Written(rounded == 0.0 ? 0.0 : rounded);
  }
  std::string Degrees(double value) const {
    // Rounds before wrapping, so that 359.9996 reaches WrapDegrees as 360 and not as a direction
    // just short of the full turn. Copied then rounds again, which removes any residue the
    // wrapping arithmetic leaves.
    return Copied(WrapDegrees(std::round(value * 1000.0) / 1000.0), 1000.0) + "°";
  }
  // A beam's width: a beam of a hundredth of a degree still shows three digits.
  std::string Width(double value) const {
    return Form == FigureForm::Copied ? Copied(value, 1000.0) + "°" : ShownNumber(value, 3) + "°";
  }
  std::string Decibels(double value) const {
    // The negated comparison also catches NaN, which a plain "less than" would let through to be
    // written as a level. The copied form has no such floor.
    if (Form == FigureForm::Shown && !(value >= LowestShownLevelDb())) return kNothing;
    return Copied(value, 100.0) + " дБ";
  }
  std::string Wavelengths(double value) const {
    return (Form == FigureForm::Copied ? Copied(value, 100.0) : ShownNumber(value, 2)) + " λ";
  }
};

// Takes an optional figure and calls the writer only when it holds a value, so writers may use
// their argument unchecked.
template <class Figure, class Write>
std::string Either(const Figure& figure, Write write) {
  return figure ? write(*figure) : kNone;
}

std::string SideLobe(const NumberForm& n, const LobeFigure& lobe) {
  return n.Decibels(lobe.LevelDb) + " (" + n.Degrees(lobe.Direction) + ")";
}

// A zero of the sum shows as far below any level the plot reaches.
constexpr double kDeepestShownDb = -120.0;

std::string Depth(const NumberForm& n, const LobeFigure& null) {
  // A level of minus infinity takes the first branch too, so an exact zero is written as a bound
  // and not as an infinite number.
  return null.LevelDb < kDeepestShownDb ? "ниже " + n.Decibels(kDeepestShownDb) : n.Decibels(null.LevelDb);
}

std::string FirstNulls(const NumberForm& n, const PatternFigures& f) {
  // The nulls are written as a pair: when either side is missing, the one that was found is not
  // shown.
  if (!f.FirstNullBefore || !f.FirstNullAfter) return kNone;
  return n.Degrees(f.FirstNullBefore->Direction) + " (" + Depth(n, *f.FirstNullBefore) + "), " +
         n.Degrees(f.FirstNullAfter->Direction) + " (" + Depth(n, *f.FirstNullAfter) + ")";
}

// Returns an empty string when no lobe qualifies; the caller decides what to write then. With
// mirror_too false the mirror beams are left out, otherwise they are listed and marked.
std::string EqualLobes(const NumberForm& n, const PatternFigures& pattern, bool mirror_too) {
  std::string text;
  for (const LobeFigure& lobe : pattern.EqualLobes) {
    if (lobe.MirrorBeam && !mirror_too) continue;
    // Tests the text and not the lobe's index, so a skipped mirror beam at the front leaves no
    // leading comma.
    if (!text.empty()) text += ", ";
    text += n.Degrees(lobe.Direction);
    if (lobe.MirrorBeam) text += " (зеркальный)";
  }
  return text;
}

std::string CsvNumber(double value) {
  // Infinities are spelled out here and do not reach RealToText; a zero amplitude has a level of
  // minus infinity in dB.
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  return Written(value);
}

}  // namespace

std::vector<FigureRow> FigureRows(const Characteristics& c, FigureForm form) {
  const NumberForm n{form};
  const std::optional<PatternFigures>& p = c.Pattern;
  // Without a pattern every row made through this helper shows the "nothing to measure" dash, and
  // the writer is not called. With one, a single absent figure becomes "нет" through Either.
  const auto pattern = [&p](auto write) { return p ? write(*p) : kNothing; };
  const auto width = [&n](double value) { return n.Width(value); };
  const auto array = [&c, &n](const std::optional<double>& figure) {
    // An empty table gives the dash; a table with antennas but without this figure gives "нет".
    return c.Array.Count == 0 ? kNothing : Either(figure, [&n](double value) { return n.Wavelengths(value); });
  };
  return {
      {"steeringValue", "Направление управления (азимут от оси X)",
       c.SteeringDirection ? n.Degrees(*c.SteeringDirection) : kNothing},
      {"peakDirectionValue", "Направление максимума",
       pattern([&](const PatternFigures& f) { return n.Degrees(f.PeakDirection); })},
      {"beamwidthValue", "Ширина луча по уровню -3 дБ",
       pattern([&](const PatternFigures& f) { return Either(f.Beamwidth3db, width); })},
      {"nullBeamwidthValue", "Ширина луча по первым нулям",
       pattern([&](const PatternFigures& f) { return Either(f.FirstNullBeamwidth, width); })},
      {"firstNullsValue", "Первые нули (глубина)",
       pattern([&](const PatternFigures& f) { return FirstNulls(n, f); })},
      {"sideLobeValue", "Наибольший боковой лепесток",
       pattern([&](const PatternFigures& f) {
         return Either(f.SideLobe, [&n](const LobeFigure& lobe) { return SideLobe(n, lobe); });
       })},
      {"directivityValue", "КНД в плоскости решётки",
       pattern([&](const PatternFigures& f) { return n.Decibels(f.DirectivityDb); })},
      {"equalLobesValue", "Равные лепестки (до -1 дБ)", pattern([&](const PatternFigures& f) {
         // Mirror beams are included in this row, unlike in WarningText, so the row can list lobes
         // while no warning appears.
         const std::string lobes = EqualLobes(n, f, true);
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
         EqualLobes(NumberForm{FigureForm::Shown}, *c.Pattern, false) + ".";
}

std::string StatusText(const Characteristics& c, bool computing) {
  // The order sets the priority: a running computation hides both other messages, and a refusal
  // for width hides staleness. A pattern present during computing is the previous one, hence the
  // two wordings.
  if (computing)
    return c.Pattern ? "Характеристики диаграммы вычисляются… Показаны прежние, для прежнего состояния решётки."
                     : "Характеристики диаграммы вычисляются…";
  if (c.TooWide) return c.Refused;
  if (c.Stale)
    return "Таблица изменилась после расчёта диаграммы: кривая главного окна обновится при следующем "
           "повороте луча, характеристики — уже по текущей таблице.";
  return std::string();
}

std::string CopyText(const Characteristics& c) {
  std::string text;
  for (const FigureRow& row : FigureRows(c, FigureForm::Copied)) text += row.Caption + ": " + row.Value + "\n";
  // The warning keeps the shown form of its directions even here, where the rows use the copied
  // one.
  const std::string warning = WarningText(c);
  if (!warning.empty()) text += warning + "\n";
  const std::string status = StatusText(c, false);
  if (!status.empty()) text += status + "\n";
  return text;
}

std::string PatternCsv(const PatternFigures& pattern) {
  std::string text = "Направление (°),Амплитуда,Уровень (дБ)\n";
  // The index itself is written as the direction, so point i must be the one at i degrees, and
  // LevelsDb must be at least as long as Radii.
  for (size_t i = 0; i < pattern.Radii.size(); ++i)
    text += std::to_string(i) + "," + CsvNumber(pattern.Radii[i]) + "," +
            CsvNumber(pattern.LevelsDb[i]) + "\n";
  return text;
}
