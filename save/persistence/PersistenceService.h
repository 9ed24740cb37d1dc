#pragma once

#include <optional>
#include <string>

#include "framework/services/AbstractService.h"
#include "save/database/IPersistenceService.h"

// The persistence contract over the engine's player preferences: each value
// is the JSON text of its value as the preference's string. The game keeps
// its records in the database instead; this is the variant for settings
// that belong to the device.
class PersistenceService final : public AbstractService, public IPersistenceService {
 public:
  void OnInit() override;
  void OnDestroy() override;

  bool Has(const std::string& key) override;
  std::optional<std::string> GetData(const std::string& key) override;
  // With `flush`, the preferences are saved to their file.
  void SetData(const std::string& key, std::string jsonText, bool flush) override;
  void Remove(const std::string& key) override;
  void RemoveAll() override;
  // The preferences are the device's: emptied, but still writable.
  void DeleteEverything() override { RemoveAll(); }
};
