/*
 * Opens the level-up popup over running app and game services and checks what it announces, how it
 * may be closed and which follow-ups it then puts on the chapter queue. The fixture loads a small
 * configuration, restores two plants and sets the player to level 2, so level 2 is the one with
 * something new. Most checks read the pending actions as text, and one test steps the queue by
 * hand to see a follow-up take effect. The totems and survey popups are tested here too, over the
 * same fixture.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/action_queue/AbstractAction.h"
#include "core/action_queue/ActionQueue.h"
#include "core/action_queue/ActionQueueService.h"
#include "core/config/ConfigManager.h"
#include "core/rewards/RewardScriptFunctions.h"
#include "core/unlocks/MetaFeatures.h"
#include "ecs/Contexts.h"
#include "framework/script/VelkScript.h"
#include "framework/services/AppServices.h"
#include "framework/services/GameServices.h"
#include "framework/utils/Json.h"
#include "framework/utils/lists/ListController.h"
#include "game/tasks/tutorial/TutorialService.h"
#include "game/world/level/LevelRecord.h"
#include "game/world/level/WorldScriptFunctions.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/game/combat/items/items.ecs.h"
#include "generated/game/island/plants/plants.ecs.h"
#include "generated/game/world/level/level.ecs.h"
#include "platform/engine/Animation.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/ui/Selectable.h"
#include "screens/ScreensFixture.h"
#include "screens/island/TotemsPopup.h"
#include "screens/popups/LevelUpPopup.h"
#include "screens/popups/SurveyPopup.h"
#include "services/engagement/surveys/ISurveyHandler.h"
#include "tests/game/tasks/tutorial/TutorialEventRecorder.h"
#include "ui/overlays/HighlightModule.h"
#include "ui/overlays/UIHighlighter.h"
#include "ui/popups/GenericPopupProperties.h"
#include "ui/popups/UIPopupBackground.h"
#include "ui/registry/UIViews.h"
#include "ui/rewards/RewardViewModel.h"
#include "ui/system/UIManager.h"

namespace {

// The numbers meet at level 2: pl_berry unlocks there, and the board grows from 2 by 2 with a
// limit of 10 to 3 by 3 with a limit of 14. Those limits are the old and new capacity the first
// test expects. The totem, the blueprint and the currencies serve the survey's ranking as well.
constexpr const char* kLevelUpPopupConfig = R"json({
  "gold": {"CurrencyConfig": {}},
  "diamond": {"CurrencyConfig": {}},
  "blueprint_common": {"CurrencyConfig": {}},
  "totem_owl": {"ItemConfig": {"type": "Totem"}},
  "pl_root": {"PlantConfig": {"unlockLevel": 1}},
  "pl_berry": {"PlantConfig": {"unlockLevel": 2}, "Info": {"name": "Berry", "description": "", "image": ""}},
  "board_rows": {"BoardConfig": {"levels": [
    {"size": {"x": 2, "y": 2}, "limit": 10, "cameraSize": 5},
    {"size": {"x": 3, "y": 3}, "limit": 14, "cameraSize": 6}]}},
  "player_level_data": {"PlayerLevelConfig": {"levels": [{"requiredXp": 10}, {"requiredXp": 20}, {"requiredXp": 30}]}},
  "premium_sea": {"PremiumSeaConfig": {"unlockLevel": 2}},
  "dv_world_main": {"WorldConfig": {"boardFuncScript": "#GetBoardByLevel(\"configId\":\"board_rows\",\"level\":2)"}}
})json";

// The world's plant kinds as the save writes them: keyed by their
// configuration's id, the ones above the player's level locked.
constexpr const char* kSavedPlants = R"json([
  {"Level": {"value": 1}, "Locked": {}, "Plant": {}, "UniqueId": {"id": "pl_berry"}},
  {"Level": {"value": 1}, "Plant": {}, "UniqueId": {"id": "pl_root"}}
])json";

// Services are started before the configuration and the world are filled in, and taken down in the
// opposite order, game services before app services.
class LevelUpPopupTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    contexts.Reset();
    AppServices::Initialize();
    RunFrames(2);  // the advert SDK starts on the next frame
    GameServices::Initialize();
    // The world's board script calls this function by name, so it is registered before the
    // configuration naming it is loaded.
    VelkScript::Registry().AddFunction<GetBoardByLevelVSF>("GetBoardByLevel");
    // The world and the saved plants below refer to ids from this configuration, so it has to be
    // loaded first.
    ASSERT_TRUE(ConfigManager::LoadJsonData(kLevelUpPopupConfig));
    contexts.meta().SetPlayerLevel(2);
    contexts.meta().SetStats(StatsData{});
    contexts.game().SetWorld("dv_world_main");
    // Both plants must come back: pl_root open and pl_berry still locked, though the player is
    // already at level 2. That is the state in which the popup announces a new plant.
    ASSERT_EQ(LevelRecord::Restore(contexts, "plants", Json::parse(kSavedPlants)).size(), 2u);
  }
  void TearDown() override {
    // The list covers the popups these tests can leave open, also when one stops early at a failed
    // assertion.
    for (const char* id : {"level_up_popup", "totems_popup", "survey_popup", "generic_popup", "reward_popup"})
      layer->Hide(id);
    Settle();
    GameServices::Destroy();
    AppServices::Destroy();
    contexts.Reset();
    ScreensTest::TearDown();
  }

  // Shows the popup for the given level with two rewards, which is why the reward list has a
  // length of 2. The level travels in the properties alone; the player's level in the contexts
  // stays as it was.
  LevelUpPopup* Open(int32_t level) {
    UIViews::Popup::LevelUp.Show([level](LevelUpPopupProperties& p) {
      p.level = level;
      p.rewards.allRewards = {{"gold", RewardViewModel::FromAmount(50)}, {"diamond", RewardViewModel::FromAmount(5)}};
    });
    Settle();
    return Frame<LevelUpPopup>("level_up_popup");
  }
  // Gives the text of the actions still waiting on the chapter queue, in order. An action that has
  // already started is not among them.
  std::vector<std::string> Chapter() {
    std::vector<std::string> steps;
    for (const auto& action : (*GameServices::ActionQueue())["chapter"].PendingActions())
      steps.push_back(action->ToString());
    return steps;
  }
  // Saves the picture in the test's data folder and, when ISLES_SHOTS is set, copies it there as
  // well. That folder must already exist: copy_file creates no folders and throws when it fails.
  void Screenshot(const std::string& name) {
    const auto file = dataDir() / name;
    std::string error;
    ASSERT_TRUE(engine().SaveScreenshot(file, error)) << error;
    if (const char* shots = std::getenv("ISLES_SHOTS"))
      std::filesystem::copy_file(file, std::filesystem::path(shots) / name,
                                 std::filesystem::copy_options::overwrite_existing);
  }
  // The item type and the configuration id make the entity a totem the player owns; the totems
  // test uses an entity without them as the unowned one.
  MetaEntity* Totem() {
    MetaEntity* item = contexts.meta().CreateEntity();
    item->AddItemType("Totem");
    item->AddConfigId("totem_owl");
    return item;
  }
  Contexts& contexts = Contexts::sharedInstance();
};

TEST_F(LevelUpPopupTest, ShowsTheNewPlantTheBoardsRoomAndTheRewards) {
  LevelUpPopup* popup = Open(2);
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->HasPlant());
  EXPECT_EQ(popup->PlantId(), "pl_berry");
  EXPECT_EQ(popup->PlantName(), "Berry");
  EXPECT_EQ(popup->OldCapacity(), 10);
  EXPECT_EQ(popup->NewCapacity(), 14);
  EXPECT_TRUE(popup->HasCapacityIncreased());
  EXPECT_TRUE(popup->HasLandExtended());
  EXPECT_TRUE(popup->HasReward());
  ASSERT_NE(popup->rewardList.get(), nullptr);
  EXPECT_EQ(popup->rewardList->Length(), 2u);
  Screenshot("level_up.png");
  layer->Hide("level_up_popup");
  Settle();

  // At the top level the board may differ, yet no land grows.
  contexts.meta().ReplacePlayerLevel(4);
  popup = Open(3);
  EXPECT_FALSE(popup->HasLandExtended());
  // Neither plant unlocks at 3: pl_root does at 1 and pl_berry at 2.
  EXPECT_FALSE(popup->HasPlant());
}

// The back input closes it as Continue does, follow-ups and all, but not
// while a tutorial step lifts one place to press: that takes every other
// touch.
TEST_F(LevelUpPopupTest, EscapeClosesItAsContinueDoesUnlessATutorialStepPointsElsewhere) {
  auto* highlight = UIManager::GetModule<HighlightModule>();
  ASSERT_NE(highlight, nullptr);
  engine::GameObject* target = engine::GameObject::Create("Target", control->gameObject());
  auto* highlighter = target->AddComponent<UIHighlighter>();
  highlighter->SetID("back_test_target");
  highlight->AddHighlighter(highlighter);
  // Set before the popup opens, so the first escape already meets a lifted target.
  highlight->AddHighlight("back_test_target", true, true);
  ASSERT_NE(Open(2), nullptr);
  const auto escape = [this] {
    engine().input().QueueKey(engine::KeyCode::Escape);
    Settle();
  };
  escape();
  EXPECT_TRUE(layer->IsActive("level_up_popup"));
  // Nothing but the highlight changes between the two key presses, so the closing that follows is
  // due to its removal.
  highlight->RemoveHighlight("back_test_target");
  escape();
  EXPECT_FALSE(layer->IsActive("level_up_popup"));
  // Its follow-ups run on: the new plant's arrival is under way.
  const std::vector<std::string> steps = Chapter();
  // The wait belongs to the new plant's arrival, so finding its text shows that the follow-ups
  // were queued. The seconds are printed with six decimals, and the text must match exactly.
  EXPECT_NE(std::find(steps.begin(), steps.end(), "WaitForSecondsAction 0.350000"), steps.end())
      << testing::PrintToString(steps);
}

// A tap on the dark background closes it its own way too: the level's
// follow-ups are not lost.
TEST_F(LevelUpPopupTest, ATapOnTheBackgroundClosesItAsContinueDoes) {
  ASSERT_NE(Open(2), nullptr);
  ASSERT_NE(layer->background.get(), nullptr);
  layer->background->button->Press();
  // Read before any further frame: the press itself must have queued the steps, not a later
  // update.
  const std::vector<std::string> steps = Chapter();
  EXPECT_NE(std::find(steps.begin(), steps.end(), "WaitForSecondsAction 0.350000"), steps.end())
      << "the new plant's arrival is queued: " << testing::PrintToString(steps);
  Settle();
  EXPECT_FALSE(layer->IsActive("level_up_popup"));
}

// Each case writes its own statistics, opens the popup and reads back what the opening made of
// them.
TEST_F(LevelUpPopupTest, CountsLevelUpsPerUniversalDay) {
  const DateTime now = LevelRecord::UtcNow();
  struct Case {
    double lastLevelUpSecondsAgo;
    int32_t countBefore;
    int32_t countAfter;
  };
  // A level-up 0 seconds ago falls on the same day, so 1 becomes 2. One 172800 seconds ago lies
  // two days back, so the old 5 is dropped and the count starts again at 1.
  const Case cases[] = {{0, 1, 2}, {2 * 86400, 5, 1}};
  for (const Case& c : cases) {
    StatsData stats;
    stats.lastLevelUpDate = now.AddSeconds(-c.lastLevelUpSecondsAgo);
    stats.levelUpCount = c.countBefore;
    contexts.meta().ReplaceStats(stats);
    Open(2);
    EXPECT_EQ(contexts.meta().stats().data.levelUpCount, c.countAfter) << c.lastLevelUpSecondsAgo;
    // The date must have moved up to the opening; the clock was read before the loop, so the new
    // date can equal it or be later, but not earlier.
    EXPECT_GE(contexts.meta().stats().data.lastLevelUpDate.ticks, now.ticks);
    // Closed before the next case, so that the next Open is a fresh opening that counts again.
    layer->Hide("level_up_popup");
    Settle();
  }
}

TEST_F(LevelUpPopupTest, ClosingQueuesTheLevelsStepsOnTheChapterQueueInOrder) {
  MetaFeatures::TOTEM.Unlock();
  MetaEntity* totem = Totem();
  UIViews::Popup::LevelUp.Show([totem](LevelUpPopupProperties& p) {
    p.level = 2;
    p.totems = {totem};
  });
  Settle();
  auto* popup = Frame<LevelUpPopup>("level_up_popup");
  ASSERT_NE(popup, nullptr);
  // No frame runs between closing and reading the queue, so the list is what ClosePopup left
  // there. Input is blocked before the 0.35 second wait and given back after the callback that
  // follows it.
  popup->ClosePopup();
  // The totems popup, first, runs at once; the rest waits behind it.
  EXPECT_EQ(Chapter(),
            (std::vector<std::string>{"BlockInputAction", "CallbackAction", "WaitForSecondsAction 0.350000",
                                      "CallbackAction", "UnblockInputAction", "CallbackAction", "CallbackAction"}));
  Settle();
  EXPECT_FALSE(layer->IsActive("level_up_popup"));
  auto* totems = Frame<TotemsPopup>("totems_popup");
  ASSERT_TRUE(layer->IsActive("totems_popup"));
  ASSERT_EQ(totems->Entries().size(), 1u);
  // The totem handed to the level-up popup arrives in the totems popup marked as new.
  EXPECT_TRUE(totems->Entries().front()->isNew);
}

TEST_F(LevelUpPopupTest, ThePremiumSeaTourIsMarkedShownThoughATutorialHoldsItBack) {
  contexts.game().CreateEntity()->isPremiumSeaTrigger(true);
  GameServices::Tutorial()->SetCheckpoint("mounts", "mounts_2");
  GameServices::Tutorial()->LoadCheckpoint();
  // The tour is held back by an active tutorial, so without this the checks below would not test
  // that case.
  ASSERT_TRUE(GameServices::Tutorial()->IsTutorialActive());
  Open(2)->ClosePopup();
  // The flag is set even though no tour step is queued, as the loop below confirms.
  EXPECT_TRUE(contexts.meta().stats().data.showedPremiumSeaTrigger);
  for (const std::string& step : Chapter()) EXPECT_NE(step, "SetBasePanelsAction PanelBases/Empty");
}

// A booster unlocking at the new level starts its tutorial flow once the
// close chain reaches it, unless that flow is done.
TEST_F(LevelUpPopupTest, ABoosterUnlockedAtTheNewLevelIsReadyForItsFlowOnceTheChainRuns) {
  // Three cases in one run: seed_rain unlocks at 2 with its flow open, double_seed unlocks at 2
  // with its flow completed, and giant_booster unlocks at 3. Opening level 2 must therefore raise
  // the first event alone.
  ASSERT_TRUE(ConfigManager::LoadJsonData(R"json({
    "seed_rain": {"SeedRainConfig": {"unlockLevel": 2}},
    "double_seed": {"DoubleSeedConfig": {"unlockLevel": 2}},
    "giant_booster": {"GiantBoosterConfig": {"unlockLevel": 3}}})json"));
  GameServices::Tutorial()->SetFlowCompleted("double_seed_booster");
  // The recorders are made before the popup closes, so that a signal raised too early would be
  // counted as well.
  TutorialEventRecorder seedRain(TutorialEvents::SeedRainReady);
  TutorialEventRecorder doubleSeed(TutorialEvents::DoubleSeedReady);
  TutorialEventRecorder giant(TutorialEvents::GiantBoosterReady);
  Open(2)->ClosePopup();
  EXPECT_EQ(seedRain.count(), 0) << "only when its queued step runs";
  ActionQueue& chapter = (*GameServices::ActionQueue())["chapter"];
  // The queue is stepped by hand, one update to a frame. The limit of 300 frames ends the loop if
  // the chain never empties, and the counts below then tell how far it came.
  for (int frame = 0; frame < 300 && chapter.HasAction(); ++frame) {
    chapter.Update();
    RunFrames(1);
  }
  EXPECT_EQ(seedRain.count(), 1);
  EXPECT_EQ(doubleSeed.count(), 0) << "its flow is completed";
  EXPECT_EQ(giant.count(), 0) << "it unlocks at another level";
}

TEST_F(LevelUpPopupTest, LevelSixInNoVariantShowsNoOffer) {
  Open(6)->ClosePopup();
  // An offer could show in two ways, and both are ruled out: as a waiting step that names the
  // offer popup, and as a popup already open.
  for (const std::string& step : Chapter()) EXPECT_EQ(step.find("offer_popup"), std::string::npos) << step;
  EXPECT_FALSE(UIPopupShortcutBase::IsActive("boosted_spawn_time_popup"));
}

// Four totems are owned, one old and three new, and the list of new items names the three and an
// unowned entity. The popup must show the four owned ones, whatever the list says.
TEST_F(LevelUpPopupTest, NewTotemsEnterOneAfterAnotherAndUnownedOnesAreNotListed) {
  MetaEntity* old = Totem();
  std::vector<MetaEntity*> fresh = {Totem(), Totem(), Totem()};
  MetaEntity* unowned = contexts.meta().CreateEntity();
  std::vector<MetaEntity*> listed = fresh;
  listed.push_back(unowned);
  UIViews::Popup::Totems.Show([listed](TotemsPopupProperties& p) { p.newItems = listed; });
  // Two frames instead of settling, so that the totems are caught before their entrances have
  // played.
  RunFrames(2);
  auto* popup = Frame<TotemsPopup>("totems_popup");
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(popup->Entries().size(), 4u) << "the unowned one is not listed";
  EXPECT_EQ(popup->GetIndex(old), -1);
  EXPECT_EQ(popup->GetIndex(unowned), -1);
  // The index is the totem's place among the new ones, 0 to 2, and it decides how many delays its
  // entrance waits. The old and the unowned one have none, hence -1.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(popup->GetIndex(fresh[static_cast<size_t>(i)]), i);

  std::vector<TotemAnimationController*> cells;
  popup->gameObject()->GetComponentsInChildren(cells, true);
  ASSERT_EQ(cells.size(), 4u);
  const float delay = cells.front()->delay;
  // Finds the totem's cell and names the first of the three clips it is playing. The result is
  // empty when the totem has no cell or none of the clips plays.
  auto clipOf = [&](MetaEntity* totem) -> std::string {
    for (TotemAnimationController* cell : cells)
      if (cell->totemViewModel->Entity() == totem)
        for (const char* clip : {"TotemIdle", "TotemDisabled", "TotemNew"})
          if (cell->anim->IsPlaying(clip)) return clip;
    return "";
  };
  EXPECT_EQ(clipOf(old), "TotemIdle");
  EXPECT_EQ(clipOf(fresh[1]), "TotemDisabled");
  // Turns the delay into frames at 60 a second, with three to spare: a delay of 0.5 would give 33
  // frames. After one such stretch the second new totem has started, and the third needs another.
  RunFrames(static_cast<int>(delay * 60) + 3);
  EXPECT_EQ(clipOf(fresh[1]), "TotemNew") << "after one delay";
  EXPECT_EQ(clipOf(fresh[2]), "TotemDisabled") << "waits two";
  RunFrames(static_cast<int>(delay * 60) + 3);
  EXPECT_EQ(clipOf(fresh[2]), "TotemNew");
  Screenshot("totems.png");
}

TEST_F(LevelUpPopupTest, TheSurveyListsItemsBlueprintsThenCurrencies) {
  EXPECT_EQ(SurveyPopup::RewardRank("totem_owl"), 0);
  EXPECT_EQ(SurveyPopup::RewardRank("blueprint_common"), 1);
  EXPECT_EQ(SurveyPopup::RewardRank("gold"), 2);
  // An id missing from the configuration ranks behind every known kind.
  EXPECT_EQ(SurveyPopup::RewardRank("nothing_known"), 3);
}

TEST_F(LevelUpPopupTest, TheFirstSurveyOpenPresentsTheRewardsAndBackReopensIt) {
  const std::string url = "https://survey.example/fill?u=1";
  // The rewards are handed over as currency, blueprint, totem, the reverse of their ranks, so the
  // order checked below must come from the popup's own sorting.
  auto show = [&] {
    UIViews::Popup::Survey.Show([url](SurveyPopupProperties& p) {
      p.SurveyKey = "s1";
      p.SurveyUrl = url;
      p.RewardData.allRewards = {{"gold", RewardViewModel::FromAmount(3)},
                                 {"blueprint_common", RewardViewModel::FromAmount(1)},
                                 {"totem_owl", RewardViewModel::FromAmount(1)}};
      p.RewardData.currencies["gold"] = RewardViewModel::FromAmount(3);
    });
    Settle();
    return Frame<SurveyPopup>("survey_popup");
  };
  auto* handler = GameServices::GetService<ISurveyHandler>();
  SurveyPopup* popup = show();
  ASSERT_NE(popup, nullptr);
  // Showing the popup is enough to mark the survey as shown, under its key; the reward is recorded
  // under its address instead.
  EXPECT_TRUE(handler->IsSurveyShowed("s1"));
  ASSERT_EQ(popup->Rewards().size(), 3u);
  EXPECT_EQ(static_cast<RewardValue*>(popup->Rewards()[0])->reward.first, "totem_owl");
  EXPECT_EQ(static_cast<RewardValue*>(popup->Rewards()[1])->reward.first, "blueprint_common");

  popup->OnOpenSurvey();
  Settle();
  EXPECT_EQ(engine().application().lastOpenedUrl, url);
  EXPECT_TRUE(layer->IsActive("reward_popup"));
  EXPECT_FALSE(handler->IsSurveyRewarded(url)) << "recorded when the reward popup closes";
  layer->Hide("reward_popup");
  Settle();
  EXPECT_TRUE(handler->IsSurveyRewarded(url));

  // Close, then "back": the same survey again; its second open only opens the browser.
  popup = show();
  popup->OnClose();
  Settle();
  ASSERT_TRUE(layer->IsActive("generic_popup"));
  std::vector<ui::Button*> buttons;
  layer->Find("generic_popup")->Instance()->GetComponentsInChildren(buttons, false);
  ASSERT_GE(buttons.size(), 2u);
  // Counted from the end, since other buttons may come before them: the last one is continue and
  // the one before it is back.
  buttons[buttons.size() - 2]->Press();
  Settle();
  popup = Frame<SurveyPopup>("survey_popup");
  ASSERT_TRUE(layer->IsActive("survey_popup"));
  // Cleared so that the address found afterwards proves a second opening and is not left from the
  // first.
  engine().application().lastOpenedUrl.clear();
  popup->OnOpenSurvey();
  Settle();
  EXPECT_EQ(engine().application().lastOpenedUrl, url);
  // The address was recorded as rewarded above, so opening it again presents nothing.
  EXPECT_FALSE(layer->IsActive("reward_popup"));

  // Close, then "continue": nothing is left open.
  show()->OnClose();
  Settle();
  layer->Find("generic_popup")->Instance()->GetComponentsInChildren(buttons, false);
  buttons.back()->Press();
  Settle();
  EXPECT_FALSE(layer->IsActive("survey_popup"));
  EXPECT_FALSE(layer->IsActive("generic_popup"));
}

}  // namespace
