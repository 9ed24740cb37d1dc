/*
 * Runs console commands that fetch the service they need, start a request on it and report from
 * its callbacks. Commands that act on one survey's record go through WithSurvey, which turns the
 * typed key into the full Survey, because the calls that follow take its Id. The popup and browser
 * commands ask for the survey's URL by key instead. The two resets touch only the game's own lists
 * and finish before they return.
 */
#include "app/engagement/SurveyHelper.h"

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "app/engagement/SurveyHandlerService.h"
#include "core/rewards/RewardHelper.h"
#include "framework/script/AbstractVelkScriptFunction.h"
#include "framework/script/FunctionData.h"
#include "framework/script/VelkScript.h"
#include "framework/services/AppServices.h"
#include "framework/services/GameServices.h"
#include "framework/services/IUserService.h"
#include "framework/utils/Dbg.h"
#include "platform/engine/Engine.h"
#include "screens/popups/SurveyPopupProperties.h"
#include "services/ads/analytics/AppsflyerAnalyticsAdapter.h"
#include "services/ads/analytics/IAnalyticsService.h"
#include "services/engagement/surveys/SurveyModels.h"
#include "services/engagement/surveys/SurveyService.h"
#include "ui/registry/UIViews.h"
#include "ui/utils/ConsoleLog.h"

namespace {

// Failed picks the overload by the type of the reason, so a new reason type needs its own Name
// above that template.
const char* Name(ListSurveysFailReason) { return "Unknown"; }
const char* Name(GetSurveyByKeyFailReason reason) {
  return reason == GetSurveyByKeyFailReason::NotFound ? "NotFound" : "Unknown";
}
const char* Name(DeleteSurveyAnswerByParticipantFailReason reason) {
  return reason == DeleteSurveyAnswerByParticipantFailReason::NotFound ? "NotFound" : "Unknown";
}

// A failure of the service: "{head} {reason} {text}", to the debug log only,
// under the command's class.
template <class Reason>
SurveyService::FailureHandler<Reason> Failed(std::string head, Dbg::Where where = Dbg::Where::current()) {
  // The head and the place are held by value because the handler outlives this call. With the head
  // "Get SurveyByKey Failed.", the reason NotFound and the text "x", the line reads "Get
  // SurveyByKey Failed. NotFound x".
  return [head = std::move(head), where](Reason reason, const std::string& text) {
    Dbg::LogAsync(head + " " + Name(reason) + " " + text, where);
  };
}

void Both(const std::string& line, Dbg::Where where = Dbg::Where::current()) {
  ConsoleLog::Write(line);
  Dbg::LogAsync(line, where);
}

// A null result means the console has already been told, so callers just return.
SurveyService* Surveys() {
  SurveyService* service = AppServices::Survey();
  if (service == nullptr) ConsoleLog::WriteError("The survey service is not running");
  return service;
}

SurveyHandlerService* Handler() {
  SurveyHandlerService* handler = GameServices::SurveyHandler();
  if (handler == nullptr) ConsoleLog::WriteError("The survey records are not running");
  return handler;
}

// The install's attribution id; empty in a build without attribution.
std::string AttributionId() {
  IAnalyticsService* analytics = AppServices::Analytics();
  if (analytics == nullptr) return {};
  try {
    // An out_of_range thrown here is read as having no attribution id; any other exception passes
    // on to the caller.
    return analytics->GetAdapter<AppsflyerAnalyticsAdapter>()->GetAppsflyerId();
  } catch (const std::out_of_range&) {
    return {};
  }
}

// Looks the survey up (from the cache) and hands it on with the service;
// a failed lookup is one debug line.
void WithSurvey(const std::string& key, std::function<void(SurveyService&, const Survey&)> then,
                Dbg::Where where = Dbg::Where::current()) {
  SurveyService* service = Surveys();
  if (service == nullptr) return;
  // The place is passed on by hand: left to its default, Failed would record this helper instead
  // of the command that asked.
  service->GetSurveyByKey(
      key,
      [then = std::move(then)](const Survey& survey) {
        // The service is fetched anew because the answer comes after the command has returned. If
        // the service is gone by then, the callback is dropped without a message.
        if (SurveyService* surveys = AppServices::Survey()) then(*surveys, survey);
      },
      Failed<GetSurveyByKeyFailReason>("Get SurveyByKey Failed.", where));
}

// The match is on the exact lower-case start, so an empty text, another scheme or an upper-case
// HTTPS is refused.
bool IsWebAddress(const std::string& url) { return url.starts_with("https://") || url.starts_with("http://"); }

// The survey's reward script, as a preview: the script comes from the
// panel, so it may say what the popup shows but never changes the game.
// The rewards themselves are the popup's to grant.
RewardHelper::RewardData PreviewRewards(const Survey& survey) {
  FunctionData data;
  data.source = "Survey";
  // Has to be set before the first Execute, since every function of the script runs on this one
  // data object and the flag is what marks the run as a preview.
  data.isSandbox = true;
  // The functions run in the order parsed and gather their results in the shared data. An
  // exception from parsing or running is left to the caller.
  for (const std::shared_ptr<AbstractVelkScriptFunction>& function : VelkScript::ParseFunctions(survey.VelkScriptStr))
    function->Execute(&data);
  return RewardHelper::GetRewardData(&data);
}

}  // namespace

void SurveyHelper::ListSurveysConsoleTest() {
  SurveyService* service = Surveys();
  if (service == nullptr) return;
  service->ListSurveys(
      [](const std::vector<Survey>& surveys) {
        // The key comes first because the other commands take it as their argument. An empty list
        // prints nothing.
        for (const Survey& survey : surveys) Both("Survey: " + survey.Key + ", " + survey.Id + " => " + survey.Name);
      },
      Failed<ListSurveysFailReason>("Surveys List Failed."), std::nullopt, 100, 1);
}

void SurveyHelper::OpenSurveyPopupConsoleTest() {
  // Taken directly rather than through Surveys and Handler, so a missing service ends this command
  // without a console message.
  SurveyService* service = AppServices::Survey();
  SurveyHandlerService* handler = GameServices::SurveyHandler();
  if (service == nullptr || handler == nullptr) return;
  std::optional<Survey> survey = service->GetFirstNonCompletedSurveyOnTheList();
  // Only the one survey the service returned is tested: if it was shown already, the command ends
  // and no later one is tried.
  if (!survey || handler->IsSurveyShowed(survey->Key)) return;
  // Copied first because the same call moves the survey into the callback, and the order in which
  // arguments are evaluated is not fixed.
  const std::string key = survey->Key;
  service->GetSurveyUrl(
      key,
      [survey = std::move(*survey)](bool calledBefore, const std::string& url) {
        if (calledBefore) return;
        RewardHelper::RewardData rewards;
        try {
          rewards = PreviewRewards(survey);
        } catch (const std::exception& e) {
          // A script that throws costs one log line and the popup; the exception does not travel
          // on into the service that made the callback.
          Dbg::LogError("The survey's reward script does not run: " + std::string(e.what()));
          return;
        }
        if (!RewardHelper::HasAnyReward(rewards)) return;
        // The address and rewards are captured by value, so the popup's setup does not lean on
        // this callback's locals.
        UIViews::Popup::Survey.Show([url, rewards = std::move(rewards)](SurveyPopupProperties& properties) {
          properties.SurveyUrl = url;
          properties.RewardData = rewards;
        });
      },
      Failed<GetSurveyByKeyFailReason>("Get Survey URL Failed."));
}

void SurveyHelper::OpenSurveyConsoleTest(std::string surveyKey) {
  SurveyService* service = Surveys();
  if (service == nullptr) return;
  service->GetSurveyUrl(
      surveyKey,
      [](bool calledBefore, const std::string& url) {
        // Printed before the checks, so the address can be read even when it is not opened.
        Both("Survey IsCalledBefore: " + std::string(calledBefore ? "True" : "False") + ", URL: " + url);
        if (calledBefore) {
          Both("Survey is already completed.");
        } else if (!IsWebAddress(url)) {
          // Only a web page goes to the browser, whatever the panel answers.
          Dbg::LogError("Survey address is not a web page: " + url);
        } else {
          engine::Engine::Current().OpenURL(url);
        }
      },
      Failed<GetSurveyByKeyFailReason>("Survey URL Failed."));
}

void SurveyHelper::SurveyDeepLinkCallConsoleTest(std::string surveyKey, std::string token, std::string signature) {
  WithSurvey(surveyKey, [token = std::move(token), signature = std::move(signature)](SurveyService& surveys,
                                                                                     const Survey& survey) {
    IUserService* user = AppServices::UserService();
    // The link carries the survey's Id, not the typed key. Without a user service or an
    // attribution id the field is still sent, with an empty value.
    const SurveyService::LinkParameters link{
        {"deep_link_sub1", engine::Engine::Current().application().identifier},
        {"deep_link_sub2", survey.Id},
        {"deep_link_sub3", user != nullptr ? user->GetUserId() : std::string()},
        {"deep_link_sub4", AttributionId()},
        {"deep_link_sub5", token},
        {"deep_link_sub6", signature},
    };
    surveys.OnDeepLinkReceived(true, SurveyService::DeepLinkKey, link);
  });
}

void SurveyHelper::ResetShowedSurveysConsoleTest() {
  SurveyHandlerService* handler = Handler();
  if (handler == nullptr) return;
  // The emptied list is saved inside this call, so the success line below comes after the save was
  // requested.
  handler->ResetShowedSurveys();
  Both("Showed Surveys Reset Successfully.");
}

void SurveyHelper::ResetRewardedSurveysConsoleTest() {
  SurveyHandlerService* handler = Handler();
  if (handler == nullptr) return;
  handler->ResetRewardedSurveys();
  Both("Rewarded Surveys Reset Successfully.");
}

void SurveyHelper::DeleteSurveyAnswerByParticipantConsoleTest(std::string surveyKey) {
  // Two requests follow each other, the lookup and then the deletion by Id. Each has its own
  // failure text, which tells in the log which of them went wrong.
  WithSurvey(surveyKey, [](SurveyService& surveys, const Survey& survey) {
    surveys.DeleteSurveyAnswerByParticipant(
        survey.Id, [] { Both("Survey Answer Deleted Successfully."); },
        Failed<DeleteSurveyAnswerByParticipantFailReason>("Delete Survey Answer Failed."));
  });
}

void SurveyHelper::IsSurveyDeepLinkCalledBeforeConsoleTest(std::string surveyKey) {
  // A key that the lookup does not find prints no "False"; it leaves only the failure line in the
  // debug log.
  WithSurvey(surveyKey, [](SurveyService& surveys, const Survey& survey) {
    const std::string line = std::string("Is Survey Completed Before: ") +
                             (surveys.IsSurveyDeepLinkCalledBefore(survey.Id) ? "True" : "False");
    ConsoleLog::Write(line);
    Dbg::Log(line);
  });
}
