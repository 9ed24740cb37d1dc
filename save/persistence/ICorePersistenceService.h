#pragma once

#include <string>
#include <type_traits>

#include "app/services/IService.h"
#include "ecs/support/Json.h"
#include "framework/utils/DateTime.h"

// Typed key/values of the framework: one JSON value per key, held in memory
// and written out as a whole by Save.
class ICorePersistenceService : public virtual IService {
 public:
  virtual bool Has(const std::string& key) = 0;
  // The value under `key`; when absent, `defaultValue` is stored first and
  // returned.
  virtual Json GetValue(const std::string& key, const Json& defaultValue) = 0;
  // Changes the in-memory values only.
  virtual void SetValue(const std::string& key, const Json& value) = 0;
  // Writes every value out; `flush` forces it to storage at once.
  virtual void Save(bool flush) = 0;

  // A stored value of the wrong type reads as the default.
  template <class T>
  T Get(const std::string& key, const T& defaultValue) {
    Json value = GetValue(key, ToJson(defaultValue));
    return FromJson(value, defaultValue);
  }
  std::string Get(const std::string& key, const char* defaultValue) { return Get(key, std::string(defaultValue)); }

  template <class T>
  void Set(const std::string& key, const T& value) {
    SetValue(key, ToJson(value));
  }
  void Set(const std::string& key, const char* value) { SetValue(key, Json(std::string(value))); }

 private:
  // Dates are kept as ISO 8601 texts.
  template <class T>
  static Json ToJson(const T& value) {
    if constexpr (std::is_same_v<T, DateTime>)
      return Json(value.ToIsoString());
    else
      return Json(value);
  }
  template <class T>
  static T FromJson(const Json& value, const T& fallback) {
    if constexpr (std::is_same_v<T, DateTime>) {
      if (!value.is_string()) return fallback;
      return DateTime::ParseIso(value.get<std::string>()).value_or(fallback);
    } else {
      try {
        return value.get<T>();
      } catch (const Json::exception&) {
        return fallback;
      }
    }
  }
};
