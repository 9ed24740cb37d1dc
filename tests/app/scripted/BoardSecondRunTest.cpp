#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/scripted/IslandGameFixture.h"
#include "app/scripted/PlinkoEvent.h"
#include "core/currencies/CurrencyExtensions.h"
#include "core/gamestates/GameStateContextExtensions.h"
#include "core/views/ViewController.h"
#include "ecs/Contexts.h"
#include "game/events/darkest_dungeon/DarkestDungeonExtensions.h"
#include "game/events/darkest_dungeon/DarkestDungeonScriptFunctions.h"
#include "game/events/darkest_dungeon/DarkestDungeonViews.h"
#include "game/events/plinko/PlinkoScriptFunctions.h"
#include "game/events/plinko/PlinkoViews.h"
#include "game/events/road_board/RoadBoardExtensions.h"
#include "game/events/road_board/RoadBoardSystems.h"
#include "game/events/road_board/RoadBoardViews.h"
#include "game/map/map/MapGameStateExtensions.h"
#include "game/map/map_progression/MapAreaContextUIObject.h"
#include "generated/ConfigContext.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/GameMatcher.h"
#include "generated/MetaContext.h"
#include "generated/core/input/input.ecs.h"
#include "generated/core/views/views.ecs.h"
#include "generated/game/events/darkest_dungeon/darkest_dungeon.ecs.h"
#include "generated/game/events/plinko/plinko.ecs.h"
#include "generated/game/events/road_board/road_board.ecs.h"
#include "generated/game/island/board/board.ecs.h"
#include "generated/game/map/map/map.ecs.h"
#include "generated/game/map/map_buildings/map_buildings.ecs.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObjects.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/entities/Group.h"
#include "screens/panels/CenterPanel.h"
#include "ui/registry/UIViews.h"

// Each board built on one plain view (the map's too), entered from the main
// island, played a little, left and entered again in the same process: the
// second run starts as the first did, with nothing of the first left drawn
// or live, on the same pooled picture.
namespace {
// Apart from the other tests built in the same unit.
namespace second_run {

struct Board {
  const char* name;
  const char* transition;         // the way back to the island
  std::function<void()> prepare;  // the event open to the player
  std::function<void()> enter;
  std::function<bool()> entered;
  // A little play, by taps at pixels and frames run.
  std::function<void(const std::function<void(int, int)>& tap, const std::function<void(int)>& frames)> play;
  std::function<bool()> played;  // the play took: the board stands changed
  // The entities that belong to the board while it runs, by kind.
  std::vector<std::pair<const char*, entities::Matcher>> parts;
  // What the board shows outside its picture's root: the dark over the
  // dungeon, labels over the board.
  std::function<std::vector<engine::GameObject*>()> outside;
  // What a run starts from: the event's config, or the record the last run left.
  std::function<void()> expectFresh;
};

GameContext& Game() { return Contexts::sharedInstance().game(); }

size_t Count(const entities::Matcher& matcher) { return Game().GetGroup(matcher).count(); }

GameEntity* BoardEntity(const char* name) {
  const std::string board = name;
  if (board == "map") {
    std::vector<GameEntity*> boards;
    Game().GetGroup(GameMatcher::Board()).GetEntities(boards);
    return boards.size() == 1 ? boards.front() : nullptr;
  }
  if (board == "darkest dungeon") return Game().darkestDungeonBackgroundEntity();
  if (board == "plinko") return Game().plinkoBoardEntity();
  return Game().roadBoardEntity();
}

engine::GameObject* Root(const char* name) {
  GameEntity* board = BoardEntity(name);
  if (board == nullptr || !board->hasView() || !board->view().controller) return nullptr;
  return board->view().controller->gameObject();
}

// The board's picture as a tree of what shows where.
void Describe(const engine::GameObject& object, int depth, std::ostringstream& out) {
  const engine::Vec3 p = object.localPosition();
  const engine::Vec3 s = object.localScale();
  out << std::string(static_cast<size_t>(depth) * 2, ' ') << object.name() << (object.activeSelf() ? " on" : " off")
      << " @" << p.x << "," << p.y << " x" << s.x << "," << s.y;
  if (const auto* sprite = object.GetComponent<engine::SpriteRenderer>()) out << " a" << int{sprite->color.a};
  out << "\n";
  // A door's decorations show the kind of room its entity leads to, drawn anew each run.
  if (object.GetComponent<DarkestDungeonDecorations>() != nullptr) return;
  for (size_t i = 0; i < object.childCount(); ++i) Describe(*object.GetChild(i), depth + 1, out);
}

class BoardSecondRun : public IslandGameTest, public testing::WithParamInterface<size_t> {
 protected:
  struct Start {
    std::string picture;
    std::vector<size_t> parts;
  };
  Start Snapshot(const Board& board) {
    Start start;
    std::ostringstream out;
    if (engine::GameObject* root = Root(board.name)) Describe(*root, 0, out);
    // Labels come back from their pool in any order.
    std::vector<std::string> others;
    for (engine::GameObject* object : board.outside()) {
      std::ostringstream one;
      Describe(*object, 0, one);
      others.push_back(one.str());
    }
    std::sort(others.begin(), others.end());
    for (const std::string& other : others) out << other;
    start.picture = out.str();
    for (const auto& [kind, matcher] : board.parts) start.parts.push_back(Count(matcher));
    return start;
  }
  void Enter(const Board& board) {
    board.enter();
    for (int i = 0; i < 900 && !(board.entered() && !GameStateContextExtensions::IsChangingGameState(Game())); ++i)
      Frames(1);
    ASSERT_TRUE(board.entered());
    Frames(30);
  }
  void Leave(const Board& board) {
    ASSERT_TRUE(HudNavigation::LoadMainWorld(board.transition));
    for (int i = 0;
         i < 900 && (Game().heroEntity() == nullptr || GameStateContextExtensions::IsChangingGameState(Game())); ++i)
      Frames(1);
    ASSERT_NE(Game().heroEntity(), nullptr);
    Frames(30);
  }
  // Plays, leaves, and finds nothing of the board left live or drawn on the island.
  void PlayAndLeave(const Board& board) {
    engine::GameObject* root = Root(board.name);
    const std::vector<engine::GameObject*> outside = board.outside();
    board.play([this](int x, int y) { Tap(x, y); }, [this](int n) { Frames(n); });
    Frames(600);
    EXPECT_TRUE(board.played());
    Leave(board);
    for (const auto& [kind, matcher] : board.parts) EXPECT_EQ(Count(matcher), 0u) << kind;
    if (root != nullptr) {
      EXPECT_FALSE(root->activeInHierarchy()) << "the board's picture";
    }
    for (engine::GameObject* object : outside) EXPECT_FALSE(object->activeInHierarchy()) << object->name();
  }
};

// The board's labels over it, as shown now.
template <class Label>
std::vector<engine::GameObject*> Labels() {
  std::vector<engine::GameObject*> shown;
  const engine::SceneManager& scenes = engine::Engine::Current().scenes();
  for (size_t s = 0; s < scenes.sceneCount(); ++s)
    for (size_t r = 0; r < scenes.GetSceneAt(s)->rootCount(); ++r)
      for (const Label* label : scenes.GetSceneAt(s)->GetRoot(r)->GetComponentsInChildren<Label>())
        shown.push_back(label->gameObject());
  return shown;
}

std::vector<engine::GameObject*> DarkSprite() {
  std::vector<engine::GameObject*> objects;
  if (engine::GameObject* root = Root("darkest dungeon"))
    if (const auto* view = root->GetComponent<DarkestDungeonViewController>(); view != nullptr && view->darkSprite)
      objects.push_back(view->darkSprite->gameObject());
  return objects;
}

std::vector<Board> Boards() {
  namespace DDX = DarkestDungeonExtensions;
  auto standing = std::make_shared<int32_t>(-1);  // where the road board's hero was left
  return {
      {"darkest dungeon",
       "",
       [] { CurrencyExtensions::SetCurrency(Contexts::sharedInstance().meta(), DDX::kTorch, 6); },
       [] { EnterDarkestDungeonEventVSF().Execute(nullptr); },
       [] { return Game().hasDarkestDungeonHero() && !Game().hasDarkestDungeonRoomChanging(); },
       [](const auto& tap, const auto& frames) {
         // The chest opened, its reward put away, and the middle door taken.
         tap(270, 540);
         frames(10);
         UIViews::Popup::Reward.Hide();
         frames(30);
         tap(270, 320);
       },
       [] { return Game().darkestDungeonHero().roomIndex == 2; },
       {{"doors", GameMatcher::DarkestDungeonDoor()}, {"hero", GameMatcher::DarkestDungeonHero()}},
       DarkSprite,
       [] {
         EXPECT_EQ(Game().darkestDungeonHero().roomIndex, 1);
         EXPECT_FLOAT_EQ(Game().darkestDungeonHero().remainingTorch, 1 - 0.125f);  // the first room's share
         EXPECT_FALSE(Game().darkestDungeonChest().isCollected);
         // Each door shows its own entity's room, and that alone.
         const auto* view = Root("darkest dungeon")->GetComponent<DarkestDungeonViewController>();
         std::vector<GameEntity*> doors;
         Game().GetGroup(GameMatcher::DarkestDungeonDoor()).GetEntities(doors);
         for (const GameEntity* door : doors) {
           const engine::GameObject& object = *view->doors.at(static_cast<size_t>(door->darkestDungeonDoor().index));
           std::vector<std::string> shown;
           for (size_t i = 0; i < object.childCount(); ++i)
             if (object.GetChild(i)->GetComponent<DarkestDungeonDecorations>() != nullptr)
               for (size_t k = 0; k < object.GetChild(i)->childCount(); ++k)
                 if (object.GetChild(i)->GetChild(k)->activeSelf())
                   shown.push_back(object.GetChild(i)->GetChild(k)->name());
           EXPECT_EQ(shown, std::vector<std::string>{DDX::Room(door->darkestDungeonDoor().roomIndex)->roomType})
               << object.name();
         }
       }},
      {"plinko",
       "",
       [] { testing_support::StartedPlinkoEvent(); },
       [] { EnterPlinkoVSF().Execute(nullptr); },
       [] { return Game().hasPlinkoMiniGame(); },
       [](const auto&, const auto&) {
         std::vector<GameEntity*> spawners;
         Game().GetGroup(GameMatcher::PlinkoSpawner()).GetEntities(spawners);
         if (!spawners.empty()) spawners.front()->isTapped(true);
       },
       [] {
         return Game().plinkoMiniGame().remainingBalls ==
                Contexts::sharedInstance().config().plinkoConfig().initialBallAmount - 1;
       },
       {{"spawners", GameMatcher::PlinkoSpawner()},
        {"sinks", GameMatcher::PlinkoSink()},
        {"balls", GameMatcher::PlinkoBall()}},
       Labels<PlinkoSinkContextUIObject>,
       [] {
         EXPECT_EQ(Game().plinkoMiniGame().remainingBalls,
                   Contexts::sharedInstance().config().plinkoConfig().initialBallAmount);
         EXPECT_EQ(Game().plinkoMiniGameEntity()->plinkoScore().total, 0);
       }},
      {"road board",
       "dice",
       [] {},
       [] { RoadBoardSystems::RoadBoard(); },
       [] { return Game().hasRoadBoard() && Game().roadBoardHeroEntity() != nullptr; },
       [standing](const auto&, const auto&) {
         // A lap closed with its rewards (the start's effect plays), then a
         // step on, which the record keeps.
         RoadBoardExtensions::AddTileRewardToRun(Contexts::sharedInstance(), *Game().roadBoardStartTileEntity());
         Game().roadBoardHeroEntity()->AddRoadBoardReachedStart(0, 0, false, false);
         std::vector<GameEntity*> tiles;
         Game().GetGroup(GameMatcher::RoadBoardTile()).GetEntities(tiles);
         for (GameEntity* tile : tiles)
           if (!tile->roadBoardTileInfo().isSkelly && !tile->isRoadBoardStartTile())
             *standing = tile->roadBoardTile().index;
         Game().roadBoardHeroEntity()->ReplaceRoadBoardHero(*standing);
         RoadBoardExtensions::Save(true);
       },
       [] {
         const auto* view = Root("road board")->GetComponent<RoadBoardViewController>();
         return view->startVfx && view->startVfx->activeSelf();
       },
       {{"tiles", GameMatcher::RoadBoardTile()},
        {"hero", GameMatcher::RoadBoardHero()},
        {"lap listeners", GameMatcher::AnyRoadBoardReachedStartListener()}},
       [] { return std::vector<engine::GameObject*>{}; },
       [standing] { EXPECT_EQ(Game().roadBoardHeroEntity()->roadBoardHero().currentTileIndex, *standing); }},
      {"map",
       "map",
       [] {},
       [] { MapGameStateExtensions::RequestMap(Game(), "map"); },
       [] { return Game().isMainBoard() && Count(GameMatcher::MapArea()) > 0; },
       // Looked at: a new player's map has nothing to tap yet.
       [](const auto&, const auto& frames) { frames(30); },
       [] { return true; },
       {{"areas", GameMatcher::MapArea()}, {"buildings", GameMatcher::MapBuilding()}},
       Labels<MapAreaContextUIObject>,
       [] { EXPECT_EQ(Count(GameMatcher::Board()), 1u); }},
  };
}

// The test's name for each board.
std::string Named(const testing::TestParamInfo<size_t>& info) {
  std::string name = Boards()[info.param].name;
  for (char& c : name)
    if (c == ' ') c = '_';
  return name;
}

TEST_P(BoardSecondRun, TheSecondRunStartsAsTheFirstWithNothingOfTheFirstLeft) {
  const Board board = Boards()[GetParam()];
  board.prepare();
  const testing_support::LogCapture log;
  Enter(board);
  const Start first = Snapshot(board);
  engine::GameObject* root = Root(board.name);
  ASSERT_NE(root, nullptr);
  PlayAndLeave(board);
  const size_t objects = engine::CountSceneObjects(engine->scenes());

  Enter(board);
  const Start second = Snapshot(board);
  EXPECT_EQ(second.picture, first.picture);
  for (size_t i = 0; i < board.parts.size(); ++i) EXPECT_EQ(second.parts[i], first.parts[i]) << board.parts[i].first;
  board.expectFresh();
  EXPECT_EQ(Root(board.name), root) << "the pool hands the same board back";
  PlayAndLeave(board);
  EXPECT_EQ(engine::CountSceneObjects(engine->scenes()), objects);
  for (const testing_support::LogCapture::Line& line : log.lines())
    EXPECT_EQ(line.severity, engine::LogSeverity::Info) << line.text;
}

INSTANTIATE_TEST_SUITE_P(Boards, BoardSecondRun, testing::Range<size_t>(0, 4), Named);

}  // namespace second_run
}  // namespace
