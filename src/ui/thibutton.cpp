/*
 * Passes a Qt click on to the Clicked link, with Data as it stands at that moment.
 */
#include "ui/thibutton.h"

#include <QPushButton>

#include "ui/qt_text.h"

THIButton::THIButton(THIWin* parent) : button_(new QPushButton(ParentWidget(parent))) {
  AttachWidget(button_);
  QObject::connect(button_, &QPushButton::clicked, button_, [this] { FireCopy(Clicked, Data); });
}

void THIButton::SetCaption(const TString& caption) { button_->setText(ToQString(caption)); }
