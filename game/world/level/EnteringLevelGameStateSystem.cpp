/*
 * Builds the playable world each time a level state enters. Execute hands the single entering
 * state to Enter, which blocks saving of the world while Build works and lifts the block only if
 * Build returns normally. Build loads the world's saved record, then restores or creates the
 * world's parts in a fixed order through the helpers above it. A null record stands for a new
 * world, so helpers that also create defaults take a pointer, while those that only restore take a
 * reference and are skipped. Restored parts come before the defaults that fill gaps, and stats are
 * applied before timers and entry scripts.
 */
#include "game/world/level/EnteringLevelGameStateSystem.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/config/ConfigManager.h"
#include "core/stats/HeroStatTypes.h"
#include "core/stats/UnitStatExtensions.h"
#include "core/tutorial/TutorialEvents.h"
#include "core/unlocks/MetaFeatures.h"
#include "core/views/IViewService.h"
#include "ecs/Contexts.h"
#include "ecs/support/JsonCodec.h"
#include "framework/script/FunctionData.h"
#include "framework/services/AppServices.h"
#include "framework/services/GameServices.h"
#include "framework/services/IAudioService.h"
#include "framework/utils/DateTime.h"
#include "framework/utils/Dbg.h"
#include "game/events/butterfly/ButterflyEventExtensions.h"
#include "game/island/board/BoardGameContextExtensions.h"
#include "game/island/boosters/BoostedSpawnTimeExtensions.h"
#include "game/island/building_unlocks/BuildingUnlockExtensions.h"
#include "game/island/building_unlocks/CampViewController.h"
#include "game/island/golden_bush/GoldenBushExtensions.h"
#include "game/island/offline/OfflineTimeExtensions.h"
#include "game/island/plants/PlantExtensions.h"
#include "game/island/premium_land/CreatePremiumLandIslandSystem.h"
#include "game/island/premium_sea/DolphinSystem.h"
#include "game/island/premium_sea/SpawnPremiumSeaCrateSystem.h"
#include "game/island/sea_crates/SpawnSeaCrateSystem.h"
#include "game/player/migrations/MigrateExtensions.h"
#include "game/tasks/tutorial/TutorialService.h"
#include "game/world/hero/HeroStatExtensions.h"
#include "game/world/land_crates/SpawnLandCrateSystem.h"
#include "game/world/level/LevelConstants.h"
#include "game/world/level/LevelRecord.h"
#include "game/world/level/LevelUI.h"
#include "game/world/level/WorldExtensions.h"
#include "game/world/level/WorldVSF.h"
#include "game/world/level/metrics/LevelSessionExtensions.h"
#include "game/world/magician/CreateMagicianSystem.h"
#include "generated/ConfigContext.h"
#include "generated/ConfigEntity.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/GameContext.h"
#include "generated/GameMatcher.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/core/camera/camera.ecs.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/config/config.ecs.h"
#include "generated/core/gamestates/gamestates.ecs.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/core/stats/stats.ecs.h"
#include "generated/core/views/views.ecs.h"
#include "generated/game/combat/combat/combat.ecs.h"
#include "generated/game/combat/dungeons/dungeons.ecs.h"
#include "generated/game/combat/items/items.ecs.h"
#include "generated/game/combat/power_ups/power_ups.ecs.h"
#include "generated/game/events/butterfly/butterfly.ecs.h"
#include "generated/game/island/board/board.ecs.h"
#include "generated/game/island/boosters/boosters.ecs.h"
#include "generated/game/island/building_unlocks/building_unlocks.ecs.h"
#include "generated/game/island/golden_bush/golden_bush.ecs.h"
#include "generated/game/island/plants/plants.ecs.h"
#include "generated/game/island/premium_sea/premium_sea.ecs.h"
#include "generated/game/island/sea_crates/sea_crates.ecs.h"
#include "generated/game/island/warehouse/warehouse.ecs.h"
#include "generated/game/map/islands/islands.ecs.h"
#include "generated/game/world/collectibles/collectibles.ecs.h"
#include "generated/game/world/hero/hero.ecs.h"
#include "generated/game/world/land_crates/land_crates.ecs.h"
#include "generated/game/world/level/level.ecs.h"
#include "generated/game/world/orders/orders.ecs.h"
#include "platform/engine/Engine.h"
#include "platform/entities/Group.h"
#include "save/GameSaveData.h"
#include "save/LoadBounds.h"
#include "save/SaveService.h"
#include "services/ads/AdsHandlerService.h"
#include "services/ads/analytics/AnalyticsHandlerService.h"

namespace {

using LevelRecord::Restore;

// The cast is unchecked: the caller has to name the entity type that the restored list really
// holds, MetaEntity for meta plants and GameEntity for what lies on the board. The order is kept
// and the entities are not copied.
template <class TEntity>
std::vector<TEntity*> As(const std::vector<entities::Entity*>& restored) {
  std::vector<TEntity*> typed;
  typed.reserve(restored.size());
  for (entities::Entity* e : restored) typed.push_back(static_cast<TEntity*>(e));
  return typed;
}

// A warehouse entry that is no amount costs that material alone, not the
// whole stock.
void LeaveOutUnreadStock(Json& record, std::vector<UnreadField>& unread) {
  // A record that is no JSON object yields end(), so the one test below covers both a wrong shape
  // and a missing warehouse.
  auto stock = record.is_object() ? record.find("warehouse") : record.end();
  if (stock == record.end() || !stock->is_object()) return;
  std::vector<std::string> unreadable;
  for (const auto& [id, amount] : stock->items()) {
    int32_t read = 0;
    try {
      // The value read is thrown away; this is only a trial to learn whether the amount converts.
      // A failed one is noted as "warehouse.<id>" with the reason.
      JsonRead(amount, read);
    } catch (const std::exception& e) {
      unread.push_back({"warehouse." + id, e.what()});
      unreadable.push_back(id);
    }
  }
  // Erasing waits until the loop above is done, because removing an entry while walking the object
  // would invalidate the iteration.
  for (const std::string& id : unreadable) stock->erase(id);
}

// The world's record, read field by field and migrated, inside the save
// service's guard: a record that does not read or whose migration fails is
// kept aside and the world starts new, so one bad record never blocks the
// island.
std::optional<BoardSaveData> LoadRecord(SaveService* service, const std::string& worldId) {
  // No save service and a world that is not persisted both give the same answer as a world never
  // saved: no record, and the caller starts new.
  if (service == nullptr || !SaveService::Persists(worldId)) return std::nullopt;
  std::optional<BoardSaveData> record;
  std::vector<UnreadField> unread;
  service->Guard(
      worldId,
      [&] {
        // The callback works on the raw JSON: numbers are clamped and unreadable stock entries
        // taken out there, so one bad amount cannot make the whole warehouse field fail to
        // convert.
        record = service->LoadByField<BoardSaveData>(worldId, unread, [&](Json& json) {
          LoadBounds::ClampWholeNumbers(worldId, "", json);
          LoadBounds::ClampComponentMapsOfRecord(worldId, json);
          LeaveOutUnreadStock(json, unread);
        });
        // Migration stays inside the guarded step, so an exception from it is handled like a
        // record that does not read.
        if (record) MigrateExtensions::MigrateBoard(*record);
      },
      [&] {
        // Drops a half-migrated record together with the fields noted for it, so the caller gets
        // either a complete record or none.
        record.reset();
        unread.clear();
      });
  // Passed on only after the guard has finished, so fields of a record that was given up are not
  // reported. Build asks for these notes at its end.
  for (const UnreadField& field : unread) LevelRecord::LeaveOut(field.field, field.reason);
  return record;
}

// The analytics session; 0 where the level runs without the app's services.
int32_t SessionIndex() {
  try {
    return LevelSessionExtensions::CurrentSessionIndex();
  } catch (const std::out_of_range&) {
    return 0;
  }
}

bool IsTutorialStepCompleted(const std::string& step) {
  // Without a tutorial the island plays as after it.
  TutorialService* tutorial = LevelRecord::TryService(&GameServices::Tutorial);
  return tutorial == nullptr || tutorial->IsStepCompleted(step);
}

// Hero stats have to exist before a level is entered. The exception leaves Build, so Enter keeps
// the world unsaved instead of letting it play on with stats missing.
MetaEntity& HeroStats(MetaContext& meta) {
  MetaEntity* hero = meta.heroStatsEntity();
  if (hero == nullptr) throw std::logic_error("No hero stats to enter a level with");
  return *hero;
}

// An entity without a config id counts as having no configuration, so callers drop it just like
// one whose id is no longer known.
bool HasConfig(const GameEntity& entity) {
  return entity.hasConfigId() && ConfigManager::HasConfig(entity.configId().id);
}

// Only a WorldVSF is entered here. A null script or one of another kind passes through untouched,
// and running it is left to the caller.
void EnterOrRun(const std::shared_ptr<AbstractVelkScriptFunction>& script) {
  if (auto* world = dynamic_cast<WorldVSF*>(script.get())) world->EnterWorld();
}

// Saved plants come first, then the world's script names the plants it wants and only the missing
// ones are created. A plant already restored thus keeps its saved level and lock, whatever the
// script says about it.
void RestoreMetaPlants(Contexts& contexts, const BoardSaveData* record, const WorldConfigComponent& world) {
  MetaContext& meta = contexts.meta();
  if (record != nullptr) {
    for (MetaEntity* plant : As<MetaEntity>(Restore(contexts, "plants", record->plants))) {
      if (!plant->hasUniqueId() || !ConfigManager::HasConfig(plant->uniqueId().id)) {
        plant->Destroy();
        continue;
      }
      // A plant saved without a level counts as level 1, so later reads of the level find one.
      if (!plant->hasLevel()) plant->AddLevel(1);
    }
  }
  if (world.spawnPlantFunc == nullptr) return;
  EnterOrRun(world.spawnPlantFunc);
  FunctionData data;
  world.spawnPlantFunc->Execute(&data);
  const auto& list = data.GetReturnData<OrderedMap<std::string, bool>>("material_list");
  int32_t initialLevel = 0;
  data.GetReturnData("initial_level", initialLevel);
  for (const auto& [id, unlocked] : list) {
    // This check keeps ids unique: without it each return to the world would add a second entity
    // for every plant in the saved record.
    if (ContextsExtensions::GetEntityWithUniqueId(meta, id) != nullptr) continue;
    MetaEntity* plant = meta.CreateEntity();
    plant->isPlant(true);
    plant->AddUniqueId(id);
    plant->isLocked(!unlocked);
    // An initial level of 0 means that the script gave none, and the plant starts at 1; a returned
    // 3 is used as it is.
    plant->AddLevel(initialLevel != 0 ? initialLevel : 1);
  }
}

// Restores the event, repairs its fields, creates one where the world wants it and none exists,
// and finally closes it if its level has run past the rewards. The repair comes first so that the
// later state checks see a valid value.
void RestoreButterflyEvent(Contexts& contexts, const BoardSaveData* record, const WorldConfigComponent& world,
                           DateTime now) {
  MetaContext& meta = contexts.meta();
  if (record != nullptr) Restore(contexts, "butterflyEvent", record->butterflyEvent);
  if (MetaEntity* event = meta.butterflyEventEntity()) {
    ButterflyEventComponent state = event->butterflyEvent();
    // The state comes from a saved number, which may match no enumerator. Anything below 0 or
    // above COMPLETED, such as -1, becomes COMPLETED, so a damaged event ends rather than runs on.
    const auto raw = static_cast<int32_t>(state.state);
    if (raw < 0 || raw > static_cast<int32_t>(ButterflyEventState::COMPLETED))
      state.state = ButterflyEventState::COMPLETED;
    // An event without a reset date gets the midnight that follows the time of entry.
    if (!state.resetDate) state.resetDate = now.NextMidnight();
    event->ReplaceButterflyEvent(state.resetDate, state.state);
  }
  // A new event needs three things: none restored, an event named by the world, and the feature
  // unlocked. A completed event still counts as existing and is not replaced here.
  if (!meta.hasButterflyEvent() && !world.canEvent.empty() && MetaFeatures::SODA_EVENT.IsUnlocked())
    ButterflyEventExtensions::CreateButterflyEvent(meta);
  MetaEntity* event = meta.butterflyEventEntity();
  if (event == nullptr || event->butterflyEvent().state == ButterflyEventState::COMPLETED) return;
  ConfigEntity* config = ConfigManager::GetConfig(world.canEvent);
  if (config == nullptr || !config->hasButterflyEventConfig()) return;
  const int32_t level = event->hasLevel() ? event->level().value : 0;
  // The event ends only once its level is greater than the number of rewards. With 5 rewards,
  // level 5 carries on and level 6 completes it; an event without a level reads as 0 and carries
  // on.
  if (static_cast<int32_t>(config->butterflyEventConfig().rewards.size()) >= level) return;
  event->ReplaceButterflyEvent(event->butterflyEvent().resetDate, ButterflyEventState::COMPLETED);
  std::vector<GameEntity*> butterflies;
  for (GameEntity* butterfly : contexts.game().GetGroup(GameMatcher::Butterfly()).GetEntities(butterflies))
    butterfly->isDestroyed(true);
}

// Restores plants, products and collectables and sets the flags that mark them as board objects.
// Plants and products whose configuration is gone are destroyed at once; collectables are all
// kept.
void RestoreBoardObjects(Contexts& contexts, const BoardSaveData& record) {
  for (GameEntity* plant : As<GameEntity>(Restore(contexts, "objects", record.objects))) {
    // This has to precede the health calculation below, which dereferences the plant's
    // configuration without a null check.
    if (!HasConfig(*plant)) {
      plant->Destroy();
      continue;
    }
    plant->isPlant(true);
    plant->isBoardObject(true);
    // Saved health is left alone, so a partly harvested plant stays so. Otherwise both health
    // values are set to the harvest count for the plant's level, or for level 1 if no level is
    // found. Build restores the meta plants earlier, so their levels can be read here.
    if (plant->hasHealth()) continue;
    MetaEntity* kind = ConfigManager::GetMetaEntity(plant->configId().id);
    const int32_t level = kind != nullptr && kind->hasLevel() ? kind->level().value : 1;
    const double health = PlantExtensions::GetHarvestTimes(*ConfigManager::GetConfig(*plant), level);
    plant->AddHealth(health, health);
  }
  for (GameEntity* product : As<GameEntity>(Restore(contexts, "products", record.products))) {
    const std::string id = product->hasCollectibleProduct() ? product->collectibleProduct().id : std::string();
    // Only products that carry a product id are tested. The two ticket ids are removed even where
    // a configuration for them exists.
    if (product->hasCollectibleProduct() &&
        (!ConfigManager::HasConfig(id) || id == "fishing_ticket" || id == "fruit_ninja_ticket")) {
      product->Destroy();
      continue;
    }
    product->isBoardObject(true);
    product->isCollectible(true);
  }
  for (GameEntity* collectable : As<GameEntity>(Restore(contexts, "collectables", record.collectables)))
    collectable->isBoardObject(true);
}

// Runs for a new world too: without a record nothing is restored, but the request to generate
// orders at the end is still made.
void RestoreOrders(Contexts& contexts, const BoardSaveData* record) {
  if (record != nullptr) {
    for (GameEntity* order : As<GameEntity>(Restore(contexts, "activeOrders", record->activeOrders))) {
      order->isCustomerOrder(true);
      if (!order->hasOrder()) continue;
      for (const auto& [id, amount] : order->order().requirements) {
        // "all_materials" is accepted as a requirement although it need not have a configuration
        // of its own. One other unknown id is enough to remove the whole order.
        if (id == "all_materials" || ConfigManager::HasConfig(id)) continue;
        Dbg::Log(" ---- Remove Order ----- Order has plant:" + id + " will be destroyed");
        // The order is only flagged, not destroyed on the spot, so its requirements stay valid
        // while the loop walks on. A second unknown id merely sets the flag again.
        order->isDestroyed(true);
      }
    }
  }
  contexts.game().CreateEntity()->isGenerateOrder(true);
}

// Each goal entity holds its index in the world's goal list, and it is created even where the goal
// has no script. A script receives the goal entity to fill in, and the dungeon level only when a
// dungeon is being loaded.
void CreateGoals(Contexts& contexts, const WorldConfigComponent& world, const GameEntity& loadEntity) {
  for (size_t i = 0; i < world.goals.size(); ++i) {
    GameEntity* goal = contexts.game().CreateEntity();
    goal->AddWorldGoal(static_cast<int32_t>(i));
    if (world.goals[i].goalFunc == nullptr) continue;
    FunctionData data;
    data.args.Set("entity", ScriptValue(static_cast<entities::Entity*>(goal)));
    if (loadEntity.hasLoadDungeon()) data.args.Set("dungeon_level", loadEntity.loadDungeon().index);
    world.goals[i].goalFunc->Execute(&data);
  }
}

// The board script is entered before the level data is asked for, and that data then sets the
// camera size, the board size and the base of the board limit.
void CreateBoard(Contexts& contexts, const WorldConfigComponent& world) {
  GameContext& game = contexts.game();
  EnterOrRun(world.boardFunc);
  const BoardLevelData data = WorldExtensions::GetBoardLevelData(world, nullptr);
  if (GameEntity* camera = game.cameraEntity()) camera->ReplaceOrtographicSize(data.cameraSize);
  GameEntity* board = game.CreateEntity();
  board->AddPosition(LevelConstants::kBoardPosition);
  board->AddBoard(data.size, LevelConstants::GetSeaOffset(contexts.meta()).x);
  board->isMainBoard(true);
  board->AddPrefab(world.boardPrefab);
  // This changes only the base value; Build applies the hero's stats again after the board is
  // made.
  UnitStatExtensions::SetBaseValue(HeroStats(contexts.meta()).unitStats(), HeroStatTypes::BOARD_LIMIT, data.limit);
  // Without a view service the board still exists as an entity, only without a view, and the camps
  // are initialized either way.
  if (IViewService* view = LevelRecord::TryService(&GameServices::View)) view->AddView(*board, game);
  CampViewController::InitializeAll(*board);
}

// The joystick is set to inactive with zero vectors first, so no input from a previous level
// carries over to the new hero. The main world has a start position of its own; other worlds share
// one.
void CreateHero(GameContext& game, const std::string& worldId) {
  game.SetJoystick(false, engine::Vec3{}, engine::Vec3{});
  GameEntity* hero = game.CreateEntity();
  hero->AddHero(false, engine::Vec2{});
  hero->AddPosition(worldId == LevelConstants::kMainWorld ? LevelConstants::kMainWorldHeroPosition
                                                          : LevelConstants::kHeroPosition);
  hero->AddPrefab("Prefabs/Hero");
  ConfigManager::AddUniqueId(*hero);
  hero->AddConfigId("hero_1");
}

// Restores crates of every kind from one list and sends each to the setup of its kind. A crate
// with none of the three flags is set up as a sea crate.
void RestoreCrates(Contexts& contexts, const BoardSaveData& record) {
  for (GameEntity* crate : As<GameEntity>(Restore(contexts, "crates", record.crates))) {
    if (crate->isSeaCrate()) {
      SpawnSeaCrateSystem::InitializeCrate(*crate);
      // Crates saved before the island stood there would sit on it: they go
      // to the corner of its box, as new ones do.
      const engine::Vec3 island = CreatePremiumLandIslandSystem::GetPosition(contexts.game());
      if (crate->hasPosition()) {
        const engine::Vec3 p = crate->position().value;
        const engine::Vec2 clear =
            SpawnSeaCrateSystem::KeepOffIsland(engine::Vec2{p.x, p.y}, engine::Vec2{island.x, island.y});
        // The position is replaced only when it really moved, and z is kept because the island
        // test works in x and y alone.
        if (clear.x != p.x || clear.y != p.y) crate->ReplacePosition(engine::Vec3{clear.x, clear.y, p.z});
      }
    } else if (crate->isLandCrate()) {
      SpawnLandCrateSystem::InitializeCrate(*crate);
    } else if (crate->isPremiumSeaCrate()) {
      SpawnPremiumSeaCrateSystem::InitializeCrate(*crate);
    } else {
      SpawnSeaCrateSystem::InitializeCrate(*crate);
    }
  }
  Restore(contexts, "landCrateTimer", record.landCrateTimer);
}

// A saved dolphin wins over a new one. Without one, a dolphin is created only if the premium sea
// exists, the world allows swimming and no dolphin is there yet.
void RestoreDolphin(Contexts& contexts, const BoardSaveData* record, const WorldConfigComponent& world) {
  std::vector<entities::Entity*> restored;
  if (record != nullptr) restored = Restore(contexts, "dolphin", record->dolphin);
  if (!restored.empty()) {
    DolphinSystem::InitDolphin(*static_cast<GameEntity*>(restored.front()));
  } else if (contexts.meta().hasPremiumSea() && world.swimming && !contexts.game().hasDolphin()) {
    GameEntity* dolphin = contexts.game().CreateEntity();
    dolphin->AddDolphin(0, 0);
    DolphinSystem::InitDolphin(*dolphin);
  }
}

// Sets base values only; they count once Build calls ApplyStats afterwards.
void SetSpawnTime(Contexts& contexts, const WorldConfigComponent& world) {
  MetaContext& meta = contexts.meta();
  const float spawnTime = BoostedSpawnTimeExtensions::GetBaseSpawnTime(meta, world);
  UnitStatsComponent& stats = HeroStats(meta).unitStats();
  UnitStatExtensions::SetBaseValue(stats, HeroStatTypes::SPAWN_TIME, spawnTime);
  UnitStatExtensions::SetBaseValue(stats, HeroStatTypes::IDLE_GAIN, 1);
}

// Power-ups of a dungeon are activated before the world's init scripts, so those scripts already
// find them in place. Scripts that are run share one data object and so see the same arguments; a
// WorldVSF is entered instead and gets none.
void RunEntryScripts(Contexts& contexts, const WorldConfigComponent& world, GameEntity& loadEntity,
                     GameEntity& worldEntity) {
  FunctionData data;
  data.args.Set("world_id", worldEntity.world().id);
  if (loadEntity.hasLoadDungeon()) {
    const LoadDungeonComponent& dungeon = loadEntity.loadDungeon();
    data.args.Set("dungeon_level", dungeon.index);
    worldEntity.AddDungeon(dungeon.index, DungeonComponent_SessionData{});
    for (const std::string& powerUp : dungeon.powerUps) {
      ConfigEntity* config = ConfigManager::GetConfig(powerUp);
      // A power-up that is unknown or has no activation script is passed over, and the remaining
      // ones still activate.
      if (config == nullptr || !config->hasCombatPowerUpConfig() ||
          config->combatPowerUpConfig().activateFunc == nullptr)
        continue;
      const ScriptValue activated = config->combatPowerUpConfig().activateFunc->Execute(nullptr);
      // The mark is set only if the activation script returned a game entity; any other result is
      // ignored.
      if (auto* entity = activated.As<GameEntity*>()) entity->isCombatPowerUp(true);
    }
  }
  for (const auto& script : world.initFunc) {
    if (script == nullptr) continue;
    if (auto* worldScript = dynamic_cast<WorldVSF*>(script.get())) {
      worldScript->EnterWorld();
    } else {
      script->Execute(&data);
    }
  }
  (void)contexts;
}

// Has to run after the saved golden bush is restored, since an existing timer stops it from
// setting a new one at 0. Without a player level, level 1 decides whether the bushes have any
// data.
void StartGoldenBushes(Contexts& contexts, const WorldConfigComponent& world) {
  GameContext& game = contexts.game();
  if (!world.goldenBush || !MetaFeatures::GOLDEN_BUSH.IsUnlocked() || game.hasGoldenBushTimer()) return;
  const int32_t level = contexts.meta().hasPlayerLevel() ? contexts.meta().playerLevel().currentLevel : 1;
  if (GoldenBushExtensions::GetGoldenBushLevelData(contexts.config(), level) == nullptr) return;
  game.SetGoldenBushTimer(0);
}

void SetUpAdverts(const WorldConfigComponent& world) {
  AdsHandlerService* ads = LevelRecord::TryService(&GameServices::AdsHandler);
  if (ads == nullptr) return;
  // Cancelling depends on the world, while the banner is brought up to date on every entry.
  if (world.disableInterstitials) ads->CancelInterstitial();
  ads->UpdateBannerStatus();
}

void CountIslandLevel(Contexts& contexts, const std::string& worldId) {
  MetaContext& meta = contexts.meta();
  if (!meta.hasStats()) return;
  StatsData stats = meta.stats().data;
  // The counter goes up before it is sent: with 4 stored, this entry is reported as 5. The changed
  // copy is put back first, so the count is kept even without analytics.
  const int32_t index = ++stats.levelIndices[worldId];
  meta.ReplaceStats(stats);
  if (AnalyticsHandlerService* analytics = LevelRecord::TryService(&GameServices::AnalyticsHandler))
    analytics->SendLevelStartEvent(worldId, index);
}

}  // namespace

EnteringLevelGameStateSystem::EnteringLevelGameStateSystem(Contexts& contexts)
    : ReactiveSystem(contexts.game().CreateCollector(
          GameMatcher::AllOf(GameMatcher::LevelGameState(), GameMatcher::OnEnteringGameState()))),
      contexts_(contexts) {}

// The given service is used as it is, even when null; then nothing is loaded and the world starts
// new. The caller keeps ownership.
EnteringLevelGameStateSystem::EnteringLevelGameStateSystem(Contexts& contexts, SaveService* save)
    : EnteringLevelGameStateSystem(contexts) {
  save_ = save;
  fromServices_ = false;
}

SaveService* EnteringLevelGameStateSystem::Save() const {
  // The app's service is looked up anew at each call, so nothing is held between entries.
  return fromServices_ ? LevelRecord::TryService(&GameServices::Save) : save_;
}

bool EnteringLevelGameStateSystem::Filter(GameEntity& entity) {
  // Checked again because the state may have lost one of the two flags between being collected and
  // being handled.
  return entity.isLevelGameState() && entity.isOnEnteringGameState();
}

void EnteringLevelGameStateSystem::Execute(std::span<GameEntity* const> entities) {
  // Only one world is built at a time, so a batch of any other size is refused before anything is
  // touched.
  if (entities.size() != 1) throw std::logic_error("More than one level state is entering");
  Enter(*entities.front());
}

void EnteringLevelGameStateSystem::Enter(GameEntity& loadEntity) {
  const std::string worldId = loadEntity.loadWorld().worldId;
  GameEntity* worldEntity = contexts_.game().SetWorld(worldId);
  // Until the whole world stands, no save may write it over its record:
  // a step that throws leaves the world unsaved for the rest of its play.
  worldEntity->isDisableWorldSaving(true);
  try {
    Build(loadEntity, *worldEntity);
  } catch (const std::exception& e) {
    Dbg::LogError("The world " + worldId + " did not enter completely (" + e.what() +
                  "); its record is not written while it is played");
    // Rethrown so that the caller learns of the failure. The line that allows saving again is
    // never reached, which is what protects the stored record.
    throw;
  }
  worldEntity->isDisableWorldSaving(false);
}

// The order of steps matters: meta plants before board objects, saved stock before the board, base
// stats before ApplyStats, and saved timers before the defaults that test for them.
void EnteringLevelGameStateSystem::Build(GameEntity& loadEntity, GameEntity& worldEntity) {
  GameContext& game = contexts_.game();
  MetaContext& meta = contexts_.meta();
  const std::string worldId = loadEntity.loadWorld().worldId;
  ConfigEntity* config = ConfigManager::GetConfig(worldId);
  // Thrown before the record is loaded, so an unknown world id leaves no half-built parts behind
  // beyond the world entity made by Enter.
  if (config == nullptr || !config->hasWorldConfig()) throw std::out_of_range("No world configuration " + worldId);
  const WorldConfigComponent& world = config->worldConfig();
  const DateTime now = LevelRecord::UtcNow();

  // The result is dropped on purpose: notes left from an earlier entry must not count against this
  // world in the check at the end.
  LevelRecord::TakeUnreadFields();
  std::optional<BoardSaveData> loaded = LoadRecord(Save(), worldId);
  // Points into the optional above and is valid only within this call. Null means a new world in
  // all the steps that follow.
  const BoardSaveData* record = loaded ? &*loaded : nullptr;
  if (BuildingUnlockExtensions::GetCurrentBuildingConfig() != nullptr) {
    if (record != nullptr) Restore(contexts_, "buildingUnlocking", record->buildingUnlocking);
    if (!meta.hasBuildingUnlockProgression()) meta.SetBuildingUnlockProgression(1, 0);
  }
  LevelSessionExtensions::InitializeLevelSession(contexts_, record, SessionIndex());
  RestoreMetaPlants(contexts_, record, world);
  RestoreButterflyEvent(contexts_, record, world, now);
  if (record != nullptr) {
    LevelRecord::RestoreOlderFields(contexts_, *record);
    if (worldId == LevelConstants::kMainWorld) Restore(contexts_, "droneCooldown", record->droneCooldown);
    Restore(contexts_, "heroBot", record->heroBot);
  }

  OrderedMap<std::string, int32_t> stock = record != nullptr ? record->warehouse : OrderedMap<std::string, int32_t>{};
  std::vector<std::string> unknown;
  for (auto& [id, amount] : stock) {
    if (!ConfigManager::HasConfig(id)) unknown.push_back(id);
    // A negative amount is raised to 0, so -5 becomes 0, while ids without a configuration are
    // collected here and erased after the loop.
    LoadBounds::AtLeast(worldId, "warehouse." + id, amount, 0);
  }
  for (const std::string& id : unknown) stock.erase(id);
  // Set for a new world too, then empty, so the warehouse exists before orders, goals and scripts
  // are set up.
  meta.SetWarehouse(stock);

  if (record != nullptr) RestoreBoardObjects(contexts_, *record);
  meta.isDisableItems(world.disableItems);
  meta.ReplaceEnabledBoosters(world.activeBoosters);
  UnitStatExtensions::ApplyStats(HeroStats(meta));
  // Orders belong only to worlds with an order script; in others the saved ones are not restored
  // and none are requested.
  if (world.orderFunc != nullptr) RestoreOrders(contexts_, record);
  CreateGoals(contexts_, world, loadEntity);

  if (GameEntity* camera = game.cameraEntity()) {
    // Bounds set for the previous world would otherwise still apply to the camera in this one.
    if (camera->hasCameraBounds()) camera->RemoveCameraBounds();
    camera->ReplacePosition(LevelConstants::kCameraPosition);
  }
  if (world.boardFunc != nullptr) CreateBoard(contexts_, world);
  if (world.hasHero) CreateHero(game, worldId);
  if (record != nullptr) RestoreCrates(contexts_, *record);
  RestoreDolphin(contexts_, record, world);
  if (record != nullptr) {
    Restore(contexts_, "magicianSpawner", record->magicianSpawner);
    for (entities::Entity* magician : Restore(contexts_, "magician", record->magician)) {
      static_cast<GameEntity*>(magician)->isMagician(true);
      CreateMagicianSystem::CreateMagician(static_cast<GameEntity*>(magician));
    }
  }
  // The base spawn time goes in first, then the saved boost is restored, and only then are the
  // stats applied, so that both are in place at that point.
  SetSpawnTime(contexts_, world);
  if (record != nullptr) Restore(contexts_, "worldSpawnBoost", record->worldSpawnBoost);
  UnitStatExtensions::ApplyStats(HeroStats(meta));

  if (world.spawnPlantFunc != nullptr) {
    const float spawnTime = PlantExtensions::GetPlantSpawnTime(false);
    // A board counts as fresh without a record or until the step "swipe_1" is done, and its first
    // spawn timer is multiplied. Without a tutorial service that step counts as done, so only a
    // missing record makes it fresh.
    const bool fresh = record == nullptr || !IsTutorialStepCompleted("swipe_1");
    game.SetSpawnPlantTimer(fresh ? LevelConstants::kFreshBoardSpawnTimes * spawnTime : spawnTime);
  }
  RunEntryScripts(contexts_, world, loadEntity, worldEntity);
  if (record != nullptr) {
    Restore(contexts_, "goldenBush", record->goldenBush);
    Restore(contexts_, "doubleOrderGoldBooster", record->doubleOrderGoldBooster);
    // Time away is settled near the end, once the saved objects, stats and boosters are back; a
    // new world has no date to count from.
    OfflineTimeExtensions::WorldOfflineTime(worldId, record->date);
  }
  StartGoldenBushes(contexts_, world);
  SetUpAdverts(world);
  LevelUI::ShowBasePanels(world.uiPanelBase);
  if (IAudioService* audio = LevelRecord::TryService(&AppServices::Audio)) audio->PlayMusic("Sounds/Music/Gameplay", 1);
  TutorialEvents::GameStateChanged.SendEvent(
      {GameStateChangedTutorialEventData::State::World, GameStateChangedTutorialEventData::Status::Entering});
  if (loadEntity.hasIslandLevel()) CountIslandLevel(contexts_, worldId);
  // Something in the record could not be read and was left out. The stored version is therefore
  // kept until the world is played, so that merely entering does not replace it with the reduced
  // one.
  if (!LevelRecord::TakeUnreadFields().empty())
    if (SaveService* save = Save()) save->KeepStoredWorldUntilPlayed(worldId);
}
