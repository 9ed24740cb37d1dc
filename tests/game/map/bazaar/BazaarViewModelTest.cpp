/*
 * Checks the models of the bazaar popup and of a single offer against a building whose offers the
 * tests set directly, without the systems that normally roll them. SetOffers changes the
 * component, and executing the event systems passes the change on to the models, so a model shows
 * a new state only after that call. The main thread is the mystery reward: hidden until every
 * offer is bought, claimable once, and mirrored by a flag in the stats.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/config/ConfigManager.h"
#include "core/currencies/CurrencyExtensions.h"
#include "core/rewards/RewardScriptFunctions.h"
#include "ecs/Contexts.h"
#include "framework/script/VelkScript.h"
#include "game/map/bazaar/BazaarViewModel.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/MetaEventSystems.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/game/map/bazaar/bazaar.ecs.h"
#include "platform/engine/GameObject.h"
#include "support/Currencies.h"
#include "support/EngineFixture.h"
#include "ui/popups/RewardPopupProperties.h"
#include "ui/registry/UIViews.h"

namespace {

// With a single mystery reward the pick is certain, so the tests can expect exactly 40 gold.
constexpr const char* kBazaarViewModelConfig = R"json({
  "bazaar": {"BazaarConfig": {"products": {},
    "mysteryRewards": ["#AddCurrency(\"currency\":\"gold\",\"amount\":40)"]}}
})json";

using Offer = BazaarMapBuildingComponent_Data;

class BazaarPopupModel : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    contexts.Reset();
    VelkScript::AddFunction<AddCurrencyVelkScriptFunction>("AddCurrency");
    ConfigManager::LoadJsonData(kBazaarViewModelConfig);
    testing_support::MakeCurrency(contexts, "gold", 0);
    // The models keep the unlocked flag in the stats, so that component has to be there before one
    // is initialized.
    meta().SetStats(StatsData{});
    engine::GameObject* popup = engine::GameObject::Create("Bazaar");
    popup->SetActive(false);
    vm = popup->AddComponent<BazaarViewModel>();
    // Mode None leaves initialization to each test, which can set its offers first.
    vm->initializationMode = ViewModelInitializationMode::None;
  }
  void TearDown() override {
    // The model goes first, while the entities it listens to still exist.
    vm->Destroy();
    UIViews::Popup::Reward.ClearShown();
    contexts.Reset();
    EngineTest::TearDown();
  }
  MetaContext& meta() { return contexts.meta(); }
  // Creates `total` equal offers of 10 gold, of which the first `bought` count as purchased. Each
  // call also sets the mystery reward back to unclaimed.
  void SetOffers(int total, int bought) {
    std::vector<Offer> offers(static_cast<size_t>(total));
    for (int i = 0; i < total; ++i) {
      offers[static_cast<size_t>(i)].id = "gold";
      offers[static_cast<size_t>(i)].amount = 10;
      offers[static_cast<size_t>(i)].isPurchased = i < bought;
    }
    const DateTime reset = DateTime::FromUnixSeconds(1767312000);
    // Set is for the first call, when there is no building yet; later calls have to replace the
    // existing one.
    if (meta().hasBazaarMapBuilding())
      meta().ReplaceBazaarMapBuilding(reset, offers, 0, false);
    else
      meta().SetBazaarMapBuilding(reset, offers, 0, false);
  }
  bool Unlocked() { return meta().stats().data.isMysteryRewardUnlocked; }

  Contexts& contexts = Contexts::sharedInstance();
  BazaarViewModel* vm = nullptr;
};

TEST_F(BazaarPopupModel, BuyingEveryOfferShowsTheMysteryRewardAndClaimingItClearsTheFlag) {
  MetaEventSystems events(contexts);
  SetOffers(4, 3);
  vm->Initialize(BindingValue{});
  // Products holds the indices of the offers, and each offer's own model finds its data through
  // such an index.
  EXPECT_EQ(vm->Products(), (std::vector<int32_t>{0, 1, 2, 3}));
  EXPECT_EQ(vm->PurchasedProductAmount(), 3);
  EXPECT_FALSE(vm->IsMysteryRewardVisible());
  EXPECT_FALSE(Unlocked());
  EXPECT_EQ(vm->MysteryReward().first, "gold") << "previewed, not granted";
  EXPECT_DOUBLE_EQ(CurrencyExtensions::GetCurrency(meta(), "gold"), 0);
  // A claim while the reward is hidden must do nothing, since the method itself is the guard and
  // not just the hidden button.
  vm->ClaimMysteryReward();
  EXPECT_DOUBLE_EQ(CurrencyExtensions::GetCurrency(meta(), "gold"), 0) << "hidden: nothing to claim";

  SetOffers(4, 4);
  // This brings the fourth purchase to the model, which then shows the reward and sets the flag in
  // the stats.
  events.Execute();
  EXPECT_TRUE(vm->IsMysteryRewardVisible());
  EXPECT_TRUE(Unlocked());
  vm->ClaimMysteryReward();
  // The claim marks the building as claimed, and the model hides the reward on hearing of that
  // change.
  events.Execute();
  EXPECT_DOUBLE_EQ(CurrencyExtensions::GetCurrency(meta(), "gold"), 40);
  EXPECT_TRUE(meta().bazaarMapBuilding().isMysteryRewardClaimed);
  EXPECT_FALSE(vm->IsMysteryRewardVisible());
  EXPECT_FALSE(Unlocked());
  ASSERT_EQ(UIViews::Popup::Reward.Shown().size(), 1u);
  EXPECT_EQ(UIViews::Popup::Reward.Shown().back().chestVisual, "secret_gift");
  vm->ClaimMysteryReward();
  EXPECT_DOUBLE_EQ(CurrencyExtensions::GetCurrency(meta(), "gold"), 40) << "claimed once";
}

// No offers means 0 of 0 bought, which counts as everything bought. Initialize alone reaches this
// state, without an event.
TEST_F(BazaarPopupModel, WithNoOffersTheMysteryRewardIsVisibleAtOnce) {
  SetOffers(0, 0);
  vm->Initialize(BindingValue{});
  EXPECT_TRUE(vm->IsMysteryRewardVisible());
  EXPECT_TRUE(Unlocked());
}

TEST_F(BazaarPopupModel, AnOfferCellFollowsItsPurchase) {
  MetaEventSystems events(contexts);
  SetOffers(2, 0);
  engine::GameObject* cell = engine::GameObject::Create("Offer");
  auto* offer = cell->AddComponent<BazaarProductViewModel>();
  offer->initializationMode = ViewModelInitializationMode::None;
  // The binding value is the offer's index, so this cell stands for the second offer.
  offer->Initialize(BindingValue(int32_t{1}));
  EXPECT_EQ(offer->Reward().first, "gold");
  EXPECT_FALSE(offer->IsPurchased());
  // Both offers are bought here; with only one, it would be the first, and the cell at index 1
  // would stay unchanged.
  SetOffers(2, 2);
  events.Execute();
  EXPECT_TRUE(offer->IsPurchased());
  // The fixture destroys only its own popup model, so the test removes this one before the
  // contexts are reset.
  offer->Destroy();
}

}  // namespace
