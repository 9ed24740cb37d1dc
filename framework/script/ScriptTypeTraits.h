#pragma once

#include <memory>
#include <optional>
#include <vector>

template <class T>
class VelkScriptProperty;
template <class K, class V, class Hash>
class OrderedMap;

// Shapes of the field and value types the script language handles.
namespace script_traits {

template <class T>
inline constexpr bool kIsVector = false;
template <class U, class A>
inline constexpr bool kIsVector<std::vector<U, A>> = true;

template <class T>
inline constexpr bool kIsShared = false;
template <class U>
inline constexpr bool kIsShared<std::shared_ptr<U>> = true;

template <class T>
inline constexpr bool kIsOptional = false;
template <class U>
inline constexpr bool kIsOptional<std::optional<U>> = true;

template <class T>
inline constexpr bool kIsOrderedMap = false;
template <class K, class V, class H>
inline constexpr bool kIsOrderedMap<OrderedMap<K, V, H>> = true;

template <class T>
inline constexpr bool kIsProperty = false;
template <class U>
inline constexpr bool kIsProperty<VelkScriptProperty<U>> = true;

}  // namespace script_traits
