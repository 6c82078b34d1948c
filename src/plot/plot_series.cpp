/*
 * Connects the line, point and axis elements to the series that the plot window draws. Each
 * element creates its series when constructed, and Attach adds it to a plot and copies the
 * element's settings into it. The element frees a series that was never attached, while an
 * attached one is freed by the plot.
 */
#include "plot/plot_series.h"

#include "core/readers.h"
#include "plot/thiplotter.h"

namespace {

// While attached, the plot window's list refers to the series and frees it on removal.
template <class Series>
void ReleaseSeries(std::unique_ptr<Series>& series) {
  if (series != nullptr && series->Plot != nullptr) {
    THIPlotter* plot = series->Plot;
    // release() gives up ownership first; otherwise both the plot and the unique_ptr would free
    // the series.
    plot->RemoveSeries(series.release());
  }
}

}  // namespace

// ---- TPlotSeries ----------------------------------------------------------------------------

TPlotSeries::TPlotSeries(std::unique_ptr<TSeries> series) : series_(std::move(series)) {}

TPlotSeries::~TPlotSeries() { ReleaseSeries(series_); }

void TPlotSeries::Attach(THIPlotter* plot) {
  plot_ = plot;
  plot->AddSeries(series_.get());
  // Copied once, on attaching: a later change to these fields does not reach the series by itself.
  series_->SeriesColor = SeriesColor;
  series_->SeriesSize = SeriesSize;
  series_->MaxCount = MaxCount;
}

void TPlotSeries::AddPoint(TData& data) {
  const double y = ReadReal(data, ValueY, 0.0);
  double x = ReadReal(data, ValueX, 0.0);
  // A nonzero StepX overrides the X just read: with 0.5 the points land at 0, 0.5, 1.0 and so on,
  // counted from the last stored point.
  if (StepX != 0.0) x = series_->Points.empty() ? 0.0 : series_->Points.back().X + StepX;
  series_->Append(y, x);
  if (series_->Plot != nullptr) series_->Plot->Redraw();
  TailFireNull(data, Added);
}

void TPlotSeries::ClearPoints(TData&) { series_->ClearPoints(); }

THIPlotLines::THIPlotLines() : TPlotSeries(std::make_unique<TLineSeries>()) {}

THIPlotPoints::THIPlotPoints() : TPlotSeries(std::make_unique<TPointSeries>()) {}

void THIPlotPoints::Attach(THIPlotter* plot) {
  TPlotSeries::Attach(plot);
  // The cast holds because the constructor always makes a TPointSeries.
  static_cast<TPointSeries&>(Series()).Shape = Shape;
}

// ---- THIPlotAxis ----------------------------------------------------------------------------

THIPlotAxis::THIPlotAxis() : series_(std::make_unique<TAxisSeries>()) {}

THIPlotAxis::~THIPlotAxis() { ReleaseSeries(series_); }

void THIPlotAxis::Attach(THIPlotter* plot) {
  plot_ = plot;
  plot->AddSeries(series_.get());
  series_->SeriesColor = SeriesColor;
  series_->SeriesSize = SeriesSize;
  series_->PenStyle = PenStyle;
  series_->OriginX = OriginX;
  series_->OriginY = OriginY;
  series_->Angle = Angle;
}
