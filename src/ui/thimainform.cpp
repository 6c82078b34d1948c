/*
 * Ties the running of the network to one top-level window. The constructor registers Start as a
 * start handler; StartNetwork switches links on and runs that list, and Start fires StartEvent
 * before showing the window. A close request travels from the Qt widget to CloseRequested, which
 * asks CanClose, fires CloseEvent and then switches links off.
 */
#include "ui/thimainform.h"

#include <QApplication>
#include <QCloseEvent>
#include <QIcon>
#include <QWidget>

#include "core/readers.h"
#include "ui/qt_text.h"
#include "ui/resources.h"

namespace {
THIMainForm* current_main = nullptr;
constexpr int kBorderNone = 0;
constexpr int kBorderFixed = 1;
constexpr double kOpaque = 255.0;
}  // namespace

class MainWindowWidget final : public QWidget {
 public:
  explicit MainWindowWidget(THIMainForm* form) : form_(form) {}

 protected:
  void closeEvent(QCloseEvent* event) override {
    if (form_->CloseRequested()) event->accept();
    else event->ignore();
  }

 private:
  THIMainForm* form_;
};

THIMainForm::THIMainForm() {
  AttachWidget(new MainWindowWidget(this));
  current_main = this;
  AddStartHandler(&THIMainForm::Start, this);
}

THIMainForm::~THIMainForm() {
  // A form created later has already taken the pointer, and an older one must not clear it.
  if (current_main == this) current_main = nullptr;
}

THIMainForm* THIMainForm::Current() { return current_main; }

void THIMainForm::SetCaption(const TString& caption) {
  const QString text = ToQString(caption);
  Widget()->setWindowTitle(text);
  // Not the display name as well: Qt would append that to the title of every other window,
  // and each message box has a caption of its own.
  QApplication::setApplicationName(text);
}

void THIMainForm::SetBorderStyle(int style) {
  // Each call sets or clears both flags, so style 2 leaves neither and the frame is sizeable.
  Widget()->setWindowFlag(Qt::FramelessWindowHint, style == kBorderNone);
  Widget()->setWindowFlag(Qt::MSWindowsFixedSizeDialogHint, style == kBorderFixed);
}

void THIMainForm::SetIcon(const TString& resource) {
  const QIcon icon(ResourcePath(resource));
  Widget()->setWindowIcon(icon);
  QApplication::setWindowIcon(icon);
}

void THIMainForm::SetOpacity(uint8_t opacity) { Widget()->setWindowOpacity(opacity / kOpaque); }

void THIMainForm::StartNetwork() {
  EnableLinks();
  RunStartList();
}

int THIMainForm::RunMessageLoop() { return QApplication::exec(); }

void THIMainForm::Start(void* form) {
  auto* self = static_cast<THIMainForm*>(form);
  FireNull(self->StartEvent);
  if (self->Visible()) self->Widget()->show();
}

bool THIMainForm::CloseRequested() {
  if (ReadInteger(CanClose) != 0) return false;
  FireNull(CloseEvent);
  // Comes last, since CloseEvent still has to travel over the links.
  DisableLinks();
  return true;
}
