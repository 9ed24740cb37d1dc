/*
 * Passes every data call straight to the current engine's preferences and caches nothing. The data
 * calls do not look at Status, so they work before OnInit as well.
 */
#include "save/persistence/PersistenceService.h"

#include "framework/utils/Dbg.h"
#include "platform/engine/Engine.h"

namespace {

// Looked up on each call, so no reference to a former engine is held.
engine::Prefs& Prefs() { return engine::Engine::Current().prefs(); }

}  // namespace

void PersistenceService::OnInit() {
  Dbg::Log("Initialization of Persistence Service");
  Status = ServiceStatus::INITIALIZED;
}

void PersistenceService::OnDestroy() { Status = ServiceStatus::DESTROYED; }

bool PersistenceService::Has(const std::string& key) { return Prefs().HasKey(key); }

std::optional<std::string> PersistenceService::GetData(const std::string& key) {
  // Tells an absent key from a stored empty string, which comes back as text.
  if (!Prefs().HasKey(key)) return std::nullopt;
  return Prefs().GetString(key);
}

void PersistenceService::SetData(const std::string& key, std::string jsonText, bool flush) {
  Prefs().SetString(key, jsonText);
  // Save takes no key: it is asked of the preferences as a whole.
  if (flush) Prefs().Save();
}

void PersistenceService::Remove(const std::string& key) { Prefs().DeleteKey(key); }

void PersistenceService::RemoveAll() { Prefs().DeleteAll(); }
