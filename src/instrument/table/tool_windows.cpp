#include "instrument/table/tool_windows.h"

#include <QShortcut>
#include <QWidget>

#include "instrument/table/antenna_table_menu.h"

void OfferToolWindow(AntennaTableMenu& menu, QWidget* main_window, ToolWindowOffer offer) {
  menu.AddWindow(offer.Name, offer.CaptionUtf8, offer.Keys, offer.Open);
  if (offer.Keys.isEmpty()) return;
  // A child of the main window, which frees it.
  auto* shortcut = new QShortcut(offer.Keys, main_window);
  QObject::connect(shortcut, &QShortcut::activated, shortcut, [open = std::move(offer.Open)] { open(); });
}
