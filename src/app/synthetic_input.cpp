/*
 * Builds Qt mouse, wheel and key events and delivers them with sendEvent, so a widget's handler
 * has run when the call returns. The mouse keeps its held buttons, modifiers and last position
 * between calls, which makes a move after a press arrive as a drag. Key sequences go through QTest
 * instead, so that shortcuts are matched.
 */
#include "app/synthetic_input.h"

#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>
#include <cstdlib>

namespace {
constexpr int kNotch = 120;  // angle delta of one wheel notch
}  // namespace

// Callers update held_ first: Qt expects a press to list its own button among those held, and a
// release to leave it out.
void SyntheticMouse::Send(QWidget* widget, int type, QPoint at, Qt::MouseButton button) {
  last_ = at;
  QMouseEvent event(static_cast<QEvent::Type>(type), QPointF(at), QPointF(widget->mapToGlobal(at)),
                    button, held_, keys_);
  QApplication::sendEvent(widget, &event);
}

void SyntheticMouse::Press(QWidget* widget, QPoint at, Qt::MouseButton button,
                           Qt::KeyboardModifiers keys) {
  keys_ = keys;
  held_ |= button;
  Send(widget, QEvent::MouseButtonPress, at, button);
}

void SyntheticMouse::Move(QWidget* widget, QPoint at) {
  Send(widget, QEvent::MouseMove, at, Qt::NoButton);
}

void SyntheticMouse::Release(QWidget* widget, QPoint at, Qt::MouseButton button) {
  held_ &= ~Qt::MouseButtons(button);
  Send(widget, QEvent::MouseButtonRelease, at, button);
  // The modifiers last until no button is held, so the release itself still carries them.
  if (held_ == Qt::NoButton) keys_ = Qt::NoModifier;
}

void SyntheticMouse::DoubleClick(QWidget* widget, QPoint at) {
  Press(widget, at, Qt::LeftButton, Qt::NoModifier);
  Release(widget, at, Qt::LeftButton);
  // The second press arrives as the double-click event, so the button is marked held by hand.
  held_ |= Qt::LeftButton;
  Send(widget, QEvent::MouseButtonDblClick, at, Qt::LeftButton);
  Release(widget, at, Qt::LeftButton);
}

// A wheel turned by several notches sends one event per notch, as the window system does.
void SyntheticMouse::Wheel(QWidget* widget, int notches) {
  const int delta = notches < 0 ? -kNotch : kNotch;
  // For example, -3 sends three events of -120, and 0 sends none.
  for (int sent = 0; sent < std::abs(notches); ++sent) {
    QWheelEvent event(QPointF(last_), QPointF(widget->mapToGlobal(last_)), QPoint(),
                      QPoint(0, delta), held_, keys_, Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &event);
  }
}

void SyntheticMouse::Click(QWidget* widget) {
  const QPoint centre = widget->rect().center();
  Press(widget, centre, Qt::LeftButton, Qt::NoModifier);
  Release(widget, centre, Qt::LeftButton);
}

void PressKey(QWidget* widget, Qt::Key key, const QString& text) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QApplication::sendEvent(widget, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QApplication::sendEvent(widget, &release);
}

void TypeKeys(QWidget* widget, const QString& text) {
  // The key code comes from the upper-case letter, while the text keeps its case: "a" is sent as
  // Key_A with "a".
  for (const QChar c : text) PressKey(widget, static_cast<Qt::Key>(c.toUpper().unicode()), QString(c));
}

bool PressKeySequence(QWidget* fallback, const QString& sequence) {
  const QKeySequence keys = QKeySequence::fromString(sequence, QKeySequence::PortableText);
  if (keys.isEmpty()) return false;
  for (int at = 0; at < keys.count(); ++at)
    if (keys[at].key() == Qt::Key_unknown) return false;
  for (int at = 0; at < keys.count(); ++at) {
    // The target is chosen anew for each combination, since the one before may have opened a menu.
    QWidget* target = QApplication::activePopupWidget();
    if (target == nullptr) target = QApplication::focusWidget();
    if (target == nullptr) target = fallback;
    QTest::keyClick(target, keys[at].key(), keys[at].keyboardModifiers());
    QApplication::processEvents();
  }
  return true;
}
