#include "app/user/UserService.h"

#include <cstdint>
#include <cstdio>
#include <stdexcept>

#include "framework/utils/Dbg.h"
#include "framework/utils/Guid.h"
#include "save/persistence/ICorePersistenceService.h"
#include "services/ads/analytics/IAnalyticsService.h"
#include "services/engagement/privacy/GdprSettings.h"
#include "services/engagement/time/TimeService.h"

UserService::UserService(ICorePersistenceService* persistence, IAnalyticsService* analytics)
    : corePersistence(persistence), analyticsService(analytics) {}

void UserService::OnInit() {
  Dbg::Log("Initialization of User Service");
  const GdprSettings* gdpr = GdprSettings::Instance();
  if (gdpr && gdpr->initType == GdprServiceInitType::NATIVE_OR_GOOGLE_CONSENT_POPUP) {
    // Consent is asked outside the game and never stored here, so the first
    // start records the install itself. A store from before the marker holds
    // the install date its first start wrote.
    isNewInstall = !corePersistence->Get(INSTALL_RECORDED, false) && !corePersistence->Has(INSTALL_DATE);
    if (isNewInstall) corePersistence->Set(INSTALL_RECORDED, true);
  } else {
    // Counts as a new install on every launch until consent is accepted.
    isNewInstall = !corePersistence->Get(GDPR_IS_ACCEPTED, false);
  }
  if (isNewInstall) analyticsService->TrackCustomEvent("install", Json::object(), AnalyticsEventType::Framework);
  if (!corePersistence->Has(INSTALL_DATE)) corePersistence->Set(INSTALL_DATE, TimeService::DeviceLocalNow());
  installDate = corePersistence->Get(INSTALL_DATE, TimeService::DeviceLocalNow());
  userId = corePersistence->Get(USER_ID_KEY, std::string());
  if (userId.empty()) userId = GenerateUserId();
  analyticsService->AddToAppPayload("user_id", [this] { return Json(GetUserId()); });
  analyticsService->AddToAppPayload("install_date", [this] { return Json(installDate.ToIsoString()); });
  Dbg::Log("User id => " + userId + "  install date => " + installDate.ToIsoString() + "  is new install => " +
           (isNewInstall ? "True" : "False"));
  Status = ServiceStatus::INITIALIZED;
}

void UserService::OnDestroy() { Status = ServiceStatus::DESTROYED; }

std::string UserService::GetUserId() {
  if (userId.empty()) {
    // A stored value is returned even when it is empty.
    if (corePersistence->Has(USER_ID_KEY)) return corePersistence->Get(USER_ID_KEY, std::string());
    userId = GenerateUserId();
  }
  return userId;
}

void UserService::SetUserId(const std::string& id) {
  userId = id;
  corePersistence->Set(USER_ID_KEY, id);
}

std::string UserService::IdFromGuid(const std::string& guid) { return GuidFromMd5(guid); }

std::string UserService::GenerateUserId() {
  const std::string guid = NewGuid();
  const std::string id = IdFromGuid(guid);
  Dbg::Log("Random GUID => " + guid);
  Dbg::Log("Generated user id => " + id);
  corePersistence->Set(USER_ID_KEY, id);
  return id;
}
