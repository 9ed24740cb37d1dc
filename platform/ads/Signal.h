#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace ads {

// A callback list of the SDK: subscribers run in the order they subscribed;
// one removed while the list runs is skipped from then on.
template <class... Args>
class Signal {
 public:
  using Token = int;
  Token Add(std::function<void(Args...)> handler) {
    entries_.push_back({++last_, std::make_shared<std::function<void(Args...)>>(std::move(handler))});
    return last_;
  }
  void Remove(Token token) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it)
      if (it->token == token) {
        *it->handler = nullptr;
        entries_.erase(it);
        return;
      }
  }
  bool empty() const { return entries_.empty(); }
  size_t size() const { return entries_.size(); }
  void Raise(Args... args) const {
    const std::vector<Entry> now = entries_;
    for (const Entry& entry : now)
      if (*entry.handler) (*entry.handler)(args...);
  }

 private:
  struct Entry {
    Token token;
    std::shared_ptr<std::function<void(Args...)>> handler;
  };
  std::vector<Entry> entries_;
  Token last_ = 0;
};

}  // namespace ads
