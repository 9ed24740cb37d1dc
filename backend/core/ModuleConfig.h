#pragma once

#include <map>
#include <string>

#include "framework/utils/Json.h"

namespace backend {

// A module's "config" object from the server's module list.
using ModuleConfigMap = std::map<std::string, Json>;

// Base of the typed module configurations, which read the map themselves.
class ModuleConfig {
 public:
  explicit ModuleConfig(const ModuleConfigMap&) {}
  virtual ~ModuleConfig() = default;
};

}  // namespace backend
