#pragma once

#include <optional>
#include <string>
#include <vector>

#include "framework/services/IService.h"
#include "save/persistence/PersistenceValue.h"

// Lasting key/values, each value kept as JSON text. Implementations: the
// local database (the game's) and the player preferences.
class IPersistenceService : public virtual IService {
 public:
  virtual bool Has(const std::string& key) = 0;
  // The stored JSON text under `key`; none when absent.
  virtual std::optional<std::string> GetData(const std::string& key) = 0;
  // Stores the JSON text; with `flush`, writes the store to its file too.
  virtual void SetData(const std::string& key, std::string jsonText, bool flush) = 0;
  virtual void Remove(const std::string& key) = 0;
  // Deletes every record.
  virtual void RemoveAll() = 0;
  // Deletes every record and every copy kept beside the store, and refuses
  // every later write of this process, so what the player asked to delete
  // stays deleted.
  virtual void DeleteEverything() = 0;
  // True while the store's last flush failed: what memory holds is not in
  // its file, and a recovery must not delete what the file still has.
  virtual bool WriteFailed() const { return false; }
  // Every stored key, in key order.
  virtual std::vector<std::string> Keys() { return {}; }

  // The stored value, or `initial` when the key is absent (nothing is
  // stored then). Throws PersistenceReadError when it does not read as T.
  template <class T>
  T Get(const std::string& key, const T& initial) {
    std::optional<std::string> text = GetData(key);
    if (!text) return initial;
    return persistence_value::FromText<T>(*text, key);
  }
  std::string Get(const std::string& key, const char* initial) { return Get(key, std::string(initial)); }

  template <class T>
  void Set(const std::string& key, const T& value, bool flush) {
    SetData(key, persistence_value::ToText(value), flush);
  }
  void Set(const std::string& key, const char* value, bool flush) { Set(key, std::string(value), flush); }
};
