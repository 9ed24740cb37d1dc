#pragma once

#include <string>

#include "framework/services/IService.h"
#include "framework/utils/Json.h"
#include "save/persistence/PersistenceValue.h"

// Typed key/values of the framework services: one JSON value per key, held
// in memory and written out as a whole by Save.
class ICorePersistenceService : public virtual IService {
 public:
  // Whether the key is held here, or is a record of the store itself.
  virtual bool Has(const std::string& key) = 0;
  // The value under `key`; when absent, `initial` is stored first and
  // returned. A stored text that is not JSON reads as absent (see
  // ReplaceUnreadable).
  virtual Json GetValue(const std::string& key, const Json& initial) = 0;
  // Changes the in-memory values only.
  virtual void SetValue(const std::string& key, const Json& value) = 0;
  // In memory only; a record of that name in the store is not touched.
  virtual void Remove(const std::string& key) = 0;
  // Forgets every value, in memory only.
  virtual void Clear() = 0;
  // Writes every value out; `flush` writes the store to its file too.
  virtual void Save(bool flush) = 0;
  // A stored value its reader cannot read: the stored settings are kept
  // aside first, the error is logged with the key, and `initial` takes the
  // value's place, so the reader and every later start go on.
  virtual void ReplaceUnreadable(const std::string& key, const Json& initial, const std::string& error) = 0;

  // A stored value that does not read as T reads as absent.
  template <class T>
  T Get(const std::string& key, const T& initial) {
    const Json fallback = persistence_value::ToJson(initial);
    try {
      return persistence_value::FromJson<T>(GetValue(key, fallback), key);
    } catch (const PersistenceReadError& e) {
      ReplaceUnreadable(key, fallback, e.what());
      return initial;
    }
  }
  std::string Get(const std::string& key, const char* initial) { return Get(key, std::string(initial)); }

  template <class T>
  void Set(const std::string& key, const T& value) {
    SetValue(key, persistence_value::ToJson(value));
  }
  void Set(const std::string& key, const char* value) { SetValue(key, Json(std::string(value))); }
};
