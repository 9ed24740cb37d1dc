#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <utility>
#include <vector>

// A stack of idle objects of one type. Get hands out the most recently
// pooled object, or a new one from the create function when none is idle;
// Pool runs the reset action and keeps the object for the next Get. The pool
// owns only its idle objects, has no bound and does not notice an object
// returned twice. It keeps room for every object it made, so taking one
// back allocates nothing.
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
    for (int32_t i = 0; i < amount; ++i) {
      pool.push_back(createFunc());
      ++made;
    }
  }

  // Not reset on the way out.
  T Get() {
    if (pool.empty()) {
      T obj = createFunc();
      // Room for its return is taken now, while the making allocates anyway.
      if (++made > pool.capacity()) pool.reserve(std::max(made, 2 * pool.capacity()));
      return obj;
    }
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
  size_t made = 0;  // objects the create function made for this pool
  CreateFunc createFunc;
  ResetFunc resetFunc;
};
