#pragma once

#include <cstring>
#include <memory>
#include <type_traits>
#include <utility>

namespace engine {

// A callable with identity. Two delegates are equal when they bind the same
// member function to the same object (or carry the same explicit key), so a
// listener can be removed with a freshly made delegate. Copying never
// allocates, which keeps per-frame listener passes allocation-free.
template <class Signature>
class Delegate;

template <class... Args>
class Delegate<void(Args...)> {
 public:
  Delegate() = default;

  // Binds obj->method.
  template <class T, class M>
  requires std::is_member_function_pointer_v<M> Delegate(T* obj, M method) : target_(obj) {
    static_assert(sizeof(M) <= sizeof(method_));
    std::memcpy(method_, &method, sizeof(M));
    invoke_ = [](const Delegate& d, Args... args) {
      M m;
      std::memcpy(&m, d.method_, sizeof(M));
      (static_cast<T*>(d.target_)->*m)(std::forward<Args>(args)...);
    };
  }

  // Wraps any callable; `key` is its identity (two delegates with the same key
  // are the same listener). Without a key every wrapper is distinct.
  template <class F>
  requires(!std::is_same_v<std::decay_t<F>, Delegate> && std::is_invocable_v<F&, Args...>) static Delegate
      From(F&& f, const void* key = nullptr) {
    Delegate d;
    auto holder = std::make_shared<std::decay_t<F>>(std::forward<F>(f));
    d.target_ = key ? const_cast<void*>(key) : static_cast<void*>(holder.get());
    d.holder_ = std::move(holder);
    d.invoke_ = [](const Delegate& self, Args... args) {
      (*static_cast<std::decay_t<F>*>(self.holder_.get()))(std::forward<Args>(args)...);
    };
    return d;
  }

  void operator()(Args... args) const { invoke_(*this, std::forward<Args>(args)...); }
  explicit operator bool() const { return invoke_ != nullptr; }

  bool operator==(const Delegate& o) const {
    return target_ == o.target_ && std::memcmp(method_, o.method_, sizeof(method_)) == 0;
  }

 private:
  void* target_ = nullptr;
  alignas(void*) unsigned char method_[2 * sizeof(void*)] = {};
  std::shared_ptr<void> holder_;
  void (*invoke_)(const Delegate&, Args...) = nullptr;
};

using Action = Delegate<void()>;

}  // namespace engine
