// Series elements: the network's side of the series, feeding points to a series object.
#pragma once

#include <cstdint>
#include <memory>

#include "core/links.h"
#include "plot/series.h"

class THIPlotter;

class TPlotSeries {
 public:
  virtual ~TPlotSeries();
  TPlotSeries(const TPlotSeries&) = delete;
  TPlotSeries& operator=(const TPlotSeries&) = delete;

  uint32_t SeriesColor = 0;
  int32_t SeriesSize = 1;
  int32_t MaxCount = 0;
  double StepX = 0.0;

  TLinkRec ValueX;  // data points read by AddPoint: Y first, then X
  TLinkRec ValueY;
  TLinkRec Added;   // event point, tail-fired with null after each AddPoint

  // Method points.
  void AddPoint(TData& data);
  void ClearPoints(TData& data);

  virtual void Attach(THIPlotter* plot);
  TSeries& Series() const { return *series_; }
  THIPlotter* Plot() const { return plot_; }

 protected:
  explicit TPlotSeries(std::unique_ptr<TSeries> series);

 private:
  std::unique_ptr<TSeries> series_;
  THIPlotter* plot_ = nullptr;
};

class THIPlotLines : public TPlotSeries {
 public:
  THIPlotLines();
};

class THIPlotPoints : public TPlotSeries {
 public:
  THIPlotPoints();
  uint8_t Shape = shape_cross;
  void Attach(THIPlotter* plot) override;
};

// Carries the settings of one axis line; it takes no points.
class THIPlotAxis {
 public:
  THIPlotAxis();
  ~THIPlotAxis();
  THIPlotAxis(const THIPlotAxis&) = delete;
  THIPlotAxis& operator=(const THIPlotAxis&) = delete;

  uint32_t SeriesColor = 0;
  int32_t SeriesSize = 1;
  uint8_t PenStyle = 0;  // 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot, 5 none
  double OriginX = 0.0;
  double OriginY = 0.0;
  double Angle = 0.0;

  void Attach(THIPlotter* plot);
  TAxisSeries& Series() const { return *series_; }

 private:
  std::unique_ptr<TAxisSeries> series_;
  THIPlotter* plot_ = nullptr;
};
