#pragma once

#include <atomic>
#include <optional>
#include <string>
#include <vector>

#include "backend/core/AbstractBackendModule.h"
#include "backend/modules/storage/StorageModule.h"
#include "save/database/IPersistenceService.h"

namespace backend::persistence {

// The key/value contract over the server's game data: every call blocks its
// caller until the server has answered (the client's own time-out applies)
// and raises the storage operation's failure as it came. Kept off frame
// paths; on the client's I/O thread a call fails at once instead of waiting
// for completions only that thread could deliver.
class PersistenceModule final : public AbstractBackendModule, public IPersistenceService {
 public:
  static constexpr const char* ModuleId = "persistence";
  // `storageModule` is used, not owned.
  explicit PersistenceModule(storage::StorageModule& storageModule) : storageModule(storageModule) {}

  std::string GetModuleId() override { return ModuleId; }

  bool Has(const std::string& key) override;
  // One key check; the record is loaded only when the key holds one.
  std::optional<std::string> GetData(const std::string& key) override;
  // Written through at once whatever `flush` says.
  void SetData(const std::string& key, std::string jsonText, bool flush) override;
  void Remove(const std::string& key) override;
  void RemoveAll() override;
  // Removes all the user's game data on the server, then refuses every
  // later write of this process.
  void DeleteEverything() override;
  // A failed write fails its own call, so nothing is ever left unwritten.
  bool WriteFailed() const override { return false; }
  std::vector<std::string> Keys() override;

  void OnInit() override { Status = ServiceStatus::INITIALIZED; }
  void OnDestroy() override {}
  ServiceStatus GetStatus() override { return Status; }

 private:
  void RefuseAfterDelete() const;

  std::atomic<ServiceStatus> Status{ServiceStatus::INITIALIZING};
  storage::StorageModule& storageModule;
  std::atomic<bool> deleted{false};
};

}  // namespace backend::persistence
