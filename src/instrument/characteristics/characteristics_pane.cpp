/*
 * Shows an array's characteristics as a column of figures beside a decibel plot of its pattern,
 * and copies or saves them. A change of the array or of the main plot's staleness leads to
 * Refresh, which compares versions and either does nothing, redraws the texts or measures again.
 * Measuring runs at once when cheap and otherwise on a worker; both ways end in Measured, which
 * replaces shown_, the one state that the texts, the plot, the clipboard and the file are made
 * from. A hidden pane measures nothing until it is shown.
 */
#include "instrument/characteristics/characteristics_pane.h"

#include <QFile>
#include <QAbstractItemModel>
#include <QClipboard>
#include <QEvent>
#include <QFileDialog>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSaveFile>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

#include "core/cp1251.h"
#include "core/platform.h"
#include "analysis/array/array_figures.h"
#include "analysis/array/array_model.h"
#include "analysis/figures/model_characteristics.h"
#include "instrument/readings/characteristics_source.h"
#include "instrument/characteristics/characteristics_text.h"
#include "instrument/frame/background_work.h"
#include "instrument/frame/refresh_watch.h"
#include "instrument/frame/tool_window.h"
#include "instrument/frame/workbench.h"
#include "instrument/frame/window_placement.h"
#include "plot/plot_series.h"
#include "plot/plot_view_menu.h"
#include "plot/thiplotter.h"
#include "scheme/element_settings.h"
#include "scheme/program_door.h"
#include "ui/file_dialogs.h"
#include "ui/qt_text.h"
#include "ui/string_table_model.h"
#include "ui/thimainform.h"
#include "ui/thistringtable.h"

namespace {

// Both the bottom of the plot's scale and the floor that pattern levels are clamped to, so deep
// nulls run along the lower edge.
constexpr double kLowestDb = -40.0;
constexpr double kHalfPowerDb = -3.0103;  // 10 log10(1/2)
constexpr double kHeadroomDb = 5.0;
constexpr uint32_t kMarkerRed = 255;
// Logical pixels. The smallest size fits a 1366 x 768 screen at twice the scale with its frame
// and a panel; the figures scroll when the window is that small.
constexpr int kWindowWidth = 860;
constexpr int kWindowHeight = 400;
constexpr int kMinimumWidth = 600;
constexpr int kMinimumHeight = 300;
constexpr int kFiguresWidth = 400;
constexpr int kMinimumFiguresWidth = 240;
constexpr int kPlotWidth = 240;
constexpr int kPlotHeight = 160;
constexpr int kWideScreen = 1000;
// Figures that take more antenna terms than this are computed on the worker (about 10 ms).
constexpr double kTermsOnTheWindowsThread = 3e6;

QString Text(const std::string& utf8) { return QString::fromStdString(utf8); }

}  // namespace

QKeySequence CharacteristicsShortcut() { return QKeySequence(Qt::CTRL | Qt::Key_I); }

namespace {

}  // namespace

CharacteristicsPane::CharacteristicsPane(const ProgramDoor& door, const ArrayModel& array,
                                         Workbench& workbench)
    : door_(door), array_(array), workbench_(workbench) {
  BuildWindow();
  // Made after the window it is given, so BuildWindow runs while work_ is still null.
  work_ = std::make_unique<BackgroundWork>(*widget_);
  Observe();
}

CharacteristicsPane::~CharacteristicsPane() = default;

// The null test matters during construction: BuildWindow ends in ShowFigures, which asks this
// before work_ exists.
bool CharacteristicsPane::Computing() const { return work_ && work_->Running(); }

QWidget* CharacteristicsPane::Widget() const { return widget_.get(); }

void CharacteristicsPane::BuildWindow() {
  widget_ = std::make_unique<QWidget>();
  widget_->setObjectName("characteristicsWindow");
  widget_->setMinimumSize(kMinimumWidth, kMinimumHeight);

  auto* figures = new QFormLayout;
  figures_form_ = figures;
  // An empty result serves only to give the captions, object names and order of the rows.
  // ShowFigures later fills the labels by index, so FigureRows must give the same rows in the same
  // order whatever the result holds.
  for (const FigureRow& row : FigureRows(Characteristics{})) {
    auto* value = new QLabel(Text(row.Value));
    value->setObjectName(row.Name);
    value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    value->setWordWrap(true);
    figures->addRow(Text(row.Caption + ":"), value);
    values_.push_back(value);
  }
  warning_ = new QLabel;
  warning_->setObjectName("warningText");
  warning_->setWordWrap(true);
  warning_->setStyleSheet("color: #b00000; font-weight: bold");
  warning_->hide();
  status_ = new QLabel;
  status_->setObjectName("statusText");
  status_->setWordWrap(true);
  status_->hide();
  auto* convention = new QLabel(
      "Уровни — относительно максимума. КНД в плоскости решётки: 2π·Pмакс / ∫P dφ по "
      "окружности этой плоскости; это не КНД в пространстве (не дБи).");
  convention->setObjectName("conventionText");
  convention->setWordWrap(true);
  // A note, set apart by its size and tint, not by a grey too pale to read.
  convention->setStyleSheet("color: #404040");
  QFont note_font = convention->font();
  note_font.setItalic(true);
  convention->setFont(note_font);
  auto* copy_button = new QPushButton("Копировать");
  copy_button->setObjectName("copyButton");
  save_button_ = new QPushButton("Сохранить диаграмму…");
  save_button_->setObjectName("savePatternButton");
  // The widget is the connection's context, so the lambda, which holds this, is disconnected when
  // the widget goes.
  QObject::connect(copy_button, &QPushButton::clicked, widget_.get(), [this] { CopyFigures(); });
  QObject::connect(save_button_, &QPushButton::clicked, widget_.get(), [this] { AskAndSave(); });
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(copy_button);
  buttons->addWidget(save_button_);
  buttons->addStretch();
  auto* left = new QVBoxLayout;
  left->addWidget(status_);
  left->addLayout(figures);
  left->addWidget(warning_);
  left->addWidget(convention);
  left->addLayout(buttons);
  left->addStretch();

  plot_ = std::make_unique<THIPlotter>();
  // A division above the peak, so its marker shows whole.
  StyleDirectionDbPlot(*plot_, widget_->font(), kLowestDb, kHeadroomDb, 9);
  plot_->Widget()->setObjectName("characteristicsPlot");
  plot_menu_ = std::make_unique<PlotViewMenu>(*plot_, PlotViewMenu::Axes::Unlike);
  plot_->Widget()->setMinimumSize(kPlotWidth, kPlotHeight);
  pattern_line_ = std::make_unique<THIPlotLines>();
  pattern_line_->SeriesColor = kPureBlue;
  pattern_line_->SeriesSize = 1;
  pattern_line_->Attach(plot_.get());
  markers_ = std::make_unique<THIPlotPoints>();
  markers_->SeriesColor = kMarkerRed;
  markers_->SeriesSize = 3;
  markers_->Shape = shape_circle;
  markers_->Attach(plot_.get());
  auto* right = new QVBoxLayout;
  right->addWidget(new QLabel("Диаграмма направленности, дБ, по направлениям 0…360°"));
  right->addWidget(plot_->Widget(), 1);

  auto* figures_side = new QWidget;
  figures_side->setLayout(left);
  auto* scroll = new QScrollArea;
  scroll->setObjectName("figuresScroll");
  scroll->setWidget(figures_side);
  // Lets the figures take the width of the scroll area, so the wrapping labels wrap to it.
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  scroll->setMinimumWidth(kMinimumFiguresWidth);
  scroll->setMaximumWidth(kFiguresWidth);
  auto* layout = new QHBoxLayout(widget_.get());
  layout->addWidget(scroll, 1);
  layout->addLayout(right, 1);
  // Gives the labels, the warning, the status and the save button their first state before
  // anything is measured.
  ShowFigures();
}

void CharacteristicsPane::Observe() {
  auto* watch = new RefreshWatch(*widget_, *door_.PlotWindow().Widget(), nullptr, [this] { Refresh(); });
  // Follow needs a model it can change, while the pane holds the array as const and only reads it.
  watch->Follow(const_cast<ArrayModel&>(array_));
}

void CharacteristicsPane::Show() {
  // The row layout is chosen only on the way from hidden to shown; a pane already open keeps the
  // one it has.
  if (!widget_->isVisible()) {
    // On a narrow screen (a small one at twice the scale) each value goes under its caption.
    const QRect screen = door_.MainWindow().Widget()->screen()->availableGeometry();
    figures_form_->setRowWrapPolicy(screen.width() < kWideScreen ? QFormLayout::WrapAllRows
                                                                 : QFormLayout::WrapLongRows);
  }
  // Must come before Refresh, which returns at once while the widget is not visible.
  workbench_.Show(Workbench::Pane::Characteristics);
  Refresh();
}


void CharacteristicsPane::Refresh() {
  // The shown version is left as it was, so changes made while hidden are still noticed at the
  // next Show.
  if (!widget_->isVisible()) return;
  const bool plot_stale = MainPlotStale(door_, array_);
  if (shown_version_ == array_.Version()) {
    // With the same array, only the staleness of the main plot can matter. If that changed, the
    // texts are written again, without a new measurement or a redraw of the pattern.
    if (plot_stale == shown_plot_stale_) return;
    shown_plot_stale_ = shown_.Stale = plot_stale;
    ShowFigures();
    return;
  }
  // Recorded before measuring, so further refreshes for the same version do not start the
  // computation again while the worker is busy.
  shown_version_ = array_.Version();
  shown_plot_stale_ = plot_stale;
  Measure();
}

// Small arrays at once; large ones on the worker, the array's own figures shown meanwhile.
void CharacteristicsPane::Measure() {
  // Taken here and later moved into the worker's task, which computes from this drive and the
  // steering value instead of reading array_ while it may be edited.
  ModelDrive drive = DriveOf(array_);
  const std::optional<double> steering = array_.Beam().Azimuth();
  if (CharacteriseModelCost(drive) <= kTermsOnTheWindowsThread) {
    // Without this, an earlier and larger computation could finish later and replace the newer
    // figures.
    work_->Stop();  // an older computation is of no use now
    Measured(CharacteriseModel(drive, steering));
    return;
  }
  // The last pattern's figures stay, said to be the previous ones; the array's own figures and
  // the steering are the current ones at once.
  shown_.Array = MeasureArray(drive.Positions);
  // Only these parts of shown_ are replaced; Pattern keeps its previous value, so the plot and the
  // save button still have one to work with if there was one.
  shown_.SteeringDirection = steering;
  shown_.Stale = shown_plot_stale_;
  // Never a wait: a computation already running is asked to stop, and only the newest result
  // is shown (background_work.h).
  work_->Start<Characteristics>(
      [drive = std::move(drive), steering](std::stop_token stop) { return CharacteriseModel(drive, steering, stop); },
      [this](Characteristics result) { Measured(std::move(result)); });
  // Comes after Start because the status text depends on Computing().
  ShowFigures();
  ShowPattern();
}


void CharacteristicsPane::Measured(Characteristics characteristics) {
  shown_ = std::move(characteristics);
  // The new result has replaced the whole of shown_, including this flag. It is taken from
  // shown_plot_stale_, which Refresh may have changed since the computation started.
  shown_.Stale = shown_plot_stale_;
  ShowFigures();
  ShowPattern();
}

void CharacteristicsPane::ShowFigures() {
  const std::vector<FigureRow> rows = FigureRows(shown_);
  // Relies on values_ holding a label for each row, as BuildWindow made them; an extra row here
  // would index past its end.
  for (size_t i = 0; i < rows.size(); ++i) values_[i]->setText(Text(rows[i].Value));
  const std::string warning = WarningText(shown_);
  warning_->setText(Text(warning));
  warning_->setVisible(!warning.empty());
  const std::string status = StatusText(shown_, Computing());
  status_->setText(Text(status));
  status_->setVisible(!status.empty());
  // Follows the pattern alone, so an older pattern can still be saved while a new one is being
  // computed.
  save_button_->setEnabled(shown_.Pattern.has_value());
}

void CharacteristicsPane::ShowPattern() {
  TSeries& line = pattern_line_->Series();
  TSeries& markers = markers_->Series();
  line.ClearPoints();
  markers.ClearPoints();
  if (const std::optional<PatternFigures>& pattern = shown_.Pattern) {
    // A level's index is its direction in degrees, so LevelsDb[90] is drawn at 90. Levels are held
    // between the floor and the peak: -55 dB is drawn at -40.
    for (size_t i = 0; i < pattern->LevelsDb.size(); ++i)
      line.Append(std::clamp(pattern->LevelsDb[i], kLowestDb, 0.0), static_cast<double>(i));
    // The peak stands at 0 dB because levels are relative to the maximum. Each half-power point is
    // optional, so a pattern that does not fall that far on one side gets no marker there.
    markers.Append(0.0, pattern->PeakDirection);
    if (pattern->HalfPowerBefore) markers.Append(kHalfPowerDb, *pattern->HalfPowerBefore);
    if (pattern->HalfPowerAfter) markers.Append(kHalfPowerDb, *pattern->HalfPowerAfter);
  }
  // Also needed with no pattern, to take the old line and markers off the plot.
  plot_->Redraw();
}

void CharacteristicsPane::CopyFigures() const {
  QGuiApplication::clipboard()->setText(Text(CopyText(shown_)));
}

// Returns false when there is no pattern or when opening, writing or committing fails, and leaves
// it to the caller to tell the user.
bool CharacteristicsPane::SavePattern(const QString& file) const {
  if (!shown_.Pattern) return false;
  const std::string csv = PatternCsv(*shown_.Pattern);
  // QSaveFile writes to a temporary file and puts it in place only on commit, so a failed or short
  // write leaves an existing file as it was.
  QSaveFile out(file);
  return out.open(QIODevice::WriteOnly) &&
         out.write(csv.data(), static_cast<qint64>(csv.size())) ==
             static_cast<qint64>(csv.size()) &&
         out.commit();
}

void CharacteristicsPane::AskAndSave() {
  const QString file = QFile::decodeName(
      AskFileToSave(widget_.get(), Cp1251FromUtf8("Сохранить диаграмму"), Cp1251FromUtf8("CSV (*.csv)"), "csv").c_str());
  // An empty name means no file was chosen, which ends quietly like a successful save; only a
  // failed save goes on to the message.
  if (file.isEmpty() || SavePattern(file)) return;
  CurrentPlatform().ShowMessage(
      Cp1251FromUtf8("Не удалось сохранить файл ") + FromQString(file) + Cp1251FromUtf8("."),
      "Tornavex");
}
