#pragma once

#include <optional>
#include <string>
#include <vector>

#include "backend/core/AbstractBackendModule.h"
#include "backend/modules/storage/StorageModels.h"
#include "platform/async/Task.h"

namespace backend::storage {

// The player's game-data records on the game server. Each operation is one
// exchange whose task completes with the reply's data or fails; a server
// error is read as the server's exception. No state of its own.
class StorageModule final : public AbstractBackendModule {
 public:
  static constexpr const char* ModuleId = "storage";
  std::string GetModuleId() override { return ModuleId; }

  async::Task<void> SaveGameData(std::string key, std::string validJsonString);
  // Refused by the server when `version` is older than the stored one;
  // `isSilent` keeps that refusal out of the log.
  async::Task<std::string> SaveGameDataWithMeta(std::string key, std::string metadataKey, std::string valueJson,
                                                std::string metadataValueJson, std::string version,
                                                bool isSilent = false);
  async::Task<bool> HasGameData(std::string key);
  async::Task<std::vector<GameDataVersion>> GetAllKeys();
  // A key without record gives an empty record.
  async::Task<GameData> LoadGameData(std::string key);
  async::Task<std::vector<GameData>> LoadAllGameData();
  async::Task<void> RemoveGameData(std::string key);
  async::Task<void> RemoveAllGameData();
};

}  // namespace backend::storage
