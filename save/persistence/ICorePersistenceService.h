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
  // returned. Throws PersistenceReadError when the stored text is not JSON.
  virtual Json GetValue(const std::string& key, const Json& initial) = 0;
  // Changes the in-memory values only.
  virtual void SetValue(const std::string& key, const Json& value) = 0;
  // In memory only; a record of that name in the store is not touched.
  virtual void Remove(const std::string& key) = 0;
  // Writes every value out; `flush` writes the store to its file too.
  virtual void Save(bool flush) = 0;

  // Throws PersistenceReadError when the stored value does not read as T.
  template <class T>
  T Get(const std::string& key, const T& initial) {
    return persistence_value::FromJson<T>(GetValue(key, persistence_value::ToJson(initial)), key);
  }
  std::string Get(const std::string& key, const char* initial) { return Get(key, std::string(initial)); }

  template <class T>
  void Set(const std::string& key, const T& value) {
    SetValue(key, persistence_value::ToJson(value));
  }
  void Set(const std::string& key, const char* value) { SetValue(key, Json(std::string(value))); }
};
