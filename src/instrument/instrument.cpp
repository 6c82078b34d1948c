/*
 * Builds the windows and actions around the running scheme and connects them to each other. The
 * constructor finds the antenna table through the scheme's panels, gives the layout actions their
 * links into it, then adds the history, menu and windows that use those actions. Order matters:
 * the menu and history hold references to the layout actions, and the excitation window is offered
 * through a menu that must already exist. The excitation window and layout actions meet through
 * two callbacks, which the destructor clears before the members go.
 */
#include "instrument/instrument.h"

#include "instrument/antenna_table_menu.h"
#include "instrument/array_generator.h"
#include "instrument/characteristics_window.h"
#include "instrument/engineering_views.h"
#include "instrument/excitation_window.h"
#include "instrument/layout_actions.h"
#include "instrument/steering_strip.h"
#include "instrument/table_history.h"
#include "instrument/tool_windows.h"
#include "plot/plot_view_menu.h"
#include "plot/thiplotter.h"
#include "scheme/antenna_table_panel.h"
#include "scheme/main_scheme.h"
#include "scheme/wiring.h"
#include "ui/thimainform.h"
#include "ui/thistringtable.h"

Instrument::Instrument(TClassMainForm_3DC1500& scheme) {
  THIMultiElement& table_panel = scheme.AntennaTablePanel();
  // The cast is unchecked: it relies on the owner of the table panel's inner side being this child
  // panel class. Another owner there would make the table and control panel links below invalid.
  const auto* panel = static_cast<const TClassChildPanel_251C200*>(table_panel.InnerSide->Owner);
  THIStringTable& table = panel->Table();
  QWidget* main_window = scheme.MainWindow().Widget();

  // A load is the control panel's "Clear" and each row added to the table, as the start-up
  // antennas are; the count label follows through the control panel's own point.
  layout_actions_ = std::make_unique<LayoutActions>();
  layout_actions_->ClearTable = MakeLink<&THIMultiElement::CallIn>(1, &panel->ControlPanel());
  layout_actions_->AddRow = MakeLink<&THIStringTable::AddRow>(0, &table);
  layout_actions_->RowsChanged = MakeLink<&THIMultiElement::CallIn>(2, &panel->ControlPanel());
  layout_actions_->DeleteRow = MakeLink<&THIStringTable::DeleteRow>(0, &table);
  layout_actions_->Matrix = MakeLink<&THIStringTable::Matrix>(0, &table);
  history_ = std::make_unique<TableHistory>(*layout_actions_, table);
  // The two callbacks capture this and run only when called, so they may name windows that are
  // created further down.
  table_menu_ = std::make_unique<AntennaTableMenu>(
      *layout_actions_, *history_, table, main_window,
      AntennaTableMenu::Windows{[this] { ShowArrayGenerator(); },
                                [this] { ShowCharacteristics(); }});

  characteristics_window_ = std::make_unique<CharacteristicsWindow>(scheme);
  array_generator_ = PlaceContainer(&scheme.MainWindow(), &scheme, 2, 0);
  // The generator sends to points 1 and 2 of the table panel.
  array_generator_->CallOut[0] = MakeLink<&THIMultiElement::CallIn>(1, &table_panel);
  array_generator_->CallOut[1] = MakeLink<&THIMultiElement::CallIn>(2, &table_panel);
  array_generator_->SetFactory(&MakeContainer<TClassArrayGenerator>);
  engineering_views_ = std::make_unique<EngineeringViews>(scheme);
  steering_strip_ = std::make_unique<SteeringStrip>(scheme, [this] { ShowViews(); });
  plot_view_menu_ = std::make_unique<PlotViewMenu>(scheme.PlotWindow());

  excitation_ = std::make_unique<ExcitationWindow>(scheme);
  // A plain pointer for the callbacks; excitation_ keeps ownership, so they may be called only
  // while it lives.
  ExcitationWindow* window = excitation_.get();
  OfferToolWindow(*table_menu_, main_window,
                  {"excitationAction", "Возбуждение и таблица лучей…", ExcitationShortcut(),
                   [window] { window->Show(); }});
  // Layout files carry each antenna's own drive, which the excitation window keeps by row.
  layout_actions_->Excitation = {
      [window](const std::vector<int>& rows) {
        // One drive is read for each row, in the order asked, so the answer lines up with the
        // request by position; no rows give an empty list.
        std::vector<AntennaExcitation> antennas;
        antennas.reserve(rows.size());
        for (const int row : rows) antennas.push_back(window->AntennaAt(row));
        return antennas;
      },
      [window](int first_row, std::vector<AntennaExcitation> antennas) {
        window->SetAntennasFrom(first_row, std::move(antennas));
      }};
}

// The layout actions outlive the window that keeps the drives.
Instrument::~Instrument() { layout_actions_->Excitation = {}; }

void Instrument::ShowCharacteristics() { characteristics_window_->Show(); }

// Shown by firing the container's own point 0 rather than by a direct call, since the generator
// sits in the network as a container.
void Instrument::ShowArrayGenerator() {
  FireNull(MakeLink<&THIMultiElement::CallIn>(0, array_generator_.get()));
}

void Instrument::ShowViews() { engineering_views_->Show(); }
