#include "save/persistence/CorePersistenceService.h"

#include <optional>

#include "framework/utils/Dbg.h"
#include "framework/utils/JsonShown.h"
#include "framework/utils/Utf8.h"
#include "platform/engine/Engine.h"
#include "save/database/IPersistenceService.h"
#include "save/persistence/KeptForm.h"

namespace {

constexpr size_t kMaxDepth = 64;

// Members are the settings' JSON texts; a member that is not a string is
// taken as the JSON it holds. With `rawValues` (the preferences form of
// earlier builds) every member is the value itself.
bool ReadTexts(const Json& record, std::map<std::string, std::string>& into, bool rawValues) {
  if (!record.is_object()) return false;
  for (const auto& [key, value] : record.items())
    into[key] = value.is_string() && !rawValues ? value.get<std::string>() : value.dump();
  return true;
}

}  // namespace

CorePersistenceService::CorePersistenceService(IPersistenceService* persistence) : persistenceService(persistence) {
  if (std::optional<std::string> text = persistenceService->GetData(PERSISTENCE_KEY)) {
    if (!ReadRecord(*text)) {
      // Kept whole under another key, so the next Save cannot overwrite it.
      const std::string kept = KeepAside(*text);
      Dbg::LogError(std::string("The record \"") + PERSISTENCE_KEY + "\" (" + std::to_string(text->size()) +
                    " bytes) is not an object of settings; it is kept as \"" + kept +
                    "\" and the settings start empty");
    }
  } else {
    ImportPreferences();
  }
  if (corePersistenceDictionary.empty()) persistenceService->SetData(PERSISTENCE_KEY, Record().dump(), false);
}

bool CorePersistenceService::ReadRecord(const std::string& text) {
  if (text.empty()) return true;
  // A setting nested past this is no setting the services write, and
  // taking it as JSON text would write it out recursively.
  if (JsonTextDepth(text, kMaxDepth) > kMaxDepth) return false;
  const Json record = Json::parse(text, nullptr, /*allow_exceptions=*/false);
  std::map<std::string, std::string> read;
  if (!ReadTexts(record, read, /*rawValues=*/false)) return false;
  corePersistenceDictionary = std::move(read);
  return true;
}

// The settings kept in the player preferences by earlier builds, taken over
// once when the database has no record yet.
void CorePersistenceService::ImportPreferences() {
  engine::Prefs& prefs = engine::Engine::Current().prefs();
  if (!prefs.HasKey(PERSISTENCE_KEY)) return;
  const Json stored = Json::parse(prefs.GetString(PERSISTENCE_KEY), nullptr, /*allow_exceptions=*/false);
  if (!ReadTexts(stored, corePersistenceDictionary, /*rawValues=*/true)) {
    Dbg::LogError(std::string("The preference \"") + PERSISTENCE_KEY +
                  "\" is not an object of settings; it is left as it is");
    return;
  }
  Dbg::Log("The settings are taken over from the player preferences");
}

void CorePersistenceService::OnInit() {
  Dbg::Log("Initialization of Core Persistence Service");
  Status = ServiceStatus::INITIALIZED;
}

void CorePersistenceService::OnDestroy() { Status = ServiceStatus::DESTROYED; }

bool CorePersistenceService::Has(const std::string& key) {
  return corePersistenceDictionary.contains(key) || persistenceService->Has(key);
}

Json CorePersistenceService::GetValue(const std::string& key, const Json& initial) {
  auto it = corePersistenceDictionary.find(key);
  if (it == corePersistenceDictionary.end()) it = corePersistenceDictionary.insert_or_assign(key, initial.dump()).first;
  try {
    return persistence_value::ParseText(it->second, key);
  } catch (const PersistenceReadError& e) {
    ReplaceUnreadable(key, initial, e.what());
    return initial;
  }
}

void CorePersistenceService::ReplaceUnreadable(const std::string& key, const Json& initial, const std::string& error) {
  auto it = corePersistenceDictionary.find(key);
  // The stored record byte for byte when the bad text came from it; else
  // the settings as they stand in memory.
  std::string record = Record().dump();
  if (std::optional<std::string> stored = persistenceService->GetData(PERSISTENCE_KEY);
      stored && JsonTextDepth(*stored, kMaxDepth) <= kMaxDepth) {
    std::map<std::string, std::string> texts;
    const Json parsed = Json::parse(*stored, nullptr, /*allow_exceptions=*/false);
    if (it != corePersistenceDictionary.end() && ReadTexts(parsed, texts, /*rawValues=*/false) && texts.contains(key) &&
        texts[key] == it->second)
      record = *stored;
  }
  const std::string kept = KeepAside(record);
  corePersistenceDictionary.insert_or_assign(key, initial.dump());
  Dbg::LogError("The setting \"" + key + "\" cannot be read and counts as absent (" + error +
                "); the settings as they were are kept as \"" + kept + "\"");
}

std::string CorePersistenceService::KeepAside(const std::string& text) {
  // The record as a JSON text, or, where it is not UTF-8, its bytes in the
  // save records' {"base64": …} form: either way exactly what was stored.
  const std::string data = FirstInvalidUtf8(text) ? KeptForm(text) : Json(text).dump();
  std::string key = kUnreadableRecordKey;
  for (int n = 1;; ++n) {
    const std::optional<std::string> held = persistenceService->GetData(key);
    if (!held) break;
    if (*held == data) return key;  // kept already
    key = kUnreadableRecordKey + std::to_string(n);
  }
  persistenceService->SetData(key, data, false);
  return key;
}

void CorePersistenceService::SetValue(const std::string& key, const Json& value) {
  corePersistenceDictionary.insert_or_assign(key, value.dump());
}

void CorePersistenceService::Remove(const std::string& key) { corePersistenceDictionary.erase(key); }

void CorePersistenceService::Save(bool flush) { persistenceService->SetData(PERSISTENCE_KEY, Record().dump(), flush); }

Json CorePersistenceService::Record() const {
  Json record = Json::object();
  for (const auto& [key, text] : corePersistenceDictionary) record[key] = text;
  return record;
}
