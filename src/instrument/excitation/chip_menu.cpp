/*
 * Fills a menu with the chip commands and connects them to the codebook panel. Every entry goes
 * through ShowCodebookPanel, and all but the first then run one panel command.
 */
#include "instrument/excitation/chip_menu.h"

#include <QScrollArea>
#include <QWidget>

#include "instrument/excitation/codebook_panel.h"
#include "instrument/frame/main_menu.h"

void ShowCodebookPanel(CodebookPanel& panel, const std::function<void()>& show) {
  // The pane is opened before the search for the scroll area, so that the scrolling acts on a pane
  // already in view. Only the nearest enclosing scroll area is moved; without one, nothing
  // scrolls.
  show();
  for (QWidget* up = panel.Widget()->parentWidget(); up != nullptr; up = up->parentWidget())
    if (auto* scroll = qobject_cast<QScrollArea*>(up)) {
      scroll->ensureWidgetVisible(panel.Widget());
      return;
    }
}

void AddChipMenu(MainMenu& menu, const QString& chips, CodebookPanel& panel, const std::function<void()>& show) {
  // Makes a menu handler from a panel method. The handler outlives this function, so it holds its
  // own copy of show; the panel is held by reference and must live as long as the menu entries can
  // be triggered.
  const auto shown = [&panel, show](void (CodebookPanel::*command)()) {
    return [&panel, show, command] {
      // The panel is shown first, so whatever the command asks or reports appears with its panel
      // already visible.
      ShowCodebookPanel(panel, show);
      (panel.*command)();
    };
  };
  menu.AddSeparator(chips);
  menu.Add(chips, "codebookAction", QStringLiteral("Микросхемы и кодовая книга"), QString(),
           [&panel, show] { ShowCodebookPanel(panel, show); });
  menu.Add(chips, "chipProfileAction", QStringLiteral("Открыть профиль микросхемы…"), QString(),
           shown(&CodebookPanel::AskProfile));
  menu.Add(chips, "channelMapAction", QStringLiteral("Открыть карту каналов…"), QString(),
           shown(&CodebookPanel::AskChannelMap));
  menu.Add(chips, "tableOrderAction", QStringLiteral("Каналы по порядку таблицы"), QString(),
           shown(&CodebookPanel::UseTableOrder));
  menu.AddSeparator(chips);
  menu.Add(chips, "chipCalibrationAction", QStringLiteral("Открыть калибровку…"), QString(),
           shown(&CodebookPanel::AskCalibration));
  menu.Add(chips, "noCalibrationAction", QStringLiteral("Без калибровки"), QString(),
           shown(&CodebookPanel::DropCalibration));
  menu.Add(chips, "chipTemperatureAction", QStringLiteral("Температура микросхем…"), QString(),
           shown(&CodebookPanel::AskTemperature));
  menu.AddSeparator(chips);
  menu.Add(chips, "exportCodebookAction", QStringLiteral("Записать кодовую книгу…"), QString(),
           shown(&CodebookPanel::AskAndExport));
}
