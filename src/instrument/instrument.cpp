#include "instrument/instrument.h"

#include "analysis/array/array_model.h"
#include "instrument/table/antenna_table_menu.h"
#include "instrument/readings/array_model_feed.h"
#include "instrument/table/array_generator.h"
#include "instrument/characteristics/characteristics_pane.h"
#include "instrument/views/views_pane.h"
#include "instrument/excitation/excitation_pane.h"
#include "instrument/table/layout_actions.h"
#include "instrument/views/plot_overlay.h"
#include "instrument/table/space_steering.h"
#include "instrument/views/steering_strip.h"
#include "instrument/table/table_history.h"
#include "instrument/table/tool_windows.h"
#include "plot/plot_view_menu.h"
#include "plot/thiplotter.h"
#include "scheme/program_door.h"
#include "scheme/wiring.h"
#include "ui/thimainform.h"
#include "ui/thistringtable.h"

Instrument::Instrument(const ProgramDoor& door) : door_(door) {
  THIStringTable& table = door.AntennaTable();
  door_table_ = &table;
  QWidget* main_window = door.MainWindow().Widget();

  // A load is the control panel's "Clear" and each row added to the table, as the start-up
  // antennas are; the count label follows through the control panel's own point.
  array_ = std::make_unique<ArrayModel>();
  array_feed_ = std::make_unique<ArrayModelFeed>(*array_, door);
  layout_actions_ = std::make_unique<LayoutActions>();
  layout_actions_->Array = array_.get();
  layout_actions_->ClearTable = door.ClearTable();
  layout_actions_->AddRow = MakeLink<&THIStringTable::AddRow>(0, &table);
  layout_actions_->RowsChanged = door.RecountRows();
  layout_actions_->DeleteRow = MakeLink<&THIStringTable::DeleteRow>(0, &table);
  layout_actions_->Matrix = MakeLink<&THIStringTable::Matrix>(0, &table);
  history_ = std::make_unique<TableHistory>(*layout_actions_);
  table.SetBeforeUserChange([this] { history_->BeforeChange(); });
  table_menu_ = std::make_unique<AntennaTableMenu>(*layout_actions_, *history_, table, main_window);

  characteristics_window_ = std::make_unique<CharacteristicsPane>(door, *array_);
  array_generator_ = PlaceContainer(&door.MainWindow(), door.Scheme(), 2, 0);
  array_generator_->CallOut[0] = door.TypedRow();
  array_generator_->CallOut[1] = door.TypedRowsEnd();
  array_generator_->SetFactory(&MakeContainer<ArrayGeneratorScheme>);
  engineering_views_ = std::make_unique<ViewsPane>(
      door, *array_, [this](SpaceDirection beam) { return SteerAbovePlane(beam); });
  steering_strip_ = std::make_unique<SteeringStrip>(door, *array_, [this] { ShowViews(); });
  plot_view_menu_ = std::make_unique<PlotViewMenu>(door.PlotWindow());
  plot_overlay_ = std::make_unique<PlotOverlay>(door, *array_);

  excitation_ = std::make_unique<ExcitationPane>(door, *array_);
  ExcitationPane* window = excitation_.get();

  // The tool windows, in the menu's order.
  OfferToolWindow(*table_menu_, main_window,
                  {"addArrayAction", "Добавить решётку…", {}, [this] { ShowArrayGenerator(); }});
  OfferToolWindow(*table_menu_, main_window,
                  {"characteristicsAction", "Характеристики", CharacteristicsShortcut(),
                   [this] { ShowCharacteristics(); }});
  OfferToolWindow(*table_menu_, main_window,
                  {"excitationAction", "Возбуждение и таблица лучей…", ExcitationShortcut(),
                   [window] { window->Show(); }});
  OfferToolWindow(*table_menu_, main_window,
                  {"viewsAction", "Виды и частота…", {}, [this] { ShowViews(); }});
}

// The table outlives the instrument.
Instrument::~Instrument() { door_table_->SetBeforeUserChange(nullptr); }

bool Instrument::SteerAbovePlane(SpaceDirection beam) {
  return ::SteerAbovePlane(*array_, *array_feed_, door_, beam);
}

void Instrument::ShowCharacteristics() { characteristics_window_->Show(); }

void Instrument::ShowArrayGenerator() {
  FireNull(MakeLink<&THIMultiElement::CallIn>(0, array_generator_.get()));
}

void Instrument::ShowViews() { engineering_views_->Show(); }
