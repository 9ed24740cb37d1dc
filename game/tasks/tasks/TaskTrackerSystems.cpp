/*
 * Turns game events and player state into progress on tasks, with SetAmount as the one place that
 * writes it. Counter systems react to collected entities, filter them and add an amount through
 * AddToTasks. Measure systems recompute the whole value with Measure whenever its source changes
 * or a task of their kind appears. The login tracker stands apart, as it has to remember the last
 * day it counted. Each system works on the group of tasks that carries its own kind component, and
 * TaskTrackerSystems registers them all.
 */
#include "game/tasks/tasks/TaskTrackerSystems.h"

#include <algorithm>
#include <vector>

#include "ecs/Contexts.h"
#include "game/shop/shop/ShopExtensions.h"
#include "game/world/level/LevelConstants.h"
#include "generated/ConfigContext.h"
#include "generated/ConfigEntity.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/GameContext.h"
#include "generated/GameMatcher.h"
#include "generated/MetaContext.h"
#include "generated/MetaMatcher.h"
#include "generated/QuestContext.h"
#include "generated/QuestEntity.h"
#include "generated/QuestMatcher.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/config/config.ecs.h"
#include "generated/core/currencies/currencies.ecs.h"
#include "generated/core/gamestates/gamestates.ecs.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/game/combat/dungeons/dungeons.ecs.h"
#include "generated/game/combat/items/items.ecs.h"
#include "generated/game/events/butterfly/butterfly.ecs.h"
#include "generated/game/island/boosters/boosters.ecs.h"
#include "generated/game/island/plants/plants.ecs.h"
#include "generated/game/tasks/tasks/tasks.ecs.h"
#include "generated/game/world/collectibles/collectibles.ecs.h"
#include "generated/game/world/level/level.ecs.h"
#include "generated/game/world/orders/orders.ecs.h"
#include "platform/entities/Collector.h"
#include "platform/entities/Group.h"

namespace {

// Caps progress at the goal and passes the goal through unchanged: 8 plus 5 against a goal of 10
// is stored as 10. There is no lower cap, so a measure that falls lowers the progress.
void SetAmount(QuestEntity& task, double current) {
  const double goal = task.task().goal;
  task.ReplaceTask(std::min(current, goal), goal);
}

// Requires the Task component beside the kind, so members of the group can be read through task()
// without a check.
entities::Group& Tasks(Contexts& contexts, const entities::Matcher& kind) {
  return contexts.quest().GetGroup(QuestMatcher::AllOf(QuestMatcher::Task(), kind));
}

// The task must have the component that the flag selects.
const std::string& CurrencyOf(const QuestEntity& task, bool earned) {
  return earned ? task.earnCurrencyTask().currencyId : task.spendCurrencyTask().currencyId;
}

}  // namespace

// False while no world exists, so events that come before one is set are not counted by the
// systems that ask.
template <class TEntity>
bool TaskCounterSystem<TEntity>::IsMainWorld() const {
  const GameContext& game = contexts_.game();
  return game.hasWorld() && game.world().id == LevelConstants::kMainWorld;
}

// An empty currency id means no currency filter, and the amount goes to all tasks of the group.
// With an id, a task that names another currency is skipped.
template <class TEntity>
void TaskCounterSystem<TEntity>::AddToTasks(double amount, const std::string& currencyId) {
  std::vector<QuestEntity*> tasks;
  for (QuestEntity* task : tasks_.GetEntities<QuestEntity>(tasks)) {
    // The empty test has to come first: tasks of the other counters have no currency component for
    // CurrencyOf to read. A task counts as a spend task when it has no earn component, so a task
    // should not carry both.
    if (!currencyId.empty() && CurrencyOf(*task, task->hasEarnCurrencyTask()) != currencyId) continue;
    SetAmount(*task, task->task().current + amount);
  }
}

// The template's members are defined in this file, so a counter over another entity type needs its
// own instantiation here.
template class TaskCounterSystem<MetaEntity>;
template class TaskCounterSystem<GameEntity>;

// Counters.

UpgradeMaterialTaskTrackerSystem::UpgradeMaterialTaskTrackerSystem(Contexts& contexts)
    : TaskCounterSystem(
          contexts.meta().CreateCollector(MetaMatcher::AllOf(MetaMatcher::PlantUpgraded(), MetaMatcher::Plant())),
          contexts, Tasks(contexts, QuestMatcher::UpgradeMaterialTask())) {}

// The component is checked again because it may be gone by the time the collected plant is
// handled, and Execute reads it.
bool UpgradeMaterialTaskTrackerSystem::Filter(MetaEntity& plant) { return plant.hasPlantUpgraded() && IsMainWorld(); }

// Adds up steps, not plants: two plants upgraded by 2 and 3 add 5.
void UpgradeMaterialTaskTrackerSystem::Execute(std::span<MetaEntity* const> plants) {
  double steps = 0;
  for (MetaEntity* plant : plants) steps += plant->plantUpgraded().amount;
  AddToTasks(steps);
}

CompleteOrdersTaskTrackerSystem::CompleteOrdersTaskTrackerSystem(Contexts& contexts)
    : TaskCounterSystem(
          contexts.game().CreateCollector(GameMatcher::AllOf(GameMatcher::CompleteOrder(), GameMatcher::Destroyed())),
          contexts, Tasks(contexts, QuestMatcher::CompleteOrdersTask())) {}

// An order that is destroyed without CompleteOrder doesn't count. Since the collector waits for
// both components, the order in which they are set doesn't matter.
bool CompleteOrdersTaskTrackerSystem::Filter(GameEntity& order) {
  return order.hasOrder() && order.hasCompleteOrder() && order.isDestroyed() && IsMainWorld();
}

void CompleteOrdersTaskTrackerSystem::Execute(std::span<GameEntity* const> orders) {
  AddToTasks(static_cast<double>(orders.size()));
}

HarvestMaterialTaskTrackerSystem::HarvestMaterialTaskTrackerSystem(Contexts& contexts)
    : TaskCounterSystem(
          contexts.game().CreateCollector(GameMatcher::AllOf(GameMatcher::Plant(), GameMatcher::MaterialHarvested())),
          contexts, Tasks(contexts, QuestMatcher::HarvestMaterialTask())) {}

// Destroyed is checked here but is not part of the collector's matcher, so it has to be set by the
// time the harvested plant is filtered.
bool HarvestMaterialTaskTrackerSystem::Filter(GameEntity& plant) {
  return plant.isPlant() && plant.isMaterialHarvested() && plant.isDestroyed() && IsMainWorld();
}

void HarvestMaterialTaskTrackerSystem::Execute(std::span<GameEntity* const> plants) {
  AddToTasks(static_cast<double>(plants.size()));
}

ActivateBoostersTaskTrackerSystem::ActivateBoostersTaskTrackerSystem(Contexts& contexts)
    : TaskCounterSystem(contexts.meta().CreateCollector(MetaMatcher::BoosterActivated()), contexts,
                        Tasks(contexts, QuestMatcher::ActivateSeedRainTask())) {}

// Unlike the plant and order counters, this one doesn't ask for the main world, so activations
// count in any world.
bool ActivateBoostersTaskTrackerSystem::Filter(MetaEntity& booster) { return booster.isBoosterActivated(); }

void ActivateBoostersTaskTrackerSystem::Execute(std::span<MetaEntity* const> boosters) {
  AddToTasks(static_cast<double>(boosters.size()));
}

UpgradeItemTaskTrackerSystem::UpgradeItemTaskTrackerSystem(Contexts& contexts)
    : TaskCounterSystem(contexts.meta().CreateCollector(MetaMatcher::ItemUpgraded()), contexts,
                        Tasks(contexts, QuestMatcher::UpgradeItemTask())) {}

bool UpgradeItemTaskTrackerSystem::Filter(MetaEntity& item) { return item.hasItemUpgraded(); }

// An item can bring several upgrades at once, so the amounts are summed instead of counting items.
void UpgradeItemTaskTrackerSystem::Execute(std::span<MetaEntity* const> items) {
  double upgrades = 0;
  for (MetaEntity* item : items) upgrades += item->itemUpgraded().amount;
  AddToTasks(upgrades);
}

LevelUpTaskTrackerSystem::LevelUpTaskTrackerSystem(Contexts& contexts)
    : TaskCounterSystem(contexts.meta().CreateCollector(MetaMatcher::PlayerLevel()), contexts,
                        Tasks(contexts, QuestMatcher::LevelUpTask())) {}

bool LevelUpTaskTrackerSystem::Filter(MetaEntity&) { return true; }

// Counts collected changes of the PlayerLevel component, whatever level it holds. The level itself
// is measured by ReachLevelTaskTrackerSystem.
void LevelUpTaskTrackerSystem::Execute(std::span<MetaEntity* const> levels) {
  AddToTasks(static_cast<double>(levels.size()));
}

EarnCurrencyTaskTrackerSystem::EarnCurrencyTaskTrackerSystem(Contexts& contexts)
    : TaskCounterSystem(contexts.meta().CreateCollector(MetaMatcher::CurrencyAdded()), contexts,
                        Tasks(contexts, QuestMatcher::EarnCurrencyTask())) {}

// The unique id is required because Execute passes it on as the currency id.
bool EarnCurrencyTaskTrackerSystem::Filter(MetaEntity& currency) {
  return currency.hasCurrencyAdded() && currency.hasUniqueId();
}

// One call per currency, since amounts of different currencies can't be summed: 50 of one and 20
// of another each reach only the tasks that name them.
void EarnCurrencyTaskTrackerSystem::Execute(std::span<MetaEntity* const> currencies) {
  for (MetaEntity* currency : currencies) AddToTasks(currency->currencyAdded().amount, currency->uniqueId().id);
}

SpendCurrencyTaskTrackerSystem::SpendCurrencyTaskTrackerSystem(Contexts& contexts)
    : TaskCounterSystem(contexts.meta().CreateCollector(MetaMatcher::CurrencyRemoved()), contexts,
                        Tasks(contexts, QuestMatcher::SpendCurrencyTask())) {}

bool SpendCurrencyTaskTrackerSystem::Filter(MetaEntity& currency) {
  return currency.hasCurrencyRemoved() && currency.hasUniqueId();
}

// The removed amount is added as it stands, so it has to be positive for spending to raise the
// progress.
void SpendCurrencyTaskTrackerSystem::Execute(std::span<MetaEntity* const> currencies) {
  for (MetaEntity* currency : currencies) AddToTasks(currency->currencyRemoved().amount, currency->uniqueId().id);
}

CollectMaterialTaskTrackerSystem::CollectMaterialTaskTrackerSystem(Contexts& contexts)
    : TaskCounterSystem(contexts.game().CreateCollector(
                            GameMatcher::AllOf(GameMatcher::CollectibleProduct(), GameMatcher::MaterialCollected())),
                        contexts, Tasks(contexts, QuestMatcher::CollectMaterialTask())) {}

// As with harvested plants, Destroyed is demanded here and not by the collector. A product that
// leaves the world without MaterialCollected is not counted.
bool CollectMaterialTaskTrackerSystem::Filter(GameEntity& product) {
  return product.hasCollectibleProduct() && product.isMaterialCollected() && product.isDestroyed() && IsMainWorld();
}

void CollectMaterialTaskTrackerSystem::Execute(std::span<GameEntity* const> products) {
  AddToTasks(static_cast<double>(products.size()));
}

CompleteEventStagesTaskTrackerSystem::CompleteEventStagesTaskTrackerSystem(Contexts& contexts)
    : TaskCounterSystem(contexts.meta().CreateCollector(MetaMatcher::ButterflyEventStageCompleted()), contexts,
                        Tasks(contexts, QuestMatcher::CompleteEventStagesTask())) {}

// Needs no component check, because Execute uses just the number of entities and reads nothing
// from them.
bool CompleteEventStagesTaskTrackerSystem::Filter(MetaEntity&) { return IsMainWorld(); }

void CompleteEventStagesTaskTrackerSystem::Execute(std::span<MetaEntity* const> stages) {
  AddToTasks(static_cast<double>(stages.size()));
}

OpenGameTaskTrackerSystem::OpenGameTaskTrackerSystem(Contexts& contexts)
    : TaskCounterSystem(contexts.game().CreateCollector(
                            GameMatcher::AllOf(GameMatcher::OnEnteredGameState(), GameMatcher::LevelGameState())),
                        contexts, Tasks(contexts, QuestMatcher::OpenGameTask())) {}

bool OpenGameTaskTrackerSystem::Filter(GameEntity&) { return true; }

// Adds 1 however many entities were collected, so one pass counts as one opening.
void OpenGameTaskTrackerSystem::Execute(std::span<GameEntity* const>) { AddToTasks(1); }

// Measures.

TaskMeasureSystem::TaskMeasureSystem(Contexts& contexts, entities::Group& tasks,
                                     std::unique_ptr<entities::Collector> measured,
                                     std::unique_ptr<entities::Collector> made, bool measureAtStart)
    : contexts_(contexts),
      tasks_(tasks),
      measured_(std::move(measured)),
      made_(std::move(made)),
      measureAtStart_(measureAtStart) {
  // These are the same two collectors that Execute tests and clears and TearDown deactivates.
  // Another source of changes has to be added in all of these places.
  SetIdleWhenEmpty({measured_.get(), made_.get()});
}

// Defined here, where Collector is a complete type that the owning pointers can delete.
TaskMeasureSystem::~TaskMeasureSystem() = default;

// Covers tasks that exist before either collector has reported anything. Systems that pass false
// wait for the first change instead.
void TaskMeasureSystem::Initialize() {
  if (measureAtStart_) MeasureAll();
}

// Either collector is reason enough: the measured state changed, or a task was made that has no
// measure yet. Both are cleared after measuring, as entities left behind would cause a new
// measurement on every run.
void TaskMeasureSystem::Execute() {
  if (measured_->count() == 0 && made_->count() == 0) return;
  MeasureAll();
  measured_->ClearCollectedEntities();
  made_->ClearCollectedEntities();
}

void TaskMeasureSystem::TearDown() {
  measured_->Deactivate();
  made_->Deactivate();
}

// Replaces progress instead of adding to it, so running it twice does no harm. With a goal of 10,
// a measure of 7 stores 7 and a measure of 12 stores 10.
void TaskMeasureSystem::MeasureAll() {
  if (tasks_.count() == 0) return;
  // Runs once per pass, before the first Measure, for work whose result all the tasks share. It is
  // skipped when there are no tasks.
  Prepare();
  std::vector<QuestEntity*> tasks;
  for (QuestEntity* task : tasks_.GetEntities<QuestEntity>(tasks))
    if (const std::optional<double> measure = Measure(*task)) SetAmount(*task, *measure);
}

ReachLevelTaskTrackerSystem::ReachLevelTaskTrackerSystem(Contexts& contexts)
    : TaskMeasureSystem(contexts, Tasks(contexts, QuestMatcher::ReachLevelTask()),
                        contexts.meta().CreateCollector(MetaMatcher::PlayerLevel()),
                        // Measured at the start too: a task restored with the save
                        // shows the level reached, not 0 until the next level.
                        contexts.quest().CreateCollector(QuestMatcher::ReachLevelTask()), true) {}

// No value is not the same as 0: without a player level the task keeps the progress it has.
std::optional<double> ReachLevelTaskTrackerSystem::Measure(const QuestEntity&) {
  const MetaContext& meta = contexts_.meta();
  if (!meta.hasPlayerLevel()) return std::nullopt;
  return meta.playerLevel().currentLevel;
}

UpgradeItemTypeToLevelTaskTrackerSystem::UpgradeItemTypeToLevelTaskTrackerSystem(Contexts& contexts)
    : TaskMeasureSystem(contexts, Tasks(contexts, QuestMatcher::UpgradeItemTypeToLevelTask()),
                        contexts.meta().CreateCollector(MetaMatcher::Item()),
                        contexts.quest().CreateCollector(QuestMatcher::UpgradeItemTypeToLevelTask()), true) {}

// Goes from the item type to its configurations, and from each configuration's id to the meta
// entities made from it. Items at levels 3, 7 and 5 give 7. Owning none gives 0, which is stored
// as a real measure.
std::optional<double> UpgradeItemTypeToLevelTaskTrackerSystem::Measure(const QuestEntity& task) {
  int32_t highest = 0;
  const std::string& type = task.upgradeItemTypeToLevelTask().itemType;
  for (ConfigEntity* config : ContextsExtensions::GetEntitiesWithItemConfig(contexts_.config(), type))
    for (MetaEntity* item : ContextsExtensions::GetEntitiesWithConfigId(contexts_.meta(), config->uniqueId().id))
      if (item->hasItem()) highest = std::max(highest, item->item().level);
  return highest;
}

// The last argument is false, so nothing is measured in Initialize and the first measure waits for
// an item or a task to be collected.
CollectUniqueItemTaskTrackerSystem::CollectUniqueItemTaskTrackerSystem(Contexts& contexts)
    : TaskMeasureSystem(contexts, Tasks(contexts, QuestMatcher::CollectUniqueItemTask()),
                        contexts.meta().CreateCollector(MetaMatcher::Item()),
                        contexts.quest().CreateCollector(QuestMatcher::CollectUniqueItemTask()), false) {}

// Cleared first, or the ids of items that are gone since the last pass would still be counted.
void CollectUniqueItemTaskTrackerSystem::Prepare() {
  ids_.clear();
  const auto& items = contexts_.meta().GetGroup(MetaMatcher::AllOf(MetaMatcher::Item(), MetaMatcher::UniqueId()));
  for (MetaEntity* item : items.GetEntities<MetaEntity>()) ids_.insert(item->uniqueId().id);
}

// The same for every task, so the task is not looked at. Correct only after Prepare has filled the
// ids in this pass.
std::optional<double> CollectUniqueItemTaskTrackerSystem::Measure(const QuestEntity&) {
  return static_cast<double>(ids_.size());
}

ReachDungeonLevelTaskTrackerSystem::ReachDungeonLevelTaskTrackerSystem(Contexts& contexts)
    : TaskMeasureSystem(contexts, Tasks(contexts, QuestMatcher::ReachDungeonLevelTask()),
                        contexts.meta().CreateCollector(MetaMatcher::DungeonProgression()),
                        contexts.quest().CreateCollector(QuestMatcher::ReachDungeonLevelTask()), true) {}

// Without a dungeon progression the stored progress stays, as with a missing player level.
std::optional<double> ReachDungeonLevelTaskTrackerSystem::Measure(const QuestEntity&) {
  const MetaContext& meta = contexts_.meta();
  if (!meta.hasDungeonProgression()) return std::nullopt;
  return meta.dungeonProgression().currentLevel;
}

// Logins.

LoginTaskTrackerSystem::LoginTaskTrackerSystem(Contexts& contexts)
    : contexts_(contexts),
      tasks_(Tasks(contexts, QuestMatcher::LoginTask())),
      entered_(contexts.game().CreateCollector(
          GameMatcher::AllOf(GameMatcher::OnEnteredGameState(), GameMatcher::LevelGameState()))),
      requested_(contexts.quest().CreateCollector(QuestMatcher::UpdateLoginTaskTracker())) {
  SetIdleWhenEmpty({entered_.get(), requested_.get()});
}

LoginTaskTrackerSystem::~LoginTaskTrackerSystem() = default;

// Runs on entering the level state or on request, and counts days with a login. From 23:50 on day
// 100 to 00:10 on day 101 adds 1, a second entry on day 101 adds nothing, and a return on day 105
// adds 1 again, not 4. Days follow UTC, and a clock set back adds nothing.
void LoginTaskTrackerSystem::Execute() {
  if (entered_->count() == 0 && requested_->count() == 0) return;
  const DateTime now = ShopExtensions::UtcNow();
  std::vector<QuestEntity*> tasks;
  for (QuestEntity* task : tasks_.GetEntities<QuestEntity>(tasks)) {
    if (now.DayIndex() > task->loginTask().lastLoginDate.DayIndex()) {
      SetAmount(*task, task->task().current + 1);
      // Stored together with the added point. Without it each further entry on the same day would
      // count again.
      task->loginTask().lastLoginDate = now;
    }
    // Lowered even when no day was counted, so that the next request raises the flag anew and is
    // collected.
    task->isUpdateLoginTaskTracker(false);
  }
  // Both are cleared whichever one started the pass, since one pass serves an entry and a request
  // alike.
  entered_->ClearCollectedEntities();
  requested_->ClearCollectedEntities();
}

void LoginTaskTrackerSystem::TearDown() {
  entered_->Deactivate();
  requested_->Deactivate();
}

// The group.

TaskTrackerSystems::TaskTrackerSystems(Contexts& contexts) : Feature("TaskTrackerSystems") {
  // A kind of task makes progress only if its tracker is in this list. LevelUp and ReachLevel both
  // watch PlayerLevel but fill separate groups, the first by counting and the second by measuring.
  Add(std::make_unique<UpgradeMaterialTaskTrackerSystem>(contexts));
  Add(std::make_unique<CompleteOrdersTaskTrackerSystem>(contexts));
  Add(std::make_unique<HarvestMaterialTaskTrackerSystem>(contexts));
  Add(std::make_unique<ActivateBoostersTaskTrackerSystem>(contexts));
  Add(std::make_unique<UpgradeItemTaskTrackerSystem>(contexts));
  Add(std::make_unique<LevelUpTaskTrackerSystem>(contexts));
  Add(std::make_unique<ReachLevelTaskTrackerSystem>(contexts));
  Add(std::make_unique<UpgradeItemTypeToLevelTaskTrackerSystem>(contexts));
  Add(std::make_unique<EarnCurrencyTaskTrackerSystem>(contexts));
  Add(std::make_unique<SpendCurrencyTaskTrackerSystem>(contexts));
  Add(std::make_unique<CollectMaterialTaskTrackerSystem>(contexts));
  Add(std::make_unique<CollectUniqueItemTaskTrackerSystem>(contexts));
  Add(std::make_unique<CompleteEventStagesTaskTrackerSystem>(contexts));
  Add(std::make_unique<OpenGameTaskTrackerSystem>(contexts));
  Add(std::make_unique<LoginTaskTrackerSystem>(contexts));
  Add(std::make_unique<ReachDungeonLevelTaskTrackerSystem>(contexts));
}
