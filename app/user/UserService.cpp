#include "app/user/UserService.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <random>

#include "framework/utils/Dbg.h"
#include "save/persistence/ICorePersistenceService.h"
#include "services/ads/analytics/IAnalyticsService.h"
#include "services/engagement/time/TimeService.h"

namespace {

// From the operating system's random source, so that two installs never
// share an identifier whatever the engine's seed.
std::string NewGuid() {
  std::random_device device;
  std::array<uint8_t, 16> b{};
  for (size_t i = 0; i < b.size(); i += 4) {
    const uint32_t r = device();
    for (size_t k = 0; k < 4; ++k) b[i + k] = static_cast<uint8_t>(r >> (8 * k));
  }
  b[6] = static_cast<uint8_t>((b[6] & 0x0F) | 0x40);  // version 4
  b[8] = static_cast<uint8_t>((b[8] & 0x3F) | 0x80);  // RFC 4122 variant
  char text[37];
  std::snprintf(text, sizeof text, "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x", b[0], b[1],
                b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13], b[14], b[15]);
  return text;
}

}  // namespace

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
