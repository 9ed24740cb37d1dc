#pragma once

#include <string>
#include <vector>

#include "framework/services/AbstractService.h"
#include "services/engagement/surveys/ISurveyHandler.h"

class ICorePersistenceService;
class SurveyService;

// Remembers, across runs, which surveys were shown to the player and which
// were rewarded ("showedSurveys", "rewardedSurveys" in core persistence).
// Every change is written and saved at once.
class SurveyHandlerService final : public AbstractService, public ISurveyHandler {
 public:
  SurveyHandlerService(ICorePersistenceService* corePersistenceService, SurveyService* surveyService);

  void OnInit() override;
  void OnDestroy() override;

  void AddToShowedSurveys(const std::string& surveyKey) override;
  void AddToRewardedSurveys(const std::string& surveyKey) override;
  bool IsSurveyShowed(const std::string& surveyKey) const override;
  bool IsSurveyRewarded(const std::string& surveyKey) const override;
  void ResetShowedSurveys();
  void ResetRewardedSurveys();

 private:
  void Store(const char* key, const std::vector<std::string>& list);

  ICorePersistenceService* corePersistenceService;
  SurveyService* surveyService;
  std::vector<std::string> showedSurveys;
  std::vector<std::string> rewardedSurveys;
};
