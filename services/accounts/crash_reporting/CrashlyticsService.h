#pragma once

#include "framework/services/AbstractService.h"
#include "services/accounts/crash_reporting/IErrorReportingService.h"

class FirebaseService;
class IUserService;

// Crash reporting of the cloud platform. Reports go nowhere until the cloud
// stand-in exists.
class CrashlyticsService final : public AbstractService, public IErrorReportingService {
 public:
  CrashlyticsService(FirebaseService* firebaseService, IUserService* userService);

  void OnInit() override;
  void OnDestroy() override;

  void Log(const std::string&, const Json*) override {}
  void Exception(const std::exception&, const Json*) override {}

 private:
  FirebaseService* firebaseService;
  IUserService* userService;
};
