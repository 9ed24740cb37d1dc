/*
 * Data for ServerModule's two calls. A health check is answered with a ModuleList; the update
 * check sends a GetForcedUpdateReq and may get a ForcedUpdate back. Each record's kFields ties its
 * members to JSON names.
 */
#pragma once

#include <string>
#include <tuple>
#include <vector>

#include "backend/core/JsonModel.h"
#include "backend/core/ModuleConfig.h"

namespace backend {

// One entry of the server's module list.
struct Module {
  std::string Id;
  // An entry that leaves out "is_available" counts as unavailable.
  bool IsAvailable = false;
  ModuleConfigMap Config;
  static constexpr auto kFields = std::make_tuple(Field(&Module::Id, "id"), Field(&Module::IsAvailable, "is_available"),
                                                  Field(&Module::Config, "config"));
};

struct ModuleList {
  std::vector<Module> Modules;
  static constexpr auto kFields = std::make_tuple(Field(&ModuleList::Modules, "modules"));
};

// The running version and the one the server wants instead.
struct ForcedUpdate {
  std::string CurrentVersion;
  std::string DesiredVersion;
  // The quoted names are the contract with the server; the C++ names can change freely.
  static constexpr auto kFields = std::make_tuple(Field(&ForcedUpdate::CurrentVersion, "current_version"),
                                                  Field(&ForcedUpdate::DesiredVersion, "desired_version"));
  bool operator==(const ForcedUpdate&) const = default;
};

struct GetForcedUpdateReq {
  std::string Version;
  static constexpr auto kFields = std::make_tuple(Field(&GetForcedUpdateReq::Version, "version"));
};

}  // namespace backend
