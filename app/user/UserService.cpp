#include "app/user/UserService.h"

#include <cstdint>

#include "framework/utils/Dbg.h"
#include "save/persistence/ICorePersistenceService.h"
#include "services/ads/analytics/IAnalyticsService.h"
#include "services/engagement/time/TimeService.h"
#include "framework/utils/Guid.h"

UserService::UserService(ICorePersistenceService* persistence, IAnalyticsService* analytics)
    : corePersistence(persistence), analyticsService(analytics) {}

void UserService::OnInit() {
  Dbg::Log("Initialization of User Service");
  isNewInstall = !corePersistence->Get(GDPR_IS_ACCEPTED, false);
  // Sent on every launch until consent is accepted.
  if (isNewInstall) analyticsService->TrackCustomEvent("install", Json::object(), AnalyticsEventType::Framework);
  if (!corePersistence->Has(INSTALL_DATE)) corePersistence->Set(INSTALL_DATE, TimeService::DeviceLocalNow());
  installDate = corePersistence->Get(INSTALL_DATE, TimeService::DeviceLocalNow());
  userId = corePersistence->Get(USER_ID_KEY, std::string());
  if (userId.empty()) userId = GenerateUserId();
  analyticsService->AddToAppPayload("user_id", [this] { return Json(GetUserId()); });
  analyticsService->AddToAppPayload("install_date", [this] { return Json(installDate.ToIsoString()); });
  Dbg::Log("User id => " + userId + "  install date => " + installDate.ToIsoString() +
           "  is new install => " + (isNewInstall ? "True" : "False"));
  Status = ServiceStatus::INITIALIZED;
}

void UserService::OnDestroy() { Status = ServiceStatus::DESTROYED; }

std::string UserService::GetUserId() {
  if (userId.empty()) {
    // A stored value is returned even when it is empty.
    if (corePersistence->Has(USER_ID_KEY))
      return corePersistence->Get(USER_ID_KEY, std::string());
    userId = GenerateUserId();
  }
  return userId;
}

void UserService::SetUserId(const std::string& id) {
  userId = id;
  corePersistence->Set(USER_ID_KEY, id);
}

std::string UserService::GenerateUserId() {
  const std::string id = NewGuid();
  Dbg::Log("Generated user id => " + id);
  corePersistence->Set(USER_ID_KEY, id);
  return id;
}
