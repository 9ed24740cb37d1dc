/*
 * Exercises the energy popup's model, which turns a purchase or a watched advert into an AddEnergy
 * request entity, and the system that refills the advert chances. No system here consumes the
 * requests, so their count only grows within a test and shows exactly which call made one.
 * Purchases branch on the diamonds held and on the stats flag that turns the confirmation off. The
 * advert tests set the chance component on the energy entity and then run the system or the frames
 * themselves.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/ServicesTestFixture.h"
#include "core/config/ConfigManager.h"
#include "ecs/Contexts.h"
#include "framework/services/AppServices.h"
#include "framework/services/GameServices.h"
#include "game/shop/shop/ShopConfirmationPopupProperties.h"
#include "game/shop/shop/ShopPopupProperties.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/MetaMatcher.h"
#include "generated/core/energy/energy.ecs.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/entities/Group.h"
#include "screens/energy/RefreshEnergyAdChancesSystem.h"
#include "screens/hud/EnergyViewModel.h"
#include "support/Currencies.h"
#include "ui/registry/UIViews.h"

namespace {

class EnergyViewModelTest : public testing_support::ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    // These numbers return in the tests: a refill gives 10 energy for 5 diamonds, an advert gives
    // 4, and a reset gives 3 chances.
    ConfigManager::LoadJsonData(R"({"energy_config": {"EnergyConfig": {
        "paidEnergyCost": 5, "paidEnergyCurrency": "diamond", "paidEnergyAmount": 10,
        "adEnergyChances": 3, "adEnergyAmount": 4, "adEnergyChanceResetCronStr": "0 0 * * *"}}})");
    energy = testing_support::MakeCurrency(contexts(), "energy", 2);
    // Exactly the price of one refill, so losing a single diamond is enough to send a purchase to
    // the shop.
    diamonds = testing_support::MakeCurrency(contexts(), "diamond", 5);
    // The popup views are static and remember what they showed, so the record is emptied on both
    // sides of a test.
    UIViews::Popup::Shop.ClearShown();
    UIViews::Popup::ShopConfirmation.ClearShown();
  }
  void TearDown() override {
    UIViews::Popup::Shop.ClearShown();
    UIViews::Popup::ShopConfirmation.ClearShown();
    // The reverse of the order in which the timer test initializes them, with the contexts reset
    // last. This also runs after the tests that never initialize the services.
    GameServices::Destroy();
    AppServices::Destroy();
    Contexts::sharedInstance().Reset();
    ServicesTest::TearDown();
  }
  static Contexts& contexts() { return Contexts::sharedInstance(); }
  DateTime Now() const { return DateTime::FromUnixSeconds(kStartClock); }
  size_t Requests() { return contexts().meta().GetGroup(MetaMatcher::AddEnergy()).count(); }
  EnergyViewModel* Model() {
    auto* model = engine::GameObject::Create("Energy")->AddComponent<EnergyViewModel>();
    model->Initialize(BindingValue());
    return model;
  }
  // Replaces the whole stats component, so its other fields go back to their defaults.
  void Stats(bool disableConfirmation) {
    StatsData stats;
    stats.disableConfirmationPopup = disableConfirmation;
    contexts().meta().ReplaceStats(stats);
  }

  MetaEntity* energy = nullptr;
  MetaEntity* diamonds = nullptr;
};

TEST_F(EnergyViewModelTest, APurchaseRefillsAtOnceConfirmsFirstOrOpensTheShop) {
  EnergyViewModel* model = Model();
  EXPECT_EQ(model->PaidEnergyAmount(), 10);
  EXPECT_EQ(model->AdEnergyAmount(), 4);

  Stats(true);
  model->Purchase();
  EXPECT_EQ(Requests(), 1u);
  EXPECT_TRUE(UIViews::Popup::ShopConfirmation.Shown().empty());
  std::vector<MetaEntity*> requests;
  const AddEnergyComponent& request =
      contexts().meta().GetGroup(MetaMatcher::AddEnergy()).GetEntities(requests)[0]->addEnergy();
  EXPECT_EQ(request.amount, 10);
  EXPECT_EQ(request.cost, 5);
  EXPECT_EQ(request.costCurrency, "diamond");

  // The first request has not been carried out, so the 5 diamonds are still there and this
  // purchase can be afforded too.
  Stats(false);
  model->Purchase();
  ASSERT_EQ(UIViews::Popup::ShopConfirmation.Shown().size(), 1u);
  const ShopConfirmationPopupProperties& asked = UIViews::Popup::ShopConfirmation.Shown().back();
  EXPECT_EQ(asked.costCurrency, "diamond");
  EXPECT_EQ(asked.costAmount, 5);
  ASSERT_EQ(asked.rewards.size(), 1u);
  EXPECT_EQ(asked.rewards[0].first, "energy");
  EXPECT_EQ(asked.rewards[0].second->amount, 10);
  EXPECT_EQ(Requests(), 1u) << "nothing is bought before the confirmation";
  // Calls the callback handed to the popup, which is what finally makes the request.
  asked.purchase();
  EXPECT_EQ(Requests(), 2u);

  // 4 diamonds do not cover the cost of 5, so the shop opens and no request is made.
  diamonds->ReplaceCurrency(4);
  model->Purchase();
  EXPECT_EQ(Requests(), 2u);
  ASSERT_EQ(UIViews::Popup::Shop.Shown().size(), 1u);
  EXPECT_EQ(UIViews::Popup::Shop.Shown().back().source, "energy");

  // An advert needs no diamonds: the request comes although the purchase before it could not be
  // paid.
  model->WatchedAd();
  ASSERT_EQ(Requests(), 3u);
  model->Destroy();
}

TEST_F(EnergyViewModelTest, AdvertChancesComeBackOnlyThroughTheFlagAfterTheResetDate) {
  RefreshEnergyAdChancesSystem refresh(contexts());
  struct Case {
    const char* name;
    double resetInSeconds;
    int expectedChances;
  };
  const Case cases[] = {{"before the reset date", 3600, 0}, {"after it", -1, 3}};
  for (const Case& c : cases) {
    energy->ReplaceEnergyAdChance(Now().AddSeconds(c.resetInSeconds), 0);
    // Run without the flag first, so that in the second case a date already past is shown not to
    // refill by itself.
    refresh.Execute();
    EXPECT_EQ(energy->energyAdChance().adChances, 0) << c.name << ": no flag, no refill";
    energy->isRefreshEnergyAdChances(true);
    refresh.Execute();
    EXPECT_EQ(energy->energyAdChance().adChances, c.expectedChances) << c.name;
    // The flag is used up even when the date refuses the refill, so a later attempt has to set it
    // again.
    EXPECT_FALSE(energy->isRefreshEnergyAdChances()) << c.name;
  }
  // Refilled: the next reset is the schedule's next midnight.
  EXPECT_EQ(*energy->energyAdChance().resetDate, DateTime::FromUnixSeconds(kStartClock + 86400));
  refresh.Deactivate();
}

TEST_F(EnergyViewModelTest, TheAdvertTimerRefreshesOnEverySixtiethFrame) {
  AppServices::Initialize();
  GameServices::Initialize();  // the timer's unit names
  // Added before the model is made, so that it finds the date and the 0 chances when it
  // initializes.
  energy->AddEnergyAdChance(Now().AddSeconds(90), 0);
  EnergyViewModel* model = Model();
  EXPECT_FALSE(model->HasAdChance());
  std::set<int64_t> changedAt;
  std::string last = model->AdTimer();
  EXPECT_FALSE(last.empty());
  // Any 150 frames in a row hold at least two multiples of 60, wherever the global frame count
  // stands when the loop begins.
  for (int i = 0; i < 150; ++i) {
    RunFrames(1);
    if (model->AdTimer() != last) changedAt.insert(engine::GetTime().frameCount);
    last = model->AdTimer();
  }
  // Without this the loop below would pass on an empty set.
  ASSERT_FALSE(changedAt.empty());
  for (int64_t frame : changedAt) EXPECT_EQ(frame % 60, 0) << frame;
  // The entity still holds 0 chances, so the 2 shown can only come from the callback's argument.
  model->OnEnergyAdChance(energy, energy->energyAdChance().resetDate, 2);
  EXPECT_TRUE(model->HasAdChance());
  EXPECT_EQ(model->AdChances(), 2);
  model->Destroy();
}

}  // namespace
