#pragma once

#include "framework/services/AbstractService.h"

class IAnalyticsService;
class ICorePersistenceService;
class IUserService;
class ThreadDispatcherService;

// Surveys from the panel server. They come with the panel-server client;
// until then it only initialises.
class SurveyService final : public AbstractService {
 public:
  SurveyService(ICorePersistenceService* corePersistence, IUserService* userService,
                IAnalyticsService* analyticsService, ThreadDispatcherService* threadDispatcher);

  void OnInit() override;
  void OnDestroy() override;

 private:
  ICorePersistenceService* corePersistence;
  IUserService* userService;
  IAnalyticsService* analyticsService;
  ThreadDispatcherService* threadDispatcher;
};
