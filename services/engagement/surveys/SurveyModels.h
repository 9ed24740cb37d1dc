#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "framework/utils/Json.h"
#include "services/engagement/panel/BaseResponse.h"

// The panel's survey records, read under their JSON names. Times stay the
// texts the panel wrote.
enum class SurveyStatus { Created = 0, Published = 1, UnPublished = 2, Closed = 3 };
enum class QuestionType {
  OpenEnded = 0,
  ClosedEnded = 1,
  MultipleChoiceSingleAnswer = 2,
  MultipleChoiceMultipleAnswer = 3,
  Rating = 4
};
enum class SurveyOS { All = 0, Android = 1, Ios = 2 };

enum class ListSurveysFailReason { Unknown = 0 };
enum class GetSurveyByKeyFailReason { Unknown = 0, NotFound = 1 };
enum class ValidateSurveyCompletionFailReason { Invalid = 0, AlreadyCompleted = 1, Unknown = 2 };
enum class DeleteSurveyAnswerByParticipantFailReason { NotFound = 0, Unknown = 1 };

struct SurveyOption {
  std::string Id;
  std::string QuestionId;
  std::string Text;
  int32_t Order = 0;
  std::string CreateTime;
  std::string LastUpdateTime;
};

struct SurveyQuestion {
  std::string Id;
  std::string SurveyId;
  QuestionType Type = QuestionType::OpenEnded;
  std::string Text;
  int32_t Order = 0;
  bool IsRequired = false;
  bool IsOtherOptionAllowed = false;
  std::vector<SurveyOption> Options;
  std::string CreateTime;
  std::string LastUpdateTime;
};

struct Survey {
  std::string Id;
  std::string AppId;
  std::string Name;
  std::string Key;
  // The panel's reward text: kept, never parsed or run; the game pays its own
  // configured survey reward.
  std::string VelkScriptStr;
  std::string StartText;
  std::string EndText;
  std::vector<SurveyQuestion> Questions;
  int64_t ParticipantCount = 0;
  SurveyStatus Status = SurveyStatus::Created;
  std::string CreateTime;
  std::string LastUpdateTime;

  // Members that are absent or of another type keep their defaults.
  static Survey FromJson(const Json& json);
};

struct ListSurveyRes : backend_http::BaseResponse {
  std::vector<Survey> Surveys;
  static ListSurveyRes FromJson(const Json& json);
};

struct GetSurveyByKeyRes : backend_http::BaseResponse {
  Survey survey;
  static GetSurveyByKeyRes FromJson(const Json& json);
};

struct ValidateSurveyCompletionRes : backend_http::BaseResponse {
  bool IsValid = false;
  static ValidateSurveyCompletionRes FromJson(const Json& json);
};

// One completion link, as the link's parameters gave it.
struct SurveyDeepLinkData {
  std::string BundleId;
  std::string SurveyId;
  std::string UserId;
  std::string AppsflyerId;
  std::string Token;
  std::string Signature;
  bool IsDeepLinkDataValid = true;
  bool IsValidated = false;

  // Every missing one of the six parameters makes the record not valid; the
  // present ones are still taken.
  static SurveyDeepLinkData FromParameters(const std::map<std::string, std::string>& parameters);
  static SurveyDeepLinkData FromJson(const Json& json);
  Json ToJson() const;
  // The record's members in their order.
  Json GetEventData() const;
  // The same without the token and the signature: what may reach a log or an event.
  Json GetPublicEventData() const;
  // What is kept once the panel answered: the id and the flags.
  SurveyDeepLinkData Settled() const;
};
