#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <random>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {
class Engine;
}

// Random draws from the utilities' own shared generator. A script seed never
// fixes these draws (seeded draws come from the engine's generator); the
// shared generator is the engine's utility generator, seeded from the run.
class RandomUtils {
 public:
  using Generator = std::mt19937_64;

  static constexpr int32_t DefaultRandomStringLength = 16;
  static constexpr std::string_view DefaultRandomStringChars = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

  // The shared generator.
  static Generator& Random();
  // Replace the shared generator with one seeded with `seed`.
  static void ChangeSeed(int32_t seed);
  // Replace it with one seeded with level * 229 + 139 (32-bit, wrapping).
  static void ChangeSeedByLevel(int32_t level);
  static int32_t SeedForLevel(int32_t level);

  // A double in [0, 1) narrowed to the nearest float, so 1.0 can come out.
  static float Float();
  // (maxValue - minValue) * Float() + minValue.
  static float Float(float minValue, float maxValue);
  // +1 when Float() < 0.5, otherwise -1.
  static int32_t Sign();
  // True when Float() < chance.
  static bool Bool(float chance);
  // In [0, 2147483647).
  static int32_t Int();
  // In [0, maxValue); 0 for 0; a negative maxValue is std::invalid_argument.
  static int32_t Int(int32_t maxValue);
  // In [minValue, maxValue); minValue when equal; minValue > maxValue is std::invalid_argument.
  static int32_t Int(int32_t minValue, int32_t maxValue);
  // `length` characters drawn from `chars`.
  static std::string String(int32_t length = DefaultRandomStringLength,
                            std::string_view chars = DefaultRandomStringChars);
  // The ISO 3166-1 alpha-2 code of a uniformly drawn entry of the country table.
  static const std::string& CountryCode();

  // A uniformly drawn element; an empty list is std::out_of_range.
  template <class List>
  static decltype(auto) Element(List& elements) {
    const size_t index = CheckedIndex(std::size(elements));
    return elements[index];
  }
  template <class List>
  static decltype(auto) RandomElement(List& elements) {
    return Element(elements);
  }

  // An index chosen by weight: the first whose running sum exceeds
  // total * Float(); the last index when none does; -1 for no weights.
  static int32_t WeightedRandom(std::span<const float> weights);
  static int32_t GetWeightedRandomIndex(std::span<const float> weights) { return WeightedRandom(weights); }

  // The engine whose generators game draws use: the current one, on its main
  // thread only; null otherwise (draws then come from the OS's seed).
  static engine::Engine* DrawingEngine();
  // A seed for a one-off generator, from the engine's seed sequence.
  static uint64_t FreshSeed();

  // Shuffles in place with a generator of its own, seeded afresh each call.
  template <class T>
  static void Shuffle(std::vector<T>& list) {
    std::mt19937 fresh{static_cast<std::mt19937::result_type>(FreshSeed())};
    size_t n = list.size();
    while (n > 1) {
      const size_t k = std::uniform_int_distribution<size_t>(0, n - 1)(fresh);
      --n;
      using std::swap;
      swap(list[k], list[n]);
    }
  }

  // Removes a uniformly drawn element and returns it; an empty list is std::out_of_range.
  template <class T>
  static T RandomPop(std::vector<T>& list) {
    const size_t index = CheckedIndex(list.size());
    T element = std::move(list[index]);
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
    return element;
  }

  // A key chosen by weight (float or integer weights), in the dictionary's
  // order; the last key when no running sum exceeds the draw; the key type's
  // default for an empty dictionary. Integer weights summing below zero are
  // std::invalid_argument.
  template <class Map>
  static auto GetWeightedRandom(const Map& dict);

 private:
  static size_t CheckedIndex(size_t count);
};

// The weighted pick shared by RandomUtils and DictionaryExtensions, which
// draw from different generators: `draw(total)` gives a value in [0, total].
template <class Map, class Draw>
auto PickWeightedKey(const Map& dict, Draw draw) {
  using Key = std::remove_cvref_t<decltype(std::begin(dict)->first)>;
  using Weight = std::remove_cvref_t<decltype(std::begin(dict)->second)>;
  static_assert(std::is_same_v<Weight, float> || std::is_integral_v<Weight>, "weights are floats or integers");
  Weight total{};
  for (const auto& entry : dict) total += entry.second;
  const Weight r = draw(total);
  Weight running{};
  const Key* last = nullptr;
  for (const auto& entry : dict) {
    running += entry.second;
    if (r < running) return Key(entry.first);
    last = &entry.first;
  }
  return last != nullptr ? Key(*last) : Key{};
}

template <class Map>
auto RandomUtils::GetWeightedRandom(const Map& dict) {
  return PickWeightedKey(dict, [](auto total) {
    using Weight = decltype(total);
    if constexpr (std::is_same_v<Weight, float>)
      return Float(0.0f, total);
    else
      return static_cast<Weight>(Int(0, static_cast<int32_t>(total)));
  });
}
