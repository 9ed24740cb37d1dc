#pragma once

#include <string>
#include <string_view>
#include <typeinfo>

// The simple (unqualified) name of a type, as the logs show classes.
std::string SimpleTypeName(const std::type_info& type);
// The fully qualified, readable name of a type.
std::string QualifiedTypeName(const std::type_info& type);

// The qualified name of a type as declared, readable without its definition
// (a forward declaration is enough).
template <class T>
constexpr std::string_view DeclaredTypeName() {
  constexpr std::string_view signature = __PRETTY_FUNCTION__;
  constexpr std::size_t start = signature.find("T = ") + 4;
  return signature.substr(start, signature.find_first_of(";]", start) - start);
}
