#pragma once
// An event without arguments that other components may subscribe to; raising it
// does nothing when nobody listens.

#include <functional>
#include <vector>

namespace engine {

class Signal {
 public:
  using Handler = std::function<void()>;
  int subscribe(Handler h) {
    handlers_.push_back({next_id_, std::move(h)});
    return next_id_++;
  }
  void unsubscribe(int id) {
    std::erase_if(handlers_, [id](const auto& e) { return e.id == id; });
  }
  bool has_subscribers() const { return !handlers_.empty(); }
  void raise() const {
    if (!has_subscribers()) return;
    const auto copy = handlers_;  // a handler may unsubscribe itself
    for (const auto& e : copy) e.handler();
  }

 private:
  struct Entry {
    int id;
    Handler handler;
  };
  std::vector<Entry> handlers_;
  int next_id_ = 1;
};

}  // namespace engine
