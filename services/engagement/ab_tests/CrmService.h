#pragma once

#include "framework/services/AbstractService.h"
#include "services/engagement/ab_tests/ICrmService.h"

class IAnalyticsService;
class ICorePersistenceService;
class IUserService;

// The A/B-test service. Until the panel-server client exists a
// synchronisation fails at once (the game then loads without fresh
// assignments) and no participation is known; the cached participations
// under "crm_persistence" are read with that client.
class CrmService final : public AbstractService, public ICrmService {
 public:
  CrmService(ICorePersistenceService* corePersistence, IUserService* userService, IAnalyticsService* analyticsService);

  void OnInit() override;
  void OnDestroy() override;

  void SyncUsersAbtests(std::function<void(const Json& response)> onSuccess,
                        std::function<void(const std::string& error)> onFailure, const Json& userData,
                        const std::optional<std::string>& userId) override;
  const std::map<std::string, ParticipantAbtest>& GetTests() override { return tests; }
  // What the last synchronisation was asked with (the panel server reads it).
  const Json& LastSyncUserData() const { return lastSyncUserData; }

 private:
  ICorePersistenceService* corePersistence;
  IUserService* userService;
  IAnalyticsService* analyticsService;
  std::map<std::string, ParticipantAbtest> tests;
  Json lastSyncUserData;
};
