/*
 * Checks the worker card, which turns an owned item and its config into bush count, planting
 * durations and the next level. The worker's config names an effect, the effect's script returns
 * the id of an NPC, and that NPC's config holds the numbers. NameWorker stands for that script and
 * records whether the card ran it in sandbox mode. Item changes arrive through the event systems,
 * while the info popup is checked through the list of shown properties it leaves behind.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/config/ConfigManager.h"
#include "ecs/Contexts.h"
#include "framework/script/AbstractVelkScriptFunction.h"
#include "framework/script/FunctionData.h"
#include "framework/script/ScriptFields.h"
#include "framework/script/VelkScript.h"
#include "game/world/orders/WorkerViewModel.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/MetaEventSystems.h"
#include "generated/core/config/config.ecs.h"
#include "platform/engine/GameObject.h"
#include "support/EngineFixture.h"
#include "ui/popups/WorkerInfoPopupProperties.h"
#include "ui/registry/UIViews.h"

namespace {

// Names the worker's NPC as the pet effect does in a sandbox call, and
// counts the calls that were not.
class NameWorker final : public AbstractVelkScriptFunction {
 public:
  // Static, because the script's own instances are out of the tests' reach. A call without data
  // counts as real too, since nothing marks it as sandboxed.
  static inline int realCalls = 0;
  std::string id;
  ScriptValue Execute(FunctionData* data) const override {
    if (data == nullptr || !data->isSandbox) ++realCalls;
    return ScriptValue(id);
  }

 protected:
  void DescribeFields(ScriptFields& fields) override { fields.Add("id", id); }
};

class WorkerViewModelTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    contexts.Reset();
    VelkScript::AddFunction<NameWorker>("NameWorker");
    // For the farmer the chain is wk_farmer, fx_farmer, npc_farmer. Its plantDuration has one
    // entry per level, the first for level 1, so level 2 gives 5.
    ConfigManager::LoadJsonData(R"json({
      "wk_farmer": {"ItemConfig": {"type": "Worker", "passiveEffect": "fx_farmer"}},
      "wk_idle": {"ItemConfig": {"type": "Worker", "passiveEffect": ""}},
      "fx_farmer": {"ItemEffectConfig": {"effect": "#NameWorker(\"id\":\"npc_farmer\")"}},
      "npc_farmer": {"WorkerConfig": {"plantDuration": [6, 5, 4], "bushAmount": 3}}
    })json");
    engine::GameObject* object = engine::GameObject::Create("Worker");
    // The object is switched off before the component is added, so the component never starts on
    // an active object and the tests drive it through Initialize alone.
    object->SetActive(false);
    card = object->AddComponent<WorkerViewModel>();
    NameWorker::realCalls = 0;
  }
  void TearDown() override {
    card->Destroy();
    // The list of shown popups is shared by the whole process, so entries left here would show up
    // in the counts of a later test.
    UIViews::Popup::WorkerInfo.ClearShown();
    events.reset();
    contexts.Reset();
    EngineTest::TearDown();
  }
  MetaEntity* Worker(const std::string& id, int32_t level) {
    MetaEntity* item = contexts.meta().CreateEntity();
    item->AddConfigId(id);
    item->AddItem(0, level, ItemRarity::Rare);
    return item;
  }

  Contexts& contexts = Contexts::sharedInstance();
  std::unique_ptr<MetaEventSystems> events = std::make_unique<MetaEventSystems>(contexts);
  WorkerViewModel* card = nullptr;
};

TEST_F(WorkerViewModelTest, AnOwnedWorkerShowsItsLevelsDurationsAndTheNextOne) {
  struct Case {
    int32_t level;
    float current;
    int32_t nextLevel;
    float next;
  };
  // Level 1 reads 6 and looks ahead to level 2 with 5. Level 3 is the last of the three entries,
  // so both the next level and its duration read 0.
  for (const Case& c : {Case{1, 6, 2, 5}, Case{2, 5, 3, 4}, Case{3, 4, 0, 0}}) {
    engine::GameObject* object = engine::GameObject::Create("Worker");
    object->SetActive(false);
    auto* each = object->AddComponent<WorkerViewModel>();
    each->Initialize(Worker("wk_farmer", c.level));
    EXPECT_TRUE(each->IsDiscovered()) << c.level;
    EXPECT_FLOAT_EQ(each->CurrentBushes(), 3) << c.level;
    EXPECT_FLOAT_EQ(each->CurrentDuration(), c.current) << c.level;
    EXPECT_EQ(each->NextLevel(), c.nextLevel) << "none past the last level";
    EXPECT_FLOAT_EQ(each->NextDuration(), c.next) << c.level;
    each->Destroy();
  }
  // The counter is checked after all three cards, so a single call outside the sandbox in any of
  // them fails the test.
  EXPECT_EQ(NameWorker::realCalls, 0) << "naming the NPC creates no pet";
}

TEST_F(WorkerViewModelTest, AnUpgradeOfTheItemRecomputesTheCard) {
  MetaEntity* item = Worker("wk_farmer", 1);
  card->Initialize(item);
  // The card is not initialized again: the replaced item reaches it through its listener once the
  // event systems run, moving it from 6 to 5.
  item->ReplaceItem(0, 2, ItemRarity::Rare);
  events->Execute();
  EXPECT_FLOAT_EQ(card->CurrentDuration(), 5);
  EXPECT_EQ(card->NextLevel(), 3);
}

TEST_F(WorkerViewModelTest, AWorkerNotOwnedOrWithoutEffectShowsNothingToCompute) {
  card->Initialize("wk_farmer", ItemRarity::Epic);
  EXPECT_FALSE(card->IsDiscovered());
  EXPECT_FLOAT_EQ(card->CurrentBushes(), 0);
  // The owned item is Rare while the card asks for Epic, so the search goes by id and not by
  // rarity.
  Worker("wk_farmer", 1);
  card->Initialize("wk_farmer", ItemRarity::Epic);
  EXPECT_TRUE(card->IsDiscovered()) << "found once the player owns one";

  card->Initialize(Worker("wk_idle", 1));
  EXPECT_FLOAT_EQ(card->CurrentBushes(), 0) << "no passive effect, no values";
}

TEST_F(WorkerViewModelTest, TheInfoPopupPagesThroughTheGivenWorkersOnly) {
  MetaEntity* first = Worker("wk_farmer", 1);
  // Both items share one config id, so only the entity handle tells them apart in the popup's
  // properties.
  MetaEntity* second = Worker("wk_farmer", 2);
  card->Initialize(first);
  const std::vector<MetaEntity*> list{first, second};
  card->OpenWorkerInfoPopup(&list);
  card->OpenWorkerInfoPopup();
  const auto& shown = UIViews::Popup::WorkerInfo.Shown();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].entity.Get(), first);
  EXPECT_EQ(shown[0].itemInfo.first, "wk_farmer");
  EXPECT_EQ(shown[0].itemInfo.second, ItemRarity::Rare);
  // The order of the list matters as well, because the vectors are compared element by element.
  // Without a list the field stays unset, which differs from an empty list.
  EXPECT_EQ(shown[0].workerList, std::vector<entities::EntityHandle<MetaEntity>>(list.begin(), list.end()));
  EXPECT_FALSE(shown[1].workerList.has_value());
}

}  // namespace
