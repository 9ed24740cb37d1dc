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
  // Runs the subscribers of the moment it starts. The outermost raise lists
  // them in room the signal keeps; one raised again from a handler takes a
  // list of its own.
  void Raise(Args... args) const {
    std::vector<Entry> nested;
    std::vector<Entry>& now = raising_ ? nested : snapshot_;
    struct Done {
      std::vector<Entry>& now;
      bool& raising;
      bool outermost;
      ~Done() {
        now.clear();  // the handlers removed meanwhile go now, not at the next raise
        if (outermost) raising = false;
      }
    } done{now, raising_, !raising_};
    raising_ = true;
    now.assign(entries_.begin(), entries_.end());
    for (const Entry& entry : now)
      if (*entry.handler) (*entry.handler)(args...);
  }

 private:
  struct Entry {
    Token token;
    std::shared_ptr<std::function<void(Args...)>> handler;
  };
  std::vector<Entry> entries_;
  mutable std::vector<Entry> snapshot_;
  mutable bool raising_ = false;
  Token last_ = 0;
};

}  // namespace ads
