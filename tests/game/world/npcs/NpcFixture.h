/*
 * Gives the NPC tests a common world: configurations for a pet, a worker and a pet item, a hero,
 * and helpers that build plants, piles, items and NPCs in a known state. The helpers return plain
 * pointers to entities that belong to the contexts, so tests may change them further but do not
 * delete them.
 */
#pragma once

#include <string>

#include "core/config/ConfigManager.h"
#include "framework/script/VelkScript.h"
#include "game/world/npcs/CreatePetVSF.h"
#include "game/world/npcs/NpcExtensions.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/MetaEntity.h"
#include "generated/core/common/common.ecs.h"
#include "generated/game/combat/item_effects/item_effects.ecs.h"
#include "generated/game/combat/items/items.ecs.h"
#include "generated/game/world/collectibles/collectibles.ecs.h"
#include "generated/game/world/hero/hero.ecs.h"
#include "tests/game/island/IslandFixture.h"

namespace npc_test {

// The island fixture on the main world, with a pet and a worker kind and
// the hero at (0, -1.5), the board's centre.
class NpcTest : public island_test::IslandTest {
 protected:
  void SetUp() override {
    IslandTest::SetUp();
    // The CreatePet function is registered before the item effect that names it is loaded.
    VelkScript::AddFunction<CreatePetVSF>("CreatePet");
    // The entries refer to each other by id: cat_item has the passive effect cat_effect, whose
    // script creates pet_cat. The rarities form a chain from Common through Uncommon to Rare,
    // which has no next one and so ends it.
    ConfigManager::LoadJsonData(R"json({
      "dv_world_main": {"WorldConfig": {"spawnPlantFuncScript": "#TestPlant(\"id\":\"pa_a\")"}},
      "pet_cat": {"PetConfig": {"pickDuration": 1, "range": [2, 3], "collectRange": 1}, "NpcConfig": {"speed": 2},
                  "Prefab": {"path": "Prefabs/Pets/Dog"}},
      "helper": {"WorkerConfig": {"plantDuration": [10, 8, 6], "bushAmount": 3}, "NpcConfig": {"speed": 2},
                 "Prefab": {"path": "Prefabs/Pets/Worker"}},
      "general_items": {"GeneralItemData": {"itemType": {"Pet": {"rarityData": "chain"}}}},
      "chain": {"RarityData": {"rarities": {"Common": {"nextRarity": "Uncommon"}, "Uncommon": {"nextRarity": "Rare"}, "Rare": {}}}},
      "cat_item": {"ItemConfig": {"type": "Pet", "passiveEffect": "cat_effect"}},
      "cat_effect": {"ItemEffectConfig": {"effect": "#CreatePet(\"id\":\"pet_cat\")"}}
    })json");
    // The world is set after its configuration has been loaded, so the id already has an entry.
    game().ReplaceWorld("dv_world_main");
    heroEntity = game().CreateEntity();
    heroEntity->AddHero(false, engine::Vec2{});
    heroEntity->AddPosition({0, -1.5f, 0});
  }

  // The plant is ready to collect at once, so a test need not wait for it to grow.
  GameEntity* RipePlant(engine::Vec3 at, const std::string& id = "pa_a") {
    GameEntity* plant = Linked(at);
    plant->isPlant(true);
    plant->AddConfigId(id);
    plant->isPlantReadyToCollect(true);
    return plant;
  }
  GameEntity* Pile(engine::Vec3 at) {
    // A pile holds a single pa_a and is marked collectible from the start.
    GameEntity* pile = Linked(at);
    pile->AddCollectibleProduct("pa_a", 1);
    pile->isCollectible(true);
    return pile;
  }
  // An owned pet item of `configId` with the given level and rarity.
  MetaEntity* Item(const std::string& uniqueId, const std::string& configId, int32_t level = 1,
                   ItemRarity rarity = ItemRarity::Common) {
    MetaEntity* item = meta().CreateEntity();
    item->AddUniqueId(uniqueId);
    item->AddConfigId(configId);
    item->AddItem(1, level, rarity);
    item->AddItemType("Pet");
    return item;
  }
  // An NPC of `configId` at `at`, made for the item `itemId`.
  GameEntity* Npc(const std::string& configId, engine::Vec3 at, const std::string& itemId = "") {
    GameEntity* npc = NpcExtensions::CreateNpc(configId);
    // Replace sets the position whether or not CreateNpc has already given the NPC one.
    npc->ReplacePosition(at);
    // Without an item id the component is left out altogether, so such an NPC must not be asked
    // for its generatedByItem.
    if (!itemId.empty()) npc->AddGeneratedByItem(itemId);
    return npc;
  }

  GameEntity* heroEntity = nullptr;
};

}  // namespace npc_test
