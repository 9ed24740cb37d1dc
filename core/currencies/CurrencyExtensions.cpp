/*
 * Reads and changes the amounts held by currency entities in the meta context. The operations that
 * take a currency id go through FindCurrency, so an unknown id is handled in one place. Spending
 * and adding change the amount first, then report to analytics if event data was given, then
 * update the gold statistics. They also keep running totals in CurrencyRemoved and CurrencyAdded.
 * GetRechargeCap supplies the limit shared by the two recharge systems.
 */
#include "core/currencies/CurrencyExtensions.h"

#include <cstdint>
#include <limits>

#include "core/config/ConfigManager.h"
#include "core/tutorial/TutorialEvents.h"
#include "ecs/Contexts.h"
#include "framework/services/GameServices.h"
#include "framework/utils/CheckedCast.h"
#include "framework/utils/Dbg.h"
#include "generated/ConfigContext.h"
#include "generated/ConfigEntity.h"
#include "generated/ConfigMatcher.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/GameContext.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/core/currencies/currencies.ecs.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/game/world/level/level.ecs.h"
#include "services/ads/analytics/AnalyticsHandlerService.h"

namespace CurrencyExtensions {

namespace {

constexpr const char* kGold = "gold";

// An entity that has the id but no Currency component counts as unknown too, so callers may read
// currency() after a null check alone.
MetaEntity* FindCurrency(MetaContext& meta, const std::string& currencyId) {
  MetaEntity* entity = ContextsExtensions::GetEntityWithUniqueId(meta, currencyId);
  if (entity == nullptr || !entity->hasCurrency()) {
    Dbg::LogError("No currency with the id \"" + currencyId + "\"");
    return nullptr;
  }
  return entity;
}

// Reported amounts are whole numbers, cut toward zero and held to 32 bits.
int32_t ReportedAmount(double amount) { return CheckedCast<int32_t>(amount); }

// Null until the game services are running; the currency change then goes ahead without a report.
AnalyticsHandlerService* Analytics() {
  return GameServices::IsInitialized() ? GameServices::AnalyticsHandler() : nullptr;
}

}  // namespace

double GetCurrency(MetaContext& meta, const std::string& currencyId) {
  MetaEntity* entity = FindCurrency(meta, currencyId);
  return entity != nullptr ? entity->currency().amount : 0.0;
}

void SetCurrency(MetaContext& meta, const std::string& currencyId, double amount) {
  if (MetaEntity* entity = FindCurrency(meta, currencyId)) entity->ReplaceCurrency(amount);
}

bool CanAfford(MetaContext& meta, const std::string& currencyId, double amount) {
  MetaEntity* entity = FindCurrency(meta, currencyId);
  if (entity == nullptr) return false;
  // An exact balance is enough: 50 affords 50. While infinite, the stored amount is not looked at.
  return entity->hasInfiniteCurrency() || amount <= entity->currency().amount;
}

// True only when the amount was really taken. False covers both an unknown id and an infinite
// currency, so it does not by itself mean that the player could not pay.
bool SpendCurrency(MetaContext& meta, const std::string& currencyId, double amount,
                   const std::optional<CurrencyEventData>& data) {
  MetaEntity* entity = FindCurrency(meta, currencyId);
  if (entity == nullptr) return false;
  // Counted also while infinite, so views see the spend the player made.
  entity->ReplaceCurrencyRemoved(entity->hasCurrencyRemoved() ? entity->currencyRemoved().amount + amount : amount);
  // From a balance of 100, spending 30 leaves 70. While infinite the balance stays 100, only the
  // removed total grows by 30, and neither analytics nor the gold statistics hear of it.
  if (entity->hasInfiniteCurrency()) return false;
  entity->ReplaceCurrency(entity->currency().amount - amount);
  if (data) {
    if (AnalyticsHandlerService* analytics = Analytics())
      analytics->SendEconSpendEvent(currencyId, data->type, ReportedAmount(amount), data->itemId);
  }
  if (currencyId == kGold) {
    GameContext& game = Contexts::sharedInstance().game();
    if (game.hasLevelSession()) game.levelSession().metrics.goldSpent += amount;
    if (meta.hasStats()) meta.stats().data.totalGoldSpent += amount;
  }
  return true;
}

void AddCurrency(MetaContext& meta, const std::string& currencyId, double amount,
                 const std::optional<CurrencyEventData>& data) {
  MetaEntity* entity = FindCurrency(meta, currencyId);
  if (entity == nullptr) return;
  // Replaced before the tutorial events are sent, so a listener that reads the balance gets the
  // new one. The amount grows while the currency is infinite as well.
  entity->ReplaceCurrency(entity->currency().amount + amount);
  if (data) {
    if (AnalyticsHandlerService* analytics = Analytics())
      analytics->SendEconEarnEvent(currencyId, data->type, ReportedAmount(amount), data->itemId);
  }
  if (currencyId == kGold) {
    GameContext& game = Contexts::sharedInstance().game();
    // Gold gained outside a level session enters neither the session metrics nor the collected
    // total.
    if (game.hasLevelSession()) {
      game.levelSession().metrics.goldGained += amount;
      if (meta.hasStats()) meta.stats().data.totalGoldCollected += amount;
      TutorialEvents::GoldsEarned.SendEvent();
    }
  }
  TutorialEvents::CurrencyEarned.SendEvent(CurrencyTutorialEventData{currencyId});
  // Gains add up for as long as the component stays on the entity: 5 and then 3 gives 8.
  entity->ReplaceCurrencyAdded(entity->hasCurrencyAdded() ? entity->currencyAdded().amount + amount : amount);
}

void AddInfiniteCurrency(MetaContext& meta, const std::string& currencyId, float time) {
  MetaEntity* entity = FindCurrency(meta, currencyId);
  if (entity == nullptr) return;
  // Periods add up: 600 seconds left plus 300 gives 900, and with none running the period starts
  // at 300. The stored amount is not touched.
  const double remaining = entity->hasInfiniteCurrency() ? entity->infiniteCurrency().remainingTime + time : time;
  entity->ReplaceInfiniteCurrency(remaining);
}

// The currency entity must have a unique id, which is also the id of its configuration. Without a
// recharge configuration the cap is 0, so StartCurrencyRechargeSystem starts nothing for a balance
// of 0 or more.
float GetRechargeCap(const MetaEntity& currency) {
  ConfigEntity* config = ConfigManager::GetConfig(currency.uniqueId().id);
  if (config == nullptr || !config->hasCurrencyRechargeConfig()) return 0;
  float cap = config->currencyRechargeConfig().max;
  // Needs both the flag on the entity and the value in the configuration. With a max of 5, an
  // extra limit of 3 and an extra recharge of 2, the cap is 10.
  if (currency.isExtraRechargeLimit() && config->hasExtraRechargeLimitConfig())
    cap += config->extraRechargeLimitConfig().value;
  if (currency.hasExtraEnergyRecharge()) cap += static_cast<float>(currency.extraEnergyRecharge().value);
  return cap;
}

void ConsoleAddCurrency(const std::string& currencyId, double amount) {
  AddCurrency(Contexts::sharedInstance().meta(), currencyId, amount, CurrencyEventData{"console_add", currencyId});
}

void ConsoleRemoveCurrency(const std::string& currencyId, double amount) {
  // Goes straight to SpendCurrency without CanAfford, so the console can push a balance below
  // zero.
  SpendCurrency(Contexts::sharedInstance().meta(), currencyId, amount, CurrencyEventData{"console_add", currencyId});
}

std::vector<std::string> CurrencyIdAutoComplete(const std::string& text) {
  std::vector<std::string> ids;
  for (ConfigEntity* config : ConfigManager::GetConfig(ConfigMatcher::CurrencyConfig())) {
    if (!config->hasUniqueId()) continue;
    const std::string& id = config->uniqueId().id;
    // A case-sensitive match anywhere in the id: "ol" suggests "gold", and empty text suggests
    // every id.
    if (id.find(text) != std::string::npos) ids.push_back(id);
  }
  return ids;
}

}  // namespace CurrencyExtensions
