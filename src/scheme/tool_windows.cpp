/*
 * Adds an outside window's command to the antenna table's menu and, if it has keys, a main-window
 * shortcut.
 */
#include "scheme/tool_windows.h"

#include <QShortcut>
#include <QWidget>

#include "scheme/antenna_table_menu.h"
#include "scheme/antenna_table_panel.h"
#include "scheme/main_scheme.h"
#include "ui/thimainform.h"

void OfferToolWindow(TClassMainForm_3DC1500& scheme, ToolWindowOffer offer) {
  const auto* panel =
      static_cast<const TClassChildPanel_251C200*>(scheme.AntennaTablePanel().InnerSide->Owner);
  // Must stay ahead of the shortcut below, which moves offer.Open away and leaves nothing for the
  // menu.
  panel->Menu().AddWindow(offer.Name, offer.CaptionUtf8, offer.Keys, offer.Open);
  if (offer.Keys.isEmpty()) return;
  // A child of the main window, which frees it.
  auto* shortcut = new QShortcut(offer.Keys, scheme.MainWindow().Widget());
  QObject::connect(shortcut, &QShortcut::activated, shortcut, [open = std::move(offer.Open)] { open(); });
}
