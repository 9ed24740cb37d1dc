/*
 * Checks how a level number resolves to a configuration, when the free ticket is refilled, and
 * what a start through the view model costs and creates. Tests first put levels, balances and
 * tickets into the fixture's contexts, then call the code and read the entities back. A view model
 * is created after the balances it should start from; for later changes the event systems run
 * before it is read again.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/currencies/CurrencyExtensions.h"
#include "core/gamestates/GameStateContextExtensions.h"
#include "framework/script/FunctionData.h"
#include "game/combat/dungeons/DungeonExtensions.h"
#include "game/combat/dungeons/DungeonTicketSystem.h"
#include "game/combat/dungeons/DungeonViewModel.h"
#include "game/shop/shop/ShopPopupProperties.h"
#include "generated/ConfigContext.h"
#include "generated/ConfigEntity.h"
#include "generated/MetaMatcher.h"
#include "generated/core/gamestates/gamestates.ecs.h"
#include "generated/game/combat/dungeon_event/dungeon_event.ecs.h"
#include "generated/game/combat/power_ups/power_ups.ecs.h"
#include "generated/game/events/in_game_events/in_game_events.ecs.h"
#include "platform/engine/Engine.h"
#include "tests/game/combat/DungeonRunFixture.h"
#include "ui/registry/UIViews.h"

namespace {

class Dungeons : public dungeon_test::DungeonRunTest {
 protected:
  void SetUp() override {
    DungeonRunTest::SetUp();
    // The two costs add up to 5 diamonds when neither power-up is held; the balances chosen in the
    // tests below depend on that sum.
    ConfigManager::LoadJsonData(R"json({
      "shield_powerup": {"CombatPowerUpConfig": {"cost": 3, "activateFuncScript": "#ShieldCombatPowerUp(\"cooldown\":10)"}},
      "bomb_powerup": {"CombatPowerUpConfig": {"cost": 2, "activateFuncScript": "#BombCombatPowerUp(\"cooldown\":5,\"damageMul\":2)"}}
    })json");
    // Their configurations are the power-ups'; the player's stock is a currency.
    for (const char* id : {"shield_powerup", "bomb_powerup"}) {
      MetaEntity* stock = meta().CreateEntity();
      stock->AddUniqueId(id);
      stock->AddCurrency(0);
    }
    meta().dungeonProgressionEntity()->AddDungeonTicket(DateTime{}, false);
  }
  void TearDown() override {
    // The record of shown popups is reached through UIViews, not the fixture, so it would carry
    // over into the next test if left filled.
    UIViews::Popup::Shop.ClearShown();
    DungeonRunTest::TearDown();
  }
  std::string Pick(int32_t level) {
    ConfigEntity* config = DungeonExtensions::GetDungeonConfig(contexts.config(), level);
    return config != nullptr ? config->uniqueId().id : std::string("none");
  }
  double Held(const std::string& id) { return CurrencyExtensions::GetCurrency(meta(), id); }
  MetaEntity* StartedEvent(int32_t passedLevels) {
    ConfigManager::LoadJsonData(R"json({"dungeon_event": {"DungeonEventConfig": {"levels": {"1": {}, "5": {}}}}})json");
    MetaEntity* event = meta().CreateEntity();
    event->AddUniqueId("dungeon_event");
    event->AddInGameEventStatus(InGameEventStatusComponent_Status::Started);
    event->AddDungeonEventProgression(passedLevels, {});
    return event;
  }
  // Returns from the first pass of the loop: one entity waiting to load a dungeon, or null when no
  // start was requested.
  GameEntity* PendingDungeon() {
    for (GameEntity* e : game().GetGroup(GameMatcher::LoadDungeon()).GetEntities<GameEntity>()) return e;
    return nullptr;
  }
  // The fixture keeps no hold on the object; each test that calls this ends its model with
  // Destroy().
  DungeonViewModel& ViewModel() {
    engine::GameObject* object = engine::GameObject::Create("dungeon view model");
    DungeonViewModel* model = object->AddComponent<DungeonViewModel>();
    model->Initialize(engine::FieldValue());
    return *model;
  }
};

TEST_F(Dungeons, LevelsPastTheLastUseOnePoolEntryEachTimeAndLeaveTheSharedDrawsAlone) {
  EXPECT_EQ(Pick(1), "dungeon_a");
  EXPECT_EQ(Pick(9), "dungeon_d") << "a level of its own is never drawn";
  engine::Random& random = engine::Engine::Current().random();
  // Draws from a copy, so the next value is known while the live generator has not moved. A lookup
  // that used the shared generator would make the later comparison differ.
  const uint32_t expected = [&] {
    engine::Random copy = random;
    return copy.NextUInt();
  }();
  // All four lie past level 10, the last configured one. Either pool entry is acceptable, but
  // asking twice must give the same one.
  for (int32_t level : {11, 12, 40, 41}) {
    const std::string first = Pick(level);
    EXPECT_TRUE(first == "dungeon_c" || first == "dungeon_d") << level;
    EXPECT_EQ(Pick(level), first) << "level " << level << " always gets the same pool entry";
  }
  EXPECT_EQ(random.NextUInt(), expected) << "the outer random sequence is unchanged";
  EXPECT_EQ(DungeonExtensions::GetLastConfiguredLevel(contexts.config()), 10);
}

TEST_F(Dungeons, WithoutAPoolEntryLevelsPastTheLastHaveNoneAndTheConfigurationIsRefused) {
  EXPECT_NO_THROW(DungeonExtensions::CheckLastLevelPool(contexts.config()));
  // Removes both pool entries. The lookup then answers with null, which Pick shows as "none",
  // whereas the configuration check throws.
  for (const char* id : {"dungeon_c", "dungeon_d"}) ConfigManager::GetConfig(id)->Destroy();
  EXPECT_EQ(Pick(3), "none");
  EXPECT_THROW(DungeonExtensions::CheckLastLevelPool(contexts.config()), std::runtime_error);
}

TEST_F(Dungeons, GetDungeonEnemiesHandsOverTheLevelsWavesOnlyForAnIntLevel) {
  FunctionData data;
  // The script reads the level from the call's arguments, and the stored type counts: int 1 gives
  // the waves, while float 1.0f gives null, as does a call with no data.
  data.args.Set("dungeon_level", 1);
  const auto waves = Run("#GetDungeonEnemies()", &data).As<std::vector<DungeonConfigComponent_EnemyData>>();
  ASSERT_EQ(waves.size(), 2u);
  EXPECT_EQ(waves[1].amount, 2);
  EXPECT_FLOAT_EQ(waves[1].spawnDuration, 1.5f);
  FunctionData wrong;
  wrong.args.Set("dungeon_level", 1.0f);
  EXPECT_TRUE(Run("#GetDungeonEnemies()", &wrong).IsNull());
  EXPECT_TRUE(Run("#GetDungeonEnemies()").IsNull());
}

TEST_F(Dungeons, TheFreeTicketComesDailyOrEveryFourthHourDuringTheEventAndIsNeverDoubled) {
  DungeonTicketSystem system(contexts);
  MetaEntity* progression = meta().dungeonProgressionEntity();
  // From 09:30 the next daily boundary is midnight, 3 March. In four-hour steps it is 12:00, and
  // five hours later, at 14:30, it is 16:00.
  const DateTime morning = *DateTime::ParseIso("2026-03-02T09:30:00Z");
  engine().wallClock().SetManual(morning.ToUnixSeconds());
  // A due date equal to the current time already counts as reached, so a single Execute() grants
  // the ticket.
  progression->ReplaceDungeonTicket(morning, false);
  system.Execute();
  EXPECT_TRUE(progression->dungeonTicket().hasFree);
  EXPECT_EQ(progression->dungeonTicket().nextDate.ToIsoString(), "2026-03-03T00:00:00Z");

  StartedEvent(0);
  progression->ReplaceDungeonTicket(morning, true);
  system.Execute();
  EXPECT_EQ(progression->dungeonTicket().nextDate.ToIsoString(), "2026-03-02T12:00:00Z");
  engine().wallClock().SetManual(morning.AddSeconds(5 * 3600).ToUnixSeconds());
  system.Execute();
  EXPECT_TRUE(progression->dungeonTicket().hasFree) << "one free ticket, not two";
  EXPECT_EQ(progression->dungeonTicket().nextDate.ToIsoString(), "2026-03-02T16:00:00Z");
}

TEST_F(Dungeons, EnteringUsesTheFreeTicketBeforeBoughtOnesAndStartsTheLevel) {
  // Written straight into the component, which is enough here because the view model is created
  // afterwards.
  meta().dungeonProgressionEntity()->dungeonTicket().hasFree = true;
  CurrencyExtensions::SetCurrency(meta(), "dungeon_ticket", 2);
  CurrencyExtensions::SetCurrency(meta(), "diamond", 5);
  CurrencyExtensions::SetCurrency(meta(), "bomb_powerup", 1);
  DungeonViewModel& model = ViewModel();
  EXPECT_TRUE(model.CanEnter());
  EXPECT_EQ(model.WorldId(), "dungeon_world");
  // The free ticket goes first, leaving both bought ones. The shield is not in stock and costs 3
  // of the 5 diamonds; the bomb comes from stock, so its price of 2 is not charged.
  ASSERT_TRUE(model.EnterDungeon({"shield_powerup", "bomb_powerup"}));
  EXPECT_FALSE(meta().dungeonProgressionEntity()->dungeonTicket().hasFree);
  EXPECT_EQ(Held("dungeon_ticket"), 2) << "bought tickets untouched";
  EXPECT_EQ(Held("diamond"), 2) << "the shield not held costs 3 diamonds";
  EXPECT_EQ(Held("bomb_powerup"), 0) << "the held bomb is used";
  GameEntity* state = PendingDungeon();
  ASSERT_NE(state, nullptr);
  EXPECT_TRUE(state->isLevelGameState());
  EXPECT_EQ(state->loadWorld().worldId, "dungeon_world");
  EXPECT_EQ(state->loadDungeon().index, 1);
  EXPECT_FALSE(state->loadDungeon().isMetaScreen);
  EXPECT_EQ(state->loadDungeon().powerUps, (std::vector<std::string>{"shield_powerup", "bomb_powerup"}));
  model.Destroy();
}

TEST_F(Dungeons, AStartThatCannotGoAheadPaysNothing) {
  struct Case {
    const char* name;
    double tickets, diamonds;
    bool pendingChange;
    const char* shopCurrency;  // the shop it opens, or null
  };
  // A start needs one ticket and 5 diamonds here. The second case is one diamond short, and its
  // ticket must remain too; the third could pay for everything, which leaves the pending change as
  // the reason to refuse.
  const Case cases[] = {
      {"no ticket", 0, 10, false, "dungeon_ticket"},
      {"diamonds short of the power-ups", 1, 4, false, "diamond"},
      {"a state change under way", 1, 10, true, nullptr},
  };
  for (const Case& c : cases) {
    CurrencyExtensions::SetCurrency(meta(), "dungeon_ticket", c.tickets);
    CurrencyExtensions::SetCurrency(meta(), "diamond", c.diamonds);
    GameEntity* pending = nullptr;
    if (c.pendingChange) pending = GameStateContextExtensions::ChangeGameStateWithTransition(game(), "");
    // The cases share one popup record and one set of contexts, so popups are cleared before each
    // case and the pending change is destroyed after it.
    UIViews::Popup::Shop.ClearShown();
    DungeonViewModel& model = ViewModel();
    EXPECT_FALSE(model.EnterDungeon({"shield_powerup", "bomb_powerup"})) << c.name;
    EXPECT_EQ(Held("dungeon_ticket"), c.tickets) << c.name;
    EXPECT_EQ(Held("diamond"), c.diamonds) << c.name;
    EXPECT_EQ(PendingDungeon(), nullptr) << c.name;
    if (c.shopCurrency == nullptr) {
      EXPECT_TRUE(UIViews::Popup::Shop.Shown().empty()) << c.name;
    } else {
      ASSERT_EQ(UIViews::Popup::Shop.Shown().size(), 1u) << c.name;
      EXPECT_EQ(UIViews::Popup::Shop.Shown().back().source, "dungeon_start") << c.name;
    }
    model.Destroy();
    if (pending != nullptr) pending->Destroy();
  }
}

TEST_F(Dungeons, TheViewModelFollowsTheTicketsAndTheLock) {
  DungeonViewModel& model = ViewModel();
  EXPECT_FALSE(model.CanEnter());
  EXPECT_FALSE(model.IsUnlocked());
  EXPECT_EQ(model.UnlockLevel(), 5);
  CurrencyExtensions::SetCurrency(meta(), "dungeon_ticket", 3);
  events.Execute();
  EXPECT_TRUE(model.CanEnter());
  // Checks the ending and searches for the 3 separately, so text around the count does not matter.
  // substr needs a fee of at least two characters.
  EXPECT_EQ(model.EnteranceFee().substr(model.EnteranceFee().size() - 2), "/1");
  EXPECT_NE(model.EnteranceFee().find('3'), std::string::npos);
  meta().dungeonProgressionEntity()->ReplaceDungeonTicket(DateTime{}, true);
  events.Execute();
  EXPECT_TRUE(model.HasFree());
  model.Destroy();
}

}  // namespace
