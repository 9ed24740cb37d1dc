/*
 * Checks when the collect event popups close by themselves and what closing the diamond mine
 * result asks of the game state. The fixture creates one collect event entity and its own
 * MetaEventSystems. Popups learn of component changes only when those systems execute, so the
 * collect event test advances through Frames, which runs them after each frame, instead of
 * RunFrames alone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ecs/Contexts.h"
#include "game/core/config/ConfigManager.h"
#include "game/core/gamestates/GameStateContextExtensions.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/GameMatcher.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/MetaEventSystems.h"
#include "generated/game/core/gamestates/gamestates.ecs.h"
#include "generated/game/events/collect_event/collect_event.ecs.h"
#include "generated/game/world/level/level.ecs.h"
#include "platform/entities/Group.h"
#include "screens/popups/GainPopupFixture.h"
#include "screens/popups/SmallEventPopups.h"
#include "ui/registry/UIPopupShortcut.h"
#include "ui/registry/UIViews.h"

namespace {

class SmallEventPopupsTest : public GainPopupTest {
 protected:
  void SetUp() override {
    GainPopupTest::SetUp();
    events = std::make_unique<MetaEventSystems>(contexts);
    event = contexts.meta().CreateEntity();
    event->AddUniqueId("egg_hunt");
    event->AddCollectEvent(std::vector<int32_t>{}, 0);
  }
  void TearDown() override {
    UIViews::Popup::CollectEventUpgrade.Hide();
    UIViews::Popup::CollectEventExchange.Hide();
    UIViews::Popup::CollectEventStarted.Hide();
    Settle();
    // Built over the contexts, so it goes before the base fixture takes its own state down.
    events.reset();
    GainPopupTest::TearDown();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      RunFrames(1);
      events->Execute();
    }
  }
  // Counts the entities that carry a LoadWorld component, so a second request made while one is
  // pending would show as 2.
  size_t StateChanges() { return contexts.game().GetGroup(GameMatcher::LoadWorld()).count(); }

  std::unique_ptr<MetaEventSystems> events;
  MetaEntity* event = nullptr;
};

TEST_F(SmallEventPopupsTest, TheCollectEventsListsCloseWhenTheirEventEnds) {
  // All three popups are bound to the same event through a handle, which lets them tell its end
  // from that of another event.
  entities::EntityHandle<MetaEntity> handle(event);
  UIViews::Popup::CollectEventUpgrade.Show([handle](CollectEventUpgradePopupProperties& p) { p.eventEntity = handle; });
  UIViews::Popup::CollectEventExchange.Show(
      [handle](CollectEventExchangePopupProperties& p) { p.eventEntity = handle; });
  UIViews::Popup::CollectEventStarted.Show([handle](CollectEventStartedPopupProperties& p) { p.eventEntity = handle; });
  Frames(30);
  ASSERT_TRUE(UIPopupShortcutBase::IsActive("collect_event_upgrade_popup"));
  ASSERT_TRUE(UIPopupShortcutBase::IsActive("collect_event_exchange_popup"));

  // Another collect event going leaves them open.
  MetaEntity* other = contexts.meta().CreateEntity();
  other->AddCollectEvent(std::vector<int32_t>{}, 0);
  Frames(2);
  other->RemoveCollectEvent();
  Frames(30);
  EXPECT_TRUE(UIPopupShortcutBase::IsActive("collect_event_upgrade_popup"));

  event->RemoveCollectEvent();
  // Thirty frames leave time for the removal to be delivered and the closing to finish. The two
  // lists go, while the started popup is not tied to the event's life.
  Frames(30);
  EXPECT_FALSE(UIPopupShortcutBase::IsActive("collect_event_upgrade_popup"));
  EXPECT_FALSE(UIPopupShortcutBase::IsActive("collect_event_exchange_popup"));
  EXPECT_TRUE(UIPopupShortcutBase::IsActive("collect_event_started_popup")) << "the announcement stays";
}

TEST_F(SmallEventPopupsTest, ClosingTheDiamondMinesResultAsksForHomeOnce) {
  // The first closing asks for the main island; the second finds that
  // change still under way and asks for nothing.
  for (const size_t asked : {1u, 1u}) {
    UIViews::Popup::DiamondMine.Show([](DiamondMinePopupProperties& p) {
      p.reward = {"diamond", RewardViewModel::FromAmount(12)};
    });
    Settle();
    auto* popup = Frame<DiamondMinePopup>("diamond_mine_popup");
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->Reward(), nullptr);
    EXPECT_EQ(popup->Reward()->reward.first, "diamond");
    UIViews::Popup::DiamondMine.Hide();
    Settle();
    EXPECT_TRUE(GameStateContextExtensions::IsChangingGameState(contexts.game()));
    EXPECT_EQ(StateChanges(), asked);
  }
}

}  // namespace
