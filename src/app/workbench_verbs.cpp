/*
 * Drives the workbench and its menu bar for a script, and reports in text where windows and
 * controls lie on the screen. The verbs let the interface settle around their work, because window
 * placement and layout finish only as events are handled. Running a menu entry goes through the
 * platform's prepared file answer and its count of answered dialogs, which tells whether the entry
 * really asked for a file. The two reports share the same "x,y,w,h" form, in global coordinates.
 */
#include "app/workbench_verbs.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QScreen>
#include <QWidget>
#include <algorithm>

#include "app/driven_program.h"
#include "app/script_platform.h"
#include "instrument/frame/main_menu.h"
#include "instrument/frame/window_placement.h"
#include "instrument/frame/workbench.h"
#include "instrument/instrument.h"
#include "scheme/program_door.h"
#include "ui/thimainform.h"

namespace {

// In milliseconds: ShowPane stops waiting for the window's placement after 15 seconds.
constexpr int kMostWaitMs = 15000;

std::string Frame(const QRect& frame) {
  return std::to_string(frame.x()) + "," + std::to_string(frame.y()) + "," + std::to_string(frame.width()) +
         "," + std::to_string(frame.height());
}

// A control a person works with: a button, a field, a list, a table, a plot.
bool IsControl(const QWidget* widget) {
  // The casts accept subclasses too, so tables and lists count as scroll areas. A spin box is none
  // of these itself but is met through the line edit inside it.
  return qobject_cast<const QAbstractButton*>(widget) != nullptr ||
         qobject_cast<const QLineEdit*>(widget) != nullptr || qobject_cast<const QComboBox*>(widget) != nullptr ||
         qobject_cast<const QAbstractScrollArea*>(widget) != nullptr;
}

// The outermost scroll area the widget lies in below the window: scrolling it brings the
// widget, and whatever scrolls inside it, into view.
const QAbstractScrollArea* ScrolledBy(const QWidget* widget, const QWidget* window) {
  const QAbstractScrollArea* outermost = nullptr;
  // The walk starts at the parent, so a scroll area is never its own answer, and it goes on after
  // a match so that the last one found, the outermost, wins.
  for (const QWidget* up = widget->parentWidget(); up != nullptr && up != window; up = up->parentWidget())
    if (const auto* area = qobject_cast<const QAbstractScrollArea*>(up)) outermost = area;
  return outermost;
}

// A widget's own geometry is relative to its parent; mapping its origin makes it comparable with
// the screen's rectangle.
QRect OnScreen(const QWidget* widget) { return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size()); }

}  // namespace

std::optional<PaneChoice> ReadPaneChoice(ArgumentReader& words) {
  if (!words.Need(1) || !words.OneOf(0, {"characteristics", "excitation", "views"})) return std::nullopt;
  return PaneChoice{words[0]};
}

std::optional<MenuEntry> ReadMenuEntry(ArgumentReader& words) {
  if (!words.NeedAtLeast(1)) return std::nullopt;
  // The words stay in one piece because only the menu itself can tell where the entry ends and a
  // file begins.
  return MenuEntry{words.Rest(0)};
}

std::string ShowPane(DrivenProgram& program, const PaneChoice& choice, std::string&) {
  Instrument& instrument = program.instrument;
  if (choice.pane == "characteristics") instrument.ShowCharacteristics();
  else if (choice.pane == "excitation") instrument.ShowExcitation();
  else instrument.ShowViews();
  // A window manager frames and places the window in its own time.
  QElapsedTimer waited;
  waited.start();
  // Settles at least once, even when no placement is pending.
  do Settle();
  while (instrument.Bench().Placement().Settling() && waited.elapsed() < kMostWaitMs);
  return std::string();
}

std::string RunMenuEntry(DrivenProgram& program, const MenuEntry& entry, std::string&) {
  // The longest run of words that names an entry is the entry; what follows is the file.
  const QStringList words = QString::fromStdString(entry.words).split(' ');
  QAction* action = nullptr;
  QString path;
  std::optional<std::string> file;
  // Tries the whole text first and drops one word at a time. For "A/B c d.txt" where the menu has
  // "A/B c", three words fail, two match, and "d.txt" is left as the file. When all the words
  // match, the file stays unset. Splitting keeps empty parts, so double spaces in a file name
  // survive the joining.
  for (qsizetype count = words.size(); count > 0 && action == nullptr; --count) {
    path = words.mid(0, count).join(' ');
    action = program.instrument.Menu().Find(path);
    if (action != nullptr && count < words.size()) file = words.mid(count).join(' ').toStdString();
  }
  if (action == nullptr) return "no menu entry " + entry.words;
  const std::string name = path.toStdString();
  // Triggering a disabled action does nothing in Qt, so it is refused here with a message of its
  // own.
  if (!action->isEnabled()) return "the menu entry " + name + " is not available now";
  // The result is dropped: this clears earlier dialogs from the count, so the one taken after the
  // trigger belongs to this entry alone.
  program.platform.TakeDialogsAnswered();
  program.platform.SetFileAnswer(file);
  action->trigger();
  Settle();
  // Withdrawn at once, so that a later dialog does not receive this entry's file.
  program.platform.SetFileAnswer(std::nullopt);
  const int dialogs = program.platform.TakeDialogsAnswered();
  if (file && dialogs == 0) return "the menu entry " + name + " asks for no file";
  if (!file && dialogs > 0) return "the menu entry " + name + " asks for a file: give it after the entry";
  return std::string();
}

std::string ScreenShot(DrivenProgram& program, const FileArgument& file, std::string&) {
  Settle();
  program.instrument.SettleWork();
  QScreen* screen = program.door.MainWindow().Widget()->screen();
  // Window 0 stands for the whole screen, so other windows and their frames are in the picture
  // too, unlike a grab of the main widget.
  if (screen == nullptr || !screen->grabWindow(0).save(QString::fromUtf8(file.path), "PNG"))
    return "cannot write " + file.path;
  return std::string();
}

std::string WindowsText(DrivenProgram&) {
  Settle();
  std::string text;
  for (QWidget* window : QApplication::topLevelWidgets()) {
    // Qt::Popup shares its window bit with ordinary windows, so the masked value must equal the
    // full flag; testing for non-zero would drop them all. Tool windows and tooltips contain the
    // flag and are skipped as well.
    if (!window->isVisible() || window->isHidden() || (window->windowFlags() & Qt::Popup) == Qt::Popup ||
        window->windowTitle().isEmpty())
      continue;
    text += Utf8(window->windowTitle()) + ": " + Frame(window->frameGeometry()) + "\n";
  }
  return text;
}

std::string ReachText(DrivenProgram& program) {
  Settle();
  const QWidget* bench = program.instrument.Bench().Widget();
  const QRect screen = bench->screen()->availableGeometry();
  int controls = 0;
  std::string text;
  const auto unreachable = [&](const QWidget* control) {
    const QAbstractScrollArea* area = ScrolledBy(control, bench);
    // Inside a scroll area a control is reached by scrolling once the area's view is on the screen.
    const QRect seen = area != nullptr ? OnScreen(area->viewport()) : OnScreen(control);
    // Without a scroll area the whole control must fit. On a screen 1920 wide, a button at x=1900
    // with width 40 has its centre at 1919, still inside, but its edge at 1939 makes it
    // unreachable. A scroll area's view needs only a non-empty size and its centre on the screen.
    return !screen.contains(seen.center()) || seen.width() <= 0 || seen.height() <= 0 ||
           (area == nullptr && !screen.contains(seen));
  };
  if (bench->isVisible())
    for (const QWidget* control : bench->findChildren<QWidget*>()) {
      if (!control->isVisibleTo(bench) || !IsControl(control)) continue;
      // A control of a pane that is not in front is reached by its tab.
      if (!control->isVisible()) continue;
      ++controls;
      if (!unreachable(control)) continue;
      const QString name = control->objectName().isEmpty() ? QString::fromLatin1(control->metaObject()->className())
                                                            : control->objectName();
      text += "unreachable=" + Utf8(name) + " " + Frame(OnScreen(control)) + "\n";
    }
  // Each unreachable control added exactly one line, so the line breaks give their number; a
  // hidden workbench yields zero for both counts.
  const long off = std::count(text.begin(), text.end(), '\n');
  return text + "controls=" + std::to_string(controls) + " unreachable=" + std::to_string(off) + "\n";
}
