#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/services/AbstractService.h"
#include "framework/utils/Event.h"
#include "services/engagement/ab_tests/CrmService.h"
#include "services/engagement/surveys/SurveyModels.h"

class AppsflyerAnalyticsAdapter;
class AppsflyerMono;
class IAnalyticsService;
class ICorePersistenceService;
class IMonoService;
class IUserService;
class ThreadDispatcherService;

namespace backend_http {
class HttpClient;
}

// Surveys from the panel: the published list, fetched once a run, the
// player's fill-page address, and the completion links the panel proves.
// Completed surveys are kept under "survey_deep_link_data_map" and never
// offered again. Every handler runs through the thread dispatcher.
class SurveyService final : public AbstractService {
 public:
  template <class Reason>
  using FailureHandler = std::function<void(Reason reason, const std::string& text)>;
  using LinkParameters = std::map<std::string, std::string>;

  static constexpr const char* DeepLinkKey = "survey";
  static constexpr const char* GetSurveyByKeyEndpoint = "survey_by_key";
  static constexpr const char* ListSurveysEndpoint = "surveys";
  static constexpr const char* ValidateSurveyCompletionEndpoint = "survey/validate";
  static constexpr const char* DeleteSurveyAnswerByParticipantEndpoint = "survey/answer_by_participant";
  static constexpr const char* SurveyCompletedEvent = "survey_completed";
  static constexpr const char* SurveyDeepLinkDataMapKey = "survey_deep_link_data_map";
  static constexpr const char* SurveyDeepLinkDataMapCorruptKey = "survey_deep_link_data_map.corrupt";
  static constexpr const char* LogColor = "7FFF00";
  static constexpr int kSyncPageSize = 100;

  // The panel's web client serves the fill pages; the panel server the rest.
  // Both are the same local panel unless the deployment says otherwise.
  SurveyService(ICorePersistenceService* corePersistence, IUserService* userService,
                IAnalyticsService* analyticsService, ThreadDispatcherService* threadDispatcher,
                IMonoService* mono = nullptr, PanelSettings panel = {}, std::string panelBaseUrl = {});
  ~SurveyService() override;

  void OnInit() override;
  void OnDestroy() override;

  void ListSurveys(std::function<void(const std::vector<Survey>&)> onSuccess,
                   FailureHandler<ListSurveysFailReason> onFailure, std::optional<std::string> bundleId, int pageSize,
                   int pageNumber);
  void GetSurveyByKey(const std::string& key, std::function<void(const Survey&)> onSuccess,
                      FailureHandler<GetSurveyByKeyFailReason> onFailure, bool force = false);
  // The success handler hears whether the survey is handled already and the
  // player's fill-page address.
  void GetSurveyUrl(const std::string& key, std::function<void(bool handled, const std::string& url)> onSuccess,
                    FailureHandler<GetSurveyByKeyFailReason> onFailure, bool force = false);
  std::optional<Survey> GetFirstNonCompletedSurveyOnTheList() const;
  void ValidateSurveyCompletion(const SurveyDeepLinkData& data, std::function<void()> onSuccess,
                                FailureHandler<ValidateSurveyCompletionFailReason> onFailure);
  void DeleteSurveyAnswerByParticipant(const std::string& surveyId, std::function<void()> onSuccess,
                                       FailureHandler<DeleteSurveyAnswerByParticipantFailReason> onFailure);
  bool IsSurveyDeepLinkCalledBefore(const std::string& surveyId) const {
    return surveyDeepLinkDataMap.contains(surveyId);
  }
  void AddSurveyDeepLinkData(const SurveyDeepLinkData& data);
  void RemoveSurveyDeepLinkData(const std::string& surveyId);

  // The attribution host's link handler.
  void OnDeepLinkReceived(bool isDirect, const std::string& key, const LinkParameters& parameters);

  Event<const SurveyDeepLinkData&> OnSurveyCompleteValidated;
  Event<const SurveyDeepLinkData&, ValidateSurveyCompletionFailReason, const std::string&>
      OnSurveyCompleteValidationFailed;

  bool IsSyncingSurveys() const { return isSyncingSurveys; }
  const std::vector<std::pair<std::string, Survey>>& Surveys() const { return surveyMap; }
  const std::map<std::string, SurveyDeepLinkData>& StoredLinks() const { return surveyDeepLinkDataMap; }
  // The address ListSurveys asks.
  std::string ListSurveysUrl(const std::string& bundleId, int pageSize, int pageNumber) const;

 private:
  void SyncSurveys();
  void LoadMap();
  void WriteMap();
  std::string AttributionId() const;
  std::string SettingsProblem() const;
  // Runs on the dispatcher's next update (at once without one).
  void Later(std::function<void()> action);
  static std::string BundleId();

  PanelSettings panel;
  std::string panelBaseUrl;
  ICorePersistenceService* corePersistence;
  IUserService* userService;
  IAnalyticsService* analyticsService;
  ThreadDispatcherService* threadDispatcher;
  IMonoService* mono;
  std::unique_ptr<backend_http::HttpClient> httpClient;
  AppsflyerAnalyticsAdapter* appsflyerAnalyticsAdapter = nullptr;
  AppsflyerMono* appsflyerMono = nullptr;
  Event<bool, const std::string&, const LinkParameters&>::Handler deepLinkHandler;
  bool isSyncingSurveys = false;
  std::vector<std::pair<std::string, Survey>> surveyMap;
  std::map<std::string, SurveyDeepLinkData> surveyDeepLinkDataMap;
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};
