#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/scripted/IslandGameFixture.h"
#include "ecs/Contexts.h"
#include "game/shop/shop/ShopExtensions.h"
#include "generated/ConfigEntity.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/game/core/common/common.ecs.h"
#include "generated/game/core/config/config.ecs.h"
#include "generated/game/shop/shop/shop.ecs.h"
#include "platform/engine/ImageCodec.h"
#include "screens/popups/OfferPopup.h"
#include "ui/popups/UIPopupLayer.h"
#include "ui/system/UIControlModule.h"
#include "ui/system/UIManager.h"

// The game started headless as ./play does, the offer popups opened over the
// main island, and their pictures read back.
namespace {

struct Rgb {
  int r, g, b;
};

Rgb Pixel(const std::string& file, int x, int y) {
  std::string error;
  engine::RgbaImage image;
  EXPECT_TRUE(engine::DecodeImageFile(std::filesystem::absolute(file).string(), image, error)) << error;
  if (image.width != 540 || image.height != 960) return {0, 0, 0};
  const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)) * 4;
  return {image.pixels[at], image.pixels[at + 1], image.pixels[at + 2]};
}

class OfferPopupsShot : public IslandGameTest {
 protected:
  // Past the tutorial, so no pointing hand stands over the popups.
  void PrepareData(const std::filesystem::path& dataDir) override {
    std::ofstream(dataDir / "prefs.json") << R"({"tutorial_disabled": 1})";
  }
  void SetUp() override {
    IslandGameTest::SetUp();
    SeenEverySpecialOffer();
  }
  // Unseen special offers pop up on their own while the island rests; marked
  // seen, they stay off the shots.
  void SeenEverySpecialOffer() {
    auto& seen = Contexts::sharedInstance().meta().stats().data.seenSpecialOffersPopups;
    for (const ConfigEntity* product : ShopExtensions::GetActiveProducts("special_offer"))
      if (std::find(seen.begin(), seen.end(), product->uniqueId().id) == seen.end())
        seen.push_back(product->uniqueId().id);
  }
  UIControlModule& Control() { return *UIManager::GetModule<UIControlModule>(); }
  void Live(const std::string& id) {
    MetaEntity* product = ShopExtensions::GetProductEntity(id);
    if (product == nullptr) {
      product = Contexts::sharedInstance().meta().CreateEntity();
      product->AddUniqueId(id);
    }
    product->isShopProduct(true);
    SeenEverySpecialOffer();
  }
};

TEST_F(OfferPopupsShot, TheGearUpOfferDrawsInItsThemeAndAPlainOneInTheDefaults) {
  OfferPopup::ShowOffer("dv_iap_gear_up_offer_2");
  Frames(40);
  auto* popup = dynamic_cast<OfferPopup*>(Control().popupLayer->Find("offer_popup"));
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(popup->viewModel);
  Screenshot("offer_popup_gear_up.png");
  // The theme's dark red at the box's foot, its light orange near the top.
  const Rgb foot = Pixel("offer_popup_gear_up.png", 60, 760);
  EXPECT_GT(foot.r, foot.g + 40);
  const Rgb top = Pixel("offer_popup_gear_up.png", 60, 300);
  EXPECT_GT(top.r, 180);
  EXPECT_GT(top.g, 110);

  popup->ClosePopup();
  Frames(30);
  OfferPopup::ShowOffer("dv_iap_df_event_spawn_boost");
  Frames(40);
  Screenshot("offer_popup_plain.png");
  const Rgb plain = Pixel("offer_popup_plain.png", 60, 760);
  EXPECT_GT(plain.r, 200) << "the default cream";
  EXPECT_GT(plain.g, 190);
  const Rgb noBar = Pixel("offer_popup_plain.png", 80, 215);
  EXPECT_GT(noBar.r, noBar.b) << "no empty blue title bar on an untitled offer";

  // A special offer's title, translated by the running game.
  dynamic_cast<OfferPopup*>(Control().popupLayer->Find("offer_popup"))->ClosePopup();
  Frames(30);
  OfferPopup::ShowOffer("starter_offer");
  Frames(40);
  popup = dynamic_cast<OfferPopup*>(Control().popupLayer->Find("offer_popup"));
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->Title(), "Welcome, islander!");
  Screenshot("offer_popup_starter.png");
  const Rgb bar = Pixel("offer_popup_starter.png", 80, 215);
  EXPECT_GT(bar.r, 200) << "the theme's gold title bar";
  EXPECT_LT(bar.b, 90);
}

TEST_F(OfferPopupsShot, TheOfferListsShowTheirRows) {
  Live("special_weekend_pack");
  Live("rotating_offer_1");
  Control().ShowPopup("special_offers_popup", {});
  Frames(40);
  auto* special = dynamic_cast<SpecialOffersPopup*>(Control().popupLayer->Find("special_offers_popup"));
  ASSERT_NE(special, nullptr);
  EXPECT_GE(special->PackCount(), 2u) << "the two made live, beside any the game already offers";
  Screenshot("special_offers_popup.png");
  Control().HidePopup("special_offers_popup");
  Frames(30);

  Control().ShowPopup("skin_packs_popup", {});
  Frames(40);
  auto* skins = dynamic_cast<SkinPacksPopup*>(Control().popupLayer->Find("skin_packs_popup"));
  ASSERT_NE(skins, nullptr);
  EXPECT_EQ(skins->PackCount(), 2u);
  Screenshot("skin_packs_popup.png");
}

}  // namespace
