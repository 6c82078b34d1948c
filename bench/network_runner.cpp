/*
 * Runs the program's main form and its network from code and reads the results back. Construction
 * starts the network and finds the antenna table, which the row and column readers then use.
 * BuildRing works through synthetic clicks and keys as a user would, while SteerAndSweep, Tick and
 * Export go straight to a link or handler. It needs a running QApplication, and a missing window,
 * widget or image throws.
 */
#include "network_runner.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <unistd.h>

#include "app/synthetic_input.h"
#include "core/links.h"
#include "elements/flow.h"
#include "instrument/instrument.h"
#include "plot/plot_series.h"
#include "plot/thiplotter.h"
#include "scheme/main_scheme.h"
#include "ui/string_table_model.h"
#include "ui/thimainform.h"
#include "ui/thistringtable.h"

// The instrument is built on the scheme's Door(), so the scheme has to be constructed first.
NetworkRunner::NetworkRunner()
    : scheme_(std::make_unique<TClassMainForm_3DC1500>()),
      instrument_(std::make_unique<Instrument>(scheme_->Door())) {
  scheme_->MainWindow().StartNetwork();
  if (!scheme_->MainWindow().Widget()->isVisible())
    throw std::runtime_error("the main window is not shown");
  // The cast gives null for a window of another kind, so a renamed or replaced table fails here
  // and not in a later reading.
  table_ = dynamic_cast<THIStringTable*>(THIWin::FromWidget(Find("antennaTable")));
  if (table_ == nullptr) throw std::runtime_error("the antenna table is no string table");
  SettleEvents();
}

NetworkRunner::~NetworkRunner() = default;

// Searches all levels below the main window and throws when the name is unknown, so callers use
// the result without a null check.
QWidget* NetworkRunner::Find(const char* name) const {
  auto* widget = scheme_->MainWindow().Widget()->findChild<QWidget*>(name);
  if (widget == nullptr) throw std::runtime_error(std::string("no widget ") + name);
  return widget;
}

void NetworkRunner::BuildRing(int count) {
  SyntheticMouse mouse;
  mouse.Click(Find("clearButton"));
  auto* ring_box = static_cast<QCheckBox*>(Find("ringCheckBox"));
  // A click toggles the box, so it is made only when the box is off.
  if (!ring_box->isChecked()) mouse.Click(ring_box);
  for (const auto& [field, text] : {std::pair{"leftField", QString::number(count)},
                                    std::pair{"rightField", QStringLiteral("0.5")}}) {
    QWidget* box = Find(field);
    box->setFocus(Qt::MouseFocusReason);
    // Selecting the old text makes the typed text replace it; otherwise a count of 256 would be
    // added to whatever the field held.
    static_cast<QLineEdit*>(box)->selectAll();
    TypeKeys(box, text);
    PressKey(box, Qt::Key_Return, QStringLiteral("\r"));
  }
  SettleEvents();
}

// Unlike Tick, this leaves queued events alone; a caller that wants them handled calls
// SettleEvents afterwards.
void NetworkRunner::SteerAndSweep(int direction) {
  FireInteger(MakeLink<&THIHub::Input>(0, &scheme_->SteeringHub()), direction);
}

void NetworkRunner::Tick() {
  scheme_->RotationTimer().HandleTick();
  SettleEvents();
}

// The image itself is thrown away; only an empty one matters.
void NetworkRunner::Render() {
  const QImage image = scheme_->PlotWindow().RenderImage();
  if (image.isNull()) throw std::runtime_error("the plot rendered nothing");
}

void NetworkRunner::Export() { FireNull(scheme_->AntennaTablePanel().CallOut[1]); }

void NetworkRunner::SettleEvents() { QApplication::processEvents(); }

// Returns a copy, so a later sweep does not change points already taken.
std::vector<PatternPoint> NetworkRunner::Points() const {
  std::vector<PatternPoint> points;
  for (const TPointRec& point : scheme_->PatternLine().Series().Points)
    points.push_back({point.X, point.Y});
  return points;
}

int NetworkRunner::RowCount() const { return table_->Model().RowCount(); }

std::vector<std::string> NetworkRunner::Rows() const {
  std::vector<std::string> rows;
  for (int row = 0; row < RowCount(); ++row) rows.push_back(table_->Model().RowText(row));
  return rows;
}

// Parses the cells' texts with strtod, which needs a terminated string, hence the copy. Text that
// does not start with a number gives 0.
std::vector<double> NetworkRunner::Column(int column) const {
  std::vector<double> values;
  for (int row = 0; row < RowCount(); ++row)
    values.push_back(std::strtod(std::string(table_->Model().Cell(row, column)).c_str(), nullptr));
  return values;
}

// Takes the cell's own RealReading instead of parsing its text as Column does.
std::vector<double> NetworkRunner::Readings(int column) const {
  std::vector<double> values;
  for (int row = 0; row < RowCount(); ++row) values.push_back(table_->Model().Cell(row, column).RealReading());
  return values;
}

// Changes the working directory of the whole process, so relative file names land in the folder,
// which has to outlive their use.
bool EnterTemporaryFolder(const QTemporaryDir& folder) {
  if (folder.isValid() && chdir(QDir::toNativeSeparators(folder.path()).toLocal8Bit()) == 0)
    return true;
  std::fprintf(stderr, "no temporary folder for Circle.txt\n");
  return false;
}
