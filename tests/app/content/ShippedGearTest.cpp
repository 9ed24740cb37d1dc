/*
 * Follows the references between shipped items, item sets, effects and projectiles in the loaded
 * configuration, and fails where an id leads nowhere or to the wrong kind of entry. CarriedEffects
 * flattens what the items bring into pairs of effect and origin, which the first test resolves and
 * compares with the harvest effect classes. The other two tests check sets against their members
 * in both directions, and the combat hero's weapon table against items and projectiles.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/scripted/IslandGameFixture.h"
#include "core/config/ConfigManager.h"
#include "ecs/Contexts.h"
#include "ecs/support/ConfigText.h"
#include "game/combat/harvest_effects/HarvestEffectScriptFunctions.h"
#include "game/combat/power_ups/PowerUpScriptFunctions.h"
#include "generated/ConfigContext.h"
#include "generated/ConfigEntity.h"
#include "generated/ConfigMatcher.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/core/common/common.ecs.h"
#include "generated/game/combat/item_effects/item_effects.ecs.h"
#include "generated/game/combat/items/items.ecs.h"
#include "generated/game/combat/projectiles/projectiles.ecs.h"

// The gear the game ships, as the game loads it: every farming effect is
// worn by some item, every set has members, every weapon the combat hero
// shoots with is an item.
namespace {

using IsEffect = std::function<bool(const AbstractVelkScriptFunction*)>;

// Builds a test for one script function class. It recognises the parsed object by its type, so
// derived classes match as well, and a null pointer gives false.
template <class F>
IsEffect Made() {
  return [](const AbstractVelkScriptFunction* f) { return dynamic_cast<const F*>(f) != nullptr; };
}

class ShippedGear : public IslandGameTest {
 protected:
  ConfigContext& Config() { return Contexts::sharedInstance().config(); }

  // Both components are required because the callers read the config and the id without asking
  // first.
  std::vector<ConfigEntity*> Items() {
    return ConfigManager::GetConfig(ConfigMatcher::AllOf(ConfigMatcher::ItemConfig(), ConfigMatcher::UniqueId()));
  }
  // Each effect an item brings when worn, with where it comes from: its
  // passive, each rarity's effect, and its set's bonus.
  std::multimap<std::string, std::string> CarriedEffects() {
    // A multimap keeps every carrier of the same effect, so a failure can name each place that
    // refers to it.
    std::multimap<std::string, std::string> carried;
    // Blank cells and a lone dash mean no effect. Trimming comes first, so " - " is skipped too.
    auto add = [&](const std::string& effect, const std::string& from) {
      const std::string id(config_text::Trim(effect));
      if (!id.empty() && id != "-") carried.emplace(id, from);
    };
    for (ConfigEntity* item : Items()) {
      const std::string& id = item->uniqueId().id;
      add(item->itemConfig().passiveEffect, id + " passive");
      for (const auto& [rarity, data] : item->itemConfig().rarityEffects)
        add(data.effect, id + " at " + ToString(rarity));
      // Starts at null for every item, so no set is carried over from the one before. A set id
      // that does not resolve adds nothing here; the test of the sets reports it.
      ConfigEntity* set = nullptr;
      if (item->hasItemSet() && ConfigManager::TryGetConfig(item->itemSet().setId, set) && set->hasItemSetConfig())
        add(set->itemSetConfig().effectId, id + " in " + item->itemSet().setId);
    }
    return carried;
  }
};

TEST_F(ShippedGear, EveryEffectAnItemNamesIsAnEffectAndEveryHarvestEffectIsWorn) {
  // Effects are matched by class, not by id; the names on the left serve the record of what is
  // worn and the failure messages.
  const std::map<std::string, IsEffect> harvest = {
      {"DropExtraMaterialOnHarvest", Made<DropExtraMaterialOnHarvestVSF>()},
      {"DropGoldOnHarvest", Made<DropGoldOnHarvestVSF>()},
      {"DropMaterials", Made<DropMaterialsVSF>()},
      {"DropMaterialsGoldenBuff", Made<DropMaterialsGoldenBuffVSF>()},
      {"SpeedMulOnCollectBlueprint", Made<SpeedMulOnCollectBlueprintVSF>()},
      {"SpeedMulOnCollectEvent", Made<SpeedMulOnCollectEventVSF>()},
      {"SuperHarvest", Made<SuperHarvestVSF>()},
  };
  std::set<std::string> worn;
  bool aRarityNamesAnEffect = false;
  for (const auto& [effect, from] : CarriedEffects()) {
    ConfigEntity* config = nullptr;
    // ASSERT, because the lines below read through config; the lookup must come first in the
    // condition, as it fills the pointer.
    ASSERT_TRUE(ConfigManager::TryGetConfig(effect, config) && config->hasItemEffectConfig())
        << from << " names " << effect << ", which is no item effect";
    // The function the loader parsed, not run: running one would create its
    // effect in the live world.
    const AbstractVelkScriptFunction* script = config->itemEffectConfig().effectFunction.get();
    // The test goes on after a null script, since every check in the map answers false for it.
    EXPECT_NE(script, nullptr) << effect << " of " << from << " has no effect function";
    for (const auto& [name, is] : harvest)
      if (is(script)) worn.insert(name);
    // CarriedEffects writes " at " between item and rarity. Without this check, rarities that
    // bring nothing could go unnoticed as long as passives and set bonuses cover all the harvest
    // effects.
    aRarityNamesAnEffect = aRarityNamesAnEffect || from.find(" at ") != std::string::npos;
  }
  for (const auto& [name, is] : harvest) EXPECT_TRUE(worn.contains(name)) << "no shipped item carries " << name;
  EXPECT_TRUE(aRarityNamesAnEffect) << "no rarity of any item brings an effect";
}

TEST_F(ShippedGear, EverySetHasMembersAndABonusThatIsAnEffect) {
  const std::vector<ConfigEntity*> sets =
      ConfigManager::GetConfig(ConfigMatcher::AllOf(ConfigMatcher::ItemSetConfig(), ConfigMatcher::UniqueId()));
  // An empty list would let the loop below pass with nothing checked.
  ASSERT_FALSE(sets.empty());
  for (ConfigEntity* set : sets) {
    const std::string& id = set->uniqueId().id;
    // Counts the config entities whose item set is this id; a set with a single member fails.
    EXPECT_GE(ContextsExtensions::GetEntitiesWithItemSet(Config(), id).size(), 2u) << id << " has no set to wear";
    ConfigEntity* bonus = nullptr;
    EXPECT_TRUE(ConfigManager::TryGetConfig(set->itemSetConfig().effectId, bonus) && bonus->hasItemEffectConfig())
        << id << "'s bonus " << set->itemSetConfig().effectId << " is no item effect";
  }
  // The opposite direction: the loop above starts from existing sets, so it cannot notice an item
  // that points to a set that does not exist.
  for (ConfigEntity* item : Items()) {
    if (!item->hasItemSet()) continue;
    const ConfigEntity* set = ConfigManager::GetConfig(item->itemSet().setId);
    EXPECT_TRUE(set != nullptr && set->hasItemSetConfig())
        << item->uniqueId().id << " belongs to the set " << item->itemSet().setId << ", which is none";
  }
}

TEST_F(ShippedGear, EveryWeaponTheHeroShootsWithIsAWeaponItemWithItsProjectile) {
  // The table pairs a weapon's id with the id of the projectile it fires; both must resolve in the
  // shipped configuration.
  for (const auto& [weapon, projectile] : InitCombatHeroVSF::ProjectileMap()) {
    ConfigEntity* item = nullptr;
    ASSERT_TRUE(ConfigManager::TryGetConfig(weapon, item) && item->hasItemConfig()) << weapon << " is no item";
    EXPECT_EQ(item->itemConfig().type, "Weapon") << weapon;
    ConfigEntity* shot = nullptr;
    // EXPECT is enough here, as shot is not used afterwards, whereas item is read right after its
    // lookup.
    EXPECT_TRUE(ConfigManager::TryGetConfig(projectile, shot) && shot->hasProjectileConfig())
        << weapon << " shoots " << projectile << ", which is no projectile";
  }
}

}  // namespace
