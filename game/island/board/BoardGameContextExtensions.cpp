/*
 * Creates plant entities, counts them against the board's limit and picks random points on a
 * board. A board's size is used throughout as half extents around its centre, so a point lies
 * within centre plus or minus size. On a crowded board CreatePlant looks for an earlier plant of
 * the same kind, places the new one next to it and links the two by unique id. Points meant for
 * standing on go through BoardExtensions::ClampBoardPosition, which moves them onto land and off
 * buildings. Randomness comes from the engine's shared generator, so the number and order of draws
 * affect later results.
 */
#include "game/island/board/BoardGameContextExtensions.h"

#include <vector>

#include "core/config/ConfigManager.h"
#include "framework/utils/RandomUtils.h"
#include "game/island/board/BoardExtensions.h"
#include "game/island/board/MergedPlantTally.h"
#include "game/island/plants/PlantExtensions.h"
#include "generated/ConfigEntity.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/GameComponentsLookup.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/GameMatcher.h"
#include "generated/MetaEntity.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/game/combat/combat/combat.ecs.h"
#include "generated/game/island/board/board.ecs.h"
#include "generated/game/island/plants/plants.ecs.h"
#include "platform/engine/Engine.h"
#include "platform/entities/Group.h"

namespace {

// Above this many separate plants, new ones join a plant of their kind.
constexpr size_t kMergeThreshold = 1000;

// Plants that still stand for themselves: golden seeds, destroyed plants and plants already linked
// to another are left out, so they don't push the board towards the merge threshold. The matcher
// is static and is built once.
const entities::Group& UnmergedPlants(GameContext& game) {
  static const entities::KeptMatcher kUnmerged{
      GameMatcher::AllOf(GameMatcher::Plant())
          .NoneOf(GameMatcher::GoldenSeed(), GameMatcher::Destroyed(), GameMatcher::MergePlant())};
  return game.GetGroup(kUnmerged);
}

// Reused for every merge, so crowded boards allocate nothing per plant.
std::vector<GameEntity*>& MergeCandidates() {
  // One buffer is shared by all callers, so its contents last only until the next search clears
  // it.
  static std::vector<GameEntity*> candidates;
  return candidates;
}

// Draws from the enclosing square until a point falls in the circle, which spreads points evenly
// over the disc. About 79 of 100 draws are accepted, so the loop is short in practice.
engine::Vec2 InsideUnitCircle() {
  auto& random = engine::Engine::Current().random();
  for (;;) {
    const engine::Vec2 p{random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f)};
    if (p.x * p.x + p.y * p.y <= 1) return p;
  }
}

// Shuffling first and then taking the first usable entity gives each usable one the same chance. A
// plant that is itself merging is passed over, so links don't form chains, and one without a
// unique id can't be named by the link. Returns null when nothing fits.
GameEntity* FindMergeTarget(GameContext& game, const std::string& id) {
  std::vector<GameEntity*>& candidates = MergeCandidates();
  candidates.clear();
  for (GameEntity* e : ContextsExtensions::GetEntitiesWithConfigId(game, id)) candidates.push_back(e);
  if (candidates.empty()) return nullptr;
  RandomUtils::Shuffle(candidates);
  for (GameEntity* e : candidates)
    if (!e->hasMergePlant() && e->hasUniqueId()) return e;
  return nullptr;
}

float Range(float extent) { return engine::Engine::Current().random().Range(-extent, extent); }
float Range(float lo, float hi) { return engine::Engine::Current().random().Range(lo, hi); }

}  // namespace

namespace BoardGameContextExtensions {

GameEntity* CreatePlant(GameContext& game, const std::string& id, engine::Vec2 position, bool merge) {
  // Looked up first, so a kind without progress leaves no stray entity behind.
  ConfigEntity* config = ConfigManager::GetConfig(id);
  MetaEntity* meta = ConfigManager::GetMetaEntity(id);
  if (meta == nullptr || config == nullptr || !config->hasPlantConfig()) return nullptr;

  GameEntity* target = nullptr;
  // The count is taken before the new plant exists and must exceed the threshold: with 1000
  // unmerged plants the new one stays separate, with 1001 it looks for a target.
  if (merge && UnmergedPlants(game).count() > kMergeThreshold) {
    target = FindMergeTarget(game, id);
    if (target != nullptr) {
      const engine::Vec2 around = target->hasPosition() ? target->position().value.xy() : position;
      bool isInSea = false;
      // The new plant lands within 1 unit of its target, then is clamped because that offset may
      // reach into a building or off the land. Without a target the caller's position is used as
      // given.
      position = BoardExtensions::ClampBoardPosition(around + InsideUnitCircle(), isInSea, true, false, true).xy();
    }
  }

  GameEntity* plant = game.CreateEntity();
  plant->AddConfigId(id);
  ConfigManager::AddUniqueId(*plant);
  plant->isBoardObject(true);
  plant->AddPosition(engine::Vec3{position.x, position.y, 0});

  const int32_t level = meta->hasLevel() ? meta->level().value : 1;
  plant->AddPlantProducing(config->plantConfig().timeToGrow, 0.0f);
  plant->isPlant(true);
  const double health = PlantExtensions::GetHarvestTimes(*config, level);
  plant->AddHealth(health, health);
  if (target != nullptr) plant->AddMergePlant(target->uniqueId().id);
  return plant;
}

// Adds in 64 bits before narrowing. With 1000 plant entities and a tally of 250 the result is
// 1250.
int32_t GetCurrentMaterialAmountInBoard(GameContext& game) {
  const auto plants = static_cast<int64_t>(game.GetSlotGroup(GameComponentsLookup::Plant).count());
  return static_cast<int32_t>(plants + MergedPlantTally::Of(game).total());
}

engine::Vec2 GetRandomMainBoardPosition(GameContext& game) {
  GameEntity* board = game.mainBoardEntity();
  return board != nullptr ? GetRandomBoardPosition(*board) : engine::Vec2{};
}

engine::Vec2 GetRandomBoardPosition(GameEntity& board) {
  const engine::Vec2 s = board.hasBoard() ? board.board().size : engine::Vec2{};
  const engine::Vec2 c = board.hasPosition() ? board.position().value.xy() : engine::Vec2{};
  // Drawn in separate statements to fix the order, x before y. A board without a size gives its
  // centre, still clamped.
  const float x = Range(s.x);
  const float y = Range(s.y);
  bool isInSea = false;
  return BoardExtensions::ClampBoardPosition(c + engine::Vec2{x, y}, isInSea, true, false, true).xy();
}

bool IsInBoard(GameContext& game, engine::Vec3 pos) {
  GameEntity* board = game.mainBoardEntity();
  if (board == nullptr || !board->hasBoard()) return false;
  const engine::Vec2 c = board->hasPosition() ? board->position().value.xy() : engine::Vec2{};
  const engine::Vec2 s = board->board().size;
  return c.x - s.x < pos.x && pos.x < c.x + s.x && c.y - s.y < pos.y && pos.y < c.y + s.y;
}

// An entity at (3, 2) on a board of size (5, 4) gets x from -5 to -0.25 and y from -4 to -0.25,
// then the board's centre is added. An entity with a zero coordinate matches no quarter and keeps
// the first draw over the whole board. The result isn't clamped, so it may lie on a building.
engine::Vec2 GetOppositeBoardPosition(GameContext& game, GameEntity& entity) {
  GameEntity* board = game.mainBoardEntity();
  if (board == nullptr || !board->hasBoard()) return {};
  const engine::Vec2 s = board->board().size;
  const engine::Vec2 c = board->hasPosition() ? board->position().value.xy() : engine::Vec2{};
  engine::Vec2 drawn{Range(s.x), Range(s.y)};
  const engine::Vec3 at = entity.hasPosition() ? entity.position().value : engine::Vec3{};
  if (at.x > 0 && at.y > 0)
    drawn = {Range(-s.x, -0.25f), Range(-s.y, -0.25f)};
  else if (at.x < 0 && at.y > 0)
    drawn = {Range(0.25f, s.x), Range(-s.y, -0.25f)};
  else if (at.x > 0 && at.y < 0)
    drawn = {Range(-s.x, -0.25f), Range(0.25f, s.y)};
  else if (at.x < 0 && at.y < 0)
    drawn = {Range(0.25f, s.x), Range(0.25f, s.y)};
  return drawn + c;
}

}  // namespace BoardGameContextExtensions
