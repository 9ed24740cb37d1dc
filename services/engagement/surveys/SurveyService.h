#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "framework/services/AbstractService.h"

class IAnalyticsService;
class ICorePersistenceService;
class IUserService;
class ThreadDispatcherService;

// Surveys from the panel server. The list comes with the panel-server
// client; until then it is empty and only the lookups over it exist.
class SurveyService final : public AbstractService {
 public:
  // One survey as the panel server lists it.
  struct Survey {
    std::string key;
    // The player's fill-page address; empty until the server gave one.
    std::string url;
    bool isCompleted = false;
    // The survey's deep link came back: it was answered and paid already.
    bool deepLinkCalled = false;
  };

  SurveyService(ICorePersistenceService* corePersistence, IUserService* userService,
                IAnalyticsService* analyticsService, ThreadDispatcherService* threadDispatcher);

  void OnInit() override;
  void OnDestroy() override;

  // The list the panel server gave, in its order.
  void SetSurveys(std::vector<Survey> list) { surveys = std::move(list); }
  std::optional<Survey> GetFirstNonCompletedSurveyOnTheList() const;
  // Calls exactly one of the two: the survey's fill-page address, or the
  // reason and a message.
  void GetSurveyUrl(const Survey& survey, const std::function<void(const std::string& url)>& onSuccess,
                    const std::function<void(const std::string& reason, const std::string& message)>& onFailure) const;

 private:
  std::vector<Survey> surveys;
  ICorePersistenceService* corePersistence;
  IUserService* userService;
  IAnalyticsService* analyticsService;
  ThreadDispatcherService* threadDispatcher;
};
