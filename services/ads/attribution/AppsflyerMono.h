#pragma once

#include <map>
#include <string>
#include <vector>

#include "framework/utils/Event.h"
#include "platform/engine/Behaviour.h"

class ICorePersistenceService;
class DeepLinkSettings;
namespace attribution {
class AttributionClient;
struct DeepLink;
}  // namespace attribution

// The attribution SDK's host, on the persistent engine object "Appsflyer":
// it starts the SDK, keeps the deep links that pass its filter under
// "deep_link_data" and announces each one, and turns invite-link answers
// into events.
class AppsflyerMono final : public engine::Behaviour {
 public:
  using LinkParameters = std::map<std::string, std::string>;
  using DeepLinks = std::map<std::string, std::vector<LinkParameters>>;

  static constexpr const char* kObjectName = "Appsflyer";
  static constexpr const char* LogColor = "F5F5DC";
  static constexpr const char* DeepLinkDataKey = "deep_link_data";
  // Links kept per key; the oldest go first, so the record stays bounded.
  static constexpr size_t kMaxLinksPerKey = 100;

  Event<const std::string&> OnLinkGenerated;
  Event<const std::string&> OnStoreLinkGenerated;
  Event<const std::string&> OnLinkGeneratedFailure;
  Event<bool, const std::string&, const LinkParameters&> OnDeepLinkReceived;

  // Loads the record, starts the SDK once and listens to its links; without
  // a client (no services file) it only logs.
  void Init(ICorePersistenceService* corePersistence, attribution::AttributionClient* client);
  bool IsInitialized() const { return initialized; }

  // Every accepted link by key, in arrival order.
  const DeepLinks& DeepLinkData() const { return deepLinkData; }

  // The SDK's deep-link callback; null is a missing result.
  void HandleDeepLink(const attribution::DeepLink* result);

  // The one-link template that invite links are made from.
  void SetLink(const std::string& templateId);
  const std::string& Link() const { return linkTemplate; }
  // Asks for an invite link with these parameters; the answer is exactly
  // one of the three link events.
  void GenerateLink(const LinkParameters& parameters);

 private:
  void LoadRecord();
  void WriteRecord();

  ICorePersistenceService* corePersistence = nullptr;
  DeepLinkSettings* deepLinkSettings = nullptr;
  attribution::AttributionClient* client = nullptr;
  DeepLinks deepLinkData;
  std::string linkTemplate;
  bool initialized = false;
};
