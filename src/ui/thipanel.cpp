/*
 * A bare QFrame that serves as parent for other elements.
 */
#include "ui/thipanel.h"

#include <QFrame>

THIPanel::THIPanel(THIWin* parent) { AttachWidget(new QFrame(ParentWidget(parent))); }
