#pragma once

#include <string>
#include <vector>

#include "framework/services/AbstractService.h"

class ICorePersistenceService;
class SurveyService;

// Remembers, across runs, which surveys were shown to the player and which
// were rewarded ("showedSurveys", "rewardedSurveys" in core persistence).
// Every change is written and saved at once.
class SurveyHandlerService final : public AbstractService {
 public:
  SurveyHandlerService(ICorePersistenceService* corePersistenceService, SurveyService* surveyService);

  void OnInit() override;
  void OnDestroy() override;

  void AddToShowedSurveys(const std::string& surveyKey);
  void AddToRewardedSurveys(const std::string& surveyKey);
  bool IsSurveyShowed(const std::string& surveyKey) const;
  bool IsSurveyRewarded(const std::string& surveyKey) const;
  void ResetShowedSurveys();
  void ResetRewardedSurveys();

 private:
  void Store(const char* key, const std::vector<std::string>& list);

  ICorePersistenceService* corePersistenceService;
  SurveyService* surveyService;
  std::vector<std::string> showedSurveys;
  std::vector<std::string> rewardedSurveys;
};
