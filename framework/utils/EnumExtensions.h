#pragma once

#include <span>
#include <type_traits>

// The values of an enumeration, for EnumExtensions::Next; specialise it next
// to an enumeration that is stepped through:
//   template <> struct EnumValueList<GearSortType> {
//     static constexpr GearSortType values[] = {GearSortType::Rarity, GearSortType::Level};
//   };
template <class E>
struct EnumValueList;

class EnumExtensions {
 public:
  // The value after `src` in ascending order of value (compared unsigned),
  // wrapping to the first after the last; the first also for a value that is
  // not among `values`.
  template <class E>
  static E Next(E src, std::span<const E> values) {
    static_assert(std::is_enum_v<E>, "Next steps through an enumeration");
    using U = std::make_unsigned_t<std::underlying_type_t<E>>;
    if (values.empty()) return src;
    const auto key = [](E v) { return static_cast<U>(v); };
    bool present = false;
    const E* first = &values[0];
    const E* next = nullptr;
    for (const E& v : values) {
      if (key(v) < key(*first)) first = &v;
      if (key(v) == key(src)) present = true;
      if (key(v) > key(src) && (next == nullptr || key(v) < key(*next))) next = &v;
    }
    if (!present || next == nullptr) return *first;
    return *next;
  }

  template <class E>
  static E Next(E src) {
    return Next(src, std::span<const E>(EnumValueList<E>::values));
  }
};
