#include "instrument/instrument.h"

#include "instrument/excitation_window.h"
#include "scheme/tool_windows.h"

Instrument::Instrument(TClassMainForm_3DC1500& scheme)
    : excitation_(std::make_unique<ExcitationWindow>(scheme)) {
  ExcitationWindow* window = excitation_.get();
  OfferToolWindow(scheme, {"excitationAction", "Возбуждение и таблица лучей…", ExcitationShortcut(),
                           [window] { window->Show(); }});
}

Instrument::~Instrument() = default;
