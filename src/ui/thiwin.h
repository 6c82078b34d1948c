// The base of every visual element: one QWidget with the generic settings and event points
// of a window element. Derived elements create their widget and hand it to the base.
#pragma once

#include <QPointer>
#include <QWidget>
#include <cstdint>

#include "core/fonts.h"
#include "core/links.h"

class QObject;
class QEvent;

// What the window system reports of a mouse event (also passed to the plot's handler lists).
struct TMouseRec {
  uint8_t Button = 0;  // 1 left, 2 right, 3 middle; 0 none
  uint32_t Keys = 0;   // key flags; for the wheel, the signed delta in the high 16 bits
  int16_t X = 0;
  int16_t Y = 0;
};

// Mouse key flags in the low 16 bits of TMouseRec::Keys.
enum : uint32_t {
  mk_left = 0x0001,
  mk_right = 0x0002,
  mk_shift = 0x0004,
  mk_control = 0x0008,
  mk_middle = 0x0010,
};

enum class TAlign : uint8_t { None, Left, Top, Right, Bottom, Client };

// The system button-face and window colours as Windows colour values (red in the low byte).
inline constexpr uint32_t clBtnFace = 0xF0F0F0;
inline constexpr uint32_t clWindow = 0xFFFFFF;

class THIWin {
 public:
  THIWin();
  virtual ~THIWin();
  THIWin(const THIWin&) = delete;
  THIWin& operator=(const THIWin&) = delete;

  QWidget* Widget() const { return widget_.data(); }
  // The element whose widget this is, or none.
  static THIWin* FromWidget(const QWidget* widget);

  // Settings, applied at once.
  void SetBounds(int left, int top, int width, int height);
  // Taller by `height` inside and out, for a bar put above what the window holds; a frame
  // fitted later keeps it.
  void GrowBy(int height);
  void SetColor(uint32_t color);
  void SetFont(const TFontRec& font);
  void SetVisible(bool visible);
  void SetEnabled(bool enabled);
  void SetAlign(TAlign align);
  void SetHint(const TString& hint);
  TAlign Align() const { return align_; }
  bool Visible() const { return visible_; }

  // Called once by the network after the properties are set; runs InitWindow.
  void Init();

  // Method point of every visual element.
  void Focus(TData& data, uint16_t index);

  // Generic event points.
  TLinkRec onKeyDown;     // integer key code
  TLinkRec onKeyUp;       // integer key code
  TLinkRec onChar;        // one-character string
  TLinkRec onMouseDown;   // integer: 0 left, 1 right, 2 middle
  TLinkRec onMouseUp;     // same
  TLinkRec onMouseWheel;  // integer wheel delta
  TLinkRec onSetFocus;    // null
  TLinkRec onKillFocus;   // null
  TLinkRec onMove;        // null

 protected:
  // Derived elements call this once from their constructor with their own widget.
  void AttachWidget(QWidget* widget);
  // Events of an inner part of the widget (a scroll area's viewport) count as the widget's.
  void WatchPart(QWidget* part);
  static QWidget* ParentWidget(THIWin* parent);

  // Overridable steps; an override calls the base first.
  virtual void MouseDown(const TMouseRec& mouse);
  virtual void MouseMove(const TMouseRec& mouse);
  virtual void MouseUp(const TMouseRec& mouse);
  virtual void MouseWheel(const TMouseRec& mouse);
  virtual void InitWindow() {}
  // Answer true to consume a key press before the widget sees it.
  virtual bool KeyDown(int key_code) { (void)key_code; return false; }

  // Lays out children aligned to this element's widget (left, top, client…).
  void RealignChildren();

 private:
  friend class THIWinEventFilter;
  bool HandleEvent(QObject* watched, QEvent* event);
  bool HandleKeyPress(QEvent* event);
  void RealignParent();
  // A window's size is its outer size, frame included; the frame is known only once a window
  // manager has framed the window, so the inner size is set again then, once.
  void FitFrame();

  QPointer<QWidget> widget_;
  QObject* filter_ = nullptr;
  TAlign align_ = TAlign::None;
  QSize outer_size_;  // of a window: as set, frame included
  bool frame_fitted_ = false;
  bool visible_ = true;
  bool initialized_ = false;
};
