#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "app/scripted/IslandGameFixture.h"
#include "core/currencies/CurrencyExtensions.h"
#include "ecs/Contexts.h"
#include "game/combat/items/ItemExtensions.h"
#include "game/combat/items/ItemPopupProperties.h"
#include "game/combat/items/ItemViewModel.h"
#include "game/combat/items/UpgradeItemRaritySystem.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "platform/engine/GameObject.h"
#include "platform/entities/EntityHandle.h"
#include "platform/ui/Text.h"
#include "ui/frames/UIBase.h"
#include "ui/popups/UIPopupLayer.h"
#include "ui/registry/UIViews.h"
#include "ui/system/UIControlModule.h"
#include "ui/system/UIManager.h"

// The item popup over the main island, opened on a pet and on a hat the
// player owns, and its picture read back. The pictures stay in the test's
// working folder.
namespace {

class ItemPopupShot : public IslandGameTest {
 protected:
  void PrepareData(const std::filesystem::path& dataDir) override {
    std::ofstream(dataDir / "prefs.json") << R"({"tutorial_disabled": 1})";
  }
  engine::GameObject* Open(MetaEntity* item) {
    UIViews::Popup::Item.Show([item](ItemPopupProperties& p) { p.entity = entities::EntityHandle(item); });
    Frames(40);
    UIPopupLayer* layer = UIManager::GetModule<UIControlModule>()->popupLayer.get();
    if (!layer->IsActive("item_popup")) return nullptr;
    return layer->Find("item_popup")->Instance();
  }
  void Close() {
    TapObject(UIManager::GetModule<UIControlModule>()->popupLayer->Find("item_popup")->Instance()->Find("Box/Close"));
    Frames(30);
  }
  static std::string TextOf(engine::GameObject* popup, const char* path) {
    engine::GameObject* at = popup->Find(path);
    return at != nullptr ? at->GetComponent<ui::Text>()->text() : "?";
  }
  // Pixels of the object's box far from grey: a coloured icon, not dark
  // letters on the pale panel.
  int Coloured(const engine::RgbaImage& image, engine::GameObject* object) {
    const Box box = ScreenRect(object);
    int n = 0;
    for (int y = std::max(0, static_cast<int>(box.top)); y < std::min(image.height, static_cast<int>(box.bottom)); ++y)
      for (int x = std::max(0, static_cast<int>(box.left)); x < std::min(image.width, static_cast<int>(box.right));
           ++x) {
        const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)) * 4;
        const int r = image.pixels[at], g = image.pixels[at + 1], b = image.pixels[at + 2];
        if (std::max({r, g, b}) - std::min({r, g, b}) > 90) ++n;
      }
    return n;
  }
};

TEST_F(ItemPopupShot, APetShowsItsReachAndAPriceItsIconsInColour) {
  MetaContext& meta = Contexts::sharedInstance().meta();
  MetaEntity* dog = ItemExtensions::CreateItem(meta, "dog", ItemRarity::Common, true);
  ASSERT_NE(dog, nullptr);
  dog->ReplaceItem(1, 1, ItemRarity::Common);  // one piece of the two the next level takes
  Frames(5);
  engine::GameObject* popup = Open(dog);
  ASSERT_NE(popup, nullptr) << "the item popup did not open";
  Screenshot("item_popup_pet.png");
  EXPECT_EQ(TextOf(popup, "Box/Item/Effect"), "Pet reach 2");
  EXPECT_EQ(TextOf(popup, "Box/Item/UpgradeReason"), "More pieces needed: 1");
  EXPECT_TRUE(popup->Find("Box/Item/Buttons/UpgradeLocked")->activeSelf()) << "a greyed Upgrade stands in";
  EXPECT_FALSE(popup->Find("Box/Item/Buttons/Upgrade")->activeSelf());
  EXPECT_TRUE(TextOf(popup, "Box/Item/BlueprintSource").empty()) << "a pet levels up without blueprints";
  Close();

  // The pets' list shows each pet's reach on its card.
  UIViews::Popup::MyPets.Show();
  Frames(40);
  UIPopupLayer* layer = UIManager::GetModule<UIControlModule>()->popupLayer.get();
  ASSERT_TRUE(layer->IsActive("my_pets_popup"));
  std::vector<std::string> reaches;
  std::vector<engine::GameObject*> open{layer->Find("my_pets_popup")->Instance()};
  while (!open.empty()) {
    engine::GameObject* at = open.back();
    open.pop_back();
    if (at->name() == "Reach") reaches.push_back(at->GetComponent<ui::Text>()->text());
    for (size_t i = 0; i < at->childCount(); ++i) open.push_back(at->GetChild(i));
  }
  EXPECT_NE(std::find(reaches.begin(), reaches.end(), "Pet reach 2"), reaches.end());
  Screenshot("my_pets_popup.png");
  layer->Hide("my_pets_popup");
  Frames(30);

  // A hat is paid in gold and blueprints: both icons keep their colours in
  // the dark price text, and what is short is named.
  CurrencyExtensions::SetCurrency(meta, "gold", 10);
  CurrencyExtensions::SetCurrency(meta, "blueprint_armor", 0);
  MetaEntity* hat = ItemExtensions::CreateItem(meta, "dv_item_hat_straw", ItemRarity::Common, true);
  ASSERT_NE(hat, nullptr);
  Frames(5);
  popup = Open(hat);
  ASSERT_NE(popup, nullptr);
  const engine::RgbaImage shot = ShotImage("item_popup_hat.png");
  ASSERT_EQ(shot.width, 540);
  EXPECT_NE(TextOf(popup, "Box/Item/Price").find("<sprite"), std::string::npos);
  EXPECT_GT(Coloured(shot, popup->Find("Box/Item/Price")), 60) << "the price's icons are drawn in colour";
  EXPECT_EQ(TextOf(popup, "Box/Item/UpgradeReason"), "Not enough Gold");
  EXPECT_FALSE(TextOf(popup, "Box/Item/BlueprintSource").empty());

  // The merge preview reads the next rarity's value.
  EXPECT_NE(UpgradeItemRaritySystem::GetText(*hat).find("Harvest reach   5% <color=#8EFF00>> 10.25%</color>"),
            std::string::npos)
      << UpgradeItemRaritySystem::GetText(*hat);
}

}  // namespace
