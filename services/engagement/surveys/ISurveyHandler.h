#pragma once

#include <string>

// What the screens ask of the game's survey records (which surveys were
// shown, by key, and which addresses were rewarded), handed out through the
// game services' locator. Every change is saved at once.
class ISurveyHandler {
 public:
  virtual ~ISurveyHandler() = default;

  virtual void AddToShowedSurveys(const std::string& surveyKey) = 0;
  virtual void AddToRewardedSurveys(const std::string& surveyUrl) = 0;
  virtual bool IsSurveyShowed(const std::string& surveyKey) const = 0;
  virtual bool IsSurveyRewarded(const std::string& surveyUrl) const = 0;
};
