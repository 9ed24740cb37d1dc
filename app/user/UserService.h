#pragma once

#include <string>

#include "framework/services/AbstractService.h"
#include "framework/services/IUserService.h"

class IAnalyticsService;
class ICorePersistenceService;

// Gives the installation a stable user identifier, remembers the install
// date and tells whether this is a new install: consent not yet accepted, or,
// when consent is asked outside the game, the install not yet recorded.
class UserService final : public AbstractService, public IUserService {
 public:
  // The user id of a GUID text: its MD5 digest written as a GUID.
  static std::string IdFromGuid(const std::string& guid);
  static constexpr const char* USER_ID_KEY = "user_id_key";
  static constexpr const char* GDPR_IS_ACCEPTED = "is_accepted";
  static constexpr const char* INSTALL_DATE = "install_date";
  // Written at the first start when consent is asked outside the game.
  static constexpr const char* INSTALL_RECORDED = "install_recorded";

  UserService(ICorePersistenceService* corePersistence, IAnalyticsService* analyticsService);

  void OnInit() override;
  void OnDestroy() override;

  bool IsNewInstall() override { return isNewInstall; }
  std::string GetUserId() override;
  void SetUserId(const std::string& id) override;
  DateTime GetInstallTime() override { return installDate; }

 private:
  // A new version-4 GUID text, stored under USER_ID_KEY. It is a random
  // GUID itself; re-hashing it through MD5 waits for the platform's crypto
  // functions.
  std::string GenerateUserId();

  ICorePersistenceService* corePersistence;
  IAnalyticsService* analyticsService;
  bool isNewInstall = false;
  std::string userId;
  DateTime installDate;
};
