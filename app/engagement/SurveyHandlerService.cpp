/*
 * Keeps two in-memory lists of survey keys that mirror two entries of core persistence. OnInit
 * fills both lists and has to run before the other calls: an add made earlier would write a list
 * without the stored keys over the saved one. Lookups read memory only, while adds and resets
 * change the list first and then write the whole of it back through Store.
 */
#include "app/engagement/SurveyHandlerService.h"

#include <algorithm>

#include "save/persistence/ICorePersistenceService.h"

namespace {
// These strings name the entries in the save, so a renamed one leaves the earlier record unread.
constexpr const char* kShowedSurveys = "showedSurveys";
constexpr const char* kRewardedSurveys = "rewardedSurveys";
}  // namespace

SurveyHandlerService::SurveyHandlerService(ICorePersistenceService* persistence, SurveyService* survey)
    : corePersistenceService(persistence), surveyService(survey) {}

void SurveyHandlerService::OnInit() {
  showedSurveys = corePersistenceService->Get(kShowedSurveys, std::vector<std::string>{});
  rewardedSurveys = corePersistenceService->Get(kRewardedSurveys, std::vector<std::string>{});
  Status = ServiceStatus::INITIALIZED;
}

void SurveyHandlerService::OnDestroy() { Status = ServiceStatus::DESTROYED; }

void SurveyHandlerService::Store(const char* key, const std::vector<std::string>& list) {
  corePersistenceService->Set(key, list);
  corePersistenceService->Save(true);
}

// A key added twice is kept twice; the lookup only asks whether it occurs.
void SurveyHandlerService::AddToShowedSurveys(const std::string& surveyKey) {
  showedSurveys.push_back(surveyKey);
  Store(kShowedSurveys, showedSurveys);
}

void SurveyHandlerService::AddToRewardedSurveys(const std::string& surveyKey) {
  rewardedSurveys.push_back(surveyKey);
  Store(kRewardedSurveys, rewardedSurveys);
}

bool SurveyHandlerService::IsSurveyShowed(const std::string& surveyKey) const {
  return std::find(showedSurveys.begin(), showedSurveys.end(), surveyKey) != showedSurveys.end();
}

bool SurveyHandlerService::IsSurveyRewarded(const std::string& surveyKey) const {
  return std::find(rewardedSurveys.begin(), rewardedSurveys.end(), surveyKey) != rewardedSurveys.end();
}

void SurveyHandlerService::ResetShowedSurveys() {
  showedSurveys.clear();
  Store(kShowedSurveys, showedSurveys);
}

void SurveyHandlerService::ResetRewardedSurveys() {
  rewardedSurveys.clear();
  Store(kRewardedSurveys, rewardedSurveys);
}
