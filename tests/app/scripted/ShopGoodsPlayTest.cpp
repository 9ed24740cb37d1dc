/*
 * Hands over shop goods and compares the item entities that arrive with what was on show
 * beforehand. Daily wares go the whole way through taps and popups, while skin packs and flash
 * offers run the product's content functions directly. Owned() is the common measure: it tracks
 * items by entity, so a new copy can be told from one the player already had. Where the game is
 * restarted, ids and rarities are compared instead of entities.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/scripted/IslandGameFixture.h"
#include "core/config/ConfigManager.h"
#include "core/currencies/CurrencyExtensions.h"
#include "core/rewards/RewardHelper.h"
#include "core/unlocks/MetaFeatureUnlockExtensions.h"
#include "ecs/Contexts.h"
#include "framework/script/AbstractVelkScriptFunction.h"
#include "framework/script/FunctionData.h"
#include "framework/services/GameServices.h"
#include "framework/utils/ColorUtils.h"
#include "game/combat/items/ItemConstants.h"
#include "game/combat/items/ItemExtensions.h"
#include "game/combat/items/ItemViewModel.h"
#include "game/shop/daily_shop/DailyShopViewModel.h"
#include "game/shop/shop/ShopExtensions.h"
#include "game/shop/shop/ShopPopupProperties.h"
#include "game/tasks/tutorial/TutorialService.h"
#include "generated/ConfigEntity.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/MetaMatcher.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/game/combat/items/items.ecs.h"
#include "generated/game/shop/daily_shop/daily_shop.ecs.h"
#include "generated/game/shop/flash_offers/flash_offers.ecs.h"
#include "generated/game/shop/shop/shop.ecs.h"
#include "platform/entities/Group.h"
#include "save/SaveService.h"
#include "screens/combat/items/ItemPopup.h"
#include "screens/shop/FlashOfferPopup.h"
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
  // Frames run after the unlock so that popups it brings up are there for HideAll() to close, and
  // more frames let the closing finish.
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
  // The frames let the popup close and let whatever waits for its closing come up, which the flash
  // offer test relies on.
  void Hide(const char* id) {
    Layer().Hide(id);
    Frames(30);
  }
  // The item entities of each configuration id the player owns.
  static std::map<std::string, std::set<MetaEntity*>> Owned() {
    // Items without a config id are left out. The pointers tell copies of one id apart, but they
    // must not be compared across a Restart().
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
  // The restarted game reads the save, so the gear must be written first or the shop would have
  // nothing to copy.
  GameServices::Save()->SaveAll();
  // Started again with no ware to show, the shop rolls its wares from that gear.
  Restart();
  // SetUp() doesn't run again on a restart, so its tutorial switch and popup clearing are repeated
  // here.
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
  for (size_t i = 0; i < cells.size(); ++i) {
    SCOPED_TRACE("ware " + std::to_string(i));
    // Read again: a purchase's popups may have rebuilt the list.
    cells = engine->Find("shop_popup")->GetComponentsInChildren<DailyShopProductViewModel>();
    ASSERT_EQ(cells.size(), 3u);
    DailyShopProductViewModel* cell = cells[i];
    const std::string id = cell->RewardData().first;
    ASSERT_TRUE(cell->RewardData().second);
    const ItemRarity shown = cell->RewardData().second->rarity;
    // The cell names the rarity and the type, as the popup heads the item.
    EXPECT_NE(cell->RarityText().find(ItemConstants::GetRarityName(shown)), std::string::npos) << cell->RarityText();
    ASSERT_FALSE(cell->IsPurchased());
    // Taken right before each purchase, so copies bought in earlier rounds count as already owned.
    const std::map<std::string, std::set<MetaEntity*>> before = Owned();

    // This tap opens the item popup without buying; the purchase is the tap on the popup's own Buy
    // further down.
    TapObject(cell->gameObject()->Find("Buy"));
    Frames(30);
    ASSERT_TRUE(Layer().IsActive("item_popup")) << "the ware's buy button shows the item first";
    auto* popup = dynamic_cast<ItemPopup*>(Layer().Find("item_popup"));
    ASSERT_NE(popup, nullptr);
    ItemViewModel* preview = popup->itemView.get();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->ID(), id);
    EXPECT_EQ(preview->Rarity(), shown) << "the popup shows the cell's rarity";
    // The cell must hold rarity and type side by side with one space between, as the popup words
    // them; other text around the pair is allowed.
    EXPECT_NE(cell->RarityText().find(preview->RarityName() + " " + preview->TypeName()), std::string::npos)
        << cell->RarityText() << " against the popup's " << preview->RarityName() << " " << preview->TypeName();
    if (i == 0) Screenshot("daily_ware_item_popup.png");
    TapObject(popup->gameObject()->Find("Box/Buy"));
    Frames(40);
    EXPECT_FALSE(Layer().IsActive("item_popup"));
    ASSERT_TRUE(Layer().IsActive("reward_popup"));
    if (i == 0) Screenshot("daily_ware_reward.png");
    Hide("reward_popup");

    const std::map<std::string, std::set<MetaEntity*>> after = Owned();
    std::vector<MetaEntity*> added;
    // Picks out the entities that weren't there before. With hat A owned, and A and B after the
    // purchase, `added` holds only B; a purchase that merely changed A would leave it empty.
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
  // A multiset keeps duplicates: two copies of a hat at the same rarity are two entries, so losing
  // one in the save would show.
  for (const auto& [id, items] : Owned())
    for (MetaEntity* item : items) bought.insert({id, static_cast<int>(item->item().rarity)});
  GameServices::Save()->SaveAll();
  Restart();
  std::multiset<std::pair<std::string, int>> restored;
  for (const auto& [id, items] : Owned())
    for (MetaEntity* item : items) restored.insert({id, static_cast<int>(item->item().rarity)});
  EXPECT_EQ(restored, bought);
}

TEST_F(ShopGoodsPlay, EachSkinPackGrantsAndPutsOnTheSkinItsRowShows) {
  MetaContext& meta = Contexts::sharedInstance().meta();
  // The map sorts by key, so the night pack runs first. Both rounds share one game, and the second
  // starts with the first skin already owned.
  for (const auto& [packId, skin] :
       std::map<std::string, std::string>{{"skin_pack_sunny", "straw_hat"}, {"skin_pack_night", "golden_hoe"}}) {
    SCOPED_TRACE(packId);
    ConfigEntity* pack = ConfigManager::GetConfig(packId);
    ASSERT_NE(pack, nullptr);
    EXPECT_TRUE(TagExtensions::HasTag(*pack, "skin_pack"));
    // What the pack's row lists: the skin among its goods.
    const std::optional<RewardHelper::RewardData> preview = ShopExtensions::GetProductRewards(*pack);
    ASSERT_TRUE(preview.has_value());
    ASSERT_EQ(preview->items.size(), 1u);
    EXPECT_EQ(preview->items.front().first, skin);
    const std::string type = TypeOf(skin);
    // With position 0, rfind matches only at the very start, so this asks whether the type begins
    // with Skin_.
    EXPECT_EQ(type.rfind("Skin_", 0), 0u) << skin << " is no skin";
    EXPECT_FALSE(Owned().contains(skin));

    // The goods the store hands over once the purchase went through.
    FunctionData data;
    // The store itself is skipped, so no purchase sheet needs an answer. `item` names the pack;
    // which skin arrives is up to the pack's own functions.
    data.source = "iap";
    data.item = packId;
    for (const auto& function : pack->shopProductConfig().contentFunctions) function->Execute(&data);
    Frames(10);
    const auto owned = Owned();
    ASSERT_TRUE(owned.contains(skin)) << "the pack granted no " << skin;
    ASSERT_EQ(owned.at(skin).size(), 1u);
    MetaEntity* item = *owned.at(skin).begin();
    ASSERT_TRUE(item->hasEquippedItem()) << "the hero puts the new look on";
    // A skin's slot is named after its type, and the skin takes index 0 of it.
    EXPECT_EQ(item->equippedItem().slotId, type);
    EXPECT_EQ(item->equippedItem().slotIndex, 0);
    // Goes by type, so a skin of another type may stay on. If the player owns no other item of
    // this type, nothing is checked here.
    for (MetaEntity* other : ContextsExtensions::GetEntitiesWithItemType(meta, type))
      if (other != item) {
        EXPECT_FALSE(other->hasEquippedItem()) << "the old look comes off";
      }
  }
}

TEST_F(ShopGoodsPlay, EachFlashOfferNamesTheTypeAndRarityOfItsItemInTheRarityColour) {
  MetaContext& meta = Contexts::sharedInstance().meta();
  for (const char* offer : {"flash_offer_boots", "flash_offer_sickle"}) {
    SCOPED_TRACE(offer);
    ConfigEntity* product = ConfigManager::GetConfig(offer);
    ASSERT_NE(product, nullptr);
    const std::optional<RewardHelper::RewardData> preview = ShopExtensions::GetProductRewards(*product);
    ASSERT_TRUE(preview.has_value());
    ASSERT_FALSE(preview->items.empty()) << "the offer holds an item";
    const std::string itemId = preview->items.front().first;
    const ItemRarity rarity = preview->items.front().second->rarity;

    // Pending, the offer shows as the next reward popup closes.
    meta.CreateEntity()->AddFlashOffer(offer);
    // The reward popup serves only as a trigger: the pending offer comes up once it has closed.
    UIViews::Popup::Reward.Show();
    Frames(30);
    Hide("reward_popup");
    ASSERT_TRUE(Layer().IsActive("flash_offer_popup"));
    auto* popup = dynamic_cast<FlashOfferPopup*>(Layer().Find("flash_offer_popup"));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->Rarity(), rarity);
    const FloatColor rarityColour = ItemExtensions::GetRarityColor(TypeOf(itemId), rarity);
    // Only the first six hex digits go into the expected tag, so a colour of FF8800FF would appear
    // there as FF8800.
    const std::string colour = "<color=#" + ColorUtils::ColorToHex(rarityColour.ToColor32()).substr(0, 6) + ">";
    // The type is compared whole, closing tag included, and both offers are expected to read as
    // the same translated type. The rarity is checked only for containing its name and for
    // starting with the colour.
    EXPECT_EQ(popup->Type(), colour + UIHelper::Translate("ItemTypes/type/item") + "</color>");
    EXPECT_NE(popup->RarityName().find(ItemConstants::GetRarityName(rarity)), std::string::npos) << popup->RarityName();
    EXPECT_EQ(popup->RarityName().rfind(colour, 0), 0u) << popup->RarityName();
    Screenshot(std::string(offer) + "_popup.png");
    Hide("flash_offer_popup");
    EXPECT_EQ(meta.GetGroup(MetaMatcher::FlashOffer()).count(), 0u) << "the offer goes with its popup";

    // Bought, the goods hold the item the popup named.
    FunctionData data;
    // The items are read straight after the functions with no frame run between, so the goods must
    // exist as soon as Execute() returns.
    data.source = "iap";
    data.item = offer;
    for (const auto& function : product->shopProductConfig().contentFunctions) function->Execute(&data);
    const auto owned = Owned();
    ASSERT_TRUE(owned.contains(itemId));
    // A size of one leaves no doubt which entity begin() gives below.
    ASSERT_EQ(owned.at(itemId).size(), 1u);
    EXPECT_EQ((*owned.at(itemId).begin())->item().rarity, popup->Rarity());
  }
}

}  // namespace
