/*
 * Creates the configuration loader at initialisation and passes both kinds of load request on to
 * it. OnInit must run before either load call, because both go through the loader pointer without
 * a check. The callbacks are moved onward, so nothing of a request is kept here.
 */
#include "app/config/DataService.h"

void DataService::OnInit() {
  configDataLoader = std::make_unique<ConfigDataLoader>();
  Status = ServiceStatus::INITIALIZED;
}

// Only the status changes; the loader lives until the service object itself is destroyed or
// initialised again.
void DataService::OnDestroy() { Status = ServiceStatus::DESTROYED; }

void DataService::LoadConfig(ConfigDataLoader::Progress progress, ConfigDataLoader::Completed completed,
                             std::optional<std::vector<std::string>> variantKeys, ConfigDataLoader::Failed failed) {
  configDataLoader->Load(std::move(progress), std::move(completed), std::move(variantKeys), std::move(failed));
}

void DataService::LoadCustomConfig(const std::string& folder, ConfigDataLoader::Progress progress,
                                   ConfigDataLoader::Completed completed, ConfigDataLoader::Failed failed) {
  configDataLoader->LoadCustom(folder, std::move(progress), std::move(completed), std::move(failed));
}
