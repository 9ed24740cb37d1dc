/*
 * Gives the player goods, holds world goal timers or records tutorial progress when a tutorial
 * step is entered. Each step works in Enter: goals are read from the shared game context, while
 * the warehouse, workers and currencies are changed through the meta context, and two steps call
 * back into TutorialService. Only the timer step has something to undo on Exit. No step remembers
 * a past entry, so a grant that does not check what the player holds is made again each time its
 * step is entered.
 */
#include "game/tasks/tutorial/steps/GameStateTutorialSteps.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/currencies/CurrencyExtensions.h"
#include "ecs/Contexts.h"
#include "framework/utils/CheckedCast.h"
#include "game/combat/items/ItemExtensions.h"
#include "game/island/warehouse/WarehouseExtensions.h"
#include "game/tasks/tutorial/TutorialService.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/GameMatcher.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/game/combat/items/items.ecs.h"
#include "generated/game/world/level/level.ecs.h"
#include "platform/entities/Group.h"

namespace {

// Copies the matches into a new vector, so callers walk a list that stays the same if an entity
// joins or leaves the group meanwhile.
std::vector<GameEntity*> EntitiesOf(const entities::Matcher& matcher) {
  std::vector<GameEntity*> found;
  Contexts::sharedInstance().game().GetGroup(matcher).GetEntities(found);
  return found;
}

void SetWorldGoalTimersPaused(bool paused) {
  // Written in place: the goal views must not hear of it.
  for (GameEntity* entity : EntitiesOf(GameMatcher::TimedWorldGoal())) entity->timedWorldGoal().paused = paused;
}

}  // namespace

const engine::FieldTable<AddToCollectMaterialWorldGoal>& AddToCollectMaterialWorldGoal::Fields() {
  using T = AddToCollectMaterialWorldGoal;
  // Built on the first call and kept for the program's life, so the returned reference stays
  // valid.
  static const engine::FieldTable<T> table = engine::FieldTable<T>().Field("ratio", &T::ratio);
  return table;
}

void AddToCollectMaterialWorldGoal::Enter(const std::string&) {
  MetaContext& meta = Contexts::sharedInstance().meta();
  for (GameEntity* entity : EntitiesOf(GameMatcher::CollectMaterialWorldGoal())) {
    const auto& goal = entity->collectMaterialWorldGoal();
    // Guards the front() below: a goal without materials names nothing to credit.
    if (goal.materialIds.empty()) continue;
    // Rounding up makes any positive share of a positive goal at least 1: ratio 0.5 of 5 is 2.5,
    // so 3 are added. Only the goal's first material is credited.
    const auto amount = CheckedCast<int32_t>(std::ceil(ratio * static_cast<float>(goal.materialAmount)));
    WarehouseExtensions::AddToWarehouse(meta, goal.materialIds.front(), amount);
  }
}

const engine::FieldTable<StopWorldGoalTimer>& StopWorldGoalTimer::Fields() {
  static const engine::FieldTable<StopWorldGoalTimer> table;
  return table;
}

void StopWorldGoalTimer::Enter(const std::string&) { SetWorldGoalTimersPaused(true); }

void StopWorldGoalTimer::Exit() { SetWorldGoalTimersPaused(false); }

const engine::FieldTable<MakeAWorkerUpgradable>& MakeAWorkerUpgradable::Fields() {
  static const engine::FieldTable<MakeAWorkerUpgradable> table;
  return table;
}

void MakeAWorkerUpgradable::Enter(const std::string&) { Apply(Contexts::sharedInstance().meta()); }

void MakeAWorkerUpgradable::Apply(MetaContext& meta) {
  std::vector<MetaEntity*> workers;
  ContextsExtensions::GetEntitiesWithItemType(meta, "Worker").CopyTo(workers);
  if (workers.empty()) return;
  double amount = 0;
  bool found = false;
  for (MetaEntity* worker : workers) {
    if (!ItemExtensions::CanUpgradeItem(meta, *worker)) continue;
    // Keeping the highest price covers whichever ready worker the player picks: prices 50 and 80
    // give 80.
    if (const auto* cost = ItemExtensions::GetItemUpgradeCost(*worker)) amount = std::max(amount, cost->cost);
    found = true;
  }
  if (!found) {
    MetaEntity* worker = workers.front();
    const auto* next = ItemExtensions::GetItemUpgradeCost(*worker);
    // Without a next upgrade there is nothing to prepare, so no currency is granted either.
    if (next == nullptr) return;
    const ItemComponent& item = worker->item();
    // Sets the piece count instead of adding to it: a worker with 3 pieces that needs 10 ends with
    // 10, at the same level and rarity.
    worker->ReplaceItem(next->requiredPieces, item.level, item.rarity);
    if (next->cost > 0) amount = next->cost;
  }
  // Adds the full price, not the shortfall: 40 held against a price of 100 ends at 140.
  if (!CurrencyExtensions::CanAfford(meta, kCurrency, amount)) CurrencyExtensions::AddCurrency(meta, kCurrency, amount);
}

const engine::FieldTable<ShopKeyTutorialStep>& ShopKeyTutorialStep::Fields() {
  static const engine::FieldTable<ShopKeyTutorialStep> table;
  return table;
}

void ShopKeyTutorialStep::Enter(const std::string&) {
  MetaContext& meta = Contexts::sharedInstance().meta();
  // Checking the balance keeps a repeated entry from piling up keys.
  if (CurrencyExtensions::GetCurrency(meta, "normal_key") <= 0) CurrencyExtensions::AddCurrency(meta, "normal_key", 1);
}

const engine::FieldTable<DarkestDungeonTorchTutorialStep>& DarkestDungeonTorchTutorialStep::Fields() {
  static const engine::FieldTable<DarkestDungeonTorchTutorialStep> table;
  return table;
}

void DarkestDungeonTorchTutorialStep::Enter(const std::string&) {
  // The balance is not checked here, so entering the step twice gives two.
  CurrencyExtensions::AddCurrency(Contexts::sharedInstance().meta(), "darkest_dungeon_torch", 1);
}

const engine::FieldTable<CompleteTutorialFlow>& CompleteTutorialFlow::Fields() {
  using T = CompleteTutorialFlow;
  static const engine::FieldTable<T> table = engine::FieldTable<T>().Field("flowId", &T::flowId);
  return table;
}

void CompleteTutorialFlow::Enter(const std::string&) {
  if (TutorialService* tutorial = Tutorial()) tutorial->SetFlowCompleted(flowId);
}

const engine::FieldTable<SetCheckpoint>& SetCheckpoint::Fields() {
  using T = SetCheckpoint;
  static const engine::FieldTable<T> table =
      engine::FieldTable<T>().Field("flowId", &T::flowId).Field("stepId", &T::stepId);
  return table;
}

void SetCheckpoint::Enter(const std::string&) {
  if (TutorialService* tutorial = Tutorial()) tutorial->SetCheckpoint(flowId, stepId);
}
