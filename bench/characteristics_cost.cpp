#include "characteristics_cost.h"

#include <QApplication>
#include <QImage>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>

#include "core/links.h"
#include "elements/flow.h"
#include "plot/thiplotter.h"
#include "ring.h"
#include "scheme/characteristics_window.h"
#include "scheme/main_scheme.h"
#include "ui/string_table_model.h"
#include "ui/thimainform.h"
#include "ui/thistringtable.h"

namespace {

constexpr int kSweeps = 40;
constexpr double kBudgetMs = 1.0;

double Milliseconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since)
      .count();
}

THIStringTable& Table(TClassMainForm_3DC1500& scheme) {
  auto* widget = scheme.MainWindow().Widget()->findChild<QWidget*>("antennaTable");
  return *static_cast<THIStringTable*>(THIWin::FromWidget(widget));
}

struct Cost {
  double Median = 0.0;
  double Largest = 0.0;
};

Cost Summary(std::vector<double> samples) {
  std::sort(samples.begin(), samples.end());
  return {samples[samples.size() / 2], samples.back()};
}

}  // namespace

void ReportCharacteristicsCost(const std::vector<int>& counts) {
  DisableLinks();
  SetStartedFlag(false);
  auto scheme = std::make_unique<TClassMainForm_3DC1500>();
  scheme->MainWindow().StartNetwork();
  scheme->ShowCharacteristics();
  CharacteristicsWindow& window = scheme->Characteristics();
  const TLinkRec add_row = MakeLink<&THIStringTable::AddRow>(0, &Table(*scheme));
  const TLinkRec clear = MakeLink<&THIStringTable::Clear>(0, &Table(*scheme));
  const TLinkRec steer = MakeLink<&THIHub::Input>(0, &scheme->SteeringHub());

  std::printf("characteristics window, ms per sweep (%d sweeps, budget %.1f ms)\n", kSweeps,
              kBudgetMs);
  std::printf("%6s %14s %14s %14s\n", "N", "update median", "update max", "plot render");
  for (const int count : counts) {
    FireNull(clear);
    for (const std::string& row : MakeRing(count).Rows) FireString(add_row, row);
    QApplication::processEvents();
    std::vector<double> updates;
    std::vector<double> renders;
    for (int sweep = 0; sweep <= kSweeps; ++sweep) {
      FireInteger(steer, sweep * 7 % 360);
      const auto start = std::chrono::steady_clock::now();
      window.Refresh();
      const double update = Milliseconds(start);
      const auto render_start = std::chrono::steady_clock::now();
      window.Plot().RenderImage();
      const double render = Milliseconds(render_start);
      QApplication::processEvents();
      if (sweep == 0) continue;  // the first also measures the array itself
      updates.push_back(update);
      renders.push_back(render);
    }
    const Cost update = Summary(updates);
    std::printf("%6d %14.4f %14.4f %14.4f\n", count, update.Median, update.Largest,
                Summary(renders).Median);
    if (update.Median > kBudgetMs) std::printf("       over the budget at N=%d\n", count);
  }
  std::fflush(stdout);
  scheme->MainWindow().Widget()->close();
}
