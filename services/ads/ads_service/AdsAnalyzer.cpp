/*
 * Records what interstitial and rewarded adverts paid, in two lists for each kind: the revenues of
 * the earliest adverts by watched count, and a sliding window of the latest ones. The constructor
 * reads all four lists from the core persistence, and each paid event updates its kind's lists and
 * writes them back. Both event handlers bundle their kind's lists, keys and limits into a Kind, so
 * OnRevenuePaid holds the logic once. The watched count comes from AdsAnalytics, which must exist
 * before a revenue arrives.
 */
#include "services/ads/ads_service/AdsAnalyzer.h"

#include <functional>

#include "framework/utils/Dbg.h"
#include "framework/utils/Json.h"
#include "save/persistence/ICorePersistenceService.h"
#include "services/ads/ads_service/AdsAnalytics.h"
#include "services/ads/ads_service/AdsLog.h"

namespace {

// A stored value of the wrong shape is kept aside whole, and the record
// starts empty; a text that is not JSON at all the store itself keeps.
Json ReadRecord(ICorePersistenceService& store, const std::string& key, const Json& empty,
                const std::function<bool(const Json&)>& readable) {
  const Json stored = store.GetValue(key, empty);
  if (readable(stored)) return stored;
  // The copy is written before the key is emptied, or the old content would be lost. There is one
  // such copy per key, so a later unreadable record replaces it.
  store.Set(key + ".corrupt", stored.dump());
  store.SetValue(key, empty);
  Dbg::LogWarning("The advert revenue record \"" + key +
                  "\" does not read; it starts empty and the text is kept as \"" + key + ".corrupt\"");
  return empty;
}

// Stored as an object from watched count to revenue, such as {"1": 0.02, "2": 0.01}. A single
// value that is not a number makes the whole record unreadable; an empty object is fine.
AdsAnalyzer::FirstRecord ReadFirst(ICorePersistenceService& store, const std::string& key) {
  const Json value = ReadRecord(store, key, Json::object(), [](const Json& v) {
    if (!v.is_object()) return false;
    for (const auto& item : v.items())
      if (!item.value().is_number()) return false;
    return true;
  });
  AdsAnalyzer::FirstRecord record;
  for (const auto& item : value.items()) record.emplace(item.key(), item.value().get<double>());
  return record;
}

// Stored as an array with the oldest revenue first, the order OnRevenuePaid relies on when it
// trims the front.
AdsAnalyzer::LastRecord ReadLast(ICorePersistenceService& store, const std::string& key) {
  const Json value = ReadRecord(store, key, Json::array(), [](const Json& v) {
    if (!v.is_array()) return false;
    for (const Json& item : v)
      if (!item.is_number()) return false;
    return true;
  });
  AdsAnalyzer::LastRecord record;
  for (const Json& item : value) record.push_back(item.get<double>());
  return record;
}

Json ToJson(const AdsAnalyzer::FirstRecord& record) {
  Json value = Json::object();
  for (const auto& [count, revenue] : record) value[count] = revenue;
  return value;
}

Json ToJson(const AdsAnalyzer::LastRecord& record) {
  Json value = Json::array();
  for (double revenue : record) value.push_back(revenue);
  return value;
}

}  // namespace

// One advert kind's view of the analyzer for a single call. The lists are references, so changes
// through a const Kind still reach the analyzer's own members. It is filled by position, so the
// order of the fields must match the braces in both event handlers.
struct AdsAnalyzer::Kind {
  const char* name;
  FirstRecord& first;
  LastRecord& last;
  const char* firstKey;
  const char* lastKey;
  const char* watchedKey;
  int firstStored;
  size_t lastStored;
  int32_t count;
};

AdsAnalyzer::AdsAnalyzer(ICorePersistenceService* persistence, IAnalyticsService* analytics, AdsAnalytics* counters)
    : corePersistenceService(persistence), analyticsService(analytics), adsAnalytics(counters) {
  // Dereferenced without a check, so the persistence must not be null.
  ICorePersistenceService& store = *corePersistenceService;
  firstInterstitialAdRevenuePaidInfo = ReadFirst(store, FIRST_INTERSTITIAL_AD_REVENUE_PAID_INFO_KEY);
  lastInterstitialAdRevenuePaidInfo = ReadLast(store, LAST_INTERSTITIAL_AD_REVENUE_PAID_INFO_KEY);
  firstRewardedAdRevenuePaidInfo = ReadFirst(store, FIRST_REWARDED_AD_REVENUE_PAID_INFO_KEY);
  lastRewardedAdRevenuePaidInfo = ReadLast(store, LAST_REWARDED_AD_REVENUE_PAID_INFO_KEY);
  Dbg::Log("First interstitial revenues: " + ToJson(firstInterstitialAdRevenuePaidInfo).dump() +
               ", last: " + ToJson(lastInterstitialAdRevenuePaidInfo).dump() +
               "; first rewarded revenues: " + ToJson(firstRewardedAdRevenuePaidInfo).dump() +
               ", last: " + ToJson(lastRewardedAdRevenuePaidInfo).dump(),
           kAdsLogColor);
}

void AdsAnalyzer::OnInterstitialAdRevenuePaidEvent(const std::string&, double revenue) {
  // The count is read at the time of payment, so the revenue is filed under the total as it stands
  // then.
  OnRevenuePaid({"interstitial", firstInterstitialAdRevenuePaidInfo, lastInterstitialAdRevenuePaidInfo,
                 FIRST_INTERSTITIAL_AD_REVENUE_PAID_INFO_KEY, LAST_INTERSTITIAL_AD_REVENUE_PAID_INFO_KEY,
                 AdsAnalytics::TOTAL_INTERSTITIAL_WATCHED, NUMBER_OF_FIRST_INTERSTITIAL_AD_REVENUE_PAID_STORED,
                 NUMBER_OF_LAST_INTERSTITIAL_AD_REVENUE_PAID_STORED, adsAnalytics->GetTotalInterstitialWatched()},
                revenue);
}

void AdsAnalyzer::OnRewardedAdRevenuePaidEvent(const std::string&, double revenue) {
  OnRevenuePaid({"rewarded", firstRewardedAdRevenuePaidInfo, lastRewardedAdRevenuePaidInfo,
                 FIRST_REWARDED_AD_REVENUE_PAID_INFO_KEY, LAST_REWARDED_AD_REVENUE_PAID_INFO_KEY,
                 AdsAnalytics::TOTAL_REWARDED_WATCHED, NUMBER_OF_FIRST_REWARDED_AD_REVENUE_PAID_STORED,
                 NUMBER_OF_LAST_REWARDED_AD_REVENUE_PAID_STORED, adsAnalytics->GetTotalRewardedWatched()},
                revenue);
}

void AdsAnalyzer::OnRevenuePaid(const Kind& kind, double revenue) {
  // The unit's id stays out of the log; the lines are built only while it is on.
  const bool logging = Dbg::isLoggable;
  if (logging)
    Dbg::LogAsync(std::string("Revenue paid for a ") + kind.name + " advert: " + std::to_string(revenue) +
                      ", stored count " + std::to_string(corePersistenceService->Get(kind.watchedKey, int32_t{0})) +
                      ", count " + std::to_string(kind.count),
                  kAdsLogColor);
  // The limit itself is excluded: were firstStored 5, a count of 4 would be recorded and a count
  // of 5 would not.
  if (kind.count < kind.firstStored) {
    const std::string key = std::to_string(kind.count);
    // emplace leaves an existing entry alone, so a second payment under the same count does not
    // replace the first; it still enters the window of latest revenues below.
    if (!kind.first.emplace(key, revenue).second) {
      Dbg::LogAsync(ToJson(kind.first).dump(), kAdsLogColor);
      Dbg::LogErrorAsync(std::string("A revenue for ") + kind.name + " advert " + key +
                         " is already recorded; the first one stays");
    } else {
      corePersistenceService->SetValue(kind.firstKey, ToJson(kind.first));
    }
  }
  // Appends and then drops from the front: were lastStored 3, the window 1, 2, 3 would become 2,
  // 3, 4 after a revenue of 4.
  kind.last.push_back(revenue);
  while (kind.last.size() > kind.lastStored) kind.last.pop_front();
  corePersistenceService->SetValue(kind.lastKey, ToJson(kind.last));
  if (logging) Dbg::LogAsync(ToJson(kind.first).dump() + " " + ToJson(kind.last).dump(), kAdsLogColor);
}

void AdsAnalyzer::Store() {
  // Writes all four lists, changed or not; OnRevenuePaid has already saved each change as it came.
  corePersistenceService->SetValue(FIRST_INTERSTITIAL_AD_REVENUE_PAID_INFO_KEY,
                                   ToJson(firstInterstitialAdRevenuePaidInfo));
  corePersistenceService->SetValue(LAST_INTERSTITIAL_AD_REVENUE_PAID_INFO_KEY,
                                   ToJson(lastInterstitialAdRevenuePaidInfo));
  corePersistenceService->SetValue(FIRST_REWARDED_AD_REVENUE_PAID_INFO_KEY, ToJson(firstRewardedAdRevenuePaidInfo));
  corePersistenceService->SetValue(LAST_REWARDED_AD_REVENUE_PAID_INFO_KEY, ToJson(lastRewardedAdRevenuePaidInfo));
}

void AdsAnalyzer::OnDestroy() { Store(); }
