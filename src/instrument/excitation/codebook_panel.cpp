/*
 * Edits the array model's chip setup and shows what the chips make of the current beam. Control
 * runs one way round: buttons and the temperature field change the model, the watch that follows
 * the model calls Refresh(), and Refresh() rewrites the widgets from it. Actions that read a file
 * return a refusal text, empty on success, which the Ask methods pass on to a message box. The
 * model version last shown is kept so that unchanged data is not computed again. Build() must run
 * before anything else, because it creates the widgets the other methods use.
 */
#include "instrument/excitation/codebook_panel.h"

#include <QDoubleSpinBox>
#include <QEvent>
#include <QFile>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <utility>

#include "analysis/array/array_model.h"
#include "analysis/excitation/file_numbers.h"
#include "core/cp1251.h"
#include "instrument/excitation/chip_files.h"
#include "instrument/excitation/codebook_export_dialog.h"
#include "instrument/excitation/codebook_text.h"
#include "instrument/frame/refresh_watch.h"
#include "instrument/views/realised_pattern_tab.h"
#include "ui/file_dialogs.h"

namespace {

constexpr const char* kProfileFilter = "Профиль микросхемы (*.txt *.profile);;Все файлы (*)";
constexpr const char* kCsvFilter = "CSV (*.csv);;Все файлы (*)";
constexpr int kDriveHeight = 180;
constexpr const char* kDriveColumns[] = {"Антенна",      "Микросхема", "Канал",  "Код фазы",
                                         "Код усиления", "Амплитуда",  "Фаза, °"};

QString Text(const std::string& utf8) { return QString::fromStdString(utf8); }

// Asks for a refresh whenever the part comes into view.
class ShownWatch final : public QObject {
 public:
  // Made a child of the widget, so it is deleted together with it. The watch is only referred to
  // and must live as long as events can arrive.
  ShownWatch(QWidget& widget, RefreshWatch& watch) : QObject(&widget), watch_(watch) { widget.installEventFilter(this); }

 protected:
  // The event is only observed: the base class's answer is returned, so the widget still handles
  // its own show event.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show) watch_.Schedule();
    return QObject::eventFilter(watched, event);
  }

 private:
  RefreshWatch& watch_;
};

QPushButton* Button(const char* name, const char* caption) {
  auto* button = new QPushButton(QString::fromUtf8(caption));
  button->setObjectName(name);
  return button;
}

}  // namespace

// Build() comes first because widget_ is null until then and both watches are given the widget.
CodebookPanel::CodebookPanel(ArrayModel& model) : model_(model) {
  Build();
  auto* watch = new RefreshWatch(*widget_, *widget_, nullptr, [this] { Refresh(); });
  watch->Follow(model_);
  new ShownWatch(*widget_, *watch);
}

// Defined here, where QWidget is a complete type; the header only declares it, and deleting
// through the unique_ptr needs the full definition.
CodebookPanel::~CodebookPanel() = default;

QWidget* CodebookPanel::Widget() const { return widget_.get(); }

void CodebookPanel::Build() {
  auto* group = new QGroupBox(QStringLiteral("Микросхемы и кодовая книга"));
  group->setObjectName("codebookPanel");
  // The panel owns the group box, and the group box owns the widgets laid out in it. The raw
  // pointers kept as members are therefore good only as long as widget_ is.
  widget_.reset(group);

  setup_ = new QLabel;
  setup_->setObjectName("chipSetupText");
  setup_->setWordWrap(true);
  setup_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  notes_ = new QLabel;
  notes_->setObjectName("codebookNotes");
  notes_->setWordWrap(true);
  notes_->setStyleSheet("color: #a05000");
  refusal_ = new QLabel;
  refusal_->setObjectName("codebookRefusal");
  refusal_->setWordWrap(true);
  refusal_->setStyleSheet("color: #b00000; font-weight: bold");
  temperature_ = new QDoubleSpinBox;
  temperature_->setObjectName("chipTemperatureField");
  temperature_->setRange(kLeastChipTemperatureC, kMostChipTemperatureC);
  temperature_->setDecimals(1);
  temperature_->setSuffix(QStringLiteral(" °C"));
  // Without keyboard tracking valueChanged waits until the entry is finished, so typing 45 does
  // not set the model to 4 on the way and recompute the beam for it.
  temperature_->setKeyboardTracking(false);

  // The positions matter: the rows below and the connections at the end of this method both pick
  // buttons by index.
  QPushButton* buttons[] = {
      Button("chipProfileButton", "Профиль…"),       Button("channelMapButton", "Карта каналов…"),
      Button("tableOrderButton", "По порядку таблицы"), Button("chipCalibrationButton", "Калибровка…"),
      Button("noCalibrationButton", "Без калибровки"),  Button("exportCodebookButton", "Записать кодовую книгу…"),
  };
  // Rows of short captions in pairs and the long ones alone: the column is narrow, and every
  // caption whole.
  auto* grid = new QVBoxLayout;
  // Each pair is a first index and a count: {2, 2} puts buttons 2 and 3 side by side, {4, 1} gives
  // button 4 a row of its own.
  for (const auto& [first, count] : {std::pair{0, 2}, std::pair{2, 2}, std::pair{4, 1}, std::pair{5, 1}}) {
    auto* row = new QHBoxLayout;
    for (int k = first; k < first + count; ++k) row->addWidget(buttons[k]);
    grid->addLayout(row);
  }

  drive_ = new QTableWidget(0, static_cast<int>(std::size(kDriveColumns)));
  drive_->setObjectName("codebookDriveTable");
  QStringList columns;
  for (const char* column : kDriveColumns) columns << QString::fromUtf8(column);
  drive_->setHorizontalHeaderLabels(columns);
  drive_->verticalHeader()->hide();
  drive_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  drive_->setMinimumHeight(kDriveHeight);
  // Each figure under its caption: the captions are long and the column narrow.
  auto* figures = new QFormLayout;
  figures->setRowWrapPolicy(QFormLayout::WrapAllRows);
  // Asked without figures just to learn the names and captions. The value labels are stored in the
  // order the rows come, which is how Refresh() finds them again.
  for (const CodebookFigureRow& row : CodebookFigureRows(std::nullopt)) {
    auto* value = new QLabel(Text(row.Value));
    value->setObjectName(row.Name);
    value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    figures->addRow(Text(row.Caption + ":"), value);
    figures_.push_back(value);
  }
  auto* temperature = new QFormLayout;
  temperature->addRow(QStringLiteral("Температура микросхем:"), temperature_);

  auto* layout = new QVBoxLayout(group);
  layout->addWidget(setup_);
  layout->addLayout(grid);
  layout->addLayout(temperature);
  layout->addWidget(notes_);
  layout->addWidget(refusal_);
  auto* drive_caption = new QLabel(QStringLiteral("Текущий луч, по антеннам (амплитуда — доля полной шкалы):"));
  drive_caption->setWordWrap(true);
  layout->addWidget(drive_caption);
  layout->addWidget(drive_);
  layout->addLayout(figures);
  auto* realised = new RealisedPatternTab(model_);
  realised->setMinimumWidth(0);  // the settings column's width, not a picture's least
  layout->addWidget(realised, 1);

  QObject::connect(buttons[0], &QPushButton::clicked, group, [this] { AskProfile(); });
  QObject::connect(buttons[1], &QPushButton::clicked, group, [this] { AskChannelMap(); });
  QObject::connect(buttons[2], &QPushButton::clicked, group, [this] { UseTableOrder(); });
  QObject::connect(buttons[3], &QPushButton::clicked, group, [this] { AskCalibration(); });
  QObject::connect(buttons[4], &QPushButton::clicked, group, [this] { DropCalibration(); });
  QObject::connect(buttons[5], &QPushButton::clicked, group, [this] { AskAndExport(); });
  QObject::connect(temperature_, &QDoubleSpinBox::valueChanged, group, [this](double c) { SetTemperatureC(c); });
}

void CodebookPanel::Refresh() {
  // While hidden it returns before the version is recorded, so changes made meanwhile are still
  // picked up at the next show. shown_version_ starts empty and equals no version, which lets the
  // first visible call through.
  if (!widget_->isVisible() || shown_version_ == model_.Version()) return;
  shown_version_ = model_.Version();
  setup_->setText(Text(ChipSetupText(model_)));
  {
    // Setting the field would otherwise fire valueChanged and write back to the model what was
    // just read from it, rounded to the field's one decimal: 25.04 could come back as 25.0.
    const QSignalBlocker quiet(temperature_);
    temperature_->setValue(model_.Chips().TemperatureC);
  }
  std::string notes = MapStandingNote(model_);
  // The line break goes in only when there is a map note before it, so a calibration note alone
  // does not start with a blank line.
  if (const std::string held = HeldCalibrationNote(model_); !held.empty()) notes += (notes.empty() ? "" : "\n") + held;
  notes_->setText(Text(notes));
  notes_->setVisible(!notes.empty());

  // This codebook is built for the current beam alone, which is why the code below reads beam 0 of
  // both the book and its summary.
  const ModelCodebook codebook = CurrentBeamCodebook(model_);
  const std::string why = ModelCodebookRefusal(codebook);
  refusal_->setText(Text(why));
  refusal_->setVisible(!why.empty());
  const bool built = codebook.Ok();
  const Codebook& book = codebook.Book();
  // A refused codebook empties the table, so rows of an earlier beam never stand next to the
  // refusal.
  drive_->setRowCount(built ? static_cast<int>(book.Antennas()) : 0);
  for (size_t k = 0; built && k < book.Antennas(); ++k) {
    const ChannelChoice& c = book.At(0, k);
    std::string amplitude, phase;
    // The same number writers serve CodebookDriveLines(), so the table and those lines give the
    // same digits for a channel.
    AppendMillionths(amplitude, c.Amplitude);
    AppendDegrees360(phase, c.PhaseDeg);
    // The cells follow the order of kDriveColumns. A channel that is off keeps its gain code on
    // show, with a mark after it.
    const QString cells[] = {QString::number(k),           QString::number(book.Slots[k].Chip),
                             QString::number(book.Slots[k].Channel), QString::number(c.PhaseCode),
                             QString::number(c.GainCode) + (c.On ? QString() : QStringLiteral(" (выкл.)")),
                             Text(amplitude),              Text(phase)};
    // The table takes ownership of each item and deletes the one it replaces, so repeated
    // refreshes do not pile items up.
    for (int column = 0; column < static_cast<int>(std::size(cells)); ++column)
      drive_->setItem(static_cast<int>(k), column, new QTableWidgetItem(cells[column]));
  }
  // With no codebook, or no summary of it, the rows are asked for without figures, so old values
  // are overwritten rather than left standing.
  const std::optional<CodebookSummary> summary = built ? SummariseModelCodebook(model_, book) : std::nullopt;
  const std::vector<CodebookFigureRow> rows =
      CodebookFigureRows(summary ? std::optional(summary->Beams[0]) : std::nullopt);
  for (size_t i = 0; i < rows.size(); ++i) figures_[i]->setText(Text(rows[i].Value));
}

std::string CodebookPanel::OpenProfile(const std::string& path_utf8) { return OpenChipProfile(model_, path_utf8); }

// The :: calls the free function from chip_files.h; the bare name would find this method and its
// one-argument form.
std::string CodebookPanel::OpenChannelMap(const std::string& path_utf8) { return ::OpenChannelMap(model_, path_utf8); }

void CodebookPanel::UseTableOrder() { model_.SetAutoChannels(); }

std::string CodebookPanel::OpenCalibration(const std::string& path_utf8) {
  return OpenChipCalibration(model_, path_utf8);
}

void CodebookPanel::DropCalibration() { model_.ClearChipCalibration(); }

void CodebookPanel::SetTemperatureC(double celsius) { model_.SetChipTemperatureC(celsius); }

// Saved runs only after a set was written. A cancelled export brings up no box, since the person
// already knows; a failed one does, but only when interactive. Otherwise the reason reaches the
// caller through the returned result alone, and no parent widget is handed on.
CodebookExportResult CodebookPanel::Export(const std::string& folder_utf8, const CodebookBeamRange& range,
                                           bool interactive) {
  CodebookExportResult result = ExportCodebook(interactive ? widget_.get() : nullptr, model_, folder_utf8, range);
  if (result.Written && Saved) Saved(folder_utf8, result.Chips, result.Beams);
  if (interactive && !result.Written && !result.Cancelled) Tell(result.Why);
  return result;
}

// An empty text means success and shows nothing, which lets Ask() pass on any answer without
// testing it.
void CodebookPanel::Tell(const std::string& why) {
  if (!why.empty()) QMessageBox::warning(widget_.get(), "Tornavex", Text(why));
}

// One routine for the three file questions, with the opening method passed as a member pointer.
// The caption and filter are converted to CP1251 for the file dialog, and the chosen path is
// decoded from the file system's encoding to UTF-8, which the Open methods take. An empty path
// ends the matter without a message.
void CodebookPanel::Ask(const char* caption, const char* filter,
                        std::string (CodebookPanel::*open)(const std::string&)) {
  const std::string file = AskFileToOpen(widget_.get(), Cp1251FromUtf8(caption), Cp1251FromUtf8(filter));
  if (file.empty()) return;
  Tell((this->*open)(QFile::decodeName(file.c_str()).toStdString()));
}

void CodebookPanel::AskProfile() { Ask("Профиль микросхемы", kProfileFilter, &CodebookPanel::OpenProfile); }

void CodebookPanel::AskChannelMap() { Ask("Карта каналов", kCsvFilter, &CodebookPanel::OpenChannelMap); }

void CodebookPanel::AskCalibration() { Ask("Калибровка микросхем", kCsvFilter, &CodebookPanel::OpenCalibration); }

// The questions leave the event loop running (the dialogs are window-modal, not blocking), so a
// script's menu command never waits on them.
void CodebookPanel::AskTemperature() {
  auto* dialog = new QInputDialog(widget_.get());
  // open() returns at once, so no caller is left to delete the dialog; it deletes itself on
  // closing, or goes with the pane that is its parent.
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setObjectName("chipTemperatureDialog");
  dialog->setWindowTitle(QStringLiteral("Температура микросхем"));
  dialog->setLabelText(QStringLiteral("°C:"));
  dialog->setInputMode(QInputDialog::DoubleInput);
  dialog->setDoubleRange(kLeastChipTemperatureC, kMostChipTemperatureC);
  dialog->setDoubleDecimals(1);
  dialog->setDoubleValue(model_.Chips().TemperatureC);
  // This signal comes only when the value is confirmed, so cancelling leaves the model's
  // temperature alone. The pane's widget as context ends the connection when the pane goes.
  QObject::connect(dialog, &QInputDialog::doubleValueSelected, widget_.get(),
                   [this](double celsius) { SetTemperatureC(celsius); });
  dialog->open();
}

void CodebookPanel::AskAndExport() {
  auto* dialog = new CodebookExportDialog(widget_.get());
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  // Folder() and Range() return values, taken before the export begins, so a long export does not
  // read from a dialog that has already closed.
  QObject::connect(dialog, &QDialog::accepted, widget_.get(),
                   [this, dialog] { Export(dialog->Folder(), dialog->Range(), true); });
  dialog->open();
}
