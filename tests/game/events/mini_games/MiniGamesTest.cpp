/*
 * Drives the mini-game events through entities, script functions and view models in the shared
 * contexts. Config JSON ties an event to its game through the enter script, and the game's record
 * sets the ticket currency, the cost of a round and the cap on lying tickets. From there the tests
 * follow a ticket's life: new plants drop it, the entry card turns the balance into rounds, and
 * the end script clears what is left. Script functions run both as a sandbox preview, which must
 * leave the world untouched, and for real. Contexts and the popup's shown list outlive a single
 * test, so they are emptied around each one.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/config/ConfigManager.h"
#include "core/currencies/CurrencyExtensions.h"
#include "ecs/Contexts.h"
#include "framework/script/FunctionData.h"
#include "framework/script/VelkScript.h"
#include "game/events/mini_games/MiniGameExtensions.h"
#include "game/events/mini_games/MiniGamePopupProperties.h"
#include "game/events/mini_games/MiniGameScriptFunctions.h"
#include "game/events/mini_games/MiniGameTicketSpawnSystem.h"
#include "game/events/mini_games/MiniGameViewModel.h"
#include "game/events/mini_games/MiniGameVisualData.h"
#include "game/shop/reward_progression/RewardProgressionExtensions.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/GameMatcher.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/config/config.ecs.h"
#include "generated/core/gamestates/gamestates.ecs.h"
#include "generated/core/views/views.ecs.h"
#include "generated/game/events/fishing/fishing.ecs.h"
#include "generated/game/events/in_game_events/in_game_events.ecs.h"
#include "generated/game/events/mini_games/mini_games.ecs.h"
#include "generated/game/island/plants/plants.ecs.h"
#include "generated/game/shop/reward_progression/reward_progression.ecs.h"
#include "generated/game/world/collectibles/collectibles.ecs.h"
#include "generated/game/world/level/level.ecs.h"
#include "platform/entities/Group.h"
#include "support/Currencies.h"
#include "support/EngineFixture.h"
#include "ui/registry/UIPopupShortcut.h"
#include "ui/registry/UIViews.h"

namespace {

// Fishing pays two tickets a round and lets three lie at once; a gold hunt
// drops gold as its tickets.
constexpr const char* kMiniGamesConfig = R"js({
  "dv_fishing_event": {"InGameEventConfig": {"enterFuncScript": "#EnterFishing()"},
                       "LiveInGameEventConfig": {"visualDataPath": "Settings/EventVisuals/dv_fishing_event"}},
  "fg_fishing_data": {"MiniGameConfig": {"currencyCost": 2, "currency": "fishing_ticket", "dropChance": 1,
                                         "maxPiece": 3}},
  "dv_fruitninja_event": {"InGameEventConfig": {"enterFuncScript": "#EnterFruitNinja()"}},
  "fg_fruitninja_data": {"MiniGameConfig": {"currencyCost": 1, "currency": "fruit_ninja_ticket", "dropChance": 1,
                                            "maxPiece": 3}},
  "dv_plain_event": {"InGameEventConfig": {}}
})js";

// Holds the shared contexts and small builders for events, plants and lying tickets. The builders
// set components directly, so a test can put an event in a state without running its start script.
class MiniGamesTest : public testing_support::EngineTest {
 protected:
  // The order matters: the reset empties the contexts, so configuration, wallets and the world
  // name have to follow it. The two enter functions are registered under the names the
  // configuration's enterFuncScript strings call.
  void SetUp() override {
    EngineTest::SetUp();
    contexts.Reset();
    VelkScript::Registry().AddFunction<EnterFishingVSF>("EnterFishing");
    VelkScript::Registry().AddFunction<EnterFruitNinjaVSF>("EnterFruitNinja");
    ASSERT_TRUE(ConfigManager::LoadJsonData(kMiniGamesConfig));
    for (const char* id : {"fishing_ticket", "fruit_ninja_ticket", "gold"})
      testing_support::MakeCurrency(contexts, id, 0);
    // Tickets drop only in the main world, so this is the default and a test that wants another
    // world sets it again.
    contexts.game().SetWorld("dv_world_main");
    // The popup shortcut is a static object, and a popup left over from another test would spoil
    // the checks on its shown list.
    UIViews::Popup::MiniGame.ClearShown();
  }
  void TearDown() override {
    UIViews::Popup::MiniGame.ClearShown();
    contexts.Reset();
    EngineTest::TearDown();
  }

  // Marks the event as a mini-game event whatever its id, so even an event whose configuration
  // names no game reaches the code under test.
  MetaEntity* Event(const std::string& id, InGameEventStatusComponent_Status status) {
    MetaEntity* event = contexts.meta().CreateEntity();
    event->AddUniqueId(id);
    event->AddInGameEventStatus(status);
    event->isMiniGameEvent(true);
    return event;
  }
  // The position is given before the new-plant flag, so the plant already has a place when it
  // counts as new. That place becomes the start position of its ticket.
  GameEntity* Plant(float x) {
    GameEntity* plant = contexts.game().CreateEntity();
    plant->AddPosition({x, 0, 0});
    plant->isNewPlant(true);
    return plant;
  }
  // Creates n separate collectibles of amount 1. The cap counts entities, so one collectible of
  // amount n would not fill it.
  void Lying(const std::string& currency, int n) {
    for (int i = 0; i < n; ++i) contexts.game().CreateEntity()->AddCollectibleProduct(currency, 1);
  }
  // Counts the collectibles of a currency whether Lying placed them or the spawn system dropped
  // them, which is why the expected numbers include those that lay there before.
  size_t Tickets(const std::string& currency) {
    return ContextsExtensions::GetEntitiesWithCollectibleProduct(contexts.game(), currency).size();
  }
  // Builds the call data an event script gets: the event under the key "entity", plus the preview
  // flag. The data holds a plain pointer, so the entity must outlive it.
  FunctionData Record(entities::Entity* entity, bool sandbox = false) {
    FunctionData data;
    data.isSandbox = sandbox;
    data.args.Set("entity", ScriptValue(entity));
    return data;
  }

  Contexts& contexts = Contexts::sharedInstance();
};

// Each row changes the world, the event status, or how many tickets lie and how many plants are
// new. The drop chance is 1 in the configuration, so the results are exact and do not depend on
// chance.
TEST_F(MiniGamesTest, NewPlantsDropTicketsOnlyInTheMainWorldBelowTheCapOfRunningEvents) {
  using Status = InGameEventStatusComponent_Status;
  struct Case {
    const char* name;
    const char* world;
    Status status;
    int lying;
    int plants;
    size_t after;
  };
  // In the second row one ticket lies and four plants are new: with a cap of 3 only two of the
  // plants drop, which gives 3. In the third the cap is already met, so the count stays at 3.
  const Case cases[] = {
      {"one per new plant", "dv_world_main", Status::Started, 0, 2, 2},
      {"up to the cap", "dv_world_main", Status::Started, 1, 4, 3},
      {"none at the cap", "dv_world_main", Status::Started, 3, 2, 3},
      {"none before the start", "dv_world_main", Status::Teaser, 0, 2, 0},
      {"none in another world", "dv_grind_event_world", Status::Started, 0, 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Entities of the row before would count towards the cap. The reset drops the configuration
    // too, so it is loaded again.
    contexts.Reset();
    ASSERT_TRUE(ConfigManager::LoadJsonData(kMiniGamesConfig));
    contexts.game().SetWorld(c.world);
    MiniGameTicketSpawnSystem system(contexts);
    Event("dv_fishing_event", c.status);
    Lying("fishing_ticket", c.lying);
    for (int i = 0; i < c.plants; ++i) Plant(static_cast<float>(i));
    system.Execute();
    EXPECT_EQ(Tickets("fishing_ticket"), c.after);
    // The plants are forgotten: a later frame drops nothing more.
    system.Execute();
    // The first row shows this best: two plants gave two tickets under a cap of 3, so a plant
    // handled twice would raise the count to 3.
    EXPECT_EQ(Tickets("fishing_ticket"), c.after);
    // The system is torn down before the next row resets the contexts it was built on.
    system.TearDown();
  }
}

// One plant serves two running events, and each of them yields its own currency. The third event
// is flagged and running but has no enter script, so it must be passed over without disturbing the
// others.
TEST_F(MiniGamesTest, APlantDropsOneTicketForEachRunningEventAsACollectibleOfItsCurrency) {
  MiniGameTicketSpawnSystem system(contexts);
  Event("dv_fishing_event", InGameEventStatusComponent_Status::Started);
  Event("dv_fruitninja_event", InGameEventStatusComponent_Status::Started);
  Event("dv_plain_event", InGameEventStatusComponent_Status::Started);  // reports no mini-game
  Plant(1);
  system.Execute();
  ASSERT_EQ(Tickets("fishing_ticket"), 1u);
  EXPECT_EQ(Tickets("fruit_ninja_ticket"), 1u);
  // Taking the first element is valid because the assertion above has already established that
  // exactly one fishing ticket exists.
  GameEntity* ticket =
      *ContextsExtensions::GetEntitiesWithCollectibleProduct(contexts.game(), "fishing_ticket").begin();
  EXPECT_TRUE(ticket->isCollectible());
  EXPECT_DOUBLE_EQ(ticket->collectibleProduct().amount, 1);
  EXPECT_EQ(ticket->prefab().path, MiniGameExtensions::kTicketPrefab);
  // The ticket starts at the plant's own position, x = 1 from Plant(1).
  EXPECT_EQ(ticket->spawnCollectible().startPosition, (engine::Vec3{1, 0, 0}));
  EXPECT_FLOAT_EQ(ticket->spawnCollectible().duration, 0.2f);
  EXPECT_FLOAT_EQ(ticket->spawnCollectible().delay, 0.5f);
  system.TearDown();
}

// Runs the same function first as a preview and then for real. The preview still returns true and
// names its game, but creates no state entity; the real run creates one fishing state and one
// transition.
TEST_F(MiniGamesTest, EnterReportsItsGameAndChangesStateOnlyOutsideAPreview) {
  EnterFishingVSF enter;
  FunctionData preview;
  preview.isSandbox = true;
  EXPECT_TRUE(enter.Execute(&preview).As<bool>());
  std::string id;
  // The game's id travels back through the call's return data, which is how a caller learns it
  // without entering the game.
  EXPECT_TRUE(preview.GetReturnData(MiniGameExtensions::kReturnId, id));
  EXPECT_EQ(id, "fg_fishing_data");
  EXPECT_EQ(contexts.game().GetGroup(GameMatcher::FishingGameState()).count(), 0u);
  EXPECT_EQ(contexts.game().GetGroup(GameMatcher::ChangeGameState()).count(), 0u);

  FunctionData play;
  EXPECT_TRUE(enter.Execute(&play).As<bool>());
  EXPECT_EQ(contexts.game().GetGroup(GameMatcher::FishingGameState()).count(), 1u);
  ASSERT_EQ(contexts.game().GetGroup(GameMatcher::TransitionGameState()).count(), 1u);
  for (GameEntity* transition : contexts.game().GetGroup(GameMatcher::TransitionGameState()).GetEntities<GameEntity>())
    EXPECT_EQ(transition->transitionGameState().id, "fishing");
  // The event record never mentions fg_fishing_data; its enter script is the only link between the
  // two. An event without that script has no mini-game configuration, and the answer is null.
  EXPECT_EQ(MiniGameExtensions::GetMiniGameConfig("dv_fishing_event")->uniqueId().id, "fg_fishing_data");
  EXPECT_EQ(MiniGameExtensions::GetMiniGameConfig("dv_plain_event"), nullptr);
}

// The preview comes first, while the event is still bare, so any flag or track it added would
// show.
TEST_F(MiniGamesTest, StartFlagsTheEventAndKeepsAnExistingTrack) {
  MetaEntity* event = contexts.meta().CreateEntity();
  StartFishingEventVSF start;
  FunctionData preview = Record(event, true);
  start.Execute(&preview);
  EXPECT_FALSE(event->isMiniGameEvent());
  EXPECT_FALSE(event->hasRewardProgression());

  FunctionData record = Record(event);
  start.Execute(&record);
  ASSERT_TRUE(event->hasRewardProgression());
  EXPECT_TRUE(event->isMiniGameEvent());
  EXPECT_EQ(event->rewardProgression().configId, "fg_fishing_data");
  // Seven points make the track differ from a fresh one. If the second start replaced it, the
  // points would fall back to 0.
  RewardProgressionExtensions::AddRewardProgressionPoint(*event, 7);
  start.Execute(&record);
  EXPECT_DOUBLE_EQ(event->rewardProgression().points, 7) << "the second start keeps the points";
  EXPECT_EQ(event->rewardProgression().currentLevel, 0);
}

// The two rows differ in what becomes of the balance: a ticket currency is emptied from 7 to 0,
// while gold, which is of use elsewhere, stays at 7. Lying collectibles of the game's currency go
// in both.
TEST_F(MiniGamesTest, EndTakesTheTicketsAwayAndHandsTheEventToTheFramework) {
  struct Case {
    const char* currency;
    double held;
    double after;
  };
  for (const Case& c : {Case{"fishing_ticket", 7, 0}, Case{"gold", 7, 7}}) {
    SCOPED_TRACE(c.currency);
    contexts.Reset();
    ASSERT_TRUE(ConfigManager::LoadJsonData(kMiniGamesConfig));
    // Changes the loaded record in place, so the end script reads this row's currency. The reload
    // at the top of the loop keeps the change from lasting.
    ConfigManager::GetConfig("fg_fishing_data")->miniGameConfig().currency = c.currency;
    MetaEntity* wallet = testing_support::MakeCurrency(contexts, c.currency, c.held);
    MetaEntity* event = Event("dv_fishing_event", InGameEventStatusComponent_Status::Ended);
    Lying(c.currency, 2);
    // A collectible of another currency must survive, so the flagged count below is 2 and not 3.
    Lying("other", 1);
    EndMiniGameEventVSF end;
    FunctionData record = Record(event);
    end.Execute(&record);
    size_t flagged = 0;
    // Removed collectibles are only flagged as destroyed and are still in the group here, so the
    // flag is counted and not the size of the group.
    for (GameEntity* e : contexts.game().GetGroup(GameMatcher::CollectibleProduct()).GetEntities<GameEntity>())
      if (e->isDestroyed()) ++flagged;
    EXPECT_EQ(flagged, 2u);
    EXPECT_DOUBLE_EQ(wallet->currency().amount, c.after);
    EXPECT_FALSE(wallet->hasCurrencyRemoved()) << "emptied without a spend";
    EXPECT_TRUE(event->isCollectInGameEventRewards());
  }
}

// A round costs 2, so 5 tickets make 5 / 2 = 2 whole rounds and the odd ticket is ignored. With 1
// ticket there are 0 rounds, and the button opens the popup in place of entering.
TEST_F(MiniGamesTest, TheEntryCardCountsRoundsAndEntersOnlyWithARoundsTickets) {
  MetaEntity* event = Event("dv_fishing_event", InGameEventStatusComponent_Status::Started);
  CurrencyExtensions::SetCurrency(contexts.meta(), "fishing_ticket", 5);
  engine::GameObject* object = engine::GameObject::Create("Card");
  auto* card = object->AddComponent<MiniGameViewModel>();
  card->Initialize(std::string("dv_fishing_event"));
  EXPECT_EQ(card->CurrencyId(), "fishing_ticket");
  EXPECT_EQ(card->AvailableGames(), 2);
  EXPECT_TRUE(card->HasEnoughCurrency());
  card->EnterMiniGame();
  EXPECT_TRUE(event->hasEnterInGameEvent());
  EXPECT_TRUE(UIViews::Popup::MiniGame.Shown().empty());
  EXPECT_DOUBLE_EQ(CurrencyExtensions::GetCurrency(contexts.meta(), "fishing_ticket"), 5) << "entering spends nothing";

  // The first entry left its request on the event. It has to go, or the later check that no
  // request was made could not tell old from new.
  event->RemoveEnterInGameEvent();
  CurrencyExtensions::SetCurrency(contexts.meta(), "fishing_ticket", 1);
  // No event system runs in this test, so the card is told of the change by hand; the number of
  // rounds is then checked against the new balance.
  card->OnCurrency(nullptr, 1);  // what the currency's event system tells it
  EXPECT_EQ(card->AvailableGames(), 0);
  card->EnterMiniGame();
  EXPECT_FALSE(event->hasEnterInGameEvent());
  ASSERT_EQ(UIViews::Popup::MiniGame.Shown().size(), 1u);
  EXPECT_EQ(UIViews::Popup::MiniGame.Shown().back().eventId, "dv_fishing_event");
  card->Destroy();
}

// Follows the pictures in two steps: the card resolves its event's live configuration to a visual
// data record, and a second view model turns that record into sprites.
TEST_F(MiniGamesTest, TheEntryCardCarriesItsEventsPicturesAndAPathOfNothingShowsNone) {
  Event("dv_fishing_event", InGameEventStatusComponent_Status::Started);
  engine::GameObject* object = engine::GameObject::Create("Card");
  auto* card = object->AddComponent<MiniGameViewModel>();
  card->Initialize(std::string("dv_fishing_event"));
  ASSERT_NE(card->VisualData(), nullptr);
  EXPECT_EQ(card->VisualData()->banner, "MiniGames#dv_fishing_event_banner");

  auto* pictures = object->AddComponent<MiniGameVisualDataViewModel>();
  // The record is handed over as a binding value read by property name, the way a bound view would
  // receive it.
  pictures->Initialize(card->Get("VisualData"));
  EXPECT_NE(pictures->Icon(), nullptr) << "the atlas has the event's pictures";
  EXPECT_NE(pictures->Banner(), nullptr);
  EXPECT_NE(pictures->Info(), nullptr);
  // Destroying the view model lets go of its pictures. The same object is initialized again below,
  // so it must be reusable afterwards.
  pictures->Destroy();
  EXPECT_EQ(pictures->Icon(), nullptr);

  // The same card is pointed at another event, so the visual data of the first must not linger.
  card->Initialize(std::string("dv_fruitninja_event"));
  EXPECT_EQ(card->VisualData(), nullptr) << "no live configuration, no pictures";
  // An empty value, a number and a path that leads nowhere all end without a banner. The path is
  // also reported in the log, as checked after the loop.
  for (const BindingValue& given : {BindingValue(), BindingValue(3), BindingValue(std::string("Settings/none"))}) {
    pictures->Initialize(given);
    EXPECT_EQ(pictures->Banner(), nullptr);
  }
  EXPECT_TRUE(log.Contains("Mini-game visual data not found at \"Settings/none\""));
  card->Destroy();
}

}  // namespace
