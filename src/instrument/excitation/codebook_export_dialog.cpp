/*
 * Puts a form together that asks which beams a codebook should hold and which folder it goes to.
 * The beam choice governs the angle rows: each change of it loads fresh values into the first row
 * and opens or closes the phi row. The widgets hold the only copy of the answers, so Range() and
 * Folder() have to be called while the dialog still exists. Nothing is written here; the caller
 * acts on the accepted signal.
 */
#include "instrument/excitation/codebook_export_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/cp1251.h"
#include "ui/file_dialogs.h"

namespace {

QDoubleSpinBox* Degrees(const char* name, double lowest, double highest, double value) {
  auto* field = new QDoubleSpinBox;
  field->setObjectName(name);
  field->setRange(lowest, highest);
  field->setDecimals(3);
  // The range has to be set before the value: a new spin box ends at 99.99, so the 359 and 355
  // asked for below would be cut to that.
  field->setValue(value);
  return field;
}

// Takes exactly three fields, matching the three words. The labels and fields have no parent yet;
// they get one when the form takes the row in.
QHBoxLayout* RangeRow(QDoubleSpinBox* const (&fields)[3]) {
  auto* row = new QHBoxLayout;
  const char* words[] = {"от", "до", "шаг"};
  for (int k = 0; k < 3; ++k) {
    row->addWidget(new QLabel(QString::fromUtf8(words[k])));
    row->addWidget(fields[k]);
  }
  return row;
}

}  // namespace

CodebookExportDialog::CodebookExportDialog(QWidget* parent) : QDialog(parent) {
  setObjectName("codebookExportDialog");
  setWindowTitle(QStringLiteral("Записать кодовую книгу"));
  kind_ = new QComboBox;
  kind_->setObjectName("codebookBeamsChoice");
  kind_->addItem(QStringLiteral("в плоскости решётки (направления)"));
  kind_->addItem(QStringLiteral("над плоскостью (θ от нормали, φ от оси X)"));
  first_[0] = Degrees("codebookFirstFrom", -360, 360, 0);
  // The upper end reaches 720 so that a range can run past the full turn without wrapping, such as
  // from 350 to 370.
  first_[1] = Degrees("codebookFirstTo", -360, 720, 359);
  // The least step is the smallest that three decimals can show, so a zero step cannot be entered.
  first_[2] = Degrees("codebookFirstStep", 0.001, 360, 1);
  second_[0] = Degrees("codebookPhiFrom", -360, 360, 0);
  second_[1] = Degrees("codebookPhiTo", -360, 720, 355);
  second_[2] = Degrees("codebookPhiStep", 0.001, 360, 5);
  folder_ = new QLineEdit;
  folder_->setObjectName("codebookFolderField");
  auto* browse = new QPushButton(QStringLiteral("Папка…"));
  auto* folder_row = new QHBoxLayout;
  folder_row->addWidget(folder_, 1);
  folder_row->addWidget(browse);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Записать"));
  buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Отмена"));

  auto* form = new QFormLayout(this);
  form->addRow(QStringLiteral("Лучи:"), kind_);
  form->addRow(QStringLiteral("Направление или θ, °:"), RangeRow(first_));
  form->addRow(QStringLiteral("φ, °:"), RangeRow(second_));
  form->addRow(QStringLiteral("Папка:"), folder_row);
  form->addRow(new QLabel(QStringLiteral("Файлы прежней кодовой книги в папке будут заменены целиком.")));
  form->addRow(buttons);

  QObject::connect(kind_, &QComboBox::currentIndexChanged, this, [this] { ShowChoice(); });
  QObject::connect(browse, &QPushButton::clicked, this, [this] { AskFolder(); });
  // Ok with a blank folder does nothing and leaves the dialog open.
  QObject::connect(buttons, &QDialogButtonBox::accepted, this, [this] {
    if (!folder_->text().trimmed().isEmpty()) accept();
  });
  QObject::connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // The combo box took index 0 when its first item was added, before the signal was connected, so
  // the starting state has to be applied by hand.
  ShowChoice();
}

// Above the plane theta starts at the normal and goes no further than the plane.
void CodebookExportDialog::ShowChoice() {
  // Index 1 is the second item added in the constructor; Range() makes the same test, so the item
  // order must stay in step with both.
  const bool space = kind_->currentIndex() == 1;
  for (QDoubleSpinBox* field : second_) field->setEnabled(space);
  if (space) {
    // Switching the kind replaces whatever was typed in this row, since a direction and a theta
    // share the same three fields.
    first_[0]->setValue(0);
    first_[1]->setValue(60);
    first_[2]->setValue(5);
  } else {
    first_[0]->setValue(0);
    first_[1]->setValue(359);
    first_[2]->setValue(1);
  }
}

void CodebookExportDialog::AskFolder() {
  // The leading :: picks the free function; without it the call would look up this method. An
  // empty answer leaves the field as it was.
  const std::string folder = ::AskFolder(this, Cp1251FromUtf8("Папка кодовой книги"));
  if (!folder.empty()) folder_->setText(QFile::decodeName(folder.c_str()));
}

CodebookBeamRange CodebookExportDialog::Range() const {
  CodebookBeamRange range;
  range.Setting = kind_->currentIndex() == 1 ? BeamSetting::Space : BeamSetting::Plane;
  range.From = first_[0]->value();
  range.To = first_[1]->value();
  range.Step = first_[2]->value();
  // The phi values are read for both kinds, even while their fields are disabled; Setting tells
  // which kind was chosen.
  range.PhiFrom = second_[0]->value();
  range.PhiTo = second_[1]->value();
  range.PhiStep = second_[2]->value();
  return range;
}

std::string CodebookExportDialog::Folder() const {
  // Trimmed the same way as in the Ok test, so the folder is not empty once the dialog was
  // accepted.
  return folder_->text().trimmed().toStdString();
}
