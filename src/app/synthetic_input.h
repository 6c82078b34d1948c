// Mouse and key events delivered to widgets as the window system would deliver them.
#pragma once

#include <QPoint>
#include <QString>
#include <Qt>

class QWidget;

class SyntheticMouse {
 public:
  void Press(QWidget* widget, QPoint at, Qt::MouseButton button, Qt::KeyboardModifiers keys);
  void Move(QWidget* widget, QPoint at);
  void Release(QWidget* widget, QPoint at, Qt::MouseButton button);
  void DoubleClick(QWidget* widget, QPoint at);
  void Wheel(QWidget* widget, int notches);
  void Click(QWidget* widget);

 private:
  void Send(QWidget* widget, int type, QPoint at, Qt::MouseButton button);

  Qt::MouseButtons held_ = Qt::NoButton;
  Qt::KeyboardModifiers keys_ = Qt::NoModifier;
  QPoint last_;
};

void TypeKeys(QWidget* widget, const QString& text);
void PressKey(QWidget* widget, Qt::Key key, const QString& text = QString());

// Presses each key combination of a sequence as Qt names it ("Shift+F10", "Ctrl+Z, Del") at
// the open menu, the widget with the focus or else `fallback`, shortcuts included, as the
// window system's keys arrive. Answers false, and presses nothing, when Qt cannot read it.
bool PressKeySequence(QWidget* fallback, const QString& sequence);
