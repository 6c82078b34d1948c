/*
 * Runs a tabbed pane that shows one antenna array as drawings, as a table in millimetres and as
 * exportable text. A control's handler checks its input, passes it to the shared ArrayModel, the
 * antenna table or the pane's own settings (band, dB range, pinned curve), and then has the
 * affected views shown anew. Refresh records the model's version and invalidates the pictures;
 * each picture later asks for a fresh snapshot from Inputs and draws from that alone. The
 * RefreshWatch compares the recorded version with the model's, so changes made elsewhere reach a
 * visible pane too. Tab indices, entries of pictures_ and ViewName values are cast into each
 * other, so their orders must agree.
 */
#include "instrument/views/views_pane.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "analysis/array/physical_units.h"
#include "analysis/excitation/hardware_beam_table.h"
#include "analysis/figures/work_budget.h"
#include "analysis/layout_files/cell_text.h"
#include "analysis/layout_files/layout_number.h"
#include "analysis/figures/model_space_figures.h"
#include "analysis/pattern/space_cuts.h"
#include "core/cp1251.h"
#include "core/containers.h"
#include "core/links.h"
#include "instrument/readings/characteristics_source.h"
#include "instrument/frame/workbench.h"
#include "analysis/array/array_model.h"
#include "analysis/figures/drive_table.h"
#include "analysis/pattern/model_drive.h"
#include "instrument/readings/pattern_sources.h"
#include "instrument/views/element_figures_text.h"
#include "instrument/views/picture_widget.h"
#include "instrument/views/realised_pattern_tab.h"
#include "instrument/frame/refresh_watch.h"
#include "instrument/frame/window_placement.h"
#include "plot/thiplotter.h"
#include "scheme/program_door.h"
#include "ui/file_dialogs.h"
#include "ui/string_table_model.h"
#include "ui/thimainform.h"
#include "ui/thistringtable.h"

namespace {

// Text names of the six views, matched by ViewNamed letter for letter and case-sensitively. Lookup
// goes by the pair, so the order of the rows here is free, unlike that of the tabs in Build.
const std::pair<const char*, ViewName> kViewNames[] = {
    {"polar-db", ViewName::PolarDb},     {"rect-db", ViewName::RectDb}, {"sine-space", ViewName::SineSpace},
    {"squint", ViewName::Squint},        {"scan-loss", ViewName::ScanLoss}, {"cuts", ViewName::SpaceCuts},
};

// The columns of the antennas' tab; only the millimetres are typed into.
enum AntennaColumn { kXWavelengths, kYWavelengths, kXMm, kYMm };
// An editable cell keeps the text it was shown with: committed unchanged, it writes nothing,
// and the table keeps its wavelengths to the last digit.
constexpr int kShownRole = Qt::UserRole;

std::optional<double> TypedNumber(QString text) {
  text = text.trimmed();
  text.replace(',', '.');
  bool ok = false;
  const double value = text.toDouble(&ok);
  return ok && std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
}

std::optional<double> Typed(const QLineEdit* field) { return TypedNumber(field->text()); }

// Fixed notation with a set number of decimals, so 12.3456 at two decimals reads 12.35. Table
// cells and CSV use the 'g' format instead, where significant digits matter.
QString Written(double value, int decimals = 6) { return QString::number(value, 'f', decimals); }

}  // namespace

// An unknown name gives no value, leaving the answer to the caller.
std::optional<ViewName> ViewNamed(const std::string& name) {
  for (const auto& [text, view] : kViewNames)
    if (name == text) return view;
  return std::nullopt;
}

ViewsPane::ViewsPane(const ProgramDoor& door, ArrayModel& array, Workbench& workbench,
                     std::function<bool(SpaceDirection)> steer_above)
    : door_(door), array_(array), steer_above_(std::move(steer_above)), workbench_(workbench) {
  // Build comes before the watch, which takes *widget_ and whose callback reaches the controls.
  Build();
  // Every change of the model redraws an open window; a repaint of the plot that changed
  // nothing redraws nothing.
  auto* watch = new RefreshWatch(*widget_, *door_.PlotWindow().Widget(), nullptr, [this] {
    // A hidden pane lets shown_version_ fall behind on purpose and spends nothing on drawing. It
    // catches up in Show, which refreshes without looking at the version.
    if (widget_->isVisible() && shown_version_ != array_.Version()) Refresh();
  });
  watch->Follow(array_);
}

ViewsPane::~ViewsPane() = default;

QWidget* ViewsPane::Widget() const { return widget_.get(); }

// The pane is brought up before the refresh because ShowAntennas and the beam text do nothing
// while the widget is invisible. In the other order they would keep their old content.
void ViewsPane::Show() {
  workbench_.Show(Workbench::Pane::Views);
  Refresh();
}

// Creates the controls, then the tabs, then the connections. The widgets made with plain new get
// their parent when their layout or tab page is installed, so widget_ ends up owning them and the
// members are non-owning pointers. Combo boxes are filled before they are connected, so filling
// them calls no handler.
void ViewsPane::Build() {
  widget_ = std::make_unique<QWidget>();
  widget_->setObjectName("engineeringViews");

  frequency_field_ = new QLineEdit(QStringLiteral("10 ГГц"));
  frequency_field_->setObjectName("frequencyField");
  wavelength_label_ = new QLabel;
  range_box_ = new QComboBox;
  range_box_->setObjectName("dbScaleBox");
  for (double range : kDbRanges) range_box_->addItem(QString::number(range) + QStringLiteral(" дБ"), range);
  // Selects the third range before currentIndexChanged is connected, so SetRangeDb is not called.
  // range_db_ therefore keeps its initial value, which has to agree with this entry.
  range_box_->setCurrentIndex(2);
  theta_field_ = new QLineEdit(QStringLiteral("0"));
  phi_field_ = new QLineEdit(QStringLiteral("0"));
  for (QLineEdit*& field : band_fields_) field = new QLineEdit;
  bits_box_ = new QComboBox;
  bits_box_->setObjectName("shifterBitsBox");
  bits_box_->setToolTip(QStringLiteral("Фазовращатели решётки (то же, что в окне «Возбуждение»)"));
  // The item data, not its position, is the number of bits handed to SetShifterBits; 0 stands for
  // unquantised phase.
  bits_box_->addItem(QStringLiteral("точная фаза"), 0);
  for (int bits = 1; bits <= kMostShifterBits; ++bits) bits_box_->addItem(QStringLiteral("%1 бит").arg(bits), bits);
  file_size_box_ = new QComboBox;
  file_size_box_->setObjectName("pictureSizeBox");
  file_size_box_->setToolTip(QStringLiteral("Размер сохраняемой картинки в пикселях"));
  // A default QSize is invalid (-1 by -1). SaveCurrentView recognises this entry by that and takes
  // the size of the picture widget instead.
  file_size_box_->addItem(QStringLiteral("как на экране"), QSize());
  for (const QSize size : {QSize(800, 600), QSize(1200, 900), QSize(1920, 1080), QSize(3000, 2000)})
    file_size_box_->addItem(QStringLiteral("%1 × %2").arg(size.width()).arg(size.height()), size);
  auto* steer_button = new QPushButton(QStringLiteral("Повернуть"));
  auto* band_button = new QPushButton(QStringLiteral("Рассчитать полосу"));
  band_button->setObjectName("bandButton");
  auto* pin_button = new QPushButton(QStringLiteral("Закрепить"));
  pin_button->setToolTip(QStringLiteral("Запомнить текущую диаграмму, чтобы сравнивать с ней"));
  auto* unpin_button = new QPushButton(QStringLiteral("Открепить"));
  auto* save_button = new QPushButton(QStringLiteral("PNG / SVG…"));
  auto* csv_button = new QPushButton(QStringLiteral("CSV…"));
  // The trailing stretch takes the spare width, so controls stay packed at the left when the pane
  // grows.
  const auto row = [](std::initializer_list<QWidget*> widgets) {
    auto* line = new QHBoxLayout;
    for (QWidget* widget : widgets) line->addWidget(widget);
    line->addStretch(1);
    return line;
  };
  // The buddy lets a caption's "&" mnemonic move the focus to its field. One tip serves both the
  // caption and the field.
  const auto label = [](const QString& text, QWidget* buddy, const QString& tip = QString()) {
    auto* caption = new QLabel(text);
    caption->setBuddy(buddy);
    if (!tip.isEmpty()) caption->setToolTip(tip), buddy->setToolTip(tip);
    return caption;
  };
  const QString theta_tip = QStringLiteral("θ0 — от нормали к решётке, 0…90°");
  const QString phi_tip = QStringLiteral("φ0 — от оси X к оси Y");
  auto* controls = new QVBoxLayout;
  controls->addLayout(row({label(QStringLiteral("&Частота:"), frequency_field_), frequency_field_, wavelength_label_,
                           label(QStringLiteral("&Шкала, дБ:"), range_box_), range_box_, pin_button, unpin_button}));
  controls->addLayout(row({label(QStringLiteral("θ0, °:"), theta_field_, theta_tip), theta_field_,
                           label(QStringLiteral("φ0, °:"), phi_field_, phi_tip), phi_field_,
                           label(QStringLiteral("Фаза:"), bits_box_), bits_box_, steer_button}));
  controls->addLayout(row({new QLabel(QStringLiteral("Полоса, ГГц:")), label(QStringLiteral("от"), band_fields_[0]),
                           band_fields_[0], label(QStringLiteral("до"), band_fields_[1]), band_fields_[1],
                           label(QStringLiteral("шаг"), band_fields_[2]), band_fields_[2], band_button}));
  controls->addLayout(row({label(QStringLiteral("Картинка:"), file_size_box_), file_size_box_, save_button,
                           new QLabel(QStringLiteral("Диаграмма:")), csv_button}));
  // Caps the width at a sample of eight characters in the field's own font plus 16 pixels for the
  // frame, so the rows stay narrow at any font size.
  for (QLineEdit* field : {theta_field_, phi_field_, band_fields_[0], band_fields_[1], band_fields_[2]})
    field->setMaximumWidth(field->fontMetrics().horizontalAdvance(QStringLiteral("000.0000")) + 16);

  tabs_ = new QTabWidget;
  // Short captions, so that the whole strip fits a narrow pane; the full name is the tip.
  const struct {
    // Rows must follow the numeric order of ViewName. ApplyBeamFields and ApplyBandFields open a
    // tab by casting a view to an index, SetBand picks its picture the same way, and
    // SaveCurrentView casts the index back. With two rows swapped, saving would write a different
    // view from the one on the tab.
    ViewName view;
    QString caption, tip;
  } tabs[] = {
      {ViewName::PolarDb, QStringLiteral("Полярная"), QStringLiteral("Диаграмма в плоскости решётки, дБ, полярная")},
      {ViewName::RectDb, QStringLiteral("По углу"), QStringLiteral("Диаграмма в плоскости решётки, дБ по направлениям")},
      {ViewName::SineSpace, QStringLiteral("u, v"), QStringLiteral("Над плоскостью решётки: карта в (u, v)")},
      {ViewName::Squint, QStringLiteral("Полоса"), QStringLiteral("Луч в полосе частот")},
      {ViewName::ScanLoss, QStringLiteral("Сканирование"), QStringLiteral("Потери сканирования")},
      {ViewName::SpaceCuts, QStringLiteral("Сечения"), QStringLiteral("Сечения θ и φ над плоскостью")},
  };
  for (const auto& tab : tabs) {
    // The inputs are taken here, on the window's thread; a large array's drawing runs on a worker.
    auto* picture = new PictureWidget([this, view = tab.view](const PictureFrame& frame) {
      // The snapshot is shared and const: the drawing closure may run after the model has changed,
      // or on another thread, and still sees one consistent state. It captures neither the pane
      // nor the model, and copying it copies a pointer rather than the positions.
      auto inputs = std::make_shared<const ViewInputs>(Inputs());
      // An array of exactly kMostAntennasDrawnAtOnce elements is still drawn at once; one more
      // sends it to the worker.
      const bool away = inputs->Drive.Positions.size() > kMostAntennasDrawnAtOnce;
      return PreparedPicture{[inputs, view, frame] { return DrawView(view, *inputs, frame); }, away};
    });
    // addTab makes the tab widget the owner; pictures_ only keeps a pointer for invalidating,
    // asking about progress and taking the size and font to save with.
    pictures_.push_back(picture);
    tabs_->setTabToolTip(tabs_->addTab(picture, tab.caption), tab.tip);
  }
  tabs_->setUsesScrollButtons(false);
  tabs_->setElideMode(Qt::ElideRight);
  // The four columns stand in the order of AntennaColumn, which ShowAntennas and AntennaCellTyped
  // rely on.
  antennas_table_ = new QTableWidget(0, 4);
  antennas_table_->setHorizontalHeaderLabels(
      {QStringLiteral("X, λ"), QStringLiteral("Y, λ"), QStringLiteral("X, мм"), QStringLiteral("Y, мм")});
  antennas_table_->setObjectName("antennasMmTable");
  antennas_table_->setToolTip(QStringLiteral("X и Y в миллиметрах можно исправить: таблица антенн получит их в длинах волн"));
  auto* antennas_page = new QWidget;
  auto* antennas_layout = new QVBoxLayout(antennas_page);
  auto* add_row = new QHBoxLayout;
  x_mm_field_ = new QLineEdit;
  y_mm_field_ = new QLineEdit;
  auto* add_button = new QPushButton(QStringLiteral("Добавить антенну"));
  add_row->addWidget(new QLabel(QStringLiteral("X, мм:")));
  add_row->addWidget(x_mm_field_);
  add_row->addWidget(new QLabel(QStringLiteral("Y, мм:")));
  add_row->addWidget(y_mm_field_);
  add_row->addWidget(add_button);
  antennas_layout->addLayout(add_row);
  antennas_layout->addWidget(antennas_table_, 1);
  // The pages without a picture are added after the six views, at indices 6 and 7. That keeps view
  // indices equal to picture indices, and lets SaveCurrentView tell these pages by an index past
  // the end of pictures_.
  tabs_->addTab(antennas_page, QStringLiteral("Антенны, мм"));
  tabs_->addTab(new RealisedPatternTab(array_), RealisedPatternTab::Caption());
  QObject::connect(add_button, &QPushButton::clicked, widget_.get(),
                   [this] { AddAntennaMm(x_mm_field_->text(), y_mm_field_->text()); });
  // itemChanged also fires for changes made by code, so ShowAntennas blocks the table's signals
  // while it fills the cells.
  QObject::connect(antennas_table_, &QTableWidget::itemChanged, widget_.get(),
                   [this](QTableWidgetItem* item) { AntennaCellTyped(item); });

  status_ = new QLabel;
  status_->setObjectName("viewsStatus");
  beam_text_ = new QLabel;
  beam_text_->setObjectName("viewsBeam");
  beam_text_->setWordWrap(true);
  auto* layout = new QVBoxLayout(widget_.get());
  layout->addLayout(controls);
  layout->addWidget(tabs_, 1);
  layout->addWidget(beam_text_);
  layout->addWidget(status_);

  QObject::connect(frequency_field_, &QLineEdit::returnPressed, widget_.get(), [this] { ApplyFrequencyField(); });
  QObject::connect(steer_button, &QPushButton::clicked, widget_.get(), [this] { ApplyBeamFields(); });
  QObject::connect(theta_field_, &QLineEdit::returnPressed, widget_.get(), [this] { ApplyBeamFields(); });
  QObject::connect(phi_field_, &QLineEdit::returnPressed, widget_.get(), [this] { ApplyBeamFields(); });
  QObject::connect(band_button, &QPushButton::clicked, widget_.get(), [this] { ApplyBandFields(); });
  QObject::connect(pin_button, &QPushButton::clicked, widget_.get(), [this] { Pin(); });
  QObject::connect(unpin_button, &QPushButton::clicked, widget_.get(), [this] { Unpin(); });
  QObject::connect(save_button, &QPushButton::clicked, widget_.get(), [this] { SaveCurrentView(); });
  QObject::connect(csv_button, &QPushButton::clicked, widget_.get(), [this] { AskCsv(); });
  QObject::connect(bits_box_, &QComboBox::currentIndexChanged, widget_.get(),
                   [this](int) { SetShifterBits(bits_box_->currentData().toInt()); });
  QObject::connect(range_box_, &QComboBox::currentIndexChanged, widget_.get(),
                   [this](int) { SetRangeDb(range_box_->currentData().toDouble()); });
  auto* copy = new QShortcut(QKeySequence::Copy, widget_.get());
  QObject::connect(copy, &QShortcut::activated, widget_.get(), [this] { CopyFigures(); });
  // Comes last because it writes to the band fields, the wavelength label and the phase shifter
  // box, which must all exist. It also gives the band its first limits. The pictures need no
  // invalidating yet.
  ShowModel();
}

// The version is stored first, so a plot repaint that follows finds it equal and does not refresh
// again. Pictures are only marked stale here; their drawing function takes the inputs when they
// next need them.
void ViewsPane::Refresh() {
  shown_version_ = array_.Version();
  ShowModel();
  for (PictureWidget* picture : pictures_) picture->Invalidate();
  ShowAntennas();
}

// The controls show the model's settings, whoever set them.
void ViewsPane::ShowModel() {
  const double ghz = array_.FrequencyGhz();
  // The band is reset only when the carrier has really changed, so a band typed by the user
  // survives other refreshes. At 10 GHz it becomes 8 to 12 GHz in steps of 0.1, which is 41
  // points.
  if (ghz != shown_frequency_ghz_) {
    shown_frequency_ghz_ = ghz;
    band_from_ = ghz * 0.8, band_to_ = ghz * 1.2, band_step_ = ghz * 0.01;
    const double values[] = {band_from_, band_to_, band_step_};
    for (int k = 0; k < 3; ++k) band_fields_[k]->setText(QString::number(values[k], 'g', 6));
    wavelength_label_->setText(QStringLiteral("λ = ") + QString::number(WavelengthMm(ghz), 'g', 6) + QStringLiteral(" мм"));
  }
  // Without the blocker, selecting the entry would call SetShifterBits, which refreshes and so
  // comes back into this method.
  const QSignalBlocker quiet(bits_box_);
  // findData gives -1 for a bit count not in the list; max turns that into entry 0, the exact
  // phase, rather than an empty box.
  bits_box_->setCurrentIndex(std::max(0, bits_box_->findData(array_.Feed().ShifterBits)));
  // BeamText measures the beam over the whole array, work that is spared while nobody can see the
  // label.
  if (widget_->isVisible()) beam_text_->setText(BeamText());
}

double ViewsPane::FrequencyGhz() const { return array_.FrequencyGhz(); }

// A frequency out of range is refused before the model is touched, so false means nothing has
// changed.
bool ViewsPane::SetFrequencyGhz(double ghz) {
  if (!IsFrequencyInRange(ghz)) return false;
  array_.SetFrequencyGhz(ghz);
  Refresh();
  return true;
}

SpaceDirection ViewsPane::Beam() const {
  const ArrayBeam& beam = array_.Beam();
  return {beam.ThetaDeg, beam.PhiDeg};
}

// Describes how the beam was set, then appends directivity, scan loss and grating lobes. The
// figures follow only for a plane or space beam: with no beam or with phases typed by hand there
// is no intended direction to measure against, so the text ends early.
QString ViewsPane::BeamText() const {
  const ArrayBeam& beam = array_.Beam();
  QString text;
  switch (beam.Setting) {
    case BeamSetting::None: return QStringLiteral("Луч не задан: фазы таблицы");
    case BeamSetting::Typed: text = QStringLiteral("Фазы таблицы заданы вручную"); break;
    case BeamSetting::Plane:
      text = QStringLiteral("Луч в плоскости решётки: %1° от оси X (θ0 = 90°)").arg(Written(beam.PlaneDirectionDeg, 2));
      break;
    case BeamSetting::Space:
      text = QStringLiteral("Луч над плоскостью: θ0 = %1° от нормали, φ0 = %2° от оси X")
                 .arg(Written(beam.ThetaDeg, 2), Written(beam.PhiDeg, 2));
      break;
  }
  if (beam.Setting == BeamSetting::Typed) return text;
  const ModelDrive drive = DriveOf(array_);
  const auto figures = MeasureModelSpaceBeam(drive, Beam());
  // A beam that cannot be measured still gets its description, without figures.
  if (!figures) return text;
  // When counting grating lobes was refused, the reason takes the place of the count, so a refusal
  // is not read as zero lobes.
  const QString grating = figures->GratingRefused.empty()
                              ? QStringLiteral("решёточных лепестков: %1").arg(figures->GratingLobes)
                              : QString::fromStdString(figures->GratingRefused);
  return text + QStringLiteral(" · КНД %1 дБи, потери сканирования %2 дБ, %3")
                    .arg(Written(figures->DirectivityDbi, 2), Written(figures->ScanLossDb, 2), grating);
}

void ViewsPane::ApplyFrequencyField() {
  const std::optional<double> ghz = ReadFrequencyGhz(frequency_field_->text().toStdString());
  if (!ghz || !SetFrequencyGhz(*ghz)) {
    status_->setText(QStringLiteral("Частота: от 0,000001 до 10 000 ГГц, с единицей МГц или ГГц, например 9,5 ГГц"));
    return;
  }
  status_->clear();
}

// Both angles are checked before anything is steered, so a bad φ0 does not leave a half-applied
// beam. The upper-space map is then opened whether or not figures came back.
void ViewsPane::ApplyBeamFields() {
  const std::optional<double> theta = Typed(theta_field_), phi = Typed(phi_field_);
  if (!theta || !phi || !kSpaceBeamTheta.Holds(*theta) || !kSpaceBeamPhi.Holds(*phi)) {
    status_->setText(QStringLiteral("θ0 — от 0 до 90° от нормали, φ0 — от −360 до 360°"));
    return;
  }
  const auto figures = SteerSpace({*theta, *phi});
  if (figures) status_->clear();
  else status_->setText(QStringLiteral("Нет антенн"));
  tabs_->setCurrentIndex(static_cast<int>(ViewName::SineSpace));
}

void ViewsPane::ApplyBandFields() {
  double values[3];
  for (int k = 0; k < 3; ++k) {
    const std::optional<double> v = Typed(band_fields_[k]);
    // The two limits must be valid frequencies, while the step need only be positive: it is a
    // difference, and may be smaller than the lowest frequency allowed.
    if (!v || *v <= 0 || (k < 2 && !IsFrequencyInRange(*v))) {
      status_->setText(QStringLiteral("Полоса: три положительных числа, ГГц; частоты от 0,000001 до 10 000 ГГц"));
      return;
    }
    values[k] = *v;
  }
  // Counts the points before any are made: 8 to 12 GHz in steps of 0.1 is 4 / 0.1 + 1 = 41. A tiny
  // step is thus answered with a message instead of a huge sweep. Equal limits are allowed and
  // give one point.
  if (values[1] < values[0] || (values[1] - values[0]) / values[2] + 1 > kMostBandFrequencies) {
    status_->setText(QStringLiteral("Полоса: «до» не меньше «от», не больше %1 точек").arg(kMostBandFrequencies));
    return;
  }
  // Asked after the range checks, because BandRefusal answers an invalid range with an empty
  // string, which here reads as consent.
  if (const std::string refused = BandRefusal(values[0], values[1], values[2]); !refused.empty()) {
    status_->setText(QString::fromStdString(refused));
    return;
  }
  SetBand(values[0], values[1], values[2]);
  status_->clear();
  tabs_->setCurrentIndex(static_cast<int>(ViewName::Squint));
}

// Checks the range by itself, since it can be called without ApplyBandFields. The fields are
// rewritten from the accepted values, to six significant digits, while the members keep full
// precision. Just the band picture is invalidated, so the other views are not redrawn. !(from_ghz
// > 0) refuses NaN as well.
bool ViewsPane::SetBand(double from_ghz, double to_ghz, double step_ghz) {
  if (!DirectionRange(from_ghz, to_ghz, step_ghz, kMostBandFrequencies) || !(from_ghz > 0)) return false;
  band_from_ = from_ghz, band_to_ = to_ghz, band_step_ = step_ghz;
  const double values[] = {band_from_, band_to_, band_step_};
  for (int k = 0; k < 3; ++k) band_fields_[k]->setText(QString::number(values[k], 'g', 6));
  pictures_[static_cast<int>(ViewName::Squint)]->Invalidate();
  return true;
}

void ViewsPane::SetRangeDb(double range_db) {
  range_db_ = range_db;
  Refresh();
}

std::vector<PlanePoint> ViewsPane::Antennas() const { return DriveOf(array_).Positions; }

// Keeps the computed curve rather than the array's settings, so later changes to the model leave
// the pinned pattern as it was. The drawings, the copied figures and the CSV then compare against
// it.
void ViewsPane::Pin() {
  pinned_ = PlaneCurveOf(array_);
  Refresh();
}

void ViewsPane::Unpin() {
  pinned_.reset();
  Refresh();
}

bool ViewsPane::SetShifterBits(int bits) {
  if (bits < 0 || bits > kMostShifterBits) return false;
  array_.SetShifterBits(bits);
  Refresh();
  return true;
}

// Steering comes first and the drive is read afterwards, so the figures belong to the new phases.
// If steering is refused the fields keep their text. No value can also mean that the beam was set
// but could not be measured.
std::optional<SpaceBeamFigures> ViewsPane::SteerSpace(SpaceDirection beam) {
  if (!steer_above_(beam)) return std::nullopt;
  theta_field_->setText(QString::number(beam.ThetaDeg, 'g', 10));
  phi_field_->setText(QString::number(beam.PhiDeg, 'g', 10));
  Refresh();
  const ModelDrive drive = DriveOf(array_);
  return MeasureModelSpaceBeam(drive, beam);
}

// Sweeps the range given here and leaves the band shown in the pane alone. An invalid range gives
// an empty list.
std::vector<BandPoint> ViewsPane::Band(double from_ghz, double to_ghz, double step_ghz, BandSteering steering) {
  const auto frequencies = DirectionRange(from_ghz, to_ghz, step_ghz, kMostBandFrequencies);
  if (!frequencies || from_ghz <= 0) return {};
  return SweepBand(BandArrayOf(array_), *frequencies, steering);
}

std::string ViewsPane::BandRefusal(double from_ghz, double to_ghz, double step_ghz) const {
  const auto frequencies = DirectionRange(from_ghz, to_ghz, step_ghz, kMostBandFrequencies);
  if (!frequencies || from_ghz <= 0) return {};
  // The leading :: reaches the free function; the member of the same name would otherwise hide it.
  return ::BandRefusal(BandArrayOf(array_), *frequencies);
}

PictureFrame DefaultFrame(ViewName view) {
  // The sizes the views were drawn at before they followed their tab: what a saved file of
  // the driver's is.
  static constexpr int kSizes[][2] = {{720, 570}, {760, 460}, {620, 540}, {760, 630}, {700, 440}, {760, 640}};
  // The clamp keeps a view value outside the table from reading past its ends.
  const int index = std::clamp(static_cast<int>(view), 0, static_cast<int>(std::size(kSizes)) - 1);
  return PictureFrame(QSize(kSizes[index][0], kSizes[index][1]), QApplication::font());
}

ViewPicture ViewsPane::Picture(ViewName view) { return Picture(view, DefaultFrame(view)); }

// Gathers by value what a drawing needs, so that DrawView does not have to go back to the pane.
// The band array is built from the drive already fetched, which keeps both descriptions of the
// array in step.
ViewInputs ViewsPane::Inputs() const {
  ViewInputs in;
  in.Drive = DriveOf(array_);
  in.Azimuth = array_.Beam().Azimuth();
  in.Beam = Beam();
  in.FrequencyGhz = array_.FrequencyGhz();
  in.RangeDb = range_db_;
  in.Pinned = pinned_;
  in.Band = BandArrayOf(in.Drive, in.FrequencyGhz, in.Azimuth);
  const auto frequencies = DirectionRange(band_from_, band_to_, band_step_, kMostBandFrequencies);
  // An unusable band leaves the list of frequencies empty instead of failing the whole snapshot,
  // as the other views do not depend on it being valid.
  if (frequencies && band_from_ > 0) in.BandFrequencies = *frequencies;
  return in;
}

ViewPicture ViewsPane::Picture(ViewName view, const PictureFrame& frame) { return DrawView(view, Inputs(), frame); }

bool ViewsPane::Computing() const {
  return std::any_of(pictures_.begin(), pictures_.end(), [](const PictureWidget* p) { return p->Computing(); });
}

// Every row of the table holds a ";" (its three cells are joined by it), so the tab's rows are
// the table's rows, in the same order.
void ViewsPane::ShowAntennas() {
  if (!widget_->isVisible()) return;
  const QSignalBlocker quiet(antennas_table_);  // what is shown here is nothing typed
  const std::vector<PlanePoint> antennas = Antennas();
  antennas_table_->setRowCount(static_cast<int>(antennas.size()));
  // Rows named as "Circle.txt" and the excitation's table number antennas, from 0.
  QStringList names;
  for (size_t row = 0; row < antennas.size(); ++row) names << QString::fromStdString(AntennaName(static_cast<int>(row)));
  antennas_table_->setVerticalHeaderLabels(names);
  for (int row = 0; row < static_cast<int>(antennas.size()); ++row) {
    const PlanePoint& p = antennas[row];
    const double ghz = array_.FrequencyGhz();
    // Positions are kept in wavelengths and converted at the current frequency: at 10 GHz a
    // wavelength is 29.9792458 mm, so 0.5 shows as 14.989623. The millimetres therefore change
    // with the frequency while the wavelengths stay.
    const double cells[] = {p.X, p.Y, MmFromWavelengths(p.X, ghz), MmFromWavelengths(p.Y, ghz)};
    for (int column = 0; column < 4; ++column) {
      const QString text = QString::number(cells[column], 'g', 8);
      auto* item = new QTableWidgetItem(text);
      if (column == kXMm || column == kYMm) item->setData(kShownRole, text);
      else item->setFlags(item->flags() & ~Qt::ItemIsEditable);
      // setItem takes ownership and deletes the item that was in the cell, so pointers to items do
      // not outlive a call of ShowAntennas.
      antennas_table_->setItem(row, column, item);
    }
  }
}

// Passes the one edited coordinate on and leaves the other as nullopt. The redisplay at the end is
// queued because ShowAntennas replaces the items; called directly, it would delete this item
// inside its own itemChanged signal.
void ViewsPane::AntennaCellTyped(QTableWidgetItem* item) {
  const QString typed = item->text();
  if (typed == item->data(kShownRole).toString()) return;
  if (item->column() == kXMm) MoveAntennaMm(item->row(), typed, std::nullopt);
  else if (item->column() == kYMm) MoveAntennaMm(item->row(), std::nullopt, typed);
  // Once this edit has ended the cell shows the table's own number again: a refused text, or
  // one the table already held ("12,50" for 12.5), changes no cell, so no refresh would come.
  QMetaObject::invokeMethod(widget_.get(), [this] { ShowAntennas(); }, Qt::QueuedConnection);
}

// Shared by moving and adding: gives wavelengths at the current frequency, or puts the reason in
// the status line and gives nothing. At 10 GHz "14,99" becomes about 0.50001.
std::optional<double> ViewsPane::WavelengthsTyped(const QString& mm) {
  const std::optional<double> value = TypedNumber(mm);
  if (!value) {
    status_->setText(QStringLiteral("«%1» — не число миллиметров (например 14,99 или -7,5); таблица не изменена")
                         .arg(mm.trimmed()));
    return std::nullopt;
  }
  const double wavelengths = WavelengthsFromMm(*value, array_.FrequencyGhz());
  // Written as a negated <= so that NaN is refused along with positions that are too far. A
  // position exactly at the limit is accepted.
  if (!(std::fabs(wavelengths) <= kLayoutPositionLimit)) {
    status_->setText(QStringLiteral("%1 мм — дальше %2 длин волн от начала координат; таблица не изменена")
                         .arg(mm.trimmed())
                         .arg(kLayoutPositionLimit, 0, 'f', 0));
    return std::nullopt;
  }
  return wavelengths;
}

bool ViewsPane::MoveAntennaMm(int row, const std::optional<QString>& x_mm, const std::optional<QString>& y_mm) {
  THIStringTable& table = door_.AntennaTable();
  if (row < 0 || row >= table.Model().RowCount()) {
    status_->setText(QStringLiteral("Строки %1 нет в таблице антенн").arg(row + 1));
    return false;
  }
  // Both coordinates are converted before either is written, so an unreadable Y cannot leave the
  // row with a new X and an old Y. An axis passed as nullopt is skipped in both loops, and its
  // cell keeps its exact text.
  const std::optional<QString>* typed[] = {&x_mm, &y_mm};
  std::optional<double> wavelengths[2];
  for (int axis = 0; axis < 2; ++axis)
    if (*typed[axis] && !(wavelengths[axis] = WavelengthsTyped(**typed[axis]))) return false;
  // Columns 0 and 1 of the table are X and Y.
  for (int axis = 0; axis < 2; ++axis)
    if (wavelengths[axis]) table.TypeCell(row, axis, ShortestCellText(*wavelengths[axis]));
  status_->clear();
  return true;
}

// Gives the cells as the table's own text, not as numbers, so nothing is lost to a conversion.
std::optional<std::array<TString, 2>> ViewsPane::PositionCells(int row) const {
  const StringTableModel& model = door_.AntennaTable().Model();
  if (row < 0 || row >= model.RowCount()) return std::nullopt;
  return std::array<TString, 2>{model.Cell(row, 0), model.Cell(row, 1)};
}

QString ViewsPane::StatusText() const { return status_->text(); }

bool ViewsPane::AddAntennaMm(const QString& x_mm, const QString& y_mm) {
  const std::optional<double> x = WavelengthsTyped(x_mm);
  // Y is read only when X was good; otherwise its message would overwrite the one about X.
  const std::optional<double> y = x ? WavelengthsTyped(y_mm) : std::nullopt;
  if (!x || !y) return false;
  status_->clear();
  // The row is built as the table's text of three cells, X;Y;0, with the positions already in
  // wavelengths.
  TString row = ShortestCellText(*x);
  row += ";";
  row += ShortestCellText(*y);
  row += ";0";
  TData text = MakeString(row);
  // The row goes in through the event for typed rows, and the second event ends the batch. Both
  // are needed, in this order.
  FireEvent(door_.TypedRow(), text);
  FireNull(door_.TypedRowsEnd());
  ShowAntennas();
  return true;
}

QString ViewsPane::FiguresText() {
  const PlaneCurve current = PlaneCurveOf(array_);
  const double ghz = array_.FrequencyGhz();
  QString text = QStringLiteral("frequency_ghz: %1\nwavelength_mm: %2\n").arg(ghz).arg(WavelengthMm(ghz), 0, 'g', 9);
  // Writes one "name: value" line with six decimals. A missing figure is written as "none" instead
  // of being dropped, so the current pattern's lines are present even when it has no figures.
  auto figure = [&](const char* name, std::optional<double> value) {
    text += QString::fromLatin1(name) + ": " + (value ? Written(*value) : QStringLiteral("none")) + "\n";
  };
  const auto& f = current.Figures;
  figure("peak_direction", f ? std::optional<double>(f->PeakDirection) : std::nullopt);
  figure("beamwidth_3db", f ? f->Beamwidth3db : std::nullopt);
  figure("sidelobe_db", f && f->SideLobe ? std::optional<double>(f->SideLobe->LevelDb) : std::nullopt);
  figure("directivity_db", f ? std::optional<double>(f->DirectivityDb) : std::nullopt);
  // Pinned lines appear only when both patterns have figures. Differences are current minus
  // pinned: 20.5 dB against a pinned 21 gives -0.500000. The beamwidth difference also needs both
  // widths, as a pattern may have none.
  if (pinned_ && pinned_->Figures && f) {
    const PatternFigures& g = *pinned_->Figures;
    figure("pinned_peak_direction", g.PeakDirection);
    figure("pinned_beamwidth_3db", g.Beamwidth3db);
    figure("pinned_sidelobe_db", g.SideLobe ? std::optional<double>(g.SideLobe->LevelDb) : std::nullopt);
    figure("pinned_directivity_db", g.DirectivityDb);
    figure("difference_directivity_db", f->DirectivityDb - g.DirectivityDb);
    if (f->Beamwidth3db && g.Beamwidth3db) figure("difference_beamwidth_3db", *f->Beamwidth3db - *g.Beamwidth3db);
  }
  const SpaceDirection beam = Beam();
  text += QStringLiteral("space_theta: %1\nspace_phi: %2\n").arg(beam.ThetaDeg).arg(beam.PhiDeg);
  text += QStringLiteral("refused: ") +
          (current.Refused.empty() ? QStringLiteral("none") : QString::fromStdString(current.Refused)) + "\n";
  text += ElementFiguresText(DriveOf(array_), beam);
  return text;
}

void ViewsPane::CopyFigures() { QApplication::clipboard()->setText(FiguresText()); }

bool ViewsPane::SavePatternCsv(const QString& file) {
  const PlaneCurve current = PlaneCurveOf(array_);
  QString text = pinned_ ? QStringLiteral("direction_deg,level_db,pinned_level_db\n") : QStringLiteral("direction_deg,level_db\n");
  for (size_t i = 0; i < current.DirectionsDeg.size(); ++i) {
    // Seventeen significant digits let a double be read back exactly. QString::number writes a
    // decimal point whatever the locale, so the comma can only be a separator.
    text += QString::number(current.DirectionsDeg[i], 'g', 17) + "," + QString::number(current.LevelsDb[i], 'g', 17);
    if (pinned_) {
      // The pinned curve is looked up by direction, not by index, since it may have been computed
      // on other directions. Where it has no level the cell stays empty but its comma is written,
      // so the row keeps three fields.
      const std::optional<double> pinned = LevelAtOrAfter(*pinned_, current.DirectionsDeg[i]);
      text += "," + (pinned ? QString::number(*pinned, 'g', 17) : QString());
    }
    text += "\n";
  }
  QFile out(file);
  if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  const QByteArray bytes = text.toUtf8();
  // Writing is buffered, so a full disk may show only at the flush; success needs both the full
  // byte count and the flush.
  return out.write(bytes) == bytes.size() && out.flush();
}

// Draws the view anew at the chosen size instead of grabbing the screen, so its layout is made for
// the saved picture and a 3000 × 2000 file is not an enlarged small one.
void ViewsPane::SaveCurrentView() {
  const int index = tabs_->currentIndex();
  if (index < 0 || index >= static_cast<int>(pictures_.size())) return;
  const QString file = QFile::decodeName(AskFileToSave(widget_.get(), Cp1251FromUtf8("Сохранить вид"),
                                                      Cp1251FromUtf8("PNG (*.png);;SVG (*.svg)"), "png")
                                            .c_str());
  // An empty name means that no file was chosen; the status line is left as it was.
  if (file.isEmpty()) return;
  // At the size chosen, or as the tab shows it; in the pane's font either way.
  QSize size = file_size_box_->currentData().toSize();
  if (!size.isValid()) size = pictures_[index]->size();
  const ViewPicture picture = Picture(static_cast<ViewName>(index), PictureFrame(size, pictures_[index]->font()));
  status_->setText(SavePicture(picture, file) ? QStringLiteral("Сохранено: %1 (%2 × %3)").arg(file).arg(size.width()).arg(size.height())
                                              : QStringLiteral("Не удалось записать ") + file);
}

void ViewsPane::AskCsv() {
  const QString file = QFile::decodeName(
      AskFileToSave(widget_.get(), Cp1251FromUtf8("Сохранить диаграмму"), Cp1251FromUtf8("CSV (*.csv)"), "csv").c_str());
  if (file.isEmpty()) return;
  status_->setText(SavePatternCsv(file) ? QStringLiteral("Сохранено: ") + file : QStringLiteral("Не удалось записать ") + file);
}
