/*
 * Shows a pixmap from the resources in a top-left aligned QLabel; a later SetBitmap call replaces
 * the picture.
 */
#include "ui/thiimage.h"

#include <QLabel>
#include <QPixmap>

#include "ui/resources.h"

THIImage::THIImage(THIWin* parent) : picture_(new QLabel(ParentWidget(parent))) {
  picture_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  AttachWidget(picture_);
}

void THIImage::SetBitmap(const TString& resource) {
  picture_->setPixmap(QPixmap(ResourcePath(resource)));
}
