/*
 * Sets minimum widths from the fields' present size hints, so it has to run after the lists and
 * ranges are filled: entries added later do not raise the minimum.
 */
#include "instrument/frame/whole_fields.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QFormLayout>
#include <QWidget>

void KeepFieldsWhole(QWidget* root) {
  for (QComboBox* combo : root->findChildren<QComboBox*>()) {
    combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    combo->setMinimumWidth(combo->sizeHint().width());
  }
  for (QAbstractSpinBox* spin : root->findChildren<QAbstractSpinBox*>()) spin->setMinimumWidth(spin->sizeHint().width());
  for (QFormLayout* form : root->findChildren<QFormLayout*>())
    if (form->rowWrapPolicy() == QFormLayout::DontWrapRows) form->setRowWrapPolicy(QFormLayout::WrapLongRows);
}
