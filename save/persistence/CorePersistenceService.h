#pragma once

#include <map>
#include <string>

#include "framework/services/AbstractService.h"
#include "save/persistence/ICorePersistenceService.h"

class IPersistenceService;

// The settings of the framework services (install date, consent answers,
// account identifiers, language and the like): a dictionary from key to the
// JSON text of its value, stored whole as the record "core_persistence" of
// the persistence service, whose members are those texts as strings.
class CorePersistenceService final : public AbstractService, public ICorePersistenceService {
 public:
  static constexpr const char* PERSISTENCE_KEY = "core_persistence";
  static constexpr const char* kRecordKey = PERSISTENCE_KEY;
  // Where an unreadable record, or one holding an unreadable setting, is
  // kept, so that nothing of it is lost. A later, different text goes to the
  // first free "core_persistence_unreadable1", "…2", … instead.
  static constexpr const char* kUnreadableRecordKey = "core_persistence_unreadable";

  // Reads the record at once: the other framework services read their
  // settings while they are built, before any of them initialises. On the
  // first start the empty record is stored in memory.
  explicit CorePersistenceService(IPersistenceService* persistence);

  void OnInit() override;
  void OnDestroy() override;

  bool Has(const std::string& key) override;
  Json GetValue(const std::string& key, const Json& initial) override;
  void SetValue(const std::string& key, const Json& value) override;
  void Remove(const std::string& key) override;
  void Clear() override { corePersistenceDictionary.clear(); }
  void Save(bool flush) override;
  void ReplaceUnreadable(const std::string& key, const Json& initial, const std::string& error) override;

 private:
  std::string KeepAside(const std::string& text);
  bool ReadRecord(const std::string& text);
  void ImportPreferences();
  Json Record() const;

  IPersistenceService* persistenceService;
  std::map<std::string, std::string> corePersistenceDictionary;
};
