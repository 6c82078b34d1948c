/*
 * Builds the instrument over the running program and ties its parts together. The constructor
 * makes the array model and its feed, then the table's commands and history, then the workbench
 * and the panes, and last the tool windows' actions, the menu bar and the save notes, which use
 * what was made before them. One array model is shared by the panes, the plot overlay, the
 * steering strip and the element files, while the program itself is reached through the door.
 * Saves report through callbacks that end in Note.
 */
#include "instrument/instrument.h"

#include "instrument/table/element_files.h"

#include <QAction>
#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

#include "analysis/array/array_model.h"
#include "instrument/characteristics/characteristics_pane.h"
#include "instrument/excitation/chip_menu.h"
#include "instrument/excitation/codebook_panel.h"
#include "instrument/excitation/excitation_pane.h"
#include "instrument/frame/guide_window.h"
#include "instrument/frame/main_menu.h"
#include "instrument/frame/saved_note.h"
#include "instrument/frame/workbench.h"
#include "instrument/readings/array_model_feed.h"
#include "instrument/table/antenna_table_menu.h"
#include "instrument/table/array_generator.h"
#include "instrument/table/layout_actions.h"
#include "instrument/table/space_steering.h"
#include "instrument/table/table_history.h"
#include "instrument/table/tool_windows.h"
#include "instrument/views/plot_overlay.h"
#include "instrument/views/steering_strip.h"
#include "instrument/views/views_pane.h"
#include "plot/plot_view_menu.h"
#include "plot/thiplotter.h"
#include "scheme/program_door.h"
#include "scheme/wiring.h"
#include "ui/thimainform.h"
#include "ui/thistringtable.h"

namespace {

QString Antennas(long long count) { return CountText(count, "антенна", "антенны", "антенн"); }

}  // namespace

Instrument::Instrument(const ProgramDoor& door) : door_(door) {
  THIStringTable& table = door.AntennaTable();
  door_table_ = &table;
  QWidget* main_window = door.MainWindow().Widget();

  // A load is the control panel's "Clear" and each row added to the table, as the start-up
  // antennas are; the count label follows through the control panel's own point.
  array_ = std::make_unique<ArrayModel>();
  array_feed_ = std::make_unique<ArrayModelFeed>(*array_, door);
  // The history, the element files and the table menu below are all built on this one object, so
  // they share the same links to the table.
  layout_actions_ = std::make_unique<LayoutActions>();
  layout_actions_->Array = array_.get();
  layout_actions_->ClearTable = door.ClearTable();
  layout_actions_->AddRow = MakeLink<&THIStringTable::AddRow>(0, &table);
  layout_actions_->RowsChanged = door.RecountRows();
  layout_actions_->DeleteRow = MakeLink<&THIStringTable::DeleteRow>(0, &table);
  layout_actions_->Matrix = MakeLink<&THIStringTable::Matrix>(0, &table);
  history_ = std::make_unique<TableHistory>(*layout_actions_);
  // The table holds a callback into this object from here on, until the destructor replaces it
  // with null.
  table.SetBeforeUserChange([this] { history_->BeforeChange(); });
  element_files_ = std::make_unique<ElementFiles>(*array_, *layout_actions_);
  table_menu_ = std::make_unique<AntennaTableMenu>(*layout_actions_, *history_, table, main_window);

  // Made before the panes, which are given it; their tabs are added further down, once their
  // widgets exist.
  workbench_ = std::make_unique<Workbench>(*main_window);
  characteristics_ = std::make_unique<CharacteristicsPane>(door, *array_, *workbench_);
  // The generator is not a workbench pane but a container placed in the program's scheme. Its two
  // outputs are linked to the door's points for typed rows, and ShowArrayGenerator wakes it
  // through its input 0.
  array_generator_ = PlaceContainer(&door.MainWindow(), door.Scheme(), 2, 0);
  array_generator_->CallOut[0] = door.TypedRow();
  array_generator_->CallOut[1] = door.TypedRowsEnd();
  array_generator_->SetFactory(&MakeContainer<ArrayGeneratorScheme>);
  views_ = std::make_unique<ViewsPane>(door, *array_, *workbench_,
                                       [this](SpaceDirection beam) { return SteerAbovePlane(beam); });
  steering_strip_ = std::make_unique<SteeringStrip>(door, *array_, [this] { ShowViews(); });
  plot_view_menu_ = std::make_unique<PlotViewMenu>(door.PlotWindow());
  plot_overlay_ = std::make_unique<PlotOverlay>(door, *array_);
  excitation_ = std::make_unique<ExcitationPane>(door, *array_, *workbench_);
  excitation_->OpenElementFile = [this](const std::string& path) { return element_files_->OpenElementFile(path); };
  excitation_->OpenElementList = [this](const std::string& path) { return element_files_->OpenElementList(path); };

  // The order of these calls is the order of the tabs. The first tab added becomes current at
  // once, so the characteristics are refreshed during this call, when all the parts made above
  // already exist.
  workbench_->AddPane(Workbench::Pane::Characteristics, characteristics_->Widget(), QStringLiteral("Характеристики"),
                      [this] { characteristics_->Refresh(); });
  workbench_->AddPane(Workbench::Pane::Excitation, excitation_->Widget(),
                      QStringLiteral("Возбуждение и таблица лучей"), [this] { excitation_->Refresh(); });
  workbench_->AddPane(Workbench::Pane::Views, views_->Widget(), QStringLiteral("Виды и частота"),
                      [this] { views_->Refresh(); });

  // The tool windows, in the table menu's order; each with its shortcut anywhere in the window.
  OfferToolWindow(*table_menu_, main_window,
                  {"addArrayAction", "Добавить решётку…", {}, [this] { ShowArrayGenerator(); }});
  OfferToolWindow(*table_menu_, main_window,
                  {"characteristicsAction", "Характеристики", CharacteristicsShortcut(),
                   [this] { ShowCharacteristics(); }});
  OfferToolWindow(*table_menu_, main_window,
                  {"excitationAction", "Возбуждение и таблица лучей…", ExcitationShortcut(),
                   [this] { ShowExcitation(); }});
  OfferToolWindow(*table_menu_, main_window,
                  {"viewsAction", "Виды и частота…", {}, [this] { ShowViews(); }});
  // Has to follow the table menu, the plot's menu and the tool windows: the bar takes over actions
  // they have made, most of them looked up by object name.
  BuildMenu();
  WatchSaves();
}

// The table outlives the instrument.
Instrument::~Instrument() { door_table_->SetBeforeUserChange(nullptr); }

namespace {

// A click on one of the program's own buttons, as a person makes it.
void Click(const ProgramDoor& door, const char* name) {
  // Without a button of that name nothing happens, and a disabled button ignores the click, so a
  // menu command can do no more than its button can at that moment.
  if (auto* button = door.MainWindow().Widget()->findChild<QPushButton*>(name)) button->click();
}

}  // namespace

// Commands that have a button in the program are carried out by clicking it, so whatever is
// connected to the button runs too: saving Circle.txt from the menu gets its note from the handler
// WatchSaves puts on "saveButton".
void Instrument::BuildMenu() {
  main_menu_ = std::make_unique<MainMenu>(*door_.MainWindow().Widget());
  MainMenu& m = *main_menu_;
  const QString file = QStringLiteral("Файл"), edit = QStringLiteral("Правка"),
                array = QStringLiteral("Решётка"), instrument = QStringLiteral("Инструмент"),
                help = QStringLiteral("Справка");
  m.AddExisting(file, "openLayoutAction");
  m.AddExisting(file, "saveLayoutAction");
  m.AddSeparator(file);
  m.Add(file, "savePhaseTableAction", QStringLiteral("Сохранить Circle.txt"), QStringLiteral("Ctrl+S"),
        [this] { Click(door_, "saveButton"); });
  // The pane is opened first, so the question about the export comes up with the excitation in
  // view.
  m.Add(file, "saveBeamTableAction", QStringLiteral("Сохранить таблицу лучей…"), QString(), [this] {
    ShowExcitation();
    excitation_->AskAndExport();
  });
  // Found in the plot's own menu, not by a search of the main window, so it does not matter whose
  // child that menu is.
  m.AddExisting(file, plot_view_menu_->Menu()->findChild<QAction*>("savePictureAction"));
  m.AddSeparator(file);
  // Closes the main window instead of stopping the application outright, so the window's own
  // handling of a close still runs.
  m.Add(file, "quitAction", QStringLiteral("Выход"), QStringLiteral("Ctrl+Q"),
        [this] { door_.MainWindow().Widget()->close(); });

  // A null stands for a separator, which gives three groups: undo and redo, copy and paste,
  // delete. The list's type is written out because string literals and nullptr together do not let
  // the compiler deduce one.
  for (const char* name : std::initializer_list<const char*>{"undoAction", "redoAction", nullptr, "copyRowsAction",
                                                            "pasteRowsAction", nullptr, "deleteRowsAction"}) {
    if (name == nullptr) m.AddSeparator(edit);
    else m.AddExisting(edit, name);
  }

  m.AddExisting(array, "addArrayAction");
  m.Add(array, "showAntennasAction", QStringLiteral("Показать антенны на графике"), QString(),
        [this] { Click(door_, "plotButton"); });
  m.AddSeparator(array);
  m.Add(array, "rotateAction", QStringLiteral("Вращение луча"), QString(), [this] { Click(door_, "rotateButton"); });
  // Escape is named in the caption but not registered as this action's shortcut, where it could
  // compete with other uses of the key in the window.
  m.Add(array, "stopRotationAction", QStringLiteral("Остановить вращение (Esc)"), QString(),
        [this] { steering_strip_->StopRotation(); });
  m.AddSeparator(array);
  m.Add(array, "clearAction", QStringLiteral("Очистить"), QString(), [this] { Click(door_, "clearButton"); });

  for (const char* name : {"characteristicsAction", "excitationAction", "viewsAction"}) m.AddExisting(instrument, name);
  AddChipMenu(m, instrument, excitation_->Codebook(), [this] { ShowExcitation(); });

  m.Add(help, "guideAction", QStringLiteral("Руководство"), QStringLiteral("F1"), [this] { ShowGuide(); });
  m.Place();
}

// Every save says what it wrote, where, how large and what it holds.
void Instrument::WatchSaves() {
  layout_actions_->Saved = [this](const std::string& path, size_t antennas) {
    Note(SavedNote(path, Antennas(static_cast<long long>(antennas))));
  };
  // With 360 beams and 3 antennas the note's last part reads "360 лучей × 3 антенны": each count
  // picks its own word form.
  excitation_->Saved = [this](const std::string& path, size_t beams, size_t antennas) {
    Note(SavedNote(path, CountText(static_cast<long long>(beams), "луч", "луча", "лучей") + QStringLiteral(" × ") +
                             Antennas(static_cast<long long>(antennas))));
  };
  // The callback gives a folder, not a single file, so the text is put together here without
  // SavedNote and tells no size.
  excitation_->Codebook().Saved = [this](const std::string& folder, size_t chips, size_t beams) {
    Note(QStringLiteral("Сохранено: кодовая книга в папке %1 — ").arg(QString::fromStdString(folder)) +
         CountText(static_cast<long long>(chips), "микросхема", "микросхемы", "микросхем") + QStringLiteral(" × ") +
         CountText(static_cast<long long>(beams), "луч", "луча", "лучей"));
  };
  plot_view_menu_->Saved = [this](const std::string& path) { Note(SavedNote(path, QStringLiteral("рисунок графика"))); };
  // "Save" writes the phase table in the working folder; the note follows the button's own work.
  if (auto* save = door_.MainWindow().Widget()->findChild<QPushButton*>("saveButton")) {
    // Slots called directly run in the order they were connected, so a handler put on the button
    // before this one has finished its work by now.
    QObject::connect(save, &QPushButton::clicked, save, [this] {
      const QFileInfo circle(QStringLiteral("Circle.txt"));
      // The click itself does not tell whether the save worked, so the file's age decides. secsTo
      // drops the fraction: a file 2.9 seconds old still gets a note, while one 3 seconds old is
      // taken for an earlier save and passed over. The name is relative, so the file is looked for
      // in the current working folder.
      if (!circle.exists() || circle.lastModified().secsTo(QDateTime::currentDateTime()) > 2) return;
      Note(SavedNote(circle.absoluteFilePath().toStdString(),
                     QStringLiteral("360 направлений × ") + Antennas(array_->Rows())));
    });
  }
}

// Runs the event loop by hand until none of the four computing parts is at work. User input is
// handled meanwhile as well, so the caller cannot count on the state it saw before the call.
void Instrument::SettleWork() {
  const auto computing = [this] {
    return characteristics_->Computing() || excitation_->Computing() || views_->Computing() ||
           plot_overlay_->Computing();
  };
  // A shown result may schedule a repaint that starts the next drawing: settle until quiet.
  do {
    // Lets refreshes that are still queued start their computation before the first test;
    // otherwise the work could look finished before it began.
    QCoreApplication::processEvents();
    while (computing()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    // Delivers what the finished computations have posted, so that the test below sees any work
    // this sets off.
    QCoreApplication::processEvents();
  } while (computing());
}

// Shown in two places, as the workbench's status line cannot be seen while its window is closed.
void Instrument::Note(const QString& text) {
  steering_strip_->ShowNote(text);
  workbench_->Note(text);
}

bool Instrument::SteerAbovePlane(SpaceDirection beam) {
  // The leading :: picks the free function; without it the name would mean this method, which
  // takes one argument, and the call would not compile.
  return ::SteerAbovePlane(*array_, *array_feed_, door_, beam);
}

void Instrument::ShowCharacteristics() { characteristics_->Show(); }
void Instrument::ShowExcitation() { excitation_->Show(); }
void Instrument::ShowViews() { views_->Show(); }

void Instrument::ShowArrayGenerator() {
  // The generator is opened as an element of the scheme, by firing an empty value into its input
  // 0, where the panes have a Show method.
  FireNull(MakeLink<&THIMultiElement::CallIn>(0, array_generator_.get()));
}

void Instrument::ShowGuide() {
  // Made at the first request and kept, so later requests show the same window again.
  if (!guide_) guide_ = std::make_unique<GuideWindow>(*door_.MainWindow().Widget());
  guide_->Show();
}
