/*
 * Reads the arguments of the table verbs and carries the verbs out on the program's own widgets,
 * through mouse and key events, menu actions and the generator dialog. A reader answers nothing
 * when the words do not fit and leaves the reason with the ArgumentReader. An action answers an
 * empty text, or the reason it failed. Steps that open or close an editor or dialog are followed
 * by Settle before the widgets are looked at again.
 */
#include "app/table_verbs.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>

#include "app/driven_program.h"
#include "app/synthetic_input.h"
#include "instrument/instrument.h"
#include "scheme/program_door.h"
#include "ui/string_table_model.h"
#include "ui/table_selection.h"
#include "ui/thistringtable.h"

std::optional<CellEdit> ReadCellEdit(ArgumentReader& words) {
  CellEdit edit;
  if (!words.NeedAtLeast(2) || !words.Integer(0, edit.row, 0) || !words.Integer(1, edit.column, 0))
    return std::nullopt;
  // TEXT is everything from the third word on. Two words are enough for the check above, so it may
  // also be left out.
  edit.text = words.Rest(2);
  return edit;
}

std::optional<RowRange> ReadRowRange(ArgumentReader& words) {
  RowRange rows;
  if (words.Count() != 1 && words.Count() != 2) {
    words.Expected();
    return std::nullopt;
  }
  if (!words.Integer(0, rows.first, 0)) return std::nullopt;
  // One number means a range of one row: "select 3" gives 3 to 3. With two, the first is the least
  // value allowed for the second, so "select 3 5" passes and "select 3 2" does not.
  rows.last = rows.first;
  if (words.Count() == 2 && !words.Integer(1, rows.last, rows.first)) return std::nullopt;
  return rows;
}

std::optional<GeneratedShape> ReadGeneratedShape(ArgumentReader& words) {
  if (!words.NeedAtLeast(1) || !words.OneOf(0, {"line", "grid"})) return std::nullopt;
  GeneratedShape shape{words[0] == "grid", {}};
  if (!words.Need(shape.grid ? 5 : 3)) return std::nullopt;
  for (size_t at = 1; at < words.Count(); ++at) shape.fields.push_back(words[at]);
  return shape;
}

std::string Edit(DrivenProgram& program, const CellEdit& edit, std::string&) {
  THIStringTable& table = program.door.AntennaTable();
  const StringTableModel& model = table.Model();
  if (!model.Contains(edit.row, edit.column))
    return "no cell at row " + std::to_string(edit.row) + ", column " + std::to_string(edit.column);
  QTableView* view = table.View();
  const QModelIndex cell = model.index(edit.row, edit.column);
  // The double-click is aimed at the cell's place in the viewport, so the cell has to be scrolled
  // into it first.
  view->scrollTo(cell);
  Settle();
  program.mouse.DoubleClick(view->viewport(), view->visualRect(cell).center());
  Settle();
  QLineEdit* box = nullptr;
  // The editor is known by being visible and lying exactly over the cell; other line edits in the
  // viewport are passed over.
  for (QLineEdit* candidate : view->viewport()->findChildren<QLineEdit*>())
    if (candidate->isVisible() && candidate->geometry() == view->visualRect(cell)) box = candidate;
  if (box == nullptr) return "the cell did not open for editing";
  box->setFocus(Qt::MouseFocusReason);
  box->selectAll();
  box->insert(QString::fromUtf8(edit.text));  // as a paste over the selected text
  PressKey(box, Qt::Key_Return, QStringLiteral("\r"));
  Settle();
  // Enter may have moved the focus, so Escape goes to the widget that has it now.
  PressKey(QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : box,
           Qt::Key_Escape, QStringLiteral("\x1b"));
  return std::string();
}

std::string Select(DrivenProgram& program, const RowRange& rows, std::string&) {
  THIStringTable& table = program.door.AntennaTable();
  // Testing the last row is enough, since ReadRowRange keeps the first between 0 and the last.
  if (rows.last >= table.Model().RowCount())
    return "no row " + std::to_string(rows.last) + " in a table of " + std::to_string(table.Model().RowCount());
  table.View()->setFocus(Qt::MouseFocusReason);
  SelectRows(table, rows.first, rows.last);
  return std::string();
}

// The menu's own commands, so the selection and the history are the real ones.
std::string DeleteRows(DrivenProgram& program, const NoArguments&, std::string&) {
  return program.Trigger("deleteRowsAction");
}

std::string Undo(DrivenProgram& program, const NoArguments&, std::string&) { return program.Trigger("undoAction"); }

std::string Redo(DrivenProgram& program, const NoArguments&, std::string&) { return program.Trigger("redoAction"); }

std::string Generate(DrivenProgram& program, const GeneratedShape& shape, std::string&) {
  program.instrument.ShowArrayGenerator();
  Settle();
  QWidget* dialog = program.Find("arrayGeneratorDialog");
  auto* choice = dialog->findChild<QRadioButton*>(shape.grid ? "gridChoice" : "lineChoice");
  if (!choice->isChecked()) program.mouse.Click(choice);
  if (!choice->isChecked()) return "the generator's shape could not be chosen";
  // The names stand in the order the values were typed. ReadGeneratedShape has fixed the number of
  // values, four for a grid and two for a line, so each name has its value at the same index.
  const std::vector<const char*> names =
      shape.grid ? std::vector<const char*>{"rowsField", "columnsField", "spacingXField", "spacingYField"}
                 : std::vector<const char*>{"countField", "spacingXField"};
  for (size_t i = 0; i < names.size(); ++i) {
    auto* field = dialog->findChild<QLineEdit*>(names[i]);
    field->setFocus(Qt::MouseFocusReason);
    field->selectAll();
    TypeKeys(field, QString::fromUtf8(shape.fields[i]));
  }
  program.mouse.Click(dialog->findChild<QWidget*>("okButton"));
  Settle();
  // A dialog still open after OK has refused the values. Its reason is read first, and then it is
  // cancelled so that it does not stay open for the next command.
  if (!dialog->isVisible()) return std::string();
  const std::string refusal = Utf8(dialog->findChild<QLabel*>("refusalText")->text());
  program.mouse.Click(dialog->findChild<QWidget*>("cancelButton"));
  return "refused: " + refusal;
}
