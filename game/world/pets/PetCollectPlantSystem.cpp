/*
 * Advances the pick of each pet that has a target and no longer walks, then harvests around that
 * target. The first pass adds PetCollect with zero progress, later ones add the frame time, and
 * once the duration is exceeded CollectPlant runs and EndWork clears the work state. CollectPlant
 * marks dropped products for the pet and turns the target plant into piles for it before marking
 * the plant destroyed.
 */
#include "game/world/pets/PetCollectPlantSystem.h"

#include <algorithm>
#include <vector>

#include "core/config/ConfigManager.h"
#include "core/input/InputExtensions.h"
#include "ecs/Contexts.h"
#include "game/island/plants/PlantExtensions.h"
#include "game/world/collectibles/HeroHarvestSystem.h"
#include "generated/ConfigContext.h"
#include "generated/ConfigEntity.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/GameMatcher.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/config/config.ecs.h"
#include "generated/game/events/collect_event/collect_event.ecs.h"
#include "generated/game/island/golden_bush/golden_bush.ecs.h"
#include "generated/game/island/plants/plants.ecs.h"
#include "generated/game/world/collectibles/collectibles.ecs.h"
#include "generated/game/world/npcs/npcs.ecs.h"
#include "generated/game/world/pets/pets.ecs.h"
#include "platform/engine/Engine.h"
#include "platform/entities/Group.h"

namespace {

// Null means no pet config; callers then use a pick duration and a collect range of 0.
const PetConfigComponent* PetConfigOf(const GameEntity& pet) {
  ConfigEntity* config = nullptr;
  if (!pet.hasConfigId() || !ConfigManager::TryGetConfig(pet.configId().id, config) || !config->hasPetConfig())
    return nullptr;
  return &config->petConfig();
}

// The chosen target while it is the entity that was chosen and still stands.
GameEntity* LiveTarget(const GameEntity& pet) {
  const PetPickComponent& pick = pet.petPick();
  GameEntity* target = pick.entity.Get();
  // The creation index tells the chosen entity from another one found behind the same handle
  // later. The position is required because CollectPlant reads it without a check.
  if (target == nullptr || target->creationIndex() != pick.creationIndex || target->isDestroyed() ||
      !target->hasPosition())
    return nullptr;
  return target;
}

// Clearing NpcWork takes the pet out of this system's group and lets PetIdleSystem and
// PetSelectPlantSystem match it again.
void EndWork(GameEntity& pet) {
  if (pet.hasPetCollect()) pet.RemovePetCollect();
  if (pet.hasPetPick()) pet.RemovePetPick();
  pet.isNpcWork(false);
}

// One vector keeps its capacity between harvests. A nested CollectPlant call would clear it in the
// middle of the outer loop.
std::vector<GameEntity*>& NearbyBuffer() {
  static std::vector<GameEntity*> buffer;
  return buffer;
}

}  // namespace

PetCollectPlantSystem::PetCollectPlantSystem(Contexts& contexts) : game_(contexts.game()) {
  // A pet on its way already has NpcWork and PetPick; excluding NpcMove keeps it out until the
  // walk is over.
  workingPets_ = &game_.GetGroup(GameMatcher::AllOf(GameMatcher::Npc(), GameMatcher::NpcWork(), GameMatcher::PetPick())
                                     .NoneOf(GameMatcher::NpcMove(), GameMatcher::Destroyed()));
  SetIdleWhenGroupEmpty(*workingPets_);
}

void PetCollectPlantSystem::Execute() {
  buffer_.clear();
  // Copied to handles first, because EndWork changes the group's membership during the loop below.
  for (entities::Entity* e : workingPets_->GetEntities()) buffer_.emplace_back(static_cast<GameEntity*>(e));
  const float dt = engine::GetTime().deltaTime;
  for (const auto& handle : buffer_) {
    GameEntity* pet = handle.Get();
    if (pet == nullptr || !pet->hasPetPick()) continue;
    GameEntity* target = LiveTarget(*pet);
    if (target == nullptr) {
      EndWork(*pet);
      continue;
    }
    if (!pet->hasPetCollect()) {
      const PetConfigComponent* config = PetConfigOf(*pet);
      pet->AddPetCollect(0, config != nullptr ? config->pickDuration : 0);
      continue;
    }
    const PetCollectComponent progress = pet->petCollect();
    const float current = progress.current + dt;
    // With a duration of 1 and frames of 0.5, the first pass stores 0, the next two store 0.5 and
    // 1, and the fourth reaches 1.5 and harvests.
    if (current <= progress.duration) {
      pet->ReplacePetCollect(current, progress.duration);
      continue;
    }
    CollectPlant(*pet, *target);
    EndWork(*pet);
  }
}

void PetCollectPlantSystem::CollectPlant(GameEntity& pet, GameEntity& target) {
  Contexts& contexts = Contexts::sharedInstance();
  GameContext& game = contexts.game();
  const PetConfigComponent* petConfig = PetConfigOf(pet);
  const float range = petConfig != nullptr ? petConfig->collectRange : 0;
  const engine::Vec3 at = target.position().value;
  const int32_t targetIndex = target.creationIndex();
  // Taken before the loop, which marks the target itself destroyed.
  const bool targetGone = target.isDestroyed();
  std::vector<GameEntity*>& nearby = NearbyBuffer();
  nearby.clear();
  InputExtensions::GetObjects<GameEntity>(
      at.xy(),
      [](const GameEntity& e) {
        // Other ripe plants pass this filter too, but the loop below harvests only the target and
        // leaves them standing.
        const bool ripe = e.isPlant() && e.isPlantReadyToCollect();
        const bool dropped = e.hasCollectibleProduct() && !e.hasCollectCollectible();
        return (ripe || dropped) && !e.isDestroyed() && !e.hasCollectEventPiece();
      },
      range, nearby);
  // The target is harvested even when its view is off the query.
  if (target.isPlant() && !targetGone && std::find(nearby.begin(), nearby.end(), &target) == nearby.end())
    nearby.push_back(&target);
  for (GameEntity* entity : nearby) {
    if (entity->isDestroyed()) continue;
    // A dropped product chosen as the target is no plant, so it is handed over below like the
    // other drops.
    const bool isTarget = entity->isPlant() && entity->creationIndex() == targetIndex && !targetGone;
    if (!isTarget) {
      if (entity->hasCollectibleProduct() && !entity->hasCollectCollectible())
        entity->AddCollectCollectible(entities::EntityHandle<GameEntity>(&pet), pet.creationIndex(), -1);
      continue;
    }
    const std::string id = entity->hasConfigId() ? entity->configId().id : std::string();
    const engine::Vec3 from = entity->hasPosition() ? entity->position().value : at;
    MetaEntity* kind = ContextsExtensions::GetEntityWithUniqueId(contexts.meta(), id);
    if (kind != nullptr) {
      ConfigEntity* config = nullptr;
      ConfigManager::TryGetConfig(id, config);
      const int32_t count = (entity->hasMergedPlant() ? entity->mergedPlant().amount : 0) + 1;
      const int32_t multiplier = entity->isGoldenSeed() && contexts.config().hasGoldenBushConfig()
                                     ? contexts.config().goldenBushConfig().goldenBushResourceMultiplier
                                     : 1;
      const int32_t perPlant = PlantExtensions::GetHarvestAmount(*kind) * multiplier;
      const engine::Vec3 petAt = pet.hasPosition() ? pet.position().value : from;
      const int32_t extra = config != nullptr ? HeroHarvestSystem::HandleExtraChance(*config, count, petAt) : 0;
      // The golden multiplier applies to the regular harvest but not to the extra. With a harvest
      // of 2, a multiplier of 3, two merged plants and an extra of 1, that is 6 * 3 + 1 = 19
      // piles.
      const int32_t drops = perPlant * count + extra;
      for (int32_t i = 0; i < drops; ++i)
        HeroHarvestSystem::CreatePile(game, from, id, 1, HeroHarvestSystem::kProductPrefab, &pet);
    }
    entity->isDestroyed(true);
  }
  // Leaves no entity pointers in the shared buffer between harvests.
  nearby.clear();
}
