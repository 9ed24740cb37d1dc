#pragma once

#include <string>

#include "app/services/AbstractService.h"
#include "save/persistence/ICorePersistenceService.h"

class IPersistenceService;

// The framework's key/values. Until the local database exists the whole
// dictionary is kept as one JSON text in the player preferences under
// `kRecordKey`; then it becomes that record of `persistence`.
class CorePersistenceService final : public AbstractService, public ICorePersistenceService {
 public:
  static constexpr const char* kRecordKey = "core_persistence";

  // Reads the stored dictionary.
  explicit CorePersistenceService(IPersistenceService* persistence);

  void OnInit() override;
  void OnDestroy() override;

  bool Has(const std::string& key) override;
  Json GetValue(const std::string& key, const Json& defaultValue) override;
  void SetValue(const std::string& key, const Json& value) override;
  void Save(bool flush) override;

 private:
  IPersistenceService* persistence;
  Json values = Json::object();
};
