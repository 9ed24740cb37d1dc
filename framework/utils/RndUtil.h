#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/engine/Engine.h"

// Uniform picks with the engine's generator, so a seeded scope fixes them.
class RndUtil {
 public:
  // The element at a drawn position of the collection's order (an array,
  // list or set); an empty collection is std::out_of_range.
  template <class Collection>
  static decltype(auto) RandomElement(Collection& collection) {
    const size_t index = DrawIndex(std::size(collection));
    return *std::next(std::begin(collection), static_cast<std::ptrdiff_t>(index));
  }

  // Removes the element at a drawn index and returns it; an empty list is
  // std::out_of_range.
  template <class T>
  static T RandomPop(std::vector<T>& list) {
    const size_t index = DrawIndex(list.size());
    T element = std::move(list[index]);
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
    return element;
  }

 private:
  static size_t DrawIndex(size_t count) {
    if (count == 0) throw std::out_of_range("RndUtil: the collection is empty");
    return static_cast<size_t>(engine::Engine::Current().random().Range(0, static_cast<int32_t>(count)));
  }
};
