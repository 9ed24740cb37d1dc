/*
 * Drives the item systems through the shared meta context: a test creates items, puts a request
 * component on one of them, runs the system's Execute and checks the item and the currency
 * balances afterwards. Requests are consumed whether or not they can be fulfilled, so many checks
 * look at both the result and the missing request. Prices, slot types and merge rules come from
 * one JSON config loaded before each test. The merge tests also hand over an action queue and read
 * the popups from it. The contexts are a singleton, so a test must leave them reset for the next
 * one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/action_queue/AbstractAction.h"
#include "core/action_queue/ActionQueue.h"
#include "core/action_queue/ActionQueueService.h"
#include "core/config/ConfigManager.h"
#include "core/currencies/CurrencyExtensions.h"
#include "ecs/Contexts.h"
#include "ecs/Feature.h"
#include "ecs/indices/EquippedItemEntityIndex.h"
#include "game/combat/items/AutoItemUpgradeSystem.h"
#include "game/combat/items/EquipItemPresetSystem.h"
#include "game/combat/items/EquipItemSystem.h"
#include "game/combat/items/ItemExtensions.h"
#include "game/combat/items/ItemSystems.h"
#include "game/combat/items/ItemUpgradableNotificationSystem.h"
#include "game/combat/items/SalvageItemSystem.h"
#include "game/combat/items/UnEquipItemSystem.h"
#include "game/combat/items/UpgradeItemRaritySystem.h"
#include "game/combat/items/UpgradeItemSystem.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/GameContext.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/MetaMatcher.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/currencies/currencies.ecs.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/game/combat/items/items.ecs.h"
#include "generated/game/world/level/level.ecs.h"
#include "platform/entities/Group.h"

namespace {

// Hats level up for gold and blueprints, shoes on their own; pets have no
// levels. Epic items merge by a copy and one more Epic of the type.
constexpr const char* kItemSystemsConfig = R"({
  "general_items": {"GeneralItemData": {"itemType": {
    "Hat": {"rarityData": "chain", "upgradeData": "levels", "blueprintCurrency": "bp"},
    "Shoe": {"rarityData": "chain", "upgradeData": "levels"},
    "Pet": {"rarityData": "chain", "upgradeData": "-"},
    "Mount": {"rarityData": "chain"}, "Skin_Hat": {"rarityData": "chain"}}}},
  "chain": {"RarityData": {"rarities": {
    "Common": {"maxLevel": 10, "nextRarity": "Rare"},
    "Rare": {"maxLevel": 10, "nextRarity": "Epic"},
    "Epic": {"maxLevel": 10, "requiredItems": "Same/Epic/1, Any/Epic/1", "nextRarity": "Legendary"},
    "Legendary": {"maxLevel": 12, "requiredItems": "Any/Legendary/1"}}}},
  "levels": {"ItemUpgradeConfig": {"levels": [
    {"cost": 10, "currency": "gold", "blueprintAmount": 1}, {"cost": 20, "currency": "gold", "blueprintAmount": 1},
    {"cost": 30, "currency": "gold", "blueprintAmount": 1}, {"cost": 40, "currency": "gold", "blueprintAmount": 1},
    {"cost": 50, "currency": "gold", "blueprintAmount": 1}, {"cost": 60, "currency": "gold", "blueprintAmount": 1},
    {"cost": 70, "currency": "gold", "blueprintAmount": 1}, {"cost": 80, "currency": "gold", "blueprintAmount": 1},
    {"cost": 90, "currency": "gold", "blueprintAmount": 1}, {"cost": 99, "currency": "gold", "blueprintAmount": 1},
    {"cost": 99, "currency": "gold", "blueprintAmount": 1}]}},
  "hat": {"ItemConfig": {"type": "Hat", "canMerge": true, "allowDuplicate": true}},
  "beret": {"ItemConfig": {"type": "Hat", "canMerge": true, "allowDuplicate": true}},
  "shoe": {"ItemConfig": {"type": "Shoe", "autoLevelUp": true}},
  "pet": {"ItemConfig": {"type": "Pet", "allowDuplicate": true}},
  "pony": {"ItemConfig": {"type": "Mount"}},
  "cap": {"ItemConfig": {"type": "Skin_Hat"}},
  "wide_hat": {"ItemConfig": {"type": "Hat", "allowDuplicate": true, "rarityEffects": {"Rare": {"baseEffectModifier": 1.1}},
                              "baseEffect": {"attribute": "HARVEST_RADIUS", "modifier": "MUL", "baseValue": 1.1,
                                             "levelAdd": 0.01}}},
  "heavy_hat": {"ItemConfig": {"type": "Hat", "allowDuplicate": true, "rarityEffects": {"Rare": {"baseEffectModifier": 1.1}},
                               "baseEffect": {"attribute": "DAMAGE", "modifier": "ADD", "baseValue": 2.5,
                                              "levelModifier": 1}}}
})";

// The actions on the default queue: the one it started, then the waiting ones.
std::vector<std::string> Queued(ActionQueueService& queues) {
  std::vector<std::string> names;
  ActionQueue& queue = queues.DefaultQueue();
  // CurrentAction is null while nothing has been started, and a started action is no longer among
  // the pending ones, so both places are read to keep the queue order.
  if (queue.CurrentAction() != nullptr) names.push_back(queue.CurrentAction()->ToString());
  for (const auto& action : queue.PendingActions()) names.push_back(action->ToString());
  return names;
}

// Gives each test a player at level 7 and two empty currencies. The contexts outlive the fixture
// object, which is why TearDown resets them; otherwise items and balances would carry over into
// the next test.
class ItemSystemsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ConfigManager::LoadJsonData(kItemSystemsConfig);
    meta.SetPlayerLevel(7);
    for (const char* currency : {"gold", "bp"}) {
      // Both currencies exist from the start with a balance of 0, so a test that never calls Hold
      // has nothing to pay with and can still read a refund.
      MetaEntity* entity = meta.CreateEntity();
      entity->AddUniqueId(currency);
      entity->AddCurrency(0);
    }
  }
  void TearDown() override { contexts.Reset(); }

  MetaEntity* Own(const char* id, int32_t level = 1, ItemRarity rarity = ItemRarity::Common) {
    MetaEntity* item = ItemExtensions::CreateItem(meta, id, rarity, true);
    // The item component is replaced as a whole, so the piece count CreateItem gave is passed back
    // in while the level and rarity are set. A test that needs another piece count replaces the
    // component again.
    item->ReplaceItem(item->item().piece, level, rarity);
    return item;
  }
  void Hold(const char* currency, double amount) { CurrencyExtensions::SetCurrency(meta, currency, amount); }
  double Held(const char* currency) { return CurrencyExtensions::GetCurrency(meta, currency); }

  // Must stay declared before meta: members are initialized in declaration order, and meta's
  // initializer reads this reference.
  Contexts& contexts = Contexts::sharedInstance();
  MetaContext& meta = contexts.meta();
};

// Runs a closed slot, an open slot, an occupied slot and a move in sequence on the same context,
// so each step starts from the gear the previous one left on.
TEST_F(ItemSystemsTest, AnItemEntersAnOpenSlotOfItsTypeAndPushesOutWhatHeldIt) {
  EquipItemSystem equip(contexts);
  MetaEntity* pet = Own("pet");
  pet->AddEquipItem(0);
  equip.Execute();
  EXPECT_FALSE(pet->hasEquippedItem()) << "pet slot 0 opens at level 9";
  EXPECT_FALSE(pet->hasEquipItem()) << "the request goes anyway";

  // The level goes down from 7 to 6 and slot 1 still takes the pet, while slot 0 refused it at 7.
  // Each slot has its own opening level, and they do not rise with the index.
  meta.ReplacePlayerLevel(6);
  pet->AddEquipItem(1);
  equip.Execute();
  ASSERT_TRUE(pet->hasEquippedItem());
  EXPECT_EQ(pet->equippedItem().slotIndex, 1);

  // The pet config allows duplicates, so this is a second entity with the same config id,
  // competing for the slot the first one holds.
  MetaEntity* other = Own("pet");
  other->AddEquipItem(1);
  equip.Execute();
  EXPECT_FALSE(pet->hasEquippedItem()) << "moved out of the slot";
  EXPECT_EQ(ContextsExtensions::GetEntityWithEquippedItem(meta, "Pet", 1, true), other);

  MetaEntity* hat = Own("hat");
  hat->AddEquipItem(4);
  equip.Execute();
  hat->AddEquipItem(2);
  equip.Execute();
  EXPECT_EQ(hat->equippedItem().slotIndex, 2) << "an item moves between the slots of its type";
  // A move has to release the old index key as well; otherwise a lookup of slot 4 would still find
  // the hat that now sits in slot 2.
  EXPECT_EQ(ContextsExtensions::GetEntityWithEquippedItem(meta, "Hat", 4, true), nullptr);

  UnEquipItemSystem unequip(contexts);
  hat->isUnEquipItem(true);
  unequip.Execute();
  EXPECT_FALSE(hat->hasEquippedItem());
  EXPECT_FALSE(hat->isUnEquipItem());
}

TEST_F(ItemSystemsTest, AMaxUpgradeClimbsAsFarAsThePriceAllows) {
  UpgradeItemSystem upgrade(contexts);
  MetaEntity* hat = Own("hat", 2);
  // Entry 0 of the level table is the price from level 1 to 2, so a level-2 hat pays 20, 30 and
  // 40, which is 90 of the 139 gold. The 49 left is one short of the next price, 50. Each level
  // also takes one blueprint, so 10 become 7.
  Hold("gold", 20 + 30 + 40 + 49);  // three levels, not the fourth
  Hold("bp", 10);
  hat->AddUpgradeItem(true);
  upgrade.Execute();
  EXPECT_EQ(hat->item().level, 5);
  ASSERT_TRUE(hat->hasItemUpgraded());
  EXPECT_EQ(hat->itemUpgraded().amount, 3);
  EXPECT_DOUBLE_EQ(Held("gold"), 49);
  EXPECT_DOUBLE_EQ(Held("bp"), 7);
  EXPECT_FALSE(hat->hasUpgradeItem());

  // The step from level 5 costs 50 and 49 gold is left. The request must still be removed, or it
  // would fire later once the player had enough.
  hat->AddUpgradeItem(false);
  upgrade.Execute();
  EXPECT_EQ(hat->item().level, 5) << "not affordable: nothing happens";
  EXPECT_FALSE(hat->hasUpgradeItem());

  // 1000 gold and 7 blueprints would pay for the five levels up to the Common limit of 10 (50 + 60
  // + 70 + 80 + 90 = 350), so stopping at 6 shows that the flag limits the request to one level.
  Hold("gold", 1000);
  hat->AddUpgradeItem(false);
  upgrade.Execute();
  EXPECT_EQ(hat->item().level, 6) << "one level without max";
}

TEST_F(ItemSystemsTest, AnItemThatLevelsItselfClimbsInTheFrameItChanges) {
  // The requests in the item systems' order; the effect systems after them
  // need a running engine.
  Feature systems;
  ItemExtensions::InstallCanApplyItem(meta);
  // Added before UpgradeItemSystem, because systems run in the order they were added: the upgrade
  // request made here is then carried out within the same Execute.
  systems.Add(std::make_unique<AutoItemUpgradeSystem>(contexts));
  systems.Add(std::make_unique<UpgradeItemSystem>(contexts));
  systems.Initialize();
  MetaEntity* shoe = Own("shoe");
  systems.Execute();
  EXPECT_EQ(shoe->item().level, 1) << "no gold";
  // Exactly the price of the first two levels. Shoes name no blueprint currency, so the
  // blueprintAmount in the shared level table does not stop them although the player holds no
  // blueprints.
  Hold("gold", 10 + 20);
  // Level and rarity stay the same and just the piece count goes from 1 to 2, so replacing the
  // component is the change that sets off the climb. One Execute then has to reach level 3.
  shoe->ReplaceItem(2, 1, ItemRarity::Common);  // a duplicate piece
  systems.Execute();
  EXPECT_EQ(shoe->item().level, 3);
  EXPECT_DOUBLE_EQ(Held("gold"), 0);
  systems.TearDown();
}

TEST_F(ItemSystemsTest, SalvageRefundsTheLevelsAndReturnsToLevelOne) {
  SalvageItemSystem salvage(contexts);
  MetaEntity* hat = Own("hat", 5, ItemRarity::Rare);
  // Three pieces and the Rare rarity are there to show what salvage leaves alone: the level alone
  // drops back.
  hat->ReplaceItem(3, 5, ItemRarity::Rare);
  hat->isSalvageItem(true);
  salvage.Execute();
  // Level 5 was reached by paying table entries 0 to 3, so the refund is 100 gold and four
  // blueprints. The price of the step from 5 to 6 was never paid and is not part of it.
  EXPECT_DOUBLE_EQ(Held("gold"), 10 + 20 + 30 + 40);
  EXPECT_DOUBLE_EQ(Held("bp"), 4);
  EXPECT_EQ(hat->item().level, 1);
  EXPECT_EQ(hat->item().piece, 3);
  EXPECT_EQ(hat->item().rarity, ItemRarity::Rare);
  EXPECT_FALSE(hat->isSalvageItem());

  // The Pet type has "-" as upgradeData, so there is no table to compute a refund from. Level 4 is
  // set by hand here to show that the system does not reset it, though it still clears the
  // request.
  MetaEntity* pet = Own("pet", 4);
  pet->isSalvageItem(true);
  salvage.Execute();
  EXPECT_EQ(pet->item().level, 4) << "a type without levels keeps everything";
  EXPECT_FALSE(pet->isSalvageItem());
}

// Switches from preset 0 to preset 1 and back. The worn gear is written into the preset being left
// before the other preset's gear goes on, so the way back must restore what the first switch
// stored.
TEST_F(ItemSystemsTest, APresetSwitchStoresTheGearAndPutsOnTheOtherPresetsGear) {
  std::vector<MetaEntity*> presets;
  for (int32_t i = 0; i < 3; ++i) {
    presets.push_back(meta.CreateEntity());
    presets.back()->AddItemPreset(i, std::vector<ItemPresetComponent_SlotItem>{});
  }
  presets[0]->isEquippedItemPreset(true);
  MetaEntity* hat = Own("hat");
  MetaEntity* pony = Own("pony");
  MetaEntity* pet = Own("pet");
  MetaEntity* cap = Own("cap");
  MetaEntity* spare = Own("beret");
  // The equipped components are added directly, without EquipItemSystem, so no slot has to be open
  // at the player's level.
  hat->AddEquippedItem("Hat", 0);
  pony->AddEquippedItem("Mount", 0);
  pet->AddEquippedItem("Pet", 1);
  cap->AddEquippedItem("Skin_Hat", 0);
  // Presets refer to items by unique id, so an entry can outlive its item. No entity has the id
  // "gone": the switch has to skip that entry and still put on the beret.
  presets[1]->ReplaceItemPreset(
      1, std::vector<ItemPresetComponent_SlotItem>{{"Hat", 0, spare->uniqueId().id}, {"Hat", 1, "gone"}});

  EquipItemPresetSystem system(contexts);
  presets[1]->isEquipItemPreset(true);
  system.Execute();
  EXPECT_EQ(presets[0]->itemPreset().items.size(), 3u) << "the hat, the pony and the pet";
  EXPECT_FALSE(hat->hasEquippedItem());
  EXPECT_FALSE(pony->hasEquippedItem());
  EXPECT_FALSE(pet->hasEquippedItem());
  EXPECT_TRUE(cap->hasEquippedItem()) << "skins stay on";
  ASSERT_TRUE(spare->hasEquippedItem());
  EXPECT_EQ(spare->equippedItem().slotIndex, 0);
  EXPECT_TRUE(presets[1]->isEquippedItemPreset());
  EXPECT_FALSE(presets[0]->isEquippedItemPreset());
  EXPECT_FALSE(presets[1]->isEquipItemPreset());

  presets[0]->isEquipItemPreset(true);
  system.Execute();
  EXPECT_TRUE(hat->hasEquippedItem());
  EXPECT_EQ(pet->equippedItem().slotIndex, 1);
  EXPECT_TRUE(pony->hasEquippedItem());
  EXPECT_FALSE(spare->hasEquippedItem());
  // Leaving preset 1 rewrites its list from the gear actually worn, which was the beret alone. The
  // two entries therefore shrink to one and the dead id disappears.
  EXPECT_EQ(presets[1]->itemPreset().items.size(), 1u);
  EXPECT_TRUE(cap->hasEquippedItem());
}

// With no preset in use the worn gear has nowhere to go: the request is
// dropped, the gear stays on, and the next request is not held up by it.
TEST_F(ItemSystemsTest, APresetRequestWithoutAPresetInUseIsClearedAndChangesNothing) {
  std::vector<MetaEntity*> presets;
  for (int32_t i = 0; i < 2; ++i) {
    presets.push_back(meta.CreateEntity());
    presets.back()->AddItemPreset(i, std::vector<ItemPresetComponent_SlotItem>{});
  }
  MetaEntity* hat = Own("hat");
  hat->AddEquippedItem("Hat", 0);
  EquipItemPresetSystem system(contexts);
  presets[1]->isEquipItemPreset(true);
  system.Execute();
  EXPECT_FALSE(presets[1]->isEquipItemPreset());
  EXPECT_EQ(meta.GetGroup(MetaMatcher::EquipItemPreset()).count(), 0u);
  EXPECT_FALSE(meta.isEquippedItemPreset());
  EXPECT_TRUE(hat->hasEquippedItem());

  // The same request now has a preset to store the worn gear in. Preset 1 is empty, so the hat
  // comes off and nothing replaces it.
  presets[0]->isEquippedItemPreset(true);
  presets[1]->isEquipItemPreset(true);
  system.Execute();
  EXPECT_TRUE(presets[1]->isEquippedItemPreset()) << "a later switch goes through";
  EXPECT_FALSE(hat->hasEquippedItem());
}

// Covers one merge from selection to popup. The Epic rule is "Same/Epic/1, Any/Epic/1": the first
// selected item must have the target's own config id, the second may be another Epic item of its
// type.
TEST_F(ItemSystemsTest, AMergeConsumesTheRequiredItemsInOrderAndRaisesTheRarity) {
  ActionQueueService queues;
  // A paused queue starts nothing, so the popup stays in the queue to be read instead of being
  // shown.
  queues.DefaultQueue().SetStatus(ActionQueueStatus::Paused);
  UpgradeItemRaritySystem merge(contexts, &queues);
  MetaEntity* hat = Own("hat", 3, ItemRarity::Epic);
  // Four pieces, slot 2 and the saved unique id are set up as things the merge must preserve: the
  // target is raised in place, not replaced by a new item.
  hat->ReplaceItem(4, 3, ItemRarity::Epic);
  hat->AddEquippedItem("Hat", 2);
  const std::string uid = hat->uniqueId().id;
  MetaEntity* copy = Own("hat", 1, ItemRarity::Epic);
  MetaEntity* beret = Own("beret", 1, ItemRarity::Epic);
  using Handle = entities::EntityHandle<MetaEntity>;

  // The selection is matched by position, so a beret in the first place fails although the same
  // two items would do in the other order. An item can fill one place only, and the target cannot
  // pay for itself.
  EXPECT_FALSE(UpgradeItemRaritySystem::CanAfford(*hat, {Handle(beret), Handle(copy)})) << "the Same one first";
  EXPECT_FALSE(UpgradeItemRaritySystem::CanAfford(*hat, {Handle(copy), Handle(copy)})) << "listed twice";
  EXPECT_FALSE(UpgradeItemRaritySystem::CanAfford(*hat, {Handle(hat), Handle(beret)})) << "the target itself";
  // The same reversed selection sent through the system: the request is dropped and neither
  // selected item is consumed.
  hat->AddUpgradeItemRarity(std::vector<Handle>{Handle(beret), Handle(copy)}, false);
  merge.Execute();
  EXPECT_FALSE(hat->hasUpgradeItemRarity());
  EXPECT_EQ(hat->item().rarity, ItemRarity::Epic) << "the reversed selection fails";
  EXPECT_TRUE(copy->isEnabled());

  hat->AddUpgradeItemRarity(std::vector<Handle>{Handle(copy), Handle(beret)}, false);
  merge.Execute();
  EXPECT_EQ(hat->item().rarity, ItemRarity::Legendary);
  EXPECT_EQ(hat->item().level, 3);
  EXPECT_EQ(hat->item().piece, 4);
  EXPECT_EQ(hat->equippedItem().slotIndex, 2);
  EXPECT_EQ(hat->uniqueId().id, uid);
  EXPECT_EQ(ContextsExtensions::GetEntityWithUniqueId(meta, uid), hat);
  // Three items existed before the merge, and the target is the one left.
  EXPECT_EQ(meta.GetGroup(MetaMatcher::Item()).count(), 1u) << "both consumed";
  EXPECT_DOUBLE_EQ(Held("gold"), 0) << "level-1 items refund nothing";
  EXPECT_EQ(Queued(queues), std::vector<std::string>{"ShowPopupAction item_merge_animation_popup"})
      << "the animation and no reward popup";
}

TEST_F(ItemSystemsTest, TheMergeTextComparesTheEffectInShortNumbers) {
  struct Case {
    const char* id;
    int32_t level;
    const char* values;
  };
  // 100 × (1.11 − 1) is 11.00000000000001 in doubles; a percentage keeps 15
  // significant digits, an amount at most two decimals.
  const Case cases[] = {{"wide_hat", 2, "   11% <color=#8EFF00>> 22.1%</color>\n"},
                        {"heavy_hat", 1, "   2.5 <color=#8EFF00>> 2.75</color>\n"}};
  for (const Case& c : cases) {
    const std::string text = UpgradeItemRaritySystem::GetText(*Own(c.id, c.level));
    EXPECT_NE(text.find(c.values), std::string::npos) << c.id << ": " << text;
  }
}

TEST_F(ItemSystemsTest, AMergeAtTheTopOfTheChainOrWithAStaleItemConsumesNothing) {
  UpgradeItemRaritySystem merge(contexts, nullptr);
  using Handle = entities::EntityHandle<MetaEntity>;
  MetaEntity* top = Own("hat", 1, ItemRarity::Legendary);
  MetaEntity* spare = Own("hat", 1, ItemRarity::Legendary);
  // CanAfford checks the selection alone: Legendary has a requiredItems rule, and the spare meets
  // it. That the rarity has no nextRarity must be found by the system before it consumes anything.
  ASSERT_TRUE(UpgradeItemRaritySystem::CanAfford(*top, {Handle(spare)}));
  top->AddUpgradeItemRarity(std::vector<Handle>{Handle(spare)}, false);
  merge.Execute();
  EXPECT_TRUE(spare->isEnabled()) << "nothing to raise it to";

  MetaEntity* hat = Own("hat", 1, ItemRarity::Epic);
  MetaEntity* copy = Own("hat", 1, ItemRarity::Epic);
  MetaEntity* gone = Own("beret", 1, ItemRarity::Epic);
  // The handle is taken while the entity is alive. After Destroy it must read as stale even if the
  // same object now serves the new beret, or that beret would be consumed in its place.
  const Handle stale(gone);
  gone->Destroy();
  Own("beret", 1, ItemRarity::Epic);  // may reuse the destroyed entity's object
  hat->AddUpgradeItemRarity(std::vector<Handle>{Handle(copy), stale}, false);
  merge.Execute();
  // The copy is a valid first choice, so it survives just because the whole selection is checked
  // before the first item is consumed.
  EXPECT_TRUE(copy->isEnabled());
  EXPECT_EQ(hat->item().rarity, ItemRarity::Epic);
  // The top hat, its spare, the Epic hat, its copy and the new beret.
  EXPECT_EQ(meta.GetGroup(MetaMatcher::Item()).count(), 5u);
}

TEST_F(ItemSystemsTest, AMergeAllQueuesItsPopupsThenOneRewardWithTheTotals) {
  ActionQueueService queues;
  queues.DefaultQueue().SetStatus(ActionQueueStatus::Paused);
  UpgradeItemRaritySystem merge(contexts, &queues);
  using Handle = entities::EntityHandle<MetaEntity>;
  std::vector<MetaEntity*> targets;
  for (int i = 0; i < 3; ++i) {
    MetaEntity* target = Own("hat", 1, ItemRarity::Epic);
    MetaEntity* copy = Own("hat", 2, ItemRarity::Epic);     // refunds 10 gold, 1 bp
    MetaEntity* other = Own("beret", 3, ItemRarity::Epic);  // refunds 30 gold, 2 bp
    // The true flag marks the request as part of a merge-all, which leads to other popups than the
    // single merge and to a shared reward.
    target->AddUpgradeItemRarity(std::vector<Handle>{Handle(copy), Handle(other)}, true);
    targets.push_back(target);
  }
  merge.Execute();
  for (MetaEntity* target : targets) EXPECT_EQ(target->item().rarity, ItemRarity::Legendary);
  // Each target brings in 10 + 30 = 40 gold and 1 + 2 = 3 blueprints, so three merges in one
  // Execute give 120 and 9. The targets are at level 1 and add nothing.
  EXPECT_DOUBLE_EQ(Held("gold"), 3 * 40) << "each consumed item's refund once";
  EXPECT_DOUBLE_EQ(Held("bp"), 3 * 3);
  std::vector<std::string> popups;
  for (const auto& action : queues.DefaultQueue().PendingActions()) popups.push_back(action->ToString());
  // Three merges still give one popup of each kind, and the reward comes last, after the animation
  // and the result.
  EXPECT_EQ(popups,
            (std::vector<std::string>{"ShowPopupAction merge_all_animation_popup",
                                      "ShowPopupAction merge_all_result_popup", "ShowPopupAction reward_popup"}));
}

TEST_F(ItemSystemsTest, TheUpgradableNoticeFollowsWhatThePlayerCanPay) {
  ItemUpgradableNotificationSystem notices(contexts);
  notices.Initialize();
  MetaEntity* hat = Own("hat", 2);
  notices.Execute();
  EXPECT_FALSE(hat->hasItemUpgradableNotification());
  Hold("bp", 5);
  // Replacing the component on the currency entity is the change the system reacts to; the hat
  // itself is not touched.
  ContextsExtensions::GetEntityWithUniqueId(meta, "gold")->ReplaceCurrency(100);
  notices.Execute();
  ASSERT_TRUE(hat->hasItemUpgradableNotification()) << "a gold change looks at every item";
  // The notice names the next level, not the furthest one within reach: 100 gold and 5 blueprints
  // would pay for three levels from level 2 (20 + 30 + 40).
  EXPECT_EQ(hat->itemUpgradableNotification().level, 3);
  ContextsExtensions::GetEntityWithUniqueId(meta, "gold")->ReplaceCurrency(0);
  notices.Execute();
  EXPECT_FALSE(hat->hasItemUpgradableNotification());
  // Comes before the fixture's TearDown resets the contexts the system was set up on.
  notices.TearDown();
}

}  // namespace
