#include "services/engagement/surveys/SurveyService.h"

SurveyService::SurveyService(ICorePersistenceService* persistence, IUserService* user, IAnalyticsService* analytics,
                             ThreadDispatcherService* dispatcher)
    : corePersistence(persistence), userService(user), analyticsService(analytics), threadDispatcher(dispatcher) {}

void SurveyService::OnInit() { Status = ServiceStatus::INITIALIZED; }

void SurveyService::OnDestroy() { Status = ServiceStatus::DESTROYED; }
