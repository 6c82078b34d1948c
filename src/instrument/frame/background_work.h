// One computation at a time away from the user-interface thread, and never a wait for one.
// Starting another while one runs asks the running one to stop and keeps the new one pending:
// it starts as soon as the worker is free, and only the newest pending one does. A result comes
// back to the context's thread through its event loop, and only the newest start's result is
// delivered, so the window that asked is never entered from the worker nor shown an old answer.
#pragma once

#include <QObject>
#include <cstdint>
#include <functional>
#include <memory>
#include <stop_token>
#include <thread>

class BackgroundWork {
 public:
  // The context must outlive this.
  explicit BackgroundWork(QObject& context) : context_(&context) {}
  ~BackgroundWork() {
    Stop();
    state_->Alive = false;  // a result already on its way finds nobody
  }
  BackgroundWork(const BackgroundWork&) = delete;
  BackgroundWork& operator=(const BackgroundWork&) = delete;

  // `work` runs on a worker; `done` with its result on the context's thread, unless a newer
  // start or Stop came first. Returns at once, whatever runs.
  template <class Result>
  void Start(std::function<Result(std::stop_token)> work, std::function<void(Result)> done) {
    const uint64_t generation = ++state_->Generation;
    state_->Running = true;
    state_->Pending = [state = state_, context = context_, generation, work = std::move(work),
                       done = std::move(done)]() mutable {
      state->Worker = std::jthread([state, context, generation, work = std::move(work),
                                    done = std::move(done)](std::stop_token stop) mutable {
        auto result = std::make_shared<Result>(work(stop));
        QMetaObject::invokeMethod(
            context,
            [state, generation, result, done = std::move(done)] {
              // Read and written on the context's thread only.
              if (!state->Alive) return;
              Next(*state);
              if (generation != state->Generation) return;
              state->Running = false;
              done(std::move(*result));
            },
            Qt::QueuedConnection);
      });
    };
    if (state_->Worker.joinable()) {
      state_->Worker.request_stop();  // it hands over to the pending one when it ends
      return;
    }
    Next(*state_);
  }
  // Asks the worker to stop and waits for it; nothing it computed is delivered, nothing
  // pending starts.
  void Stop() {
    ++state_->Generation;
    state_->Running = false;
    state_->Pending = nullptr;
    if (state_->Worker.joinable()) {
      state_->Worker.request_stop();
      state_->Worker.join();
    }
  }
  bool Running() const { return state_->Running; }

 private:
  struct State {
    uint64_t Generation = 0;
    bool Running = false;
    bool Alive = true;
    std::function<void()> Pending;  // holds the state: cleared by Stop, so no cycle outlives this
    std::jthread Worker;
  };
  // The worker has handed over its result (or there was none): it is joined at once, being at
  // its end, and the newest pending start takes its place.
  static void Next(State& state) {
    if (state.Worker.joinable()) state.Worker.join();
    if (!state.Pending) return;
    std::function<void()> start = std::move(state.Pending);
    state.Pending = nullptr;
    start();
  }

  QObject* context_;
  std::shared_ptr<State> state_ = std::make_shared<State>();
};
