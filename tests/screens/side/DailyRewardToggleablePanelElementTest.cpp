/*
 * Tests the side panel's daily reward button: when it is visible, when its badge is lit and what a
 * tap opens. The element is built by hand on a bare object, without the panel around it. The first
 * test sets the contexts and calls UpdateStatus directly; the second activates the element, so
 * changes must reach it through the event systems' Execute.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/unlocks/MetaFeatureUnlockExtensions.h"
#include "ecs/Contexts.h"
#include "ecs/Feature.h"
#include "framework/utils/DateTime.h"
#include "generated/GameContext.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/MetaEventSystems.h"
#include "generated/core/unlocks/unlocks.ecs.h"
#include "generated/game/shop/daily_rewards/daily_rewards.ecs.h"
#include "generated/game/world/level/level.ecs.h"
#include "platform/engine/GameObject.h"
#include "screens/side/DailyRewardToggleablePanelElement.h"
#include "support/EngineFixture.h"
#include "ui/registry/UIViews.h"

namespace {

class DailyRewardToggleablePanelElementTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    contexts.Reset();
    // The unlock list has to exist, though empty, before features are unlocked or the list is
    // replaced.
    contexts.meta().SetMetaFeatureUnlock(std::vector<std::string>{});
    engine::GameObject* object = engine::GameObject::Create("DailyReward");
    element = object->AddComponent<DailyRewardToggleablePanelElement>();
    element->notificationIcon = engine::Ref<engine::GameObject>(engine::GameObject::Create("Badge", object));
    UIViews::Popup::DailyReward.ClearShown();
    events.Add(std::make_unique<MetaEventSystems>(contexts));
    events.Initialize();
  }
  void TearDown() override {
    // The element stops listening while contexts and event systems still exist. The first test
    // never activates it, so this call must also work without an earlier Activated.
    element->Deactivated();
    events.TearDown();
    events.DeactivateReactiveSystems();
    UIViews::Popup::DailyReward.ClearShown();
    contexts.Reset();
    EngineTest::TearDown();
  }

  Contexts& contexts = Contexts::sharedInstance();
  DailyRewardToggleablePanelElement* element = nullptr;
  Feature events;
};

TEST_F(DailyRewardToggleablePanelElementTest, ShownOnTheHomeIslandOnceTheDailyLoginIsOpen) {
  struct Case {
    const char* world;  // "" for none
    bool unlocked;
    bool reward;
    bool visible;
  };
  // Each hidden row breaks one condition: wrong world, locked feature or no reward. Having no
  // world at all does not hide the button.
  const Case cases[] = {{"dv_world_main", true, true, true},
                        {"", true, true, true},
                        {"dv_world_trial", true, true, false},
                        {"dv_world_main", false, true, false},
                        {"dv_world_main", true, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.world) + (c.unlocked ? " unlocked" : " locked") + (c.reward ? " with" : " without"));
    MetaContext& meta = contexts.meta();
    // Everything a former case may have set is taken away first, so a case depends on its own row
    // only. The has checks are there because the components are absent on the first pass.
    meta.ReplaceMetaFeatureUnlock(std::vector<std::string>{});
    if (meta.hasDailyReward()) meta.RemoveDailyReward();
    if (contexts.game().hasWorld()) contexts.game().RemoveWorld();
    if (*c.world != '\0') contexts.game().SetWorld(c.world);
    if (c.unlocked) MetaFeatureUnlockExtensions::UnlockMetaFeature(meta, "DailyLogin");
    if (c.reward) meta.SetDailyReward(0, -1, DateTime{}, 0);
    element->UpdateStatus();
    EXPECT_EQ(element->IsVisible(), c.visible);
    EXPECT_EQ(element->HasNotification(), c.visible) << "a new player's first day waits";
  }
}

TEST_F(DailyRewardToggleablePanelElementTest, TheBadgeFollowsTheClaimAndTheButtonOpensTheDailyRewards) {
  contexts.game().SetWorld("dv_world_main");
  MetaFeatureUnlockExtensions::UnlockMetaFeature(contexts.meta(), "DailyLogin");
  element->Activated();
  EXPECT_FALSE(element->IsVisible()) << "no daily reward yet";

  // With -1 behind the current day 0, that day is still to be claimed and the badge is lit; the
  // replacement below puts 0 there, level with the day, and the badge goes out.
  contexts.meta().SetDailyReward(0, -1, DateTime{}, 0);
  events.Execute();
  EXPECT_TRUE(element->IsVisible()) << "heard the daily reward made";
  EXPECT_TRUE(element->HasNotification());
  EXPECT_TRUE(element->notificationIcon->activeSelf());

  contexts.meta().ReplaceDailyReward(0, 0, DateTime::FromUnixSeconds(1767258000), 0);
  events.Execute();
  EXPECT_TRUE(element->IsVisible());
  EXPECT_FALSE(element->HasNotification()) << "today's day claimed";
  EXPECT_FALSE(element->notificationIcon->activeSelf());

  element->OpenPopup();
  // Exactly one, because SetUp emptied the handle's record.
  EXPECT_EQ(UIViews::Popup::DailyReward.Shown().size(), 1u);
}

}  // namespace
