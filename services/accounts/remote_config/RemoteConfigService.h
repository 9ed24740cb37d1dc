#pragma once

#include <map>
#include <memory>
#include <string>

#include "framework/services/AbstractService.h"
#include "framework/utils/Event.h"
#include "platform/cloud/RemoteConfig.h"

class FirebaseService;
class MonoService;

namespace RemoteConfigConstants {
inline constexpr int64_t ConfigCacheExpirationMs = int64_t{12} * 60 * 60 * 1000;
inline constexpr const char* Prefix = "prod_android_";
inline const std::string MinVersionKey = std::string(Prefix) + "min_version";
inline constexpr const char* DefaultMinVersion = "0.0.0";
}  // namespace RemoteConfigConstants

// Remote configuration values: the defaults, then once the cloud is ready a
// fetch and activation, again on every resume while online.
class RemoteConfigService final : public AbstractService {
 public:
  RemoteConfigService(MonoService* monoService, FirebaseService* firebaseService);
  ~RemoteConfigService() override;

  // Raised on the main thread after fetched values have been activated.
  Event<> OnRemoteConfigActivated;
  bool IsRemoteConfigActivated = false;

  void OnInit() override;
  void OnDestroy() override;

  // The value of that exact key: the active one, else its default.
  cloud::ConfigValue GetRemoteConfig(const std::string& key) const;
  // Every current value whose key carries this build's prefix.
  std::map<std::string, cloud::ConfigValue> GetRemoteConfig() const;

 private:
  void OnReady();
  void StartOnMain();
  void OnPause(bool paused);
  void EnsureDefaultsThenFetch();
  void Fetch();
  void Activation(const cloud::TaskResult& fetch);

  MonoService* monoService;
  FirebaseService* firebaseService;
  bool isDefaultsSet = false;
  bool started = false;
  std::unique_ptr<cloud::RemoteConfigClient> client;
  // Readiness may come on a worker; what it posts checks this is alive.
  std::shared_ptr<int> alive = std::make_shared<int>(0);
};
