/*
 * Carries out the harvest effects stored in the effect context. Reactive systems answer collected
 * blueprints, butterflies and harvested materials, while the super harvest and the material rain
 * run by frame time. For those two the components are the state: a cooldown component means
 * waiting, its absence means ready, and SuperHarvest means a harvest is under way. Effects marked
 * as deactivated are passed over throughout. Stat bonuses are read through HeroStat at the moment
 * of use, so a changed stat counts from the next use on.
 */
#include "game/combat/harvest_effects/HarvestItemEffectSystems.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "core/config/ConfigManager.h"
#include "core/move/MoveExtensions.h"
#include "core/stats/HeroStatTypes.h"
#include "core/vfx/VFXService.h"
#include "core/views/ViewController.h"
#include "ecs/Contexts.h"
#include "framework/services/GameServices.h"
#include "framework/utils/RandomUtils.h"
#include "game/combat/harvest_effects/HarvestEffectExtensions.h"
#include "game/island/board/BoardExtensions.h"
#include "game/island/board/BoardGameContextExtensions.h"
#include "game/island/plants/PlantExtensions.h"
#include "game/island/plants/SpawnPlantSystem.h"
#include "game/world/collectibles/CollectibleEffects.h"
#include "game/world/collectibles/HeroHarvestSystem.h"
#include "game/world/level/LevelRecord.h"
#include "generated/ConfigContext.h"
#include "generated/ConfigEntity.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/EffectContext.h"
#include "generated/EffectEntity.h"
#include "generated/EffectMatcher.h"
#include "generated/GameContext.h"
#include "generated/GameMatcher.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/config/config.ecs.h"
#include "generated/core/views/views.ecs.h"
#include "generated/game/combat/harvest_effects/harvest_effects.ecs.h"
#include "generated/game/combat/item_effects/item_effects.ecs.h"
#include "generated/game/events/butterfly/butterfly.ecs.h"
#include "generated/game/island/golden_bush/golden_bush.ecs.h"
#include "generated/game/island/plants/plants.ecs.h"
#include "generated/game/world/collectibles/collectibles.ecs.h"
#include "generated/game/world/hero/hero.ecs.h"
#include "generated/game/world/level/level.ecs.h"
#include "generated/ui/ui.ecs.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/entities/Group.h"
#include "ui/flying/TextFlyingObjectData.h"

namespace {

using HarvestEffectExtensions::HeroStat;

float FrameTime() { return engine::GetTime().deltaTime; }

// The hero, when it stands in the world with its view, and the world is not
// completed: what the timed harvest effects need to act.
GameEntity* ActingHero(GameContext& game) {
  GameEntity* hero = game.heroEntity();
  if (hero == nullptr || !hero->hasView() || !hero->view().controller || !hero->hasPosition()) return nullptr;
  // A missing world entity counts as not completed, so it does not hold the effects back.
  if (const GameEntity* world = game.worldEntity(); world != nullptr && world->hasWorldCompleted()) return nullptr;
  return hero;
}

// Used to hold the cooldowns while the hero is in the sea. Without a hero the answer is false, so
// they run on.
bool HeroSwims(GameContext& game) {
  const GameEntity* hero = game.heroEntity();
  return hero != nullptr && hero->isInSea();
}

// A board point near `from`, as drops land.
engine::Vec3 LandingNear(engine::Vec2 from) {
  bool inSea = false;
  return BoardExtensions::ClampBoardPosition(from, inSea, true, false, true);
}

// The one speed boost of a kind: a temporary SPEED multiplier on a timer.
// Collecting again while it runs extends its time by the summed durations
// and resets its multiplier.
template <class Running, class Flag, class Params>
void Boost(EffectContext& effect, entities::Group& effects, Running runningBoost, Flag flag, Params params) {
  // Bonuses add up instead of multiplying: effects of 1.2 and 1.3 give 1 + 0.2 + 0.3 = 1.5, not
  // 1.56. Their durations add up as well, so 3 s and 5 s make 8 s.
  float mul = 1;
  float time = 0;
  bool any = false;
  for (EffectEntity* each : effects.GetEntities<EffectEntity>()) {
    if (each->isEffectDeactivated()) continue;
    const auto [m, d] = params(*each);
    mul += m - 1;
    time += d;
    any = true;
  }
  // With no active effect a running boost is left as it is, neither extended nor changed.
  if (!any) return;
  if (EffectEntity* running = runningBoost(effect)) {
    // A boost that ended this frame goes at its end; a new one replaces it.
    if (!running->isEffectDeactivated() && running->hasTempStatModifyEffect() && running->hasTimedEffect()) {
      // The multiplier is overwritten, not added to, so repeated pickups lengthen the boost
      // without making it stronger.
      running->tempStatModifyEffect().amount = mul;
      // The elapsed time stays and only the duration grows: 2 s into 8 s with 8 s more becomes 2 s
      // into 16 s.
      const TimedEffectComponent timed = running->timedEffect();
      running->ReplaceTimedEffect(timed.currentTime, timed.duration + time);
      return;
    }
    // The accessor looks for a single flagged entity, so the old boost gives up the flag before
    // the new one takes it.
    flag(*running, false);
  }
  EffectEntity* boost = effect.CreateEntity();
  boost->AddTempStatModifyEffect(HeroStatTypes::SPEED, StatModifierType::MUL, mul);
  boost->AddTimedEffect(0, time);
  flag(*boost, true);
}

}  // namespace

SpeedMulOnCollectBlueprintItemEffectSystem::SpeedMulOnCollectBlueprintItemEffectSystem(Contexts& contexts)
    : ReactiveSystem(contexts.game().CreateCollector(
          GameMatcher::AllOf(GameMatcher::CollectibleProduct(), GameMatcher::CollectCollectible()))),
      effect_(contexts.effect()),
      effects_(contexts.effect().GetGroup(EffectMatcher::SpeedMulOnCollectBlueprintItemEffect())) {}

bool SpeedMulOnCollectBlueprintItemEffectSystem::Filter(GameEntity& entity) {
  // The entity may have changed since it was collected for this system, so its components are
  // tested again before they are read. The group count comes first and spares the configuration
  // lookup while no such effect exists.
  if (effects_.count() == 0 || !entity.hasCollectibleProduct() || !entity.hasCollectCollectible()) return false;
  const ConfigEntity* config =
      ContextsExtensions::GetEntityWithUniqueId(Contexts::sharedInstance().config(), entity.collectibleProduct().id);
  // The product id leads to its configuration, whose tag decides; an id without a configuration is
  // filtered out.
  return config != nullptr && TagExtensions::HasTag(*config, "blueprint");
}

void SpeedMulOnCollectBlueprintItemEffectSystem::Execute(std::span<GameEntity* const> entities) {
  // The entities themselves are not read, only counted: each pickup boosts once. With one 5 s
  // effect and no boost running, two blueprints in the same frame start a 5 s boost and then
  // extend it to 10 s.
  for (size_t i = 0; i < entities.size(); ++i)
    Boost(
        effect_, effects_, [](EffectContext& e) { return e.blueprintSpeedBoosterEffectEntity(); },
        [](EffectEntity& e, bool on) { e.isBlueprintSpeedBoosterEffect(on); },
        [](EffectEntity& e) {
          return std::pair{e.speedMulOnCollectBlueprintItemEffect().mul,
                           e.speedMulOnCollectBlueprintItemEffect().duration};
        });
}

SpeedMulOnCollectEventItemEffectSystem::SpeedMulOnCollectEventItemEffectSystem(Contexts& contexts)
    : ReactiveSystem(contexts.game().CreateCollector(
          GameMatcher::AllOf(GameMatcher::Butterfly(), GameMatcher::ButterflyCollected()))),
      effect_(contexts.effect()),
      effects_(contexts.effect().GetGroup(EffectMatcher::SpeedMulOnCollectEventItemEffect())) {}

bool SpeedMulOnCollectEventItemEffectSystem::Filter(GameEntity& entity) {
  return effects_.count() > 0 && entity.isButterfly() && entity.isButterflyCollected();
}

void SpeedMulOnCollectEventItemEffectSystem::Execute(std::span<GameEntity* const> entities) {
  // This boost has a flag of its own, so it can run beside the blueprint boost, and neither
  // extends the other.
  for (size_t i = 0; i < entities.size(); ++i)
    Boost(
        effect_, effects_, [](EffectContext& e) { return e.eventSpeedBoosterEffectEntity(); },
        [](EffectEntity& e, bool on) { e.isEventSpeedBoosterEffect(on); },
        [](EffectEntity& e) {
          return std::pair{e.speedMulOnCollectEventItemEffect().mul, e.speedMulOnCollectEventItemEffect().duration};
        });
}

SuperHarvestItemEffectSystem::SuperHarvestItemEffectSystem(Contexts& contexts)
    : game_(contexts.game()), effects_(contexts.effect().GetGroup(EffectMatcher::SuperHarvestItemEffect())) {
  SetIdleWhenGroupEmpty(effects_);
}

void SuperHarvestItemEffectSystem::Execute() {
  if (effects_.count() == 0) return;
  const float dt = FrameTime();
  // The loops below add and remove components, so they walk this snapshot of the group instead of
  // the group itself.
  effects_.GetEntities(buffer_);
  // Swimming holds only the cooldowns; a harvest already under way goes on in the last loop.
  if (!HeroSwims(game_)) {
    for (EffectEntity* effect : buffer_) {
      if (effect->isEffectDeactivated() || !effect->hasSuperHarvestCooldown()) continue;
      effect->superHarvestCooldown().remainingTime -= dt;
      if (effect->superHarvestCooldown().remainingTime <= 0) effect->RemoveSuperHarvestCooldown();
    }
  }
  // Cooldowns have been counted down before this check, so an effect can become ready without a
  // hero able to act, and then waits in that state until there is one.
  GameEntity* hero = ActingHero(game_);
  if (hero == nullptr) return;
  for (EffectEntity* effect : buffer_) {
    if (effect->isEffectDeactivated() || effect->hasSuperHarvestCooldown() || effect->hasSuperHarvest()) continue;
    effect->AddSuperHarvest(kDuration);
    // The scythe is only for show: without the services the harvest still takes place.
    if (GameServices::IsInitialized())
      if (VFXService* vfx = LevelRecord::TryService(&GameServices::VFX))
        vfx->Play(kScythePrefab, engine::Vec3{}, hero->view().controller->gameObject());
    // The next cooldown starts together with the harvest, not after it, so a 10 s cooldown means
    // 10 s from start to start. Should it run out first, the hasSuperHarvest test above holds back
    // a new start until this harvest is over.
    effect->AddSuperHarvestCooldown(effect->superHarvestItemEffect().cooldown +
                                    static_cast<float>(HeroStat(HeroStatTypes::SUPER_HARVEST_COOLDOWN)));
  }
  for (EffectEntity* effect : buffer_) {
    if (effect->isEffectDeactivated() || !effect->hasSuperHarvest()) continue;
    // The position is read each frame, so the harvested circle moves along with the hero.
    const engine::Vec3 at = hero->position().value;
    // The effect's rangeAdd serves as the base of SUPER_HARVEST_RANGE, so the hero's modifiers of
    // that stat work on it. The result widens the ordinary radius: 2 with a range of 3 reaches 5.
    const auto reach =
        static_cast<float>(HeroStat(HeroStatTypes::HARVEST_RADIUS) +
                           HeroStat(HeroStatTypes::SUPER_HARVEST_RANGE, effect->superHarvestItemEffect().rangeAdd));
    HeroHarvestSystem::Harvest(at, reach, true);
    HeroHarvestSystem::CollectCollectible(at, reach, false);
    // Time is taken off after harvesting, so even a frame longer than the whole duration harvests
    // once.
    effect->superHarvest().duration -= dt;
    if (effect->superHarvest().duration <= 0) effect->RemoveSuperHarvest();
  }
  buffer_.clear();
}

DropMaterialsItemEffectSystem::DropMaterialsItemEffectSystem(Contexts& contexts)
    : game_(contexts.game()),
      effects_(contexts.effect().GetGroup(EffectMatcher::DropMaterialsItemEffect())),
      goldenBuffs_(contexts.effect().GetGroup(EffectMatcher::DropMaterialsGoldenBuffItemEffect())) {
  SetIdleWhenGroupEmpty(effects_);
}

void DropMaterialsItemEffectSystem::Execute() {
  if (effects_.count() == 0) return;
  const double dt = FrameTime();
  effects_.GetEntities(buffer_);
  // The wait for the next rain also stands still while the hero swims.
  if (!HeroSwims(game_)) {
    for (EffectEntity* effect : buffer_) {
      if (effect->isEffectDeactivated() || !effect->hasDropMaterialsCooldown()) continue;
      effect->dropMaterialsCooldown().remainingTime -= dt;
      if (effect->dropMaterialsCooldown().remainingTime <= 0) effect->RemoveDropMaterialsCooldown();
    }
  }
  GameEntity* hero = ActingHero(game_);
  if (hero == nullptr) {
    buffer_.clear();
    return;
  }
  // One active golden buff turns the whole rain golden, and further ones add nothing.
  bool golden = false;
  for (EffectEntity* buff : goldenBuffs_.GetEntities<EffectEntity>()) golden = golden || !buff->isEffectDeactivated();
  for (EffectEntity* effect : buffer_) {
    if (effect->isEffectDeactivated() || effect->hasDropMaterialsCooldown()) continue;
    // Copied because the rain creates and changes entities before the cooldown is read from it.
    const DropMaterialsItemEffectComponent rain = effect->dropMaterialsItemEffect();
    DropMaterials(game_, hero->position().value, rain.amount, golden);
    // The cooldown follows even when a full board cut the rain short, so the plants that did not
    // fall are not made up for later.
    effect->AddDropMaterialsCooldown(rain.cooldown + HeroStat(HeroStatTypes::DROP_MATERIALS_COOLDOWN));
  }
  buffer_.clear();
}

void DropMaterialsItemEffectSystem::DropMaterials(GameContext& game, engine::Vec3 position, int32_t amount,
                                                  bool golden) {
  // The effect's amount is the base of the stat, so the hero's bonuses work on it. The count may
  // be fractional and then rounds up: at 4.5 the index runs from 0 to 4 and makes five attempts.
  const double count = HeroStat(HeroStatTypes::DROP_MATERIALS_AMOUNT, amount);
  const double limit = HeroStat(HeroStatTypes::BOARD_LIMIT);
  engine::Random& random = engine::Engine::Current().random();
  for (int32_t i = 0; i < count; ++i) {
    // Asked again before each plant, since the rain itself can fill the board. A limit of 0, as
    // HeroStat gives without hero stats, lets nothing fall.
    if (BoardGameContextExtensions::GetCurrentMaterialAmountInBoard(game) >= limit) return;
    const float dx = random.Range(-kSpread, kSpread);
    const float dy = random.Range(-kSpread, kSpread);
    const engine::Vec3 target = LandingNear(engine::Vec2{position.x + dx, position.y + dy});
    // The plant is created at the given position and then flies to its target, which was scattered
    // by up to kSpread on each axis and fitted to the board.
    GameEntity* plant = SpawnPlantSystem::GeneratePlant(position, false);
    if (plant == nullptr) continue;
    if (golden) plant->isGoldenSeed(true);
    MoveExtensions::AddMove(*plant, target, kFlight, Easing_EaseType::Lerp, true);
  }
}

DropGoldOnHarvestItemEffectSystem::DropGoldOnHarvestItemEffectSystem(Contexts& contexts)
    : ReactiveSystem(contexts.game().CreateCollector(GameMatcher::MaterialHarvested())),
      game_(contexts.game()),
      effects_(contexts.effect().GetGroup(EffectMatcher::DropGoldOnHarvestItemEffect())) {}

bool DropGoldOnHarvestItemEffectSystem::Filter(GameEntity& entity) {
  return effects_.count() > 0 && entity.isMaterialHarvested();
}

void DropGoldOnHarvestItemEffectSystem::Execute(std::span<GameEntity* const> entities) {
  active_.clear();
  weights_.clear();
  float sum = 0;
  for (EffectEntity* effect : effects_.GetEntities<EffectEntity>()) {
    if (effect->isEffectDeactivated()) continue;
    active_.push_back(effect);
    // The weights keep the same order as the active effects, so a drawn index can be used in both
    // lists.
    weights_.push_back(effect->dropGoldOnHarvestItemEffect().chance);
    sum += weights_.back();
  }
  // Without an active effect nothing could drop: no draw is spent on it.
  if (active_.empty()) return;
  // The last weight stands for no gold: chances of 0.2 and 0.3 leave 0.5 for it. Once the chances
  // reach 1 nothing is left, and beyond that they count only in proportion, so 0.9 and 0.6 share
  // the drops 60 to 40.
  weights_.push_back(std::max(0.0f, std::min(1.0f, 1 - sum)));
  for (GameEntity* harvested : entities) {
    // There is one draw for each harvested entity, so several effects compete for a single pile
    // instead of dropping one each. An index past the active effects is the no-gold entry.
    const int32_t picked = RandomUtils::GetWeightedRandomIndex(weights_);
    if (picked < 0 || static_cast<size_t>(picked) >= active_.size()) continue;
    const engine::Vec3 at = harvested->hasPosition() ? harvested->position().value : engine::Vec3{};
    HeroHarvestSystem::CreatePile(game_, at, "gold",
                                  active_[static_cast<size_t>(picked)]->dropGoldOnHarvestItemEffect().goldAmount,
                                  kGoldPrefab, nullptr);
  }
  active_.clear();
}

DropExtraMaterialOnHarvestItemEffectSystem::DropExtraMaterialOnHarvestItemEffectSystem(Contexts& contexts)
    : ReactiveSystem(contexts.game().CreateCollector(GameMatcher::MaterialHarvested())),
      game_(contexts.game()),
      effects_(contexts.effect().GetGroup(EffectMatcher::DropExtraMaterialOnHarvestItemEffect())) {}

bool DropExtraMaterialOnHarvestItemEffectSystem::Filter(GameEntity& entity) {
  // Other harvested things are left out because the plant's configuration id is what names the
  // extra material.
  return effects_.count() > 0 && entity.isMaterialHarvested() && entity.isPlant() && entity.hasConfigId();
}

void DropExtraMaterialOnHarvestItemEffectSystem::Execute(std::span<GameEntity* const> entities) {
  Contexts& contexts = Contexts::sharedInstance();
  const ConfigContext& configs = contexts.config();
  for (GameEntity* plant : entities) {
    const std::string& material = plant->configId().id;
    const MetaEntity* record = ContextsExtensions::GetEntityWithUniqueId(contexts.meta(), material);
    // Without a record for the material there is no harvest amount to work from, so the plant
    // gives nothing extra.
    if (record == nullptr) continue;
    // The merged amount counts the plants beyond the first, hence the + 1 below. A harvest amount
    // of 2 with 2 merged plants and a golden multiplier of 5 makes 2 * 3 * 5 = 30.
    const int32_t merged = plant->hasMergedPlant() ? plant->mergedPlant().amount : 0;
    const int32_t golden = plant->isGoldenSeed() && configs.hasGoldenBushConfig()
                               ? configs.goldenBushConfig().goldenBushResourceMultiplier
                               : 1;
    const auto harvested = static_cast<float>(PlantExtensions::GetHarvestAmount(*record) * (merged + 1) * golden);
    const engine::Vec3 at = plant->hasPosition() ? plant->position().value : engine::Vec3{};
    for (EffectEntity* effect : effects_.GetEntities<EffectEntity>()) {
      if (effect->isEffectDeactivated()) continue;
      if (!effect->hasExtraMaterialCounter()) effect->AddExtraMaterialCounter({});
      // The remainder is kept for each effect and each material, so fractions of one material
      // never turn into another. It is a reference, and writing to it updates the component.
      float& carried = effect->extraMaterialCounter().amount[material];
      // Three harvested at 0.25 extra make 0.75, which drops nothing and is carried; the next
      // three bring the total to 1.5, which drops 1 and carries 0.5.
      const float total = harvested * effect->dropExtraMaterialOnHarvestItemEffect().extraAmount + carried;
      const float drop = std::floor(total);
      // Stored before the early exit below, or small harvests would never add up to a drop.
      carried = total - drop;
      if (drop < 1) continue;
      HeroHarvestSystem::DropMaterial(game_, at, material, drop, false);
      auto label = std::make_shared<ExtraResourceFlyingObjectData>();
      label->resourceId = material;
      label->amount = drop;
      const GameEntity* hero = game_.heroEntity();
      // The label starts from the hero, or from the harvested plant when no hero has a position.
      label->startViewportPosition =
          CollectibleEffects::ToViewport(game_, hero != nullptr && hero->hasPosition() ? hero->position().value : at);
      label->layer = "UnderPopups";
      CollectibleEffects::Fly(label);
    }
  }
}
