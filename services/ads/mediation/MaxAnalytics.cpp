/*
 * Turns each paid impression the mediation SDK reports into three records: a stored running total
 * for its format, an analytics event and an attribution revenue record. The constructor subscribes
 * one handler per format, and the handlers share the same three steps. The services and the SDK
 * client are borrowed, so they must outlive this object or its OnReset call.
 */
#include "services/ads/mediation/MaxAnalytics.h"

#include <map>

#include "framework/utils/Dbg.h"
#include "framework/utils/Json.h"
#include "save/persistence/ICorePersistenceService.h"
#include "services/ads/analytics/AnalyticsEventType.h"
#include "services/ads/analytics/AppsflyerAnalyticsAdapter.h"
#include "services/ads/analytics/IAnalyticsService.h"

MaxAnalytics::MaxAnalytics(ICorePersistenceService* persistence, IAnalyticsService* analytics,
                           ads::MediationClient* client)
    : analyticsService(analytics), corePersistence(persistence), sdk(client) {
  if (!sdk) return;
  // The order matters: OnReset removes the tokens by position, interstitial, rewarded, banner,
  // then MREC.
  tokens = {
      sdk->InterstitialRevenuePaid.Add(
          [this](const std::string& unit, const ads::ImpressionInfo& i) { OnInterstitialRevenuePaid(unit, i); }),
      sdk->RewardedRevenuePaid.Add(
          [this](const std::string& unit, const ads::ImpressionInfo& i) { OnRewardedRevenuePaid(unit, i); }),
      sdk->BannerRevenuePaid.Add(
          [this](const std::string& unit, const ads::ImpressionInfo& i) { OnBannerRevenuePaid(unit, i); }),
      sdk->MrecRevenuePaid.Add(
          [this](const std::string& unit, const ads::ImpressionInfo& i) { OnMrecRevenuePaid(unit, i); }),
  };
}

MaxAnalytics::~MaxAnalytics() { OnReset(); }

double MaxAnalytics::AddToTotal(const char* key, double revenue) {
  // A key not stored yet counts as 0.0. With 0.25 stored, a revenue of 0.5 writes and returns
  // 0.75.
  const double total = corePersistence->Get(key, 0.0) + revenue;
  corePersistence->Set(key, total);
  return total;
}

void MaxAnalytics::OnInterstitialRevenuePaid(const std::string&, const ads::ImpressionInfo& impression) {
  AddToTotal(TOTAL_INTERSTITIAL_REV, impression.revenue);
  SendAnalyticsEvent(impression);
  SendMMPAdRevenueEvent(impression);
}

void MaxAnalytics::OnRewardedRevenuePaid(const std::string&, const ads::ImpressionInfo& impression) {
  // The total is needed here only for the log line, which is built only when logging is on.
  const double total = AddToTotal(TOTAL_REWARDED_REV, impression.revenue);
  // The unit's id stays out of the log.
  if (Dbg::isLoggable)
    Dbg::LogAsync("Rewarded revenue paid, total " + std::to_string(total) + ", rewarded watched " +
                  std::to_string(corePersistence->Get("total_rewarded_watched", 0)));
  SendAnalyticsEvent(impression);
  SendMMPAdRevenueEvent(impression);
}

void MaxAnalytics::OnBannerRevenuePaid(const std::string&, const ads::ImpressionInfo& impression) {
  AddToTotal(TOTAL_BANNER_REV, impression.revenue);
  SendAnalyticsEvent(impression);
  SendMMPAdRevenueEvent(impression);
}

void MaxAnalytics::OnMrecRevenuePaid(const std::string&, const ads::ImpressionInfo& impression) {
  AddToTotal(TOTAL_MREC_REV, impression.revenue);
  SendAnalyticsEvent(impression);
  SendMMPAdRevenueEvent(impression);
}

void MaxAnalytics::SendAnalyticsEvent(const ads::ImpressionInfo& impression) {
  // Without an analytics service the stored totals still grow; only the reports are skipped.
  if (!analyticsService) return;
  analyticsService->TrackCustomEvent("ad_impression", ImpressionPayload(impression), AnalyticsEventType::Ad);
}

Json MaxAnalytics::ImpressionPayload(const ads::ImpressionInfo& impression) {
  // Revenue goes in as the SDK gave it, neither rounded nor converted: 0.012 becomes a value of
  // 0.012 with the currency constant beside it.
  Json data = Json::object();
  data["ad_platform"] = ads::MediationClient::kPlatformName;
  data["ad_source"] = impression.networkName;
  data["ad_unit_name"] = impression.adUnitIdentifier;
  data["ad_format"] = impression.adFormat;
  data["value"] = impression.revenue;
  data["currency"] = Currency;
  return data;
}

void MaxAnalytics::SendMMPAdRevenueEvent(const ads::ImpressionInfo& impression) {
  if (!analyticsService) return;
  AppsflyerAnalyticsAdapter* attribution = nullptr;
  // An adapter that is not registered surfaces as out_of_range. That only means there is no
  // attribution to report to, so the impression is left at its total and event.
  try {
    attribution = analyticsService->GetAdapter<AppsflyerAnalyticsAdapter>();
  } catch (const std::out_of_range&) {
    return;
  }
  const std::map<std::string, std::string> parameters = {{"ad_unit", impression.adUnitIdentifier},
                                                         {"ad_type", impression.adFormat},
                                                         {"placement", impression.networkPlacement}};
  attribution->LogAdRevenue(impression.networkName, ads::MediationClient::kMediationNetworkId, impression.revenue,
                            Currency, parameters);
}

void MaxAnalytics::OnReset() {
  // Clearing the tokens makes a second call do nothing, which the destructor relies on when the
  // owner has already reset this object. Without an SDK the list was never filled.
  if (!sdk || tokens.size() != 4) return;
  sdk->InterstitialRevenuePaid.Remove(tokens[0]);
  sdk->RewardedRevenuePaid.Remove(tokens[1]);
  sdk->BannerRevenuePaid.Remove(tokens[2]);
  sdk->MrecRevenuePaid.Remove(tokens[3]);
  tokens.clear();
}
