/*
 * Shows the windfall popups one after another over the same running game and takes a picture of
 * each. Every popup goes through the same round: its properties or game state are prepared, it is
 * shown, pictured and hidden, and frames run before the next one so that two never share a
 * picture. For the idle pets and the diamond chest the advert reward is also triggered, and a
 * further picture is taken shortly after hiding.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/scripted/IslandGameFixture.h"
#include "core/currencies/CurrencyExtensions.h"
#include "ecs/Contexts.h"
#include "game/island/offline/IdleGainPopupProperties.h"
#include "game/island/sea_crates/SeaCratePopupProperties.h"
#include "game/map/map/MapDiamondChestPopupProperties.h"
#include "game/world/land_crates/LandCratePopupProperties.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/GameContext.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/core/common/common.ecs.h"
#include "generated/game/combat/items/items.ecs.h"
#include "generated/game/island/premium_sea/premium_sea.ecs.h"
#include "screens/island/IdleGainPopup.h"
#include "screens/map/MapDiamondChestPopup.h"
#include "ui/popups/UIPopupLayer.h"
#include "ui/registry/UIViews.h"
#include "ui/system/UIControlModule.h"
#include "ui/system/UIManager.h"

// The game started headless as ./play does, each windfall popup opened over
// the main island in turn, and its picture kept beside the test's working
// folder, to be looked at.
namespace {

class GainPopupsShot : public IslandGameTest {
 protected:
  // Waits for the popup to appear and writes the picture.
  void Shoot(const std::string& id, const std::string& file) {
    // The wait lets the opening finish before the picture. A popup that is not active is reported,
    // but the picture is still written, which helps to see what was there instead.
    Frames(40);
    EXPECT_TRUE(UIManager::GetModule<UIControlModule>()->popupLayer->IsActive(id)) << id;
    Screenshot(file);
  }
  // Builds the callback that Show uses to fill a popup's properties. The member pointer names the
  // list to fill, so one helper serves property types whose lists have different names. Field and
  // amounts are captured by value, so the callback does not depend on the caller's temporaries.
  // Entries are appended in the order given.
  template <class P>
  static std::function<void(P&)> Materials(std::vector<RewardViewModel::Reward> P::*field,
                                           std::vector<std::pair<std::string, double>> amounts) {
    return [field, amounts](P& p) {
      for (const auto& [id, amount] : amounts) (p.*field).emplace_back(id, RewardViewModel::FromAmount(amount));
    };
  }
};

TEST_F(GainPopupsShot, EachWindfallPopupDrawsOverTheMainIsland) {
  MetaContext& meta = Contexts::sharedInstance().meta();
  // The new player's dog stands in the first slots; two more join it.
  const auto first = static_cast<int>(ContextsExtensions::GetEntitiesWithEquippedItem(meta, "Pet").size());
  // Fills only the free slots: with one dog already equipped, slots 1 and 2 get new pets, which
  // makes the three that ShownPets has to report.
  for (int slot = first; slot < 3; ++slot) {
    MetaEntity* pet = meta.CreateEntity();
    pet->AddConfigId("dog");
    pet->AddEquippedItem("Pet", slot);
  }
  UIViews::Popup::IdlePetGain.Show(
      Materials(&IdleGainPopupProperties::materials, {{"pa_cabbage", 2.5}, {"pa_raspberry", 3}}));
  Shoot("idle_pet_gain", "gain_idle_pet.png");
  auto* idle = dynamic_cast<IdleGainPopup*>(UIManager::GetModule<UIControlModule>()->popupLayer->Find("idle_pet_gain"));
  ASSERT_NE(idle, nullptr);
  EXPECT_EQ(idle->ShownPets(), 3u);
  // Called on the popup directly instead of tapping its button. The popup must stay open
  // afterwards, which the next Shoot checks.
  idle->RewardedVideo();
  Shoot("idle_pet_gain", "gain_idle_pet_watched.png");
  EXPECT_EQ(idle->Amount(), "10");
  UIViews::Popup::IdlePetGain.Hide();
  // A short wait on purpose, to catch the rewards while they still fly; the long one after the
  // picture lets them land before the next popup.
  Frames(12);
  Screenshot("gain_idle_pet_flying.png");
  Frames(120);

  GameContext& game = Contexts::sharedInstance().game();
  // The game may already hold a dolphin, so it is replaced if present and set only if absent.
  if (game.hasDolphin())
    game.ReplaceDolphin(4, 0);
  else
    game.SetDolphin(4, 0);
  // Shown without a properties callback, unlike the others, so the dolphin state has to be in
  // place beforehand.
  UIViews::Popup::DolphinGain.Show();
  Shoot("dolphin_gain_popup", "gain_dolphin.png");
  UIViews::Popup::DolphinGain.Hide();
  Frames(60);

  UIViews::Popup::LandCrate.Show(
      Materials(&LandCratePopupProperties::rewardedMaterials, {{"pa_cabbage", 4}, {"pa_raspberry", 2}}));
  Shoot("land_crate_popup", "gain_land_crate.png");
  UIViews::Popup::LandCrate.Hide();
  Frames(60);

  // This popup has two lists, one given outright and one rewarded, while Materials fills just one,
  // so both are set here by hand.
  UIViews::Popup::SeaCrate.Show([](SeaCratePopupProperties& p) {
    p.materials = {{"pa_cabbage", RewardViewModel::FromAmount(3)}};
    p.rewardedMaterials = {{"pa_raspberry", RewardViewModel::FromAmount(3)}};
  });
  Shoot("sea_crate_popup", "gain_sea_crate.png");
  UIViews::Popup::SeaCrate.Hide();
  Frames(60);

  // The chest's system gives its diamonds, then shows what they were.
  CurrencyExtensions::AddCurrency(meta, "diamond", 5);
  // The popup is only told the amount; it has to match the 5 diamonds added just above.
  UIViews::Popup::MapDiamondChest.Show([](MapDiamondChestPopupProperties& p) { p.amount = 5; });
  Shoot("map_diamond_chest", "gain_map_diamond_chest.png");
  auto* chest = dynamic_cast<MapDiamondChestPopup*>(
      UIManager::GetModule<UIControlModule>()->popupLayer->Find("map_diamond_chest"));
  ASSERT_NE(chest, nullptr);
  chest->RewardedVideo();
  Shoot("map_diamond_chest", "gain_map_diamond_chest_watched.png");
  UIViews::Popup::MapDiamondChest.Hide();
  Frames(20);
  // Again pictured soon after hiding, while the diamonds are on their way.
  Screenshot("gain_map_diamond_chest_flying.png");
  Frames(120);
}

}  // namespace
