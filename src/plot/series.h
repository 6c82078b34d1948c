// Series objects: points with their extent, and how each kind draws itself.
#pragma once

#include <cstdint>
#include <vector>

#include "plot/plot_map.h"
#include "ui/canvas.h"

class THIPlotter;

struct TPointRec {
  double X = 0.0;
  double Y = 0.0;
};

class TSeries {
 public:
  virtual ~TSeries() = default;

  THIPlotter* Plot = nullptr;  // set by AddSeries, cleared when the plot window goes first
  std::vector<TPointRec> Points;
  int32_t SeriesSize = 1;
  uint32_t SeriesColor = 0;
  int32_t MaxCount = 0;  // 0: unlimited

  int32_t PointCount() const { return static_cast<int32_t>(Points.size()); }

  virtual void Append(double y, double x);
  virtual void Draw(TCanvas& canvas, const TPlotMap& map) = 0;
  virtual double LowestY() const;
  virtual double HighestY() const;
  virtual double LowestX() const;
  virtual double HighestX() const;
  void ClearPoints() { Points.clear(); }
};

class TLineSeries : public TSeries {
 public:
  void Draw(TCanvas& canvas, const TPlotMap& map) override;
};

enum : uint8_t { shape_cross = 0, shape_square = 1, shape_circle = 2, shape_triangle = 3 };

class TPointSeries : public TSeries {
 public:
  uint8_t Shape = shape_cross;
  void Draw(TCanvas& canvas, const TPlotMap& map) override;

 private:
  void DrawMarker(TCanvas& canvas, int px, int py) const;
};

// A straight line through (OriginX, OriginY) rising at Angle degrees; it holds no points.
class TAxisSeries : public TSeries {
 public:
  double OriginX = 0.0;
  double OriginY = 0.0;
  double Angle = 0.0;
  uint8_t PenStyle = 0;  // 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot, 5 none
  void Draw(TCanvas& canvas, const TPlotMap& map) override;
};
