// The plot window: ranges, grid, labels, attached series, and zoom and pan by mouse.
#pragma once

#include <QImage>
#include <QPoint>
#include <QWidget>  // THIWin::Widget() needs the complete type
#include <cstdint>
#include <optional>
#include <vector>

#include "core/events.h"
#include "plot/plot_map.h"
#include "ui/canvas.h"
#include "ui/canvas_record.h"
#include "ui/thiwin.h"

class TSeries;
class TPlotWidget;

enum : uint8_t { drag_none = 0, drag_pan = 1, drag_zoom = 2 };

class THIPlotter : public THIWin {
 public:
  explicit THIPlotter(THIWin* parent = nullptr);
  ~THIPlotter() override;

  // Settings (colours are Windows colour values; a range limit of 0.0 is automatic).
  uint32_t GridColor = 0;
  uint32_t BorderColor = 0;
  uint32_t LabelColor = 0;
  double MinY = 0.0;
  double MaxY = 0.0;
  double MinX = 0.0;
  double MaxX = 0.0;
  int32_t DivisionsX = 10;
  int32_t DivisionsY = 10;
  int32_t MarginLeft = 0;
  int32_t MarginRight = 0;
  int32_t MarginTop = 0;
  int32_t MarginBottom = 0;
  int32_t LabelHeight = 0;  // pixels of the labels' text cell; 0: the plot's own small labels
  uint8_t MouseMode = 0;  // 0 both axes, 1 wheel on X only, 2 wheel on Y only, 3 no zoom or pan

  uint8_t DragMode = drag_none;
  TEvents PressHandlers;  // each called with a TMouseRec*
  TEvents ReleaseHandlers;
  TEvents MoveHandlers;

  // Method point.
  void ClearAll(TData& data);

  void AddSeries(TSeries* series);
  void RemoveSeries(TSeries* series);  // and frees it
  int SeriesCount() const { return static_cast<int>(series_.size()); }
  TSeries* Series(int index) const { return series_[index]; }
  void Redraw();

  // Off by default: the ranges fill the plot area. On, the shorter span is widened about its
  // middle so that one unit is as long across as up, and a circle stays round.
  void SetEqualAxes(bool on);
  bool EqualAxes() const { return equal_axes_; }

  double RangeMinX() const;
  double RangeMaxX() const;
  double RangeMinY() const;
  double RangeMaxY() const;
  double ValueAtX(double x) const;
  double ValueAtY(double y) const;

  // The mapping the next picture uses, from the effective ranges and the bitmap's size.
  TPlotMap Map() const;
  // Sizes the bitmap to the window, renders, and answers the picture.
  QImage RenderImage();
  // The same picture as shapes in pixels, as Render draws them.
  CanvasRecord RecordPicture();
  // What the window shows: the last painted picture with any zoom box on it.
  const QImage& ScreenImage() { return screen_.Image(); }
  int RenderCount() const { return render_count_; }

 protected:
  void MouseDown(const TMouseRec& mouse) override;
  void MouseMove(const TMouseRec& mouse) override;
  void MouseUp(const TMouseRec& mouse) override;
  void MouseWheel(const TMouseRec& mouse) override;
  void InitWindow() override;

 private:
  friend class TPlotWidget;

  // Window notifications.
  void Resize();
  void FitBitmap();
  void Paint();
  void PaintEvent();

  // Drawing.
  void Render();
  void DrawBackground(TCanvas& canvas);
  void DrawVerticalLines(TCanvas& canvas, const TPlotMap& map);
  void DrawHorizontalLines(TCanvas& canvas, const TPlotMap& map);
  void DrawSeries(TCanvas& canvas, const TPlotMap& map);
  void DrawFrame(TCanvas& canvas);
  uint32_t BackgroundColor() const;
  int PlotWidth() const;
  int PlotHeight() const;

  // Mouse behaviours.
  void FreezeAutomaticRanges();
  void Pan(const TMouseRec& mouse);
  void MoveZoomBox(const TMouseRec& mouse);
  void XorZoomBox();
  void HideZoomBox();
  void ZoomToBox();
  void ZoomAtPointer(double factor);

  double Range(double limit, double start, double (TSeries::*extent)() const,
               bool lower) const;
  struct Ranges {
    double MinX, MaxX, MinY, MaxY;
  };
  Ranges ShownRanges() const;

  TPlotWidget* widget_ = nullptr;
  TBitmap bitmap_;
  TBitmap screen_;  // the window's own picture, where the zoom box is drawn
  std::vector<TSeries*> series_;
  int last_x_ = 0;
  int last_y_ = 0;
  int press_x_ = 0;
  int press_y_ = 0;
  std::optional<QPoint> zoom_box_;  // the box's moving corner while the box is on screen
  bool render_wanted_ = true;
  bool overlay_wanted_ = false;
  int render_count_ = 0;
  bool equal_axes_ = false;
};
