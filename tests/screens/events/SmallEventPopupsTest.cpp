/*
 * Shows the collect event, diamond mine and balloon popups with callbacks that fill in their
 * properties, then checks the popups and the entities behind them. The collect event lists depend
 * on a meta entity keeping its component, the mine result requests a world change on closing, and
 * the balloon offer takes its colours from its type and destroys its balloon once bought.
 * Component changes are delivered when the event systems execute, so the collect event test
 * advances through Frames instead of Settle.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/config/ConfigManager.h"
#include "core/gamestates/GameStateContextExtensions.h"
#include "ecs/Contexts.h"
#include "framework/utils/TextHash.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/GameMatcher.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/MetaEventSystems.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/gamestates/gamestates.ecs.h"
#include "generated/game/events/balloon/balloon.ecs.h"
#include "generated/game/events/collect_event/collect_event.ecs.h"
#include "generated/game/world/level/level.ecs.h"
#include "platform/entities/Group.h"
#include "platform/ui/Graphic.h"
#include "screens/events/SmallEventPopups.h"
#include "screens/popups/GainPopupFixture.h"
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
    UIViews::Popup::Balloon.Hide();
    Settle();
    // The event systems were built on the contexts, so they are released after the popups have
    // closed and before the base fixture cleans up.
    events.reset();
    GainPopupTest::TearDown();
  }
  // Alternates one frame with one pass of the event systems. Nothing else in this fixture executes
  // them, so a component change made in a test is delivered here.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      RunFrames(1);
      events->Execute();
    }
  }
  // Counts entities that carry LoadWorld, which stand for requested world changes. The tests do
  // not clear them between showings, so the number is a running total.
  size_t StateChanges() { return contexts.game().GetGroup(GameMatcher::LoadWorld()).count(); }

  std::unique_ptr<MetaEventSystems> events;
  MetaEntity* event = nullptr;
};

// All three popups hold a handle to the same event. Removing its collect component closes the two
// lists but not the announcement. A second event comes and goes in the middle to prove that a list
// reacts to its own entity and not to just some event ending.
TEST_F(SmallEventPopupsTest, TheCollectEventsListsCloseWhenTheirEventEnds) {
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
  // Gives the addition its own event passes before the removal, so the two changes are not folded
  // together.
  Frames(2);
  other->RemoveCollectEvent();
  Frames(30);
  EXPECT_TRUE(UIPopupShortcutBase::IsActive("collect_event_upgrade_popup"));

  event->RemoveCollectEvent();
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
    // The total is 1 after the first closing and still 1 after the second. A second request would
    // make it 2.
    EXPECT_EQ(StateChanges(), asked);
  }
}

// Buys a Diamond offer, then opens an Ad offer in the same popup frame. The popup pointer is kept
// across both, so the second half also checks that reopening undoes what closing left behind, such
// as the hidden buttons.
TEST_F(SmallEventPopupsTest, ABalloonsOfferWearsItsTypesColoursAndItsBalloonGoesOnceBought) {
  // The popup gets a handle, while the raw pointer is returned so that the test can read the
  // balloon's destroyed flag after the popup has closed.
  auto showFor = [this](BalloonComponent_OfferType type, const char* uid) {
    GameEntity* balloon = contexts.game().CreateEntity();
    balloon->AddUniqueId(uid);
    balloon->AddBalloon("balloon_gift", engine::Vec3{}, engine::Vec3{2, 0, 0}, type);
    UIViews::Popup::Balloon.Show(
        [balloon](BalloonPopupProperties& p) { p.balloonEntity = entities::EntityHandle<GameEntity>(balloon); });
    Settle();
    return balloon;
  };

  GameEntity* diamond = showFor(BalloonComponent_OfferType::Diamond, "balloon_7");
  auto* popup = Frame<BalloonPopup>("balloon_popup");
  ASSERT_NE(popup, nullptr);
  ASSERT_NE(popup->background.get(), nullptr);
  ASSERT_GE(popup->types.size(), 2u);
  EXPECT_EQ(popup->OfferId().first, "balloon_gift");
  // The second half of the offer id is hashed from the balloon's unique id, so the same balloon
  // gives the same seed each time.
  EXPECT_EQ(popup->OfferId().second, TextHash::Seed("balloon_7"));
  EXPECT_EQ(popup->OfferType(), 1);
  EXPECT_EQ(popup->types[1].offerType, 1);
  EXPECT_EQ(popup->background->color1, popup->types[1].background1);
  EXPECT_EQ(popup->background->color2, popup->types[1].background2);
  ASSERT_NE(popup->buttons.get(), nullptr);
  EXPECT_TRUE(popup->buttons->activeSelf()) << "an open offer can be taken";
  popup->Purchased();
  Settle();
  EXPECT_TRUE(diamond->isDestroyed());
  EXPECT_FALSE(UIPopupShortcutBase::IsActive("balloon_popup"));
  EXPECT_FALSE(popup->buttons->activeSelf()) << "the closed offer's buttons are hidden";

  // A type without colours leaves them as they are.
  popup->types.resize(1);
  // With the list cut to one entry, type 3 finds no colours of its own. The marker shows whether
  // the background was written: it must still be 1, 2, 3 after the Ad offer opens.
  const ui::Color marked{1, 2, 3, 255};
  popup->background->color1 = marked;
  GameEntity* ad = showFor(BalloonComponent_OfferType::Ad, "balloon_8");
  EXPECT_EQ(popup->OfferType(), 3);
  EXPECT_EQ(popup->background->color1, marked);
  EXPECT_TRUE(popup->buttons->activeSelf()) << "the next offer shows its buttons again";
  // Closing without buying keeps the balloon flying.
  UIViews::Popup::Balloon.Hide();
  Settle();
  EXPECT_FALSE(ad->isDestroyed());
  UIViews::Popup::Balloon.ClearShown();
}

}  // namespace
