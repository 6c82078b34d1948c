/*
 * Builds the strip under the main plot and keeps its two labels in step with the array model.
 * Typed degrees are checked and fired into the network as an event; the beam shown is then read
 * back from the model, not from the field. Model changes arrive through a subscription and are
 * handled later from the event loop, while plot repaints and Escape arrive through an event
 * filter. Both mark the cached pattern stale, and it is computed again only when a pointer reading
 * needs it. The message label is shared by refusals, passing notes and the beam, in that order of
 * claim over the beam.
 */
#include "instrument/views/steering_strip.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <cmath>

#include "analysis/layout_files/typed_direction.h"
#include "core/readers.h"
#include "elements/arithmetic.h"
#include "elements/flow.h"
#include "analysis/array/array_figures.h"
#include "analysis/array/array_model.h"
#include "instrument/readings/characteristics_source.h"
#include "instrument/frame/eliding_label.h"
#include "plot/plot_series.h"
#include "plot/thiplotmousevalues.h"
#include "plot/thiplotter.h"
#include "scheme/program_door.h"
#include "ui/thimainform.h"
#include "ui/thipanel.h"

namespace {

constexpr double kNullLevelDb = -100.0;
constexpr int kNoteMs = 8000;

QString Degrees(double degrees) { return QString::number(degrees, 'f', 2) + QStringLiteral("°"); }

QString RefusalText(DirectionRefusal refusal, const QString& text) {
  switch (refusal) {
    case DirectionRefusal::Empty: return QStringLiteral("Введите направление в градусах, например 30");
    case DirectionRefusal::NotANumber:
      return QStringLiteral("«%1» — не число; введите градусы, например 30 или -12,5").arg(text);
    case DirectionRefusal::TooLarge: return QStringLiteral("Слишком большое число градусов");
    case DirectionRefusal::None: break;
  }
  return QString();
}

}  // namespace

// Watches the plot's repaints (a sweep or a rotation step has run) and Escape in the main
// window; it consumes nothing.
class SteeringStripFilter : public QObject {
 public:
  explicit SteeringStripFilter(SteeringStrip& strip) : strip_(strip) {}

  // The filter sits on both the application and the plot widget, so one paint of the plot passes
  // here twice. PatternChanged bears this because it only sets a flag and rewrites the beam text;
  // heavy work put there would run twice a repaint.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && watched == strip_.door_.PlotWindow().Widget()) {
      strip_.PatternChanged();
    } else if (event->type() == QEvent::KeyPress &&
               static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape && InMainWindow(watched) &&
               !static_cast<QKeyEvent*>(event)->isAutoRepeat()) {
      strip_.StopRotation();
    }
    return false;
  }

 private:
  // The key goes to the focus widget first (then, if left, to its parents): decide there once.
  // Escape in the antenna table closes its cell editor and is no stop.
  bool InMainWindow(QObject* watched) const {
    // An application filter sees events of every object, also ones that are no widgets, so the
    // cast can give null.
    auto* widget = qobject_cast<QWidget*>(watched);
    QWidget* main_window = strip_.door_.MainWindow().Widget();
    if (widget == nullptr || widget->window() != main_window) return false;
    QWidget* focus = QApplication::focusWidget();
    // While some widget has the focus, only the delivery to that widget counts; the copies passed
    // on to its parents are ignored.
    if (focus != nullptr && widget != focus) return false;
    auto* table = main_window->findChild<QWidget*>("antennaTable");
    // The cell editor is a descendant of the table, so the ancestor test covers it as well as the
    // table itself.
    return table == nullptr || (widget != table && !table->isAncestorOf(widget));
  }

  SteeringStrip& strip_;
};

// Build comes first because the pointer handler writes to the readout and the subscription posts
// to the panel's widget.
SteeringStrip::SteeringStrip(const ProgramDoor& door, const ArrayModel& array,
                             std::function<void()> show_views)
    : door_(door), array_(array), show_views_(std::move(show_views)) {
  Build();
  pointer_ = std::make_unique<THIPlotMouseValues>();
  pointer_->PixelMode = 0;
  pointer_->Moved = MakeLink<&SteeringStrip::PointerMoved>(0, this);
  // A press is handled as a move, so a click also refreshes the reading where the pointer stands.
  pointer_->Pressed = MakeLink<&SteeringStrip::PointerMoved>(0, this);
  pointer_->Attach(&door_.PlotWindow());
  filter_ = std::make_unique<SteeringStripFilter>(*this);
  door_.PlotWindow().Widget()->installEventFilter(filter_.get());
  qApp->installEventFilter(filter_.get());
  // Told in the middle of the network's call chains; the strip follows once they return.
  subscription_ = const_cast<ArrayModel&>(array_).Subscribe([this] {
    // Several changes before the event loop runs again are folded into one ModelChanged, which
    // clears the flag.
    if (model_queued_) return;
    model_queued_ = true;
    // The panel's widget is the context of the queued call: if it is destroyed first, Qt drops the
    // call, and the captured pointer is not used after the strip has gone.
    QMetaObject::invokeMethod(panel_->Widget(), [this] { ModelChanged(); }, Qt::QueuedConnection);
  });
}

// The outside sources are cut off before the members they call into are destroyed. The application
// may already be gone by then, hence the test of qApp.
SteeringStrip::~SteeringStrip() {
  const_cast<ArrayModel&>(array_).Unsubscribe(subscription_);
  if (qApp != nullptr) qApp->removeEventFilter(filter_.get());
  pointer_->Detach();
}

// The layout gives the labels, field and button to the panel's widget as their parent, so the raw
// pointers kept here are not owning and must not be deleted.
void SteeringStrip::Build() {
  THIMainForm& form = door_.MainWindow();
  panel_ = std::make_unique<THIPanel>(&form);
  QWidget* strip = panel_->Widget();
  strip->setObjectName("steeringStrip");
  panel_->SetBounds(0, 0, 300, kSteeringStripHeight);
  panel_->SetAlign(TAlign::Bottom);
  auto* layout = new QHBoxLayout(strip);
  layout->setContentsMargins(4, 1, 4, 1);
  layout->setSpacing(4);
  auto* caption = new QLabel(QStringLiteral("Луч, °:"));
  field_ = new QLineEdit;
  field_->setObjectName("directionField");
  field_->setFixedWidth(64);
  field_->setToolTip(QStringLiteral("Направление луча в градусах: азимут в плоскости решётки от оси X к оси Y; "
                                    "Enter — повернуть луч, Esc — остановить вращение"));
  message_ = new ElidingLabel;
  message_->setObjectName("steeringMessage");
  readout_ = new ElidingLabel;
  readout_->setObjectName("pointerReadout");
  readout_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  layout->addWidget(caption);
  layout->addWidget(field_);
  // The message gives way to the reading: its whole text is its tip.
  layout->addWidget(message_, 1);
  layout->addWidget(readout_);
  auto* views = new QPushButton(QStringLiteral("Виды…"));
  views->setObjectName("viewsButton");
  views->setToolTip(QStringLiteral("Диаграмма в дБ, пространство над плоскостью, частота и полоса"));
  layout->addWidget(views);
  QObject::connect(views, &QPushButton::clicked, strip, [this] { show_views_(); });
  QObject::connect(field_, &QLineEdit::returnPressed, strip, [this] { SteerToTyped(); });
  // The seed's plot and table keep their size: the window grows by the strip.
  const QRect frame = form.Widget()->frameGeometry();
  form.SetBounds(frame.x(), frame.y(), frame.width(), frame.height() + kSteeringStripHeight);
}

// A refusal returns before anything is fired and stays on show until a direction is accepted or a
// note replaces it. On success both flags must be cleared before ShowBeam, which otherwise returns
// without writing.
bool SteeringStrip::SteerToTyped() {
  const QString text = field_->text();
  const TypedDirection typed = ReadDirection(text.toStdString());
  if (!typed.Ok()) {
    message_->setStyleSheet(QStringLiteral("color: #c00000"));
    message_->setText(RefusalText(typed.Refusal, text.trimmed()));
    message_->setToolTip(message_->text());
    refusal_shown_ = true;
    return false;
  }
  refusal_shown_ = false;
  note_shown_ = false;
  message_->setStyleSheet(QString());
  TData angle = MakeReal(CursorAngle(typed.Degrees));
  FireEvent(door_.CursorAngle(), angle);
  ShowBeam();
  return true;
}

void SteeringStrip::StopRotation() { FireNull(door_.StopRotation()); }

void SteeringStrip::ShowNote(const QString& text) {
  // A note discards a standing refusal for good: when the time is up the beam comes back, not the
  // refusal.
  refusal_shown_ = false;
  note_shown_ = true;
  message_->setStyleSheet(QString());
  message_->setText(text);
  message_->setToolTip(text);
  if (note_timer_ == nullptr) {
    note_timer_ = new QTimer(panel_->Widget());
    note_timer_->setSingleShot(true);
    QObject::connect(note_timer_, &QTimer::timeout, panel_->Widget(), [this] {
      note_shown_ = false;
      ShowBeam();
    });
  }
  // Starting a running timer restarts it, so a second note gets its full eight seconds and the
  // first one's timeout cannot cut it short.
  note_timer_->start(kNoteMs);
}

// Callers may call this at any moment: it gives way to a refusal or a note, and whoever clears
// those flags calls it again.
void SteeringStrip::ShowBeam() {
  if (refusal_shown_ || note_shown_) return;
  const ArrayBeam& beam = array_.Beam();
  QString text;
  QString tip;
  switch (beam.Setting) {
    case BeamSetting::Plane: {
      text = QStringLiteral("луч ") + Degrees(beam.PlaneDirectionDeg);
      tip = QStringLiteral("Направление луча в плоскости решётки, от оси X к оси Y");
      // For a line, also the angle off its broadside, as a line's steering is usually given.
      if (const std::optional<double> axis = MeasureArray(array_.Positions()).LineAxis) {
        // The remainder folds the angle into -90 to 90, so both sides of the line read alike. With
        // the axis at 0, a beam at 120 gives 30, and a beam at 300 gives 210, which folds to 30
        // too.
        const double off = std::remainder(beam.PlaneDirectionDeg - *axis - 90.0, 180.0);
        text += QStringLiteral(" (%1 от нормали к линии)").arg(Degrees(off));
      }
      break;
    }
    case BeamSetting::Space:
      text = QStringLiteral("луч θ0 %1 φ0 %2").arg(Degrees(beam.ThetaDeg), Degrees(beam.PhiDeg));
      tip = QStringLiteral("Луч над плоскостью: θ0 — от нормали к решётке, φ0 — от оси X к оси Y");
      break;
    case BeamSetting::Typed:
      text = QStringLiteral("фазы заданы вручную");
      tip = QStringLiteral("Фазы таблицы изменены после управления лучом");
      break;
    case BeamSetting::None: break;
  }
  if (MainPlotStale(door_, array_)) {
    text += QStringLiteral(" · кривая устарела");
    tip += QStringLiteral("\nСиняя кривая рассчитана до изменения таблицы; она обновится при следующем "
                          "повороте луча");
  }
  message_->setText(text);
  // With no beam set the tip is empty before the note on the curve is added; trimming removes the
  // line break that would then lead it.
  message_->setToolTip(tip.trimmed());
}

// Repaints may come often during a rotation, so the pattern is only marked here and the readout
// waits for the next ReadAt.
void SteeringStrip::PatternChanged() {
  pattern_stale_ = true;
  ShowBeam();
}

void SteeringStrip::ModelChanged() {
  // Cleared first, so that a change reported while this runs queues another call instead of being
  // lost.
  model_queued_ = false;
  pattern_stale_ = true;
  ShowBeam();
  // With the table emptied there is nothing under the pointer to tell of.
  if (array_.Rows() == 0) {
    last_pointer_.reset();
    readout_->clear();
  }
  // The pointer has not moved, but the level under it may have; the stale flag set above makes
  // this reading use the new model.
  if (last_pointer_) ReadAt(last_pointer_->X, last_pointer_->Y);
}

QString SteeringStrip::Message() const { return message_->text(); }
QString SteeringStrip::Readout() const { return readout_->text(); }
QString SteeringStrip::ShownReadout() const { return readout_->Shown(); }

PointerReading SteeringStrip::ReadAt(double x, double y) {
  last_pointer_ = PlanePoint{x, y};
  // The pattern and its peak are kept between readings, so moving the pointer costs one evaluation
  // and not a new pattern. Every path that changes the pattern must set the flag, or old levels
  // are shown.
  if (pattern_stale_) {
    pattern_stale_ = false;
    under_pointer_ = PointerPatternOf(array_);
  }
  const std::optional<ExcitedPattern>& pattern = under_pointer_.Pattern;
  const PointerReading reading = ReadPointer(x, y, pattern ? &*pattern : nullptr, under_pointer_.Peak);
  ShowReading(reading);
  return reading;
}

void SteeringStrip::ShowReading(const PointerReading& reading) {
  const QString direction = Degrees(reading.DirectionDeg);
  const QString radius = reading.Radius ? QStringLiteral("  r=") + QString::number(*reading.Radius, 'g', 4) : QString();
  // Below -100 dB a level is a null; its digits are the sums' rounding.
  QString level;
  // A level of exactly -100 is still printed in digits. Rounding to one decimal can leave a signed
  // zero, as -0.04 gives "-0.0", and the replacement takes the sign off.
  if (reading.LevelDb)
    level = *reading.LevelDb < kNullLevelDb ? QStringLiteral("  ниже −100 дБ")
                                            : QStringLiteral("  ") + QString::number(*reading.LevelDb + 0.0, 'f', 1).replace("-0.0", "0.0") + QStringLiteral(" дБ");
  // Too narrow for all of it, the radius goes first: the level is what a person reads.
  QStringList shorter;
  // The shorter text is offered only when there is a radius to drop and a level to keep.
  if (!radius.isEmpty() && !level.isEmpty()) shorter << direction + level;
  readout_->SetTexts(direction + radius + level, shorter);
}

// The data is a chain of X followed by Y; a missing second link reads as y = 0.
void SteeringStrip::PointerMoved(TData& data, uint16_t) {
  const double x = AsReal(data);
  const double y = data.Next != nullptr ? AsReal(*data.Next) : 0.0;
  ReadAt(x, y);
}
