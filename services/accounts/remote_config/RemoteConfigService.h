#pragma once

#include <map>
#include <string>

#include "framework/services/AbstractService.h"
#include "framework/utils/Event.h"

class FirebaseService;
class MonoService;

// Remote configuration values. Fetching and activation come with the cloud
// stand-in; until then every key answers its default.
class RemoteConfigService final : public AbstractService {
 public:
  RemoteConfigService(MonoService* monoService, FirebaseService* firebaseService);

  // Raised after fetched values have been activated.
  Event<> OnRemoteConfigActivated;

  void OnInit() override;
  void OnDestroy() override;

  // The value as text; empty for a key without value or default.
  std::string GetRemoteConfig(const std::string& key) const;

 private:
  MonoService* monoService;
  FirebaseService* firebaseService;
  std::map<std::string, std::string> defaults;
};
