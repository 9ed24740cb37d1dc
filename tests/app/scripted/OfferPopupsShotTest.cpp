/*
 * Drives the shop's offer popups one after another and judges them by their own state and by the
 * colours of saved screenshots. Each step names or creates an offer, shows its popup, runs 40
 * frames so it can settle, then looks the popup up in the popup layer and samples the 540 by 960
 * picture. Before another popup opens, the last one is closed and 30 frames pass, so that one
 * picture does not hold two popups. The fixture keeps tutorial and unasked special offers out of
 * the way, and fixed pixel positions rely on that.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "app/scripted/IslandGameFixture.h"
#include "app/scripted/OfferTestProducts.h"
#include "ecs/Contexts.h"
#include "game/shop/shop/ShopExtensions.h"
#include "generated/ConfigEntity.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/config/config.ecs.h"
#include "generated/game/shop/chain_offers/chain_offers.ecs.h"
#include "generated/game/shop/flash_offers/flash_offers.ecs.h"
#include "generated/game/shop/pirate_offers/pirate_offers.ecs.h"
#include "generated/game/shop/shop/shop.ecs.h"
#include "platform/engine/ImageCodec.h"
#include "platform/entities/EntityHandle.h"
#include "screens/shop/AirdropPopup.h"
#include "screens/shop/ChainOffersPopup.h"
#include "screens/shop/FlashOfferPopup.h"
#include "screens/shop/OfferPopup.h"
#include "screens/shop/PirateOfferPopup.h"
#include "ui/popups/UIPopupLayer.h"
#include "ui/registry/UIViews.h"
#include "ui/system/UIControlModule.h"
#include "ui/system/UIManager.h"

// The game started headless as ./play does, the offer popups opened over the
// main island in turn, and their pictures read back.
namespace {

struct Rgb {
  int r, g, b;
};

// Reads the saved file again on each call. A picture that fails to decode or has another size
// gives black, which cannot pass the lower bounds the tests put on red.
Rgb Pixel(const std::string& file, int x, int y) {
  std::string error;
  engine::RgbaImage image;
  EXPECT_TRUE(engine::DecodeImageFile(std::filesystem::absolute(file).string(), image, error)) << error;
  if (image.width != 540 || image.height != 960) return {0, 0, 0};
  // Rows lie one after another at four bytes a pixel: (60, 760) starts at (760 * 540 + 60) * 4 =
  // 1641840. The callers keep x and y inside the picture, as nothing here checks them.
  const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)) * 4;
  return {image.pixels[at], image.pixels[at + 1], image.pixels[at + 2]};
}

// How many pixels of the box lie within `tolerance` of the colour.
int Count(const engine::RgbaImage& image, int r, int g, int b, int tolerance, int x0, int y0, int x1, int y1) {
  int n = 0;
  // The box is half open: x1 and y1 are left out, so 40, 200, 500, 800 covers 460 * 600 = 276000
  // pixels. It must lie inside the image, because the index is not checked.
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)) * 4;
      // Each channel has to match by itself. With tolerance 12, a red of 0xf3 (243) accepts 231 to
      // 255.
      if (std::abs(image.pixels[at] - r) <= tolerance && std::abs(image.pixels[at + 1] - g) <= tolerance &&
          std::abs(image.pixels[at + 2] - b) <= tolerance)
        ++n;
    }
  return n;
}

class OfferPopupsShot : public IslandGameTest {
 protected:
  // Past the tutorial, so no pointing hand stands over the popups.
  void PrepareData(const std::filesystem::path& dataDir) override {
    // The temporary stream closes at the end of the statement, so the file is complete when the
    // hook returns.
    std::ofstream(dataDir / "prefs.json") << R"({"tutorial_disabled": 1})";
  }
  void SetUp() override {
    // The base class goes first, since marking offers seen needs the game's contexts and its
    // active products.
    IslandGameTest::SetUp();
    SeenEverySpecialOffer();
  }
  // Marked seen, the special offers stay off the shots.
  void SeenEverySpecialOffer() { offer_test::SeeEverySpecialOffer(); }
  UIControlModule& Control() { return *UIManager::GetModule<UIControlModule>(); }
  // Gives null when the control module is absent, so a test can assert on it; Control()
  // dereferences the module at once and needs it present.
  UIPopupLayer* Layer() {
    auto* control = UIManager::GetModule<UIControlModule>();
    return control != nullptr ? control->popupLayer.get() : nullptr;
  }
  // A product just made live may be a special offer not yet marked seen, so the marking is
  // repeated after each one.
  void Live(const std::string& id) {
    offer_test::Live(id);
    SeenEverySpecialOffer();
  }
};

TEST_F(OfferPopupsShot, TheGearUpOfferDrawsInItsThemeAndAPlainOneInTheDefaults) {
  OfferPopup::ShowOffer("dv_iap_gear_up_offer_2");
  Frames(40);
  // The cast gives null both for a missing popup and for one of another class, so the assertion
  // below covers the two cases.
  auto* popup = dynamic_cast<OfferPopup*>(Control().popupLayer->Find("offer_popup"));
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(popup->viewModel);
  Screenshot("offer_popup_gear_up.png");
  // The theme's dark red at the box's foot, its light orange near the top.
  const Rgb foot = Pixel("offer_popup_gear_up.png", 60, 760);
  // A margin of 40 tells a real red from a neutral tone: 150 against 100 passes, 240 against 230
  // does not.
  EXPECT_GT(foot.r, foot.g + 40);
  const Rgb top = Pixel("offer_popup_gear_up.png", 60, 300);
  EXPECT_GT(top.r, 180);
  EXPECT_GT(top.g, 110);

  // The next offer opens under the same id, offer_popup, so this one has to be gone before the
  // lookup and the picture mean anything.
  popup->ClosePopup();
  Frames(30);
  OfferPopup::ShowOffer("dv_iap_df_event_spawn_boost");
  Frames(40);
  Screenshot("offer_popup_plain.png");
  const Rgb plain = Pixel("offer_popup_plain.png", 60, 760);
  EXPECT_GT(plain.r, 200) << "the default cream";
  EXPECT_GT(plain.g, 190);
  // The same point, (80, 215), is sampled on the titled starter offer below, so the two checks
  // together show that the bar follows the title.
  const Rgb noBar = Pixel("offer_popup_plain.png", 80, 215);
  EXPECT_GT(noBar.r, noBar.b) << "no empty blue title bar on an untitled offer";

  // A special offer's title, translated by the running game.
  dynamic_cast<OfferPopup*>(Control().popupLayer->Find("offer_popup"))->ClosePopup();
  Frames(30);
  OfferPopup::ShowOffer("starter_offer");
  Frames(40);
  // Looked up again, because the pointer from the first offer was taken before two popups were
  // closed.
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
  // An exact count, unlike the special offers above: this list is shown as the game fills it, with
  // nothing made live for it here.
  EXPECT_EQ(skins->PackCount(), 2u);
  Screenshot("skin_packs_popup.png");
}

TEST_F(OfferPopupsShot, ThePirateChainFlashAndAirdropOffersDrawOverTheIsland) {
  UIPopupLayer* layer = Layer();
  ASSERT_NE(layer, nullptr);
  MetaContext& meta = Contexts::sharedInstance().meta();

  const DateTime now = ShopExtensions::UtcNow();
  // An offer the game already started with is removed, so the popup shows the product and end time
  // set here.
  if (meta.hasPirateOffer()) meta.RemovePirateOffer();
  meta.SetPirateOffer("dv_iap_pirate_offer_welcome", now.AddSeconds(20 * 3600.0));
  UIViews::Popup::PirateOffer.Show();
  Frames(40);
  auto* pirate = dynamic_cast<PirateOfferPopup*>(layer->Find("pirate_offer_popup"));
  ASSERT_NE(pirate, nullptr);
  ASSERT_TRUE(pirate->IsActive());
  // The offer ends 20 hours after `now`, and the frames run since then have used a little of it,
  // so the time left rounds down to 19h 59min.
  EXPECT_EQ(pirate->RemainingTime(), "19h 59min");
  const engine::RgbaImage pirateShot = ShotImage("pirate_offer_popup_over_island.png");
  // The box holds 276000 pixels, so the bound asks for about 7 percent of it in cream and leaves
  // room for goods and text.
  EXPECT_GT(Count(pirateShot, 0xf3, 0xe7, 0xc8, 12, 40, 200, 500, 800), 20000) << "the offer's cream card";
  EXPECT_GT(Count(pirateShot, 0x3b, 0x2a, 0x1a, 12, 40, 150, 500, 800), 800) << "the normal offer's dark border";
  UIViews::Popup::PirateOffer.Hide();
  Frames(30);

  MetaEntity* chain = meta.CreateEntity();
  chain->AddUniqueId("chain_straight_1");
  chain->AddChainOffers("straight", -1, now, now.AddSeconds(5 * 86400.0), 0, 0);
  // The popup finds its chain by this id, which must equal the unique id given to the entity
  // above.
  UIViews::Popup::ChainOffers.Show([](ChainOffersPopupProperties& p) { p.id = "chain_straight_1"; });
  Frames(40);
  auto* chainPopup = dynamic_cast<ChainOffersPopup*>(layer->Find("chain_offers_popup"));
  ASSERT_NE(chainPopup, nullptr);
  ASSERT_TRUE(chainPopup->IsActive());
  EXPECT_EQ(chainPopup->Rows().size(), 9u);
  const engine::RgbaImage chainShot = ShotImage("chain_offers_popup_over_island.png");
  ASSERT_EQ(chainShot.width, 540);
  // The week's light blue box, its dark blue header, the open first step's
  // cream card and the eight locked ones dimmed.
  EXPECT_GT(Count(chainShot, 0x4f, 0xa3, 0xe0, 10, 40, 200, 500, 800), 15000);
  EXPECT_GT(Count(chainShot, 0x1f, 0x4e, 0x79, 10, 40, 330, 500, 420), 10000);
  // The first step's box is 100 by 100, so over 4000 of its 10000 pixels must be plain cream. The
  // next check counts the same colour over 250 * 370 = 92500 pixels of locked steps and allows
  // fewer than 500, which a single undimmed card would be likely to exceed.
  EXPECT_GT(Count(chainShot, 0xf7, 0xec, 0xd2, 10, 80, 435, 180, 535), 4000) << "the first step";
  EXPECT_LT(Count(chainShot, 0xf7, 0xec, 0xd2, 10, 215, 430, 465, 800), 500) << "the locked steps";
  UIViews::Popup::ChainOffers.Hide();
  Frames(30);

  MetaEntity* flash = meta.CreateEntity();
  flash->AddFlashOffer("rotating_offer_1");
  // The flash popup takes the entity itself through a handle, where the chain popup takes an id.
  UIViews::Popup::FlashOffer.Show(
      [flash](FlashOfferPopupProperties& p) { p.entity = entities::EntityHandle<MetaEntity>(flash); });
  Frames(40);
  ASSERT_TRUE(layer->IsActive("flash_offer_popup"));
  const engine::RgbaImage flashShot = ShotImage("flash_offer_popup_over_island.png");
  EXPECT_GT(Count(flashShot, 0xf3, 0xe7, 0xc8, 12, 40, 200, 500, 800), 20000) << "the offer's cream card";
  UIViews::Popup::FlashOffer.Hide();
  Frames(30);

  // The game's own airdrop timer, moved into a running occurrence.
  if (meta.hasAirdropTimer())
    meta.ReplaceAirdropTimer(AirdropState::OccurenceStarted, AirdropState::OccurenceStarted, now, now.AddSeconds(1800),
                             4, std::nullopt);
  else
    meta.SetAirdropTimer(AirdropState::OccurenceStarted, AirdropState::OccurenceStarted, now, now.AddSeconds(1800), 4,
                         std::nullopt);
  UIViews::Popup::Airdrop.Show();
  Frames(40);
  auto* airdrop = dynamic_cast<AirdropPopup*>(layer->Find("airdrop_popup"));
  ASSERT_NE(airdrop, nullptr);
  ASSERT_TRUE(airdrop->IsActive());
  // A prefix test: rfind from position 0 returns 0 only if the text starts with these words. The
  // 1800 seconds have begun to run, so 29 minutes show, and whatever follows them is left open.
  EXPECT_EQ(airdrop->RemainingTime().rfind("Restarting in 29min", 0), 0u) << airdrop->RemainingTime();
  const engine::RgbaImage airdropShot = ShotImage("airdrop_popup_over_island.png");
  EXPECT_GT(Count(airdropShot, 0xf3, 0xe7, 0xc8, 12, 40, 200, 500, 800), 20000) << "the airdrop's cream box";
  // The pack colour's blue, 0x9f, accepts 147 to 171 and the cream's, 0xc8, accepts 188 to 212, so
  // no pixel counts for both checks.
  EXPECT_GT(Count(airdropShot, 0xe4, 0xcf, 0x9f, 12, 40, 200, 500, 800), 2 * 20000) << "two packs";
}

}  // namespace
