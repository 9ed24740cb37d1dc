/*
 * Opens the idle-gain popup through the view registry and checks what it pays, counts and shows.
 * The fixture resets the shared contexts around each test and gives the meta context an empty
 * warehouse, where the advert's reward is read back. One test takes the rewarded video twice, the
 * other equips pets and reads the wording and the pictures. Frames are settled after showing and
 * hiding, since the assertions look at the popup once it has come to rest.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ecs/Contexts.h"
#include "game/core/config/ConfigManager.h"
#include "game/island/warehouse/WarehouseExtensions.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/game/combat/items/items.ecs.h"
#include "generated/game/core/common/common.ecs.h"
#include "generated/game/island/warehouse/warehouse.ecs.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "screens/ScreensFixture.h"
#include "screens/popups/IdleGainPopup.h"
#include "ui/registry/UIViews.h"

namespace {

class IdleGainPopupTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    contexts.Reset();
    // Stored reads this component without checking for it, so it has to be set again after every
    // reset.
    contexts.meta().SetWarehouse({});
  }
  void TearDown() override {
    // Hiding and settling come before the reset, so the popup's closing frames run while its
    // entities still exist.
    UIViews::Popup::IdlePetGain.Hide();
    Settle();
    contexts.Reset();
    ScreensTest::TearDown();
  }
  IdleGainPopup* Show(std::vector<std::pair<std::string, double>> materials) {
    UIViews::Popup::IdlePetGain.Show([&](IdleGainPopupProperties& p) {
      for (const auto& [id, amount] : materials) p.materials.emplace_back(id, RewardViewModel::FromAmount(amount));
    });
    Settle();
    return Frame<IdleGainPopup>("idle_pet_gain");
  }
  MetaEntity* Pet(const std::string& id, int slot) {
    MetaEntity* pet = contexts.meta().CreateEntity();
    pet->AddConfigId(id);
    pet->AddEquippedItem("Pet", slot);
    return pet;
  }
  // A plant that was never stored reads as 0, the same as one stored with none.
  int Stored(const std::string& id) {
    const auto& stored = contexts.meta().warehouse().plants;
    return stored.contains(id) ? stored.at(id) : 0;
  }

  Contexts& contexts = Contexts::sharedInstance();
};

TEST_F(IdleGainPopupTest, TheAdvertAddsTheWholeUnitsOnceAndCountsTheTotalUp) {
  IdleGainPopup* popup = Show({{"pa_a", 2.5}, {"pa_b", 3}});
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->Amount(), "5.5");
  EXPECT_EQ(popup->PetText(), "pet") << "no pet equipped";
  EXPECT_FALSE(popup->RewardedWatched());
  engine::GameObject* advert = popup->gameObject()->Find("Box/Double");
  ASSERT_NE(advert, nullptr);
  EXPECT_TRUE(advert->activeSelf());

  popup->RewardedVideo();
  popup->RewardedVideo();  // the hidden button cannot pay twice
  EXPECT_TRUE(popup->RewardedWatched());
  EXPECT_FALSE(advert->activeSelf());
  EXPECT_EQ(Stored("pa_a"), 2) << "the floor of 2.5";
  EXPECT_EQ(Stored("pa_b"), 3);
  Settle();
  // 5.5 + 5 makes 10.5, equally near to 10 and 11; the even neighbour wins, where rounding half up
  // would show 11.
  EXPECT_EQ(popup->Amount(), "10") << "5.5 + 5 counted up, the last value rounded half to even";
  ASSERT_NE(popup->amountText.get(), nullptr);
  EXPECT_EQ(popup->amountText->text(), "10");
}

TEST_F(IdleGainPopupTest, EquippedPetsStandInTheSlotsScaledByTheirNumber) {
  EXPECT_FLOAT_EQ(IdleGainPopup::PetScale(3), 1.75f);
  EXPECT_FLOAT_EQ(IdleGainPopup::PetScale(12), 1.0f);
  ConfigManager::LoadJsonData(R"({"pet_a": {"ItemConfig": {"type": "Pet", "uiPrefab": "Prefabs/UI/Pets/Dog"}},
                                  "pet_b": {"ItemConfig": {"type": "Pet", "uiPrefab": ""}}})");
  Pet("pet_a", 0);
  IdleGainPopup* popup = Show({{"pa_a", 4}});
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->PetText(), "pet");
  EXPECT_EQ(popup->ShownPets(), 1u);
  ASSERT_NE(popup->petText.get(), nullptr);
  EXPECT_EQ(popup->petText->text(), "Your pet gathered while you were gone:");

  // Shown anew so that the second pet is taken into account.
  UIViews::Popup::IdlePetGain.Hide();
  Settle();
  Pet("pet_b", 1);
  popup = Show({{"pa_a", 4}});
  // The wording follows the equipped pets and the count follows the pictures: two pets give the
  // plural while one picture stands.
  EXPECT_EQ(popup->PetText(), "pets");
  EXPECT_EQ(popup->ShownPets(), 1u) << "a pet without a picture is skipped";
  EXPECT_EQ(popup->petText->text(), "Your pets gathered while you were gone:");
}

}  // namespace
