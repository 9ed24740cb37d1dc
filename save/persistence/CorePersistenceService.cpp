#include "save/persistence/CorePersistenceService.h"

#include "framework/utils/Dbg.h"
#include "platform/engine/Engine.h"

// Read at construction: the other framework services read their values
// while they are built, before any of them initialises.
CorePersistenceService::CorePersistenceService(IPersistenceService* persistenceService)
    : persistence(persistenceService) {
  engine::Prefs& prefs = engine::Engine::Current().prefs();
  if (prefs.HasKey(kRecordKey)) {
    Json stored = Json::parse(prefs.GetString(kRecordKey), nullptr, /*allow_exceptions=*/false);
    if (stored.is_object())
      values = std::move(stored);
    else
      // The values themselves are not logged: they hold the user's identity.
      Dbg::LogError(std::string("The stored record \"") + kRecordKey + "\" is not a JSON object; starting empty");
  }
}

void CorePersistenceService::OnInit() { Status = ServiceStatus::INITIALIZED; }

void CorePersistenceService::OnDestroy() { Status = ServiceStatus::DESTROYED; }

bool CorePersistenceService::Has(const std::string& key) { return values.contains(key); }

Json CorePersistenceService::GetValue(const std::string& key, const Json& defaultValue) {
  auto it = values.find(key);
  if (it != values.end()) return *it;
  values[key] = defaultValue;
  return defaultValue;
}

void CorePersistenceService::SetValue(const std::string& key, const Json& value) { values[key] = value; }

void CorePersistenceService::Save(bool flush) {
  engine::Prefs& prefs = engine::Engine::Current().prefs();
  prefs.SetString(kRecordKey, values.dump());
  if (flush) prefs.Save();
}
