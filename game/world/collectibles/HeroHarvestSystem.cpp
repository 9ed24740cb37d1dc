/*
 * Turns ripe plants around a point into piles and sends free piles flying to the hero. A reactive
 * pass on the hero harvests just ahead of it, then gathers around it. Harvest works out the
 * amounts and hands them to the Drop functions, which split them and end in CreatePile. The radii
 * and drop chances come from the hero stats in the meta context. Harvest and CollectCollectible
 * each walk a shared static buffer, so neither may be called again from inside its own loop.
 */
#include "game/world/collectibles/HeroHarvestSystem.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "core/config/ConfigManager.h"
#include "core/input/InputExtensions.h"
#include "core/player_level/StatsDataExtensions.h"
#include "core/stats/HeroStatTypes.h"
#include "core/stats/UnitStatExtensions.h"
#include "ecs/Contexts.h"
#include "ecs/indices/TagEntityIndex.h"
#include "framework/services/GameServices.h"
#include "framework/utils/CheckedCast.h"
#include "framework/utils/RandomUtils.h"
#include "game/combat/items/ItemExtensions.h"
#include "game/island/board/BoardExtensions.h"
#include "game/island/plants/PlantExtensions.h"
#include "game/tasks/tutorial/TutorialService.h"
#include "game/world/collectibles/CollectibleEffects.h"
#include "game/world/level/LevelRecord.h"
#include "game/world/level/WorldExtensions.h"
#include "generated/ConfigContext.h"
#include "generated/ConfigEntity.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/GameContext.h"
#include "generated/GameMatcher.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/config/config.ecs.h"
#include "generated/core/currencies/currencies.ecs.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/core/stats/stats.ecs.h"
#include "generated/game/events/collect_event/collect_event.ecs.h"
#include "generated/game/island/board/board.ecs.h"
#include "generated/game/island/golden_bush/golden_bush.ecs.h"
#include "generated/game/island/plants/plants.ecs.h"
#include "generated/game/world/collectibles/collectibles.ecs.h"
#include "generated/game/world/hero/hero.ecs.h"
#include "generated/game/world/level/level.ecs.h"
#include "ui/flying/TextFlyingObjectData.h"

namespace {

constexpr float kHarvestReach = 0.6f;
constexpr const char* kDefaultHarvestVfx = "Prefabs/VFX/LeavesVFX";

// Reused by every query, so a walking frame allocates nothing for them; the
// harvest and the pull-in have one each, as a harvest may drop piles that a
// caller then pulls in.
std::vector<GameEntity*>& HarvestBuffer() {
  static std::vector<GameEntity*> buffer;
  return buffer;
}
std::vector<GameEntity*>& CollectBuffer() {
  static std::vector<GameEntity*> buffer;
  return buffer;
}
// The blueprint pick's candidates, reused for the same reason.
std::vector<std::string>& BlueprintBuffer() {
  static std::vector<std::string> buffer;
  return buffer;
}

Contexts& Shared() { return Contexts::sharedInstance(); }

// Without a hero stats entity each stat reads as 0, so radii shrink to nothing instead of the call
// failing. `targets` narrows the stat to a plant's tags, and null asks for it without tags.
double HeroStat(const StatAttribute& stat, const std::vector<std::string>* targets = nullptr) {
  const MetaEntity* stats = Shared().meta().heroStatsEntity();
  return stats != nullptr ? UnitStatExtensions::GetStatFinalValue(stats->unitStats(), stat, targets) : 0;
}

const std::vector<std::string>* TagsOf(const ConfigEntity& config) {
  return config.hasTag() ? &config.tag().tagList : nullptr;
}

// The bound is inclusive: a chance of 0.25 succeeds on a roll of 0.25 and fails on 0.3.
bool Succeeds(double chance) { return chance >= CollectibleEffects::RandomValue(); }

// A pile that flies to the hero at once when `collectImmediately`.
void DropPile(GameContext& game, engine::Vec3 position, const std::string& id, double amount, const char* prefab,
              bool collectImmediately) {
  HeroHarvestSystem::CreatePile(game, position, id, amount, prefab, collectImmediately ? game.heroEntity() : nullptr);
}

// A player without a level component counts as level 1, so blueprints unlocked at level 1 stay
// available.
int32_t PlayerLevel(const MetaContext& meta) { return meta.hasPlayerLevel() ? meta.playerLevel().currentLevel : 1; }

bool IsPerformanceMode(const MetaContext& meta) {
  return meta.hasStats() && StatsDataExtensions::IsPerformanceModeEnabled(meta.stats().data);
}

}  // namespace

HeroHarvestSystem::HeroHarvestSystem(Contexts& contexts)
    : ReactiveSystem(contexts.game().CreateCollector(GameMatcher::Hero())), game_(contexts.game()) {}

// The component is checked before it is read, as the entity may have lost it since it was
// collected.
bool HeroHarvestSystem::Filter(GameEntity& entity) { return entity.hasHero() && entity.hero().collect; }

// The collected entities only trigger the pass; the hero itself is read from the context. Piles
// dropped by the harvest still carry their spawn component when the gathering runs, so
// CollectCollectible skips them and a later pass picks them up once they have landed.
void HeroHarvestSystem::Execute(std::span<GameEntity* const>) {
  GameEntity* hero = game_.heroEntity();
  if (hero == nullptr || !hero->hasPosition()) return;
  const engine::Vec3 at = hero->position().value;
  const engine::Vec2 direction = hero->hero().direction;
  // With the hero at x = 2 and a direction of (1, 0), the harvest is centred on x = 2.6, while the
  // gathering stays centred on 2.
  const engine::Vec3 point{at.x + kHarvestReach * direction.x, at.y + kHarvestReach * direction.y, at.z};
  Harvest(point, static_cast<float>(HeroStat(HeroStatTypes::HARVEST_RADIUS)), false);
  CollectCollectible(at, static_cast<float>(HeroStat(HeroStatTypes::COLLECT_RADIUS)), true);
}

void HeroHarvestSystem::Harvest(engine::Vec3 worldPosition, float radius, bool collectImmediately) {
  Contexts& contexts = Shared();
  GameContext& game = contexts.game();
  std::vector<GameEntity*>& found = HarvestBuffer();
  found.clear();
  InputExtensions::GetObjects<GameEntity>(
      worldPosition.xy(), [](const GameEntity& e) { return e.isPlantReadyToCollect() && !e.isDestroyed(); }, radius,
      found);
  for (GameEntity* plant : found) {
    if (plant->isDestroyed()) continue;  // a collider seen twice
    // The plant itself plus those merged into it: a merged amount of 2 gives a count of 3.
    const int32_t count = 1 + (plant->hasMergedPlant() ? plant->mergedPlant().amount : 0);
    plant->isMaterialHarvested(true);
    // Set before anything is dropped, as the check at the top of the loop relies on it to harvest
    // a repeated plant once. The plant's components are still read below.
    plant->isDestroyed(true);
    if (GameEntity* hero = game.heroEntity()) hero->isHeroHarvested(true);
    const engine::Vec3 pos = plant->hasPosition() ? plant->position().value : worldPosition;
    if (plant->isPlant() && plant->hasConfigId()) {
      const std::string& id = plant->configId().id;
      ConfigEntity* config = ConfigManager::GetConfig(*plant);
      MetaEntity* kind = ContextsExtensions::GetEntityWithUniqueId(contexts.meta(), id);
      // A plant lacking either entity drops no piles, although it is already marked as harvested
      // and destroyed.
      if (config != nullptr && kind != nullptr) {
        const int32_t yield = PlantExtensions::GetHarvestAmount(*kind);
        const ConfigContext& configs = contexts.config();
        // The golden multiplier needs both the seed flag and its config, otherwise the yield stays
        // as it is.
        const int32_t multiplier = plant->isGoldenSeed() && configs.hasGoldenBushConfig()
                                       ? configs.goldenBushConfig().goldenBushResourceMultiplier
                                       : 1;
        const auto perPlant = static_cast<float>(yield * multiplier);
        const int32_t extra = HandleExtraChance(*config, count);
        // The extra units are added after the multiplication, so neither the golden multiplier nor
        // the count scales them here. A yield of 2, a multiplier of 3, a count of 2 and 1 extra
        // unit make 1 + 6 * 2 = 13.
        DropMaterial(game, pos, id, static_cast<float>(extra) + perPlant * static_cast<float>(count),
                     collectImmediately);
        DropBlueprint(count, *config, pos, collectImmediately);
        // The conditional makes a temporary string, which the const reference keeps alive to the
        // end of the block.
        const std::string& vfx = config->hasPlantConfig() ? config->plantConfig().collectVfx : std::string();
        CollectibleEffects::PlayVfx(vfx.empty() ? kDefaultHarvestVfx : vfx, pos);
      }
    } else if (plant->hasCurrencyPlant()) {
      // A copy, so the id passed on by reference does not depend on the plant's component while
      // piles are created.
      const CurrencyPlantComponent currency = plant->currencyPlant();
      DropCurrency(currency.id, currency.amount, currency.pieceLimit, pos, collectImmediately);
    }
    CollectibleEffects::PlayAudio("Veggie-Pickup");
  }
  // Empties the buffer but keeps its capacity, so no entity pointers linger until the next query.
  found.clear();
}

// Marks the piles only; the movement is not done here. Piles still springing out and piles already
// claimed are left alone, so calling this repeatedly over the same area does not restart a flight.
void HeroHarvestSystem::CollectCollectible(engine::Vec3 worldPosition, float radius, bool collectEvent) {
  GameContext& game = Shared().game();
  GameEntity* hero = game.heroEntity();
  if (hero == nullptr) return;
  std::vector<GameEntity*>& found = CollectBuffer();
  found.clear();
  InputExtensions::GetObjects<GameEntity>(
      worldPosition.xy(),
      [collectEvent](const GameEntity& e) {
        return e.isCollectible() && !e.hasSpawnCollectible() && !e.hasCollectCollectible() && !e.isDestroyed() &&
               (collectEvent || !e.hasCollectEventPiece());
      },
      radius, found);
  // The filter ran before any pile was marked, so the component is checked again in case the query
  // returned the same pile twice.
  for (GameEntity* pile : found)
    if (!pile->hasCollectCollectible())
      pile->AddCollectCollectible(entities::EntityHandle<GameEntity>(hero), hero->creationIndex(), -1);
  found.clear();
}

GameEntity* HeroHarvestSystem::CreatePile(GameContext& game, engine::Vec3 position, const std::string& id,
                                          double amount, const char* prefab, GameEntity* collector) {
  // Picks a landing point at most one unit away, which is then clamped to the board. The `inSea`
  // result is required by the call but not used.
  const engine::Vec2 around = position.xy() + CollectibleEffects::RandomInsideUnitCircle();
  bool inSea = false;
  const engine::Vec3 target = BoardExtensions::ClampBoardPosition(around, inSea, true, false, true);
  GameEntity* pile = game.CreateEntity();
  pile->AddPosition(position);
  pile->AddCollectibleProduct(id, amount);
  pile->isCollectible(true);
  pile->AddPrefab(prefab);
  pile->AddSpawnCollectible(position, target, SPREAD_DURATION, kSpawnDelay);
  // A pile with a collector carries the spawn and the collect component from the start, so
  // CollectCollectible will not claim it a second time.
  if (collector != nullptr)
    pile->AddCollectCollectible(entities::EntityHandle<GameEntity>(collector), collector->creationIndex(), -1);
  return pile;
}

// Each pile gets the whole quotient, and the first ones get one unit more until the remainder is
// used up. With a maximum of 10, an amount of 23 gives a base of 2 and a rest of 3: three piles of
// 3 and seven of 2. An amount of 4 gives a base of 0 and four piles of 1.
void HeroHarvestSystem::DropMaterial(GameContext& context, engine::Vec3 position, const std::string& id, float amount,
                                     bool collectImmediately) {
  const float max = static_cast<float>(IsPerformanceMode(Shared().meta()) ? MAX_COLLECTIBLE_AMOUNT_PERF_MODE
                                                                          : MAX_COLLECTIBLE_AMOUNT);
  const float piles = std::min(amount, max);
  // Written as a negation so that a NaN amount returns here too, along with zero and negative
  // ones.
  if (!(piles > 0)) return;
  const float base = std::floor(amount / max);
  float rest = std::fmod(amount, max);
  // Rounding up lets a fraction still make a pile: 2.5 becomes three piles of 1.
  const auto count = CheckedCast<int32_t>(std::ceil(piles));
  for (int32_t i = 0; i < count; ++i) {
    DropPile(context, position, id, rest > 0 ? base + 1 : base, kProductPrefab, collectImmediately);
    rest -= 1;
  }
}

void HeroHarvestSystem::DropCurrency(const std::string& id, int32_t amount, int32_t pieceLimit, engine::Vec3 position,
                                     bool collectImmediately) {
  // More pieces than units would credit units that were never dropped.
  const int32_t pieces = pieceLimit < 1 ? amount : std::min(pieceLimit, amount);
  // Stops zero and negative amounts, and keeps the division below from dividing by zero.
  if (pieces < 1) return;
  GameContext& game = Shared().game();
  const int32_t piece = amount / pieces;
  int32_t left = amount;
  for (int32_t i = 0; i < pieces; ++i) {
    // The last piece takes all that is left, so the pieces add up to the amount exactly: 7 units
    // in 3 pieces become 2, 2 and 3.
    const int32_t value = i == pieces - 1 ? left : piece;
    DropPile(game, position, id, value, kCurrencyPrefab, collectImmediately);
    left -= value;
  }
}

// Harvest passes the number of plants here, not their yield, so a golden seed brings no additional
// rolls. Each roll is independent, and one call can drop several different blueprints.
void HeroHarvestSystem::DropBlueprint(double amount, const ConfigEntity& plantConfig, engine::Vec3 position,
                                      bool collectImmediately) {
  const WorldConfigComponent* world = WorldExtensions::GetCurrentWorld();
  if (world == nullptr || !world->dropBlueprint || !ItemExtensions::HasAnyBasicItem(Shared().meta())) return;
  for (int32_t i = 0; static_cast<double>(i) < amount; ++i) {
    if (!Succeeds(HeroStat(HeroStatTypes::BLUEPRINT_DROP_CHANCE, TagsOf(plantConfig)))) continue;
    const std::string blueprint = GetRandomBlueprint();
    // A successful roll drops nothing when no blueprint is unlocked. The limit of 0 means one
    // piece per unit, here a single pile.
    if (!blueprint.empty()) DropCurrency(blueprint, 1, 0, position, collectImmediately);
  }
}

// Without a hero position the label starts from the zero vector; the roll and the returned amount
// are unaffected.
int32_t HeroHarvestSystem::HandleExtraChance(const ConfigEntity& plantConfig, int32_t amount) {
  const GameEntity* hero = Shared().game().heroEntity();
  return HandleExtraChance(plantConfig, amount,
                           hero != nullptr && hero->hasPosition() ? hero->position().value : engine::Vec3{});
}

// One roll decides for all the plants together: with an extra amount of 2 and 3 plants the result
// is either 0 or 6. The label is shown only on success.
int32_t HeroHarvestSystem::HandleExtraChance(const ConfigEntity& plantConfig, int32_t amount, engine::Vec3 from) {
  if (!Succeeds(HeroStat(HeroStatTypes::EXTRA_DROP_CHANCE, TagsOf(plantConfig)))) return 0;
  const double perCount = HeroStat(HeroStatTypes::EXTRA_DROP_AMOUNT, TagsOf(plantConfig));
  auto label = std::make_shared<ExtraResourceFlyingObjectData>();
  label->resourceId = plantConfig.hasUniqueId() ? plantConfig.uniqueId().id : std::string();
  label->amount = perCount * amount;
  label->startViewportPosition = CollectibleEffects::ToViewport(Shared().game(), from);
  label->layer = "UnderPopups";
  CollectibleEffects::Fly(label);
  return CheckedCast<int32_t>(perCount * amount);
}

std::string HeroHarvestSystem::GetRandomBlueprint() {
  const TutorialService* tutorial =
      GameServices::IsInitialized() ? LevelRecord::TryService(&GameServices::Tutorial) : nullptr;
  // A missing tutorial service is treated like an unfinished tutorial, so the fixed blueprint is
  // returned in both cases.
  if (tutorial == nullptr || !tutorial->IsFlowCompleted("items_upgrade")) return "blueprint_tool";
  Contexts& contexts = Shared();
  const int32_t level = PlayerLevel(contexts.meta());
  std::vector<std::string>& buffer = BlueprintBuffer();
  buffer.clear();
  // The unlock level is inclusive: at level 5 a blueprint with unlock level 5 is a candidate and
  // one with 6 is not.
  for (const ConfigEntity* config : ContextsExtensions::GetEntitiesWithTag(contexts.config(), "blueprint"))
    if (config->hasCurrencyConfig() && config->currencyConfig().unlockLevel <= level && config->hasUniqueId())
      buffer.push_back(config->uniqueId().id);
  // The random pick needs at least one candidate; the empty string tells DropBlueprint to drop
  // nothing.
  if (buffer.empty()) return {};
  return RandomUtils::Element(buffer);
}
