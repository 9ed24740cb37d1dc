#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/scripted/IslandGameFixture.h"
#include "core/gamestates/GameStateContextExtensions.h"
#include "core/tutorial/TutorialEvents.h"
#include "core/views/ViewController.h"
#include "core/world_ui/ContextUIExtensions.h"
#include "framework/services/AppServices.h"
#include "framework/utils/Json.h"
#include "game/map/map/MapGameStateExtensions.h"
#include "game/map/map/MapGameStateSystems.h"
#include "game/map/map_progression/MapAreaContextUIObject.h"
#include "game/world/level/LevelRecord.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/GameMatcher.h"
#include "generated/MetaContext.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/gamestates/gamestates.ecs.h"
#include "generated/core/input/input.ecs.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/core/views/views.ecs.h"
#include "generated/game/island/board/board.ecs.h"
#include "generated/game/map/map/map.ecs.h"
#include "generated/game/map/map_buildings/map_buildings.ecs.h"
#include "generated/game/map/map_progression/map_progression.ecs.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ImageCodec.h"
#include "platform/engine/SceneObjects.h"
#include "platform/entities/Group.h"
#include "save/GameSaveData.h"
#include "save/SaveService.h"
#include "save/database/IPersistenceService.h"
#include "ui/registry/UIViews.h"

// The game started headless as ./play does, a player of level 8 with one
// camp area open and 150 camp points, taken from the island to the map and
// back, and the map's pictures read back.
namespace {

class MapShot : public IslandGameTest {
 protected:
  GameContext& game() { return Contexts::sharedInstance().game(); }
  size_t Count(const entities::Matcher& matcher) { return game().GetGroup(matcher).count(); }
  bool OnMap() { return game().isMainBoard() && Count(GameMatcher::MapArea()) > 0; }

  void EnterMap() {
    ASSERT_NE(MapGameStateExtensions::RequestMap(game(), "map"), nullptr);
    for (int i = 0; i < 600 && (!OnMap() || GameStateContextExtensions::IsChangingGameState(game())); ++i) Frames(1);
    ASSERT_TRUE(OnMap());
    ASSERT_FALSE(GameStateContextExtensions::IsChangingGameState(game()));
  }
  void LeaveMap() {
    GameEntity* state = GameStateContextExtensions::ChangeGameStateWithTransition(game(), "map");
    state->isLevelGameState(true);
    state->AddLoadWorld("dv_world_main");
    for (int i = 0; i < 600 && (Count(GameMatcher::MapArea()) > 0 || game().heroEntity() == nullptr ||
                                GameStateContextExtensions::IsChangingGameState(game()));
         ++i)
      Frames(1);
    ASSERT_EQ(Count(GameMatcher::MapArea()), 0u);
    Frames(30);
  }
  MapSaveData Record() {
    std::optional<std::string> text = AppServices::Persistence()->GetData(SaveService::kMapKey);
    EXPECT_TRUE(text.has_value());
    MapSaveData record;
    if (text) FromJson(Json::parse(*text), record);
    return record;
  }
  // Time away from the map: one long frame on the island.
  void Wait(double seconds) {
    auto& backend = static_cast<engine::HeadlessBackend&>(engine->backend());
    backend.SetFrameDelta(seconds);
    Frames(1);
    backend.SetFrameDelta(1.0 / 60.0);
  }
  static double TimerOf(const MapSaveData& record) {
    return record.chestTimer.is_null() ? -1 : record.chestTimer["DiamondChestTimer"]["remainingTime"].get<double>();
  }
  static int Brightness(const engine::RgbaImage& image, int x, int y) {
    const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)) * 4;
    return image.pixels[at] + image.pixels[at + 1] + image.pixels[at + 2];
  }
  static constexpr const char* kAside = "map_data.corrupt";
  IPersistenceService& Store() { return *AppServices::Persistence(); }
  std::optional<std::string> Stored(const std::string& key) { return Store().GetData(key); }
  // Stores `text` as the map's record, with no copy aside from before.
  std::string Put(std::string text) {
    Store().Remove(kAside);
    Store().SetData(SaveService::kMapKey, text, true);
    return text;
  }
  static std::string Edited(const std::string& played, const std::function<void(Json&)>& edit) {
    Json record = Json::parse(played);
    edit(record);
    return record.dump();
  }
  engine::RgbaImage Shot(const std::string& file) {
    Screenshot(file);
    engine::RgbaImage image;
    std::string error;
    EXPECT_TRUE(engine::DecodeImageFile(std::filesystem::absolute(file).string(), image, error)) << error;
    return image;
  }
};

TEST_F(MapShot, TheMapIsBuiltOnceEachVisitAndKeepsItsChestTimeAcrossVisits) {
  MetaContext& meta = Contexts::sharedInstance().meta();
  meta.ReplacePlayerLevel(8);
  meta.ReplaceMapProgression(1, 150);
  EnterMap();
  const size_t areas = Count(GameMatcher::MapArea());
  EXPECT_EQ(areas, 4u);
  // A second well, which the board's one view cannot show, still lives in the record.
  GameEntity* well = game().CreateEntity();
  well->AddConfigId("well");
  well->AddUniqueId("well_on_the_map");
  well->isMapBuilding(true);
  ASSERT_TRUE(game().hasDiamondChestTimer());
  game().diamondChestTimer().remainingTime = 100;
  LeaveMap();
  MapSaveData left = Record();
  EXPECT_NEAR(TimerOf(left), 100, 1);  // written on leaving

  // Back 30 s later: 70 s left, written again on entering.
  Wait(30);
  EnterMap();
  EXPECT_EQ(Count(GameMatcher::Board()), 1u);
  EXPECT_EQ(Count(GameMatcher::MapArea()), areas);
  EXPECT_EQ(Count(GameMatcher::MapBuilding()), 4u);  // the three on the board and the second well
  EXPECT_NE(ContextsExtensions::GetEntityWithUniqueId(game(), "dv_map_building_premiumland"), nullptr);
  ASSERT_TRUE(game().hasDiamondChestTimer());
  // Both ways pass through the map's transition screen, whose clips take their time.
  EXPECT_NEAR(game().diamondChestTimer().remainingTime, 70, 3);
  EXPECT_NEAR(TimerOf(Record()), 70, 3);
  EXPECT_NEAR(LevelRecord::UtcNow().SecondsSince(Record().date), 0, 5);
  LeaveMap();

  // An hour later: the chest is up on the first frame.
  Wait(3600);
  EnterMap();
  EXPECT_EQ(Count(GameMatcher::DiamondChest()), 1u);
  EXPECT_FALSE(game().hasDiamondChestTimer());
  EXPECT_EQ(Count(GameMatcher::Board()), 1u);
}

// Leaving takes the whole map off the screen: the board's view goes back to
// the pool with the board and the next visit takes that same object, so a
// second visit leaves the scene with as many objects as the first.
TEST_F(MapShot, LeavingTheMapHandsItsPictureBackAndTheNextVisitReusesIt) {
  auto mapRoot = [this]() -> engine::GameObject* {
    std::vector<GameEntity*> boards;
    game().GetGroup(GameMatcher::Board()).GetEntities(boards);
    if (boards.size() != 1 || !boards.front()->hasView() || !boards.front()->view().controller) return nullptr;
    return boards.front()->view().controller->gameObject();
  };
  EnterMap();
  engine::Ref<engine::GameObject> root(mapRoot());
  ASSERT_TRUE(root);
  LeaveMap();
  ASSERT_TRUE(root);
  EXPECT_FALSE(root->activeInHierarchy());
  const size_t objects = engine::CountSceneObjects(engine->scenes());
  EnterMap();
  EXPECT_EQ(mapRoot(), root.get());
  EXPECT_TRUE(root->activeInHierarchy());
  LeaveMap();
  EXPECT_FALSE(root->activeInHierarchy());
  EXPECT_EQ(engine::CountSceneObjects(engine->scenes()), objects);
}

TEST_F(MapShot, CloudsCoverTheClosedAreasAndUnlockingClearsAreaTwo) {
  MetaContext& meta = Contexts::sharedInstance().meta();
  meta.ReplacePlayerLevel(8);
  meta.ReplaceMapProgression(1, 150);
  EnterMap();
  Frames(60);
  // The collect event's start popup opens over the map's middle, and the
  // map's introduction of a first visit shows once it has closed; both gone,
  // the pictures show the map and then the camp popup alone.
  UIViews::Popup::CollectEventStarted.Hide();
  Frames(30);
  ASSERT_FALSE(UIPopupShortcutBase::HasActivePopup());
  TutorialEvents::NextButtonClicked.SendEvent(NextButtonClickedTutorialEventData("islands"));
  Frames(10);
  GameEntity* area2 = ContextsExtensions::GetEntityWithMapArea(game(), 2);
  ASSERT_NE(area2, nullptr);
  EXPECT_TRUE(area2->isUnlockableMapArea());
  EXPECT_FALSE(ContextsExtensions::GetEntityWithMapArea(game(), 3)->isUnlockableMapArea());
  const engine::RgbaImage before = Shot("map_before_unlock.png");
  ASSERT_EQ(before.width, 540);
  ASSERT_EQ(before.height, 960);
  // White clouds over area 2 and area 3, where the open sea around is blue.
  auto cloudy = [](const engine::RgbaImage& image, int x, int y) {
    const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)) * 4;
    return std::min({image.pixels[at], image.pixels[at + 1], image.pixels[at + 2]}) > 200;
  };
  EXPECT_TRUE(cloudy(before, 240, 525));
  EXPECT_TRUE(cloudy(before, 150, 345));
  EXPECT_FALSE(cloudy(before, 450, 300));

  engine::GameObject* first = engine->Find("MapAreaContextUI");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(first->parent(), nullptr);
  std::vector<MapAreaContextUIObject*> widgets = first->parent()->GetComponentsInChildren<MapAreaContextUIObject>();
  MapAreaContextUIObject* unlock = nullptr;
  for (MapAreaContextUIObject* w : widgets)
    if (w->gameEntity() == area2) unlock = w;
  ASSERT_NE(unlock, nullptr);
  unlock->Unlock();  // the unlock button's action
  Frames(90);
  EXPECT_EQ(meta.mapProgression().currentIndex, 2);
  EXPECT_EQ(meta.mapProgression().progression, 50);
  EXPECT_TRUE(area2->isMapAreaUnlocked());
  EXPECT_FALSE(area2->isMapAreaUnlocking());  // the clouds are gone
  ASSERT_TRUE(UIPopupShortcutBase::IsActive(UIViews::Popup::CampUpgrade.ID()));
  EXPECT_FALSE(UIPopupShortcutBase::IsActive(UIViews::Popup::CollectEventStarted.ID()));
  const engine::RgbaImage after = Shot("map_after_unlock.png");
  ASSERT_EQ(after.width, 540);
  // The camp popup's light box over the map, dimmed behind it.
  EXPECT_GT(Brightness(after, 270, 500), 600);
  EXPECT_LT(Brightness(after, 450, 300), Brightness(before, 450, 300));
}

// Below the premium land's level the map shows its widget and leaves it
// unbuilt; from that level on it stands built.
TEST_F(MapShot, ThePremiumLandIsBuiltFromItsLevelOn) {
  MetaContext& meta = Contexts::sharedInstance().meta();
  for (const int32_t level : {3, 6}) {
    meta.ReplacePlayerLevel(level);
    EnterMap();
    GameEntity* land = ContextsExtensions::GetEntityWithUniqueId(game(), "dv_map_building_premiumland");
    ASSERT_NE(land, nullptr);
    EXPECT_EQ(land->isMapBuildingBuilt(), level >= 6) << level;
    EXPECT_EQ(ContextUIExtensions::HasContextUI(*land, EnteringMapGameStateSystem::kPremiumLandContextUI), level < 6)
        << level;
    LeaveMap();
  }
}

TEST_F(MapShot, ARecordThatDoesNotReadOrHasNoVersionIsKeptAsideByteForByteAndTheMapStartsNew) {
  EnterMap();
  LeaveMap();
  const std::string played = Stored(SaveService::kMapKey).value_or("");
  ASSERT_FALSE(played.empty());
  struct Case {
    const char* fault;
    std::string stored;
  };
  const std::vector<Case> cases = {
      {"garbage", "{\"buildings\": ["},
      {"null", "null"},
      {"an array", "[1, 2]"},
      {"no version", Edited(played, [](Json& r) { r.erase("appVersion"); })},
      {"a null version", Edited(played, [](Json& r) { r["appVersion"] = nullptr; })},
      {"the version x.y", Edited(played, [](Json& r) { r["appVersion"] = "x.y"; })},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fault);
    Put(c.stored);
    const testing_support::LogCapture log;
    EnterMap();
    EXPECT_EQ(Stored(kAside), SaveService::KeptForm(c.stored));
    EXPECT_EQ(log.Count("The save record map_data ("), 1u);
    // The map as on a first visit, its record written anew at once.
    EXPECT_EQ(Count(GameMatcher::MapBuilding()), 3u);  // the board's three views
    EXPECT_TRUE(game().hasDiamondChestTimer());
    EXPECT_EQ(Record().appVersion, engine->application().version);
    LeaveMap();
  }
}

TEST_F(MapShot, AFieldThatDoesNotReadIsLeftOutAloneAndTheStoredRecordIsKeptBeforeItIsWrittenAgain) {
  EnterMap();
  game().diamondChestTimer().remainingTime = 500;
  LeaveMap();
  const std::string played = Stored(SaveService::kMapKey).value_or("");
  const std::string spoiled = Put(Edited(played, [](Json& r) { r["chests"] = 5; }));
  const testing_support::LogCapture log;
  EnterMap();
  EXPECT_EQ(log.Count("The field chests of the save record map_data does not read"), 1u);
  EXPECT_EQ(Stored(kAside), spoiled) << "kept as stored, though the entry wrote the map anew";
  EXPECT_TRUE(Record().chests.is_array());
  // The rest of the record stands.
  EXPECT_NEAR(game().diamondChestTimer().remainingTime, 500, 3);  // less the transition screen's clips
  EXPECT_EQ(Count(GameMatcher::MapBuilding()), 3u);               // the board's three views
  LeaveMap();
  // The same bytes again: no second copy.
  Store().SetData(SaveService::kMapKey, spoiled, true);
  EnterMap();
  EXPECT_EQ(Stored(kAside), spoiled);
  EXPECT_FALSE(Stored("map_data.corrupt2").has_value());
}

}  // namespace
