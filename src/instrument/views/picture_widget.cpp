/*
 * Keeps the last finished picture and paints it scaled to the widget. Invalidate only marks it
 * stale; the next paint event calls prepare_ and draws the new one at once or hands it to
 * BackgroundWork, whose result replaces picture_ and asks for another paint. Zoom and pan alter
 * the painter's transform alone, so they never cause a new layout.
 */
#include "instrument/views/picture_widget.h"

#include "instrument/frame/background_work.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace {

constexpr double kZoomPerNotch = 1.25;
constexpr double kMostZoom = 64.0;
constexpr int kSettleMs = 150;

}  // namespace

PictureWidget::PictureWidget(std::function<PreparedPicture(const PictureFrame&)> prepare, QWidget* parent)
    : QWidget(parent), prepare_(std::move(prepare)), work_(std::make_unique<BackgroundWork>(*this)) {
  setMinimumSize(320, 240);
  // Each resize event restarts the single shot, so Invalidate comes once, 150 ms after the last of
  // them.
  settle_.setSingleShot(true);
  settle_.setInterval(kSettleMs);
  QObject::connect(&settle_, &QTimer::timeout, this, [this] { Invalidate(); });
}

PictureWidget::~PictureWidget() = default;

bool PictureWidget::Computing() const { return work_->Running(); }

void PictureWidget::resizeEvent(QResizeEvent*) {
  if (picture_.Size != size()) settle_.start();
}

void PictureWidget::Invalidate() {
  stale_ = true;
  update();
}

void PictureWidget::paintEvent(QPaintEvent*) {
  if (stale_) {
    // Cleared before prepare_ runs, so that an Invalidate made during it is kept for the next
    // paint.
    stale_ = false;
    PreparedPicture prepared = prepare_(PictureFrame(size(), font()));
    if (prepared.Away) {
      work_->Start<ViewPicture>([draw = std::move(prepared.Draw)](std::stop_token) { return draw(); },
                                [this](ViewPicture drawn) {
                                  picture_ = std::move(drawn);
                                  update();
                                });
    } else {
      // Ends a drawing still in hand, whose older result could otherwise replace this one.
      work_->Stop();
      picture_ = prepared.Draw();
    }
  }
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
  if (!picture_.Size.isEmpty()) {
    // The smaller ratio shows the whole picture when its proportions differ from the widget's.
    const double fit = std::min(width() / static_cast<double>(picture_.Size.width()),
                                height() / static_cast<double>(picture_.Size.height()));
    painter.save();
    // Shifting before scaling keeps offset_ in widget pixels, as the wheel and drag handlers
    // reckon it.
    painter.translate(offset_);
    painter.scale(fit * zoom_, fit * zoom_);
    PaintPicture(picture_, painter);
    painter.restore();
  }
  if (work_->Running()) {
    painter.setPen(QColor(0x80, 0, 0));
    painter.drawText(rect().adjusted(8, 4, -8, -4), Qt::AlignLeft | Qt::AlignBottom,
                     picture_.Size.isEmpty() ? QStringLiteral("Картина рисуется…")
                                             : QStringLiteral("Картина рисуется… Показана прежняя."));
  }
}

void PictureWidget::wheelEvent(QWheelEvent* event) {
  const double notches = event->angleDelta().y() / 120.0;
  const double next = std::clamp(zoom_ * std::pow(kZoomPerNotch, notches), 1.0, kMostZoom);
  // The picture point under the pointer stays under it.
  const QPointF at = event->position();
  // With the pointer at 100, no offset and zoom going from 1 to 1.25, the offset becomes 100 - 100
  // * 1.25 = -25, and the point drawn at 100 goes to -25 + 125 = 100.
  offset_ = at - (at - offset_) * (next / zoom_);
  zoom_ = next;
  if (zoom_ == 1.0) offset_ = QPointF();
  update();
}

void PictureWidget::mousePressEvent(QMouseEvent* event) { last_ = event->position(); }

void PictureWidget::mouseMoveEvent(QMouseEvent* event) {
  if (event->buttons() == Qt::NoButton) return;
  offset_ += event->position() - last_;
  last_ = event->position();
  update();
}

void PictureWidget::mouseDoubleClickEvent(QMouseEvent*) {
  zoom_ = 1.0;
  offset_ = QPointF();
  update();
}
