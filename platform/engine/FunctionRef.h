#pragma once

#include <memory>
#include <type_traits>
#include <utility>

namespace engine {

// A call to a callable that someone else keeps alive: two pointers, never an
// allocation. It binds only to a named callable, so the usual hold is a
// lambda in the caller's frame, routine frames included, passed down to work
// that ends before it (a nested routine the caller awaits).
template <class Signature>
class FunctionRef;

template <class R, class... Args>
class FunctionRef<R(Args...)> {
 public:
  FunctionRef() = default;
  template <class F, class = std::enable_if_t<!std::is_same_v<std::remove_cv_t<F>, FunctionRef> &&
                                              std::is_invocable_r_v<R, F&, Args...>>>
  FunctionRef(F& f) noexcept  // implicit: passed where a callable is asked for
      : object_(const_cast<void*>(static_cast<const void*>(std::addressof(f)))),
        call_([](void* o, Args... args) -> R { return (*static_cast<F*>(o))(std::forward<Args>(args)...); }) {}

  R operator()(Args... args) const { return call_(object_, std::forward<Args>(args)...); }
  explicit operator bool() const { return call_ != nullptr; }

 private:
  void* object_ = nullptr;
  R (*call_)(void*, Args...) = nullptr;
};

}  // namespace engine
