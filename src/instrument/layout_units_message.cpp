/*
 * Words a fault in the unit or frequency header as one sentence: the file name, the line if known,
 * then the reason.
 */
#include "instrument/layout_units_message.h"

#include <string>

#include "core/cp1251.h"

TString BadLayoutUnitsText(const TString& name, const LayoutUnits& units) {
  std::string why;
  switch (units.Fault) {
    case LayoutUnitsFault::UnknownUnit: why = "неизвестные единицы: допустимы мм или lambda"; break;
    case LayoutUnitsFault::BadFrequency: why = "частота не понята: нужно положительное число с МГц или ГГц"; break;
    case LayoutUnitsFault::MillimetresWithoutFrequency:
      why = "координаты в миллиметрах, но частота не указана (строка «# frequency: 10 GHz»)";
      break;
    case LayoutUnitsFault::None: break;
  }
  const std::string line = units.Line > 0 ? ", строка " + std::to_string(units.Line) : std::string();
  TString text = Cp1251FromUtf8("Файл не открыт: ");
  // The name is appended unconverted because it is already CP1251; only the UTF-8 parts around it
  // go through the conversion.
  text += name;
  text += Cp1251FromUtf8(line + ": " + why + ".");
  return text;
}
