/*
 * Covers the popup for a single offer and the two list popups, for special offers and skin packs.
 * Tests load offer configs, mark entities as live shop products where a list needs them, show a
 * popup, settle the UI and inspect its frame. Content built from an offer's prefab decides the
 * colours and title, and returns to a shared pool on closing. The list popups also write which
 * products were seen into the player's stats. Stats, live products and the record of shown popups
 * are shared state, so they are reset around each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/config/ConfigManager.h"
#include "ecs/Contexts.h"
#include "framework/utils/lists/ListController.h"
#include "framework/utils/pools/SceneObjectPool.h"
#include "game/shop/shop/ShopProductViewModel.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/core/views/views.ecs.h"
#include "generated/game/shop/shop/shop.ecs.h"
#include "generated/game/shop/special_offers/special_offers.ecs.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "screens/ScreensFixture.h"
#include "screens/popups/GenericPopup.h"
#include "screens/shop/OfferPopup.h"
#include "screens/shop/OfferPopupTheme.h"
#include "ui/registry/UIViews.h"

namespace {

// Offers over the game's own content templates: one themed with a title,
// one plain, two special offers and a skin pack live as shop products.
constexpr const char* kOfferPopupOffers = R"({
  "themed": {"ShopProductConfig": {"purchaseAmount": -1, "content": "", "trigger": "", "purchasableFuncScript": ""}, "Prefab": {"path": "Prefabs/Offers/SpecialOffer"},
             "SpecialOffer": {"banner": "", "popupId": "", "popupTitle": "Offer/weekend_pack_title"}},
  "untranslated": {"ShopProductConfig": {"purchaseAmount": -1, "content": "", "trigger": "", "purchasableFuncScript": ""}, "Prefab": {"path": "Prefabs/Offers/SpecialOffer"},
             "SpecialOffer": {"banner": "", "popupId": "", "popupTitle": "Plain words"}},
  "plain": {"ShopProductConfig": {"purchaseAmount": -1, "content": "", "trigger": "", "purchasableFuncScript": ""}, "Prefab": {"path": "Prefabs/Offers/PlainOffer"}},
  "first": {"Tag": {"tags": "special_offer"},
            "TimedShopProductConfig": {"duration": 60, "refreshCron": "", "endTimeEpoch": 0},
            "SpecialOffer": {"banner": "Prefabs/Offers/SpecialOfferBanner", "popupId": "", "popupTitle": ""}},
  "second": {"Tag": {"tags": "special_offer"},
             "TimedShopProductConfig": {"duration": 60, "refreshCron": "", "endTimeEpoch": 0},
             "SpecialOffer": {"banner": "Prefabs/Offers/SpecialOfferBanner", "popupId": "", "popupTitle": ""}},
  "weekend": {"ShopProductConfig": {"purchaseAmount": -1, "content": "", "trigger": "", "purchasableFuncScript": ""},
              "Tag": {"tags": "special_offer"}, "Prefab": {"path": "Prefabs/Offers/SpecialOffer"},
              "TimedShopProductConfig": {"duration": 60, "refreshCron": "", "endTimeEpoch": 0},
              "SpecialOffer": {"banner": "Prefabs/Offers/SpecialOfferBanner", "popupId": "", "popupTitle": ""}},
  "skin": {"Tag": {"tags": "skin_pack"}, "Prefab": {"path": "Prefabs/Offers/SkinPackRow"},
           "TimedShopProductConfig": {"duration": 60, "refreshCron": "", "endTimeEpoch": 0}}
})";

class OfferPopupTest : public ScreensTest {
 protected:
  // The stats component is set before any popup opens, since the list popups record what was seen
  // in it. Translations aren't loaded here, which is why the tests expect raw terms as text.
  void SetUp() override {
    ScreensTest::SetUp();
    contexts.Reset();
    contexts.meta().SetStats(StatsData{});
    ASSERT_TRUE(ConfigManager::LoadJsonData(kOfferPopupOffers));
  }
  // Hiding goes first and is settled, so popups can release their content while the product
  // entities still exist. The ids include the confirmation popup, which an aborted test could
  // leave open above its offer.
  void TearDown() override {
    for (const char* id : {"offer_popup", "generic_popup", "special_offers_popup", "skin_packs_popup"})
      control->HidePopup(id);
    Settle();
    UIViews::Popup::Offer.ClearShown();
    UIViews::Popup::Generic.ClearShown();
    contexts.Reset();
    ScreensTest::TearDown();
  }
  // Settling comes before the frame lookup so that opening has finished. With confirm set, a later
  // close request brings up the generic confirmation instead of closing the offer at once.
  OfferPopup* ShowOffer(const std::string& id, bool confirm = false) {
    UIViews::Popup::Offer.Show([&](OfferPopupProperties& p) {
      p.id = id;
      p.requireConfirmationBeforeClose = confirm;
    });
    Settle();
    return Frame<OfferPopup>("offer_popup");
  }
  // Makes a configured product available to the list popups. The id must match a config key,
  // because tags, banner and prefab come from the config and not from this entity.
  MetaEntity* Live(const std::string& id) {
    MetaEntity* product = contexts.meta().CreateEntity();
    product->AddUniqueId(id);
    product->isShopProduct(true);
    return product;
  }

  Contexts& contexts = Contexts::sharedInstance();
};

TEST_F(OfferPopupTest, DressesInTheContentsThemeOrItsDefaultsAndTitlesSpecialOffers) {
  // The expected title is compared with the popup's text, and its first character also tells
  // whether the title bar should be visible.
  struct Case {
    const char* id;
    bool themed;
    const char* title;
  };
  // The plain offer runs last, after two themed ones, so a colour or title carried over from an
  // earlier opening would fail its checks for the defaults.
  const Case cases[] = {
      {"themed", true, "Offer/weekend_pack_title"},  // no translations here: the term as stored
      {"untranslated", true, "Plain words"},
      {"plain", false, ""},
  };
  for (const Case& c : cases) {
    OfferPopup* popup = ShowOffer(c.id);
    ASSERT_NE(popup, nullptr) << c.id;
    ASSERT_TRUE(popup->viewModel) << c.id;
    auto* product = dynamic_cast<ShopProductViewModel*>(popup->viewModel.get());
    ASSERT_NE(product, nullptr);
    EXPECT_EQ(product->Id(), c.id);
    // The content must hang directly under the popup's container, not merely exist somewhere in
    // the scene.
    EXPECT_EQ(product->gameObject()->parent(), popup->container.get()) << c.id;
    const auto* theme = product->gameObject()->GetComponent<OfferPopupTheme>();
    EXPECT_EQ(theme != nullptr, c.themed) << c.id;
    // Expected colours come from the live theme component, or from the popup's defaults when the
    // content has none, so restyling a prefab doesn't break the test.
    const engine::Color one = theme ? theme->backgroundColor1 : popup->defaultBackgroundColor1;
    const engine::Color two = theme ? theme->backgroundColor2 : popup->defaultBackgroundColor2;
    const engine::Color title = theme ? theme->titleBGColor : popup->defaultTitleBGColor;
    EXPECT_EQ(popup->backgroundGradient->color1, one) << c.id;
    EXPECT_EQ(popup->backgroundGradient->color2, two) << c.id;
    EXPECT_EQ(popup->titleBg->color(), title) << c.id;
    EXPECT_EQ(popup->Title(), c.title);
    EXPECT_EQ(popup->titleBg->gameObject()->activeSelf(), *c.title != '\0') << "no empty title bar";

    // Taken while the content is in use and compared as a difference after closing. An absolute
    // count would depend on earlier cases, because the first two offers share one prefab path and
    // so one pool.
    const size_t idle = SceneObjectPool::Instance().IdleCount(ConfigManager::GetConfig(c.id)->prefab().path);
    popup->ClosePopup();
    Settle();
    EXPECT_FALSE(layer->IsActive("offer_popup")) << c.id;
    // The popup must drop its view model on closing, since the pooled object behind it may be
    // handed to another user.
    EXPECT_FALSE(popup->viewModel);
    EXPECT_EQ(SceneObjectPool::Instance().IdleCount(ConfigManager::GetConfig(c.id)->prefab().path), idle + 1)
        << "the content goes back to its pool";
  }
}

TEST_F(OfferPopupTest, AnOfferWithoutContentStillOpensAndSaysWhy) {
  // No config entry has this id. The popup must still open with default colours, log the reason
  // and close normally, so the player isn't stuck with it.
  OfferPopup* popup = ShowOffer("missing");
  ASSERT_NE(popup, nullptr);
  EXPECT_FALSE(popup->viewModel);
  EXPECT_EQ(popup->backgroundGradient->color1, popup->defaultBackgroundColor1);
  EXPECT_TRUE(log.Contains("Offer popup: no content template for offer \"missing\""));
  popup->ClosePopup();
  Settle();
  EXPECT_FALSE(layer->IsActive("offer_popup"));
}

TEST_F(OfferPopupTest, ARequiredConfirmationsBackKeepsTheOfferAndContinueClosesBoth) {
  OfferPopup* popup = ShowOffer("plain", true);
  ASSERT_NE(popup, nullptr);
  // Back has to be tried first: it leaves the offer open, and the second pass closes that same
  // popup again and gets a new confirmation. Continue ends the offer, so nothing could follow it.
  for (const bool leave : {false, true}) {
    popup->ClosePopup();
    Settle();
    GenericPopup* confirmation = Frame<GenericPopup>("generic_popup");
    ASSERT_NE(confirmation, nullptr);
    ASSERT_TRUE(layer->IsActive("generic_popup"));
    EXPECT_EQ(confirmation->titleText->text(), "UI/offer_confirmation/title");
    ASSERT_EQ(confirmation->list->Length(), 2u);
    // The buttons have a fixed order, with back at index 0 and continue at index 1. The text check
    // below confirms the choice before it is pressed.
    const size_t button = leave ? 1 : 0;
    EXPECT_EQ(confirmation->list->Item(button).SceneObject()->GetComponentInChildren<ui::Text>(true)->text(),
              leave ? "UI/offer_confirmation/continue" : "UI/offer_confirmation/back");
    confirmation->list->Item(button).SceneObject()->GetComponent<ui::Button>()->Press();
    Settle();
    EXPECT_FALSE(layer->IsActive("generic_popup"));
    EXPECT_EQ(layer->IsActive("offer_popup"), !leave) << (leave ? "continue" : "back");
  }
}

TEST_F(OfferPopupTest, SpecialOffersListsLiveOffersAndOpenDailyOffersMarksThemSeenAndClosesWhenEmpty) {
  MetaEntity* first = Live("first");
  MetaEntity* second = Live("second");
  // The numbers are purchases left. The offer with 1 is listed and the one with 0 is not, so the
  // two live products plus one daily offer make 3 packs.
  contexts.meta().SetDailyIAPOffers(OrderedMap<std::string, int32_t>{{"daily_open", 1}, {"daily_done", 0}});
  control->ShowPopup("special_offers_popup", {});
  Settle();
  auto* popup = Frame<SpecialOffersPopup>("special_offers_popup");
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->PackCount(), 3u) << "two offers and the daily offer with purchases left";
  // Only the two shop products are recorded as seen; the daily offer counts as a pack but adds no
  // id.
  EXPECT_EQ(contexts.meta().stats().data.seenSpecialOffers, (std::vector<std::string>{"first", "second"}));

  // The listeners' calls as the event systems make them.
  contexts.meta().ReplaceDailyIAPOffers(OrderedMap<std::string, int32_t>{{"daily_open", 0}});
  popup->OnAnyDailyIAPOffers(nullptr, contexts.meta().dailyIAPOffers().offers);
  EXPECT_EQ(popup->PackCount(), 2u);
  // The flag is cleared before the handler runs, as it would be in a real removal, so a list
  // rebuilt from live products no longer finds this one. The count goes from 2 to 1 here, and
  // losing the second product closes the popup.
  first->isShopProduct(false);
  popup->OnAnyShopProductRemoved(first);
  EXPECT_EQ(popup->PackCount(), 1u);
  EXPECT_TRUE(layer->IsActive("special_offers_popup"));
  second->isShopProduct(false);
  popup->OnAnyShopProductRemoved(second);
  Settle();
  EXPECT_FALSE(layer->IsActive("special_offers_popup")) << "its last offer went";
  EXPECT_EQ(contexts.meta().stats().data.seenSpecialOffers.size(), 2u) << "each marked once";
}

TEST_F(OfferPopupTest, TappingAnOffersBannerOpensThatOffer) {
  // This product has both a banner for its row in the list and a prefab for its own popup. The
  // products used in the previous test have no prefab entry, so their banners would have no
  // content to open.
  Live("weekend");
  control->ShowPopup("special_offers_popup", {});
  Settle();
  auto* list = Frame<SpecialOffersPopup>("special_offers_popup");
  ASSERT_NE(list, nullptr);
  std::vector<ShopProductViewModel*> rows;
  // Searching for view models under the list gives the rows themselves, and exactly one is
  // expected because one product is live.
  list->gameObject()->GetComponentsInChildren<ShopProductViewModel>(rows);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0]->Id(), "weekend");
  auto* banner = rows[0]->gameObject()->GetComponent<ui::Button>();
  ASSERT_NE(banner, nullptr) << "the whole row is the way to its offer";
  banner->Press();
  Settle();
  auto* popup = Frame<OfferPopup>("offer_popup");
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(layer->IsActive("offer_popup"));
  // The offer popup builds its own view model, so the id is checked again there to prove that the
  // tap passed on the right offer.
  auto* shown = dynamic_cast<ShopProductViewModel*>(popup->viewModel.get());
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->Id(), "weekend");
}

TEST_F(OfferPopupTest, SkinPacksListTheirOwnTemplateAndMarkThemSeen) {
  Live("skin");
  // A live special offer is added as a decoy. The count of 1 shows that the list filters by tag,
  // and the empty special offer record below shows that the two seen lists are kept apart.
  Live("first");
  control->ShowPopup("skin_packs_popup", {});
  Settle();
  auto* popup = Frame<SkinPacksPopup>("skin_packs_popup");
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(popup->PackCount(), 1u);
  EXPECT_EQ(contexts.meta().stats().data.seenSkinPacks, std::vector<std::string>{"skin"});
  EXPECT_TRUE(contexts.meta().stats().data.seenSpecialOffers.empty());
}

}  // namespace
