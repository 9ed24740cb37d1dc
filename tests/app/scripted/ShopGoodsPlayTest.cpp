#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/scripted/IslandGameFixture.h"
#include "ecs/Contexts.h"
#include "framework/script/AbstractVelkScriptFunction.h"
#include "framework/script/FunctionData.h"
#include "framework/services/GameServices.h"
#include "framework/utils/ColorUtils.h"
#include "game/combat/items/ItemConstants.h"
#include "game/combat/items/ItemExtensions.h"
#include "game/combat/items/ItemViewModel.h"
#include "game/core/config/ConfigManager.h"
#include "game/core/currencies/CurrencyExtensions.h"
#include "game/core/rewards/RewardHelper.h"
#include "game/core/unlocks/MetaFeatureUnlockExtensions.h"
#include "game/shop/daily_shop/DailyShopViewModel.h"
#include "game/shop/shop/ShopExtensions.h"
#include "game/shop/shop/ShopPopupProperties.h"
#include "game/tasks/tutorial/TutorialService.h"
#include "generated/ConfigEntity.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/MetaMatcher.h"
#include "generated/game/combat/items/items.ecs.h"
#include "generated/game/core/player_level/player_level.ecs.h"
#include "generated/game/shop/daily_shop/daily_shop.ecs.h"
#include "generated/game/shop/flash_offers/flash_offers.ecs.h"
#include "generated/game/shop/shop/shop.ecs.h"
#include "platform/entities/Group.h"
#include "save/SaveService.h"
#include "screens/popups/FlashOfferPopup.h"
#include "screens/popups/ItemPopup.h"
#include "ui/popups/RewardPopupProperties.h"
#include "ui/popups/UIPopupLayer.h"
#include "ui/registry/UIViews.h"
#include "ui/system/UIControlModule.h"
#include "ui/system/UIManager.h"
#include "ui/utils/UIHelper.h"

// The game started headless as ./play does, on a level-3 player past the
// tutorial; the shop's goods bought as a player buys them, and what arrives
// held against what the shop showed.
namespace {

class ShopGoodsPlay : public IslandGameTest {
 protected:
  void SetUp() override {
    IslandGameTest::SetUp();
    GameServices::Tutorial()->SetEnabled(false);
    MetaContext& meta = Contexts::sharedInstance().meta();
    meta.ReplacePlayerLevel(3);
    MetaFeatureUnlockExtensions::UnlockMetaFeature(meta, "Shop");
    Frames(30);
    Layer().HideAll();
    Frames(30);
  }
  UIPopupLayer& Layer() { return *UIManager::GetModule<UIControlModule>()->popupLayer; }
  void Hide(const char* id) {
    Layer().Hide(id);
    Frames(30);
  }
  // The item entities of each configuration id the player owns.
  static std::map<std::string, std::set<MetaEntity*>> Owned() {
    std::map<std::string, std::set<MetaEntity*>> owned;
    for (MetaEntity* item : Contexts::sharedInstance().meta().GetGroup(MetaMatcher::Item()).GetEntities<MetaEntity>())
      if (item->hasConfigId()) owned[item->configId().id].insert(item);
    return owned;
  }
  static std::string TypeOf(const std::string& id) {
    ConfigEntity* config = nullptr;
    return ConfigManager::TryGetConfig(id, config) && config->hasItemConfig() ? config->itemConfig().type : "";
  }
};

TEST_F(ShopGoodsPlay, EachDailyWareBoughtIsTheItemItsCellAndItsPopupShowed) {
  // Gear of three kinds, the starter tool among it: the wares are copies of it.
  MetaContext& meta = Contexts::sharedInstance().meta();
  for (const char* id : {"dv_test_item_tool_1", "dv_item_hat_straw", "dv_item_shoe_sandals"})
    ItemExtensions::CreateItem(meta, id, ItemRarity::Common, true);
  GameServices::Save()->SaveAll();
  // Started again with no ware to show, the shop rolls its wares from that gear.
  Restart();
  GameServices::Tutorial()->SetEnabled(false);
  Layer().HideAll();
  Frames(30);
  MetaContext& again = Contexts::sharedInstance().meta();
  ASSERT_EQ(again.GetGroup(MetaMatcher::DailyShopProduct()).count(), 3u) << "one ware per piece of gear";
  CurrencyExtensions::AddCurrency(again, "gold", 2000);
  CurrencyExtensions::AddCurrency(again, "diamond", 200);

  UIViews::Popup::Shop.Show([](ShopPopupProperties& shop) { shop.category = "dv_shop_category_daily"; });
  Frames(60);
  engine::GameObject* shop = engine->Find("shop_popup");
  ASSERT_NE(shop, nullptr);
  std::vector<DailyShopProductViewModel*> cells = shop->GetComponentsInChildren<DailyShopProductViewModel>();
  ASSERT_EQ(cells.size(), 3u);
  std::set<ItemRarity> rarities;
  for (size_t i = 0; i < cells.size(); ++i) {
    SCOPED_TRACE("ware " + std::to_string(i));
    // Read again: a purchase's popups may have rebuilt the list.
    cells = engine->Find("shop_popup")->GetComponentsInChildren<DailyShopProductViewModel>();
    ASSERT_EQ(cells.size(), 3u);
    DailyShopProductViewModel* cell = cells[i];
    const std::string id = cell->RewardData().first;
    ASSERT_TRUE(cell->RewardData().second);
    const ItemRarity shown = cell->RewardData().second->rarity;
    rarities.insert(shown);
    ASSERT_FALSE(cell->IsPurchased());
    const std::map<std::string, std::set<MetaEntity*>> before = Owned();

    TapObject(cell->gameObject()->Find("Buy"));
    Frames(30);
    ASSERT_TRUE(Layer().IsActive("item_popup")) << "the ware's buy button shows the item first";
    auto* popup = dynamic_cast<ItemPopup*>(Layer().Find("item_popup"));
    ASSERT_NE(popup, nullptr);
    ItemViewModel* preview = popup->itemView.get();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->ID(), id);
    EXPECT_EQ(preview->Rarity(), shown) << "the popup shows the cell's rarity";
    if (i == 0) Screenshot("daily_ware_item_popup.png");
    TapObject(popup->gameObject()->Find("Box/Buy"));
    Frames(40);
    EXPECT_FALSE(Layer().IsActive("item_popup"));
    ASSERT_TRUE(Layer().IsActive("reward_popup"));
    if (i == 0) Screenshot("daily_ware_reward.png");
    Hide("reward_popup");

    const std::map<std::string, std::set<MetaEntity*>> after = Owned();
    std::vector<MetaEntity*> added;
    for (MetaEntity* item : after.at(id))
      if (!before.contains(id) || !before.at(id).contains(item)) added.push_back(item);
    ASSERT_EQ(added.size(), 1u) << "a bought ware is a new item of its own, not a piece of the owned one";
    EXPECT_EQ(added[0]->item().rarity, shown) << id;
    EXPECT_EQ(added[0]->itemType().type, TypeOf(id));
    EXPECT_EQ(added[0]->item().level, 1);
    EXPECT_TRUE(cell->IsPurchased());
  }
  // Restarted, the save holds each bought copy at its rarity.
  std::multiset<std::pair<std::string, int>> bought;
  for (const auto& [id, items] : Owned())
    for (MetaEntity* item : items) bought.insert({id, static_cast<int>(item->item().rarity)});
  GameServices::Save()->SaveAll();
  Restart();
  std::multiset<std::pair<std::string, int>> restored;
  for (const auto& [id, items] : Owned())
    for (MetaEntity* item : items) restored.insert({id, static_cast<int>(item->item().rarity)});
  EXPECT_EQ(restored, bought);
}

}  // namespace
