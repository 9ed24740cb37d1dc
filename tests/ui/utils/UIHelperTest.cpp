/*
 * Checks the currency texts and the popups that follow a granted reward. A test builds the record
 * of a script run, passes it to the helper and then reads the action queue and the popups' lists
 * of shown properties. Hiding the current popup is what lets the queue go on to the next. The
 * configuration decides which items are workers, and the entities in the meta context decide
 * whether a worker is new.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/action_queue/ActionQueue.h"
#include "core/action_queue/PopupActions.h"
#include "core/config/ConfigManager.h"
#include "core/rewards/RewardHelper.h"
#include "ecs/Contexts.h"
#include "framework/script/FunctionData.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/core/config/config.ecs.h"
#include "generated/game/combat/items/items.ecs.h"
#include "ui/popups/RewardPopupProperties.h"
#include "ui/popups/WorkerInfoPopupProperties.h"
#include "ui/registry/UIViews.h"
#include "ui/utils/UIHelper.h"

namespace {

// One currency with a picture, one item that is a worker and one that is not: the worker tests
// need both kinds of item.
constexpr const char* kUIHelperConfig = R"({
  "gold": {"CurrencyConfig": {"textSprite": "Gold"}},
  "hammer": {"ItemConfig": {"type": "Worker"}},
  "hat": {"ItemConfig": {"type": "Hat"}}
})";

class UIHelperTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(ConfigManager::LoadJsonData(kUIHelperConfig)); }
  void TearDown() override {
    // The popups and the contexts outlive the fixture, so popups and entities left from one test
    // would show up in the next.
    UIViews::Popup::Reward.ClearShown();
    UIViews::Popup::WorkerInfo.ClearShown();
    contexts.Reset();
  }
  // A run that granted one copy of `id`, now at that piece count and level.
  FunctionData Granted(const std::string& id, int piece, int level) {
    MetaEntity* item = contexts.meta().CreateEntity();
    // The unique id differs from the config id, so a lookup by config id cannot succeed by way of
    // the unique one.
    item->AddUniqueId(id + "_owned");
    item->AddConfigId(id);
    item->AddItem(piece, level, ItemRarity::Common);
    lastItem = item;
    FunctionData record;
    // The item goes into the list under the key that the reward helper reads, with a handle to the
    // entity created above.
    record.GetReturnData<std::vector<RewardItem>>(RewardKeys::kItems)
        .push_back(RewardItem{id, ItemRarity::Common, entities::EntityHandle<MetaEntity>(item)});
    return record;
  }
  std::vector<std::string> Queued() const {
    std::vector<std::string> out;
    // The running action has already left the pending list, so it is added first to keep the order
    // in which the popups are shown.
    if (queue.CurrentAction() != nullptr) out.push_back(queue.CurrentAction()->ToString());
    for (const auto& action : queue.PendingActions()) out.push_back(action->ToString());
    return out;
  }
  Contexts& contexts = Contexts::sharedInstance();
  ActionQueue queue;
  MetaEntity* lastItem = nullptr;
};

TEST_F(UIHelperTest, CurrencyTextsUseTheCurrencysInlinePicture) {
  EXPECT_EQ(UIHelper::GetCurrencyRichText("gold"), "<sprite name=\"Gold\">");
  EXPECT_EQ(UIHelper::FormatCurrency("gold", 2.5), "<sprite name=\"Gold\"> 2.5");
  EXPECT_EQ(UIHelper::GetCurrencyRichText("nothing"), "");
}

TEST_F(UIHelperTest, RunsThatGrantNothingQueueNothing) {
  FunctionData empty;
  // The null entry stands for a run without a record; it has to be passed over just like the empty
  // one.
  RewardHelper::RewardData rewards = UIHelper::ShowRewardPopup(&queue, "default", {&empty, nullptr});
  EXPECT_FALSE(RewardHelper::HasAnyReward(rewards));
  EXPECT_TRUE(rewards.allRewards.empty());
  EXPECT_FALSE(queue.HasAction());
}

TEST_F(UIHelperTest, ANewWorkerIsShownAfterTheRewardPopup) {
  FunctionData record = Granted("hammer", 1, 1);
  RewardHelper::RewardData rewards = UIHelper::ShowRewardPopup(&queue, "gold_chest", {&record});
  ASSERT_EQ(rewards.items.size(), 1u);
  EXPECT_EQ(Queued(), (std::vector<std::string>{"ShowPopupAction reward_popup", "ShowPopupAction worker_info_popup"}));
  ASSERT_EQ(UIViews::Popup::Reward.Shown().size(), 1u);
  const RewardPopupProperties& reward = UIViews::Popup::Reward.Shown().back();
  EXPECT_EQ(reward.chestVisual, "gold_chest");
  EXPECT_TRUE(reward.autoOpen);
  EXPECT_TRUE(reward.mergeSameItems);
  EXPECT_EQ(reward.items.size(), 1u);

  // The worker popup is queued behind this one, so its properties are recorded only once the
  // reward popup is hidden.
  UIViews::Popup::Reward.Hide();
  ASSERT_EQ(UIViews::Popup::WorkerInfo.Shown().size(), 1u);
  const WorkerInfoPopupProperties& worker = UIViews::Popup::WorkerInfo.Shown().back();
  EXPECT_EQ(worker.title, "UI/worker_info/new_worker") << "no translation loaded: the term";
  EXPECT_FALSE(worker.showButtons);
  // The popup must show the very entity that was granted, not just an item with the same config
  // id.
  EXPECT_EQ(worker.entity.Get(), lastItem);
  UIViews::Popup::WorkerInfo.Hide();
}

TEST_F(UIHelperTest, OnlyAWorkerJustObtainedGetsTheWorkerPopup) {
  struct Case {
    const char* id;
    int piece;
    int level;
  };
  // Each case misses one condition: the first is above level 1, the second has more than one
  // piece, the third is no worker.
  for (const Case& c : {Case{"hammer", 1, 2}, Case{"hammer", 3, 1}, Case{"hat", 1, 1}}) {
    // No entity exists for the id yet, so this call must queue nothing either; the check below
    // covers both calls.
    UIHelper::ShowNewWorkers(&queue, {{c.id, RewardViewModel::FromAmount(1)}});
    (void)Granted(c.id, c.piece, c.level);
    UIHelper::ShowNewWorkers(&queue, {{c.id, RewardViewModel::FromAmount(1)}});
    EXPECT_FALSE(queue.HasAction()) << c.id << " " << c.piece << " " << c.level;
    // The first two cases share an id, so a hammer left over could be found in place of the next
    // one.
    contexts.meta().DestroyAllEntities();
  }
}

}  // namespace
