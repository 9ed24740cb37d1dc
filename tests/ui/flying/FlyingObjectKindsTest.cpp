/*
 * Runs the flying-object helper and module inside the UI scene of the base fixture, and checks the
 * records they make and the instances that show them. A flight starts from the currency helper or
 * from a hand-built record passed to the module, then moves on as frames are run. The tests read
 * the record for positions and state flags, and the pooled instance for labels, colours and
 * placement. The last test starts no flight: it takes templates from the pool one by one and
 * checks that each has a component fitting its record type.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FlyingUISceneTest.h"
#include "core/CoreTypes.h"
#include "core/config/ConfigManager.h"
#include "ecs/Contexts.h"
#include "framework/utils/pools/SceneObjectPool.h"
#include "platform/engine/EngineTypes.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneFormat.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTypes.h"
#include "support/EngineFixture.h"
#include "ui/UITypes.h"
#include "ui/flying/BoardFlyingObjectData.h"
#include "ui/flying/CurrencyFlyingObjectData.h"
#include "ui/flying/FlyingObjectHelper.h"
#include "ui/flying/FlyingObjectModule.h"
#include "ui/flying/FlyingObjectTarget.h"
#include "ui/flying/ItemFlyingObjectData.h"
#include "ui/flying/ScoreFlyingObjectData.h"
#include "ui/flying/TextFlyingObject.h"
#include "ui/flying/TextFlyingObjectData.h"
#include "ui/system/UIManager.h"

using engine::GameObject;

namespace {

class FlyingObjectKindsTest : public FlyingUISceneTest {
 protected:
  // Steps one frame at a time and stops in the frame that sets isDestroyed, so the caller sees the
  // state right after landing. Running into the limit raises no failure here; callers have to
  // assert isReached or isDestroyed themselves.
  void RunUntilPutAway(const std::shared_ptr<FlyingObjectData>& data, int limit = 600) {
    for (int i = 0; i < limit && !data->isDestroyed; ++i) RunFrames(1);
  }
};

// A particle amount of -1 leaves the split to the helper: 5 becomes five particles of 1, while 30
// stops at twelve of 2.5. An explicit amount is used as given, so 10 over 4 gives 2.5 each. The
// shares need not add up to the amount: 0.4 still sends one particle, and that particle carries 1.
// A zero amount or a zero particle count creates nothing.
TEST_F(FlyingObjectKindsTest, AGrantedAmountIsSplitIntoAFewParticles) {
  struct Case {
    double amount;
    int particleAmount;
    size_t particles;
    float each;
  };
  for (const Case& c : {Case{5, -1, 5, 1}, Case{30, -1, 12, 2.5f}, Case{10, 4, 4, 2.5f}, Case{0.4, -1, 1, 1},
                        Case{0, -1, 0, 0}, Case{10, 0, 0, 0}}) {
    SCOPED_TRACE(std::to_string(c.amount) + " with " + std::to_string(c.particleAmount));
    // The list gathers records across cases, so the size check below needs it emptied first.
    created.clear();
    FlyingObjectHelper::CreateCurrencyFlyingObjects(engine::Vec2{0.5f, 0.5f}, "gold", c.amount, "Default", 1,
                                                    c.particleAmount);
    ASSERT_EQ(created.size(), c.particles);
    for (const auto& data : created) {
      auto* particle = dynamic_cast<CurrencyFlyingObjectData*>(data.get());
      ASSERT_NE(particle, nullptr);
      EXPECT_FLOAT_EQ(particle->currencyAmount, c.each);
      EXPECT_EQ(particle->currencyId, "gold");
      EXPECT_EQ(particle->targetId, "HUD/gold");
      EXPECT_TRUE(particle->gameObject) << "created unpaused";
      // Particles may be scattered around the requested point, here by up to 0.075 of the viewport
      // in x.
      EXPECT_NEAR(particle->startViewportPosition.x, 0.5f, 0.075f);
    }
    // Ends this case's particles silently, so none is still in flight when the next case starts.
    module->CancelAllFlyingObjects(true);
  }
}

TEST_F(FlyingObjectKindsTest, ACoinFliesToItsCounterOnTheCurrencyPanel) {
  // The counters are laid out once the panel shows.
  for (FlyingObjectTarget* target : module->targetRoot->GetComponentsInChildren<FlyingObjectTarget>(true))
    if (target->id == "HUD/gold") target->gameObject()->parent()->SetActive(true);
  // The counter has to have its place before the flight is created, because the end position is
  // read from the record straight after creation.
  RunFrames(1);
  FlyingObjectHelper::CreateCurrencyFlyingObjects(engine::Vec2{0.5f, 0.5f}, "gold", 1);
  ASSERT_EQ(created.size(), 1u);
  auto data = created[0];
  const engine::Rect& canvas = module->TargetRootRect();
  // Canvas points are measured from the centre, so the top edge is at height / 2 and the counter
  // must lie within 110 units below it.
  EXPECT_GT(data->EndCanvasPosition.y, canvas.height / 2 - 110) << "the panel sits at the top of the screen";
  EXPECT_LT(data->EndCanvasPosition.y, canvas.height / 2);
  RunUntilPutAway(data);
  EXPECT_TRUE(data->isReached);
  EXPECT_TRUE(data->isDestroyed);
  // The record still refers to its instance after being put away, since the instance is pooled
  // rather than destroyed; its position is the one the flight left it with.
  EXPECT_NEAR(data->gameObject->localPosition().x, data->EndCanvasPosition.x, 2) << "its last step is near the end";
  EXPECT_EQ(SceneObjectPool::Instance().IdleCount("Templates/Flying_gold"), 1u);
}

TEST_F(FlyingObjectKindsTest, AnUnknownCurrencyIsReportedAndFliesNothing) {
  FlyingObjectHelper::CreateCurrencyFlyingObjects(engine::Vec2{0.5f, 0.5f}, "nope", 3);
  EXPECT_TRUE(created.empty());
  // The message has to contain the id, so that a misspelt currency can be found from the log.
  EXPECT_TRUE(log.Contains("nope"));
}

// Trailing zeros and a bare decimal point are dropped, so 2.5 reads "+2.5" and 3 reads "+3", and
// the plus sign is part of the text.
TEST_F(FlyingObjectKindsTest, ExtraResourceTextsUseTheShortestNumberForm) {
  struct Case {
    double amount;
    const char* text;
  };
  for (const Case& c : {Case{7, "+7"}, Case{0.75, "+0.75"}, Case{2.5, "+2.5"}, Case{3, "+3"}})
    EXPECT_EQ(ExtraResourceText(c.amount), c.text);
}

TEST_F(FlyingObjectKindsTest, ARisingTextShowsItsTextRisesAndReachesWhenBothCurvesHaveRun) {
  auto data = std::make_shared<TextFlyingObjectData>();
  data->text = "Test";
  data->startViewportPosition = {0.5f, 0.5f, 0};
  // Set far from the start on purpose: the x check below would fail if the text moved towards it.
  data->endViewportPosition = {0.9f, 0.9f, 0};
  module->CreateFlyingObject(data);
  GameObject* instance = data->gameObject.get();
  ASSERT_NE(instance, nullptr);
  auto* label = instance->GetComponentInChildren<ui::Text>(true);
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text(), "Test");
  RunFrames(66);  // 1.1 s: past the 1 s rise, still fading
  EXPECT_FALSE(data->isReached);
  // The rise ends 120 canvas units above the start, and the label must hold that height while the
  // slower fade finishes. The record is not reached until both are over.
  EXPECT_NEAR(instance->localPosition().y, data->StartCanvasPosition.y + 120, 0.01f) << "stays at its last height";
  EXPECT_NEAR(instance->localPosition().x, data->StartCanvasPosition.x, 0.01f) << "the end point is not used";
  RunUntilPutAway(data);
  EXPECT_TRUE(data->isReached);
}

TEST_F(FlyingObjectKindsTest, ADamageNumberIsPlacedInWorldUnits) {
  auto data = std::make_shared<DamageFlyingObjectData>();
  data->text = "12";
  data->worldPosition = {3, 4};
  data->color = {1, 0, 0, 1};
  // Disagrees with worldPosition on purpose, so the position checks show that the world point
  // decides where the number appears.
  data->startViewportPosition = {0.9f, 0.1f, 0};
  module->CreateFlyingObject(data);
  GameObject* instance = data->gameObject.get();
  ASSERT_NE(instance, nullptr);
  EXPECT_FLOAT_EQ(instance->position().x, 3);
  EXPECT_FLOAT_EQ(instance->position().y, 4);
  auto* label = instance->GetComponentInChildren<ui::Text>(true);
  EXPECT_EQ(label->text(), "12");
  EXPECT_EQ(label->color(), (engine::Color{1, 0, 0, 1}));
  RunFrames(30);
  EXPECT_FLOAT_EQ(instance->position().x, 3);
  EXPECT_GT(instance->position().y, 4);
  // The number rises straight up by about one world unit at most, so after 30 frames it is between
  // 4 and 5.01 with x unchanged.
  EXPECT_LT(instance->position().y, 5.01f);
}

// Pairs a template path with the record type it has to fly. A template whose component refuses the
// record would have its flight reported and cancelled by the module, so a new template or a
// changed component should be reflected in this table.
TEST_F(FlyingObjectKindsTest, EveryTemplateCarriesAKindThatFitsItsRecords) {
  struct Case {
    std::string path;
    std::shared_ptr<FlyingObjectData> record;
  };
  std::vector<Case> cases = {
      {"Prefabs/UI/FlyingObjects/DefaultFlyingText", std::make_shared<TextFlyingObjectData>()},
      {"Prefabs/UI/FlyingObjects/DefaultFlyingTextReverseMove", std::make_shared<TextFlyingObjectData>()},
      {"Prefabs/UI/FlyingObjects/CurrencySpentFlyingText", std::make_shared<TextFlyingObjectData>()},
      {"Prefabs/UI/FlyingObjects/ExtraResourceFlyingObject", std::make_shared<ExtraResourceFlyingObjectData>()},
      {"Prefabs/UI/FlyingObjects/DamageFlyingText", std::make_shared<DamageFlyingObjectData>()},
      {"Prefabs/UI/FlyingObjects/NewAreaText", std::make_shared<TextFlyingObjectData>()},
      {"Prefabs/UI/FlyingObjects/BoardObject", std::make_shared<BoardFlyingObjectData>()},
      {"Prefabs/UI/FlyingObjects/GoldSmall", std::make_shared<BoardFlyingObjectData>()},
      {"Prefabs/UI/FlyingObjects/PlantFlyingObject", std::make_shared<PlantFlyingObjectData>()},
      {"Prefabs/UI/FlyingObjects/Item", std::make_shared<ItemFlyingObjectData>()},
      {"Prefabs/UI/FlyingObjects/ScoreFlyingText", std::make_shared<ScoreFlyingObjectData>()}};
  // These templates are flown with the plain base record, so their component must not ask for a
  // derived type.
  for (const char* path : {"StarCurved", "Trophy", "Wood", "ButterflyObject", "RemainingMove"})
    cases.push_back({std::string("Prefabs/UI/FlyingObjects/") + path, std::make_shared<FlyingObjectData>()});
  for (const char* currency :
       {"gold", "xp", "energy", "diamond", "dungeon_chest_key", "infinite_energy", "blueprint", "star", "token_piece"})
    cases.push_back({std::string("Templates/Flying_") + currency, std::make_shared<CurrencyFlyingObjectData>()});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    GameObject* instance = SceneObjectPool::Instance().GetSceneObject(c.path);
    ASSERT_NE(instance, nullptr);
    auto* kind = instance->GetComponent<IFlyingObject>();
    ASSERT_NE(kind, nullptr);
    EXPECT_TRUE(kind->Accepts(*c.record));
    // Hands the instance back, so that none stays checked out of the shared pool.
    SceneObjectPool::Instance().PoolSceneObject(instance);
  }
}

}  // namespace
