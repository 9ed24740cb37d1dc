/*
 * Builds the world map while its state is being entered and takes it apart after it is left.
 * Entering reads the saved record, creates the board with its view, and makes entities for the
 * area, building, premium land and island views under it. Exiting swaps the panels and reports how
 * long the stay was. Exited saves the map, works out when an island is next available, then
 * unlinks the views and marks the entities destroyed. The systems hold no map data themselves: it
 * passes through the contexts and the map record.
 */
#include "game/map/map/MapGameStateSystems.h"

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "core/config/ConfigManager.h"
#include "core/tutorial/TutorialEvents.h"
#include "core/views/IViewService.h"
#include "core/world_ui/ContextUIExtensions.h"
#include "ecs/Contexts.h"
#include "framework/services/GameServices.h"
#include "framework/utils/DateTime.h"
#include "framework/utils/Json.h"
#include "game/island/offline/OfflineTimeExtensions.h"
#include "game/map/islands/IslandViewController.h"
#include "game/map/map/MapDiamondChestSystem.h"
#include "game/map/map_buildings/MapBuildingExtensions.h"
#include "game/map/map_buildings/MapBuildingViewController.h"
#include "game/map/map_buildings/PremiumLandMetaIslandView.h"
#include "game/map/map_progression/MapAreaViewController.h"
#include "game/map/map_progression/MapProgressionExtensions.h"
#include "game/player/FeatureRecord.h"
#include "game/world/level/LevelConstants.h"
#include "game/world/level/LevelRecord.h"
#include "game/world/level/LevelUI.h"
#include "generated/ConfigContext.h"
#include "generated/ConfigEntity.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/GameContext.h"
#include "generated/GameMatcher.h"
#include "generated/MetaContext.h"
#include "generated/core/camera/camera.ecs.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/gamestates/gamestates.ecs.h"
#include "generated/core/input/input.ecs.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/core/stats/stats.ecs.h"
#include "generated/core/views/views.ecs.h"
#include "generated/game/island/board/board.ecs.h"
#include "generated/game/island/premium_land/premium_land.ecs.h"
#include "generated/game/map/islands/islands.ecs.h"
#include "generated/game/map/map/map.ecs.h"
#include "generated/game/map/map_buildings/map_buildings.ecs.h"
#include "generated/game/map/map_progression/map_progression.ecs.h"
#include "platform/engine/GameObject.h"
#include "platform/entities/Group.h"
#include "save/SaveService.h"
#include "save/SavedGroupIO.h"
#include "services/ads/analytics/AnalyticsHandlerService.h"

namespace {

using Status = GameStateChangedTutorialEventData::Status;

// kCameraSize must lie in this range to start within the bounds: 10 is between 8 and 13.
constexpr MinMax kZoomBounds{8, 13};
constexpr Bounds kRectBounds{engine::Vec3{0, 2, 0}, engine::Vec3{6, 6, 0}};
constexpr engine::Vec3 kCameraPosition{0, 0, -10};
constexpr float kCameraSize = 10;

void SendTutorial(Status status) {
  TutorialEvents::GameStateChanged.SendEvent({GameStateChangedTutorialEventData::State::Map, status});
}

template <class TView>
std::vector<TView*> Views(GameEntity& board) {
  // Without a view the list is empty, so the Create functions below make nothing from the board.
  if (!board.hasView() || !board.view().controller) return {};
  return board.view().controller->gameObject()->GetComponentsInChildren<TView>(true);
}

// Gives a copy of the group's members, so a caller can flag, change or create entities while
// looping without disturbing the list it goes through.
template <class TEntity = GameEntity>
std::vector<TEntity*> Members(GameContext& game, const entities::Matcher& matcher) {
  std::vector<TEntity*> members;
  game.GetGroup(matcher).GetEntities(members);
  return members;
}

// The entities of a map-record field; one that does not read is left out
// with an error, so a bad field never keeps the player off the map.
std::vector<GameEntity*> Restore(Contexts& contexts, std::string_view field, const Json& value,
                                 FeatureRecord::LeftOut& leftOut) {
  std::vector<GameEntity*> restored;
  // A null field has nothing to restore and is not counted as left out.
  if (value.is_null()) return restored;
  const SavedGroup* group = SavedGroupOf(SavedRecord::Map, field);
  leftOut.Part(field, [&] {
    for (entities::Entity* e : RestoreSavedGroup(contexts, *group, value))
      restored.push_back(static_cast<GameEntity*>(e));
  });
  return restored;
}

// Ties a view already standing in the board to its entity. The position is read from the view's
// object, so the board's layout decides where the entity is. View and position are added before
// Link, so both are on the entity the view is handed.
void LinkView(GameEntity& entity, ViewController& view, GameContext& game) {
  entity.AddView(engine::Ref<ViewController>(&view));
  entity.AddPosition(view.gameObject()->position());
  view.Link(&entity, game);
}

void CreateAreas(Contexts& contexts, GameEntity& board) {
  GameContext& game = contexts.game();
  const int32_t current = MapProgressionExtensions::Current(contexts.meta()).currentIndex;
  for (MapAreaViewController* view : Views<MapAreaViewController>(board)) {
    GameEntity* area = game.CreateEntity();
    area->AddMapArea(view->Index());
    ConfigManager::AddUniqueId(*area);
    // Areas up to and including the current one are open: with a current index of 2, areas 0 to 2
    // are unlocked and 3 is not.
    area->isMapAreaUnlocked(current >= view->Index());
    LinkView(*area, *view, game);
    view->Show();
    ContextUIExtensions::AddContextUI(*area, EnteringMapGameStateSystem::kMapAreaContextUI);
  }
}

// Restores the saved buildings first, then lets each view take the entity with its config id, or a
// new one if there is none. Saved state is kept this way, and a building the record does not know
// still gets an entity.
void CreateBuildings(Contexts& contexts, GameEntity& board, const MapSaveData* record,
                     FeatureRecord::LeftOut& leftOut) {
  GameContext& game = contexts.game();
  if (record != nullptr) {
    for (GameEntity* building : Restore(contexts, "buildings", record->buildings, leftOut)) {
      // The search below goes by this flag, so a restored building must have it before the members
      // are gathered.
      building->isMapBuilding(true);
      building->isTappable(true);
    }
  }
  // Gathered once. Buildings created in the loop are missing from this list, but they get a view
  // at once and could not be matched anyway.
  std::vector<GameEntity*> buildings = Members(game, GameMatcher::MapBuilding());
  for (MapBuildingViewController* view : Views<MapBuildingViewController>(board)) {
    // An entity that has a view is passed over, so two views with the same id never share one. If
    // several still match, the last is taken.
    GameEntity* building = nullptr;
    for (GameEntity* candidate : buildings)
      if (candidate->hasConfigId() && candidate->configId().id == view->ID() && !candidate->hasView())
        building = candidate;
    if (building == nullptr) {
      building = game.CreateEntity();
      building->AddConfigId(view->ID());
      ConfigManager::AddUniqueId(*building);
      building->isMapBuilding(true);
      building->isTappable(true);
    }
    LinkView(*building, *view, game);
    view->Show();
  }
}

// A board without a premium land view gets no land entity; of several views the first is used.
void CreatePremiumLand(Contexts& contexts, GameEntity& board) {
  GameContext& game = contexts.game();
  std::vector<PremiumLandMetaIslandView*> views = Views<PremiumLandMetaIslandView>(board);
  if (views.empty()) return;
  PremiumLandMetaIslandView& view = *views.front();
  GameEntity* land = game.CreateEntity();
  land->isTappable(true);
  // ExitedMapGameStateSystem finds the land by this fixed id, as it carries no map-building flag
  // to be gathered by.
  land->AddUniqueId(EnteringMapGameStateSystem::kPremiumLandId);
  land->AddConfigId(EnteringMapGameStateSystem::kPremiumLandId);
  LinkView(*land, view, game);
  view.RegisterListeners();
  ConfigContext& config = contexts.config();
  // With no config the land needs level 0, and a player without a level counts as 1, so it is
  // built. With an unlock level of 5, level 4 gets the context UI and level 5 the built land.
  const int32_t unlockLevel = config.hasPremiumLandConfig() ? config.premiumLandConfig().unlockLevel : 0;
  const int32_t level = contexts.meta().hasPlayerLevel() ? contexts.meta().playerLevel().currentLevel : 1;
  if (level < unlockLevel)
    ContextUIExtensions::AddContextUI(*land, EnteringMapGameStateSystem::kPremiumLandContextUI);
  else
    land->isMapBuildingBuilt(true);
}

// Makes a new entity for each island view; unlike buildings, islands are not looked up among
// restored ones.
void CreateIslands(Contexts& contexts, GameEntity& board) {
  GameContext& game = contexts.game();
  for (IslandViewController* view : Views<IslandViewController>(board)) {
    GameEntity* island = game.CreateEntity();
    island->AddIsland(view->ID());
    ConfigManager::AddUniqueId(*island);
    island->isTappable(true);
    LinkView(*island, *view, game);
    view->Show();
    ContextUIExtensions::AddContextUI(*island, EnteringMapGameStateSystem::kIslandContextUI);
  }
}

SaveService* FromServices() { return LevelRecord::TryService(&GameServices::Save); }

// Every map entity's view belongs to the board's view: it is unlinked before
// the entity goes, so only the board's object goes back with the board.
void Detach(GameEntity& entity) {
  if (!entity.hasView()) return;
  if (IViewService* views = LevelRecord::TryService(&GameServices::View)) views->ReturnView(entity, false);
  // Covers a missing view service and a view component that is still there after the return.
  if (entity.hasView()) entity.RemoveView();
}

}  // namespace

EnteringMapGameStateSystem::EnteringMapGameStateSystem(Contexts& contexts)
    : ReactiveSystem(contexts.game().CreateCollector(
          GameMatcher::AllOf(GameMatcher::MapGameState(), GameMatcher::OnEnteringGameState()))),
      contexts_(contexts) {}

EnteringMapGameStateSystem::EnteringMapGameStateSystem(Contexts& contexts, SaveService* save)
    : EnteringMapGameStateSystem(contexts) {
  // A null given here means no loading and no saving; the game's own service is not used instead.
  save_ = save;
  fromServices_ = false;
}

// Tested again when the system runs, as the flags may have changed since the entity was collected.
bool EnteringMapGameStateSystem::Filter(GameEntity& entity) {
  return entity.isMapGameState() && entity.isOnEnteringGameState();
}

// The order matters. The record is read before anything is built, the board gets its view before
// the Create calls search it, and the save comes last, after the saved entities are restored and
// the record's old date has been used.
void EnteringMapGameStateSystem::Execute(std::span<GameEntity* const>) {
  GameContext& game = contexts_.game();
  SaveService* save = fromServices_ ? FromServices() : save_;
  // Stays empty without a save service; the map is then built with new buildings and a new chest
  // timer.
  std::optional<MapSaveData> record;
  if (save != nullptr) record = FeatureRecord::LoadVersioned<MapSaveData>(*save, SaveService::kMapKey);
  FeatureRecord::LeftOut leftOut(SaveService::kMapKey);

  if (GameEntity* camera = game.cameraEntity()) {
    // Bounds still on the camera come off first, so the add below does not meet a component
    // already there.
    if (camera->hasCameraBounds()) camera->RemoveCameraBounds();
    camera->AddCameraBounds(kRectBounds, kZoomBounds);
    camera->ReplacePosition(kCameraPosition);
    camera->ReplaceOrtographicSize(kCameraSize);
  }

  GameEntity* board = game.CreateEntity();
  board->AddPosition(engine::Vec3{});
  board->AddPrefab(kBoardPrefab);
  board->AddBoard(engine::Vec2{10, 10}, 0);
  board->isMainBoard(true);
  // Done here, in the same call, because the four Create functions find their views through the
  // board's view.
  if (IViewService* views = LevelRecord::TryService(&GameServices::View)) views->AddView(*board, game);
  CreateAreas(contexts_, *board);
  CreateBuildings(contexts_, *board, record ? &*record : nullptr, leftOut);
  CreatePremiumLand(contexts_, *board);
  CreateIslands(contexts_, *board);
  // Sent once the map's entities exist, so a listener can already find them.
  SendTutorial(Status::Entering);

  if (record) {
    // Restored ahead of the chest check, so StartTimerIfNone sees a saved timer and leaves its
    // remaining time alone.
    Restore(contexts_, "chestTimer", record->chestTimer, leftOut);
    std::vector<GameEntity*> chests = Restore(contexts_, "chests", record->chests, leftOut);
    for (GameEntity* chest : chests) MapDiamondChestSystem::InitializeChest(*chest);
    // A chest still waiting to be tapped needs no timer, since the tap starts the next one.
    if (chests.empty()) MapDiamondChestSystem::StartTimerIfNone(contexts_);
  } else {
    MapDiamondChestSystem::StartTimerIfNone(contexts_);
  }

  LevelUI::ShowBasePanels("PanelBases/Map");
  if (record) OfflineTimeExtensions::MapOfflineTime(record->date);
  // The save below writes the record anew at once.
  leftOut.KeepStored(save);
  // Without a save service the map still works, but nothing is written.
  if (save != nullptr) save->SaveMap(true);
}

ExitingMapGameStateSystem::ExitingMapGameStateSystem(Contexts& contexts)
    : ReactiveSystem(contexts.game().CreateCollector(
          GameMatcher::AllOf(GameMatcher::MapGameState(), GameMatcher::OnExitingGameState()))),
      contexts_(contexts) {}

bool ExitingMapGameStateSystem::Filter(GameEntity& entity) {
  return entity.isMapGameState() && entity.isOnExitingGameState();
}

void ExitingMapGameStateSystem::Execute(std::span<GameEntity* const>) {
  LevelUI::ShowBasePanels("PanelBases/Empty");
  SendTutorial(Status::Exiting);
  MetaContext& meta = contexts_.meta();
  // Stays 0 without stats. Otherwise it runs from the date EnteredMapGameStateSystem stamped:
  // entered at 12:00:00 and left at 12:01:30 gives 90.
  double seconds = 0;
  if (meta.hasStats()) seconds = LevelRecord::UtcNow().SecondsSince(meta.stats().data.lastWorldChangeDate);
  if (AnalyticsHandlerService* analytics = LevelRecord::TryService(&GameServices::AnalyticsHandler))
    analytics->SendWorldChange("meta", seconds);
}

ExitedMapGameStateSystem::ExitedMapGameStateSystem(Contexts& contexts)
    : ReactiveSystem(contexts.game().CreateCollector(
          GameMatcher::AllOf(GameMatcher::MapGameState(), GameMatcher::OnExitedGameState()))),
      contexts_(contexts) {}

ExitedMapGameStateSystem::ExitedMapGameStateSystem(Contexts& contexts, SaveService* save)
    : ExitedMapGameStateSystem(contexts) {
  save_ = save;
  // From here on save_ decides alone, so a null there leaves the map unsaved on the way out.
  fromServices_ = false;
}

bool ExitedMapGameStateSystem::Filter(GameEntity& entity) {
  return entity.isMapGameState() && entity.isOnExitedGameState();
}

// Saves while the map's entities are all still there, reads the islands' cooldowns next, and only
// then takes things apart. Moving the clean-up earlier would take away what those first steps
// read.
void ExitedMapGameStateSystem::Execute(std::span<GameEntity* const>) {
  GameContext& game = contexts_.game();
  MetaContext& meta = contexts_.meta();
  MapBuildingExtensions::UpdateBuildingsMetaData(contexts_);
  if (SaveService* save = fromServices_ ? FromServices() : save_) save->SaveMap(true);
  // Only flagged here: the views under the board are still hidden and unlinked further down.
  for (GameEntity* board : Members(game, GameMatcher::Board())) board->isDestroyed(true);

  // The next island worth a trip: a free non-main one at once, else the
  // first cooldown to end; with no island, now.
  constexpr double kNone = std::numeric_limits<double>::max();
  double wait = kNone;
  std::vector<GameEntity*> islands = Members(game, GameMatcher::Island());
  for (GameEntity* island : islands) {
    // Cooldowns of 300 and 120 give 120, but a free island other than the main one gives 0
    // whatever the rest have. The main world counts only while it has a cooldown.
    if (island->hasIslandCooldown()) {
      wait = std::min(wait, island->islandCooldown().remainingTime);
    } else if (island->island().worldId != LevelConstants::kMainWorld) {
      wait = 0;
      break;
    }
  }
  // At this size taking 10 away changes nothing, so only the untouched start value passes: there
  // was no island, or just the main one without a cooldown.
  if (wait >= kNone - 10) wait = 0;
  if (meta.hasStats()) {
    StatsData stats = meta.stats().data;
    // The lower limit of 0 keeps a cooldown that has run below zero from giving a date in the
    // past.
    stats.availableIslandDate = LevelRecord::UtcNow().AddSeconds(std::max(0.0, wait));
    meta.ReplaceStats(stats);
  }

  for (GameEntity* island : islands) {
    // The view is reached through the component that Detach removes, so it has to be hidden first.
    // The cast gives null for another kind of controller, and Hide is then skipped.
    if (IslandViewController* view =
            island->hasView() ? dynamic_cast<IslandViewController*>(island->view().controller.get()) : nullptr)
      view->Hide();
    Detach(*island);
    island->isDestroyed(true);
  }
  for (GameEntity* area : Members(game, GameMatcher::MapArea())) {
    if (auto* view = area->hasView() ? dynamic_cast<MapAreaViewController*>(area->view().controller.get()) : nullptr)
      view->Hide();
    Detach(*area);
    area->isDestroyed(true);
  }
  for (GameEntity* building : Members(game, GameMatcher::MapBuilding())) {
    if (auto* view =
            building->hasView() ? dynamic_cast<MapBuildingViewController*>(building->view().controller.get()) : nullptr)
      view->Hide();
    Detach(*building);
    building->isDestroyed(true);
  }
  // Null when the board had no premium land view, as no entity was made then.
  if (GameEntity* land = ContextsExtensions::GetEntityWithUniqueId(game, EnteringMapGameStateSystem::kPremiumLandId)) {
    // Undoes the RegisterListeners call in CreatePremiumLand, while the view can still be reached
    // from the entity.
    if (auto* view =
            land->hasView() ? dynamic_cast<PremiumLandMetaIslandView*>(land->view().controller.get()) : nullptr)
      view->DeregisterListeners();
    Detach(*land);
    land->isDestroyed(true);
  }
  for (GameEntity* chest : Members(game, GameMatcher::DiamondChest())) chest->isDestroyed(true);
  // Gone after the save above, not before it. The next entry restores a saved timer or starts a
  // new one.
  if (GameEntity* timer = game.diamondChestTimerEntity()) timer->Destroy();
  // The bounds were set for the map, so they must not go on limiting the camera in the state that
  // follows.
  if (GameEntity* camera = game.cameraEntity(); camera != nullptr && camera->hasCameraBounds())
    camera->RemoveCameraBounds();
  SendTutorial(Status::Exited);
  LevelUI::HideAllPopups();
}
