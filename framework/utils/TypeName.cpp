/*
 * Turns a std::type_info into readable names with the C++ ABI demangler; the simple name is cut
 * out of the qualified one.
 */
#include "framework/utils/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

std::string QualifiedTypeName(const std::type_info& type) {
  int status = 0;
  // The demangler returns a malloc'ed buffer, hence std::free as the deleter.
  std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                  std::free);
  return status == 0 && readable ? std::string(readable.get()) : std::string(type.name());
}

std::string SimpleTypeName(const std::type_info& type) {
  std::string name = QualifiedTypeName(type);
  // Template arguments go first, as they may contain "::" themselves: "a::Box<b::C>" becomes
  // "a::Box", then "Box".
  if (auto angle = name.find('<'); angle != std::string::npos) name.erase(angle);
  if (auto sep = name.rfind("::"); sep != std::string::npos) name.erase(0, sep + 2);
  return name;
}
