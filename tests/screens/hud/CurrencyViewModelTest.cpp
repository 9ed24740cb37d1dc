/*
 * Drives the counter's view model against currency entities made by hand in the shared contexts.
 * Configuration and entity come first, then a counter bound to the currency's id, then paused
 * flying objects whose amounts the counter holds back until they land or are cancelled. No event
 * system runs here, so a test that changes an entity also calls the matching listener method
 * itself. Each test destroys its counter at the end, before the teardown resets the contexts it
 * listens to.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/config/ConfigManager.h"
#include "ecs/Contexts.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "platform/engine/GameObject.h"
#include "screens/hud/CurrencyViewModel.h"
#include "ui/UISceneFixture.h"
#include "ui/flying/CurrencyFlyingObjectData.h"
#include "ui/flying/FlyingObjectModule.h"
#include "ui/system/UIManager.h"

namespace {

class CurrencyViewModelTest : public UISceneTest {
 protected:
  void TearDown() override {
    Contexts::sharedInstance().Reset();
    UISceneTest::TearDown();
  }

  // A currency of `id` flying as "Templates/Flying_gold", held at `amount`.
  MetaEntity* Currency(const std::string& id, double amount, const std::string& extra = "") {
    // `extra` is spliced in behind CurrencyConfig, inside the same object, so it has to start with
    // a comma, as the recharge test's does. `id` goes into the JSON unescaped.
    ConfigManager::LoadJsonData(
        R"({")" + id + R"(": {"CurrencyConfig": {"floatingImageAsset": "Templates/Flying_gold"})" + extra + "}}");
    MetaEntity* entity = Contexts::sharedInstance().meta().CreateEntity();
    entity->AddUniqueId(id);
    entity->AddCurrency(amount);
    return entity;
  }

  CurrencyViewModel* Counter(const std::string& id) {
    auto* model = engine::GameObject::Create("Counter")->AddComponent<CurrencyViewModel>();
    model->Initialize(BindingValue(id));
    return model;
  }

  // Made paused, so the amount stays in flight for as long as a test needs, until it resumes or
  // cancels the record it gets back.
  std::shared_ptr<CurrencyFlyingObjectData> Fly(const std::string& currency, float amount) {
    auto record = std::make_shared<CurrencyFlyingObjectData>("Templates/Flying_gold");
    record->currencyId = currency;
    record->currencyAmount = amount;
    UIManager::GetModule<FlyingObjectModule>()->CreateFlyingObject(record, /*createPaused=*/true);
    return record;
  }
};

TEST_F(CurrencyViewModelTest, ShowsTheAmountLessItsOwnFlightsAndRisesAsEachLands) {
  Currency("gold", 40);
  Currency("diamond", 3);
  CurrencyViewModel* gold = Counter("gold");
  // Three flights of 5 hold back 15 of the 40, which leaves the 25 expected below.
  std::vector<std::shared_ptr<CurrencyFlyingObjectData>> flights = {Fly("gold", 5), Fly("gold", 5), Fly("gold", 5)};
  // Another currency's flight on the same picture, and one without a currency.
  Fly("diamond", 7);
  Fly("", 7);
  EXPECT_EQ(gold->Amount(), "25");
  auto* module = UIManager::GetModule<FlyingObjectModule>();
  // The first lands by flying, the others are cancelled, which counts too.
  module->ResumeFlyingObject(flights[0]);
  RunFrames(180);
  ASSERT_TRUE(flights[0]->isReached);
  EXPECT_EQ(gold->Amount(), "30");
  module->CancelFlyingObject(flights[1], false);
  EXPECT_EQ(gold->Amount(), "35");
  module->CancelFlyingObject(flights[2], false);
  EXPECT_EQ(gold->Amount(), "40");
  EXPECT_TRUE(gold->HasCurrency());
  gold->Destroy();
}

TEST_F(CurrencyViewModelTest, ShowsWholeUnitsAndHasCurrencyOnlyFromOne) {
  struct Case {
    double amount;
    const char* shown;
    bool hasCurrency;
  };
  // Fractions are cut, not rounded: 2.7 reads "2". The half unit shows "0" and so does not count
  // as having the currency.
  const Case cases[] = {{2.7, "2", true}, {0.5, "0", false}, {0, "0", false}, {1, "1", true}};
  MetaEntity* gold = Currency("gold", 0);
  CurrencyViewModel* counter = Counter("gold");
  for (const Case& c : cases) {
    gold->ReplaceCurrency(c.amount);
    // The entity and the callback get the same amount, as a real change would deliver it.
    counter->OnCurrency(gold, c.amount);
    EXPECT_EQ(counter->Amount(), c.shown) << c.amount;
    EXPECT_EQ(counter->HasCurrency(), c.hasCurrency) << c.amount;
    // Without a recharge there is no maximum, so any amount is full.
    EXPECT_EQ(counter->MaxAmount(), 0);
    EXPECT_TRUE(counter->IsFull()) << c.amount;
  }
  // A negative flight never shows more than there is.
  Fly("gold", -3);
  counter->OnCurrency(gold, 1);
  EXPECT_EQ(counter->Amount(), "1");
  counter->Destroy();
}

TEST_F(CurrencyViewModelTest, ARechargingCounterTellsTheTimeToTheNextUnitAndToFull) {
  // One unit takes 300 seconds. With 1 of 4 held and 60 seconds gone, the next unit is 300 - 60 =
  // 240 seconds away, and full is 3 * 300 - 60 = 840. The normalized value is the part already
  // done: 1 - 840 / 1200 = 0.3.
  MetaEntity* energy = Currency("energy", 1, R"(, "CurrencyRechargeConfig": {"max": 4, "duration": 300, "amount": 1})");
  energy->isCurrencyRechargable(true);
  energy->AddCurrencyRecharge(60);
  CurrencyViewModel* counter = Counter("energy");
  EXPECT_EQ(counter->MaxAmount(), 4);
  EXPECT_EQ(counter->FormattedMaxAmount(), "4");
  EXPECT_EQ(counter->Time(), "04:00");
  EXPECT_EQ(counter->TimeForFull(), "14:00");
  EXPECT_DOUBLE_EQ(counter->NormalizedTimeForFull(), 0.3);
  // The last minute to the next unit still reads as a clock.
  counter->OnCurrencyRecharge(energy, 242);
  EXPECT_EQ(counter->Time(), "00:58");
  EXPECT_EQ(counter->TimeForFull(), "10:58");
  EXPECT_FALSE(counter->IsFull());
  // Full again: the recharge goes, and with it the time.
  energy->ReplaceCurrency(4);
  counter->OnCurrency(energy, 4);
  counter->OnCurrencyRechargeRemoved(energy);
  EXPECT_TRUE(counter->IsFull());
  EXPECT_EQ(counter->Time(), "");
  EXPECT_EQ(counter->NormalizedTimeForFull(), 1);
  counter->Destroy();
  // The counter was the sole listener for both events, so destroying it must take both listener
  // components off the entity.
  EXPECT_FALSE(energy->hasCurrencyListener());
  EXPECT_FALSE(energy->hasCurrencyRechargeListener());
}

}  // namespace
