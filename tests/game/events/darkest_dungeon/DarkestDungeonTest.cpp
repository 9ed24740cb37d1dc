/*
 * Plays the dungeon event frame by frame and checks its rooms, tap order, chests, skeleton tolls,
 * torch and checkpoints. Load fills the configuration, Enter then makes the game state and three
 * doors, and Frame runs the engine, the moves and the dungeon systems. Tests walk on with
 * ClearRoom followed by NextRoom and read the hero, room and chest components. Popups are recorded
 * in the static UIViews::Popup lists, and the tests press their buttons by calling the stored
 * actions.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/config/ConfigManager.h"
#include "core/currencies/CurrencyExtensions.h"
#include "core/move/MoveSystem.h"
#include "core/rewards/RewardScriptFunctions.h"
#include "ecs/Contexts.h"
#include "framework/script/FunctionData.h"
#include "framework/script/VelkScript.h"
#include "game/events/darkest_dungeon/DarkestDungeonExtensions.h"
#include "game/events/darkest_dungeon/DarkestDungeonQuitPopupProperties.h"
#include "game/events/darkest_dungeon/DarkestDungeonRooms.h"
#include "game/events/darkest_dungeon/DarkestDungeonScriptFunctions.h"
#include "game/events/darkest_dungeon/DarkestDungeonSystems.h"
#include "game/events/darkest_dungeon/DarkestDungeonTorchPopupProperties.h"
#include "game/events/darkest_dungeon/DarkestDungeonViews.h"
#include "game/shop/shop/ShopConfirmationPopupProperties.h"
#include "game/shop/shop/ShopPopupProperties.h"
#include "game/tasks/tutorial/TutorialConditions.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/GameMatcher.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/gamestates/gamestates.ecs.h"
#include "generated/core/input/input.ecs.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/game/combat/combat/combat.ecs.h"
#include "generated/game/events/darkest_dungeon/darkest_dungeon.ecs.h"
#include "generated/game/events/in_game_events/in_game_events.ecs.h"
#include "platform/entities/Group.h"
#include "support/Currencies.h"
#include "support/EngineFixture.h"
#include "ui/popups/GenericPopupProperties.h"
#include "ui/popups/RewardPopupProperties.h"
#include "ui/registry/UIPopupShortcut.h"
#include "ui/registry/UIViews.h"

namespace {

namespace DDX = DarkestDungeonExtensions;
using RewardType = DarkestDungeonExtensions_RewardType;

// Room types: 0 "normal" (a chest, a skeleton by `enemyChance`), 1
// "checkpoint", 2 a unique "special" one, 3 "torch".
std::string Config(const std::string& normalRoom, const std::string& skellyCosts = "[10, 20]") {
  // `skellyCosts` is pasted in as a bare JSON array, while `normalRoom` lands inside a JSON
  // string, so its quotes have to arrive already escaped.
  return R"js({"dungeon": {"DarkestDungeonConfig": {
    "torchPerRoom": 0.125, "skellyCosts": )js" +
         skellyCosts + R"js(, "checkpointCosts": [15, 30], "loadCheckpointCost": 20, "torchPrice": 30,
    "rooms": [
      {"name": "normal", "chance": 1, "roomType": "normal", "prefab": "", "roomFunc": ")js" +
         normalRoom + R"js("},
      {"name": "checkpoint", "chance": 0, "roomType": "checkpoint", "roomFunc": "#DarkestDungeon_CheckpointRoom()"},
      {"name": "special", "chance": 1, "roomType": "special", "isUnique": true, "roomFunc": "#DarkestDungeon_TestRoom()"},
      {"name": "torch", "chance": 0, "roomType": "torch", "roomFunc": "#DarkestDungeon_TorchRoom()",
       "conditionFuncs": "#DarkestDungeon_RoomPassed(\"room\":99)"}],
    "normalRewards": [
      {"rewardFunc": "#AddCurrency(\"currency\":\"gold\",\"amount\":40)", "weight": 1},
      {"rewardFunc": "#AddCurrency(\"currency\":\"energy\",\"amount\":3)", "weight": 1, "isInstantReward": true}],
    "magicalRewards": [{"rewardFunc": "#AddCurrency(\"currency\":\"gold\",\"amount\":100)", "weight": 1}],
    "goodRewards": [], "superRewards": []}}})js";
}

// Without arguments the room has an ordinary chest and no skeleton.
constexpr const char* kPlainRoom = "#DarkestDungeon_RewardRoom()";
// The C++ literal leaves \" in the text, which the JSON parser turns into a plain quote for the
// script. A chance of 1 takes luck out of the tests: a skeleton comes whenever one is allowed.
constexpr const char* kSkellyRoom = "#DarkestDungeon_RewardRoom(\\\"enemyChance\\\":1)";
constexpr const char* kMagicRoom =
    "#DarkestDungeon_RewardRoom(\\\"magicalChance\\\":1,\\\"magicalChestDiamondCost\\\":5)";

class DarkestDungeonTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    contexts.Reset();
    auto& registry = VelkScript::Registry();
    registry.AddFunction<AddCurrencyVelkScriptFunction>("AddCurrency");
    registry.AddFunction<DarkestDungeonTestRoomVSF>("DarkestDungeon_TestRoom");
    registry.AddFunction<DarkestDungeonRewardRoomVSF>("DarkestDungeon_RewardRoom");
    registry.AddFunction<DarkestDungeonTorchRoomVSF>("DarkestDungeon_TorchRoom");
    registry.AddFunction<DarkestDungeonCheckpointRoomVSF>("DarkestDungeon_CheckpointRoom");
    registry.AddFunction<DarkestDungeonRoomPassedVSF>("DarkestDungeon_RoomPassed");
    registry.AddFunction<DarkestDungeonTorchLevelVSF>("DarkestDungeonTorchLevel");
    // Balances start at zero, so a test that needs scrolls, keys or diamonds sets them itself.
    for (const char* id : {"gold", "energy", "diamond", DDX::kTorch, DDX::kMagicalKey, DDX::kFireballScroll})
      testing_support::MakeCurrency(contexts, id, 0);
    event = contexts.meta().CreateEntity();
    event->AddUniqueId(DDX::kEventId);
    event->AddInGameEventStatus(InGameEventStatusComponent_Status::Started);
    // No checkpoint room reached and no doors saved, as for a player who has never lit a camp.
    event->AddDarkestDungeonEvent(-1, std::nullopt);
    systems = std::make_unique<DarkestDungeonSystems>(contexts);
    moves = std::make_unique<MoveSystem>(contexts);
  }
  void TearDown() override {
    // Shown without a UI, they would stay open for the tests that follow.
    UIViews::Popup::Generic.ClearShown();
    UIViews::Popup::Reward.ClearShown();
    UIViews::Popup::DarkestDungeonTorch.ClearShown();
    UIViews::Popup::DarkestDungeonQuit.ClearShown();
    UIViews::Popup::Shop.ClearShown();
    UIViews::Popup::ShopConfirmation.ClearShown();
    // The systems were built on the contexts, so they go before the contexts are reset.
    systems.reset();
    moves.reset();
    contexts.Reset();
    EngineTest::TearDown();
  }

  void Load(const std::string& normalRoom) { ASSERT_TRUE(ConfigManager::LoadJsonData(Config(normalRoom))); }
  // Enters the dungeon as the state change would, with the three doors the
  // background's view makes, and runs until the first room stands.
  void Enter(GameEntity* checkpoint = nullptr) {
    // A given checkpoint entity becomes the game state itself, so its saved room and doors are in
    // place when the systems see the state being entered.
    GameEntity* state = checkpoint != nullptr ? checkpoint : game().CreateEntity();
    state->isDarkestDungeonGameState(true);
    state->isOnEnteringGameState(true);
    for (int32_t i = 0; i < 3; ++i) {
      GameEntity* door = game().CreateEntity();
      // The index is looked up by id, so Load has to come before Enter.
      door->AddDarkestDungeonDoor(i, DDX::GetRoomIndexById("normal"));
      // Doors 0, 1 and 2 stand at x = -3, 0 and 3.
      door->AddPosition(engine::Vec3{static_cast<float>(3 * i - 3), 3, 0});
      ConfigManager::AddUniqueId(*door);
      door->isTappable(true);
      door->AddDarkestDungeonTapPriority(DDX::kDoorPriority);
    }
    // One frame has to start the room change first. Without it the wait below would find no change
    // and end at once.
    Frame();
    Until([this] { return !game().hasDarkestDungeonRoomChanging(); });
  }
  // Runs frames until `done` holds and returns how many it took, which the tests divide by 60 to
  // get seconds. It checks before running, so a condition that already holds costs no frame.
  // Hitting `maxFrames` is no failure in itself: the caller's next check has to notice it.
  template <class Done>
  int Until(Done done, int maxFrames = 2000) {
    int frames = 0;
    for (; frames < maxFrames && !done(); ++frames) Frame();
    return frames;
  }
  void Frame() {
    RunFrames(1);
    // Moves run before the dungeon systems, so those see this frame's positions, and Cleanup comes
    // last, after Execute has read the frame's components.
    moves->Execute();
    systems->Execute();
    systems->Cleanup();
  }
  GameEntity* Door(int32_t i) { return ContextsExtensions::GetEntityWithDarkestDungeonDoor(game(), i); }
  void Tap(GameEntity* entity) {
    entity->isTapped(true);
    Frame();
    // The frame may have destroyed the tapped entity, so the flag is lowered only on one that is
    // still enabled.
    if (entity->isEnabled()) entity->isTapped(false);
  }
  // Taps door 0, made to lead to a normal room, and runs the room change to
  // its end.
  void NextRoom() {
    // The door is given its target anew on each call, because a room change can leave it with
    // another one. If something in the room still holds the doors back, the tap starts no change,
    // the wait ends at once and the hero stays where he is, so ClearRoom comes first.
    Door(0)->ReplaceDarkestDungeonDoor(0, DDX::GetRoomIndexById("normal"));
    Tap(Door(0));
    Until([this] { return !game().hasDarkestDungeonRoomChanging(); });
  }
  // Makes the room's objects give way, as their taps would.
  void ClearRoom() {
    // Strips the priority and leaves the entities standing: nothing is opened, burned or paid for.
    // The doors keep theirs, as they are to be tapped next.
    for (GameEntity* e : game().GetGroup(GameMatcher::DarkestDungeonTapPriority()).GetEntities<GameEntity>())
      if (!e->hasDarkestDungeonDoor()) e->RemoveDarkestDungeonTapPriority();
  }
  const DarkestDungeonHeroComponent& Hero() { return game().darkestDungeonHero(); }
  GameContext& game() { return contexts.game(); }
  double Held(const std::string& id) { return CurrencyExtensions::GetCurrency(contexts.meta(), id); }

  Contexts& contexts = Contexts::sharedInstance();
  MetaEntity* event = nullptr;
  std::unique_ptr<DarkestDungeonSystems> systems;
  std::unique_ptr<MoveSystem> moves;
};

TEST_F(DarkestDungeonTest, PricesLookupsAndTheTorchLevel) {
  Load(kPlainRoom);
  EXPECT_EQ(DDX::GetRoomIndexById("special"), 2);
  EXPECT_EQ(DDX::GetRoomIndexById("cellar"), -1);
  Enter();
  // The hero exists once Enter has run, which is why prices that depend on him are read after it.
  GameEntity* hero = game().darkestDungeonHeroEntity();
  struct Case {
    int32_t paid;
    double price;
  };
  // The number of tolls already paid picks the entry of [10, 20], and past its end the last price
  // stays: 2 and 7 paid both give 20.
  for (Case c : {Case{0, 10}, Case{1, 20}, Case{2, 20}, Case{7, 20}}) {
    hero->darkestDungeonHero().data.enemyEncounterAmount = c.paid;
    EXPECT_EQ(DDX::GetSkellyCost(), c.price) << c.paid << " paid before";
  }
  auto level = VelkScript::ParseFunction(R"(#DarkestDungeonTorchLevel("maxPct":1,"minusPct":0,"limit":0.5))");
  // The level is the missing part of the torch, capped at the limit: 1 - 0.7 = 0.3, while 1 - 0.2
  // = 0.8 is cut to 0.5, and a full torch gives 0.
  for (auto [torch, expected] : {std::pair{0.7f, 0.3f}, std::pair{0.2f, 0.5f}, std::pair{1.0f, 0.0f}}) {
    hero->darkestDungeonHero().remainingTorch = torch;
    EXPECT_NEAR(level->Execute(nullptr).As<float>(), expected, 1e-5) << torch;
  }
}

TEST_F(DarkestDungeonTest, AConfigurationWithoutSkeletonPricesIsRefused) {
  try {
    ConfigManager::LoadJsonData(Config(kPlainRoom, "[]"));
    ADD_FAILURE() << "an empty skellyCosts loaded";
  } catch (const std::exception& e) {
    // The message has to name the component and the field at fault.
    EXPECT_NE(std::string(e.what()).find("DarkestDungeonConfig: skellyCosts"), std::string::npos) << e.what();
  }
}

TEST_F(DarkestDungeonTest, AFreshRunStartsInANormalRoomAndADoorLeadsToTheNext) {
  Load(kPlainRoom);
  Enter();
  ASSERT_TRUE(game().hasDarkestDungeonRoom());
  EXPECT_EQ(game().darkestDungeonRoom().roomTypeIndex, DDX::GetRoomIndexById("normal"));
  // Rooms count from 1, and the first one already takes its 0.125 of the torch.
  EXPECT_EQ(Hero().roomIndex, 1);
  EXPECT_FLOAT_EQ(Hero().remainingTorch, 1 - 0.125f);
  // Covers rooms 2 and 3, which fits the first skeleton standing in room 4.
  EXPECT_EQ(Hero().enemyProtector, 2);
  ASSERT_TRUE(game().hasDarkestDungeonChest());

  // The chest (50) holds the doors (100) back.
  Tap(Door(1));
  EXPECT_FALSE(game().hasDarkestDungeonRoomChanging());
  ClearRoom();
  Tap(Door(1));
  ASSERT_TRUE(game().hasDarkestDungeonRoomChanging());
  EXPECT_TRUE(Door(1)->isDarkestDungeonDoorSelected());
  // Counts the frames spent in the walking state: 1 / 0.65 is about 1.54 s, or 92 frames, with
  // three frames of tolerance.
  const int walk = Until([this] {
    return game().darkestDungeonRoomChanging().currentState != DarkestDungeonRoomChangingComponent_State::WalkingToDoor;
  });
  EXPECT_NEAR(walk / 60.0, 1 / 0.65, 0.05) << "the walk to the door";
  EXPECT_EQ(Hero().roomIndex, 1) << "the swap waits for the dark";
  Until([this] { return game().darkestDungeonRoomChanging().isNextRoomLoaded; });
  // The next room is loaded 0.45 into the timer, while the screen is dark, and not when the walk
  // ends.
  EXPECT_NEAR(game().darkestDungeonRoomChanging().timer, 0.45f, 0.02f);
  EXPECT_EQ(Hero().roomIndex, 2);
  EXPECT_FALSE(Door(1)->isDarkestDungeonDoorSelected());
  // The hero is put at y = -10 with the swap and then walks up to -5.
  EXPECT_EQ(game().darkestDungeonHeroEntity()->position().value.y, -10);
  const int in = Until([this] { return !game().hasDarkestDungeonRoomChanging(); });
  // From 0.45 the swap has 0.55 s to go, and 5 units at 4 a second take 1.25 s: 1.8 s in all, or
  // 108 frames.
  EXPECT_NEAR(in / 60.0, 0.55 + 5 / 4.0, 0.05) << "the rest of the swap and the walk in at 4 a second";
  EXPECT_NEAR(game().darkestDungeonHeroEntity()->position().value.y, -5, 1e-4);
  EXPECT_FLOAT_EQ(Hero().remainingTorch, 1 - 2 * 0.125f);
}

TEST_F(DarkestDungeonTest, TheGateLetsOnlyTheLowestTappablePriorityThrough) {
  Load(kPlainRoom);
  Enter();
  GameEntity* chest = game().darkestDungeonChestEntity();
  EXPECT_TRUE(DarkestDungeonTapPrioritySystem::CanTapTo(*chest));
  // The lowest number wins, so the chest at 50 goes before the doors at 100.
  EXPECT_FALSE(DarkestDungeonTapPrioritySystem::CanTapTo(*Door(0)));
  GameEntity* fireball = game().CreateEntity();
  fireball->isTappable(true);
  fireball->AddDarkestDungeonTapPriority(DDX::kFireballPriority);
  EXPECT_FALSE(DarkestDungeonTapPrioritySystem::CanTapTo(*chest)) << "a flying fireball blocks everything";
  // Destroyed so that its priority no longer counts in the gate when the doors are checked.
  fireball->Destroy();
  ClearRoom();
  EXPECT_TRUE(DarkestDungeonTapPrioritySystem::CanTapTo(*Door(2)));

  // Too little torch for another room: no walk, and the torch popup offers
  // leaving too.
  game().darkestDungeonHeroEntity()->darkestDungeonHero().remainingTorch = 0.12f;
  // The doors are free after ClearRoom, so the torch alone can stop this tap: 0.12 lies just under
  // the 0.125 a room takes.
  Tap(Door(0));
  EXPECT_FALSE(game().hasDarkestDungeonRoomChanging());
  ASSERT_EQ(UIViews::Popup::DarkestDungeonTorch.Shown().size(), 1u);
  EXPECT_TRUE(UIViews::Popup::DarkestDungeonTorch.Shown().back().leaveButtonVisible);
}

TEST_F(DarkestDungeonTest, DoorDrawsShowAUniqueTypeOnceAndAnEmptyPoolGivesTypeZero) {
  Load(kPlainRoom);
  Enter();
  int special = 0;
  // The draw is random, so the limits are checked on each of 200 draws, and the sum then shows
  // that the unique type 2 does turn up.
  for (int draw = 0; draw < 200; ++draw) {
    const std::vector<int32_t> doors = ChangeDarkestDungeonRoomSystem::GetNextRooms();
    ASSERT_EQ(doors.size(), 3u);
    const auto count = std::count(doors.begin(), doors.end(), 2);
    EXPECT_LE(count, 1);
    special += static_cast<int>(count);
    // Type 3 asks for room 99 to be passed, and the hero stands in room 1.
    EXPECT_EQ(std::count(doors.begin(), doors.end(), 3), 0) << "its condition fails";
  }
  EXPECT_GT(special, 0);
  // Every condition failing: an empty pool.
  auto& rooms = contexts.config().darkestDungeonConfig().rooms;
  // Giving each type the torch room's failing condition leaves nothing to draw from, yet three
  // doors still need a target, so the result is three zeros.
  for (auto& room : rooms) room.conditionFunctions = rooms[3].conditionFunctions;
  EXPECT_EQ(ChangeDarkestDungeonRoomSystem::GetNextRooms(), (std::vector<int32_t>{0, 0, 0}));
}

TEST_F(DarkestDungeonTest, SkeletonsWaitForRoomFourAndThreeRoomsAfterAToll) {
  Load(kSkellyRoom);
  CurrencyExtensions::SetCurrency(contexts.meta(), DDX::kFireballScroll, 5);
  Enter();
  std::vector<int32_t> withSkelly;
  // Each pass records the room and then leaves it, so the hero ends in room 6. Six rooms take 6 *
  // 0.125 = 0.75 of the torch, so it needs no refilling here.
  for (int room = 1; room <= 5; ++room) {
    if (game().darkestDungeonEnemyEntity() != nullptr) withSkelly.push_back(Hero().roomIndex);
    // The skeleton is passed without paying a toll, so no new protection starts and the next room
    // has one as well.
    ClearRoom();
    NextRoom();
  }
  EXPECT_EQ(withSkelly, (std::vector<int32_t>{4, 5}));
  // A scroll at hand: the skeleton can be tapped, and no toll is asked.
  GameEntity* skelly = game().darkestDungeonEnemyEntity();
  ASSERT_NE(skelly, nullptr);
  EXPECT_TRUE(skelly->isTappable());
  // The skeleton's priority is what ClearRoom strips to let the hero past.
  EXPECT_EQ(skelly->darkestDungeonTapPriority().priority, DDX::kEnemyPriority);
}

TEST_F(DarkestDungeonTest, WithoutAScrollTheSkeletonsTollOffersGivingUp) {
  Load(kSkellyRoom);
  Enter();
  for (int room = 1; room < 4; ++room) {
    ClearRoom();
    NextRoom();
  }
  ASSERT_NE(game().darkestDungeonEnemyEntity(), nullptr);
  // No scroll is held, so the toll popup comes up by itself on reaching the skeleton in room 4.
  const auto& shown = UIViews::Popup::Generic.Shown();
  ASSERT_FALSE(shown.empty());
  ASSERT_TRUE(shown.back().buttons.has_value() && shown.back().buttons->size() == 2u);
  // The last button gives up and the first one pays.
  shown.back().buttons->back().action();
  ASSERT_EQ(UIViews::Popup::DarkestDungeonQuit.Shown().size(), 1u);
  EXPECT_FALSE(UIViews::Popup::DarkestDungeonQuit.Shown().back().isQuit) << "the give-up form";
}

TEST_F(DarkestDungeonTest, TheTollIsPaidInDiamondsAndHoldsSkeletonsOffForThreeRooms) {
  Load(kSkellyRoom);
  Enter();
  // Walks on to the given room and fails if a skeleton stands in one before it. The torch is
  // refilled on the way, because eight rooms would use up 8 * 0.125 = 1, all of it. The limit of
  // ten steps ends the loop should a room change not happen.
  auto toRoom = [this](int32_t room) {
    for (int step = 0; step < 10 && Hero().roomIndex < room; ++step) {
      // A torch at hand for every room.
      game().darkestDungeonHeroEntity()->darkestDungeonHero().remainingTorch = 1;
      ClearRoom();
      NextRoom();
      if (Hero().roomIndex < room) {
        EXPECT_EQ(game().darkestDungeonEnemyEntity(), nullptr) << "a skeleton in room " << Hero().roomIndex;
      }
    }
  };
  // Presses the paying button of the latest popup. A failed ASSERT leaves just this lambda and the
  // test runs on, so the checks after each call still matter.
  auto pay = [] {
    const auto& shown = UIViews::Popup::Generic.Shown();
    ASSERT_FALSE(shown.empty());
    ASSERT_TRUE(shown.back().buttons.has_value() && shown.back().buttons->size() == 2u);
    shown.back().buttons->front().action();
  };
  toRoom(4);
  GameEntity* skelly = game().darkestDungeonEnemyEntity();
  ASSERT_NE(skelly, nullptr);

  // Too few diamonds: the diamond shop, nothing spent, the skeleton stays.
  CurrencyExtensions::SetCurrency(contexts.meta(), "diamond", 9);
  // 9 diamonds are one short of the first price of 10.
  pay();
  ASSERT_EQ(UIViews::Popup::Shop.Shown().size(), 1u);
  EXPECT_EQ(UIViews::Popup::Shop.Shown().back().source, "darkest_dungeon_enemy");
  EXPECT_TRUE(UIViews::Popup::ShopConfirmation.Shown().empty());
  EXPECT_EQ(Held("diamond"), 9);
  EXPECT_FALSE(skelly->isDied());

  // Enough: nothing happens before the confirmation, which spends the first price.
  CurrencyExtensions::SetCurrency(contexts.meta(), "diamond", 50);
  pay();
  ASSERT_EQ(UIViews::Popup::ShopConfirmation.Shown().size(), 1u);
  const ShopConfirmationPopupProperties& confirm = UIViews::Popup::ShopConfirmation.Shown().back();
  EXPECT_EQ(confirm.costAmount, 10);
  EXPECT_EQ(Held("diamond"), 50);
  EXPECT_FALSE(skelly->isDied());
  // The price is taken here and not when the toll button is pressed: 50 - 10 = 40.
  confirm.purchase();
  EXPECT_EQ(Held("diamond"), 40);
  EXPECT_TRUE(skelly->isDied());
  // Set in room 4, this covers rooms 5, 6 and 7, so the next skeleton stands in room 8.
  EXPECT_EQ(Hero().enemyProtector, 3);
  EXPECT_EQ(Hero().data.enemyEncounterAmount, 1);

  // Three rooms without a skeleton, then one more at the second price, paid
  // at once with confirmations turned off.
  toRoom(8);
  skelly = game().darkestDungeonEnemyEntity();
  ASSERT_NE(skelly, nullptr);
  StatsData stats;
  stats.disableConfirmationPopup = true;
  contexts.meta().SetStats(stats);
  pay();
  // The one popup counted is still that of the first toll.
  EXPECT_EQ(UIViews::Popup::ShopConfirmation.Shown().size(), 1u) << "no second confirmation";
  // The second toll costs the second price: 40 - 20 = 20.
  EXPECT_EQ(Held("diamond"), 20);
  EXPECT_TRUE(skelly->isDied());
  EXPECT_EQ(DDX::GetSkellyCost(), 20) << "the third costs the last price too";
}

TEST_F(DarkestDungeonTest, TheSkeletonChanceIsTheNormalRewardRooms) {
  // Asked before any Load, so a missing configuration has to give no value and not fail.
  EXPECT_EQ(DDX::NormalRoomEnemyChance(), std::nullopt) << "no configuration";
  const struct {
    const char* room;
    std::optional<float> chance;
  } cases[] = {
      {kPlainRoom, std::nullopt},
      {kSkellyRoom, 1.f},
      {"#DarkestDungeon_TestRoom()", std::nullopt},
  };
  for (const auto& c : cases) {
    // The reset drops the previous case's configuration before the next one is loaded.
    contexts.Reset();
    Load(c.room);
    // A reward room without `enemyChance` and a room with another function both give no value,
    // which is not the same as a chance of 0.
    EXPECT_EQ(DDX::NormalRoomEnemyChance(), c.chance) << c.room;
  }
}

TEST_F(DarkestDungeonTest, AFireballFliesOnceAndBurnsTheSkeleton) {
  Load(kSkellyRoom);
  CurrencyExtensions::SetCurrency(contexts.meta(), DDX::kFireballScroll, 2);
  Enter();
  for (int room = 1; room < 4; ++room) {
    ClearRoom();
    NextRoom();
  }
  GameEntity* skelly = game().darkestDungeonEnemyEntity();
  ASSERT_NE(skelly, nullptr);
  Tap(skelly);
  EXPECT_EQ(Held(DDX::kFireballScroll), 1);
  EXPECT_EQ(game().GetGroup(GameMatcher::DarkestDungeonFireball()).GetEntities().size(), 1u);
  Tap(skelly);
  // One scroll is still held, so it is the fireball in flight that keeps the second tap from
  // spending it.
  EXPECT_EQ(Held(DDX::kFireballScroll), 1) << "the second tap while it flies";
  // At most 120 frames, two seconds, for the fireball to arrive.
  Until([&] { return skelly->isDied(); }, 120);
  EXPECT_TRUE(skelly->isDied());
  EXPECT_FALSE(skelly->hasDarkestDungeonTapPriority());
  for (GameEntity* fireball : game().GetGroup(GameMatcher::DarkestDungeonFireball()).GetEntities<GameEntity>())
    EXPECT_TRUE(fireball->isDestroyed());
  // Burning a skeleton is no paid toll, so the price of the next one does not rise.
  EXPECT_EQ(Hero().data.enemyEncounterAmount, 0);
}

TEST_F(DarkestDungeonTest, MagicalChestsWaitForRoomFour) {
  Load(kMagicRoom);
  Enter();
  std::vector<RewardType> types;
  for (int room = 1; room <= 4; ++room) {
    // Read before the room is left, so entry n belongs to room n + 1. With `magicalChance` at 1
    // the three normal chests come from the wait and not from luck.
    types.push_back(game().darkestDungeonChest().poolType);
    ClearRoom();
    NextRoom();
  }
  EXPECT_EQ(types,
            (std::vector<RewardType>{RewardType::Normal, RewardType::Normal, RewardType::Normal, RewardType::Magical}));
  // Closing its popup unpaid leaves it closed and the doors free.
  GameEntity* chest = game().darkestDungeonChestEntity();
  // No button of the popup is pressed. The chest stays uncollected but stops holding the doors
  // back.
  Tap(chest);
  EXPECT_FALSE(chest->darkestDungeonChest().isCollected);
  EXPECT_TRUE(DarkestDungeonTapPrioritySystem::CanTapTo(*Door(0)));
}

TEST_F(DarkestDungeonTest, PendingChestsWaitWithTheirSeedsAndInstantOnesPayAtOnce) {
  Load(kPlainRoom);
  Enter();
  GameEntity* chest = game().darkestDungeonChestEntity();
  // Entry 0 of the normal pool, 40 gold, on a doubled chest: it is stored twice with seeds one
  // apart, 2 * 40 = 80.
  chest->ReplaceDarkestDungeonChest(RewardType::Normal, 0, true, 0, false);
  TappedDarkestDungeonChestSystem::OpenChest(*chest);
  ASSERT_EQ(Hero().collectedRewardIndices.size(), 2u);
  EXPECT_EQ(Hero().collectedRewardIndices[1].seed, Hero().collectedRewardIndices[0].seed + 1);
  EXPECT_TRUE(chest->darkestDungeonChest().isCollected);
  EXPECT_EQ(Held("gold"), 0) << "paid only on leaving";
  const RewardHelper::RewardData first = DDX::GetCurrentRewards();
  EXPECT_EQ(first.totalDict.at("gold"), 80);
  // Asking again gives the same sum, because the stored seeds repeat the same rolls and looking
  // pays nothing.
  EXPECT_EQ(DDX::GetCurrentRewards().totalDict, first.totalDict);
  FunctionData pay;
  DDX::RunRewards(Hero().collectedRewardIndices, pay);
  EXPECT_EQ(Held("gold"), 80) << "leaving pays both";

  // The same chest, made uncollected again with entry 1, the instant energy reward. It is paid on
  // opening and adds nothing to the pending list, which stays at two.
  chest->ReplaceDarkestDungeonChest(RewardType::Normal, 1, false, 0, false);
  TappedDarkestDungeonChestSystem::OpenChest(*chest);
  EXPECT_EQ(Held("energy"), 3);
  EXPECT_EQ(Hero().collectedRewardIndices.size(), 2u);
  EXPECT_FALSE(DDX::GetCurrentRewards().totalDict.contains("energy"));
}

TEST_F(DarkestDungeonTest, TheBanditHoldsTheFirstGoodPrizeAnotherGoodAndASuperInAShuffledRow) {
  Load(kPlainRoom);
  // Gathers the cells that held the super prize. With an even shuffle, the chance that a given
  // cell never gets it in 40 draws is (2/3)^40, about one in ten million.
  std::set<size_t> superAt;
  for (int draw = 0; draw < 40; ++draw) {
    const auto rewards = DarkestDungeonGamblerRoomVSF::CreateRewards();
    ASSERT_EQ(rewards.size(), 3u);
    int goods = 0;
    bool firstGood = false;
    for (size_t i = 0; i < rewards.size(); ++i) {
      const auto& r = rewards[i];
      EXPECT_FALSE(r.isDouble);
      EXPECT_GE(r.seed, 0);
      EXPECT_LE(r.seed, 9999);
      if (r.poolType == RewardType::Good) {
        ++goods;
        firstGood = firstGood || r.poolIndex == 0;
      } else {
        EXPECT_EQ(r.poolType, RewardType::Super);
        superAt.insert(i);
      }
    }
    EXPECT_EQ(goods, 2);
    EXPECT_TRUE(firstGood) << "one cell is always the first good prize";
  }
  EXPECT_EQ(superAt.size(), 3u) << "the super prize stands in every cell over the draws";
}

TEST_F(DarkestDungeonTest, ACheckpointRunResumesLitWithTheSavedDoors) {
  Load(kPlainRoom);
  GameEntity* state = game().CreateEntity();
  // Room 5 with doors to types 2, 0 and 2. Two doors to the unique type cannot come from a draw,
  // so finding them shows that the saved doors are used.
  state->AddLoadDarkestDungeonCheckpoint(5, std::vector<int32_t>{2, 0, 2});
  Enter(state);
  EXPECT_EQ(Hero().roomIndex, 5);
  EXPECT_EQ(game().darkestDungeonRoom().roomTypeIndex, DDX::GetRoomIndexById("checkpoint"));
  ASSERT_TRUE(game().hasDarkestDungeonCheckpoint());
  EXPECT_TRUE(game().darkestDungeonCheckpoint().activated);
  // The camp is already lit, so it has no tap to wait for and does not hold the doors back.
  EXPECT_FALSE(game().darkestDungeonCheckpointEntity()->hasDarkestDungeonTapPriority());
  EXPECT_EQ(Door(0)->darkestDungeonDoor().roomIndex, 2);
  EXPECT_EQ(Door(1)->darkestDungeonDoor().roomIndex, 0);
  // The torch starts full and pays for one room, not for the five that the room number counts.
  EXPECT_FLOAT_EQ(Hero().remainingTorch, 1 - 0.125f);
  EXPECT_EQ(Hero().enemyProtector, 2);
  EXPECT_TRUE(DarkestDungeonHasSpecialDoorConditionData().IsConditionMet()) << "door 0 leads to the special room";
}

TEST_F(DarkestDungeonTest, AKeyLightsTheCampWithoutRaisingThePriceAndAnEndedEventTakesNothing) {
  Load(kPlainRoom);
  Enter();
  // Takes the chest's priority away so that it cannot hold back the tap on the camp.
  ClearRoom();
  CurrencyExtensions::SetCurrency(contexts.meta(), DDX::kMagicalKey, 1);
  auto pressFirstButton = [] {
    const auto& shown = UIViews::Popup::Generic.Shown();
    ASSERT_FALSE(shown.empty());
    ASSERT_TRUE(shown.back().buttons.has_value() && !shown.back().buttons->empty());
    shown.back().buttons->front().action();
  };
  GameEntity& camp = DDX::CreateRoomObject("", DDX::CheckpointPosition);
  camp.AddDarkestDungeonCheckpoint(false);
  Tap(&camp);
  pressFirstButton();
  EXPECT_TRUE(camp.darkestDungeonCheckpoint().activated);
  EXPECT_EQ(Held(DDX::kMagicalKey), 0);
  // Lighting the camp saves the hero's current room, 1, together with the targets of the three
  // doors.
  EXPECT_EQ(event->darkestDungeonEvent().lastCheckpointRoom, 1);
  EXPECT_EQ(event->darkestDungeonEvent().checkpointDoors->size(), 3u);
  // Still the first entry of [15, 30], since the key paid for this camp.
  EXPECT_EQ(DDX::GetCheckpointCost(), 15) << "a key is no bought checkpoint";
  camp.Destroy();

  CurrencyExtensions::SetCurrency(contexts.meta(), DDX::kMagicalKey, 1);
  // The event is gone before the button is pressed, so the action has to check for it before
  // taking the key.
  event->RemoveDarkestDungeonEvent();
  GameEntity& late = DDX::CreateRoomObject("", DDX::CheckpointPosition);
  late.AddDarkestDungeonCheckpoint(false);
  Tap(&late);
  pressFirstButton();
  EXPECT_FALSE(late.darkestDungeonCheckpoint().activated);
  EXPECT_EQ(Held(DDX::kMagicalKey), 1) << "nothing paid once the event is gone";
}

TEST_F(DarkestDungeonTest, TheStartScriptGivesOneCheckpointAndEnteringNeedsAStartedEvent) {
  MetaEntity* second = contexts.meta().CreateEntity();
  FunctionData record;
  // The script finds its event entity under "entity", stored as a pointer to the base class.
  record.args.Set("entity", ScriptValue(static_cast<entities::Entity*>(second)));
  StartDarkestDungeonEventVSF().Execute(&record);
  // The fixture's event already has the component, so the second entity is left without one.
  EXPECT_FALSE(second->hasDarkestDungeonEvent()) << "one event holds the checkpoint";
  event->ReplaceInGameEventStatus(InGameEventStatusComponent_Status::Ended);
  EnterDarkestDungeonEventVSF().Execute(nullptr);
  // Entering would create a game state entity, so an empty group shows that nothing was entered.
  EXPECT_TRUE(game().GetGroup(GameMatcher::DarkestDungeonGameState()).GetEntities().empty());
}

TEST_F(DarkestDungeonTest, TheDarknessRisesHoldsAndFades) {
  // 0.2 and 0.8 lie halfway up and halfway down, and 0.5 is fully dark. 1.2 lies past the fade,
  // where the value has to stay at 0 and not turn negative.
  for (auto [t, alpha] : {std::pair{0.0f, 0.0f}, std::pair{0.2f, 0.5f}, std::pair{0.5f, 1.0f}, std::pair{0.8f, 0.5f},
                          std::pair{1.2f, 0.0f}})
    EXPECT_NEAR(DarkestDungeonViewController::Darkness(t), alpha, 1e-5) << t;
}

}  // namespace
