#include "instrument/table/antenna_table_menu.h"

#include <QAction>
#include <QKeySequence>
#include <QTableView>

#include "core/cp1251.h"
#include "instrument/table/layout_actions.h"
#include "instrument/table/table_history.h"
#include "ui/clipboard.h"
#include "ui/command_menu.h"
#include "ui/file_dialogs.h"
#include "ui/file_drop.h"
#include "ui/row_editor.h"
#include "ui/table_selection.h"
#include "ui/thistringtable.h"

namespace {

constexpr const char* kLayoutFilter = "Расположения антенн (*.tvl *.txt *.csv);;Все файлы (*)";
constexpr const char* kLayoutSuffix = "tvl";

struct Entry {
  const char* name;     // the action's object name, for tests and the script driver
  const char* caption;  // UTF-8
  const char* keys;     // a QKeySequence text; empty for none
  void (AntennaTableMenu::*run)();
};

}  // namespace

// The shortcuts belong to the whole window; a field or an open cell keeps its own meaning of
// the keys it knows (Ctrl+C, Ctrl+V, Ctrl+Z, Delete).
AntennaTableMenu::AntennaTableMenu(LayoutActions& layout, TableHistory& history,
                                   THIStringTable& table, QWidget* window)
    : layout_(layout),
      history_(history),
      table_(table),
      window_(window),
      menu_(std::make_unique<CommandMenu>(table.View(), window)),
      drop_target_(
          new FileDropTarget(window, [this](const std::string& path) { layout_.Open(path); })) {
  AllowSelectingManyRows(table_);
  // The menu from top to bottom; a row without a command is a separator. A new command is
  // one more row here and one more member function.
  const Entry entries[] = {
      {"openLayoutAction", "Открыть расположение…", "Ctrl+O", &AntennaTableMenu::OpenLayout},
      {"saveLayoutAction", "Сохранить расположение…", "Ctrl+Shift+S",
       &AntennaTableMenu::SaveLayout},
      {nullptr, nullptr, nullptr, nullptr},
      {"undoAction", "Отменить", "Ctrl+Z", &AntennaTableMenu::Undo},
      {"redoAction", "Повторить", "Ctrl+Shift+Z", &AntennaTableMenu::Redo},
      {nullptr, nullptr, nullptr, nullptr},
      {"copyRowsAction", "Копировать", "Ctrl+C", &AntennaTableMenu::CopyRows},
      {"pasteRowsAction", "Вставить", "Ctrl+V", &AntennaTableMenu::PasteRows},
      {nullptr, nullptr, nullptr, nullptr},
      {"deleteRowsAction", "Удалить строки", "Del", &AntennaTableMenu::DeleteRows},
      {nullptr, nullptr, nullptr, nullptr},
  };
  for (const Entry& entry : entries) {
    if (entry.run == nullptr) {
      menu_->AddSeparator();
      continue;
    }
    menu_->Add(entry.name, Cp1251FromUtf8(entry.caption),
               QKeySequence(QString::fromLatin1(entry.keys)),
               [this, run = entry.run] {
                 // What the editor shows is what the command works on.
                 if (table_.Editor().IsOpen()) table_.Editor().WriteBack();
                 (this->*run)();
               });
  }
  menu_->OpenOnKeys({QKeySequence(Qt::SHIFT | Qt::Key_F10), QKeySequence(Qt::Key_Menu)});
  QObject::connect(menu_->Menu(), &QMenu::aboutToShow, menu_->Menu(), [this] {
    menu_->Menu()->findChild<QAction*>("undoAction")->setEnabled(history_.CanUndo());
    menu_->Menu()->findChild<QAction*>("redoAction")->setEnabled(history_.CanRedo());
  });
  QObject::connect(menu_->Menu(), &QMenu::aboutToHide, menu_->Menu(), [this] {
    // Disabled, the actions would not take their shortcuts.
    menu_->Menu()->findChild<QAction*>("undoAction")->setEnabled(true);
    menu_->Menu()->findChild<QAction*>("redoAction")->setEnabled(true);
  });
}

AntennaTableMenu::~AntennaTableMenu() { delete drop_target_.data(); }

void AntennaTableMenu::AddWindow(const char* name, const char* caption_utf8, const QKeySequence& keys,
                                 std::function<void()> open) {
  menu_->Add(name, Cp1251FromUtf8(caption_utf8), QKeySequence(),
             [this, open = std::move(open)] {
               if (table_.Editor().IsOpen()) table_.Editor().WriteBack();
               open();
             })
      ->setShortcut(keys);
}

void AntennaTableMenu::OpenLayout() {
  const std::string path =
      AskFileToOpen(window_, Cp1251FromUtf8("Открыть расположение"), Cp1251FromUtf8(kLayoutFilter));
  if (!path.empty()) layout_.Open(path);
}

void AntennaTableMenu::SaveLayout() {
  const std::string path = AskFileToSave(window_, Cp1251FromUtf8("Сохранить расположение"),
                                         Cp1251FromUtf8(kLayoutFilter), kLayoutSuffix);
  if (!path.empty()) layout_.SaveAs(path);
}

void AntennaTableMenu::CopyRows() { SetClipboardText(layout_.CopyText(SelectedRows(table_))); }

void AntennaTableMenu::PasteRows() { layout_.Paste(ClipboardUtf8()); }

void AntennaTableMenu::DeleteRows() { layout_.DeleteRows(SelectedRows(table_)); }

void AntennaTableMenu::Undo() { history_.Undo(); }

void AntennaTableMenu::Redo() { history_.Redo(); }

