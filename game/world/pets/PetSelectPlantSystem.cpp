/*
 * Gives pets without work a target near the hero: dropped products first, ripe plants only when no
 * such product is in range. The choice puts NpcWork, a move and PetPick on the pet and marks the
 * target as selected; PetCollectPlantSystem takes over when the move is done. A search that finds
 * nothing starts a cooldown.
 */
#include "game/world/pets/PetSelectPlantSystem.h"

#include <algorithm>

#include "core/config/ConfigManager.h"
#include "core/input/InputExtensions.h"
#include "ecs/Contexts.h"
#include "framework/utils/RandomUtils.h"
#include "game/combat/items/ItemExtensions.h"
#include "game/world/npcs/NpcExtensions.h"
#include "generated/ConfigEntity.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/GameMatcher.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/config/config.ecs.h"
#include "generated/game/combat/items/items.ecs.h"
#include "generated/game/events/collect_event/collect_event.ecs.h"
#include "generated/game/island/plants/plants.ecs.h"
#include "generated/game/world/collectibles/collectibles.ecs.h"
#include "generated/game/world/npcs/npcs.ecs.h"
#include "generated/game/world/pets/pets.ecs.h"
#include "platform/engine/Engine.h"
#include "platform/entities/Group.h"

PetSelectPlantSystem::PetSelectPlantSystem(Contexts& contexts) : game_(contexts.game()), meta_(contexts.meta()) {
  // NpcMove is not excluded, so a pet walking after the hero can still be given a target.
  freePets_ =
      &game_.GetGroup(GameMatcher::AllOf(GameMatcher::Npc(), GameMatcher::Pet()).NoneOf(GameMatcher::NpcWork()));
  SetIdleWhenGroupEmpty(*freePets_);
}

float PetSelectPlantSystem::GetRange(const GameEntity& pet) {
  ConfigEntity* config = nullptr;
  if (!pet.hasConfigId() || !ConfigManager::TryGetConfig(pet.configId().id, config) || !config->hasPetConfig())
    return 0;
  const std::vector<float>& range = config->petConfig().range;
  if (range.empty()) return 0;
  int32_t index = 0;
  if (const MetaEntity* item = NpcExtensions::GetNpcItem(pet); item != nullptr && item->hasItem()) {
    static const std::string kNoType;
    // Both sides a reference: the type is read where it is, not copied.
    const std::string& type = item->hasItemType() ? item->itemType().type : kNoType;
    index = ItemExtensions::GetRarityIndex(item->item().rarity, type);
  }
  // With 3 ranges, index 5 reads range[2], and a pet without an item reads range[0]. An empty list
  // has to return earlier, as its upper bound here would be -1.
  index = std::clamp(index, 0, static_cast<int32_t>(range.size()) - 1);
  return range[static_cast<size_t>(index)];
}

void PetSelectPlantSystem::Execute() {
  GameEntity* hero = game_.heroEntity();
  const float dt = engine::GetTime().deltaTime;
  freePets_->GetEntities(buffer_);
  for (GameEntity* pet : buffer_) {
    if (pet->hasPetMaterialCheckCooldown()) {
      // A reference, so the subtraction changes the component in place.
      float& time = pet->petMaterialCheckCooldown().time;
      time -= dt;
      // A pet whose cooldown ends in this pass goes on to search at once; at exactly zero it waits
      // another pass.
      if (time < 0) pet->RemovePetMaterialCheckCooldown();
      if (pet->hasPetMaterialCheckCooldown()) continue;
    }
    if (hero == nullptr || !hero->hasPosition()) continue;
    const engine::Vec2 around = hero->position().value.xy();
    const float radius = GetRange(*pet);
    candidates_.clear();
    InputExtensions::GetObjects<GameEntity>(
        around,
        [](const GameEntity& e) {
          return e.hasCollectibleProduct() && !e.hasCollectCollectible() && !e.hasSpawnCollectible() &&
                 !e.isDestroyed() && !e.isSelectedByNpc() && !e.hasCollectEventPiece();
        },
        radius, candidates_);
    if (candidates_.empty())
      InputExtensions::GetObjects<GameEntity>(
          around,
          [](const GameEntity& e) {
            return e.isPlant() && e.isPlantReadyToCollect() && !e.isDestroyed() && !e.isSelectedByNpc() &&
                   !e.hasCollectEventPiece();
          },
          radius, candidates_);
    if (candidates_.empty()) {
      // The component is absent here, since a pet that still had it was skipped above.
      pet->AddPetMaterialCheckCooldown(kCheckCooldown);
      continue;
    }
    GameEntity* target = RandomUtils::RandomElement(candidates_);
    // Ends a walk in progress, such as following the hero, before the move to the target is added.
    if (pet->hasNpcMove()) pet->RemoveNpcMove();
    pet->isNpcWork(true);
    NpcExtensions::AddNpcMove(*pet, *target, 0);
    // LiveTarget compares this creation index later.
    pet->AddPetPick(entities::EntityHandle<GameEntity>(target), target->creationIndex());
    // Set inside the loop so that the next pet's search in the same pass already skips this
    // target.
    target->isSelectedByNpc(true);
  }
  candidates_.clear();
}
