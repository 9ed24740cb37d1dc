#include "services/accounts/remote_config/RemoteConfigService.h"

RemoteConfigService::RemoteConfigService(MonoService* mono, FirebaseService* firebase)
    : monoService(mono), firebaseService(firebase), defaults{{"prod_android_min_version", "0.0.0"}} {}

void RemoteConfigService::OnInit() { Status = ServiceStatus::INITIALIZED; }

void RemoteConfigService::OnDestroy() { Status = ServiceStatus::DESTROYED; }

std::string RemoteConfigService::GetRemoteConfig(const std::string& key) const {
  auto it = defaults.find(key);
  return it == defaults.end() ? std::string() : it->second;
}
