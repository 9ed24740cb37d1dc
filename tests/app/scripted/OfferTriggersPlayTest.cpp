/*
 * Checks what makes an offer popup open and what holds it back. Each test sets up state in the
 * meta context, gives the game a trigger, either a queued action that completes or a popup's close
 * event, and runs frames before it looks at the popup layer and the player's stats. One fixture
 * leaves the tutorial running; the one derived from it turns the tutorial off and clears the
 * popups that opened at the start. State has to be set before the trigger, since the systems
 * decide in the frames after it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/scripted/IslandGameFixture.h"
#include "app/scripted/OfferTestProducts.h"
#include "core/action_queue/AbstractAction.h"
#include "core/action_queue/ActionQueue.h"
#include "core/action_queue/ActionQueueService.h"
#include "ecs/Contexts.h"
#include "framework/services/GameServices.h"
#include "game/shop/shop/ShopExtensions.h"
#include "game/shop/special_offers/ShowSpecialOffersSystem.h"
#include "game/tasks/tutorial/TutorialService.h"
#include "generated/ConfigContext.h"
#include "generated/ConfigEntity.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/core/config/config.ecs.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/game/shop/flash_offers/flash_offers.ecs.h"
#include "generated/game/shop/pirate_offers/pirate_offers.ecs.h"
#include "generated/services/engagement/invites/invites.ecs.h"
#include "ui/popups/UIPopupLayer.h"
#include "ui/registry/UIPopupShortcut.h"
#include "ui/registry/UIViews.h"
#include "ui/system/UIControlModule.h"
#include "ui/system/UIManager.h"

// The whole game headless on the main island: when the special, invite and
// flash offers open, as the game's own systems decide it.
namespace {

// A queued step that runs until the test lets it go.
class HeldAction final : public AbstractAction {
 public:
  // Called through a raw pointer while the queue owns the action. The pointer should not be used
  // afterwards, as the queue may then drop the action.
  void Finish() { CompleteAction(); }
  std::string ToString() const override { return "HeldAction"; }
};

class OfferTriggers : public IslandGameTest {
 protected:
  StatsData& Stats() { return Contexts::sharedInstance().meta().stats().data; }
  UIPopupLayer& Layer() { return *UIManager::GetModule<UIControlModule>()->popupLayer; }
  ActionQueueService& Queues() { return *GameServices::ActionQueue(); }
  // Forgets which special offers were shown, so the next rest opens one.
  void Unseen() {
    // One-time and repeating offers are remembered in separate lists, and both have to be emptied.
    Stats().seenSpecialOffersPopups.clear();
    Stats().seenSpecialOffersPopupsRepeating.clear();
  }
  // Play comes to rest: a queued step completes on the default queue.
  void Rest() {
    auto step = std::make_unique<HeldAction>();
    // Taken before the move below, which leaves `step` empty.
    HeldAction* held = step.get();
    Queues().DefaultQueue().Push(std::move(step));
    held->Finish();
    Frames(30);
  }
  // Closing one popup may bring the next offer; a few rounds clear them all.
  void CloseAll() {
    // Five rounds at most, 150 frames, so popups that keep following each other cannot hang the
    // test. A popup may still be open after the last round.
    for (int round = 0; round < 5 && Layer().HasActivePopup(); ++round) {
      UIManager::GetModule<UIControlModule>()->HideAllPopups();
      Frames(30);
    }
  }
};

class OfferTriggersAfterTutorial : public OfferTriggers {
 protected:
  void PrepareData(const std::filesystem::path& dataDir) override {
    std::ofstream(dataDir / "prefs.json") << R"({"tutorial_disabled": 1})";
  }
  void SetUp() override {
    // The base start comes first, because CloseAll needs the running UI module.
    OfferTriggers::SetUp();
    CloseAll();
  }
};

TEST_F(OfferTriggers, NoSpecialOfferOpensWhileATutorialFlowRuns) {
  TutorialService* tutorial = GameServices::Tutorial();
  ASSERT_NE(tutorial, nullptr);
  ASSERT_TRUE(tutorial->IsTutorialActive()) << "a fresh player starts in a flow";
  offer_test::Live("special_weekend_pack");
  // With the product live and unseen and the queue at rest, the tutorial flow is what remains to
  // hold the offer back.
  Unseen();
  Rest();
  EXPECT_FALSE(Layer().IsActive("offer_popup"));
  EXPECT_TRUE(Stats().seenSpecialOffersPopups.empty());
}

TEST_F(OfferTriggersAfterTutorial, ABusyDefaultOrChapterQueueHoldsTheSpecialOfferUntilItFrees) {
  offer_test::Live("special_weekend_pack");
  for (const char* queue : {"default", ShowSpecialOffersSystem::kChapterQueue}) {
    Unseen();
    auto step = std::make_unique<HeldAction>();
    HeldAction* held = step.get();
    // Wrapped in std::string because comparing two char pointers with == would compare addresses,
    // not text.
    ActionQueue& busy = std::string(queue) == "default" ? Queues().DefaultQueue() : Queues()[queue];
    busy.Push(std::move(step));
    ASSERT_TRUE(busy.HasAction()) << queue;
    // The close event asks for the next offer while the queue is still busy; the id is no real
    // popup's.
    UIPopupShortcutBase::OnPopupClose.Raise("some_popup");
    Frames(30);
    EXPECT_FALSE(Layer().IsActive("offer_popup")) << queue;
    EXPECT_TRUE(Stats().seenSpecialOffersPopups.empty()) << queue;

    held->Finish();
    Frames(30);

    EXPECT_TRUE(Layer().IsActive("offer_popup")) << queue << ": shown once the queue frees";
    EXPECT_EQ(Stats().seenSpecialOffersPopups.size(), 1u) << queue;
    // The second queue's round must start without an offer popup, or its first check would fail on
    // this one.
    CloseAll();
  }
}

TEST_F(OfferTriggersAfterTutorial, TheInvitePopupOpensOnceAtExactlyItsLevel) {
  // Read from the config, so the cases move with it when the level is changed there.
  const int32_t level = Contexts::sharedInstance().config().inviteRewardConfig().autoShowLevel;
  MetaContext& meta = Contexts::sharedInstance().meta();
  struct Case {
    int32_t level;
    bool shown;
    bool marked;
  };
  // The order matters, as the mark carries over. With a level of 10 the cases run 9, 11, 10, 10:
  // passing the level neither opens the popup nor marks it, the first 10 does both, and the second
  // finds the mark and opens nothing.
  for (const Case& c : {Case{level - 1, false, false}, Case{level + 1, false, false}, Case{level, true, true},
                        Case{level, false, true}}) {
    meta.ReplacePlayerLevel(c.level);
    // Done after the level changes, so that special offers active at the new level are marked too
    // and do not open in place of the invite.
    offer_test::SeeEverySpecialOffer();
    Rest();
    EXPECT_EQ(Layer().IsActive("invite_popup"), c.shown) << "level " << c.level;
    EXPECT_EQ(Stats().showedInvitePopupAfterLevelUp, c.marked) << "level " << c.level;
    CloseAll();
  }
}

TEST_F(OfferTriggersAfterTutorial, ThePendingFlashOfferOpensOnlyWhenTheRewardPopupCloses) {
  MetaEntity* flash = Contexts::sharedInstance().meta().CreateEntity();
  flash->AddFlashOffer("rotating_offer_1");
  for (const char* other : {"shop_popup", "offer_popup", "level_up_popup"}) {
    UIPopupShortcutBase::OnPopupClose.Raise(other);
    Frames(30);
    EXPECT_FALSE(Layer().IsActive("flash_offer_popup")) << other;
  }
  // The same pending offer has survived the three other closes, so the popup's id alone makes the
  // difference.
  UIPopupShortcutBase::OnPopupClose.Raise("reward_popup");
  Frames(30);
  EXPECT_TRUE(Layer().IsActive("flash_offer_popup"));
}

TEST_F(OfferTriggersAfterTutorial, ThePirateOffersPriceButtonBuysItThroughTheStore) {
  MetaContext& meta = Contexts::sharedInstance().meta();
  if (meta.hasPirateOffer()) meta.RemovePirateOffer();
  meta.SetPirateOffer("dv_iap_pirate_offer_gold", ShopExtensions::UtcNow().AddSeconds(3600.0));
  UIViews::Popup::PirateOffer.Show();
  Frames(40);
  ASSERT_TRUE(Layer().IsActive("pirate_offer_popup"));
  // Screen position, with 270 the middle of the 540 wide picture; moving the button in the layout
  // means changing this too.
  Tap(270, 600);  // the green price button under the goods
  Frames(20);
  // The 20 frames before this let the tap reach the store, whose sheet must be open to be
  // answered.
  AnswerStoreSheet(/*buy=*/true);
  Frames(120);
  EXPECT_FALSE(meta.hasPirateOffer()) << "the goods' script completes the offer";
  EXPECT_FALSE(Layer().IsActive("pirate_offer_popup")) << "the offer's end closes its popup";
}

}  // namespace
