/*
 * Turns a script's words into small argument structures and plays them on the main window, mostly
 * as synthetic keys and clicks on widgets found by name. The readers hold the checks and yield
 * nothing when the words do not fit; the verbs take the values as given and answer with an empty
 * string on success or a sentence saying what went wrong. The two rotation verbs share the
 * platform's clock switch: they let time pass only while they wait and turn it off again before
 * returning.
 */
#include "app/window_verbs.h"

#include <QApplication>
#include <QCheckBox>
#include <QEventLoop>
#include <QLineEdit>
#include <QPixmap>
#include <algorithm>

#include "app/driven_program.h"
#include "app/script_platform.h"
#include "app/synthetic_input.h"
#include "instrument/instrument.h"
#include "scheme/program_door.h"
#include "ui/thimainform.h"

namespace {

// Anything but "left" means the right field, which relies on ReadSide having let only the two
// words through.
QWidget* Field(const DrivenProgram& program, const std::string& side) {
  return program.Find(side == "left" ? "leftField" : "rightField");
}

bool ReadSide(ArgumentReader& words, std::string& side) {
  if (!words.NeedAtLeast(1) || !words.OneOf(0, {"left", "right"})) return false;
  side = words[0];
  return true;
}

const ScriptPlatform::TimerState* RotationTimer(const DrivenProgram& program) {
  return program.platform.TimerOf(&program.door.RotationTimer());
}

// A timer the platform holds no state for counts as stopped, so the loops waiting on the rotation
// end at once.
bool RotationRunning(const DrivenProgram& program) {
  const auto* timer = RotationTimer(program);
  return timer != nullptr && timer->Port->Enabled();
}

long RotationTicks(const DrivenProgram& program) {
  const auto* timer = RotationTimer(program);
  return timer != nullptr ? timer->HandledTicks : 0;
}

}  // namespace

std::optional<FieldText> ReadFieldText(ArgumentReader& words) {
  FieldText typed;
  if (!ReadSide(words, typed.field)) return std::nullopt;
  // All words after the side form the text, which is why ReadSide asks for at least one word and
  // not exactly one.
  typed.text = words.Rest(1);
  return typed;
}

std::optional<FieldName> ReadFieldName(ArgumentReader& words) {
  FieldName field;
  // The exact count is checked here because ReadSide alone would let extra words pass.
  if (!words.Need(1) || !ReadSide(words, field.field)) return std::nullopt;
  return field;
}

std::optional<RingChoice> ReadRingChoice(ArgumentReader& words) {
  if (!words.Need(1) || !words.OneOf(0, {"on", "off"})) return std::nullopt;
  return RingChoice{words[0] == "on"};
}

std::optional<ButtonName> ReadButtonName(ArgumentReader& words) {
  if (!words.Need(1) || !words.OneOf(0, {"save", "clear", "plot", "rotate"})) return std::nullopt;
  return ButtonName{words[0]};
}

std::optional<TickCount> ReadTickCount(ArgumentReader& words) {
  TickCount count;
  if (!words.Need(1) || !words.Integer(0, count.ticks, 0, kMostTicks)) return std::nullopt;
  return count;
}

std::optional<WindowSize> ReadWindowSize(ArgumentReader& words) {
  WindowSize size;
  if (!words.Need(2) || !words.Integer(0, size.width, 1, kMostWindowSide) ||
      !words.Integer(1, size.height, 1, kMostWindowSide))
    return std::nullopt;
  return size;
}

std::optional<KeySequence> ReadKeySequence(ArgumentReader& words) {
  KeySequence sequence{words.Rest(0)};
  if (sequence.keys.empty()) {
    words.Expected();
    return std::nullopt;
  }
  return sequence;
}

std::string Type(DrivenProgram& program, const FieldText& typed, std::string&) {
  auto* field = static_cast<QLineEdit*>(Field(program, typed.field));
  field->setFocus(Qt::MouseFocusReason);
  // With the old text selected, the typed keys replace it instead of being added to it.
  field->selectAll();
  TypeKeys(field, QString::fromUtf8(typed.text));
  return std::string();
}

std::string Enter(DrivenProgram& program, const FieldName& field, std::string&) {
  PressKey(Field(program, field.field), Qt::Key_Return, QStringLiteral("\r"));
  return std::string();
}

std::string Ring(DrivenProgram& program, const RingChoice& ring, std::string&) {
  auto* box = static_cast<QCheckBox*>(program.Find("ringCheckBox"));
  // A click toggles the box, so it is sent only when the state differs; asking for the present
  // state does nothing.
  if (box->isChecked() != ring.on) program.mouse.Click(box);
  return std::string();
}

std::string Click(DrivenProgram& program, const ButtonName& button, std::string&) {
  const std::string name = button.button + "Button";
  program.mouse.Click(program.Find(name.c_str()));
  return std::string();
}

std::string Ticks(DrivenProgram& program, const TickCount& count, std::string&) {
  // The tick counter runs on across calls, so the goal is relative: with 100 ticks handled and 36
  // asked for, the loop ends at 136. Asking for 0 succeeds at once, even when nothing rotates.
  const long target = RotationTicks(program) + count.ticks;
  program.platform.SetTimePasses(true);
  while (RotationTicks(program) < target) {
    // Checked before each wait, since a stopped rotation would never bring the counter to the
    // target.
    if (!RotationRunning(program)) {
      program.platform.SetTimePasses(false);
      return "the rotation stopped before " + std::to_string(count.ticks) + " ticks";
    }
    // Sleeps until an event arrives, so the loop does not spin between ticks.
    QApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
  program.platform.SetTimePasses(false);
  return std::string();
}

std::string WaitRotation(DrivenProgram& program, const NoArguments&, std::string&) {
  program.platform.SetTimePasses(true);
  while (RotationRunning(program)) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
  program.platform.SetTimePasses(false);
  return std::string();
}

// As the program sets its own size: the outer size, whatever frame a window manager adds.
std::string Resize(DrivenProgram& program, const WindowSize& size, std::string&) {
  THIMainForm& form = program.door.MainWindow();
  const QPoint at = form.Widget()->pos();
  // The present position is passed back in, so only the size changes.
  form.SetBounds(at.x(), at.y(), std::max(1, size.width), std::max(1, size.height));
  Settle();
  return std::string();
}

// Keys go where a person's would: to the active window, which is the main one again once a
// dialog has closed (the offscreen platform does not hand activation back by itself). Qt
// judges the sequence when it is sent.
std::string Key(DrivenProgram& program, const KeySequence& sequence, std::string&) {
  QWidget* window = program.door.MainWindow().Widget();
  // An open popup or modal dialog keeps the activation; activating the main window then would draw
  // it away.
  if (QApplication::activePopupWidget() == nullptr && QApplication::activeModalWidget() == nullptr) {
    window->activateWindow();
    Settle();
  }
  if (!PressKeySequence(window, QString::fromUtf8(sequence.keys)))
    return "'" + sequence.keys + "' is no key sequence";
  return std::string();
}

std::string Screenshot(DrivenProgram& program, const FileArgument& file, std::string&) {
  Settle();
  // The instrument's pending work is settled before the grab, so that its results are in the
  // picture.
  program.instrument.SettleWork();
  if (!program.door.MainWindow().Widget()->grab().save(QString::fromUtf8(file.path), "PNG"))
    return "cannot write " + file.path;
  return std::string();
}
