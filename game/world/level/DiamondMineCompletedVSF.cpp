/*
 * Works out the pay-out from the stored amount, credits it at once, then shows it in two ways: the
 * popup now, and a camp-rewards entity holding flights for later. EnteredLevelGameStateSystem
 * resumes those flights on a level entry and destroys the entity. The stock is only read here, not
 * reduced.
 */
#include "game/world/level/DiamondMineCompletedVSF.h"

#include <memory>
#include <utility>

#include "core/currencies/CurrencyExtensions.h"
#include "ecs/Contexts.h"
#include "framework/script/FunctionData.h"
#include "framework/script/ScriptFields.h"
#include "framework/utils/OrderedMap.h"
#include "game/world/level/DiamondMinePopupProperties.h"
#include "generated/GameContext.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/core/rewards/rewards.ecs.h"
#include "generated/game/events/in_game_events/in_game_events.ecs.h"
#include "generated/game/island/warehouse/warehouse.ecs.h"
#include "generated/game/world/level/level.ecs.h"
#include "ui/flying/FlyingObjectData.h"
#include "ui/flying/FlyingObjectHelper.h"
#include "ui/registry/UIViews.h"

namespace {

// Each call makes a new entry, so the popup does not share one with the flights.
RewardEntry Reward(double amount) {
  auto entry = std::make_shared<RewardViewModel_RewardData>();
  entry->amount = amount;
  return entry;
}

void ShowPopup(const std::string& currency, const RewardEntry& reward) {
  UIViews::Popup::DiamondMine.Show([&](DiamondMinePopupProperties& popup) { popup.reward = {currency, reward}; });
}

}  // namespace

ScriptValue DiamondMineCompletedVSF::Execute(FunctionData* data) const {
  const std::string material = materialId.GetValue(data);
  const std::string currency = currencyId.GetValue(data);
  const float multiplier = mul.GetValue(data);
  Contexts& contexts = Contexts::sharedInstance();
  MetaContext& meta = contexts.meta();
  ScriptMap paid;
  const auto* plants = meta.hasWarehouse() ? &meta.warehouse().plants : nullptr;
  // A missing warehouse and a missing material end alike: the popup shows 0, nothing is credited
  // and the returned map is empty. The at() below relies on this test. A material stored with
  // amount 0 passes it.
  if (plants == nullptr || !plants->contains(material)) {
    ShowPopup(currency, Reward(0));
    return ScriptValue(std::move(paid));
  }
  // Multiplied as float and then widened, with no rounding: 25 stored at a `mul` of 0.5 pays 12.5.
  const double final = static_cast<double>(multiplier * static_cast<float>(plants->at(material)));
  const GameContext& game = contexts.game();
  const std::string eventId = game.hasInGameEventWorld() ? game.inGameEventWorld().eventId : std::string();
  // Credited before anything is shown, so the payment does not wait for the popup or the flights.
  CurrencyExtensions::AddCurrency(meta, currency, final, CurrencyEventData{kCurrencyEventType, eventId});
  ShowPopup(currency, Reward(final));

  OrderedMap<std::string, RewardEntry> rewards;
  rewards[currency] = Reward(final);
  FlyingObjectHelper::CreateFlyingObjects(rewards);
  for (const auto& [id, entry] : rewards)
    for (const auto& flight : entry->flyingObjects)
      if (flight != nullptr) flight->startViewportPosition = engine::Vec3{0.5f, 0.5f, 0};
  // The record keeps the prepared flights, played when a level is entered.
  OrderedMap<std::string, RewardViewModel_RewardData> camp;
  // The record holds reward data by value, so each shared entry is copied, after its flights have
  // been given their start point.
  for (const auto& [id, entry] : rewards) camp[id] = *entry;
  meta.CreateEntity()->AddCampRewards(std::move(camp), {});
  paid[currency] = ScriptValue(final);
  return ScriptValue(std::move(paid));
}

void DiamondMineCompletedVSF::DescribeFields(ScriptFields& fields) {
  fields.Add("materialId", materialId).Add("currencyId", currencyId).Add("mul", mul);
}
