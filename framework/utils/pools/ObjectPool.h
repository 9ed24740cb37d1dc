#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <utility>
#include <vector>

// A stack of idle objects of one type. Get hands out the most recently
// pooled object, or a new one from the create function when none is idle;
// Pool runs the reset action and keeps the object for the next Get. The pool
// owns only its idle objects, has no bound and does not notice an object
// returned twice.
template <class T>
class ObjectPool {
 public:
  using CreateFunc = std::function<T()>;
  using ResetFunc = std::function<void(T&)>;

  explicit ObjectPool(CreateFunc createFunc, ResetFunc resetFunc = {})
      : createFunc(std::move(createFunc)), resetFunc(std::move(resetFunc)) {
    if (!this->createFunc) throw std::invalid_argument("An object pool needs a create function");
  }

  // Makes `amount` objects ahead of need, without resetting them.
  void Warm(int32_t amount) {
    for (int32_t i = 0; i < amount; ++i) pool.push_back(createFunc());
  }

  // Not reset on the way out.
  T Get() {
    if (pool.empty()) return createFunc();
    T obj = std::move(pool.back());
    pool.pop_back();
    return obj;
  }

  void Pool(T obj) {
    if (resetFunc) resetFunc(obj);
    pool.push_back(std::move(obj));
  }

  // Idle objects waiting in the pool.
  size_t Count() const { return pool.size(); }

 private:
  std::vector<T> pool;
  CreateFunc createFunc;
  ResetFunc resetFunc;
};
