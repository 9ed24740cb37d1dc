/*
 * Plays the energy refill popup by taps alone and checks each step by its labels, the popups that
 * are active and the amounts in the meta context. The helpers build on each other: the counter tap
 * opens the popup, parts are then found under its Box, and their text is read or they are tapped.
 * Expected values come from the energy config, so a change of balance does not break the label
 * checks. Two tests spend what the player has, diamonds in one and advert chances in the other,
 * until the refill is refused.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/scripted/IslandGameFixture.h"
#include "core/currencies/CurrencyExtensions.h"
#include "ecs/Contexts.h"
#include "game/shop/island_pass/IslandPassExtensions.h"
#include "game/shop/shop/ShopPopupProperties.h"
#include "generated/ConfigContext.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/core/energy/energy.ecs.h"
#include "generated/screens/energy/energy.ecs.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"
#include "ui/popups/UIPopupLayer.h"
#include "ui/registry/UIViews.h"
#include "ui/system/UIControlModule.h"
#include "ui/system/UIManager.h"
#include "ui/tooltips/UITooltipModule.h"
#include "ui/utils/UIHelper.h"

// The game started headless as ./play does, from a new player's folder: the
// energy counter of the top bar opens the refill popup, which sells a refill
// for diamonds and gives one for each advert while the day's chances last.
namespace {

class EnergyPopupPlay : public IslandGameTest {
 protected:
  UIPopupLayer& Popups() { return *UIManager::GetModule<UIControlModule>()->popupLayer; }
  bool Open(const std::string& id) { return Popups().IsActive(id); }
  engine::GameObject* Popup() { return engine->Find("energy_popup"); }
  // Paths are relative to the popup's Box. The popup has to be in the scene already, since the
  // result of its search is used unchecked; tests open it with OpenFromCounter first.
  engine::GameObject* Part(const char* path) { return Popup()->Find(std::string("Box/") + path); }
  // A missing or hidden part gives a text in parentheses instead of stopping the test, so a failed
  // comparison tells the two apart. Hidden includes a part whose parent is inactive, because the
  // whole hierarchy is asked. A test can also expect "(hidden)" outright, as the timer check does.
  std::string Shown(const char* path) {
    engine::GameObject* object = Part(path);
    if (object == nullptr) return "(no " + std::string(path) + ")";
    return object->activeInHierarchy() ? object->GetComponent<ui::Text>()->text() : "(hidden)";
  }
  static double Amount(const char* currency) {
    return CurrencyExtensions::GetCurrency(Contexts::sharedInstance().meta(), currency);
  }
  static MetaEntity* Energy() {
    return ContextsExtensions::GetEntityWithUniqueId(Contexts::sharedInstance().meta(), "energy");
  }
  // The assertion here ends only this helper: after a failure the calling test still goes on to
  // its next line.
  void OpenFromCounter() {
    Tap(205, 40);  // the energy counter
    Frames(30);
    ASSERT_TRUE(Open("energy_popup")) << "the energy counter opens the refill";
  }
  // The frames after the tap give the popups time to open or close, so callers can check the
  // outcome at once.
  void TapPart(const char* path) {
    TapObject(Part(path));
    Frames(30);
  }
};

TEST_F(EnergyPopupPlay, TheEnergyCounterAndItsPlusOpenTheRefillWithWhatEachWayGives) {
  const EnergyConfigComponent& config = Contexts::sharedInstance().config().energyConfig();
  OpenFromCounter();
  // No list and an empty list both mean that no tooltip was made, so either passes.
  const auto* tooltips =
      UIManager::GetModule<UITooltipModule>()->GetTooltipsWithPath("Prefabs/UI/Tooltips/SimpleTooltipDown");
  EXPECT_TRUE(tooltips == nullptr || tooltips->empty()) << "the counter opens the popup, not a tooltip";
  EXPECT_EQ(Shown("Paid/Amount"), std::to_string(config.paidEnergyAmount) + " energy at once");
  EXPECT_EQ(Shown("Paid/Buy/Label"), UIHelper::FormatCurrency(config.paidEnergyCurrency, config.paidEnergyCost));
  EXPECT_EQ(Shown("Advert/Amount"), std::to_string(config.adEnergyAmount) + " energy for an advert");
  EXPECT_EQ(Shown("Advert/Chances"), "Adverts left: " + std::to_string(config.adEnergyChances));
  EXPECT_EQ(Shown("Advert/Timer"), "(hidden)");
  EXPECT_TRUE(Part("Advert/Watch")->activeInHierarchy());
  Screenshot("energy_popup.png");

  // Closed first, and checked to be closed, so that the popup seen after the next tap can only
  // come from the plus.
  TapObject(Part("Close"));
  Frames(30);
  EXPECT_FALSE(Open("energy_popup"));
  TapObject(engine->Find("RefillButton"));  // the + on the counter's icon
  Frames(30);
  EXPECT_TRUE(Open("energy_popup")) << "the counter's + opens it too";
}

TEST_F(EnergyPopupPlay, ABoughtRefillSpendsDiamondsFillsEnergyAndClosesUntilTheDiamondsRunOut) {
  const EnergyConfigComponent& config = Contexts::sharedInstance().config().energyConfig();
  const std::string currency = config.paidEnergyCurrency;
  // A new player holds two refills' worth: each is bought through its confirmation.
  ASSERT_GE(Amount(currency.c_str()), 2.0 * config.paidEnergyCost);
  // Together with the line above this fixes the outcome of the test: two refills can be paid and a
  // third cannot. With a cost of 10 and 25 diamonds, say, 5 remain after the loop, too few for the
  // last attempt. A change to the starting diamonds or the cost that leaves this range stops the
  // test here.
  ASSERT_LT(Amount(currency.c_str()), 3.0 * config.paidEnergyCost);
  // Amounts are read anew on each pass, so each refill is compared with the state just before it
  // and not with the start of the test.
  for (int refill = 0; refill < 2; ++refill) {
    const double energy = Amount("energy");
    const double diamonds = Amount(currency.c_str());
    OpenFromCounter();
    TapPart("Paid/Buy");
    ASSERT_TRUE(Open("shop_confirmation_popup")) << refill;
    EXPECT_DOUBLE_EQ(Amount("energy"), energy) << "nothing is bought before the confirmation";
    // This second tap makes the purchase; the one on the popup's own Buy only asks for the
    // confirmation.
    TapObject(engine->Find("shop_confirmation_popup")->Find("Box/Buy"));
    Frames(60);
    EXPECT_DOUBLE_EQ(Amount("energy"), energy + config.paidEnergyAmount) << refill;
    EXPECT_DOUBLE_EQ(Amount(currency.c_str()), diamonds - config.paidEnergyCost) << refill;
    EXPECT_FALSE(Open("energy_popup")) << "a refill closes the popup";
    EXPECT_FALSE(Open("shop_confirmation_popup"));
  }

  // Too few diamonds: the shop opens over the popup and nothing is bought.
  const double energy = Amount("energy");
  const double diamonds = Amount(currency.c_str());
  // Empties the view's record of openings, so that the last entry read below belongs to this tap
  // and not to an earlier one.
  UIViews::Popup::Shop.ClearShown();
  OpenFromCounter();
  TapPart("Paid/Buy");
  EXPECT_TRUE(Open("shop_popup"));
  ASSERT_FALSE(UIViews::Popup::Shop.Shown().empty());
  EXPECT_EQ(UIViews::Popup::Shop.Shown().back().source, "energy");
  // With too few diamonds the shop takes the place of the confirmation, so the player is never
  // asked to confirm what cannot be paid.
  EXPECT_FALSE(Open("shop_confirmation_popup"));
  EXPECT_DOUBLE_EQ(Amount("energy"), energy);
  EXPECT_DOUBLE_EQ(Amount(currency.c_str()), diamonds);
  UIViews::Popup::Shop.ClearShown();
}

TEST_F(EnergyPopupPlay, EachAdvertRefillTakesAChanceAndTheLastLeavesTheTimeUntilMore) {
  const EnergyConfigComponent& config = Contexts::sharedInstance().config().energyConfig();
  // A pass holder sees no adverts: each one counts as watched at once.
  ASSERT_NE(IslandPassExtensions::CreatePass(Contexts::sharedInstance().meta(), "island_pass"), nullptr);
  ASSERT_TRUE(Energy()->hasEnergyAdChance());
  ASSERT_EQ(Energy()->energyAdChance().adChances, config.adEnergyChances);
  // Counts down in step with the stored chances. With 3 chances the label reads 3, 2 and 1 on the
  // three passes, and 0 are stored after the last. The popup is opened again each time because a
  // refill closes it.
  for (int left = config.adEnergyChances; left > 0; --left) {
    const double energy = Amount("energy");
    OpenFromCounter();
    EXPECT_EQ(Shown("Advert/Chances"), "Adverts left: " + std::to_string(left));
    TapPart("Advert/Watch");
    EXPECT_DOUBLE_EQ(Amount("energy"), energy + config.adEnergyAmount) << left;
    EXPECT_EQ(Energy()->energyAdChance().adChances, left - 1);
    EXPECT_FALSE(Open("energy_popup")) << "an advert refill closes the popup";
  }
  const double energy = Amount("energy");
  OpenFromCounter();
  // At zero the label disappears instead of reading "Adverts left: 0", and the timer takes over.
  EXPECT_EQ(Shown("Advert/Chances"), "(hidden)");
  EXPECT_FALSE(Part("Advert/Watch")->activeInHierarchy()) << "no chance left, no advert";
  // The chances come back at the next midnight, universal time: hours away.
  const std::string timer = Shown("Advert/Timer");
  // A reverse search from position 0 can match only at the very start, so this is a prefix check.
  EXPECT_EQ(timer.rfind("More adverts in ", 0), 0u) << timer;
  // The prefix itself has no "h", so the letter has to come from the time that follows it.
  EXPECT_NE(timer.find("h"), std::string::npos) << timer;
  Screenshot("energy_popup_no_adverts.png");
  TapPart("Advert");  // the card itself gives nothing
  EXPECT_DOUBLE_EQ(Amount("energy"), energy);
}

}  // namespace
