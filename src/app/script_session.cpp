#include "app/script_session.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QEventLoop>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QRadioButton>
#include <QTableView>
#include <fstream>
#include <limits>

#include "app/engineer_commands.h"
#include "app/excitation_session.h"
#include "app/metrics_text.h"
#include "app/script_platform.h"
#include "core/cp1251.h"
#include "elements/flow.h"
#include "instrument/characteristics_source.h"
#include "instrument/excitation_window.h"
#include "instrument/instrument.h"
#include "instrument/layout_actions.h"
#include "plot/plot_picture_file.h"
#include "plot/plot_series.h"
#include "plot/thiplotter.h"
#include "scheme/main_scheme.h"
#include "ui/clipboard.h"
#include "ui/string_table_model.h"
#include "ui/table_selection.h"
#include "ui/thimainform.h"
#include "ui/thistringtable.h"

namespace {

using Kind = ScriptCommand::Kind;

std::string Real(double value) { return AsString(MakeReal(value)); }

std::string Utf8(const QString& text) { return text.toUtf8().toStdString(); }

Qt::MouseButton QtButton(ScriptCommand::Button button) {
  switch (button) {
    case ScriptCommand::Button::Right: return Qt::RightButton;
    case ScriptCommand::Button::Middle: return Qt::MiddleButton;
    case ScriptCommand::Button::Left: break;
  }
  return Qt::LeftButton;
}

void Settle() { QApplication::processEvents(); }

// The resident set size from /proc, in kB; 0 where the system has no /proc.
long ResidentKilobytes() {
  std::ifstream status("/proc/self/status");
  std::string key;
  long kilobytes = 0;
  while (status >> key) {
    if (key == "VmRSS:") return (status >> kilobytes) ? kilobytes : 0;
    status.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
  }
  return 0;
}

const char* SeriesKind(TSeries* series) {
  if (dynamic_cast<TLineSeries*>(series) != nullptr) return "lines";
  if (dynamic_cast<TPointSeries*>(series) != nullptr) return "points";
  if (dynamic_cast<TAxisSeries*>(series) != nullptr) return "axis";
  return "series";
}

}  // namespace

ScriptSession::ScriptSession(ScriptPlatform& platform)
    : platform_(platform),
      scheme_(std::make_unique<TClassMainForm_3DC1500>()),
      instrument_(std::make_unique<Instrument>(scheme_->Door())) {
  scheme_->MainWindow().StartNetwork();
  Settle();
}

ScriptSession::~ScriptSession() { Close(); }

void ScriptSession::Close() {
  if (!scheme_) return;
  scheme_->MainWindow().Widget()->close();
  Settle();
  instrument_.reset();
  scheme_.reset();
}

std::string ScriptSession::Perform(const ScriptCommand& command, std::string& out) {
  std::string why;
  switch (command.kind) {
    case Kind::Type: why = Type(command); break;
    case Kind::Enter: why = Enter(command); break;
    case Kind::Ring: why = Ring(command); break;
    case Kind::Click: why = Click(command); break;
    case Kind::PlotPress:
    case Kind::PlotMove:
    case Kind::PlotRelease:
    case Kind::PlotWheel:
    case Kind::Aim: why = PlotMouse(command); break;
    case Kind::Ticks: why = Ticks(command.number); break;
    case Kind::WaitRotation: why = WaitRotation(); break;
    case Kind::Edit: why = Edit(command); break;
    case Kind::Resize: why = Resize(command.number, command.second); break;
    case Kind::Print: why = Print(command.target, out); break;
    case Kind::Screenshot: why = Screenshot(command.target); break;
    case Kind::SavePlot: why = SavePlot(command.target); break;
    case Kind::Metrics: out += ExcitedMetricsText(Door(), instrument_->Excitation()); break;
    case Kind::Generate: why = Generate(command); break;
    case Kind::Open:
    case Kind::SaveLayout:
    case Kind::Copy:
    case Kind::Paste:
    case Kind::DeleteRows: why = Layout(command, out); break;
    case Kind::Select: why = Select(command.number, command.second); break;
    case Kind::Taper:
    case Kind::Shifter:
    case Kind::Attenuator:
    case Kind::Element:
    case Kind::Antenna:
    case Kind::ExportBeams: why = PerformExcitation(instrument_->Excitation(), command); break;
    case Kind::Steer:
    case Kind::Readout:
    case Kind::Steer3d:
    case Kind::Frequency:
    case Kind::Band:
    case Kind::Pin:
    case Kind::Unpin:
    case Kind::ViewFigures:
    case Kind::AntennaMm:
    case Kind::SaveView: why = PerformEngineerCommand(Door(), *instrument_, mouse_, command, out); break;
    case Kind::Undo: why = Trigger("undoAction"); break;
    case Kind::Redo: why = Trigger("redoAction"); break;
    case Kind::Key: why = Key(command.text); break;
  }
  Settle();
  return why;
}

QWidget* ScriptSession::Find(const char* name) const {
  return Door().MainWindow().Widget()->findChild<QWidget*>(name);
}

QWidget* ScriptSession::Field(const std::string& side) const {
  return Find(side == "left" ? "leftField" : "rightField");
}

THIStringTable& ScriptSession::Table() const {
  return Door().AntennaTable();
}

const ProgramDoor& ScriptSession::Door() const { return scheme_->Door(); }

QWidget* ScriptSession::PlotWidget() const { return Door().PlotWindow().Widget(); }

QPoint ScriptSession::PlotPixel(double x, double y) const {
  const TPlotMap map = Door().PlotWindow().Map();
  return QPoint(map.PixelX(x), map.PixelY(y));
}

std::string ScriptSession::Type(const ScriptCommand& command) {
  auto* field = static_cast<QLineEdit*>(Field(command.target));
  field->setFocus(Qt::MouseFocusReason);
  field->selectAll();
  TypeKeys(field, QString::fromUtf8(command.text));
  return std::string();
}

std::string ScriptSession::Enter(const ScriptCommand& command) {
  PressKey(Field(command.target), Qt::Key_Return, QStringLiteral("\r"));
  return std::string();
}

std::string ScriptSession::Ring(const ScriptCommand& command) {
  auto* box = static_cast<QCheckBox*>(Find("ringCheckBox"));
  if (box->isChecked() != (command.target == "on")) mouse_.Click(box);
  return std::string();
}

std::string ScriptSession::Click(const ScriptCommand& command) {
  const std::string name = command.target + "Button";
  mouse_.Click(Find(name.c_str()));
  return std::string();
}

std::string ScriptSession::PlotMouse(const ScriptCommand& command) {
  QWidget* plot = PlotWidget();
  const QPoint at = PlotPixel(command.x, command.y);
  const Qt::MouseButton button = QtButton(command.button);
  switch (command.kind) {
    case Kind::PlotPress:
      platform_.SetCtrlDown(command.ctrl);
      mouse_.Press(plot, at, button, command.ctrl ? Qt::ControlModifier : Qt::NoModifier);
      break;
    case Kind::PlotMove: mouse_.Move(plot, at); break;
    case Kind::PlotRelease:
      mouse_.Release(plot, at, button);
      platform_.SetCtrlDown(false);
      break;
    case Kind::PlotWheel: mouse_.Wheel(plot, command.number); break;
    default:
      mouse_.Press(plot, at, Qt::LeftButton, Qt::NoModifier);
      mouse_.Release(plot, at, Qt::LeftButton);
      break;
  }
  return std::string();
}

bool ScriptSession::RotationRunning() const {
  const auto* timer = platform_.TimerOf(&Door().RotationTimer());
  return timer != nullptr && timer->Port->Enabled();
}

long ScriptSession::RotationTicks() const {
  const auto* timer = platform_.TimerOf(&Door().RotationTimer());
  return timer != nullptr ? timer->HandledTicks : 0;
}

std::string ScriptSession::Ticks(int count) {
  const long target = RotationTicks() + count;
  platform_.SetTimePasses(true);
  while (RotationTicks() < target) {
    if (!RotationRunning()) {
      platform_.SetTimePasses(false);
      return "the rotation stopped before " + std::to_string(count) + " ticks";
    }
    QApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
  platform_.SetTimePasses(false);
  return std::string();
}

std::string ScriptSession::WaitRotation() {
  platform_.SetTimePasses(true);
  while (RotationRunning()) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
  platform_.SetTimePasses(false);
  return std::string();
}

std::string ScriptSession::Edit(const ScriptCommand& command) {
  THIStringTable& table = Table();
  const StringTableModel& model = table.Model();
  if (!model.Contains(command.number, command.second))
    return "no cell at row " + std::to_string(command.number) + ", column " +
           std::to_string(command.second);
  QTableView* view = table.View();
  const QModelIndex cell = model.index(command.number, command.second);
  view->scrollTo(cell);
  Settle();
  mouse_.DoubleClick(view->viewport(), view->visualRect(cell).center());
  Settle();
  QLineEdit* box = nullptr;
  for (QLineEdit* candidate : view->viewport()->findChildren<QLineEdit*>())
    if (candidate->isVisible() && candidate->geometry() == view->visualRect(cell)) box = candidate;
  if (box == nullptr) return "the cell did not open for editing";
  box->setFocus(Qt::MouseFocusReason);
  box->selectAll();
  box->insert(QString::fromUtf8(command.text));  // as a paste over the selected text
  PressKey(box, Qt::Key_Return, QStringLiteral("\r"));
  Settle();
  PressKey(QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : box,
           Qt::Key_Escape, QStringLiteral("\x1b"));
  return std::string();
}

// As the program sets its own size: the outer size, whatever frame a window manager adds.
std::string ScriptSession::Resize(int width, int height) {
  THIMainForm& form = Door().MainWindow();
  const QPoint at = form.Widget()->pos();
  form.SetBounds(at.x(), at.y(), std::max(1, width), std::max(1, height));
  Settle();
  return std::string();
}

std::string ScriptSession::Print(const std::string& what, std::string& out) {
  if (what == "table") {
    const StringTableModel& model = Table().Model();
    for (int row = 0; row < model.RowCount(); ++row) out += Utf8FromCp1251(model.RowText(row)) + "\n";
  } else if (what == "count") {
    out += Utf8(static_cast<QLabel*>(Find("countLabel"))->text()) + "\n";
  } else if (what == "fields") {
    for (const char* side : {"left", "right"}) {
      const std::string caption = Utf8(static_cast<QLabel*>(Find((std::string(side) + "Caption").c_str()))->text());
      out += std::string(side) + " " + caption + "|" + Utf8(static_cast<QLineEdit*>(Field(side))->text()) + "\n";
    }
    out += static_cast<QCheckBox*>(Find("ringCheckBox"))->isChecked() ? "ring 1\n" : "ring 0\n";
  } else if (what == "pattern") {
    for (const TPointRec& point : Door().PatternPoints())
      out += Real(point.X) + ";" + Real(point.Y) + "\n";
  } else if (what == "series") {
    const THIPlotter& plot = Door().PlotWindow();
    for (int index = 0; index < plot.SeriesCount(); ++index) {
      TSeries* series = plot.Series(index);
      out += std::string(SeriesKind(series)) + " " + std::to_string(series->SeriesColor) + " " +
             std::to_string(series->PointCount()) + "\n";
    }
  } else if (what == "range") {
    const THIPlotter& plot = Door().PlotWindow();
    out += Real(plot.RangeMinX()) + ";" + Real(plot.RangeMaxX()) + ";" + Real(plot.RangeMinY()) +
           ";" + Real(plot.RangeMaxY()) + "\n";
  } else if (what == "window") {
    Settle();
    const QWidget* window = Door().MainWindow().Widget();
    const QSize outer = window->frameGeometry().size();
    out += "outer=" + std::to_string(outer.width()) + "x" + std::to_string(outer.height()) +
           " inner=" + std::to_string(window->width()) + "x" + std::to_string(window->height()) +
           "\n";
  } else if (what == "excitation") {
    out += ExcitationLines(instrument_->Excitation());
  } else if (what == "memory") {
    out += "rss_kb=" + std::to_string(ResidentKilobytes()) + "\n";
  } else {
    for (const std::string& message : platform_.TakeMessages()) out += message + "\n";
  }
  return std::string();
}

std::string ScriptSession::Screenshot(const std::string& file) {
  Settle();
  if (!Door().MainWindow().Widget()->grab().save(QString::fromUtf8(file), "PNG"))
    return "cannot write " + file;
  return std::string();
}

std::string ScriptSession::SavePlot(const std::string& file) {
  if (!SavePlotPicture(Door().PlotWindow(), file).Ok) return "cannot write " + file;
  return std::string();
}

// The files come as the menu's dialogs would hand them over; the rest runs the menu's own
// commands, so the clipboard and the selection are the real ones.
std::string ScriptSession::Layout(const ScriptCommand& command, std::string& out) {
  switch (command.kind) {
    case Kind::Open: instrument_->Layout().Open(command.target); break;
    case Kind::SaveLayout: instrument_->Layout().SaveAs(command.target); break;
    case Kind::Copy: {
      const std::string why = Trigger("copyRowsAction");
      out += ClipboardUtf8();
      return why;
    }
    case Kind::Paste:
      SetClipboardUtf8(command.text);
      return Trigger("pasteRowsAction");
    default: return Trigger("deleteRowsAction");
  }
  return std::string();
}

std::string ScriptSession::Select(int first, int last) {
  THIStringTable& table = Table();
  if (last >= table.Model().RowCount())
    return "no row " + std::to_string(last) + " in a table of " +
           std::to_string(table.Model().RowCount());
  table.View()->setFocus(Qt::MouseFocusReason);
  SelectRows(table, first, last);
  return std::string();
}

std::string ScriptSession::Trigger(const char* action) {
  auto* found = Door().MainWindow().Widget()->findChild<QAction*>(action);
  if (found == nullptr) return std::string("no menu command ") + action;
  found->trigger();
  return std::string();
}

std::string ScriptSession::Generate(const ScriptCommand& command) {
  instrument_->ShowArrayGenerator();
  Settle();
  QWidget* dialog = Find("arrayGeneratorDialog");
  const bool line = command.target == "line";
  auto* shape = dialog->findChild<QRadioButton*>(line ? "lineChoice" : "gridChoice");
  if (!shape->isChecked()) mouse_.Click(shape);
  if (!shape->isChecked()) return "the generator's shape could not be chosen";
  const std::vector<const char*> names =
      line ? std::vector<const char*>{"countField", "spacingXField"}
           : std::vector<const char*>{"rowsField", "columnsField", "spacingXField", "spacingYField"};
  for (size_t i = 0; i < names.size(); ++i) {
    auto* field = dialog->findChild<QLineEdit*>(names[i]);
    field->setFocus(Qt::MouseFocusReason);
    field->selectAll();
    TypeKeys(field, QString::fromUtf8(command.fields[i]));
  }
  mouse_.Click(dialog->findChild<QWidget*>("okButton"));
  Settle();
  if (!dialog->isVisible()) return std::string();
  const std::string refusal = Utf8(dialog->findChild<QLabel*>("refusalText")->text());
  mouse_.Click(dialog->findChild<QWidget*>("cancelButton"));
  return "refused: " + refusal;
}

// Keys go where a person's would: to the active window, which is the main one again once a
// dialog has closed (the offscreen platform does not hand activation back by itself).
std::string ScriptSession::Key(const std::string& sequence) {
  if (QApplication::activePopupWidget() == nullptr && QApplication::activeModalWidget() == nullptr) {
    Door().MainWindow().Widget()->activateWindow();
    Settle();
  }
  if (!PressKeySequence(Door().MainWindow().Widget(), QString::fromUtf8(sequence)))
    return "'" + sequence + "' is no key sequence";
  return std::string();
}
