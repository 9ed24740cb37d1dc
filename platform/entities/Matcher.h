#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/entities/ComponentMask.h"

namespace entities {

class Entity;

// A query over component slots: entities holding all of one set, at least
// one of another and none of a third. Matchers are values; equal index sets
// compare equal and hash alike, which is how a context finds the group it
// already keeps for a matcher. They hold no entities and no context.
//
// Start one with the free functions AllOf or AnyOf and narrow it by chaining
// AllOf, AnyOf and NoneOf; chaining a clause that is already there adds to it.
// Combining matchers takes the one index each stands for, so a matcher of
// several indices cannot be combined.
class Matcher {
 public:
  Matcher();

  Matcher AllOf(std::span<const int> indices) const;
  Matcher AllOf(std::initializer_list<int> indices) const { return AllOf(std::span<const int>(indices)); }
  Matcher AllOf(std::span<const Matcher* const> matchers) const;
  Matcher AnyOf(std::span<const int> indices) const;
  Matcher AnyOf(std::initializer_list<int> indices) const { return AnyOf(std::span<const int>(indices)); }
  Matcher AnyOf(std::span<const Matcher* const> matchers) const;
  Matcher NoneOf(std::span<const int> indices) const;
  Matcher NoneOf(std::initializer_list<int> indices) const { return NoneOf(std::span<const int>(indices)); }
  Matcher NoneOf(std::span<const Matcher* const> matchers) const;

  template <class... Rest>
  requires(std::same_as<Rest, Matcher>&&...) Matcher AllOf(const Matcher& first, const Rest&... rest)
  const {
    const Matcher* list[] = {&first, &rest...};
    return AllOf(std::span<const Matcher* const>(list));
  }
  template <class... Rest>
  requires(std::same_as<Rest, Matcher>&&...) Matcher AnyOf(const Matcher& first, const Rest&... rest)
  const {
    const Matcher* list[] = {&first, &rest...};
    return AnyOf(std::span<const Matcher* const>(list));
  }
  template <class... Rest>
  requires(std::same_as<Rest, Matcher>&&...) Matcher NoneOf(const Matcher& first, const Rest&... rest)
  const {
    const Matcher* list[] = {&first, &rest...};
    return NoneOf(std::span<const Matcher* const>(list));
  }

  bool Matches(const Entity& entity) const noexcept;
  bool Matches(const ComponentMask& mask) const noexcept {
    // One pass over the words the matcher mentions; words beyond the mask are empty.
    const std::span<const std::uint64_t> words = mask.words();
    bool any = anyOf_.empty();
    for (const Word& w : words_) {
      const std::uint64_t bits = w.index < words.size() ? words[w.index] : 0;
      if ((bits & w.all) != w.all || (bits & w.none) != 0) return false;
      any = any || (bits & w.any) != 0;
    }
    return any;
  }

  // Each clause's indices, ascending and without duplicates.
  std::span<const int> allOfIndices() const noexcept { return allOf_; }
  std::span<const int> anyOfIndices() const noexcept { return anyOf_; }
  std::span<const int> noneOfIndices() const noexcept { return noneOf_; }
  // Every index the matcher mentions, ascending and without duplicates.
  std::vector<int> indices() const;

  // Names used only for printing; the array is referenced, not copied.
  void SetComponentNames(std::span<const std::string_view> names) noexcept { names_ = names; }
  std::span<const std::string_view> componentNames() const noexcept { return names_; }

  // "AllOf(Position, Velocity).NoneOf(Destroyed)"; numbers where no name is known.
  std::string ToString() const;
  // As ToString, naming components from `names` when the matcher carries none.
  std::string ToString(std::span<const std::string_view> names) const;

  std::size_t hash() const noexcept { return hash_; }
  friend bool operator==(const Matcher& a, const Matcher& b) noexcept {
    return a.hash_ == b.hash_ && a.allOf_ == b.allOf_ && a.anyOf_ == b.anyOf_ && a.noneOf_ == b.noneOf_;
  }

 private:
  // The clauses' bits within one word of the mask.
  struct Word {
    std::uint32_t index;
    std::uint64_t all;
    std::uint64_t any;
    std::uint64_t none;
  };
  enum class Clause { All, Any, None };

  Matcher With(Clause clause, std::span<const int> indices) const;
  Matcher With(Clause clause, std::span<const Matcher* const> matchers) const;
  void Rebuild();

  std::vector<int> allOf_;
  std::vector<int> anyOf_;
  std::vector<int> noneOf_;
  std::vector<Word> words_;  // ascending by index
  std::span<const std::string_view> names_;
  std::size_t hash_ = 0;
};

// Entities holding every one of the components.
Matcher AllOf(std::span<const int> indices);
inline Matcher AllOf(std::initializer_list<int> indices) { return AllOf(std::span<const int>(indices)); }
Matcher AllOf(std::span<const Matcher* const> matchers);
template <class... Rest>
requires(std::same_as<Rest, Matcher>&&...) Matcher AllOf(const Matcher& first, const Rest&... rest) {
  return Matcher().AllOf(first, rest...);
}

// Entities holding at least one of the components.
Matcher AnyOf(std::span<const int> indices);
inline Matcher AnyOf(std::initializer_list<int> indices) { return AnyOf(std::span<const int>(indices)); }
Matcher AnyOf(std::span<const Matcher* const> matchers);
template <class... Rest>
requires(std::same_as<Rest, Matcher>&&...) Matcher AnyOf(const Matcher& first, const Rest&... rest) {
  return Matcher().AnyOf(first, rest...);
}

}  // namespace entities

template <>
struct std::hash<entities::Matcher> {
  std::size_t operator()(const entities::Matcher& m) const noexcept { return m.hash(); }
};
