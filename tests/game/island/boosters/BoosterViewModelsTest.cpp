/*
 * Checks the values that booster view models offer to the interface, computed from the booster
 * components and the config record. Each test puts the component in place, then creates a model,
 * initializes it, reads its properties and destroys it.
 */
#include <gtest/gtest.h>

#include "core/config/ConfigManager.h"
#include "framework/script/FunctionData.h"
#include "game/island/boosters/ActivateDoubleOrderGoldBoosterVSF.h"
#include "game/island/boosters/ChargedBoosterViewModel.h"
#include "game/island/boosters/TimedBoosterViewModels.h"
#include "generated/game/island/boosters/boosters.ecs.h"
#include "platform/engine/GameObject.h"
#include "tests/game/island/IslandFixture.h"
#include "tests/support/Currencies.h"

namespace {

using engine::GameObject;

// With a recharge of 100 s the timer reads as a percentage, and the price is a share of 10.
constexpr const char* kRain = R"json({
  "seed_rain": {"SeedRainConfig": {"unlockLevel": 2, "duration": 30, "rechargeDuration": 100, "rechargeCost": 10,
                                   "seedPerSecond": 4, "tokenId": "token_rain"}}
})json";

class BoosterViewModels : public island_test::IslandTest {
 protected:
  void SetUp() override {
    IslandTest::SetUp();
    ConfigManager::LoadJsonData(kRain);
    testing_support::MakeCurrency(contexts, "token_rain", 3);
  }
  // The object is switched off before the component is added, and the tests call Initialize and
  // Destroy themselves.
  template <class T>
  T* Make() {
    GameObject* object = GameObject::Create("VM");
    object->SetActive(false);
    return object->AddComponent<T>();
  }
};

TEST_F(BoosterViewModels, ARechargingButtonShowsItsSkipPriceLockAndTokens) {
  struct Case {
    float timer;
    float price;
    float fill;
  };
  // Price is the cost times the share of recharge left, rounded half to even and at least 1: 10 *
  // 0.75 = 7.5 gives 8, 10 * 0.25 = 2.5 gives 2, and 0.01 gives 1. The fill is the share already
  // passed.
  for (const Case& c : {Case{25, 8, 0.25f}, Case{75, 2, 0.75f}, Case{99.9f, 1, 0.999f}}) {
    meta().ReplaceSeedRain(c.timer, BoosterState::RECHARGE);
    auto* model = Make<SeedRainViewModel>();
    model->Initialize(BindingValue{});
    EXPECT_TRUE(model->IsCharging()) << c.timer;
    EXPECT_EQ(model->Price(), c.price) << c.timer;
    EXPECT_NEAR(model->ChargingFillPercentage(), c.fill, 1e-4) << c.timer;
    EXPECT_FALSE(model->RemainingTime().empty()) << c.timer;
    EXPECT_TRUE(model->IsLocked()) << "player level 1 is below 2";
    EXPECT_TRUE(model->HasToken());
    model->Destroy();
  }
}

// A second grant adds to both the total and the time left. After 600 granted and 100 used, another
// 300 makes 900 in total with 800 left, and 800 / 900 = 0.889.
TEST_F(BoosterViewModels, OrderGoldShowsTheShareOfAllGrantedTimeLeft) {
  ActivateDoubleOrderGoldBoosterVSF grant;
  FunctionData data;
  grant.duration = 600.0;
  grant.Execute(&data);
  game().orderGoldBooster().remainingTime -= 100;
  grant.duration = 300.0;
  grant.Execute(&data);
  EXPECT_EQ(game().orderGoldBooster().duration, 900);
  EXPECT_EQ(game().orderGoldBooster().remainingTime, 800);
  auto* model = Make<DoubleOrderGoldBoosterViewModel>();
  model->Initialize(BindingValue{});
  EXPECT_TRUE(model->IsActive());
  EXPECT_NEAR(model->RemainingTimeNormalized(), 0.889, 1e-3);
  // Called by hand with a null entity, so the handler must get by without one.
  model->OnAnyOrderGoldBoosterRemoved(nullptr);
  EXPECT_FALSE(model->IsActive());
  model->Destroy();
}

}  // namespace
