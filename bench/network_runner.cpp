#include "network_runner.h"

#include <QApplication>
#include <QWidget>
#include <stdexcept>

#include "core/links.h"
#include "elements/flow.h"
#include "plot/plot_series.h"
#include "plot/thiplotter.h"
#include "scheme/main_scheme.h"
#include "ui/string_table_model.h"
#include "ui/thimainform.h"
#include "ui/thistringtable.h"

NetworkRunner::NetworkRunner() : scheme_(std::make_unique<TClassMainForm_3DC1500>()) {
  scheme_->MainWindow().StartNetwork();
  auto* widget = scheme_->MainWindow().Widget()->findChild<QWidget*>("antennaTable");
  if (widget == nullptr) throw std::runtime_error("no antenna table in the main window");
  table_ = dynamic_cast<THIStringTable*>(THIWin::FromWidget(widget));
  if (table_ == nullptr) throw std::runtime_error("the antenna table is no string table");
  SettleEvents();
}

NetworkRunner::~NetworkRunner() = default;

void NetworkRunner::FillTable(const std::vector<std::string>& rows) {
  FireNull(MakeLink<&THIStringTable::Clear>(0, table_));
  const TLinkRec add_row = MakeLink<&THIStringTable::AddRow>(0, table_);
  for (const std::string& row : rows) FireString(add_row, row);
  SettleEvents();
}

void NetworkRunner::SteerAndSweep(int direction) {
  FireInteger(MakeLink<&THIHub::Input>(0, &scheme_->SteeringHub()), direction);
}

void NetworkRunner::Render() {
  const QImage image = scheme_->PlotWindow().RenderImage();
  if (image.isNull()) throw std::runtime_error("the plot rendered nothing");
}

void NetworkRunner::Export() { FireNull(scheme_->AntennaTablePanel().CallOut[1]); }

void NetworkRunner::SettleEvents() { QApplication::processEvents(); }

std::vector<PatternPoint> NetworkRunner::Points() const {
  std::vector<PatternPoint> points;
  for (const TPointRec& point : scheme_->PatternLine().Series().Points)
    points.push_back({point.X, point.Y});
  return points;
}

int NetworkRunner::RowCount() const { return table_->Model().RowCount(); }
