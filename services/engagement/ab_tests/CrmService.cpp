#include "services/engagement/ab_tests/CrmService.h"

CrmService::CrmService(ICorePersistenceService* persistence, IUserService* user, IAnalyticsService* analytics)
    : corePersistence(persistence), userService(user), analyticsService(analytics) {}

void CrmService::OnInit() { Status = ServiceStatus::INITIALIZED; }

void CrmService::OnDestroy() { Status = ServiceStatus::DESTROYED; }

void CrmService::SyncUsersAbtests(std::function<void(const Json&)> onSuccess,
                                  std::function<void(const std::string&)> onFailure, const Json& userData,
                                  const std::optional<std::string>& userId) {
  (void)onSuccess;
  lastSyncUserData = userData;
  (void)userId;
  if (onFailure) onFailure("The panel server is not reachable from this build");
}
