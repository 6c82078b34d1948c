// "Записать кодовую книгу": which beams (in the array's plane from..to by a step, or above it
// theta and phi each from..to by a step, theta from the normal) and the folder the set goes to.
#pragma once

#include <QDialog>
#include <string>

#include "analysis/figures/model_codebook.h"

class QComboBox;
class QDoubleSpinBox;
class QLineEdit;

class CodebookExportDialog final : public QDialog {
 public:
  explicit CodebookExportDialog(QWidget* parent);

  CodebookBeamRange Range() const;
  // UTF-8; empty when none was given.
  std::string Folder() const;

 private:
  void ShowChoice();
  void AskFolder();

  QComboBox* kind_ = nullptr;
  QDoubleSpinBox* first_[3] = {};   // directions, or theta: from, to, step
  QDoubleSpinBox* second_[3] = {};  // phi: from, to, step
  QLineEdit* folder_ = nullptr;
};
