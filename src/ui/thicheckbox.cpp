/*
 * Ties a Qt check box to the Toggled link and lets its state be read as 1 or 0.
 */
#include "ui/thicheckbox.h"

#include <QCheckBox>

#include "ui/qt_text.h"

THICheckBox::THICheckBox(THIWin* parent) : box_(new QCheckBox(ParentWidget(parent))) {
  AttachWidget(box_);
  // Qt sends clicked only for user action, not for setChecked, so SetInitialChecked fires nothing.
  QObject::connect(box_, &QCheckBox::clicked, box_,
                   [this](bool checked) { FireInteger(Toggled, checked ? 1 : 0); });
}

void THICheckBox::SetCaption(const TString& caption) { box_->setText(ToQString(caption)); }

void THICheckBox::SetInitialChecked(bool checked) { box_->setChecked(checked); }

void THICheckBox::Checked(TData& data, uint16_t) { SetInteger(data, box_->isChecked() ? 1 : 0); }
