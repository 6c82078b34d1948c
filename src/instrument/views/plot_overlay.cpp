/*
 * Draws the pattern computed from the array model over the program's own plot. A model change
 * queues ModelChanged, which decides whether an overlay is wanted and, if so, samples the pattern
 * on a worker; Computed then stores the points and caption. OverlayWidget, a child of the plot's
 * widget, reads both back when it paints and places them by the plot's map. An empty point list is
 * what hides the overlay.
 */
#include "instrument/views/plot_overlay.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "analysis/array/array_figures.h"
#include "analysis/array/array_model.h"
#include "analysis/pattern/even_radii.h"
#include "analysis/pattern/model_drive.h"
#include "instrument/frame/background_work.h"
#include "plot/thiplotter.h"
#include "scheme/program_door.h"

namespace {

// Eight samples across the narrowest lobe (2 / D radians null to null) and never fewer than
// ten a degree.
constexpr double kSamplesPerLobe = 8.0;
constexpr int kFewestSamples = 3600;
// 4 194 304, which bounds time and memory for a very wide array.
constexpr int kMostSamples = 1 << 22;
const QColor kOverlayColor(200, 80, 0);

// The extent is in wavelengths. At 20 the lobes need about 503 samples, so the minimum of 3600
// holds; at 1000 they need ceil(3141.6 * 8) = 25 133.
int SampleCount(double extent) {
  const double lobes = std::numbers::pi * std::max(extent, 1.0);  // 2 pi / (2 / D)
  return static_cast<int>(std::clamp(std::ceil(lobes * kSamplesPerLobe), double(kFewestSamples),
                                     double(kMostSamples)));
}

// Puts a space after each digit followed by whole groups of three up to the end: 25133 becomes "25
// 133".
QString Number(int count) { return QString::number(count).replace(QRegularExpression("(\\d)(?=(\\d{3})+$)"), "\\1 "); }

}  // namespace

// Holds references to the plot and the overlay and copies nothing, so both must be alive whenever
// it paints.
class OverlayWidget final : public QWidget {
 public:
  OverlayWidget(QWidget& plot_widget, const THIPlotter& plot, const PlotOverlay& overlay)
      : QWidget(&plot_widget), plot_(plot), overlay_(overlay) {
    setObjectName("patternOverlay");
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    // A child is not resized with its parent, so the plot widget's Resize events are watched to
    // keep the two the same size.
    plot_widget.installEventFilter(this);
    setGeometry(plot_widget.rect());
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Resize) setGeometry(static_cast<QWidget*>(watched)->rect());
    // The event is passed on, so the plot widget still handles its own resize.
    return QWidget::eventFilter(watched, event);
  }

  void paintEvent(QPaintEvent*) override {
    const std::vector<PlanePoint>& points = overlay_.Points();
    if (points.empty()) return;
    // Taken afresh at each paint, so the curve uses the plot's present scale without being
    // computed again.
    const TPlotMap map = plot_.Map();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setClipRect(map.Left, map.Top, map.Width + 1, map.Height + 1);
    QPainterPath path;
    path.moveTo(map.Left + map.ExactX(points[0].X), map.Top + map.ExactY(points[0].Y));
    for (size_t i = 1; i < points.size(); ++i)
      path.lineTo(map.Left + map.ExactX(points[i].X), map.Top + map.ExactY(points[i].Y));
    painter.setPen(QPen(kOverlayColor, 1));
    painter.drawPath(path);
    painter.setClipping(false);
    painter.setPen(kOverlayColor);
    painter.drawText(QRect(map.Left + 2, map.Top + 2, map.Width - 4, fontMetrics().height() + 2),
                     Qt::AlignLeft | Qt::AlignTop, overlay_.Caption());
  }

 private:
  const THIPlotter& plot_;
  const PlotOverlay& overlay_;
};

PlotOverlay::PlotOverlay(const ProgramDoor& door, const ArrayModel& model) : door_(door), model_(model) {
  QWidget* plot_widget = door_.PlotWindow().Widget();
  widget_ = new OverlayWidget(*plot_widget, door_.PlotWindow(), *this);
  work_ = std::make_unique<BackgroundWork>(*widget_);
  // Told in the middle of the network's call chains: the overlay follows once they return.
  subscription_ = const_cast<ArrayModel&>(model_).Subscribe([this] {
    // Several changes before the queued call runs lead to a single ModelChanged.
    if (queued_) return;
    queued_ = true;
    QMetaObject::invokeMethod(widget_, [this] { ModelChanged(); }, Qt::QueuedConnection);
  });
  ModelChanged();
}

PlotOverlay::~PlotOverlay() {
  // Unsubscribing comes first, so that no new change can be queued while the work is taken down.
  const_cast<ArrayModel&>(model_).Unsubscribe(subscription_);
  work_.reset();
}

bool PlotOverlay::Shown() const { return !points_.empty(); }
// A queued change counts too; otherwise Settle could return before the work for it had begun.
bool PlotOverlay::Computing() const { return queued_ || work_->Running(); }

// Events must be processed while waiting: the queued ModelChanged runs from the event loop, and a
// plain wait would not let it start.
void PlotOverlay::Settle() {
  while (Computing()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
}

void PlotOverlay::ModelChanged() {
  // Cleared at the start, so a change reported from here on queues a call of its own.
  queued_ = false;
  const ModelDrive drive = DriveOf(model_);
  const double extent = FarthestApart(drive.Positions).value_or(0.0);
  const bool space_beam = model_.Beam().Setting == BeamSetting::Space;
  // A solver's element, or antennas each with their own, make a pattern the program's curve
  // does not draw.
  const bool solver_element = drive.PerAntenna || drive.Excitation.Element.Kind == ElementKind::File ||
                              drive.Shown != Polarisation::Total;
  // Needs a valid drive with antennas, and one reason for the program's curve not to do: a wide
  // array, a beam set in space, or an element's own pattern.
  wanted_ = drive.Ok() && !drive.Positions.empty() &&
            (extent > kOverlayExtentWavelengths || space_beam || solver_element);
  if (!wanted_) {
    // The work is stopped before the points are cleared, or a late result could bring the curve
    // back.
    work_->Stop();
    Computed({}, QString());
    return;
  }
  const int samples = SampleCount(extent);
  const QString why = space_beam       ? QStringLiteral("луч над плоскостью")
                      : solver_element ? QStringLiteral("диаграмма элемента")
                                       : QStringLiteral("решётка шире 20 λ");
  // The worker gets its own copy of the drive and does not read the model, which may change
  // meanwhile. Until Computed is called, points_ still holds the former curve.
  work_->Start<std::vector<PlanePoint>>(
      [drive, samples](std::stop_token stop) {
        const ExcitedPattern pattern = RadiatedPattern(drive);
        // Off the pattern's series once the sums would cost much (even_radii.h).
        const std::vector<double> radii = EvenRadii(pattern, samples, stop);
        std::vector<PlanePoint> points;
        points.reserve(radii.size());
        for (size_t i = 0; i < radii.size() && !stop.stop_requested(); ++i) {
          // Sample i stands at i/samples of a turn: with 3600 samples, i = 900 is 90 degrees and
          // gives the point (0, r). EvenRadii must therefore be asked for the same count.
          const double radians = 360.0 * static_cast<double>(i) / samples * std::numbers::pi / 180.0;
          points.push_back({radii[i] * std::cos(radians), radii[i] * std::sin(radians)});
        }
        return points;
      },
      [this, samples, why](std::vector<PlanePoint> points) {
        Computed(std::move(points),
                 QStringLiteral("Диаграмма по модели (%1, %2 точек)").arg(why, Number(samples)));
      });
  widget_->update();
}

void PlotOverlay::Computed(std::vector<PlanePoint> points, QString caption) {
  points_ = std::move(points);
  caption_ = std::move(caption);
  widget_->update();
}
