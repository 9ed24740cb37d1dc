#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/scripted/IslandGameFixture.h"
#include "core/currencies/CurrencyExtensions.h"
#include "core/gamestates/GameStateContextExtensions.h"
#include "core/world_ui/ContextUIExtensions.h"
#include "ecs/indices/GameEntityIndices.h"
#include "framework/services/AppServices.h"
#include "framework/utils/Json.h"
#include "game/map/chapters/ChapterTaskSystems.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/MetaContext.h"
#include "generated/core/config/config.ecs.h"
#include "generated/game/map/chapters/chapters.ecs.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ImageCodec.h"
#include "platform/engine/InputScript.h"
#include "save/GameSaveData.h"
#include "save/database/IPersistenceService.h"
#include "ui/registry/UIPopupShortcut.h"
#include "ui/registry/UIViews.h"

// The game started headless as ./play does, taken into the chapter state the
// way the level-failed popup's way back does, with stars to spend: the first
// chapter's scene stands behind the meta screen's home page with the pay
// widget over its first task; a tap pays, and once the restoration and its
// dialogue have played the path shows restored. The pictures stay in the
// test's working folder.
namespace {

class ChapterShot : public IslandGameTest {
 protected:
  GameContext& game() { return Contexts::sharedInstance().game(); }
  static engine::Color Pixel(const engine::RgbaImage& image, int x, int y) {
    const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)) * 4;
    return engine::Color{image.pixels[at], image.pixels[at + 1], image.pixels[at + 2], image.pixels[at + 3]};
  }
  GameEntity* Element(const std::string& id) {
    return ContextsExtensions::GetEntityWithChapterSceneElement(game(), "chapter_1", id);
  }
  void EnterChapter() {
    // As the level-failed popup's way back enters it.
    GameEntity* next = GameStateContextExtensions::ChangeGameStateWithTransition(game(), "default");
    ASSERT_NE(next, nullptr);
    next->isChapterGameState(true);
    for (int i = 0; i < 600 && (GameStateContextExtensions::IsChangingGameState(game()) || !game().isChapter() ||
                                game().isWaitUntilChapterSceneReady());
         ++i)
      Frames(1);
    Frames(30);
  }
};

TEST_F(ChapterShot, AStarPaidOnTheHomePageRestoresThePathBehindIt) {
  MetaContext& meta = Contexts::sharedInstance().meta();
  CurrencyExtensions::AddCurrency(meta, "star", 5);
  UIViews::Popup::CollectEventStarted.Hide();
  EnterChapter();
  ASSERT_TRUE(game().isChapter());
  GameEntity* chapter = game().chapterEntity();
  EXPECT_EQ(chapter->uniqueId().id, "chapter_1");
  ASSERT_TRUE(chapter->hasChapterScene());
  EXPECT_EQ(game().heroEntity(), nullptr);  // the island is gone
  GameEntity* task = ContextsExtensions::GetEntityWithUniqueId(game(), "clear_path");
  ASSERT_NE(task, nullptr);
  EXPECT_TRUE(task->isChapterTaskAvailable());
  EXPECT_TRUE(ContextUIExtensions::HasContextUI(*task, ChapterTaskAvailableContextUISystem::kContextUI));
  ASSERT_NE(Element("path"), nullptr);
  EXPECT_FALSE(Element("path")->hasChapterSceneElementCompleted());

  const engine::RgbaImage before = ShotImage("chapter_before_task.png");
  ASSERT_EQ(before.width, 540);
  Tap(270, 672);  // the widget's restore button over the path
  for (int i = 0; i < 600 && !task->isChapterTaskCompleted(); ++i) Frames(1);
  ASSERT_TRUE(task->isChapterTaskCompleted());
  EXPECT_EQ(CurrencyExtensions::GetCurrency(meta, "star"), 4);
  for (int i = 0; i < 600 && !UIPopupShortcutBase::IsActive(UIViews::Popup::Dialogue.ID()); ++i) Frames(1);
  ASSERT_TRUE(UIPopupShortcutBase::IsActive(UIViews::Popup::Dialogue.ID()));
  Frames(60);  // the popup has come in
  ShotImage("chapter_dialogue.png");
  for (int i = 0; i < 3; ++i) {
    Frames(90);     // the line types out at 50 characters a second
    Tap(466, 354);  // the dialogue's button: the next line, and after the last one closes it
  }
  Frames(30);
  EXPECT_FALSE(UIPopupShortcutBase::IsActive(UIViews::Popup::Dialogue.ID()));
  for (int i = 0; i < 120; ++i) Frames(1);
  ASSERT_TRUE(UIPopupShortcutBase::IsActive(UIViews::Popup::Reward.ID()));  // the task's gold
  for (int i = 0; i < 2; ++i) {
    Tap(270, 640);  // opens the chest, then claims
    Frames(90);
  }
  EXPECT_FALSE(UIPopupShortcutBase::HasActivePopup());
  EXPECT_TRUE(Element("path")->hasChapterSceneElementCompleted());
  EXPECT_TRUE(Element("path")->isChapterSceneElementSparkleComplete());
  Frames(120);  // the gold has landed
  const engine::RgbaImage after = ShotImage("chapter_after_task.png");
  ASSERT_EQ(after.width, 540);
  // The path's soil shows where its pay widget stood, and widgets stand over
  // the two tasks it opened.
  const engine::Color soil = Pixel(after, 290, 684);
  EXPECT_GT(soil.r, soil.b + 30);
  EXPECT_LT(soil.r, 180);
  const engine::Color widget = Pixel(before, 290, 684);
  EXPECT_GT(widget.g, widget.r);  // the restore button, green
  for (const char* id : {"fix_bridge", "raise_hut"})
    EXPECT_TRUE(ContextUIExtensions::HasContextUI(*ContextsExtensions::GetEntityWithUniqueId(game(), id),
                                                  ChapterTaskAvailableContextUISystem::kContextUI))
        << id;

  // The chapter's record was written with the task.
  std::optional<std::string> text = AppServices::Persistence()->GetData("chapter_1");
  ASSERT_TRUE(text.has_value());
  RenovationSaveData record;
  FromJson(Json::parse(*text), record);
  EXPECT_EQ(record.unlockeds, std::vector<std::string>{"clear_path"});
  EXPECT_EQ(record.unlockables, (std::vector<std::string>{"fix_bridge", "raise_hut"}));
}

}  // namespace
