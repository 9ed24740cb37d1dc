#pragma once

#include <string>

// Developer-console commands that exercise the survey service and the
// game's record of shown and rewarded surveys by hand. The service answers
// on a later frame; its failures go to the debug log only.
class SurveyHelper {
 public:
  // "list_surveys": the first page of 100 of this application's surveys.
  static void ListSurveysConsoleTest();
  // "open_survey_popup": the first open survey not shown yet, with what its
  // reward script gives; nothing when it gives nothing.
  static void OpenSurveyPopupConsoleTest();
  // "open_survey": the fill page in the browser, unless answered already.
  static void OpenSurveyConsoleTest(std::string surveyKey);
  // "survey_deep_link_call": the completion link the panel would send.
  static void SurveyDeepLinkCallConsoleTest(std::string surveyKey, std::string token, std::string signature);
  // "reset_showed_surveys"
  static void ResetShowedSurveysConsoleTest();
  // "reset_rewarded_surveys"
  static void ResetRewardedSurveysConsoleTest();
  // "delete_survey_answer_by_participant"
  static void DeleteSurveyAnswerByParticipantConsoleTest(std::string surveyKey);
  // "is_survey_deep_link_called_before"
  static void IsSurveyDeepLinkCalledBeforeConsoleTest(std::string surveyKey);
};
