#pragma once

#include <span>
#include <string>
#include <string_view>

#include "platform/entities/ComponentType.h"

namespace entities {

// The description a context is built from. The two tables are the generated
// lookup's own arrays, referenced rather than copied, so they must outlive the
// context (they are static tables in practice).
struct ContextInfo {
  std::string name;
  std::span<const std::string_view> componentNames;
  std::span<const ComponentType> componentTypes;
};

}  // namespace entities
