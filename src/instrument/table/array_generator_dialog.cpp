#include "instrument/table/array_generator_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
std::string Typed(const QLineEdit* field) { return field->text().toStdString(); }
}  // namespace

ArrayGeneratorDialog::ArrayGeneratorDialog(QWidget* parent) : QDialog(parent) {
  setObjectName("arrayGeneratorDialog");
  setWindowTitle("Добавить решётку");
  setWindowModality(Qt::WindowModal);

  line_choice_ = new QRadioButton("Линия вдоль оси X");
  line_choice_->setObjectName("lineChoice");
  grid_choice_ = new QRadioButton("Прямоугольная решётка");
  grid_choice_->setObjectName("gridChoice");
  line_choice_->setChecked(true);
  connect(line_choice_, &QRadioButton::toggled, this, [this] { ShowShape(); });

  form_ = new QFormLayout;
  count_field_ = AddField("countField", "Число антенн:", "8");
  rows_field_ = AddField("rowsField", "Строк (по Y):", "4");
  columns_field_ = AddField("columnsField", "Столбцов (по X):", "4");
  spacing_x_field_ = AddField("spacingXField", "Шаг dx, λ:", "0.5");
  spacing_y_field_ = AddField("spacingYField", "Шаг dy, λ:", "0.5");

  refusal_ = new QLabel;
  refusal_->setObjectName("refusalText");
  refusal_->setWordWrap(true);
  refusal_->setStyleSheet("color: #b00000");
  // Room for two lines of a refusal kept from the start, so nothing moves when one is shown.
  refusal_->setMinimumHeight(2 * refusal_->fontMetrics().lineSpacing());
  refusal_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  auto* buttons = new QDialogButtonBox;
  QPushButton* ok = buttons->addButton("OK", QDialogButtonBox::AcceptRole);
  ok->setObjectName("okButton");
  buttons->addButton("Отмена", QDialogButtonBox::RejectRole)->setObjectName("cancelButton");
  connect(buttons, &QDialogButtonBox::accepted, this, &ArrayGeneratorDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &ArrayGeneratorDialog::reject);

  auto* layout = new QVBoxLayout(this);
  // As wide as their texts: a radio button answers clicks on its circle and text only.
  layout->addWidget(line_choice_, 0, Qt::AlignLeft);
  layout->addWidget(grid_choice_, 0, Qt::AlignLeft);
  layout->addLayout(form_);
  layout->addWidget(
      new QLabel("Центр решётки — в начале координат, фаза 0.\n"
                 "Антенны добавляются в конец таблицы."));
  layout->addWidget(refusal_);
  layout->addWidget(buttons);
  // Only a button already inside the dialog stays its default (Enter) when the focus moves.
  ok->setDefault(true);
  ShowShape();
  // One size for both shapes: the fields keep their places under the pointer.
  setFixedSize(sizeHint().expandedTo(QSize(360, 0)));
}

QLineEdit* ArrayGeneratorDialog::AddField(const char* name, const char* caption, const char* text) {
  auto* field = new QLineEdit(text);
  field->setObjectName(name);
  form_->addRow(caption, field);
  return field;
}

// The fields of the other shape stay where they are, disabled: what can be typed is what counts.
void ArrayGeneratorDialog::ShowShape() {
  const bool line = line_choice_->isChecked();
  for (QLineEdit* field : {count_field_}) {
    field->setEnabled(line);
    form_->labelForField(field)->setEnabled(line);
  }
  for (QLineEdit* field : {rows_field_, columns_field_, spacing_y_field_}) {
    field->setEnabled(!line);
    form_->labelForField(field)->setEnabled(!line);
  }
  refusal_->clear();
}

void ArrayGeneratorDialog::Open(TData&) {
  refusal_->clear();
  open();
  (line_choice_->isChecked() ? count_field_ : rows_field_)->setFocus();
}

void ArrayGeneratorDialog::accept() {
  const ArraySizeReading reading =
      line_choice_->isChecked() ? ReadLineSize(Typed(count_field_), Typed(spacing_x_field_))
                                : ReadGridSize(Typed(rows_field_), Typed(columns_field_),
                                               Typed(spacing_x_field_), Typed(spacing_y_field_));
  if (!reading.Size) {
    refusal_->setText(QString::fromStdString(reading.Refusal));
    return;
  }
  size_ = *reading.Size;
  refusal_->clear();
  QDialog::accept();
  FireNull(Accepted);
}

void ArrayGeneratorDialog::Rows(TData& data) { SetInteger(data, size_.Rows); }
void ArrayGeneratorDialog::Columns(TData& data) { SetInteger(data, size_.Columns); }
void ArrayGeneratorDialog::SpacingX(TData& data) { SetReal(data, size_.SpacingX); }
void ArrayGeneratorDialog::SpacingY(TData& data) { SetReal(data, size_.SpacingY); }
