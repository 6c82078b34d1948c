/*
 * Shows text in a top-left aligned QLabel that is also its only store: CaptionText reads back from
 * the widget what SetInitialCaption or SetCaption last put there.
 */
#include "ui/thilabel.h"

#include <QLabel>

#include "core/readers.h"
#include "ui/qt_text.h"

THILabel::THILabel(THIWin* parent) : label_(new QLabel(ParentWidget(parent))) {
  label_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  AttachWidget(label_);
}

void THILabel::SetInitialCaption(const TString& caption) { label_->setText(ToQString(caption)); }

TString THILabel::CaptionText() const { return FromQString(label_->text()); }

void THILabel::SetCaption(TData& data, uint16_t) {
  label_->setText(ToQString(ReadString(data, TLinkRec{})));
}
