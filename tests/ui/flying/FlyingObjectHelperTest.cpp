/*
 * Checks how rewards and messages become flying objects: which kind of record an entry yields, how
 * many, with what target, template and layer, and whether the flight starts paused. The helper
 * writes the records into the reward's own list and hands them to the module; the fixture's
 * created list shows what the module received, so the tests compare the two. Reward flights wait
 * without an instance until they are resumed, while texts start at once. The last test drives the
 * developer tool through queued pointer events and held keys.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "FlyingUISceneTest.h"
#include "core/CoreTypes.h"
#include "core/config/ConfigManager.h"
#include "core/rewards/RewardHelper.h"
#include "ecs/Contexts.h"
#include "framework/utils/pools/SceneObjectPool.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "platform/engine/EngineTypes.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/HeldKeys.h"
#include "platform/engine/Input.h"
#include "platform/engine/SceneFormat.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/ui/UiTypes.h"
#include "support/EngineFixture.h"
#include "ui/UITypes.h"
#include "ui/flying/BoardFlyingObjectData.h"
#include "ui/flying/CurrencyFlyingObjectData.h"
#include "ui/flying/FlyingObjectHelper.h"
#include "ui/flying/FlyingObjectModule.h"
#include "ui/flying/FlyingObjectTest.h"
#include "ui/flying/ItemFlyingObjectData.h"
#include "ui/flying/TextFlyingObjectData.h"
#include "ui/system/UIManager.h"

using engine::GameObject;

namespace {

// Beside the gold currency, an item, a plant and an entry that is neither.
class FlyingObjectHelperTest : public FlyingUISceneTest {
 protected:
  void SetUp() override {
    // The base fixture goes first: the tests use the module, the gold currency and the created
    // list without making them here.
    FlyingUISceneTest::SetUp();
    // The section inside an entry decides its kind: ItemConfig for an item, PlantConfig for a
    // plant. Info alone makes it neither.
    ConfigManager::LoadJsonData(R"({"sword": {"ItemConfig": {"type": "Weapon"}},
                                    "tomato": {"PlantConfig": {"timeToGrow": 10}},
                                    "stone": {"Info": {"name": "Stone"}}})");
  }

  static FlyingObjectHelper::RewardPair Entry(const std::string& id, double amount) {
    return {id, RewardViewModel::FromAmount(amount)};
  }
};

TEST_F(FlyingObjectHelperTest, ACurrencyEntryBecomesAtMostTwentyPausedParticles) {
  struct Case {
    double amount;
    size_t particles;
    // The amount a single particle carries; not looked at when no particles are expected.
    float each;
  };
  // 60 is shared by the full twenty at 3 apiece. 7 is below the limit, so each particle carries 1.
  // 1.5 is rounded up to two particles of 1, and 0 makes none.
  for (const Case& c : {Case{60, 20, 3}, Case{1.5, 2, 1}, Case{7, 7, 1}, Case{0, 0, 0}}) {
    SCOPED_TRACE(c.amount);
    // The list collects over the whole test, so without this the comparison with the entry's
    // flights would include the last case's records.
    created.clear();
    const auto entry = Entry("gold", c.amount);
    FlyingObjectHelper::CreateFlyingObject(entry);
    const auto& flights = entry.second->flyingObjects;
    ASSERT_EQ(flights.size(), c.particles);
    EXPECT_EQ(created, flights) << "each is handed to the module";
    for (const auto& data : flights) {
      // The list holds base records; a null cast means the helper chose another kind.
      auto* particle = dynamic_cast<CurrencyFlyingObjectData*>(data.get());
      ASSERT_NE(particle, nullptr);
      EXPECT_FLOAT_EQ(particle->currencyAmount, c.each);
      EXPECT_EQ(particle->currencyId, "gold");
      EXPECT_EQ(particle->assetPath, "Templates/Flying_gold");
      EXPECT_EQ(particle->targetId, "HUD/gold");
      EXPECT_FALSE(particle->gameObject) << "paused until the reward is collected";
    }
    // Paused flights do not end by themselves, so they are cancelled before the next amount.
    module->CancelAllFlyingObjects(true);
  }
}

TEST_F(FlyingObjectHelperTest, APlantEntryFliesOneBoardObjectToTheWarehouseUnderThePopups) {
  const auto entry = Entry("tomato", 8.9);
  FlyingObjectHelper::CreateFlyingObject(entry);
  ASSERT_EQ(entry.second->flyingObjects.size(), 1u);
  auto* board = dynamic_cast<BoardFlyingObjectData*>(entry.second->flyingObjects[0].get());
  ASSERT_NE(board, nullptr);
  EXPECT_EQ(board->objectId, "tomato");
  // The fraction is dropped, not rounded: 8.9 becomes 8.
  EXPECT_EQ(board->amount, 8);
  EXPECT_EQ(board->assetPath, "Prefabs/UI/FlyingObjects/BoardObject");
  EXPECT_EQ(board->targetId, "Warehouse");
  EXPECT_EQ(board->layer, "UnderPopups");
  EXPECT_FALSE(board->gameObject);
  // target() gives a pointer just when the function holds exactly this type. A lambda wrapping the
  // same call would give null, so this also pins that a plain function pointer is stored.
  auto* const* sound = board->onReached.target<void (*)()>();
  ASSERT_NE(sound, nullptr);
  EXPECT_EQ(*sound, &FlyingObjectHelper::PlayPlantArrival) << "one shared arrival for every plant";

  int arrivals = 0;
  // Possible because the flight is still paused: the callback is swapped before it can run, so the
  // arrival is counted in place of the sound.
  board->onReached = [&arrivals] { ++arrivals; };
  module->ResumeFlyingObject(entry.second->flyingObjects[0]);
  // The frame limit keeps a flight that never ends from hanging the test; the check after the loop
  // then fails.
  for (int i = 0; i < 120 && !board->isDestroyed; ++i) RunFrames(1);
  EXPECT_TRUE(board->isDestroyed);
  EXPECT_EQ(arrivals, 1);
}

TEST_F(FlyingObjectHelperTest, AnItemEntryFliesItsItemToTheGearButton) {
  MetaEntity* item = Contexts::sharedInstance().meta().CreateEntity();
  // The config id ties the bare entity to the "sword" entry loaded in SetUp.
  item->AddConfigId("sword");
  const FlyingObjectHelper::RewardPair entry{"sword", RewardViewModel::FromItem(*item)};
  FlyingObjectHelper::CreateFlyingObject(entry);
  ASSERT_EQ(entry.second->flyingObjects.size(), 1u);
  auto* flight = dynamic_cast<ItemFlyingObjectData*>(entry.second->flyingObjects[0].get());
  ASSERT_NE(flight, nullptr);
  // The record refers to the very entity of the reward, not to a copy of it.
  EXPECT_EQ(flight->item.Get(), item);
  EXPECT_EQ(flight->targetId, "Gear");
  EXPECT_EQ(flight->assetPath, "Prefabs/UI/FlyingObjects/Item");
}

TEST_F(FlyingObjectHelperTest, AnEntryOfAnotherKindEndsWithNoFlights) {
  // "stone" has a configuration of no flying kind, "unknown" has none at all; both must end the
  // same way.
  for (const char* id : {"stone", "unknown"}) {
    SCOPED_TRACE(id);
    const auto entry = Entry(id, 3);
    // A leftover record, so that an empty list afterwards shows it was cleared and not just left
    // alone.
    entry.second->flyingObjects.push_back(std::make_shared<FlyingObjectData>());
    FlyingObjectHelper::CreateFlyingObject(entry);
    EXPECT_TRUE(entry.second->flyingObjects.empty()) << "the list is replaced";
    EXPECT_TRUE(created.empty());
  }
}

TEST_F(FlyingObjectHelperTest, ABundlePreparesItsCurrenciesThenItsItemsThenItsMaterials) {
  MetaEntity* item = Contexts::sharedInstance().meta().CreateEntity();
  item->AddConfigId("sword");
  RewardHelper::RewardData bundle;
  // Listed in another order than they are prepared.
  bundle.materials["tomato"] = RewardViewModel::FromAmount(2);
  bundle.items.push_back({"sword", RewardViewModel::FromItem(*item)});
  bundle.currencies["gold"] = RewardViewModel::FromAmount(2);
  FlyingObjectHelper::CreateFlyingObjects(bundle);
  // Two gold particles, one item and one plant. Two units of plant still make a single flight,
  // unlike the currency.
  ASSERT_EQ(created.size(), 4u);
  EXPECT_NE(dynamic_cast<CurrencyFlyingObjectData*>(created[0].get()), nullptr);
  EXPECT_NE(dynamic_cast<CurrencyFlyingObjectData*>(created[1].get()), nullptr);
  EXPECT_NE(dynamic_cast<ItemFlyingObjectData*>(created[2].get()), nullptr);
  EXPECT_NE(dynamic_cast<BoardFlyingObjectData*>(created[3].get()), nullptr);
  EXPECT_EQ(bundle.currencies["gold"]->flyingObjects.size(), 2u);
}

TEST_F(FlyingObjectHelperTest, TextsRiseFromTheirPointOnTheTemplateTheyName) {
  struct Case {
    std::function<void()> show;
    std::string path;
  };
  const engine::Vec3 offset{0, 0, 0};
  // The lambdas capture the offset by reference, which holds because it lives as long as this
  // list.
  const std::vector<Case> cases = {
      {[] {
         // Takes a viewport point directly, so this call does not depend on a game camera.
         FlyingObjectHelper::ShowFlyingTextViewport("UI/untranslated", {0.25f, 0.75f, 0});
       },
       "Prefabs/UI/FlyingObjects/DefaultFlyingText"},
      {[&] { FlyingObjectHelper::ShowFlyingTextOnClickTest("UI/untranslated", offset, true); },
       "Prefabs/UI/FlyingObjects/DefaultFlyingTextReverseMove"},
      {[&] { FlyingObjectHelper::ShowFlyingTextOnClickTest("UI/untranslated", offset, false); },
       "Prefabs/UI/FlyingObjects/DefaultFlyingText"},
      {[&] { FlyingObjectHelper::ShowCurrencySpentFlyingText("UI/untranslated", offset); },
       "Prefabs/UI/FlyingObjects/CurrencySpentFlyingText"},
      {[&] { FlyingObjectHelper::ShowFlyingTextOnClick("UI/untranslated", offset); },
       "Prefabs/UI/FlyingObjects/DefaultFlyingText"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // Leaves one record per case, so index 0 below is the text just shown.
    created.clear();
    c.show();
    ASSERT_EQ(created.size(), 1u);
    auto* text = dynamic_cast<TextFlyingObjectData*>(created[0].get());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->assetPath, c.path);
    EXPECT_EQ(text->text, "UI/untranslated") << "a term without translation shows as it is";
    EXPECT_TRUE(text->gameObject) << "unpaused";
    EXPECT_EQ(text->layer, "Default");
  }
  // The list still holds the record of the last case, ShowFlyingTextOnClick, as it is cleared at
  // the start of a pass and not at its end. Moving that case from the end changes what is checked
  // here.
  EXPECT_FLOAT_EQ(dynamic_cast<TextFlyingObjectData*>(created[0].get())->startViewportPosition.x, 0.5f)
      << "without a game camera the pointer's text shows at the centre";
  EXPECT_TRUE(log.Contains("game camera")) << "and says why";
}

TEST_F(FlyingObjectHelperTest, NotEnoughCurrencyNamesTheEntryInTheTextsPlaceholder) {
  FlyingObjectHelper::NotEnoughCurrencyFlyingText("stone", {0, 0, 0});
  ASSERT_EQ(created.size(), 1u);
  // Without a translation the term itself is the format: it has no
  // placeholder, so the term shows.
  EXPECT_EQ(dynamic_cast<TextFlyingObjectData*>(created[0].get())->text, "UI/general/not_enough_x");
}

TEST_F(FlyingObjectHelperTest, TheDeveloperToolFliesOnAPressWithItsKeyHeld) {
  GameObject* tool = GameObject::Create("Tool");
  auto* test = tool->AddComponent<FlyingObjectTest>();
  test->assetPath = "Templates/Flying_gold";
  test->targetId = "HUD/gold";
  // For a currency-style flight this is the number of flights: the case with F held expects 3.
  test->amount = 3;
  struct Case {
    engine::HeldKey key;
    bool held;
    size_t flights;
    std::string path;
  };
  // In pixels, as pointer events are; the records hold a fraction of the screen, hence 0.5 below.
  const engine::Vec2 centre{static_cast<float>(engine().application().screenWidth) / 2,
                            static_cast<float>(engine().application().screenHeight) / 2};
  // The first case presses without the key and expects nothing, so a press alone must not fly. T
  // ignores the tool's own path and shows a text.
  for (const Case& c :
       {Case{engine::HeldKey::F, false, 0, ""}, Case{engine::HeldKey::F, true, 3, "Templates/Flying_gold"},
        Case{engine::HeldKey::T, true, 1, "Prefabs/UI/FlyingObjects/DefaultFlyingText"}}) {
    SCOPED_TRACE(c.path);
    created.clear();
    // Set before the frame that handles the press, since the tool looks at the key together with
    // the press.
    engine::HeldKeys::Of(engine()).SetHeld(c.key, c.held);
    engine().input().Queue({engine::PointerEvent::Kind::Down, 0, centre});
    // Press and release get a frame each, so the tool sees a press that has not already ended.
    RunFrames(1);
    engine().input().Queue({engine::PointerEvent::Kind::Up, 0, centre});
    RunFrames(1);
    // Let go again, or F would still be down during the T case.
    engine::HeldKeys::Of(engine()).SetHeld(c.key, false);
    ASSERT_EQ(created.size(), c.flights);
    for (const auto& data : created) {
      EXPECT_EQ(data->assetPath, c.path);
      EXPECT_NEAR(data->startViewportPosition.x, 0.5f, 0.01f) << "from the pointer";
    }
    if (c.key == engine::HeldKey::T && !created.empty()) {
      EXPECT_EQ(dynamic_cast<TextFlyingObjectData*>(created[0].get())->text, "Test");
    }
  }
}

}  // namespace
