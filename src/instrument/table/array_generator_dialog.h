// The generator dialog ("Добавить решётку"): a line or a rectangular grid, its counts and
// spacings. It checks what was typed and refuses bad values with a text, then offers the
// accepted size through value points to the generator's network.
#pragma once

#include <QDialog>

#include "core/links.h"
#include "instrument/table/array_size.h"

class QFormLayout;
class QLabel;
class QLineEdit;
class QRadioButton;

class ArrayGeneratorDialog final : public QDialog {
 public:
  explicit ArrayGeneratorDialog(QWidget* parent);

  // Method point: opens the dialog (window-modal, so the call returns at once).
  void Open(TData& data);
  // Value points: the accepted size.
  void Rows(TData& data);
  void Columns(TData& data);
  void SpacingX(TData& data);
  void SpacingY(TData& data);
  // Event point: fired with null after OK was accepted and the dialog closed.
  TLinkRec Accepted;

  // OK: the texts are checked; refused ones leave the dialog open with the reason.
  void accept() override;

 private:
  void ShowShape();
  QLineEdit* AddField(const char* name, const char* caption, const char* text);

  QFormLayout* form_;
  QRadioButton* line_choice_;
  QRadioButton* grid_choice_;
  QLineEdit* count_field_;
  QLineEdit* rows_field_;
  QLineEdit* columns_field_;
  QLineEdit* spacing_x_field_;
  QLineEdit* spacing_y_field_;
  QLabel* refusal_;
  ArraySize size_;
};
