/*
 * Tests the popup that lists what equipped pets gathered during an absence. The opener passes the
 * materials in and has already stored them, so closing the popup just sends them flying, while an
 * advert stores a second helping itself. The fixture's recorded flights and stored amounts tell
 * those two paths apart. Pets are entities equipped before the popup opens; they decide its
 * wording, its pictures and their scale.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/config/ConfigManager.h"
#include "game/island/offline/IdleGainPopupProperties.h"
#include "generated/MetaEntity.h"
#include "generated/core/common/common.ecs.h"
#include "generated/game/combat/items/items.ecs.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"
#include "screens/island/IdleGainPopup.h"
#include "screens/popups/GainPopupFixture.h"
#include "ui/registry/UIViews.h"

namespace {

class IdleGainPopupTest : public GainPopupTest {
 protected:
  void TearDown() override {
    // Closing starts the flights, so they are given time to end before the base fixture is taken
    // down.
    UIViews::Popup::IdlePetGain.Hide();
    Settle();
    GainPopupTest::TearDown();
  }
  // Keeps the order of the list, which the tests rely on when they index the materials or expect
  // flights one after another.
  IdleGainPopup* Show(std::vector<std::pair<std::string, double>> materials) {
    UIViews::Popup::IdlePetGain.Show([&](IdleGainPopupProperties& p) {
      for (const auto& [id, amount] : materials) p.materials.emplace_back(id, RewardViewModel::FromAmount(amount));
    });
    Settle();
    return Frame<IdleGainPopup>("idle_pet_gain");
  }
  static std::string Text(IdleGainPopup& popup, const char* path) {
    return popup.gameObject()->Find(path)->GetComponent<ui::Text>()->text();
  }
  // Has to be called before Show: the texts and pictures are checked for the pets equipped at
  // opening.
  void Pet(const std::string& id, int slot) {
    MetaEntity* pet = contexts.meta().CreateEntity();
    pet->AddConfigId(id);
    pet->AddEquippedItem("Pet", slot);
  }
};

TEST_F(IdleGainPopupTest, TheAdvertAddsTheWholeUnitsOnceAndTheCloseFliesTheDoubledGoods) {
  IdleGainPopup* popup = Show({{"pa_a", 2.5}, {"pa_b", 3}});
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->Amount(), "5.5");
  EXPECT_EQ(Text(*popup, "Box/Price"), "5.5");
  EXPECT_EQ(popup->PetText(), "pet") << "no pet equipped";
  EXPECT_FALSE(popup->RewardedWatched());
  // Kept as a pointer so that the button can still be asked about once it is hidden.
  engine::GameObject* advert = popup->gameObject()->Find("Box/Double");
  ASSERT_NE(advert, nullptr);
  EXPECT_TRUE(advert->activeSelf());

  // The advert adds the floor of each amount: 2.5 becomes 2.5 + 2 = 4.5 and 3 becomes 6. The same
  // whole units, 2 and 3, go into the store.
  popup->RewardedVideo();
  popup->RewardedVideo();  // the hidden button cannot pay twice
  EXPECT_TRUE(popup->RewardedWatched());
  EXPECT_FALSE(advert->activeSelf());
  EXPECT_EQ(Stored("pa_a"), 2) << "the floor of 2.5";
  EXPECT_EQ(Stored("pa_b"), 3);
  const auto& materials = popup->CurrentProperties()->materials;
  EXPECT_DOUBLE_EQ(materials[0].second->amount, 4.5);
  EXPECT_DOUBLE_EQ(materials[1].second->amount, 6);
  // The price label counts up over frames, so it is read after settling.
  Settle();
  EXPECT_EQ(Text(*popup, "Box/Price"), "10") << "5.5 + 5 counted up to 10.5, shown half to even";

  UIViews::Popup::IdlePetGain.Hide();
  // A single frame, to catch the moment when the first flight has begun and the second still
  // waits. It carries 4, the whole units of 4.5.
  RunFrames(1);
  EXPECT_EQ(flights, (std::vector<Flight>{{"UpgradePlant", "pa_a", 4}})) << "one at a time";
  Settle();
  EXPECT_EQ(flights, (std::vector<Flight>{{"UpgradePlant", "pa_a", 4}, {"UpgradePlant", "pa_b", 6}}));
}

TEST_F(IdleGainPopupTest, ClosedWithoutTheAdvertTheGatheredGoodsFly) {
  ASSERT_NE(Show({{"pa_a", 3}}), nullptr);
  UIViews::Popup::IdlePetGain.Hide();
  Settle();
  EXPECT_EQ(flights, (std::vector<Flight>{{"UpgradePlant", "pa_a", 3}}));
  // Nothing was stored in this test, so 0 shows that closing does not store the goods again.
  EXPECT_EQ(Stored("pa_a"), 0) << "the opener stored them";
}

TEST_F(IdleGainPopupTest, EquippedPetsStandInTheSlotsScaledByTheirNumber) {
  EXPECT_FLOAT_EQ(IdleGainPopup::PetScale(3), 1.75f);
  EXPECT_FLOAT_EQ(IdleGainPopup::PetScale(12), 1.0f);
  // pet_b has no picture to load, which is what the second showing below needs.
  ConfigManager::LoadJsonData(R"({"pet_a": {"ItemConfig": {"type": "Pet", "uiPrefab": "Prefabs/UI/Pets/Dog"}},
                                  "pet_b": {"ItemConfig": {"type": "Pet", "uiPrefab": ""}}})");
  Pet("pet_a", 0);
  IdleGainPopup* popup = Show({{"pa_a", 4}});
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->PetText(), "pet");
  EXPECT_EQ(popup->ShownPets(), 1u);
  EXPECT_EQ(Text(*popup, "Box/Offer"), "Your pet gathered while you were gone:");

  UIViews::Popup::IdlePetGain.Hide();
  Settle();
  Pet("pet_b", 1);
  Pet("pet_a", 2);
  // Three pets are equipped now, at slots 0, 1 and 2, and the plural follows from that number.
  popup = Show({{"pa_a", 4}});
  EXPECT_EQ(popup->PetText(), "pets");
  EXPECT_EQ(popup->ShownPets(), 2u) << "a pet without a picture is skipped, the previous showing's are gone";
  EXPECT_EQ(Text(*popup, "Box/Offer"), "Your pets gathered while you were gone:");
  // The pictures close the gap left by pet_b: the pets from slots 0 and 2 stand in Pet0 and Pet1.
  // One child each means that the first showing's picture was cleared away. The scale goes by the
  // three equipped, not by the two shown.
  for (const char* slot : {"Box/Pets/Pet0", "Box/Pets/Pet1"}) {
    engine::GameObject* shown = popup->gameObject()->Find(slot);
    ASSERT_TRUE(shown != nullptr && shown->activeSelf()) << slot;
    ASSERT_EQ(shown->childCount(), 1u) << slot;
    EXPECT_FLOAT_EQ(shown->GetChild(0)->localScale().x, 1.75f) << "three pets equipped";
  }
  EXPECT_FALSE(popup->gameObject()->Find("Box/Pets/Pet2")->activeSelf());
}

}  // namespace
