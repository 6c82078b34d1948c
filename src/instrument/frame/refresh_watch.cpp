/*
 * Turns the table's signals, the array model's notices and the plot's paint events into one queued
 * refresh. The three sources meet in Schedule, whose flag folds a burst of requests into a single
 * call from the event loop. The object is a child of the window it refreshes, so it goes when the
 * window does.
 */
#include "instrument/frame/refresh_watch.h"

#include <QAbstractItemModel>
#include <QEvent>
#include <QWidget>

#include "analysis/array/array_model.h"

RefreshWatch::RefreshWatch(QWidget& window, QWidget& plot, QAbstractItemModel* table,
                           std::function<void()> refresh, std::function<void()> table_changed)
    : QObject(&window), refresh_(std::move(refresh)), table_changed_(std::move(table_changed)) {
  plot.installEventFilter(this);
  if (table == nullptr) return;
  const auto changed = [this] {
    if (table_changed_) table_changed_();
    Schedule();
  };
  QObject::connect(table, &QAbstractItemModel::rowsInserted, this, changed);
  QObject::connect(table, &QAbstractItemModel::rowsRemoved, this, changed);
  QObject::connect(table, &QAbstractItemModel::modelReset, this, changed);
  QObject::connect(table, &QAbstractItemModel::dataChanged, this, changed);
}

RefreshWatch::~RefreshWatch() {
  if (model_ != nullptr) model_->Unsubscribe(subscription_);
}

void RefreshWatch::Follow(ArrayModel& model) {
  model_ = &model;
  subscription_ = model.Subscribe([this] { Schedule(); });
}

void RefreshWatch::Schedule() {
  if (queued_) return;
  queued_ = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        // Cleared before the refresh runs, so that a change made during it queues another refresh
        // instead of being lost.
        queued_ = false;
        refresh_();
      },
      Qt::QueuedConnection);
}

bool RefreshWatch::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Paint) Schedule();
  return QObject::eventFilter(watched, event);
}
