#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/services/AbstractService.h"
#include "framework/utils/Base64.h"
#include "framework/utils/Json.h"
#include "save/database/IPersistenceService.h"
#include "services/accounts/crash_reporting/IErrorReportingService.h"

namespace testing_support {

// The store, recording every write in order.
class RecordingStore final : public AbstractService, public IPersistenceService {
 public:
  void OnInit() override { Status = ServiceStatus::INITIALIZED; }
  void OnDestroy() override { Status = ServiceStatus::DESTROYED; }
  bool Has(const std::string& key) override { return values.contains(key); }
  std::optional<std::string> GetData(const std::string& key) override {
    auto it = values.find(key);
    return it == values.end() ? std::nullopt : std::optional<std::string>(it->second);
  }
  void SetData(const std::string& key, std::string text, bool flush) override {
    values[key] = std::move(text);
    writes.emplace_back(key, flush);
  }
  void Remove(const std::string& key) override { values.erase(key); }
  std::vector<std::string> Keys() override {
    std::vector<std::string> keys;
    for (const auto& [key, value] : values) keys.push_back(key);
    return keys;
  }
  void RemoveAll() override { values.clear(); }
  void DeleteEverything() override {
    values.clear();
    deletedEverything = true;
  }

  std::map<std::string, std::string> values;
  std::vector<std::pair<std::string, bool>> writes;
  bool deletedEverything = false;
};

class RecordedReports final : public AbstractService, public IErrorReportingService {
 public:
  void OnInit() override { Status = ServiceStatus::INITIALIZED; }
  void OnDestroy() override { Status = ServiceStatus::DESTROYED; }
  void Log(const std::string&, const Json*) override {}
  void Exception(const std::exception& e, const Json*) override { reports.push_back(e.what()); }
  void Exception(const std::string& text, const Json*) override { reports.push_back(text); }
  std::vector<std::string> reports;
};

// A fault of a stored record the game wrote: its bytes spoiled.
struct RecordFault {
  const char* name;
  std::function<std::string(const std::string& stored)> spoil;
};

// What no record may stop a start with: text that does not parse, a 0xFF
// byte, null, an array, a date that does not read, `field` a number, no
// appVersion, and an appVersion that is no version.
inline std::vector<RecordFault> RecordFaults(const std::string& field) {
  auto edit = [](std::function<void(Json&)> change) {
    return [change](const std::string& stored) {
      Json record = Json::parse(stored);
      change(record);
      return record.dump();
    };
  };
  return {
      {"garbage", [](const std::string& stored) { return stored.substr(0, stored.size() / 2); }},
      {"a 0xFF byte", [](const std::string& stored) { return "{\"note\": \"\xFF\", " + stored.substr(1); }},
      {"null", [](const std::string&) { return std::string("null"); }},
      {"an array", [](const std::string&) { return std::string("[1, 2]"); }},
      {"a date that does not read", edit([](Json& r) { r["date"] = "garbage"; })},
      {"a number for its data", edit([field](Json& r) { r[field] = 7; })},
      {"no appVersion", edit([](Json& r) { r.erase("appVersion"); })},
      {"appVersion x.y", edit([](Json& r) { r["appVersion"] = "x.y"; })},
  };
}

// The bytes a copy kept aside holds: its text, or the bytes of its
// {"base64": …} form where they were not UTF-8.
inline std::string KeptBytes(const std::string& copy) {
  const Json json = Json::parse(copy, nullptr, /*allow_exceptions=*/false);
  if (!json.is_object() || json.size() != 1 || !json.contains("base64") || !json["base64"].is_string()) return copy;
  const std::vector<uint8_t> bytes = Base64Decode(json["base64"].get<std::string>());
  return std::string(bytes.begin(), bytes.end());
}

}  // namespace testing_support
