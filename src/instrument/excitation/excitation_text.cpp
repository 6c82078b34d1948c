/*
 * Puts excitation results into Russian words for the window. Two switches turn a refusal or a
 * table fault into a sentence, with an empty string when there is nothing to report. The row
 * builder merges up to three optional sets of figures: for each value it picks the set that
 * applies and falls back to "нет" when that set is absent. Nothing is kept between calls.
 */
#include "instrument/excitation/excitation_text.h"

#include <cmath>

#include "instrument/frame/shown_number.h"

namespace {

// An infinite value skips both the number formatting and the unit: plus infinity gives a bare "∞"
// and minus infinity gives "нет", the same word as a missing figure.
std::string Fixed(double value, int decimals, const char* unit) {
  if (std::isinf(value)) return value < 0 ? "нет" : "∞";
  return ShownFixed(value, decimals) + unit;
}

}  // namespace

std::string RefusalText(TaperRefusal refusal) {
  switch (refusal) {
    case TaperRefusal::None: return "";
    case TaperRefusal::NoAntennas: return "В таблице нет антенн.";
    case TaperRefusal::UnevenLine:
      return "Распределение Дольфа–Чебышёва задано только для антенн на прямой с равным шагом; "
             "здесь шаг неравный.";
    case TaperRefusal::NotALine:
      return "Распределение Дольфа–Чебышёва задано только для антенн с равным шагом на прямой или "
             "в прямоугольной сетке; у этого расположения нет его непрерывной формы.";
  }
  // Reached only by a value outside the listed enumerators. Since the switch has no default label,
  // a compiler can warn when a new enumerator gets no text.
  return "";
}

std::string ElementTableFaultText(const ElementTableReading& reading) {
  const std::string line = "Строка " + std::to_string(reading.Line) + ": ";
  switch (reading.Fault) {
    case ElementTableFault::None: return "";
    case ElementTableFault::NoPoints: return "В файле нет ни одной точки диаграммы.";
    case ElementTableFault::FieldCount:
      return line + "нужны два числа — направление в градусах и уровень в дБ.";
    case ElementTableFault::NotANumber: return line + "это не число.";
    case ElementTableFault::SameDirection: return line + "это направление уже было.";
    case ElementTableFault::LevelOutOfRange: return line + "уровень вне пределов от −200 до +100 дБ.";
  }
  return "";
}

std::vector<ExcitationFigureRow> ExcitationFigureRows(const std::optional<ExcitationFigures>& f,
                                                      const std::optional<PatternFigures>& p,
                                                      const std::optional<SpaceExcitationFigures>& space) {
  const std::string none = "нет";
  std::string directivity = none;
  // Figures at a beam above the plane take precedence over the plane's own, and they carry no
  // error term.
  if (space) {
    directivity = Fixed(space->DirectivityDbi, 3, " дБи");
  } else if (f) {
    directivity = Fixed(f->SphereDirectivity.Dbi, 3, " дБи");
    // A directivity that is not exact is followed by " ± " and its error, in дБ while the value
    // itself is in дБи.
    if (!f->SphereDirectivity.Exact)
      directivity += " ± " + Fixed(f->SphereDirectivity.ErrorDb, 3, " дБ");
  }
  // Two levels can be absent: the whole pattern, or just the width within a pattern that was
  // found. Both read "нет".
  const std::string beamwidth = p && p->Beamwidth3db ? ShownNumber(*p->Beamwidth3db, 3) + "°" : none;
  const std::string sidelobe = p && p->SideLobe ? ShownLevel(p->SideLobe->LevelDb, 2) : none;
  const std::string in_plane = space ? " в плоскости" : "";
  std::string loss = f ? Fixed(f->QuantisationLossDb, 3, " дБ") : none;
  std::string pointing = f ? Fixed(f->PointingErrorDeg, 4, "°") : none;
  std::string lobe = f ? ShownLevel(f->QuantisationLobeDb, 2) : none;
  // Replaces the three values even when `f` supplied them. The lobe can go back to "нет" here,
  // because a beam above the plane may have none although `f` had one.
  if (space) {
    loss = Fixed(space->QuantisationLossDb, 3, " дБ");
    pointing = Fixed(space->PointingErrorDeg, 4, "°");
    lobe = space->QuantisationLobeDb ? ShownLevel(*space->QuantisationLobeDb, 2) : none;
  }
  // The taper efficiency comes from `f` even when `space` is given, so without `f` it reads "нет"
  // beside filled beam figures.
  return {
      {"peakDirectionValue", "Направление максимума" + in_plane, p ? Fixed(p->PeakDirection, 4, "°") : none},
      {"beamwidthValue", "Ширина луча по −3 дБ" + in_plane, beamwidth},
      {"sidelobeValue", "Боковой лепесток" + in_plane, sidelobe},
      {"directivityValue", space ? "КНД по сфере в направлении луча" : "КНД по сфере", directivity},
      {"taperEfficiencyValue", "КИП распределения", f ? Fixed(f->TaperEfficiencyDb, 3, " дБ") : none},
      {"quantisationLossValue", "Потери квантования", loss},
      {"pointingErrorValue", "Ошибка наведения", pointing},
      {"quantisationLobeValue", "Лепесток квантования", lobe},
  };
}
