/*
 * Drives the fortune wheel popup through free and paid spins against a six-slice config and checks
 * payment, the stopping angle, the follow-up popups and the spend report. The fixture sets up
 * services, currencies and the wheel's counters before a test opens the popup. Random draws are
 * predicted by rewinding the engine's generator, and purchases are confirmed by calling the
 * callback recorded by the confirmation popup's handle. Flown texts are collected through a
 * subscription that teardown removes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/config/ConfigManager.h"
#include "core/currencies/CurrencyExtensions.h"
#include "core/rewards/RewardScriptFunctions.h"
#include "ecs/Contexts.h"
#include "framework/script/VelkScript.h"
#include "framework/services/GameServices.h"
#include "framework/utils/Dbg.h"
#include "framework/utils/Json.h"
#include "game/events/fortune_wheel/FortuneWheelViewModel.h"
#include "game/shop/shop/ShopConfirmationPopupProperties.h"
#include "game/shop/shop/ShopPopupProperties.h"
#include "generated/MetaContext.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "screens/events/FortuneWheelPopup.h"
#include "screens/popups/GainPopupFixture.h"
#include "support/AnalyticsEvents.h"
#include "support/Currencies.h"
#include "ui/flying/FlyingObjectModule.h"
#include "ui/flying/TextFlyingObjectData.h"
#include "ui/registry/UIPopupShortcut.h"
#include "ui/registry/UIViews.h"
#include "ui/system/UIManager.h"

namespace {

// Six slices paying 1 to 6 gold.
constexpr const char* kFortuneWheelPopupConfig = R"js({"fortune_wheel": {"FortuneWheelConfig": {
  "rewards": ["#AddCurrency(\"currency\":\"gold\",\"amount\":1)", "#AddCurrency(\"currency\":\"gold\",\"amount\":2)",
              "#AddCurrency(\"currency\":\"gold\",\"amount\":3)", "#AddCurrency(\"currency\":\"gold\",\"amount\":4)",
              "#AddCurrency(\"currency\":\"gold\",\"amount\":5)", "#AddCurrency(\"currency\":\"gold\",\"amount\":6)"],
  "colors": ["F44336FF", "4CAF50FF", "2196F3FF", "FF9800FF", "9C27B0FF", "nonsense"],
  "image": ["", "", "", "", "", ""], "paidCurrency": "diamond", "paidCurrencyAmount": 10,
  "freeCount": 1, "adCount": 2, "refreshCron": "0 0 * * *", "unlockLevel": 6}}})js";

class FortuneWheelPopupTest : public GainPopupTest {
 protected:
  // The AddCurrency script function is registered before the config whose reward strings call it.
  // Both currencies start at 0, so a gold balance equals what a spin paid and the paid spin begins
  // short of its price. The wheel starts with the 1 free and 2 ad spins that the config also
  // names.
  void SetUp() override {
    GainPopupTest::SetUp();
    GameServices::Initialize();
    VelkScript::Registry().AddFunction<AddCurrencyVelkScriptFunction>("AddCurrency");
    ASSERT_TRUE(ConfigManager::LoadJsonData(kFortuneWheelPopupConfig));
    testing_support::MakeCurrency(contexts, "gold", 0);
    testing_support::MakeCurrency(contexts, "diamond", 0);
    contexts.meta().SetFortuneWheel(1, 2, std::nullopt);
  }
  // The text handler is removed first, because it points at this fixture and must not outlive it.
  // Tests that never called RecordTexts pass through here too. The popups are hidden and settled
  // before the services are destroyed.
  void TearDown() override {
    UIManager::GetModule<FlyingObjectModule>()->OnFlyingObjectCreated.Unsubscribe(TextHandler());
    UIViews::Popup::ShopConfirmation.ClearShown();
    UIViews::Popup::Shop.ClearShown();
    Dbg::isLoggable = false;
    UIViews::Popup::FortuneWheel.Hide();
    UIViews::Popup::Reward.Hide();
    Settle();
    GameServices::Destroy();
    GainPopupTest::TearDown();
  }
  FortuneWheelPopup* Open() {
    UIViews::Popup::FortuneWheel.Show();
    Settle();
    return Frame<FortuneWheelPopup>("fortune_wheel_popup");
  }
  double Gold() { return CurrencyExtensions::GetCurrency(contexts.meta(), "gold"); }
  // The texts flown from now on.
  void RecordTexts() { UIManager::GetModule<FlyingObjectModule>()->OnFlyingObjectCreated.Subscribe(TextHandler()); }
  // Subscribe and Unsubscribe each receive a newly built handler, so removal relies on two
  // handlers with the same object and method comparing equal.
  FlyingObjectModule::FlyingObjectEvent::Handler TextHandler() {
    return FlyingObjectModule::FlyingObjectEvent::Handler(this, &FortuneWheelPopupTest::OnFlown);
  }
  void OnFlown(FlyingObjectModule*, const FlyingObjectEventArgs& args) {
    // Flying objects that carry other data fail the cast and are skipped.
    if (const auto* text = dynamic_cast<const TextFlyingObjectData*>(args.data.get())) texts.push_back(text->text);
  }

  std::vector<std::string> texts;
};

TEST_F(FortuneWheelPopupTest, TheWheelHasASliceForEachRewardTurnedToItsPlace) {
  FortuneWheelPopup* popup = Open();
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(popup->sliceList->Length(), 6u);
  for (size_t i = 0; i < 6; ++i) {
    engine::GameObject* cell = popup->sliceList->Item(i).SceneObject();
    // Six slices are 60 degrees wide, and the first is turned by half of that. Slice 0 sits at 30,
    // slice 1 at -30 and slice 5 at -270.
    EXPECT_FLOAT_EQ(cell->localRotation(), 30.f - 60.f * static_cast<float>(i)) << i;
    auto* slice = cell->GetComponent<FortuneWheelSlice>();
    ASSERT_NE(slice->viewModel->Reward(), nullptr);
    EXPECT_EQ(slice->viewModel->Reward()->reward.second->amount, static_cast<double>(i + 1)) << "previewed";
  }
  EXPECT_EQ(Gold(), 0) << "previews grant nothing";
  EXPECT_EQ(popup->sliceList->Item(5).SceneObject()->GetComponent<FortuneWheelSlice>()->viewModel->Color(),
            (engine::Color{255, 255, 255, 255}))
      << "a colour that is no hex leaves the slice plain";
  EXPECT_EQ(popup->FreeChance(), 1);
  EXPECT_EQ(popup->MaxAdChance(), 2);
  EXPECT_TRUE(popup->CanFreeSpin());
}

TEST_F(FortuneWheelPopupTest, ASpinPaysAtItsStartAndStopsOnTheSlicesMiddle) {
  FortuneWheelPopup* popup = Open();
  ASSERT_NE(popup, nullptr);
  // The draw the spin will make, read from the same generator state.
  auto& random = engine::Engine::Current().random();
  // The draw is made once here and the state put back, so the popup's own draw gives the same
  // index. Another draw from this generator between SetState and FreeSpin would break the
  // prediction.
  const auto state = random.GetState();
  const int32_t slice = random.Range(0, 6);
  random.SetState(state);

  popup->FreeSpin();
  // Slice index 0 pays 1 gold and index 5 pays 6, hence the added one.
  EXPECT_EQ(Gold(), slice + 1) << "paid before the wheel stops";
  EXPECT_TRUE(popup->IsSpinning());
  EXPECT_EQ(contexts.meta().fortuneWheel().freeCounter, 0);
  EXPECT_FALSE(popup->CanFreeSpin());
  ASSERT_TRUE(popup->Target().has_value());
  // -10800 degrees is 30 whole turns, and the rest cancels the slice's own offset. Slice 2 sits at
  // 30 - 120 = -90; turning the wheel by a further 120 brings it to 30, the same resting place as
  // for the other slices.
  EXPECT_FLOAT_EQ(*popup->Target(), 60.f * static_cast<float>(slice) - 10800.f);
  popup->FreeSpin();
  EXPECT_EQ(Gold(), slice + 1) << "no free spin left";

  RunFrames(400);  // five seconds and more
  EXPECT_FALSE(popup->IsSpinning());
  EXPECT_FLOAT_EQ(popup->wheelTransform->localRotation(), *popup->Target());
  // The gold was granted when the spin began; the reward popup is checked only after the wheel has
  // stopped.
  EXPECT_TRUE(UIPopupShortcutBase::IsActive("reward_popup"));
}

TEST_F(FortuneWheelPopupTest, APaidSpinSpendsAsAPaidSpinAndWithoutThePriceSaysSoAndOpensTheShop) {
  Dbg::isLoggable = true;  // the analytics handler writes its events to the log
  RecordTexts();
  FortuneWheelPopup* popup = Open();
  ASSERT_NE(popup, nullptr);

  // Short of the price: the yes of the confirmation flies the not-enough
  // text and opens the shop, and the wheel stays still.
  popup->PaidSpin();
  ASSERT_EQ(UIViews::Popup::ShopConfirmation.Shown().size(), 1u);
  EXPECT_EQ(UIViews::Popup::ShopConfirmation.Shown()[0].name, "Fortune Wheel");
  EXPECT_EQ(UIViews::Popup::ShopConfirmation.Shown()[0].description, "Spin the wheel?");
  // Calling the recorded purchase callback stands for the player's yes. The price is checked at
  // that point, since the confirmation was shown even with 0 diamonds.
  UIViews::Popup::ShopConfirmation.Shown().back().purchase();
  EXPECT_FALSE(popup->IsSpinning());
  ASSERT_EQ(texts.size(), 1u);
  // Finding the prefix at position 0 tests how the text starts and leaves its ending open.
  EXPECT_EQ(texts[0].rfind("Not enough", 0), 0u) << texts[0];
  ASSERT_EQ(UIViews::Popup::Shop.Shown().size(), 1u);
  EXPECT_EQ(UIViews::Popup::Shop.Shown()[0].source, "fortune_wheel");
  EXPECT_TRUE(testing_support::AnalyticsEvents(log, "econ_spend").empty());

  // With the price held the spin spends it as the paid spin.
  CurrencyExtensions::AddCurrency(contexts.meta(), "diamond", 25);
  popup->PaidSpin();
  ASSERT_EQ(UIViews::Popup::ShopConfirmation.Shown().size(), 2u);
  UIViews::Popup::ShopConfirmation.Shown().back().purchase();
  EXPECT_TRUE(popup->IsSpinning());
  // 25 diamonds less the price of 10.
  EXPECT_EQ(CurrencyExtensions::GetCurrency(contexts.meta(), "diamond"), 15);
  EXPECT_EQ(testing_support::AnalyticsEvents(log, "econ_spend"),
            std::vector<Json>{
                Json::parse(R"({"currency":"diamond","type":"fortune_wheel","item_id":"paid_spin","amount":10})")});
  // Both records still hold the entry from the refused attempt, so a count of 1 means the paid
  // spin added none.
  EXPECT_EQ(texts.size(), 1u) << "no not-enough text when paid";
  EXPECT_EQ(UIViews::Popup::Shop.Shown().size(), 1u);
}

TEST_F(FortuneWheelPopupTest, TheSecondSliceOfSixStopsAtMinus10680Degrees) {
  // The second argument acts as a slice index: 2 * 60 - 10800 = -10680.
  EXPECT_FLOAT_EQ(FortuneWheelViewModel::SpinAngle(6, 2), -10680.f);
  // Eight slices are 45 degrees wide, so 3 * 45 - 10800 = -10665.
  EXPECT_FLOAT_EQ(FortuneWheelViewModel::SpinAngle(8, 3), -10665.f);
}

}  // namespace
