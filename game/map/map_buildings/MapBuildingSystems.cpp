/*
 * Moves a map building from unbuilt through in progress and ready to built by changing the
 * components on its entity. A tap on an open building pays for it and starts a countdown, the end
 * of the countdown marks it ready, and a tap on a ready one runs its scripts, queues its rewards
 * and marks it built. The systems do not call one another: each finds its work through a group or
 * collector over the same components, so the marks one system sets decide which system handles the
 * building next.
 */
#include "game/map/map_buildings/MapBuildingSystems.h"

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/action_queue/ActionQueue.h"
#include "core/action_queue/ActionQueueService.h"
#include "core/action_queue/PopupActions.h"
#include "core/action_queue/RewardActions.h"
#include "core/currencies/CurrencyExtensions.h"
#include "core/player_level/PlayerLevelExtensions.h"
#include "core/rewards/RewardHelper.h"
#include "core/rewards/TotemExtensions.h"
#include "core/tutorial/TutorialEvents.h"
#include "core/world_ui/ContextUIExtensions.h"
#include "ecs/Contexts.h"
#include "framework/script/AbstractVelkScriptFunction.h"
#include "framework/script/FunctionData.h"
#include "framework/services/GameServices.h"
#include "game/island/building_unlocks/TotemsPopupProperties.h"
#include "game/map/map_buildings/MapBuildingExtensions.h"
#include "game/map/map_buildings/MapBuildingInstantPopupProperties.h"
#include "game/shop/shop/ShopExtensions.h"
#include "generated/GameContext.h"
#include "generated/GameMatcher.h"
#include "generated/MetaContext.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/config/config.ecs.h"
#include "generated/core/input/input.ecs.h"
#include "generated/core/world_ui/world_ui.ecs.h"
#include "generated/game/map/map_buildings/map_buildings.ecs.h"
#include "generated/game/map/map_progression/map_progression.ecs.h"
#include "platform/entities/Group.h"
#include "save/SaveService.h"
#include "services/ads/analytics/AnalyticsHandlerService.h"
#include "ui/popups/FeatureUnlockPopupProperties.h"
#include "ui/registry/UIViews.h"

namespace {

// Worn by a building until it is completed: InitializeMapBuildingSystem adds the widget and
// Complete finds and removes it by this same path.
constexpr const char* kBuildingContextUI = "Prefabs/UI/ContextUIs/MapBuildingContextUI";

// Sends nothing while the services are not initialized, so a building can be completed without
// them.
void SendMetaBuilding(const std::string& id, const char* type) {
  if (GameServices::IsInitialized()) GameServices::AnalyticsHandler()->SendMetaBuilding(id, type);
}

// A call record whose "entity" is the building.
FunctionData BuildingRecord(GameEntity& building) {
  FunctionData record;
  record.args.Set("entity", ScriptValue(static_cast<entities::Entity*>(&building)));
  return record;
}

// The record is local, so whatever the script returns through it is dropped; Complete keeps a
// record of its own where it needs the results.
void RunWithBuilding(const std::shared_ptr<AbstractVelkScriptFunction>& function, GameEntity& building) {
  if (!function) return;
  FunctionData record = BuildingRecord(building);
  function->Execute(&record);
}

}  // namespace

// The two collectors serve only as triggers, while the group holds the buildings to mark.
// Buildings in progress, ready or built are outside the group, so this system leaves their mark as
// it is.
ReadyToBuildSystem::ReadyToBuildSystem(Contexts& contexts)
    : contexts_(contexts),
      buildings_(contexts.game().CreateCollector(GameMatcher::MapBuilding())),
      areas_(contexts.game().CreateCollector(GameMatcher::MapAreaUnlocked())),
      unbuilt_(
          contexts.game().GetGroup(GameMatcher::AllOf(GameMatcher::MapBuilding())
                                       .NoneOf(GameMatcher::MapBuildingBuilt(), GameMatcher::MapBuildingInProgress(),
                                               GameMatcher::MapBuildingReady()))) {
  SetIdleWhenEmpty({buildings_.get(), areas_.get()});
}

void ReadyToBuildSystem::Initialize() {}

void ReadyToBuildSystem::Execute() {
  if (buildings_->count() == 0 && areas_->count() == 0) return;
  // Goes through the whole group and not just the collected entities, since a newly opened area
  // changes the answer for buildings that appeared long before it.
  for (GameEntity* building : unbuilt_.GetEntities<GameEntity>()) {
    const bool open =
        building->hasConfigId() && MapBuildingExtensions::IsUnlockedByProgression(contexts_, building->configId().id);
    // Written both ways: a building that no unlocked area lists loses the mark, and one without a
    // configuration id counts as closed.
    building->isReadyToBuildMapBuilding(open);
  }
  // Without the clearing, the same events would bring on this pass again in each run.
  buildings_->ClearCollectedEntities();
  areas_->ClearCollectedEntities();
}

void ReadyToBuildSystem::TearDown() {
  buildings_->Deactivate();
  areas_->Deactivate();
}

TapToBuildMapBuildingSystem::TapToBuildMapBuildingSystem(Contexts& contexts)
    : ReactiveSystem(
          contexts.game().CreateCollector(GameMatcher::AllOf(GameMatcher::MapBuilding(), GameMatcher::Tapped()))),
      contexts_(contexts) {}

// Leaves only buildings whose construction has not begun; taps on ready and built ones belong to
// the two other tap systems.
bool TapToBuildMapBuildingSystem::Filter(GameEntity& entity) {
  return !entity.isMapBuildingReady() && !entity.isMapBuildingBuilt() && !entity.hasMapBuildingInProgress();
}

// Every refusal comes before the spending, so a building that is turned away costs nothing. The
// group's count is read afresh for each building: if two paid ones are tapped in one batch and the
// first starts a countdown, the second already finds it running and gets the popup.
void TapToBuildMapBuildingSystem::Execute(std::span<GameEntity* const> entities) {
  MetaContext& meta = contexts_.meta();
  entities::Group& running = contexts_.game().GetGroup(GameMatcher::MapBuildingInProgress());
  for (GameEntity* building : entities) {
    const MapBuildingConfigComponent* config = MapBuildingExtensions::GetConfig(*building);
    if (config == nullptr || !building->isReadyToBuildMapBuilding()) continue;
    // A player without a level counts as level 0, so a building with unlock level 1 is refused
    // then.
    if (PlayerLevelExtensions::CurrentLevel(meta).value_or(0) < config->unlockLevel) continue;
    // A free building names no currency.
    if (config->buildCost > 0 && !CurrencyExtensions::CanAfford(meta, config->buildCostCurrency, config->buildCost))
      continue;
    // ReadyToBuildSystem gives the mark checked above only to a building with a configuration id,
    // so the id can be read without a further test.
    const std::string id = building->configId().id;
    // Affordability was tested first, so the popup is offered only to a player who has the build
    // cost. With something running, a building that costs 50 opens the popup and the 50 stay
    // unspent, while one that costs 0 goes on to start.
    if (running.count() > 0 && config->buildCost > 0) {
      // The callback holds a handle instead of the raw pointer, so a building destroyed before the
      // popup uses it reads as null.
      entities::EntityHandle<GameEntity> handle(building);
      UIViews::Popup::MapBuildingInstant.Show(
          [handle](MapBuildingInstantPopupProperties& properties) { properties.buildingEntity = handle; });
      continue;
    }
    if (config->buildCost > 0)
      CurrencyExtensions::SpendCurrency(meta, config->buildCostCurrency, config->buildCost,
                                        CurrencyEventData{"build_building", id});
    // The whole duration goes in as the remaining time, which MapBuildingInProgressSystem then
    // counts down.
    if (config->buildDuration > 0)
      building->AddMapBuildingInProgress(config->buildDuration);
    else
      // Nothing would move a building without a construction time on, so it is ready at once.
      building->isMapBuildingReady(true);
    MapBuildingExtensions::ReportConstructionStarted(id);
  }
}

InitializeMapBuildingSystem::InitializeMapBuildingSystem(Contexts& contexts)
    : buildings_(contexts.game().CreateCollector(GameMatcher::MapBuilding())) {
  SetIdleWhenEmpty(buildings_.get());
}

// Handles each building that has appeared since the last run. The created script runs for built
// and unbuilt ones alike, but the init script only for one that is already built; for the others
// Complete runs it when they are finished.
void InitializeMapBuildingSystem::Execute() {
  if (buildings_->count() == 0) return;
  // A script may create entities, so the collected ones are copied first.
  std::vector<entities::EntityHandle<GameEntity>> collected;
  for (GameEntity* entity : buildings_->GetCollectedEntities<GameEntity>()) collected.emplace_back(entity);
  // Cleared before the scripts run, so that a building created by a script is kept for the next
  // run and not wiped with this batch.
  buildings_->ClearCollectedEntities();
  for (const auto& handle : collected) {
    GameEntity* building = handle.Get();
    // A script run earlier in this loop may have destroyed the entity or taken its mark, so both
    // are checked again.
    if (building == nullptr || !building->isMapBuilding()) continue;
    const MapBuildingConfigComponent* config = MapBuildingExtensions::GetConfig(*building);
    if (config != nullptr) RunWithBuilding(config->createdFunc, *building);
    if (!building->isMapBuildingBuilt()) {
      if (building->hasUniqueId()) ContextUIExtensions::AddContextUI(*building, kBuildingContextUI);
      continue;
    }
    if (config == nullptr) continue;
    RunWithBuilding(config->initFunc, *building);
    if (!config->contextUi.empty() && building->hasUniqueId()) {
      building->ReplaceContextUIAnchor(engine::Vec3{0.25f, 0.4f, 0});
      ContextUIExtensions::AddContextUI(*building, config->contextUi);
    }
  }
}

void InitializeMapBuildingSystem::TearDown() { buildings_->Deactivate(); }

MapBuildingInProgressSystem::MapBuildingInProgressSystem(Contexts& contexts)
    : running_(contexts.game().GetGroup(
          GameMatcher::AllOf(GameMatcher::MapBuilding(), GameMatcher::MapBuildingInProgress()))) {
  SetIdleWhenGroupEmpty(running_);
}

// Lowers the remaining time in place, which tells no listener, and replaces the component only
// when the whole seconds change. A step from 5.4 to 5.3 therefore passes silently, while one from
// 5.4 to 4.3 is announced.
void MapBuildingInProgressSystem::Execute() {
  const double delta = ShopExtensions::DeltaTime();
  // Finishing removes the building from the group, so the group is copied.
  for (GameEntity* building : running_.GetEntities<GameEntity>()) {
    MapBuildingInProgressComponent& progress = building->mapBuildingInProgress();
    const double before = progress.remainingTime;
    progress.remainingTime -= delta;
    // Kept in a local because `progress` must not be read any more once the component has been
    // replaced or removed below.
    const double after = progress.remainingTime;
    if (ShopExtensions::WholeSecondsChanged(before, after)) building->ReplaceMapBuildingInProgress(after);
    // A remaining time of exactly 0 finishes too, so a countdown that SpeedUp has brought to 0
    // ends here even if the delta is 0.
    if (after > 0) continue;
    if (building->hasContextUIAnchor()) building->RemoveContextUIAnchor();
    // The component has to go for the ready state to show, because
    // MapBuildingViewController::UpdateState lets in progress win over ready.
    building->RemoveMapBuildingInProgress();
    building->isMapBuildingReady(true);
    // A building without a configuration id is still reported, with an empty id.
    TutorialEvents::BuildingReady.SendEvent(
        BuildingTutorialEventData{building->hasConfigId() ? building->configId().id : std::string()});
  }
}

TapToMapBuildingSystem::TapToMapBuildingSystem(Contexts& contexts)
    : ReactiveSystem(
          contexts.game().CreateCollector(GameMatcher::AllOf(GameMatcher::MapBuildingBuilt(), GameMatcher::Tapped()))) {
}

// Complete sets the built mark while the tap is still on, which is enough to collect the building
// here. It clears the tap right after, so this second look drops the building and the completing
// tap does not also run its tap script.
bool TapToMapBuildingSystem::Filter(GameEntity& entity) { return entity.isMapBuildingBuilt() && entity.isTapped(); }

void TapToMapBuildingSystem::Execute(std::span<GameEntity* const> entities) {
  for (GameEntity* building : entities) {
    const MapBuildingConfigComponent* config = MapBuildingExtensions::GetConfig(*building);
    // The script gets no call record, so unlike the created and init scripts it is not handed the
    // building.
    if (config != nullptr && config->onTappedFunc) config->onTappedFunc->Execute(nullptr);
  }
}

// The services are fetched once, here, and kept as plain pointers, so they must outlive the
// system.
TapToCompleteMapBuildingSystem::TapToCompleteMapBuildingSystem(Contexts& contexts)
    : TapToCompleteMapBuildingSystem(contexts, GameServices::Save(), GameServices::ActionQueue()) {}

TapToCompleteMapBuildingSystem::TapToCompleteMapBuildingSystem(Contexts& contexts, SaveService* save,
                                                               ActionQueueService* actionQueue)
    : ReactiveSystem(
          contexts.game().CreateCollector(GameMatcher::AllOf(GameMatcher::MapBuildingReady(), GameMatcher::Tapped()))),
      contexts_(contexts),
      save_(save),
      actionQueue_(actionQueue) {}

void TapToCompleteMapBuildingSystem::Execute(std::span<GameEntity* const> entities) {
  // Filter lets everything through, so the state is tested here, just before each building's turn:
  // completing an earlier one runs scripts that may have changed or destroyed this one.
  for (GameEntity* building : entities)
    if (building->hasConfigId() && !building->isDestroyed() && building->isMapBuildingReady()) Complete(*building);
  // The statistics are rewritten before the save so that it can take in the new lists; both happen
  // once for the batch, not once for each building.
  MapBuildingExtensions::UpdateBuildingsMetaData(contexts_);
  if (save_ != nullptr) save_->SaveAll();
}

// Runs the scripts first and changes the marks afterwards, so the init and built scripts still see
// the building as ready and not yet built.
void TapToCompleteMapBuildingSystem::Complete(GameEntity& building) {
  // A copy, so the id stays usable for the analytics whatever the scripts do to the entity.
  const std::string id = building.configId().id;
  const MapBuildingConfigComponent* config = MapBuildingExtensions::GetConfig(building);
  if (config != nullptr) RunWithBuilding(config->initFunc, building);
  if (ContextUIExtensions::HasContextUI(building, kBuildingContextUI))
    ContextUIExtensions::RemoveContextUI(building, kBuildingContextUI);

  if (config != nullptr && !config->onBuiltFunc.empty()) {
    // One record serves all the built functions, and what they return is read from it together
    // after the loop.
    FunctionData record = BuildingRecord(building);
    record.source = id;
    for (const auto& function : config->onBuiltFunc)
      if (function) function->Execute(&record);
    std::string feature;
    const bool hasFeature = record.GetReturnData("feature", feature);
    RewardHelper::RewardData rewards = RewardHelper::GetRewardData(&record);
    // Totems have a popup of their own, so they are taken out here, before `rewards` is tested and
    // then moved into its action.
    std::vector<MetaEntity*> totems = TotemExtensions::ExtractTotems(rewards);
    if (actionQueue_ != nullptr) {
      // Pushed in the order feature, rewards, totems, each only when there is something to show: a
      // building that returns just a feature adds one action.
      ActionQueue& queue = actionQueue_->DefaultQueue();
      if (hasFeature) {
        // The callback can run after this method has returned, so it holds its own copy of
        // `feature`.
        queue.Push(std::make_unique<ShowPopupAction>(
            UIViews::Popup::FeatureUnlock,
            std::function<void(FeatureUnlockPopupProperties&)>(
                [feature](FeatureUnlockPopupProperties& properties) { properties.id = feature; }),
            false, false));
      }
      if (RewardHelper::HasAnyReward(rewards))
        queue.Push(std::make_unique<RewardsWithPopupAction>(std::move(rewards), std::string()));
      if (!totems.empty()) {
        queue.Push(std::make_unique<ShowPopupAction>(
            UIViews::Popup::Totems,
            std::function<void(TotemsPopupProperties&)>(
                [totems](TotemsPopupProperties& properties) { properties.newItems = totems; }),
            false, false));
      }
    }
  }
  // Left on, the ready mark would let a further tap complete the building and run its rewards
  // again.
  building.isMapBuildingReady(false);
  building.isMapBuildingBuilt(true);
  building.isTapped(false);
  if (config != nullptr && !config->contextUi.empty() && building.hasUniqueId())
    ContextUIExtensions::AddContextUI(building, config->contextUi);
  SendMetaBuilding(id, "complete");
}
