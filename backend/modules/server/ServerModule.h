#pragma once

#include <optional>
#include <string>

#include "backend/core/AbstractBackendModule.h"
#include "backend/modules/server/ServerModels.h"

namespace backend {

// What the backend asks at start: the modules the server offers (the
// health check) and whether this version must be replaced. Both call the
// client themselves and write their own failure lines.
class ServerModule final : public AbstractBackendModule {
 public:
  static constexpr const char* ModuleId = "server";

  std::string GetModuleId() override { return ModuleId; }
  using AbstractBackendModule::GetSession;

  // Silent: a server error that reads as {"code","msg"} writes no line;
  // every other failure still writes its error line.
  async::Task<ModuleList> HealthCheck(bool isSilent = true);
  // None when the server's data is null: no update is needed.
  async::Task<std::optional<ForcedUpdate>> GetForcedUpdate(std::string version, bool isSilent = true);
};

}  // namespace backend
