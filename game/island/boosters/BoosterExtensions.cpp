/*
 * Moves the charged boosters through ready, active and recharge, and handles their paid skip and
 * ready count. The booster state lives in the meta context and is reached through the
 * ChargedBooster passed in. Activation only stores a fresh ACTIVE record; the effect begins when
 * RunLifeCycle next runs with `running` set, and that function later ends it and runs the
 * recharge.
 */
#include "game/island/boosters/BoosterExtensions.h"

#include <algorithm>
#include <cmath>

#include "core/currencies/CurrencyExtensions.h"
#include "ecs/Contexts.h"
#include "framework/services/GameServices.h"
#include "framework/utils/CheckedCast.h"
#include "game/island/boosters/ChargedBooster.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "services/ads/analytics/AnalyticsHandlerService.h"
#include "ui/registry/UIPopupShortcut.h"
#include "ui/utils/TimeHelper.h"

namespace BoosterExtensions {

namespace {

constexpr const char* kEventRewardPopup = "event_reward_popup";
constexpr const char* kDiamond = "diamond";

int32_t PlayerLevel(const MetaContext& meta) { return meta.hasPlayerLevel() ? meta.playerLevel().currentLevel : 0; }

}  // namespace

bool IsAllowed(const MetaContext& meta, WorldConfigComponent_Booster bit) {
  return meta.hasEnabledBoosters() &&
         (static_cast<int32_t>(meta.enabledBoosters().boosters) & static_cast<int32_t>(bit)) != 0;
}

bool CanRun(const MetaContext& meta, const ChargedBooster& booster) {
  // Made once: the id is too long to sit inside a string, and this runs every frame.
  static const std::string popup(kEventRewardPopup);
  return IsAllowed(meta, booster.Bit()) && !UIPopupShortcutBase::IsActive(popup);
}

bool RunLifeCycle(Contexts& contexts, const ChargedBooster& booster, float dt, bool running, EffectHook apply,
                  EffectHook remove) {
  MetaContext& meta = contexts.meta();
  const std::optional<ChargedBoosterRecord> record = booster.Record(meta);
  if (!record) return false;
  const bool active = record->state == BoosterState::ACTIVE;
  // A READY booster has no timer to run, and an active one that is not `running` is paused with
  // its timer kept.
  if (!(active && running) && record->state != BoosterState::RECHARGE) return false;
  const std::optional<ChargedBoosterConfig> config = booster.Config();
  if (!config) return false;

  float timer = record->timer + dt;
  BoosterState state = record->state;
  if (active) {
    MetaEntity* entity = booster.Entity(meta);
    // The flag makes `apply` run on the first active step only; it is cleared at the end so that
    // the next activation applies again.
    if (!entity->isBoosterActivated()) {
      entity->isBoosterActivated(true);
      if (apply != nullptr) apply(contexts);
    }
    // With a duration of 30, a timer of 29.75 and a step of 0.5 reach 30.25: the effect is removed
    // and the recharge starts at 0.25. A timer of exactly 30 stays active.
    if (config->duration < timer) {
      entity->isBoosterActivated(false);
      if (remove != nullptr) remove(contexts);
      state = BoosterState::RECHARGE;
      // The overshoot counts as recharge already spent.
      timer -= config->duration;
    }
  } else if (config->rechargeDuration < timer) {
    SendBoosterEvent(booster.Type(), "ready");
    state = BoosterState::READY;
    timer = 0;
  }
  booster.Write(meta, timer, state);
  // `record` is a copy and still holds the values from before this step. Replacing just on a new
  // state or a new second spares listeners, such as the booster panel's, a call every frame.
  if (state != record->state || TimeHelper::IsSecondChanged(record->timer, timer)) booster.Replace(meta, timer, state);
  // `active` was taken at the start, so the step that ends an activation still returns true.
  return active;
}

void Activate(MetaContext& meta, const ChargedBooster& booster) {
  booster.Replace(meta, 0, BoosterState::ACTIVE);
  booster.SendActivatedTutorialEvent();
  SendBoosterEvent(booster.Type(), "activated");
}

bool SkipRecharge(MetaContext& meta, const ChargedBooster& booster, float price) {
  const std::optional<ChargedBoosterConfig> config = booster.Config();
  if (!config) return false;
  // Tokens go first, and the price matters only when none are held. The checks come before the
  // payment, so a refusal costs nothing.
  if (CurrencyExtensions::GetCurrency(meta, config->tokenId) > 0) {
    CurrencyExtensions::SpendCurrency(meta, config->tokenId, 1,
                                      CurrencyEventData{"booster_token_spent", booster.Type()});
  } else {
    if (!CurrencyExtensions::CanAfford(meta, kDiamond, price)) return false;
    if (&booster == &ChargedBooster::SeedRain()) booster.SendActivatedTutorialEvent();
    CurrencyExtensions::SpendCurrency(meta, kDiamond, price, CurrencyEventData{"booster_purchase", booster.Type()});
  }
  booster.Replace(meta, 0, BoosterState::ACTIVE);
  SendBoosterEvent(booster.Type(), "activated");
  return true;
}

float SkipPrice(float rechargeCost, float rechargeDuration, float timer) {
  // A cost of 50 with 120 of 300 seconds gone leaves a share of 0.6 and a price of 30; a cost of 5
  // at half time gives 2.5, rounded to 2. A duration of zero or less avoids the division and ends
  // at the minimum of 1.
  const float share = rechargeDuration > 0 ? (rechargeDuration - timer) / rechargeDuration : 0;
  return std::max(1.0f, std::nearbyint(rechargeCost * share));
}

void Reset(MetaContext& meta, const ChargedBooster& booster) {
  if (booster.Record(meta)) booster.Replace(meta, 0, BoosterState::READY);
}

int32_t ReadyBoosterCount(MetaContext& meta) {
  double count = 0;
  for (const ChargedBooster* booster :
       {&ChargedBooster::SeedRain(), &ChargedBooster::DoubleSeed(), &ChargedBooster::Giant()}) {
    const std::optional<ChargedBoosterConfig> config = booster->Config();
    const std::optional<ChargedBoosterRecord> record = booster->Record(meta);
    if (!config || PlayerLevel(meta) < config->unlockLevel || !IsAllowed(meta, booster->Bit())) continue;
    // A ready booster and its tokens both count: ready with 2.7 tokens adds 1 + 2 = 3, while
    // recharging with 1 token adds 1. Tokens count even when there is no record.
    if (record && record->state == BoosterState::READY) ++count;
    const double tokens = CurrencyExtensions::GetCurrency(meta, config->tokenId);
    if (tokens > 0) count += std::trunc(tokens);
  }
  return CheckedCast<int32_t>(count);
}

void AddOrderGoldBoostTime(GameContext& game, double seconds) {
  if (GameEntity* booster = game.orderGoldBoosterEntity()) {
    // Total and remaining time grow together, so the time already used stays the same: 60 with 20
    // left becomes 90 with 50 left after adding 30.
    booster->orderGoldBooster().duration += seconds;
    booster->orderGoldBooster().remainingTime += seconds;
  } else {
    game.SetOrderGoldBooster(seconds, seconds);
  }
}

void SendBoosterEvent(const std::string& type, const std::string& state) {
  if (!GameServices::IsInitialized()) return;
  if (AnalyticsHandlerService* analytics = GameServices::AnalyticsHandler()) analytics->SendBoosterEvent(type, state);
}

}  // namespace BoosterExtensions
