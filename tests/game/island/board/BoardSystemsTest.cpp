/*
 * Runs three board systems one at a time and checks what a single Execute does with the input that
 * is waiting: new board objects get their templates, upgrade requests change the board's size and
 * limit, and fired triggers become a request. In each test the system is built before its input is
 * made, and Execute is called by hand. Requests are plain entities counted through their group, so
 * an empty group shows that they were consumed.
 */
#include <gtest/gtest.h>

#include "core/stats/UnitStatExtensions.h"
#include "core/tutorial/TutorialEvents.h"
#include "game/island/board/BoardGameContextExtensions.h"
#include "game/island/board/InitializeBoardObjectSystem.h"
#include "game/island/board/UpgradeBoardSystem.h"
#include "game/world/level/BoardChangeSystem.h"
#include "generated/GameMatcher.h"
#include "generated/MetaMatcher.h"
#include "generated/core/input/input.ecs.h"
#include "generated/core/views/views.ecs.h"
#include "generated/game/island/premium_sea/premium_sea.ecs.h"
#include "generated/game/world/collectibles/collectibles.ecs.h"
#include "generated/game/world/triggers/triggers.ecs.h"
#include "platform/entities/Group.h"
#include "tests/game/island/IslandFixture.h"
#include "tests/game/tasks/tutorial/TutorialEventRecorder.h"

namespace {

using engine::Vec3;

class BoardSystems : public island_test::IslandTest {
 protected:
  GameEntity* Request() {
    GameEntity* request = game().CreateEntity();
    request->isUpgradeBoard(true);
    return request;
  }
  size_t Requests() { return game().GetGroup(GameMatcher::UpgradeBoard()).count(); }
  double Limit() { return UnitStatExtensions::GetStatBaseValue(hero->unitStats(), HeroStatTypes::BOARD_LIMIT); }
};

TEST_F(BoardSystems, NewPlantsAndGoldGetTheirTemplates) {
  InitializeBoardObjectSystem system{contexts};
  GameEntity* a = BoardGameContextExtensions::CreatePlant(game(), "pa_a", {0, 0}, false);
  GameEntity* b = BoardGameContextExtensions::CreatePlant(game(), "pa_b", {0, 0}, false);
  GameEntity* gold = game().CreateEntity();
  gold->AddGold(5);
  gold->isBoardObject(true);
  GameEntity* other = game().CreateEntity();
  other->isBoardObject(true);
  GameEntity* gone = BoardGameContextExtensions::CreatePlant(game(), "pa_a", {0, 0}, false);
  // The object was marked when it was made and is unmarked before Execute: the flag as it stands
  // at the run decides.
  gone->isBoardObject(false);
  system.Execute();

  for (GameEntity* plant : {a, b}) {
    // This is the shared plant prefab, not the path in the kind's own config. The kind's Tappable
    // or Draggable entry shows up in the flags below.
    EXPECT_EQ(plant->prefab().path, "Prefabs/Board/PlantBase");
    EXPECT_EQ(plant->scale().value, (Vec3{1, 1, 1}));
  }
  EXPECT_TRUE(a->isTappable());
  EXPECT_FALSE(a->isDraggable());
  EXPECT_FALSE(b->isTappable());
  EXPECT_TRUE(b->isDraggable());
  EXPECT_EQ(gold->prefab().path, "Prefabs/Collectables/Gold");
  EXPECT_EQ(gold->scale().value, (Vec3{1, 1, 1}));
  EXPECT_FALSE(other->hasPrefab());
  EXPECT_FALSE(gone->hasPrefab()) << "no longer a board object";
}

TEST_F(BoardSystems, AnUpgradeTakesTheWorldsBoardRow) {
  UpgradeBoardSystem system{contexts};
  TutorialEventRecorder upgraded(TutorialEvents::FarmUpgraded);
  int statsReplaced = 0;
  // Made before the request, so it catches the system replacing the hero's stats and not the
  // fixture setting them up.
  auto collector = meta().CreateCollector(MetaMatcher::UnitStats());
  Request();
  system.Execute();
  // Size and limit come from the TestBoard call in kConfig: 3, 2.5 and 14. The sea distance is no
  // part of that row; it stays 4 until the premium sea makes it 6.
  EXPECT_EQ(board->board().size, (engine::Vec2{3, 2.5f}));
  EXPECT_EQ(board->board().seaDistance, 4);
  EXPECT_EQ(Limit(), 14);
  statsReplaced = static_cast<int>(collector->count());
  EXPECT_EQ(statsReplaced, 1) << "stat listeners hear the new limit";
  EXPECT_EQ(upgraded.count(), 1);
  EXPECT_EQ(Requests(), 0u);

  meta().SetPremiumSea(0, 0, DateTime{});
  Request();
  Request();
  system.Execute();
  EXPECT_EQ(board->board().seaDistance, 6);
  EXPECT_EQ(upgraded.count(), 3) << "one upgrade per request";
  EXPECT_EQ(Requests(), 0u);
}

TEST_F(BoardSystems, AtTheTopLevelOrOutsideAWorldARequestIsOnlyConsumed) {
  UpgradeBoardSystem system{contexts};
  TutorialEventRecorder upgraded(TutorialEvents::FarmUpgraded);
  for (int round = 0; round < 2; ++round) {
    // The config has three player levels, so 3 is the top. The second round goes back to level 1,
    // so that the missing world alone stops the upgrade.
    if (round == 0) meta().ReplacePlayerLevel(3);
    if (round == 1) {
      meta().ReplacePlayerLevel(1);
      game().RemoveWorld();
    }
    Request();
    system.Execute();
    EXPECT_EQ(board->board().size, (engine::Vec2{2.5f, 2})) << round;
    EXPECT_EQ(Limit(), 12) << round;
    EXPECT_EQ(Requests(), 0u) << round;
  }
  EXPECT_EQ(upgraded.count(), 0);
}

TEST_F(BoardSystems, FiredBoardChangeTriggersAskForOneUpgrade) {
  BoardChangeSystem system{contexts};
  for (int i = 0; i < 2; ++i) {
    MetaEntity* listener = meta().CreateEntity();
    listener->isBoardChange(true);
    listener->isTriggered(true);
  }
  MetaEntity* other = meta().CreateEntity();
  other->isTriggered(true);
  system.Execute();
  // Two fired listeners make one request, and the fired entity without the board change flag adds
  // none. The request stays, as UpgradeBoardSystem does not run here.
  EXPECT_EQ(Requests(), 1u);
  system.Execute();
  EXPECT_EQ(Requests(), 1u) << "nothing fired since";
}

}  // namespace
