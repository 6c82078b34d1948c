/*
 * Builds the window where the array's feed is set, and shows what that feed does to the pattern.
 * The array model holds the settings: an edited control writes into it, then the controls are
 * filled again from it. Refresh compares the model's version with the one last shown, fills the
 * drives table at once, and passes a copy of the drives to Measure, run either here or on a
 * worker. ShowMeasured puts the result into labels, curves and the text kept for the clipboard.
 * Beam tables are exported from the model's drives at the moment of saving, not from what is on
 * screen.
 */
#include "instrument/excitation/excitation_pane.h"

#include "analysis/figures/work_budget.h"

#include <QFile>
#include <QAbstractItemModel>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QGridLayout>
#include <QClipboard>
#include <QGuiApplication>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <sstream>

#include "analysis/array/array_model.h"
#include "analysis/figures/excitation_curves.h"
#include "analysis/figures/model_characteristics.h"
#include "analysis/figures/work_budget.h"
#include "core/cp1251.h"
#include "instrument/excitation/codebook_panel.h"
#include "instrument/excitation/drives_table.h"
#include "instrument/excitation/excitation_text.h"
#include "instrument/frame/background_work.h"
#include "instrument/frame/file_bytes.h"
#include "instrument/table/layout_messages.h"
#include "instrument/frame/refresh_watch.h"
#include "instrument/frame/whole_fields.h"
#include "instrument/frame/tool_window.h"
#include "instrument/frame/workbench.h"
#include "instrument/frame/window_placement.h"
#include "plot/plot_series.h"
#include "plot/plot_view_menu.h"
#include "plot/thiplotter.h"
#include "scheme/element_settings.h"
#include "scheme/program_door.h"
#include "ui/file_dialogs.h"
#include "ui/string_table_model.h"
#include "ui/thimainform.h"
#include "ui/thistringtable.h"

namespace {

// Serves twice: as the bottom of the plot's axis and as the floor handed to SampleExcitation, so
// both must move together.
constexpr double kLowestDb = -50.0;
constexpr double kHighestDb = 0.5;  // a quantised pattern may rise a little above the ideal peak
// 128·65536 + 128·256 + 128 = 8421504; with all three channels equal, the order of the colour
// bytes makes no difference.
constexpr uint32_t kIdealGrey = 8421504;  // red, green and blue 128
constexpr int kSettingsLeast = 300;  // the settings column's narrowest, in pixels of the font's size 9
constexpr double kPlotStep = 0.1;
// Up to this many antenna terms a refresh is quick enough to make on the window's thread.
constexpr double kTermsOnTheWindowsThread = 3e6;  // degrees between the drawn points, at the finest
// 1 << 20 is 1048576 bytes. LoadElementTable's message gives the limit as 1 МБ in words, so a new
// value here needs a new text there.
constexpr int kMostElementTableBytes = 1 << 20;

// The choices in the order of their lists.
constexpr TaperKind kTapers[] = {TaperKind::Uniform, TaperKind::Cosine,  TaperKind::Hamming,
                                 TaperKind::Hann,    TaperKind::Taylor,  TaperKind::Chebyshev};
// Parallel to kTapers: the list position chosen by name is used as an index into the kinds, so an
// entry added or moved in one must be added or moved in the other. The fourth name, for example,
// stands for index 3, TaperKind::Hann.
constexpr const char* kTaperNames[] = {"Равномерное", "Косинус на пьедестале", "Хэмминга",
                                       "Ханна", "Тейлора", "Дольфа–Чебышёва"};
constexpr ElementKind kElements[] = {ElementKind::Isotropic, ElementKind::Cosine, ElementKind::Table,
                                     ElementKind::File};
// Parallel to kElements, position by position. ControlsChanged turns the list's index into a kind,
// and ShowSettings turns the kind back into an index.
constexpr const char* kElementNames[] = {"Изотропная", "cosⁿ от оси", "Из файла", "Поле солвера"};
constexpr Polarisation kPolarisations[] = {Polarisation::Total, Polarisation::Theta, Polarisation::Phi,
                                           Polarisation::CoX, Polarisation::CoY};
// Parallel to kPolarisations in the same way: index 3 is CoX, index 4 is CoY.
constexpr const char* kPolarisationNames[] = {"полное поле", "Eθ", "Eφ", "основная, опорная X (Людвиг-3)",
                                              "основная, опорная Y (Людвиг-3)"};

QString Text(const std::string& utf8) { return QString::fromStdString(utf8); }

// With keyboard tracking off, valueChanged waits until the typing is finished (Enter or loss of
// focus). Typing "25" therefore changes the model once, to 25, and does not first compute the
// array for 2.
QDoubleSpinBox* RealField(const char* name, double lowest, double highest, int decimals, double step) {
  auto* field = new QDoubleSpinBox;
  field->setObjectName(name);
  field->setRange(lowest, highest);
  field->setDecimals(decimals);
  field->setSingleStep(step);
  field->setKeyboardTracking(false);
  return field;
}

// The whole-number twin of RealField, with keyboard tracking off for the same reason.
QSpinBox* WholeField(const char* name, int lowest, int highest) {
  auto* field = new QSpinBox;
  field->setObjectName(name);
  field->setRange(lowest, highest);
  field->setKeyboardTracking(false);
  return field;
}

// Linear search for a kind's position in its list, which is also its row in the combo box:
// Polarisation::CoX gives 3. A kind absent from the list gives N, one past the last row, so every
// kind the model can hold needs an entry.
template <class Kind, size_t N>
int IndexOf(const Kind (&kinds)[N], Kind kind) {
  return static_cast<int>(std::find(kinds, kinds + N, kind) - kinds);
}

}  // namespace

QKeySequence ExcitationShortcut() { return QKeySequence(Qt::CTRL | Qt::Key_E); }

// The order matters: BackgroundWork is built on widget_, which BuildWindow makes, and Observe
// comes last because the Refresh it leads to uses both the widgets and work_.
ExcitationPane::ExcitationPane(const ProgramDoor& door, ArrayModel& array, Workbench& workbench)
    : door_(door), array_(array), workbench_(workbench) {
  BuildWindow();
  work_ = std::make_unique<BackgroundWork>(*widget_);
  Observe();
}

// Defined here rather than in the header because the unique_ptr members need the complete types,
// which the header merely declares.
ExcitationPane::~ExcitationPane() = default;

QWidget* ExcitationPane::Widget() const { return widget_.get(); }

// Makes the widgets once and fills them from the model at the end. The labels and fields kept as
// raw pointers belong to Qt's parent chain under widget_, not to the pane.
void ExcitationPane::BuildWindow() {
  widget_ = std::make_unique<QWidget>();
  widget_->setObjectName("excitationWindow");
  antennas_ = std::make_unique<DrivesTable>();
  // An edit in the table goes the same way as a call from outside: SetAntenna checks the number,
  // writes the model and refreshes, which fills the table again with the new drives.
  antennas_->Model().Edited = [this](int antenna, const AntennaExcitation& own) { SetAntenna(antenna, own); };

  plot_ = std::make_unique<THIPlotter>();
  // A division above the ideal peak (a top of 0 would let the plot take the curves' own), so
  // a quantised pattern that rises a little above it shows whole and the labels stay round.
  StyleDirectionDbPlot(*plot_, widget_->font(), kLowestDb, 5.0, 11);
  plot_->Widget()->setObjectName("excitationPlot");
  plot_menu_ = std::make_unique<PlotViewMenu>(*plot_, PlotViewMenu::Axes::Unlike);
  plot_->Widget()->setMinimumSize(300, 200);
  ideal_line_ = std::make_unique<THIPlotLines>();
  ideal_line_->SeriesColor = kIdealGrey;
  ideal_line_->SeriesSize = 1;
  ideal_line_->Attach(plot_.get());
  quantised_line_ = std::make_unique<THIPlotLines>();
  quantised_line_->SeriesColor = kPureBlue;
  quantised_line_->SeriesSize = 1;
  quantised_line_->Attach(plot_.get());

  // The figures in two columns of caption and value: half the height of one list.
  auto* figures = new QGridLayout;
  // Asked with no figures, just to learn the rows' names and captions. The labels made here are
  // reused for every later result, so ExcitationFigureRows must not return more rows later than it
  // does now.
  const std::vector<ExcitationFigureRow> rows = ExcitationFigureRows(std::nullopt, std::nullopt);
  // Rounded up, so an odd row goes into the first column. With 7 rows half is 4: row 5 lands at
  // grid row 5 % 4 = 1, column 2 · (5 / 4) = 2, with its value in column 3.
  const int half = static_cast<int>(rows.size() + 1) / 2;
  for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
    auto* value = new QLabel(Text(rows[i].Value));
    value->setObjectName(rows[i].Name);
    value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    const int row = i % half, column = 2 * (i / half);
    auto* caption = new QLabel(Text(rows[i].Caption + ":"));
    caption->setWordWrap(true);  // a beam above the plane's longer captions fold, not widen the pane
    figures->addWidget(caption, row, column);
    figures->addWidget(value, row, column + 1);
    captions_.push_back(caption);
    values_.push_back(value);
  }
  figures->setColumnStretch(1, 1);
  figures->setColumnStretch(3, 1);
  refusal_ = new QLabel;
  refusal_->setObjectName("refusalText");
  refusal_->setWordWrap(true);
  refusal_->setStyleSheet("color: #b00000; font-weight: bold");
  refusal_->hide();
  status_ = new QLabel;
  status_->setObjectName("excitationStatus");
  status_->setWordWrap(true);
  status_->hide();
  auto* copy_figures = new QPushButton("Копировать показатели");
  copy_figures->setObjectName("copyFiguresButton");
  // The text is fetched at the click, so it copies the figures shown at that moment, even while
  // newer ones are being computed.
  QObject::connect(copy_figures, &QPushButton::clicked, widget_.get(),
                   [this] { QGuiApplication::clipboard()->setText(QString::fromStdString(FiguresText())); });
  auto* title = new QLabel("Диаграмма, дБ от пика идеальной: серая — идеальная, синяя — квантованная");
  title->setWordWrap(true);

  auto* pattern = new QWidget;
  auto* pattern_column = new QVBoxLayout(pattern);
  pattern_column->setContentsMargins(0, 0, 0, 0);
  pattern_column->addWidget(title);
  pattern_column->addWidget(plot_->Widget(), 1);
  pattern_column->addWidget(refusal_);
  pattern_column->addWidget(status_);
  pattern_column->addLayout(figures);
  pattern_column->addWidget(copy_figures, 0, Qt::AlignLeft);

  // The drives under the pattern they make, the splitter between them the person's to move.
  auto* drives = new QWidget;
  auto* drives_column = new QVBoxLayout(drives);
  drives_column->setContentsMargins(0, 0, 0, 0);
  drives_column->addWidget(new QLabel("Антенны — своё и поданное для текущего луча (Ctrl+C копирует):"));
  drives_column->addWidget(antennas_->View(), 1);
  auto* right = new QSplitter(Qt::Vertical);
  right->setObjectName("excitationSplitter");
  right->addWidget(pattern);
  right->addWidget(drives);
  right->setStretchFactor(0, 3);
  right->setStretchFactor(1, 2);
  right->setChildrenCollapsible(false);

  // Must exist before BuildSettings, which puts its widget into the settings column.
  codebook_ = std::make_unique<CodebookPanel>(array_);
  auto* settings = BuildSettings();
  // Scales the least width with the font: a line height of 14 pixels gives 300, a height of 21
  // gives 300 · 21 / 14 = 450. The multiplication goes first because this is whole-number
  // arithmetic; 21 / 14 alone would be 1.
  settings->setMinimumWidth(kSettingsLeast * QFontMetrics(widget_->font()).height() / 14);
  auto* layout = new QHBoxLayout(widget_.get());
  layout->addWidget(settings);
  layout->addWidget(right, 1);
  // Replaces the widgets' own starting values with the model's. The controls are already connected
  // by now, and the flag ShowSettings raises keeps this filling from being written back as an
  // edit.
  ShowSettings();
  KeepFieldsWhole(widget_.get());
}

// Makes the controls of the feed and connects them, but does not fill them; ShowSettings does
// that. Returns the column without a parent, for BuildWindow to lay out.
QWidget* ExcitationPane::BuildSettings() {
  taper_choice_ = new QComboBox;
  taper_choice_->setObjectName("taperChoice");
  for (const char* name : kTaperNames) taper_choice_->addItem(name);
  taper_choice_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  taper_power_ = RealField("taperPowerField", 0, 20, 2, 0.5);
  pedestal_ = RealField("pedestalField", 0, 100, 1, 1);
  nbar_ = WholeField("nbarField", 2, 20);
  sidelobe_ = RealField("sidelobeField", 1, 120, 1, 1);
  auto* taper = new QFormLayout;
  taper->addRow("Распределение:", taper_choice_);
  taper->addRow("Степень косинуса:", taper_power_);
  taper->addRow("Пьедестал, дБ ниже центра:", pedestal_);
  taper->addRow("n̄ (Тейлор):", nbar_);
  taper->addRow("Боковые лепестки, дБ ниже пика:", sidelobe_);

  shifter_bits_ = WholeField("shifterBitsField", 0, kMostShifterBits);
  // Qt shows this text in place of the lowest value, so 0 bits reads as a continuous shifter. It
  // depends on the range starting at 0.
  shifter_bits_->setSpecialValueText("непрерывный");
  attenuator_bits_ = WholeField("attenuatorBitsField", 0, kMostAttenuatorBits);
  attenuator_bits_->setSpecialValueText("непрерывный");
  attenuator_step_ = RealField("attenuatorStepField", 0.01, 20, 2, 0.25);
  auto* hardware = new QFormLayout;
  hardware->addRow("Фазовращатель, бит:", shifter_bits_);
  hardware->addRow("Аттенюатор, бит:", attenuator_bits_);
  hardware->addRow("Шаг аттенюатора, дБ:", attenuator_step_);

  element_choice_ = new QComboBox;
  element_choice_->setObjectName("elementChoice");
  for (const char* name : kElementNames) element_choice_->addItem(name);
  element_power_ = RealField("elementPowerField", 0, 20, 2, 0.5);
  boresight_ = RealField("boresightField", -360, 360, 1, 5);
  back_ = RealField("backField", 0, 100, 1, 1);
  element_file_ = new QLabel("файл не выбран");
  element_file_->setObjectName("elementFileText");
  element_file_->setWordWrap(true);
  auto* file_button = new QPushButton("Файл…");
  file_button->setObjectName("elementFileButton");
  auto* element = new QFormLayout;
  element->addRow("Диаграмма антенны:", element_choice_);
  element->addRow("Степень cosⁿ:", element_power_);
  element->addRow("Ось, °:", boresight_);
  element->addRow("Уровень сзади, дБ ниже:", back_);
  element->addRow(file_button, element_file_);
  auto* list_button = new QPushButton("Список элементов…");
  list_button->setObjectName("elementListButton");
  element->addRow(list_button);
  polarisation_choice_ = new QComboBox;
  polarisation_choice_->setObjectName("polarisationChoice");
  for (const char* name : kPolarisationNames) polarisation_choice_->addItem(name);
  element->addRow("Составляющая поля:", polarisation_choice_);

  // One handler serves all the feed controls, since ControlsChanged reads them all each time. A
  // new control must be connected here, read in ControlsChanged and filled in ShowSettings;
  // without the last, the next edit of any other field would write its stale value into the model.
  const auto changed = [this] { ControlsChanged(); };
  QObject::connect(taper_choice_, &QComboBox::currentIndexChanged, widget_.get(), changed);
  QObject::connect(element_choice_, &QComboBox::currentIndexChanged, widget_.get(), changed);
  QObject::connect(polarisation_choice_, &QComboBox::currentIndexChanged, widget_.get(), changed);
  for (QDoubleSpinBox* field : {taper_power_, pedestal_, sidelobe_, attenuator_step_, element_power_, boresight_, back_})
    QObject::connect(field, &QDoubleSpinBox::valueChanged, widget_.get(), changed);
  for (QSpinBox* field : {nbar_, shifter_bits_, attenuator_bits_})
    QObject::connect(field, &QSpinBox::valueChanged, widget_.get(), changed);
  QObject::connect(file_button, &QPushButton::clicked, widget_.get(), [this] { AskElementFile(); });
  QObject::connect(list_button, &QPushButton::clicked, widget_.get(), [this] { AskElementList(); });

  auto* side = new QWidget;
  auto* column = new QVBoxLayout(side);
  for (auto [title, form] : {std::pair{"Распределение амплитуд", taper}, std::pair{"Аппаратура", hardware},
                             std::pair{"Антенна", element}}) {
    auto* group = new QGroupBox(title);
    group->setLayout(form);
    column->addWidget(group);
  }
  column->addWidget(BuildExport());
  column->addWidget(codebook_->Widget());
  column->addStretch(1);
  return side;
}

// Makes the group for saving beam tables. Its fields are not part of the feed: they stay
// unconnected to the model and are read when the button is pressed, in AskAndExport.
QWidget* ExcitationPane::BuildExport() {
  from_ = RealField("beamsFromField", -360, 360, 3, 1);
  // The end may go to 720 while the start stops at 360, so a sector can run through 0° without
  // being split: from 350 to 380, for example.
  to_ = RealField("beamsToField", -360, 720, 3, 1);
  step_ = RealField("beamsStepField", 0.001, 360, 3, 1);
  from_->setValue(0);
  to_->setValue(359);
  step_->setValue(1);
  typed_ = new QLineEdit;
  typed_->setObjectName("beamsTypedField");
  typed_->setPlaceholderText("или списком: 0 15 30 …");
  layout_choice_ = new QComboBox;
  layout_choice_->setObjectName("beamsLayoutChoice");
  // The order of the two entries counts: AskAndExport takes index 0 as the long layout and
  // anything else as the matrix.
  layout_choice_->addItem("длинная (строка на направление и антенну)");
  layout_choice_->addItem("матрица (строка на направление)");
  auto* button = new QPushButton("Сохранить таблицу лучей…");
  button->setObjectName("exportBeamsButton");
  QObject::connect(button, &QPushButton::clicked, widget_.get(), [this] { AskAndExport(); });
  // From and to side by side, the step under them: the column is narrow, and each field shows
  // its whole number.
  auto* range = new QGridLayout;
  range->addWidget(new QLabel("от"), 0, 0);
  range->addWidget(from_, 0, 1);
  range->addWidget(new QLabel("до"), 0, 2);
  range->addWidget(to_, 0, 3);
  range->addWidget(new QLabel("шаг"), 1, 0);
  range->addWidget(step_, 1, 1);
  range->setColumnStretch(1, 1);
  range->setColumnStretch(3, 1);
  // Captions above their fields: the column is narrow and the fields are wide.
  auto* form = new QVBoxLayout;
  form->addWidget(new QLabel("Направления, °:"));
  form->addLayout(range);
  form->addWidget(typed_);
  form->addWidget(new QLabel("Вид CSV:"));
  form->addWidget(layout_choice_);
  form->addWidget(button);
  auto* group = new QGroupBox("Таблица лучей для аппаратуры");
  group->setLayout(form);
  return group;
}

// Leads three sources to one Refresh: the main plot, the antenna table and the array model itself.
// Calls may come far more often than real changes, and Refresh's version check sorts them out.
void ExcitationPane::Observe() {
  auto* watch = new RefreshWatch(*widget_, *door_.PlotWindow().Widget(),
                                 &door_.AntennaTable().Model(), [this] { Refresh(); });
  watch->Follow(array_);
}

// The pane is brought up first because Refresh does nothing for a hidden widget.
void ExcitationPane::Show() {
  workbench_.Show(Workbench::Pane::Excitation);
  Refresh();
}

// Carries all the controls into the model in one SetFeed, whichever of them changed, then shows
// what the model now holds.
void ExcitationPane::ControlsChanged() {
  // Filling the fields makes them emit the same signals as a person's edit. Without this check the
  // first field filled would write the other, still old, fields over the model's new settings.
  if (showing_settings_) return;
  // Starts from a copy of the present feed, so that what has no control here, such as the points
  // of a loaded element table, survives the edit.
  FeedSettings feed = array_.Feed();
  Taper& taper = feed.ArrayTaper;
  // A combo box with nothing selected reports −1; it is taken as the first entry rather than used
  // as an index outside the list.
  taper.Kind = kTapers[std::max(0, taper_choice_->currentIndex())];
  taper.Power = taper_power_->value();
  taper.PedestalDb = pedestal_->value();
  taper.NBar = nbar_->value();
  taper.SidelobeDb = sidelobe_->value();
  feed.ShifterBits = shifter_bits_->value();
  feed.AttenuatorBits = attenuator_bits_->value();
  feed.AttenuatorStepDb = attenuator_step_->value();
  ElementPattern& element = feed.Element;
  element.Kind = kElements[std::max(0, element_choice_->currentIndex())];
  element.Power = element_power_->value();
  element.BoresightDeg = boresight_->value();
  element.BackDb = back_->value();
  element.Shown = kPolarisations[std::max(0, polarisation_choice_->currentIndex())];
  array_.SetFeed(feed);
  ShowSettings();
  Refresh();
}

// The fields that do not apply to the choice are disabled, so what is shown is what counts.
void ExcitationPane::ShowSettings() {
  // Held for the whole filling, and lowered at the end so that the next real edit is heard.
  showing_settings_ = true;
  const FeedSettings& feed = array_.Feed();
  const Taper& taper = feed.ArrayTaper;
  taper_choice_->setCurrentIndex(IndexOf(kTapers, taper.Kind));
  taper_power_->setValue(taper.Power);
  pedestal_->setValue(taper.PedestalDb);
  nbar_->setValue(taper.NBar);
  sidelobe_->setValue(taper.SidelobeDb);
  taper_power_->setEnabled(taper.Kind == TaperKind::Cosine);
  pedestal_->setEnabled(taper.Kind == TaperKind::Cosine);
  nbar_->setEnabled(taper.Kind == TaperKind::Taylor);
  sidelobe_->setEnabled(taper.Kind == TaperKind::Taylor || taper.Kind == TaperKind::Chebyshev);
  shifter_bits_->setValue(feed.ShifterBits);
  attenuator_bits_->setValue(feed.AttenuatorBits);
  attenuator_step_->setValue(feed.AttenuatorStepDb);
  // The step has a meaning just with a stepped attenuator; at 0 bits, shown as continuous, the
  // field is greyed but keeps its value.
  attenuator_step_->setEnabled(feed.AttenuatorBits > 0);
  const ElementPattern& element = feed.Element;
  element_choice_->setCurrentIndex(IndexOf(kElements, element.Kind));
  polarisation_choice_->setCurrentIndex(IndexOf(kPolarisations, element.Shown));
  element_power_->setValue(element.Power);
  boresight_->setValue(element.BoresightDeg);
  back_->setValue(element.BackDb);
  for (QWidget* field : std::initializer_list<QWidget*>{element_power_, boresight_, back_})
    field->setEnabled(element.Kind == ElementKind::Cosine);
  // An empty note leaves the label as it is, so the path LoadElementTable wrote there stays
  // visible.
  if (const std::string note = ElementNote(array_); !note.empty()) element_file_->setText(Text(note));
  showing_settings_ = false;
}

// This and the three setters below write straight to the model and leave the controls to Refresh,
// which fills them if the window is visible; a hidden window catches up when it is next refreshed
// on screen.
void ExcitationPane::SetTaper(const Taper& taper) {
  array_.SetTaper(taper);
  Refresh();
}

void ExcitationPane::SetShifterBits(int bits) {
  array_.SetShifterBits(bits);
  Refresh();
}

void ExcitationPane::SetAttenuator(int bits, double step_db) {
  array_.SetAttenuator(bits, step_db);
  Refresh();
}

void ExcitationPane::SetElement(const ElementPattern& element) {
  array_.SetElement(element);
  Refresh();
}

// Opened as a layout is: regular files only, never blocking, at most kMostElementTableBytes.
std::string ExcitationPane::LoadElementTable(const std::string& path_utf8) {
  std::string text;
  bool too_big = false;
  const std::error_code error = ReadFilePieces(path_utf8, [&](std::string_view piece) {
    // Checked before appending, so text stays within the limit: a file of exactly 1048576 bytes is
    // taken, one byte more is refused. The callback's false result says that no further pieces are
    // wanted.
    too_big = text.size() + piece.size() > static_cast<size_t>(kMostElementTableBytes);
    if (!too_big) text.append(piece);
    return !too_big;
  });
  // The system's reason comes in CP1251 while the rest of the message is UTF-8, so it is converted
  // before they are joined.
  if (error) return "Не удалось открыть файл " + path_utf8 + ": " + Utf8FromCp1251(FileReadReason(error)) + ".";
  if (too_big) return "Файл диаграммы больше 1 МБ.";
  const ElementTableReading reading = ReadElementTable(text);
  if (!reading.Ok()) return ElementTableFaultText(reading);
  element_file_->setText(QString::fromStdString(path_utf8));
  // Changes the kind and the points alone; the power, axis and back level stay in the model for a
  // return to the cosine pattern. Nothing in the model is touched before the table has been read
  // whole, so a bad file leaves the old pattern in force.
  ElementPattern element = array_.Feed().Element;
  element.Kind = ElementKind::Table;
  element.Points = reading.Points;
  SetElement(element);
  return "";
}

bool ExcitationPane::SetAntenna(int row, const AntennaExcitation& antenna) {
  if (row < 0 || row >= array_.Rows()) return false;
  array_.SetDrive(row, antenna);
  Refresh();
  return true;
}

// A row outside the array gives default settings instead of failing, so a caller who must tell the
// two apart has to check the row first.
AntennaExcitation ExcitationPane::AntennaAt(int row) const {
  return row >= 0 && row < array_.Rows() ? array_.Antennas()[row].Drive : AntennaExcitation{};
}

// Computes on the caller's thread from the model as it is now, whether or not the window is
// visible, and leaves the shown figures alone.
ExcitationReading ExcitationPane::Read(bool figures) const { return ReadExcitation(array_, figures); }

// Settings and drives are brought up to date at once; the figures and curves may follow later from
// a worker.
void ExcitationPane::Refresh() {
  // Returns before the version is recorded, so changes made while hidden still count as unseen and
  // are drawn by the first Refresh after the pane appears.
  if (!widget_->isVisible()) return;
  if (shown_version_ == array_.Version()) return;
  shown_version_ = array_.Version();
  // The model can change by other ways than these controls, so they are filled again with each new
  // version.
  ShowSettings();
  ModelDrive drive = DriveOf(array_);
  antennas_->Show(DriveRows(array_, drive));  // the drives are cheap: always the current ones
  const std::optional<double> steering = array_.Beam().Azimuth();
  const std::optional<SpaceDirection> space = SpaceBeamOf(array_);
  // The cost is estimated from the drives before any figure is computed. The limit itself still
  // counts as small: 3000000 terms are done here, 3000001 go to the worker.
  if (CharacteriseModelCost(drive) <= kTermsOnTheWindowsThread) {
    // A run started for an earlier, larger state must not deliver its older result over the one
    // about to be shown.
    work_->Stop();
    ShowMeasured(Measure(std::move(drive), steering, space));
    return;
  }
  ShowComputing(true);
  // The worker owns copies of the drives, the steering and the beam, and Measure is static, so it
  // reads neither the model nor the widgets while the person goes on editing. The second function
  // receives the result and is the one that touches the window.
  work_->Start<Measured>([drive = std::move(drive), steering, space](std::stop_token) { return Measure(drive, steering, space); },
                         [this](Measured measured) { ShowMeasured(measured); });
}

bool ExcitationPane::Computing() const { return work_->Running(); }

// The part that is safe to run off the window's thread: everything it needs comes by argument and
// everything it makes is returned. The drives end up inside the reading, from which the curves are
// then sampled.
ExcitationPane::Measured ExcitationPane::Measure(ModelDrive drive, std::optional<double> steering,
                                                 std::optional<SpaceDirection> space) {
  Measured measured;
  measured.Reading = ReadExcitation(std::move(drive), steering, true, space);
  const ExcitationReading& reading = measured.Reading;
  const ModelDrive& d = reading.Drive;
  // Without figures there is nothing to scale the curves by; they stay empty, and ShowMeasured
  // then clears the plot.
  if (reading.Figures)
    measured.Curves = SampleExcitation(d.Positions, d.Plan, d.CommandedDeg, d.Excitation, *reading.Figures, kPlotStep,
                                       kLowestDb, kHighestDb);
  return measured;
}

void ExcitationPane::ShowComputing(bool computing) {
  status_->setText(computing ? QStringLiteral("Показатели вычисляются… Показаны прежние, для прежнего состояния решётки.")
                             : QString());
  status_->setVisible(computing);
}


std::string ExcitationPane::FiguresText() const { return figures_text_; }

void ExcitationPane::ShowMeasured(const Measured& measured) {
  ShowComputing(false);
  const ExcitationReading& reading = measured.Reading;
  // A fault in the drives themselves comes before one found in computing the figures. Empty means
  // no refusal, and hides the label.
  const std::string why = reading.Drive.Ok() ? reading.Refused : RefusalText(reading.Drive.Plan.Refusal);
  refusal_->setText(Text(why));
  refusal_->setVisible(!why.empty());
  const std::vector<ExcitationFigureRow> rows = ExcitationFigureRows(reading.Figures, reading.Pattern, reading.Space);
  // Built from the same strings as the labels, so the copied text and the screen agree; a refusal
  // takes the first line.
  figures_text_ = why.empty() ? "" : why + "\n";
  for (size_t i = 0; i < rows.size(); ++i) {
    captions_[i]->setText(Text(rows[i].Caption + ":"));  // a beam above the plane says what each row is of
    values_[i]->setText(Text(rows[i].Value));
    figures_text_ += rows[i].Caption + ": " + rows[i].Value + "\n";
  }

  TSeries& ideal = ideal_line_->Series();
  TSeries& quantised = quantised_line_->Series();
  ideal.ClearPoints();
  quantised.ClearPoints();
  const ExcitationCurves& curves = measured.Curves;
  for (size_t i = 0; i < curves.DirectionsDeg.size(); ++i) {
    // The level goes first and the direction second: −13 dB at 30° is appended as (−13, 30). The
    // loop relies on both level lists being as long as the list of directions.
    ideal.Append(curves.IdealDb[i], curves.DirectionsDeg[i]);
    quantised.Append(curves.AppliedDb[i], curves.DirectionsDeg[i]);
  }
  plot_->Redraw();
}

// The dialog's texts are passed in CP1251, and the name it returns is decoded from the file
// system's encoding to UTF-8, which the loaders expect. A cancelled dialog gives an empty name and
// changes nothing.
void ExcitationPane::AskElementFile() {
  const std::string file = AskFileToOpen(
      widget_.get(), Cp1251FromUtf8("Диаграмма антенны"),
      Cp1251FromUtf8("Диаграммы (*.ffd *.ffe *.txt *.csv *.dat);;Все файлы (*)"));
  if (file.empty()) return;
  const std::string why = LoadElementFile(QFile::decodeName(file.c_str()).toStdString());
  if (!why.empty()) QMessageBox::warning(widget_.get(), "Tornavex", Text(why));
}

void ExcitationPane::AskElementList() {
  const std::string file = AskFileToOpen(widget_.get(), Cp1251FromUtf8("Список элементов решётки"),
                                         Cp1251FromUtf8("Списки (*.txt *.csv);;Все файлы (*)"));
  // Does nothing if the person cancels or if no handler for lists has been set.
  if (file.empty() || !OpenElementList) return;
  const ElementFileOutcome outcome = OpenElementList(QFile::decodeName(file.c_str()).toStdString());
  if (!outcome.Ok()) QMessageBox::warning(widget_.get(), "Tornavex", Text(outcome.Refusal));
  // Called here as well as through Refresh, because Refresh skips the controls when the model's
  // version has not moved.
  ShowSettings();
  Refresh();
}

// A far-field file is told by its content; what is none of the four kinds is read as a table
// of levels in the plane.
std::string ExcitationPane::LoadElementFile(const std::string& path_utf8) {
  // With no handler set for solver files, every file is tried as an in-plane table.
  if (!OpenElementFile) return LoadElementTable(path_utf8);
  const ElementFileOutcome outcome = OpenElementFile(path_utf8);
  // Tested before Ok(): an unrecognised file is a cue to try the table reader, whereas a
  // recognised but faulty one must report its own reason.
  if (outcome.Unrecognised) return LoadElementTable(path_utf8);
  if (!outcome.Ok()) return outcome.Refusal;
  element_file_->setText(Text(ElementNote(array_)));
  ShowSettings();
  Refresh();
  return "";
}

BeamExportResult ExcitationPane::ExportBeams(const std::string& path_utf8, const std::vector<double>& directions,
                                               BeamTableLayout layout, bool interactive) {
  return ExportBeams(path_utf8, PlaneBeams(directions), layout, interactive);
}

// Takes the drives afresh from the model, so the table matches the present settings even while the
// shown figures are still being computed. Without interaction no parent window is passed on. Saved
// is told after a successful write alone.
BeamExportResult ExcitationPane::ExportBeams(const std::string& path_utf8, const BeamSet& beams,
                                               BeamTableLayout layout, bool interactive) {
  const ModelDrive drive = DriveOf(array_);
  BeamExportResult result = ExportBeamTable(interactive ? widget_.get() : nullptr, path_utf8, drive.Positions,
                                            drive.Excitation, beams, layout);
  if (result.Written && Saved) Saved(path_utf8, beams.Beams.size(), drive.Positions.size());
  return result;
}

// A typed list takes precedence over the range fields, which are then not looked at. Every check
// is made before the file dialog, so nobody picks a name for a table that cannot be written.
void ExcitationPane::AskAndExport() {
  std::optional<std::vector<double>> directions;
  const std::string typed = typed_->text().trimmed().toStdString();
  if (!typed.empty()) {
    directions = TypedDirections(typed);
    if (!directions) {
      QMessageBox::warning(widget_.get(), "Tornavex",
                           "Направления списком — числа от −360 до 720 через пробел, «;» или «,».");
      return;
    }
  } else {
    const std::optional<double> count = RangeCount(from_->value(), to_->value(), step_->value());
    if (!count) {
      QMessageBox::warning(widget_.get(), "Tornavex", "«До» должно быть не меньше «от».");
      return;
    }
    const size_t antennas = DriveOf(array_).Positions.size();
    // The size is judged from the count alone, before the list is made: −360 to 720 by 0.001 would
    // be over a million directions, each multiplied by the antennas.
    if (const std::string refused = BeamTableRefusal(*count, *count, antennas); !refused.empty()) {
      QMessageBox::warning(widget_.get(), "Tornavex", Text(refused));
      return;
    }
    directions = DirectionRange(from_->value(), to_->value(), step_->value(), MostTableBeams(antennas));
  }
  const std::string file = AskFileToSave(widget_.get(), Cp1251FromUtf8("Сохранить таблицу лучей"),
                                         Cp1251FromUtf8("CSV (*.csv)"), "csv");
  if (file.empty()) return;
  const BeamExportResult result = ExportBeams(QFile::decodeName(file.c_str()).toStdString(), *directions,
      layout_choice_->currentIndex() == 0 ? BeamTableLayout::Long : BeamTableLayout::Matrix, true);
  // Cancelling is the person's own choice and passes without a message; other failures to write
  // are explained.
  if (!result.Written && !result.Cancelled) QMessageBox::warning(widget_.get(), "Tornavex", Text(result.Why));
}
