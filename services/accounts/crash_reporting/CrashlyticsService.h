#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/services/AbstractService.h"
#include "platform/cloud/CrashReporter.h"
#include "platform/engine/LogCallback.h"
#include "services/accounts/crash_reporting/IErrorReportingService.h"

class FirebaseService;
class IUserService;

// The game's crash reporting: records with custom keys go to the cloud's
// crash reporter and are mirrored to the game's log. Once the cloud is ready
// it tags the run with the user id and counts the unhandled exceptions the
// engine's log reports.
class CrashlyticsService final : public AbstractService, public IErrorReportingService {
 public:
  CrashlyticsService(FirebaseService* firebaseService, IUserService* userService);
  ~CrashlyticsService() override;

  void OnInit() override;
  void OnDestroy() override;

  void Log(const std::string& message, const Json* keys) override;
  void Exception(const std::exception& exception, const Json* keys) override;
  void Exception(const std::string& text, const Json* keys) override;

  // The stack without its first two lines and the reporter's own frames
  // after them, so it starts at the caller.
  static std::string CallerStack(const std::string& stack);
  // Null without a cloud address.
  cloud::CrashReporter* Reporter() const { return reporter.get(); }

 private:
  void OnReady();
  void StartOnMain();
  void OnLogMessage(std::string_view message, std::string_view stackTrace, engine::LogType type);
  void SetCustomKey(const std::string& key, const std::string& value);
  // "\n{key}={value}" for each key, and sets them as custom keys.
  std::string TakeKeys(const Json* keys);

  FirebaseService* firebaseService;
  IUserService* userService;
  std::unique_ptr<cloud::CrashReporter> reporter;
  int noOfExceptions = 0;
  int logCallback = 0;
  bool started = false;
  std::shared_ptr<int> alive = std::make_shared<int>(0);
};
