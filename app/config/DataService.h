/*
 * Holds the configuration loader and offers two ways to start a load: one with optional variant
 * keys, and one from a named folder. The loader exists only once OnInit has run.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/config/ConfigDataLoader.h"
#include "framework/services/AbstractService.h"

// Owns the configuration loader.
class DataService final : public AbstractService {
 public:
  DataService() = default;

  void OnInit() override;
  void OnDestroy() override;

  // Null before OnInit. The service keeps ownership, so callers must not delete the pointer or
  // hold it longer than the service.
  ConfigDataLoader* GetConfigDataLoader() { return configDataLoader.get(); }
  void LoadConfig(ConfigDataLoader::Progress progress, ConfigDataLoader::Completed completed,
                  std::optional<std::vector<std::string>> variantKeys, ConfigDataLoader::Failed failed = nullptr);
  void LoadCustomConfig(const std::string& folder, ConfigDataLoader::Progress progress,
                        ConfigDataLoader::Completed completed, ConfigDataLoader::Failed failed = nullptr);

 private:
  std::unique_ptr<ConfigDataLoader> configDataLoader;
};
