/*
 * Tests the reward popup together with the flights that carry its rewards to their counters. A
 * test usually creates flights for its reward entries, shows the popup with those same entries,
 * and lets frames pass. The flights stay paused while the popup shows and leave when it closes.
 * Entries are shared with the popup, so merging and doubling can be read from the test's own
 * copies of the pointers. Gold is tracked twice: as the real balance, and as the balance less what
 * is still in flight.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ecs/Contexts.h"
#include "framework/script/AbstractVelkScriptFunction.h"
#include "framework/script/FunctionData.h"
#include "framework/utils/lists/ListController.h"
#include "game/shop/rewarded_video/RewardedVideoViewModel.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/game/combat/items/items.ecs.h"
#include "platform/engine/Animation.h"
#include "platform/engine/Concat.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "screens/popups/RewardPopup.h"
#include "ui/flying/CurrencyFlyingObjectData.h"
#include "ui/flying/FlyingObjectHelper.h"
#include "ui/flying/FlyingUISceneTest.h"
#include "ui/popups/RewardPopupProperties.h"
#include "ui/popups/UIPopupLayer.h"
#include "ui/registry/UIViews.h"
#include "ui/rewards/RewardChestAnimation.h"
#include "ui/rewards/RewardViewModel.h"
#include "ui/system/UIControlModule.h"
#include "ui/utils/UIHelper.h"

namespace {

// Grants the bundle's gold once more, as a doubling script does.
class GrantGold final : public AbstractVelkScriptFunction {
 public:
  // Both arguments are kept as references, so the balance and the list must outlive every run of
  // the script.
  GrantGold(double& balance, std::vector<std::string>& sources) : balance_(balance), sources_(sources) {}
  // Execute is const, yet it can write through the references it holds. A call without data is
  // recorded as an empty source, so it still counts as a run.
  ScriptValue Execute(FunctionData* data) const override {
    balance_ += 10;
    sources_.push_back(data != nullptr ? data->source : "");
    return ScriptValue();
  }

 private:
  double& balance_;
  std::vector<std::string>& sources_;
};

class RewardPopupTest : public FlyingUISceneTest {
 protected:
  void TearDown() override {
    UIViews::Popup::Reward.ClearShown();
    FlyingUISceneTest::TearDown();
  }
  // Everything here is dereferenced unchecked, so the popup must have been shown and given frames
  // to open first. The other helpers below go through this one and share that condition.
  RewardPopup& Popup() {
    UIPopupLayer& layer = *UIManager::GetModule<UIControlModule>()->popupLayer;
    return *layer.Find("reward_popup")->Instance()->GetComponent<RewardPopup>();
  }
  void Tap() { Popup().gameObject()->Find("TapArea")->GetComponent<ui::Button>()->Press(); }
  ListController& Cells() { return *Popup().listController; }
  RewardViewModel& Cell(size_t i) { return *Cells().Item(i).SceneObject()->GetComponent<RewardViewModel>(); }
  // The first child of a cell is what the popup switches off while the reward is held back; the
  // cell itself stays in the list.
  engine::GameObject& Content(size_t i) { return *Cells().Item(i).SceneObject()->GetChild(0); }
  // Gold as its counter shows it: the balance less what still flies to it.
  double ShownGold() const {
    // With a balance of 120 and 20 gold still flying this gives 100. Flights of other kinds fail
    // the cast and are passed over, and a flight that has ended no longer counts.
    double shown = gold;
    for (const auto& record : created)
      if (auto* particle = dynamic_cast<CurrencyFlyingObjectData*>(record.get());
          particle != nullptr && particle->currencyId == "gold" && !particle->isDestroyed)
        shown -= particle->currencyAmount;
    return shown;
  }
  static RewardEntry Gold(double amount) { return RewardViewModel::FromAmount(amount); }
  // 10 gold granted and waiting for its flights, shown with a doubling
  // script that records the source it was run with.
  RewardEntry ShowDoublableGold(const std::string& source, std::vector<std::string>& sources) {
    // The balance grows before the flights exist, as with a real grant: 110 in the balance less 10
    // in flight leaves the counter at 100.
    gold += 10;
    RewardEntry entry = Gold(10);
    FlyingObjectHelper::CreateFlyingObjects(OrderedMap<std::string, RewardEntry>{{"gold", entry}});
    EXPECT_DOUBLE_EQ(ShownGold(), gold - 10) << "the granted gold waits for its flights";
    UIViews::Popup::Reward.Show([&](RewardPopupProperties& p) {
      p.autoOpen = true;
      p.source = source;
      p.currencies.insert_or_assign("gold", entry);
      // The list is optional, so emplace creates it before the script is added.
      p.doubleRewardFunctions.emplace();
      p.doubleRewardFunctions->push_back(std::make_shared<GrantGold>(gold, sources));
    });
    RunFrames(30);
    // The popup holds this same entry, so the caller sees its amount and flights change when the
    // reward is doubled.
    return entry;
  }

  double gold = 100;
};

TEST_F(RewardPopupTest, MoreCellsShrinkTheirAreaWhichKeepsItsSizeOnScreen) {
  struct Case {
    size_t cells;
    float factor;
  };
  // The cases sit on both sides of each limit: up to 12 cells keep full size, 13 to 16 shrink to
  // 0.8, and 17 drops to 0.6.
  for (const Case c : {Case{0, 1.0f}, Case{12, 1.0f}, Case{13, 0.8f}, Case{16, 0.8f}, Case{17, 0.6f}}) {
    SCOPED_TRACE(c.cells);
    EXPECT_FLOAT_EQ(RewardPopup::GetRewardScaleFactor(c.cells), c.factor);
    UIViews::Popup::Reward.Show([&c](RewardPopupProperties& p) {
      for (size_t i = 0; i < c.cells; ++i)
        p.materials.insert_or_assign(engine::Concat("m", std::to_string(i)), Gold(2));
    });
    RunFrames(30);
    ASSERT_EQ(Cells().Length(), c.cells);
    engine::GameObject* area = Cells().gameObject();
    EXPECT_FLOAT_EQ(area->localScale().x, c.factor);
    // The area is widened by as much as it is scaled down: at 0.8 it is 1225 wide and at 0.6 about
    // 1633, and both cover 980 on screen.
    EXPECT_NEAR(area->GetComponent<ui::RectTransform>()->sizeDelta().x * c.factor, 980, 0.01);
    UIViews::Popup::Reward.Hide();
    RunFrames(30);
    EXPECT_EQ(Cells().Length(), 0u) << "the cells go with the popup";
  }
}

TEST_F(RewardPopupTest, TheTitleBannerNamesTheRewardsWhenTheCallerGaveNoTitle) {
  for (const auto& [title, shown] :
       {std::pair<std::string, std::string>{"", UIHelper::Translate("UI/reward/title")}, {"Level 3", "Level 3"}}) {
    UIViews::Popup::Reward.Show([&title](RewardPopupProperties& p) {
      p.title = title;
      p.currencies.insert_or_assign("gold", Gold(5));
    });
    RunFrames(30);
    const ui::Text* banner = Popup().gameObject()->Find("Box/TitleDefault/Text")->GetComponent<ui::Text>();
    ASSERT_NE(banner, nullptr);
    // If the translation came back empty, the comparison below would still hold for an empty
    // banner, so this is checked on its own.
    EXPECT_FALSE(banner->text().empty()) << title;
    EXPECT_EQ(banner->text(), shown);
    UIViews::Popup::Reward.Hide();
    RunFrames(30);
  }
}

TEST_F(RewardPopupTest, EqualItemsMergeIntoOneCellEachWithTheirCountAndFlights) {
  ASSERT_TRUE(ConfigManager::LoadJsonData(R"({"hat": {"ItemConfig": {"type": "Hat"}}})"));
  std::vector<std::pair<std::string, RewardEntry>> items;
  // Three commons and one rare of the same hat must give two cells, in the order each rarity first
  // appears.
  for (ItemRarity rarity : {ItemRarity::Common, ItemRarity::Rare, ItemRarity::Common, ItemRarity::Common})
    items.emplace_back("hat", RewardViewModel::FromRarity(rarity));
  // Flights are made before the popup merges anything, so each of the four entries starts with one
  // of its own.
  FlyingObjectHelper::CreateFlyingObjects(items);
  UIViews::Popup::Reward.Show([&items](RewardPopupProperties& p) {
    p.items = items;
    p.mergeSameItems = true;
    p.autoOpen = true;
    // The list is present but empty: doubling can be claimed, though no script grants anything.
    p.doubleRewardFunctions.emplace();
  });
  RunFrames(30);
  ASSERT_EQ(Cells().Length(), 2u);
  // The cell shows the first equal item's own entry and not a copy, so its amount and flights can
  // be followed from the items list.
  EXPECT_EQ(Cell(0).Data(), items[0].second);
  EXPECT_DOUBLE_EQ(Cell(0).Data()->amount, 3);
  EXPECT_EQ(Cell(1).Data(), items[1].second);
  EXPECT_DOUBLE_EQ(Cell(1).Data()->amount, 1);
  EXPECT_EQ(Cell(0).Data()->flyingObjects.size(), 3u) << "a merged entry's flights leave with the cell showing it";
  EXPECT_EQ(Cell(1).Data()->flyingObjects.size(), 1u);
  // The doubled flights gather the same way.
  Popup().ClaimDoubleRewards();
  // Three hats become six while the cell still has three flights, so the flight count is not
  // doubled along with the amount. The merged-away entry must keep none, or its flights would
  // leave without a cell.
  EXPECT_DOUBLE_EQ(Cell(0).Data()->amount, 6);
  EXPECT_EQ(Cell(0).Data()->flyingObjects.size(), 3u);
  EXPECT_TRUE(items[2].second->flyingObjects.empty());
  Tap();
  for (const auto& flight : Cell(0).Data()->flyingObjects) EXPECT_TRUE(flight->gameObject) << "all of them leave";
}

TEST_F(RewardPopupTest, TapsOpenTheChestOrReleaseTheCellsThenClose) {
  struct Case {
    const char* chestVisual;
    bool autoOpen;
    bool releasedAtOnce;
  };
  // The cases cover a known chest, an unknown one, no chest with a tap to open, and no chest with
  // automatic opening.
  for (const Case c :
       {Case{"default", false, false}, Case{"missing", false, false}, Case{"", false, false}, Case{"", true, true}}) {
    SCOPED_TRACE(std::string(c.chestVisual) + (c.autoOpen ? " auto" : ""));
    auto entry = Gold(5);
    FlyingObjectHelper::CreateFlyingObjects(OrderedMap<std::string, RewardEntry>{{"gold", entry}});
    bool closed = false;
    UIViews::Popup::Reward.Show([&](RewardPopupProperties& p) {
      p.chestVisual = c.chestVisual;
      p.autoOpen = c.autoOpen;
      p.currencies.insert_or_assign("gold", entry);
      p.onClose = [&closed] { closed = true; };
    });
    RunFrames(30);
    RewardChestAnimation* chest = Popup().CurrentChest();
    EXPECT_EQ(chest != nullptr, std::string(c.chestVisual) != "") << "an unknown chest falls back to \"default\"";
    if (chest != nullptr) {
      EXPECT_EQ(chest->ID(), "default");
    }
    // Unless the popup opens by itself, the contents stay hidden until the first tap.
    EXPECT_EQ(Content(0).activeSelf(), c.releasedAtOnce);
    EXPECT_EQ(Popup().IsOpened(), c.autoOpen);

    if (!c.autoOpen) {
      Tap();
      EXPECT_TRUE(Popup().IsOpened());
      if (chest != nullptr) {
        EXPECT_TRUE(chest->anim->IsPlaying("ChestOpen"));
      }
      RunFrames(40);
      EXPECT_TRUE(Content(0).activeSelf()) << "the first tap releases the cells";
      EXPECT_TRUE(UIViews::Popup::Reward.IsActive("reward_popup"));
    }
    EXPECT_FLOAT_EQ(Content(0).localScale().x, 1);
    // A flight has no gameObject until it sets off, which makes the pointer a test for whether it
    // has left.
    for (const auto& flight : entry->flyingObjects) EXPECT_FALSE(flight->gameObject) << "paused while shown";
    // By now the popup is open in every case, through the first tap or by itself, so this tap
    // closes it.
    Tap();
    for (const auto& flight : entry->flyingObjects) EXPECT_TRUE(flight->gameObject) << "flying once it closes";
    RunFrames(30);
    EXPECT_FALSE(UIViews::Popup::Reward.IsActive("reward_popup"));
    EXPECT_TRUE(closed);
    // The next case shares the module, so flights still in the air are cleared before it begins.
    module->CancelAllFlyingObjects(true);
  }
}

TEST_F(RewardPopupTest, DoublingGrantsOncePerOpeningAndTheCounterEndsAtTheRealAmount) {
  std::vector<std::string> sources;
  // The balance stands at 110 here: the starting 100 and the first grant of 10.
  RewardEntry entry = ShowDoublableGold("shop", sources);
  EXPECT_TRUE(Popup().HasDoubleRewardOption());

  Popup().ClaimDoubleRewards();
  Popup().ClaimDoubleRewards();
  // The script sees the popup's source with "_doubled" added, which tells the second grant from
  // the first.
  EXPECT_EQ(sources, std::vector<std::string>{"shop_doubled"}) << "the second claim grants nothing";
  EXPECT_FALSE(Popup().HasDoubleRewardOption());
  EXPECT_DOUBLE_EQ(gold, 120);
  EXPECT_DOUBLE_EQ(entry->amount, 20);
  EXPECT_EQ(entry->flyingObjects.size(), 20u);
  // 20 flights stand for 20 gold, one each, so the balance of 120 shows as 100 until they land.
  EXPECT_DOUBLE_EQ(ShownGold(), 100) << "the first flights count as landed, the doubled ones as on their way";
  RunFrames(30);
  EXPECT_EQ(Cell(0).Amount(), "20");

  Tap();
  RunFrames(30);
  // Ending each flight takes its amount out of what is still on the way, so the counter climbs to
  // the full 120 without waiting for the animation.
  for (const auto& flight : entry->flyingObjects) module->CancelFlyingObject(flight, /*silent=*/false);
  EXPECT_DOUBLE_EQ(ShownGold(), 120);

  // Without doubling scripts nothing is offered and a claim grants nothing.
  UIViews::Popup::Reward.Show([&](RewardPopupProperties& p) { p.currencies.insert_or_assign("gold", Gold(3)); });
  RunFrames(30);
  EXPECT_FALSE(Popup().HasDoubleRewardOption());
  Popup().ClaimDoubleRewards();
  // The list still has its one entry from before, so this claim ran no script.
  EXPECT_EQ(sources.size(), 1u);
}

TEST_F(RewardPopupTest, TheDoublingButtonIsOfferedOnceAndItsWatchedVideoDoublesTheBundle) {
  // A player without adverts earns the video at a press.
  MetaEntity* adFree = Contexts::sharedInstance().meta().CreateEntity();
  // This makes the video count as ready and as watched on a press, so the test needs no advert
  // service.
  adFree->isAdFree(true);
  std::vector<std::string> sources;
  ShowDoublableGold("daily", sources);
  RewardedVideoViewModel* button = Popup().rewardedVideoViewModel.get();
  ASSERT_NE(button, nullptr);
  EXPECT_TRUE(button->gameObject()->activeInHierarchy());
  // The button's type uses the same name that the script later receives as its source.
  EXPECT_EQ(button->rewardedType, "daily_doubled");
  EXPECT_TRUE(button->IsVideoReady());

  // One press runs the whole path: the video counts as watched, the reward is claimed, the script
  // runs and the button goes away.
  button->gameObject()->GetComponent<ui::Button>()->Press();
  EXPECT_EQ(sources, std::vector<std::string>{"daily_doubled"});
  EXPECT_FALSE(button->gameObject()->activeSelf()) << "doubling is offered once per opening";
  EXPECT_DOUBLE_EQ(gold, 120);

  // Closed, every flight lands and the counter ends at the real amount.
  Tap();
  // Unlike the test above, the flights are left to land by themselves, which takes many more
  // frames than closing does.
  RunFrames(240);
  EXPECT_DOUBLE_EQ(ShownGold(), 120);

  UIViews::Popup::Reward.Show([&](RewardPopupProperties& p) { p.currencies.insert_or_assign("gold", Gold(3)); });
  RunFrames(30);
  EXPECT_FALSE(Popup().rewardedVideoViewModel->gameObject()->activeSelf()) << "no doubling scripts, no button";
  // The entity lives in the shared contexts, so it is removed here and later tests do not start
  // ad-free.
  adFree->Destroy();
}

}  // namespace
