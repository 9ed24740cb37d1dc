#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/utils/JsonFwd.h"

// Base of the framework's settings assets: build-time configuration shipped
// as a JSON resource and loaded by its resource path on first use. Values may
// hold keys of outside services, so nothing here logs a field's value.
class VelkSettingsObject {
 public:
  virtual ~VelkSettingsObject() = default;

  virtual std::string VisibleName() const = 0;
  virtual int32_t Priority() const { return priority; }
  // Overwrites the fields named in a JSON object; members absent from it keep
  // their values. False, with the failure logged, when the text is not a
  // JSON object; the fields are then unchanged.
  virtual bool FillFields(const std::string& json);

  int32_t priority = 0;  // "Priority" in the asset

 protected:
  // Reads this class's fields from the parsed object.
  virtual void ReadFields(const Json& object) { (void)object; }

  // Each assigns the field when `key` is present with a fitting type, and
  // warns (naming the key, never the value) when its type does not fit.
  void Read(const Json& object, const char* key, bool& field) const;
  void Read(const Json& object, const char* key, int32_t& field) const;
  void Read(const Json& object, const char* key, float& field) const;
  void Read(const Json& object, const char* key, std::string& field) const;
  void Read(const Json& object, const char* key, std::vector<std::string>& field) const;
};

// The text of the settings resource at `path`, or none when it is missing.
std::optional<std::string> LoadSettingsText(const std::string& path);

// A settings asset of class T filled from the resource at `path`; null when
// the resource is missing or is not a JSON object.
template <class T>
std::unique_ptr<T> LoadSettingsAsset(const std::string& path) {
  std::optional<std::string> text = LoadSettingsText(path);
  if (!text) return nullptr;
  auto settings = std::make_unique<T>();
  if (!settings->FillFields(*text)) return nullptr;
  return settings;
}

// The lazily loaded, shared instance of a settings asset. A missing resource
// yields null and is tried again on the next call.
template <class T>
class SettingsInstance {
 public:
  static T* Get() {
    if (!instance()) instance() = T::Load();
    return instance().get();
  }
  // Forgets the loaded asset, so the next Get loads it again (tests, a
  // changed resource folder).
  static void Reset() { instance().reset(); }

 private:
  static std::unique_ptr<T>& instance() {
    static std::unique_ptr<T> cached;
    return cached;
  }
};
