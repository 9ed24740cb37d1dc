#include "services/engagement/surveys/SurveyService.h"

SurveyService::SurveyService(ICorePersistenceService* persistence, IUserService* user, IAnalyticsService* analytics,
                             ThreadDispatcherService* dispatcher)
    : corePersistence(persistence), userService(user), analyticsService(analytics), threadDispatcher(dispatcher) {}

void SurveyService::OnInit() { Status = ServiceStatus::INITIALIZED; }

void SurveyService::OnDestroy() { Status = ServiceStatus::DESTROYED; }

std::optional<SurveyService::Survey> SurveyService::GetFirstNonCompletedSurveyOnTheList() const {
  for (const Survey& survey : surveys)
    if (!survey.isCompleted) return survey;
  return std::nullopt;
}

void SurveyService::GetSurveyUrl(const Survey& survey, const std::function<void(const std::string&)>& onSuccess,
                                 const std::function<void(const std::string&, const std::string&)>& onFailure) const {
  for (const Survey& listed : surveys)
    if (listed.key == survey.key && !listed.url.empty()) {
      if (onSuccess) onSuccess(listed.url);
      return;
    }
  if (onFailure) onFailure("NotReachable", "The panel server is not reachable from this build");
}
