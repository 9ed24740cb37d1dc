#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <type_traits>
#include <utility>
#include <vector>

#include "framework/utils/RandomUtils.h"
#include "platform/engine/Engine.h"

// Counters in dictionaries, weighted choices with the engine's generator (so
// a seeded scope fixes them), a uniformly drawn key with the shared generator
// of RandomUtils, and copying into a caller's buffer. Dictionaries are walked
// in their own order: insertion order for OrderedMap.
class DictionaryExtensions {
 public:
  // dict[key] = its present value + value, or value when absent.
  template <class Map, class Key, class Value>
  static void AddOrIncrease(Map& dict, const Key& key, Value value) {
    auto it = dict.find(key);
    if (it != dict.end()) {
      it->second += value;
    } else {
      dict.insert_or_assign(key, value);
    }
  }

  // A key chosen by weight: with float weights r is drawn in [0, total], with
  // integer weights in [0, total); the first key whose running sum exceeds r,
  // else the last key; the key type's default for an empty dictionary.
  template <class Map>
  static auto GetWeightedRandom(const Map& dict);

  // An element chosen by weight; weightFunc receives the index and is called
  // twice per index, so it must answer the same both times. The element
  // type's default for an empty list.
  template <class List, class WeightFunc>
  static auto GetWeightedRandom(const List& list, WeightFunc weightFunc);

  // The key at a position drawn with RandomUtils::Int; default for none.
  template <class Map>
  static auto RandomKey(const Map& dict) {
    using Key = std::remove_cvref_t<decltype(std::begin(dict)->first)>;
    const int32_t n = RandomUtils::Int(0, static_cast<int32_t>(std::size(dict)));
    int32_t i = 0;
    for (const auto& entry : dict) {
      if (i++ == n) return Key(entry.first);
    }
    return Key{};
  }

  // Appends every element, in order, to the end of `buffer` (not cleared
  // first) and returns it; lets per-frame code reuse one list.
  template <class Collection, class T>
  static std::vector<T>& ToList(const Collection& collection, std::vector<T>& buffer) {
    for (const auto& element : collection) buffer.push_back(element);
    return buffer;
  }
};

template <class Map>
auto DictionaryExtensions::GetWeightedRandom(const Map& dict) {
  engine::Random& random = engine::Engine::Current().random();
  return PickWeightedKey(dict, [&random](auto total) {
    using Weight = decltype(total);
    if constexpr (std::is_same_v<Weight, float>)
      return random.Range(0.0f, total);
    else
      return static_cast<Weight>(random.Range(0, static_cast<int32_t>(total)));
  });
}

template <class List, class WeightFunc>
auto DictionaryExtensions::GetWeightedRandom(const List& list, WeightFunc weightFunc) {
  using Element = std::remove_cvref_t<decltype(list[0])>;
  const size_t count = std::size(list);
  float total = 0;
  for (size_t i = 0; i < count; ++i) total += static_cast<float>(weightFunc(static_cast<int32_t>(i)));
  const float r = engine::Engine::Current().random().Range(0.0f, total);
  float running = 0;
  for (size_t i = 0; i < count; ++i) {
    running += static_cast<float>(weightFunc(static_cast<int32_t>(i)));
    if (r < running) return Element(list[i]);
  }
  return count > 0 ? Element(list[count - 1]) : Element{};
}
