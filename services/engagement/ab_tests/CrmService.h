#pragma once

#include <memory>
#include <optional>
#include <string>

#include "framework/services/AbstractService.h"
#include "services/engagement/ab_tests/ICrmService.h"

class IAnalyticsService;
class ICorePersistenceService;
class IMonoService;
class IUserService;

namespace backend_http {
class HttpClient;
}

// Where the panel is and how to sign for it. The key is a setting of the
// deployment (ISLES_PANEL_KEY, or the services file); it is never logged.
struct PanelSettings {
  std::string baseUrl;
  std::string secretKey;
  std::string tokenPrefix = "$2b$";
};

// The A/B-test service: registers a new install with the panel's tests and
// answers every later question from the participations kept under
// "crm_persistence". It never waits for the network to initialise.
class CrmService final : public AbstractService, public ICrmService {
 public:
  static constexpr const char* LIST_ABTESTS_BY_PARTICIPANT_ENDPOINT = "/crm/abtests/participant";
  static constexpr const char* LIST_ABTESTS_ENDPOINT = "/crm/abtests";
  static constexpr const char* CRM_ENTER_EVENT = "crm_test_enter";
  static constexpr const char* CRM_FAIL_EVENT = "crm_test_fail";
  static constexpr const char* CRM_PAYLOAD_EVENT = "crm_payload";
  static constexpr const char* CRM_PERSISTENCE = "crm_persistence";
  // Where a stored map that does not read is kept.
  static constexpr const char* CRM_PERSISTENCE_CORRUPT = "crm_persistence.corrupt";

  CrmService(ICorePersistenceService* corePersistence, IUserService* userService, IAnalyticsService* analyticsService,
             IMonoService* mono = nullptr, PanelSettings panel = {});
  ~CrmService() override;

  void OnInit() override;
  void OnDestroy() override;

  void ListAbtests(ListSuccessCallback onSuccess, SyncFailureCallBack onFailure, std::optional<AbtestStatus> minStatus,
                   std::optional<AbtestStatus> maxStatus, std::optional<std::string> bundleId, int pageSize,
                   int pageNumber) override;
  void SyncUsersAbtests(SyncSuccessCallback onSuccess, SyncFailureCallBack onFailure, std::optional<Json> userData,
                        std::optional<std::string> userId) override;
  bool HasAbtest() override { return !participantAbtests.empty(); }
  bool HasAbtest(const std::string& testKey) override { return participantAbtests.contains(testKey); }
  void ForceAbtest(const std::string& testKey, const std::string& variantKey) override;
  const ParticipationMap& GetTests() override { return participantAbtests; }

  // The "crm_payload" text every analytics event carries.
  std::string PayloadText() const;
  // The address ListAbtests asks.
  std::string ListAbtestsUrl(std::optional<AbtestStatus> minStatus, std::optional<AbtestStatus> maxStatus,
                             const std::string& bundleId, int pageSize, int pageNumber) const;
  // Processes a registration reply: stores the joined tests and reports them.
  void OnSyncSuccess(const ListAbtestsByParticipantRes& response);
  // What the last synchronisation was asked with by its caller.
  const Json& LastSyncUserData() const { return lastSyncUserData; }
  const Json& UserDataPayload() const { return userDataPayload; }

 private:
  void RegisterPayload();
  void SendFail(const std::string& status);
  // Empty when the settings can sign and address a request; else why not,
  // naming the setting only.
  std::string SettingsProblem() const;
  static std::string BundleId();

  PanelSettings panel;
  ICorePersistenceService* corePersistence;
  IUserService* userService;
  IAnalyticsService* analyticsService;
  IMonoService* mono;
  std::unique_ptr<backend_http::HttpClient> httpClient;
  ParticipationMap participantAbtests;
  Json userDataPayload = Json::object();
  Json lastSyncUserData;
};
