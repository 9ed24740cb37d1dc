#pragma once

#include <exception>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/services/AbstractService.h"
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
  std::vector<std::string> reports;
};

}  // namespace testing_support
