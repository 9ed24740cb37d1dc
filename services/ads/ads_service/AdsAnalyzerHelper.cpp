/*
 * Prints the kept revenue records and the stored watched counts for console commands. The four
 * revenue commands fetch a record from the running ads service and number its lines, and stop with
 * a console error if there is no service. The two count commands bypass the service and read the
 * core persistence directly. Each result line is formatted once and then written to both outputs.
 */
#include "services/ads/ads_service/AdsAnalyzerHelper.h"

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <string>

#include "framework/services/AppServices.h"
#include "framework/utils/CompositeFormat.h"
#include "framework/utils/Dbg.h"
#include "save/persistence/ICorePersistenceService.h"
#include "services/ads/ads_service/AdsAnalytics.h"
#include "services/ads/ads_service/IAdsService.h"
#include "ui/utils/ConsoleLog.h"

namespace {

// Both places, as every line of these commands; the log names the command's class.
void Both(const std::string& line, Dbg::Where where = Dbg::Where::current()) {
  ConsoleLog::Write(line);
  Dbg::Log(line, where);
}

// Fills in the placeholders and, if the format is rejected, returns the error text instead, so a
// bad format shows up in the output. A format with just "{0}" leaves the second argument at its
// default.
std::string Line(const char* format, FormatArgument first, FormatArgument second = {}) {
  const std::array<FormatArgument, 2> arguments{std::move(first), std::move(second)};
  std::string out;
  std::string error;
  if (!CompositeFormat::TryFormat(format, arguments, out, error)) return error;
  return out;
}

IAdsService* Ads() {
  IAdsService* ads = AppServices::Ads();
  if (ads == nullptr) ConsoleLog::WriteError("The ads service is not running");
  return ads;
}

// The default `where` is evaluated in the calling command and passed on to Both; without that, the
// log would name this helper. Lines follow the map's text order, so adverts 1, 2 and 10 print as
// 1, 10, 2.
void PrintFirst(const std::map<std::string, double>& record, Dbg::Where where = Dbg::Where::current()) {
  for (const auto& [key, revenue] : record) Both(Line("{0}. {1}", key, revenue), where);
}

void PrintLast(const std::deque<double>& record, Dbg::Where where = Dbg::Where::current()) {
  int32_t position = 0;
  // The number is the place within the kept record, not the advert's overall number: it is raised
  // before use, so the oldest kept revenue prints as 1.
  for (const double revenue : record) Both(Line("{0}. {1}", ++position, revenue), where);
}

// Read without storing: a count nobody kept yet is 0 and stays absent. The
// core store's typed read sets an unreadable value aside itself.
int32_t Stored(const char* key) {
  ICorePersistenceService* core = AppServices::CorePersistenceService();
  if (core == nullptr || !core->Has(key)) return 0;
  return core->Get(key, int32_t{0});
}

}  // namespace

void AdsAnalyzerHelper::GetFirstInterstitialAdRevenuePaidInfoConsoleTest() {
  if (IAdsService* ads = Ads()) PrintFirst(ads->GetFirstInterstitialAdRevenuePaidInfo());
}

void AdsAnalyzerHelper::GetLastInterstitialAdRevenuePaidInfoConsoleTest() {
  if (IAdsService* ads = Ads()) PrintLast(ads->GetLastInterstitialAdRevenuePaidInfo());
}

void AdsAnalyzerHelper::GetFirstRewardedAdRevenuePaidInfoConsoleTest() {
  if (IAdsService* ads = Ads()) PrintFirst(ads->GetFirstRewardedAdRevenuePaidInfo());
}

void AdsAnalyzerHelper::GetLastRewardedAdRevenuePaidInfoConsoleTest() {
  if (IAdsService* ads = Ads()) PrintLast(ads->GetLastRewardedAdRevenuePaidInfo());
}

void AdsAnalyzerHelper::GetTotalInterstitialWatchedConsoleTest() {
  // Shows what persistence holds at this moment, which works even when the ads service is not
  // running.
  Both(Line("Total Interstitial Watched: {0}", Stored(AdsAnalytics::TOTAL_INTERSTITIAL_WATCHED)));
}

void AdsAnalyzerHelper::GetTotalRewardedWatchedConsoleTest() {
  Both(Line("Total Rewarded Watched: {0}", Stored(AdsAnalytics::TOTAL_REWARDED_WATCHED)));
}
