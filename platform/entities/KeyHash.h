#pragma once

#include <cstddef>
#include <functional>
#include <tuple>
#include <utility>

namespace entities {

// Hash for entity-index keys: std::hash where it exists, plus pairs and
// tuples of hashable parts (a grid cell as std::pair<int, int>).
template <class T>
struct KeyHash : std::hash<T> {};

namespace detail {
inline std::size_t CombineHash(std::size_t seed, std::size_t value) noexcept {
  return seed ^ (value + 0x9E3779B97F4A7C15ull + (seed << 6) + (seed >> 2));
}
}  // namespace detail

template <class A, class B>
struct KeyHash<std::pair<A, B>> {
  std::size_t operator()(const std::pair<A, B>& key) const noexcept {
    return detail::CombineHash(KeyHash<A>{}(key.first), KeyHash<B>{}(key.second));
  }
};

template <class... Ts>
struct KeyHash<std::tuple<Ts...>> {
  std::size_t operator()(const std::tuple<Ts...>& key) const noexcept {
    return std::apply(
        [](const Ts&... parts) {
          std::size_t seed = 0;
          ((seed = detail::CombineHash(seed, KeyHash<Ts>{}(parts))), ...);
          return seed;
        },
        key);
  }
};

}  // namespace entities
