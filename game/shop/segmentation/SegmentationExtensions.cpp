/*
 * Turns the purchase record and the installation's age into PlayerValues, matches these against
 * the segment configurations and looks for an offer row that can be shown. GetSegment without
 * arguments gathers the values and hands them to the overload that does the matching. Choosing a
 * segment and choosing a row are separate steps, so a player may fit a segment that has no row to
 * offer. Of these functions, SetSegment is the one that writes the segmented user to the meta
 * context.
 */
#include "game/shop/segmentation/SegmentationExtensions.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "core/config/ConfigManager.h"
#include "ecs/Contexts.h"
#include "framework/script/AbstractVelkScriptFunction.h"
#include "framework/script/FunctionData.h"
#include "framework/services/AppServices.h"
#include "framework/services/GameServices.h"
#include "framework/services/IUserService.h"
#include "framework/utils/Dbg.h"
#include "game/shop/shop/ShopExtensions.h"
#include "generated/ConfigEntity.h"
#include "generated/ConfigMatcher.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/core/config/config.ecs.h"
#include "generated/game/shop/segmentation/segmentation.ecs.h"
#include "generated/game/shop/shop/shop.ecs.h"
#include "platform/engine/Engine.h"
#include "services/engagement/time/ITimeService.h"
#include "ui/utils/ConsoleLog.h"

namespace SegmentationExtensions {

namespace {

constexpr double kSecondsPerDay = 86400;

// An absent condition always holds.
bool Holds(const std::shared_ptr<AbstractVelkScriptFunction>& condition, double value) {
  if (!condition) return true;
  FunctionData data;
  // CompareVSF and BetweenVSF look up this name and accept only a double, so a renamed argument
  // would make them answer false.
  data.args.Set("value", ScriptValue(value));
  return condition->Execute(&data).As<bool>();
}

DateTime LocalNow() {
  if (GameServices::IsInitialized())
    if (ITimeService* time = GameServices::Time()) return time->Now();
  return DateTime::FromUnixSeconds(engine::Engine::Current().wallClock().Now());
}

}  // namespace

PlayerValues GetPlayerValues(DateTime utcNow, double ageDays) {
  PlayerValues values;
  values.age = ageDays;
  const MetaContext& meta = Contexts::sharedInstance().meta();
  if (meta.hasPurchasedProducts()) {
    for (const auto& [id, record] : meta.purchasedProducts().products) {
      ConfigEntity* product = nullptr;
      if (!ConfigManager::TryGetConfig(id, product) || product == nullptr || !product->hasIAPConfig()) continue;
      Dbg::Log(id + " " + std::to_string(record.totalCount));
      if (record.totalCount > 0) values.payer = true;
      values.frequency += record.totalCount;
      // Uses the price now in the configuration, not one stored with the purchase: 3 units at 4.99
      // add 14.97.
      values.monetary += product->iAPConfig().price * record.totalCount;
      // Only the day is kept, and the latest wins whatever the order. A purchase at 18:00 seen at
      // 06:00 the next day is 30 hours after its midnight, a recency of 1.25.
      for (const DateTime date : record.lastPurchases)
        values.lastPurchaseDate = std::max(values.lastPurchaseDate, date.DatePart());
    }
  }
  Dbg::Log(std::string("Payer: ") + (values.payer ? "true" : "false"));
  // The zero date stands for "never": over 700,000 days ago.
  values.recency = utcNow.SecondsSince(values.lastPurchaseDate) / kSecondsPerDay;
  return values;
}

std::optional<std::string> GetSegment(const PlayerValues& values) {
  std::vector<ConfigEntity*> segments = ConfigManager::GetConfig(ConfigMatcher::OfferSegmentationConfig());
  // Stable, since the first fit wins and the configured order must survive within each group.
  std::stable_partition(segments.begin(), segments.end(),
                        [](const ConfigEntity* s) { return s->offerSegmentationConfig().isPayer; });
  for (const ConfigEntity* segment : segments) {
    const OfferSegmentationConfigComponent& config = segment->offerSegmentationConfig();
    if (!Holds(config.age, values.age)) continue;
    // For a non-payer the age is the only condition tested; the segment's frequency, recency and
    // monetary conditions are not run.
    if (!values.payer && !config.isPayer) return segment->uniqueId().id;
    // Keeps the kinds apart: a payer whom no payer segment fits gets no segment rather than a
    // non-payer one.
    if (config.isPayer != values.payer) continue;
    if (Holds(config.frequency, values.frequency) && Holds(config.recency, values.recency) &&
        Holds(config.monetary, values.monetary))
      return segment->uniqueId().id;
  }
  return std::nullopt;
}

double GetInstallAgeDays() {
  IUserService* user = nullptr;
  try {
    // An out_of_range from this lookup counts as having no user service; other exceptions pass on
    // to the caller.
    user = AppServices::UserService();
  } catch (const std::out_of_range&) {
    return 0;
  }
  if (user == nullptr) return 0;
  return LocalNow().SecondsSince(user->GetInstallTime()) / kSecondsPerDay;
}

std::optional<std::string> GetSegment() {
  return GetSegment(GetPlayerValues(ShopExtensions::UtcNow(), GetInstallAgeDays()));
}

int32_t GetSegmentOfferIndex(const std::string& segmentId) {
  const ConfigEntity* segment = ConfigManager::GetConfig(segmentId);
  if (segment == nullptr || !segment->hasOfferSegmentationConfig()) return -1;
  const auto& rows = segment->offerSegmentationConfig().offers;
  for (size_t i = 0; i < rows.size(); ++i) {
    // Skipped rows keep their number: with rows {}, {a}, {b} and a on offer, the result is 1.
    if (rows[i].empty()) continue;
    const ConfigEntity* product = ConfigManager::GetConfig(rows[i].front());
    // A row naming no product cannot be judged, nor can any after it.
    if (product == nullptr) return -1;
    // Without a purchasable function nothing can refuse the product, so its row is taken.
    if (!product->hasShopProductConfig() || !product->shopProductConfig().purchasableFunc)
      return static_cast<int32_t>(i);
    FunctionData data;
    data.item = segmentId;
    if (product->shopProductConfig().purchasableFunc->Execute(&data).As<bool>()) return static_cast<int32_t>(i);
  }
  return -1;
}

void PrintSegment() {
  const std::optional<std::string> segmentId = GetSegment();
  if (!segmentId) {
    ConsoleLog::Write("No segment found!");
    return;
  }
  const int32_t index = GetSegmentOfferIndex(*segmentId);
  if (index == -1) {
    ConsoleLog::Write("No offer found!");
    return;
  }
  ConsoleLog::Write(*segmentId + " " + std::to_string(index));
  // An index other than -1 means that the segment exists and the row is not empty, so neither
  // needs checking again.
  ConsoleLog::Write(ConfigManager::GetConfig(*segmentId)->offerSegmentationConfig().offers[index].front());
}

void SetSegment(const std::string& id) {
  // Looked up before the context is touched, so an id without an offer leaves the present segment
  // in place. The segment's own conditions are not tested.
  const int32_t index = GetSegmentOfferIndex(id);
  if (index == -1) {
    ConsoleLog::Write("No offer found!");
    return;
  }
  MetaContext& meta = Contexts::sharedInstance().meta();
  if (meta.hasSegmentedUser())
    meta.ReplaceSegmentedUser(id, index, 0);
  else
    meta.SetSegmentedUser(id, index, 0);
}

std::vector<std::string> SegmentIdAutoComplete(const std::string& text) {
  std::vector<std::string> ids;
  // Case matters, and an empty text matches every id.
  for (const ConfigEntity* segment : ConfigManager::GetConfig(ConfigMatcher::OfferSegmentationConfig()))
    if (segment->uniqueId().id.find(text) != std::string::npos) ids.push_back(segment->uniqueId().id);
  return ids;
}

}  // namespace SegmentationExtensions
