/*
 * Keeps a list of panes beside a tab widget in one window and tells a pane when it comes into
 * view. AddPane appends to the list and to the tabs alike, so a tab's index is also its index in
 * the list, and the tab signal relies on that. Show picks the tab, lets the placement open or
 * raise the window, and runs the pane's callback itself where the tab signal would not.
 */
#include "instrument/frame/workbench.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include "instrument/frame/close_on_escape.h"
#include "instrument/frame/window_placement.h"

namespace {

// Small enough to stand beside the main window on a 1366-pixel screen and to fit a 1366 x 768
// screen at twice the scale; the panes scroll inside.
constexpr int kMinimumWidth = 560;
constexpr int kMinimumHeight = 300;
constexpr int kNoteMs = 8000;

}  // namespace

Workbench::Workbench(QWidget& main_window) : main_window_(main_window) {
  window_ = std::make_unique<QWidget>(&main_window, Qt::Window);
  window_->setObjectName("workbench");
  window_->setWindowTitle(QStringLiteral("Инструмент Tornavex"));
  window_->setMinimumSize(kMinimumWidth, kMinimumHeight);
  tabs_ = new QTabWidget;
  tabs_->setObjectName("workbenchTabs");
  tabs_->setUsesScrollButtons(false);
  tabs_->setDocumentMode(true);
  status_ = new QLabel;
  status_->setObjectName("workbenchStatus");
  status_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  auto* layout = new QVBoxLayout(window_.get());
  layout->setContentsMargins(4, 4, 4, 4);
  layout->addWidget(tabs_, 1);
  layout->addWidget(status_);
  placement_ = new WindowPlacement(*window_, main_window);
  note_timer_ = new QTimer(window_.get());
  note_timer_->setSingleShot(true);
  QObject::connect(note_timer_, &QTimer::timeout, status_, [this] { status_->clear(); });
  QObject::connect(tabs_, &QTabWidget::currentChanged, window_.get(), [this](int index) {
    // The index is -1 when there is no current tab, and a pane may have been added with an empty
    // callback.
    if (index >= 0 && index < static_cast<int>(panes_.size()) && panes_[index].Shown) panes_[index].Shown();
  });
  CloseOnEscape(*window_);
}

// Defaulted here, where QWidget is a complete type, as the unique pointer to the window needs.
Workbench::~Workbench() = default;

void Workbench::AddPane(Pane pane, QWidget* content, const QString& caption, std::function<void()> shown) {
  auto* scroll = new QScrollArea;
  scroll->setWidget(content);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  // Listed before its tab is added: the first tab becomes current at once, and the signal then
  // looks the pane up in this list.
  panes_.push_back({pane, content, scroll, std::move(shown)});
  tabs_->addTab(scroll, caption);
}

const Workbench::Entry* Workbench::Find(Pane pane) const {
  for (const Entry& entry : panes_)
    if (entry.Which == pane) return &entry;
  return nullptr;
}

QWidget* Workbench::Content(Pane pane) const {
  const Entry* entry = Find(pane);
  return entry != nullptr ? entry->Content : nullptr;
}

void Workbench::Show(Pane pane) {
  const Entry* entry = Find(pane);
  if (entry == nullptr) return;
  // Both are read before the calls below change them. In an open window a change of tab leaves the
  // callback to the tab signal; a window opening on another tab runs it twice, by the signal and
  // again once shown, so a callback has to bear repetition.
  const bool opening = !window_->isVisible();
  const bool switching = tabs_->currentWidget() != entry->Scroll;
  tabs_->setCurrentWidget(entry->Scroll);
  placement_->Show();
  // A tab already in front is shown again: it reads what changed meanwhile.
  if ((opening || !switching) && entry->Shown) entry->Shown();
}

bool Workbench::Showing(Pane pane) const {
  const Entry* entry = Find(pane);
  return entry != nullptr && window_->isVisible() && tabs_->currentWidget() == entry->Scroll;
}

void Workbench::Note(const QString& text) {
  status_->setText(text);
  // Starting a running timer begins its time anew, so a note that replaces another still gets its
  // full eight seconds.
  note_timer_->start(kNoteMs);
}

QString Workbench::StatusText() const { return status_->text(); }
