// One computation at a time away from the user-interface thread. Starting another drops the
// one under way: its stop token is asked to stop and its result is never delivered. Results
// come back to the context's thread through its event loop, so the window that asked for them
// is never entered from the worker.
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
  ~BackgroundWork() { Stop(); }
  BackgroundWork(const BackgroundWork&) = delete;
  BackgroundWork& operator=(const BackgroundWork&) = delete;

  // `work` runs on a worker; `done` with its result on the context's thread, unless a newer
  // start or Stop came first.
  template <class Result>
  void Start(std::function<Result(std::stop_token)> work, std::function<void(Result)> done) {
    Stop();
    const uint64_t generation = ++state_->Generation;
    state_->Running = true;
    worker_ = std::jthread([state = state_, generation, work = std::move(work),
                            done = std::move(done), context = context_](std::stop_token stop) mutable {
      auto result = std::make_shared<Result>(work(stop));
      if (stop.stop_requested()) return;
      QMetaObject::invokeMethod(
          context,
          [state, generation, result, done = std::move(done)] {
            // Read and written on the context's thread only.
            if (generation != state->Generation) return;
            state->Running = false;
            done(std::move(*result));
          },
          Qt::QueuedConnection);
    });
  }
  // Asks the worker to stop and waits for it; nothing it computed is delivered.
  void Stop() {
    ++state_->Generation;
    state_->Running = false;
    if (worker_.joinable()) {
      worker_.request_stop();
      worker_.join();
    }
  }
  bool Running() const { return state_->Running; }

 private:
  struct State {
    uint64_t Generation = 0;
    bool Running = false;
  };
  QObject* context_;
  std::shared_ptr<State> state_ = std::make_shared<State>();
  std::jthread worker_;
};
