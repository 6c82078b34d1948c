#include "instrument/frame/guide_window.h"

#include <QFile>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <QWidget>

#include "instrument/frame/close_on_escape.h"
#include "instrument/frame/window_placement.h"

// Outside any namespace: the macro declares the resource's initialiser where it stands. The
// guide is built into a static library, whose resource the linker keeps only when it is named.
static void RegisterGuide() { Q_INIT_RESOURCE(guide); }

namespace {
constexpr int kMinimumWidth = 480;
constexpr int kMinimumHeight = 300;
}  // namespace

GuideWindow::GuideWindow(QWidget& main_window) {
  window_ = std::make_unique<QWidget>(&main_window, Qt::Window);
  window_->setObjectName("guideWindow");
  window_->setWindowTitle(QStringLiteral("Руководство Tornavex"));
  window_->setMinimumSize(kMinimumWidth, kMinimumHeight);
  text_ = new QTextBrowser;
  text_->setObjectName("guideText");
  text_->setOpenExternalLinks(false);
  RegisterGuide();
  QFile guide(QStringLiteral(":/guide/guide.md"));
  if (guide.open(QIODevice::ReadOnly)) text_->setMarkdown(QString::fromUtf8(guide.readAll()));
  auto* layout = new QVBoxLayout(window_.get());
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(text_);
  CloseOnEscape(*window_);
  placement_ = new WindowPlacement(*window_, main_window);
}

GuideWindow::~GuideWindow() = default;

void GuideWindow::Show() { placement_->Show(); }
