// A list of (handler, object) pairs called in registration order.
#pragma once

#include <vector>

class TEvents {
 public:
  using Handler = void (*)(void* object, void* argument);

  void AddHandler(Handler handler, void* object) { pairs_.push_back({handler, object}); }

  // Only the handler is compared; the last pair takes the freed place.
  void RemoveHandler(Handler handler) {
    for (size_t i = 0; i < pairs_.size(); ++i) {
      if (pairs_[i].handler == handler) {
        pairs_[i] = pairs_.back();
        pairs_.pop_back();
        return;
      }
    }
  }

  void FireAll(void* argument) const {
    for (size_t i = 0; i < pairs_.size(); ++i) pairs_[i].handler(pairs_[i].object, argument);
  }

  size_t Count() const { return pairs_.size(); }

 private:
  struct Pair {
    Handler handler;
    void* object;
  };
  std::vector<Pair> pairs_;
};
