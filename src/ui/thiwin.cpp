/*
 * Ties one QWidget to an element of the network and lays out aligned children. AttachWidget stores
 * the element's address in a property of the widget and installs an event filter, which passes
 * events to HandleEvent before the widget sees them. HandleEvent turns them into calls of the
 * overridable steps and into fired event points; only a key press that KeyDown consumes is kept
 * from the widget. FromWidget reads the property back, and the layout relies on it both upwards,
 * in RealignParent, and downwards, in RealignChildren.
 */
#include "ui/thiwin.h"

#include <QKeyEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <vector>

#include "ui/colors.h"
#include "ui/key_codes.h"
#include "ui/qt_fonts.h"
#include "ui/qt_text.h"

namespace {

constexpr const char* kElementProperty = "tornavex_element";

// Limits instead of wrapping: 40000 becomes 32767, where a bare cast would give -25536.
int16_t ClampToInt16(int value) {
  return static_cast<int16_t>(std::clamp(value, -32768, 32767));
}

// Any further button becomes 0, for which the base MouseDown and MouseUp fire nothing.
uint8_t ButtonNumber(Qt::MouseButton button) {
  switch (button) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 3;
    default: return 0;
  }
}

// Qt's `buttons` is the state after the event: it includes a button just pressed and no longer one
// just released.
uint32_t KeyFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
  uint32_t keys = 0;
  if (buttons & Qt::LeftButton) keys |= mk_left;
  if (buttons & Qt::RightButton) keys |= mk_right;
  if (buttons & Qt::MiddleButton) keys |= mk_middle;
  if (modifiers & Qt::ShiftModifier) keys |= mk_shift;
  if (modifiers & Qt::ControlModifier) keys |= mk_control;
  return keys;
}

// Qt gives the position relative to the object that got the event. With a viewport 24 pixels below
// the widget's top, a click at (10, 5) becomes (10, 29); events of the widget itself need no
// mapping.
QPoint ToWidget(QObject* watched, QWidget* widget, QPointF position) {
  auto* part = qobject_cast<QWidget*>(watched);
  const QPoint point = position.toPoint();
  return part != nullptr && part != widget ? part->mapTo(widget, point) : point;
}

TMouseRec MouseRecOf(QObject* watched, QWidget* widget, const QMouseEvent& event) {
  const QPoint at = ToWidget(watched, widget, event.position());
  return TMouseRec{ButtonNumber(event.button()), KeyFlags(event.buttons(), event.modifiers()),
                   ClampToInt16(at.x()), ClampToInt16(at.y())};
}

// The record carries the vertical wheel only; a sideways wheel or scroll is no wheel message.
TMouseRec WheelRecOf(QObject* watched, QWidget* widget, const QWheelEvent& event) {
  const QPoint at = ToWidget(watched, widget, event.position());
  const int delta = event.angleDelta().y();
  // The delta goes through uint16_t to keep its sign bits: -120 is 0xFF88, so with Ctrl held Keys
  // is 0xFF880008, and MouseWheel gets -120 back from the high half.
  const uint32_t high = static_cast<uint32_t>(static_cast<uint16_t>(ClampToInt16(delta))) << 16;
  return TMouseRec{0, high | KeyFlags(event.buttons(), event.modifiers()), ClampToInt16(at.x()),
                   ClampToInt16(at.y())};
}

// Places one aligned child in what is left of the parent's area and shrinks that area.
void PlaceAligned(QWidget* child, TAlign align, QRect& area) {
  // A child never gets more than what is left of the area.
  const int width = std::min(child->width(), area.width());
  const int height = std::min(child->height(), area.height());
  switch (align) {
    case TAlign::Top:
      child->setGeometry(area.left(), area.top(), area.width(), height);
      area.setTop(area.top() + height);
      break;
    case TAlign::Bottom:
      // QRect's bottom() and right() name the last pixel inside, hence the + 1. In an area from 0
      // to 99, a bar 20 high starts at 80 and the area then ends at 79.
      child->setGeometry(area.left(), area.bottom() + 1 - height, area.width(), height);
      area.setBottom(area.bottom() - height);
      break;
    case TAlign::Left:
      child->setGeometry(area.left(), area.top(), width, area.height());
      area.setLeft(area.left() + width);
      break;
    case TAlign::Right:
      child->setGeometry(area.right() + 1 - width, area.top(), width, area.height());
      area.setRight(area.right() - width);
      break;
    case TAlign::Client:
      child->setGeometry(area);
      break;
    case TAlign::None:
      break;
  }
}

}  // namespace

// An event filter must be a QObject, which THIWin is not, so this small object forwards to its
// owner.
class THIWinEventFilter final : public QObject {
 public:
  explicit THIWinEventFilter(THIWin* owner) : owner_(owner) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    return owner_->HandleEvent(watched, event);
  }

 private:
  THIWin* owner_;
};

THIWin::THIWin() = default;

THIWin::~THIWin() {
  delete filter_;  // first, so that nothing reaches this half-destroyed element
  // If a Qt parent has already deleted the widget, the QPointer is null and this does nothing.
  delete widget_.data();
}

THIWin* THIWin::FromWidget(const QWidget* widget) {
  if (widget == nullptr) return nullptr;
  // A widget without the property yields 0 and so a null pointer, which is how plain Qt widgets
  // are told from elements.
  return reinterpret_cast<THIWin*>(widget->property(kElementProperty).value<quintptr>());
}

QWidget* THIWin::ParentWidget(THIWin* parent) {
  return parent != nullptr ? parent->Widget() : nullptr;
}

void THIWin::AttachWidget(QWidget* widget) {
  widget_ = widget;
  widget->setProperty(kElementProperty, QVariant::fromValue(reinterpret_cast<quintptr>(this)));
  filter_ = new THIWinEventFilter(this);
  widget->installEventFilter(filter_);
}

// Needs the filter made by AttachWidget. HandleEvent later tells the part from the widget by
// `watched`.
void THIWin::WatchPart(QWidget* part) { part->installEventFilter(filter_); }

void THIWin::SetBounds(int left, int top, int width, int height) {
  if (widget_ == nullptr) return;
  if (widget_->isWindow()) {
    widget_->move(left, top);  // a window's position is its frame's
    outer_size_ = QSize(width, height);
    // A new outer size needs a new fit. The resize below is provisional: if the frame is not known
    // yet, a later Move or Resize event calls FitFrame again.
    frame_fitted_ = false;
    widget_->resize(outer_size_);
    FitFrame();
  } else {
    widget_->setGeometry(left, top, width, height);
  }
  RealignChildren();  // a hidden widget gets no resize event until it is shown
  RealignParent();
}

void THIWin::GrowBy(int height) {
  if (widget_ == nullptr || height == 0) return;
  // The outer size is empty until SetBounds has been called on a window; until then only the
  // widget itself grows.
  if (widget_->isWindow() && !outer_size_.isEmpty()) outer_size_.rheight() += height;
  widget_->resize(widget_->width(), widget_->height() + height);
  RealignChildren();
}

void THIWin::FitFrame() {
  const QWindow* window = widget_->windowHandle();
  // The window handle is null until Qt has created the native window.
  if (frame_fitted_ || outer_size_.isEmpty() || window == nullptr) return;
  // The offscreen platform invents a frame though no window manager draws one; there, as on
  // a bare X display, the window's inside is its whole size.
  if (QGuiApplication::platformName() == QLatin1String("offscreen")) return;
  const QMargins frame = window->frameMargins();
  if (frame.isNull()) return;  // no window manager, or it has not framed the window yet
  // Set before the resize, whose Resize event comes back into FitFrame.
  frame_fitted_ = true;
  // An outer size of 800 by 600 with a frame of 8 left, right and below and 31 above leaves 784 by
  // 561. The lower bound keeps at least one pixel when the frame is larger than the size.
  widget_->resize(outer_size_.shrunkBy(frame).expandedTo(QSize(1, 1)));
}

void THIWin::SetColor(uint32_t color) {
  if (widget_ == nullptr) return;
  QPalette palette = widget_->palette();
  // Widgets differ in the palette role they paint their background with, so all three get the
  // colour.
  for (const auto role : {QPalette::Window, QPalette::Base, QPalette::Button})
    palette.setColor(role, ToQColor(color));
  widget_->setPalette(palette);
  widget_->setAutoFillBackground(true);
}

void THIWin::SetFont(const TFontRec& font) {
  if (widget_ == nullptr) return;
  widget_->setFont(ToQFont(font));
  // A QFont carries no colour, so it goes into the text roles. Starting from the present palette
  // keeps the background set by SetColor.
  QPalette palette = widget_->palette();
  for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
    palette.setColor(role, ToQColor(font.Color));
  widget_->setPalette(palette);
}

void THIWin::SetVisible(bool visible) {
  visible_ = visible;
  // A top-level window is shown when the network starts, not when the setting is made.
  if (widget_ == nullptr || widget_->isWindow()) return;
  widget_->setVisible(visible);
  // The layout skips hidden children, so the siblings must take over the space or give it back.
  RealignParent();
}

void THIWin::SetEnabled(bool enabled) {
  if (widget_ != nullptr) widget_->setEnabled(enabled);
}

void THIWin::SetAlign(TAlign align) {
  align_ = align;
  RealignParent();
}

void THIWin::SetHint(const TString& hint) {
  if (widget_ != nullptr) widget_->setToolTip(ToQString(hint));
}

void THIWin::Init() {
  // A second call does nothing, so InitWindow runs at most once.
  if (initialized_) return;
  initialized_ = true;
  InitWindow();
}

void THIWin::Focus(TData&, uint16_t) {
  if (widget_ != nullptr) widget_->setFocus(Qt::OtherFocusReason);
}

void THIWin::MouseDown(const TMouseRec& mouse) {
  // Records count buttons from 1, the event point from 0; without the test, "no button" would be
  // fired as -1.
  if (mouse.Button != 0) FireInteger(onMouseDown, mouse.Button - 1);
}

void THIWin::MouseMove(const TMouseRec&) {}

void THIWin::MouseUp(const TMouseRec& mouse) {
  if (mouse.Button != 0) FireInteger(onMouseUp, mouse.Button - 1);
}

void THIWin::MouseWheel(const TMouseRec& mouse) {
  FireInteger(onMouseWheel, static_cast<int16_t>(mouse.Keys >> 16));
}

void THIWin::RealignChildren() {
  if (widget_ == nullptr) return;
  std::vector<std::pair<QWidget*, TAlign>> aligned;
  for (QObject* object : widget_->children()) {
    auto* child = qobject_cast<QWidget*>(object);
    const THIWin* element = FromWidget(child);
    // A child that is no widget gives a null element and ends the test before `child` is used.
    // isHidden, unlike !isVisible, does not drop children that only wait for their parent to be
    // shown.
    if (element == nullptr || element->align_ == TAlign::None || child->isHidden()) continue;
    aligned.emplace_back(child, element->align_);
  }
  // Children keep their creation order; the client-aligned one takes what the others leave.
  std::stable_partition(aligned.begin(), aligned.end(),
                        [](const auto& entry) { return entry.second != TAlign::Client; });
  // In an area of 400 by 300, a top bar 30 high and then a left one 100 wide leave the client
  // child 300 by 270 at (100, 30). Had the left one been created first, it would have the full
  // height and the top bar only 300 of width.
  QRect area = widget_->contentsRect();
  for (const auto& [child, align] : aligned) PlaceAligned(child, align, area);
}

void THIWin::RealignParent() {
  if (widget_ == nullptr) return;
  // Without a parent, or under a plain Qt widget, there is nothing to lay out.
  if (THIWin* parent = FromWidget(widget_->parentWidget())) parent->RealignChildren();
}

bool THIWin::HandleKeyPress(QEvent* event) {
  const auto& key = static_cast<const QKeyEvent&>(*event);
  const int code = VirtualKeyCode(key.key());
  // onKeyDown fires even for a key that KeyDown then consumes; onChar does not. Keys without text,
  // such as the arrows, fire no onChar either.
  FireInteger(onKeyDown, code);
  if (KeyDown(code)) return true;
  const QString text = key.text();
  if (text.size() == 1) FireString(onChar, FromQString(text));
  return false;
}

bool THIWin::HandleEvent(QObject* watched, QEvent* event) {
  QWidget* widget = widget_.data();
  // Keys and mouse count from watched parts too, but focus, move and resize only from the widget
  // itself; a viewport's resize must not be taken for the element's.
  const bool own = watched == widget;
  switch (event->type()) {
    case QEvent::KeyPress:
      return HandleKeyPress(event);
    case QEvent::KeyRelease:
      FireInteger(onKeyUp, VirtualKeyCode(static_cast<QKeyEvent*>(event)->key()));
      return false;
    case QEvent::MouseButtonPress:
    // Qt sends a double click in place of the second press, so both clicks fire onMouseDown.
    case QEvent::MouseButtonDblClick:
      MouseDown(MouseRecOf(watched, widget, *static_cast<QMouseEvent*>(event)));
      return false;
    case QEvent::MouseMove:
      MouseMove(MouseRecOf(watched, widget, *static_cast<QMouseEvent*>(event)));
      return false;
    case QEvent::MouseButtonRelease:
      MouseUp(MouseRecOf(watched, widget, *static_cast<QMouseEvent*>(event)));
      return false;
    case QEvent::Wheel: {
      const auto& wheel = *static_cast<QWheelEvent*>(event);
      if (wheel.angleDelta().y() != 0) MouseWheel(WheelRecOf(watched, widget, wheel));
      return false;
    }
    case QEvent::FocusIn:
      if (own) FireNull(onSetFocus);
      return false;
    case QEvent::FocusOut:
      if (own) FireNull(onKillFocus);
      return false;
    case QEvent::Move:
      if (!own) return false;
      // Moves and resizes are the occasions on which a frame added since SetBounds is noticed.
      if (widget->isWindow()) FitFrame();
      FireNull(onMove);
      return false;
    case QEvent::Resize:
      if (!own) return false;
      if (widget->isWindow()) FitFrame();
      RealignChildren();
      return false;
    default:
      return false;
  }
}
