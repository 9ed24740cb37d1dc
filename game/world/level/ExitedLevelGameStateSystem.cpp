/*
 * Tears a level down once its state has exited. Execute saves the world first, then works out the
 * refill dates, leaves the world's scripts and stops the board's view, and only then removes the
 * entities. That order matters, because StoreRefillDates counts plants and seeds and reads the
 * world id, the butterfly event and the bush timer, all of which RemoveLevelEntities flags or
 * destroys. Popups close and the tutorial hears of the exit at the very end.
 */
#include "game/world/level/ExitedLevelGameStateSystem.h"

#include <cmath>
#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/camera/CameraExtensions.h"
#include "core/tutorial/TutorialEvents.h"
#include "core/world_ui/ContextUIExtensions.h"
#include "ecs/Contexts.h"
#include "framework/services/GameServices.h"
#include "framework/utils/Dbg.h"
#include "game/combat/dungeon_skills/DungeonSkillExtensions.h"
#include "game/island/building_unlocks/CampViewController.h"
#include "game/island/golden_bush/GoldenBushExtensions.h"
#include "game/island/plants/PlantExtensions.h"
#include "game/world/level/LevelRecord.h"
#include "game/world/level/LevelUI.h"
#include "game/world/level/WorldExtensions.h"
#include "game/world/level/WorldVSF.h"
#include "generated/ConfigEntity.h"
#include "generated/GameContext.h"
#include "generated/GameMatcher.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/MetaMatcher.h"
#include "generated/core/gamestates/gamestates.ecs.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/game/combat/combat/combat.ecs.h"
#include "generated/game/combat/dungeon_skills/dungeon_skills.ecs.h"
#include "generated/game/events/butterfly/butterfly.ecs.h"
#include "generated/game/island/golden_bush/golden_bush.ecs.h"
#include "generated/game/world/level/level.ecs.h"
#include "platform/entities/Group.h"
#include "save/SaveService.h"

namespace {

// Copies a group's entities into a vector of its own, so that callers can flag or destroy them,
// and so change the group, while they loop.
template <class TContext, class TEntity>
std::vector<TEntity*> Members(TContext& context, const entities::Matcher& matcher) {
  std::vector<TEntity*> members;
  context.GetGroup(matcher).GetEntities(members);
  return members;
}

void FlagAll(GameContext& game, const entities::Matcher& matcher) {
  for (GameEntity* entity : Members<GameContext, GameEntity>(game, matcher)) entity->isDestroyed(true);
}

void DestroyAll(GameContext& game, const entities::Matcher& matcher) {
  for (GameEntity* entity : Members<GameContext, GameEntity>(game, matcher)) entity->Destroy();
}

void DestroyAll(MetaContext& meta, const entities::Matcher& matcher) {
  for (MetaEntity* entity : Members<MetaContext, MetaEntity>(meta, matcher)) entity->Destroy();
}

// Only scripts derived from WorldVSF have a world to exit; an empty slot or any other kind of
// script makes the cast null and is passed over.
void LeaveScript(const std::shared_ptr<AbstractVelkScriptFunction>& script) {
  if (auto* world = dynamic_cast<WorldVSF*>(script.get())) world->ExitWorld();
}

void LeaveWorldScripts(Contexts& contexts) {
  ConfigEntity* config = WorldExtensions::GetCurrentWorldConfig(contexts.config());
  if (config == nullptr || !config->hasWorldConfig()) return;
  const WorldConfigComponent& world = config->worldConfig();
  LeaveScript(world.spawnPlantFunc);
  LeaveScript(world.boardFunc);
  for (const auto& script : world.initFunc) LeaveScript(script);
}

// Runs one refill date; a failure is logged and the others still run.
template <class F>
void Try(const char* what, F&& step) {
  // Only exceptions derived from std::exception are held here. A step that throws before its
  // assignment leaves the date stored earlier for that world as it was.
  try {
    step();
  } catch (const std::exception& e) {
    Dbg::LogError(std::string("Could not store the ") + what + " refill date: " + e.what());
  }
}

// `now` plus `seconds`, refusing what the calendar cannot hold (a timer or
// spawn time so large, or not a number, that the date would wrap).
DateTime Later(DateTime now, double seconds) {
  constexpr double kLastTicks = 3'155'378'975'999'999'999.0;  // the end of year 9999
  // The sum is made in floating point first, so a huge wait shows up as a large number here
  // instead of overflowing the integer ticks.
  const double ticks = static_cast<double>(now.ticks) + seconds * DateTime::kTicksPerSecond;
  // The finite test has to be there for a NaN, which would pass both comparisons. Negative seconds
  // are accepted as long as the date itself stays in the calendar: -60 gives a date one minute
  // ago.
  if (!std::isfinite(ticks) || ticks < 0 || ticks > kLastTicks)
    throw std::out_of_range(std::to_string(seconds) + " s from now is outside the calendar");
  return now.AddSeconds(seconds);
}

// The booster NPC outlives the level: its entity stays and loses only its view and the components
// that go with it. Without a view the function returns at once and leaves the other components
// alone.
void LoseProductionBoosterView(GameContext& game) {
  GameEntity* npc = game.productionBoosterNPCEntity();
  if (npc == nullptr || !npc->hasView()) return;
  if (npc->hasPosition()) npc->RemovePosition();
  if (npc->hasUniqueId()) npc->RemoveUniqueId();
  if (npc->hasPrefab()) npc->RemovePrefab();
  npc->isDestroyView(true);
  ContextUIExtensions::RemoveContextUI(game, *npc, "Prefabs/UI/ContextUIs/ProductionBoosterNPCContextUI");
  if (npc->hasContextUIAnchor()) npc->RemoveContextUIAnchor();
  if (npc->hasCheckHeroNearby()) npc->RemoveCheckHeroNearby();
}

// Every skill level a unit still holds is taken back, so its timers and
// buffs end with the run. A fallen unit gave its levels back when it fell.
void TakeBackSkills(GameContext& game) {
  for (GameEntity* unit : Members<GameContext, GameEntity>(game, GameMatcher::DungeonUnitSkills()))
    if (!unit->isDied()) DungeonSkillExtensions::RemoveHeldSkills(*unit);
}

}  // namespace

ExitedLevelGameStateSystem::ExitedLevelGameStateSystem(Contexts& contexts)
    : ReactiveSystem(contexts.game().CreateCollector(
          GameMatcher::AllOf(GameMatcher::LevelGameState(), GameMatcher::OnExitedGameState()))),
      contexts_(contexts) {}

// Delegates for the collector, then turns the service lookup off, so that a null `save` means no
// saving at all instead of a fallback to the game's services.
ExitedLevelGameStateSystem::ExitedLevelGameStateSystem(Contexts& contexts, SaveService* save)
    : ExitedLevelGameStateSystem(contexts) {
  save_ = save;
  fromServices_ = false;
}

SaveService* ExitedLevelGameStateSystem::Save() const {
  return fromServices_ ? LevelRecord::TryService(&GameServices::Save) : save_;
}

// Checks both flags again, since an entity may have changed between being collected and being
// handled.
bool ExitedLevelGameStateSystem::Filter(GameEntity& entity) {
  return entity.isLevelGameState() && entity.isOnExitedGameState();
}

// The collected entities are not looked at: the teardown works on the whole context and runs once,
// however many entities woke the system.
void ExitedLevelGameStateSystem::Execute(std::span<GameEntity* const>) {
  GameContext& game = contexts_.game();
  if (SaveService* save = Save()) save->SaveWorld(true);
  CameraExtensions::UnlockCamera(game);
  StoreRefillDates(contexts_);
  LeaveWorldScripts(contexts_);
  if (GameEntity* board = game.mainBoardEntity(); board != nullptr && board->hasView())
    CampViewController::StopAll(*board);
  RemoveLevelEntities(contexts_);
  LevelUI::HideAllPopups();
  TutorialEvents::GameStateChanged.SendEvent(
      {GameStateChangedTutorialEventData::State::World, GameStateChangedTutorialEventData::Status::Exited});
}

// Does nothing without a loaded world or player statistics. It edits a copy of the statistics and
// puts it back once at the end, with every date kept under the world's id, so other worlds' dates
// are untouched. It must run before RemoveLevelEntities.
void ExitedLevelGameStateSystem::StoreRefillDates(Contexts& contexts) {
  GameContext& game = contexts.game();
  MetaContext& meta = contexts.meta();
  if (!game.hasWorld() || !meta.hasStats()) return;
  const std::string worldId = game.world().id;
  const DateTime now = LevelRecord::UtcNow();
  StatsData stats = meta.stats().data;
  // Declared outside the step because the golden bushes need it too. If the board's date is
  // refused by Later, the seconds are already set; if the spawn time itself cannot be had, they
  // stay 0.
  double boardSeconds = 0;
  Try("board", [&] {
    int32_t plants = 0;
    // Golden seeds are left out of the plant count, so they do not shorten the board's wait.
    for (GameEntity* plant : Members<GameContext, GameEntity>(game, GameMatcher::Plant()))
      if (!plant->isGoldenSeed()) ++plants;
    // Missing plants times the time for one: a limit of 20 with 14 standing and 30 s each gives
    // 180 s. More plants than the limit gives a date in the past.
    boardSeconds =
        PlantExtensions::GetPlantSpawnTime(false) * static_cast<double>(PlantExtensions::GetBoardLimit() - plants);
    stats.dateToFillBoard[worldId] = Later(now, boardSeconds);
  });
  // An event without a reset date leaves the stored one in place.
  if (MetaEntity* event = meta.butterflyEventEntity(); event != nullptr && event->butterflyEvent().resetDate)
    stats.dateToResetSoda[worldId] = *event->butterflyEvent().resetDate;
  if (game.hasGoldenBushTimer()) {
    Try("golden bush", [&] {
      const int32_t level = meta.hasPlayerLevel() ? meta.playerLevel().currentLevel : 1;
      const auto* row = GoldenBushExtensions::GetGoldenBushLevelData(contexts.config(), level);
      // A row that grows nothing never fills.
      if (row == nullptr || row->amountPerDuration <= 0) return;
      int32_t bushes = 0;
      // Seeds flagged as destroyed can still be in the group, so they are skipped by hand.
      for (GameEntity* seed : Members<GameContext, GameEntity>(game, GameMatcher::GoldenSeed()))
        if (!seed->isDestroyed()) ++bushes;
      // Both sides are floats so that the division keeps its fraction for the rounding up: 10
      // allowed, 3 standing and 2 per period gives 3.5, so 4 periods.
      const float periods =
          std::ceil(static_cast<float>(row->maxAmount - bushes) / static_cast<float>(row->amountPerDuration));
      // Bush growth is counted from the moment the board is full. The running period needs only
      // what its timer has left, and the rest are whole: with 180 s for the board, a duration of
      // 60, a timer at 20 and 4 periods, 180 + 40 + 60 * 3 = 400 s.
      const double seconds = boardSeconds + (row->duration - game.goldenBushTimer().timer) +
                             row->duration * (static_cast<double>(periods) - 1);
      stats.dateToFillGoldenBushes[worldId] = Later(now, seconds);
    });
  }
  meta.ReplaceStats(stats);
}

// Flagged entities stay in place with their components until the flag is acted on elsewhere;
// destroyed ones are gone when the call returns. Moving a matcher from one treatment to the other
// therefore changes what later steps can still find.
void ExitedLevelGameStateSystem::RemoveLevelEntities(Contexts& contexts) {
  GameContext& game = contexts.game();
  MetaContext& meta = contexts.meta();
  for (const entities::Matcher* m : {&GameMatcher::LevelSession(), &GameMatcher::Board(), &GameMatcher::Joystick(),
                                     &GameMatcher::Hero(), &GameMatcher::SpawnPlantTimer(), &GameMatcher::World()})
    FlagAll(game, *m);
  for (const entities::Matcher* m :
       {&MetaMatcher::ButterflyEvent(), &MetaMatcher::BuildingUnlockProgression(), &MetaMatcher::Warehouse()})
    DestroyAll(meta, *m);
  DestroyAll(game, GameMatcher::SpeedBooster());
  FlagAll(game, GameMatcher::SpeedBoosterNPC());
  DestroyAll(game, GameMatcher::GoldenBushTimer());
  for (const entities::Matcher* m :
       {&GameMatcher::CampBuilding(), &GameMatcher::Order(), &GameMatcher::BoardObject(), &GameMatcher::Collectible(),
        &GameMatcher::Butterfly(), &GameMatcher::Npc(), &GameMatcher::WorldBuilding(), &GameMatcher::CombatPowerUp(),
        &GameMatcher::SeaCrate(), &GameMatcher::LandCrate(), &GameMatcher::PremiumSeaCrate(), &GameMatcher::Balloon()})
    FlagAll(game, *m);
  DestroyAll(game, GameMatcher::WorldGoal());
  DestroyAll(game, GameMatcher::LandCrateTimer());
  DestroyAll(meta, MetaMatcher::Plant());
  DestroyAll(game, GameMatcher::OrderGoldBooster());
  DestroyAll(game, GameMatcher::EnemySpawner());
  for (const entities::Matcher* m : {&GameMatcher::PremiumLandIsland(), &GameMatcher::PirateOfferShip(),
                                     &GameMatcher::PremiumSeaTrigger(), &GameMatcher::Dolphin()})
    FlagAll(game, *m);
  DestroyAll(game, GameMatcher::WorldSpawnTimeBooster());
  DestroyAll(game, GameMatcher::MagicianSpawner());
  FlagAll(game, GameMatcher::Magician());
  FlagAll(game, GameMatcher::PremiumLandSpawner());
  LoseProductionBoosterView(game);
  // Heroes were flagged above but still hold their components, so their skills are found here as
  // well. Enemies are flagged only after this.
  TakeBackSkills(game);
  FlagAll(game, GameMatcher::Enemy());
  FlagAll(game, GameMatcher::Projectile());
  DestroyAll(game, GameMatcher::DroneNPCCooldown());
  DestroyAll(game, GameMatcher::HeroBotActivated());
}
