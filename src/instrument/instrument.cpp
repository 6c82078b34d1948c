#include "instrument/instrument.h"

#include "instrument/excitation_window.h"
#include "scheme/layout_actions.h"
#include "scheme/tool_windows.h"

Instrument::Instrument(TClassMainForm_3DC1500& scheme)
    : scheme_(scheme), excitation_(std::make_unique<ExcitationWindow>(scheme)) {
  ExcitationWindow* window = excitation_.get();
  OfferToolWindow(scheme, {"excitationAction", "Возбуждение и таблица лучей…", ExcitationShortcut(),
                           [window] { window->Show(); }});
  LayoutActionsOf(scheme).Excitation = {
      [window](const std::vector<int>& rows) {
        std::vector<AntennaExcitation> antennas;
        antennas.reserve(rows.size());
        for (const int row : rows) antennas.push_back(window->AntennaAt(row));
        return antennas;
      },
      [window](int first_row, std::vector<AntennaExcitation> antennas) {
        window->SetAntennasFrom(first_row, std::move(antennas));
      }};
}

// The scheme outlives the window that kept the drives.
Instrument::~Instrument() { LayoutActionsOf(scheme_).Excitation = {}; }
