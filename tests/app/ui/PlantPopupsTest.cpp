/*
 * Shows the plant-upgrade, warehouse and plots popups against a small hand-written configuration
 * and checks what they pick, list and draw. The fixture starts the services, loads the UI scene
 * and creates a gold entity; a test then adds plants or stock, sets the gold and opens a popup
 * through its UIViews entry. State lives in the shared contexts, so it has to be in place before
 * the popup opens, or be passed to the popup's listeners by hand afterwards. Frames are run after
 * each show or hide before the result is looked at.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ServicesTestFixture.h"
#include "core/config/ConfigManager.h"
#include "ecs/Contexts.h"
#include "framework/services/GameServices.h"
#include "framework/utils/Dbg.h"
#include "game/island/building_unlocks/FarmUIView.h"
#include "game/island/plants/PlantUIView.h"
#include "game/tasks/tutorial/TutorialService.h"
#include "generated/ConfigContext.h"
#include "generated/GameContext.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/MetaMatcher.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/currencies/currencies.ecs.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/game/island/building_unlocks/building_unlocks.ecs.h"
#include "generated/game/island/plants/plants.ecs.h"
#include "generated/game/island/warehouse/warehouse.ecs.h"
#include "generated/game/map/map_progression/map_progression.ecs.h"
#include "generated/game/world/level/level.ecs.h"
#include "platform/engine/GameObject.h"
#include "platform/entities/Group.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "screens/SceneTypes.h"
#include "screens/island/PlantViewModel.h"
#include "screens/island/PlotsPopup.h"
#include "screens/island/UpgradePlantPopup.h"
#include "screens/island/WarehousePopup.h"
#include "services/ads/AdsHandlerService.h"
#include "tests/game/tasks/tutorial/TutorialTestFlows.h"
#include "ui/popups/UIPopupLayer.h"
#include "ui/registry/UIViews.h"
#include "ui/system/UIControlModule.h"
#include "ui/system/UIManager.h"

// The plant-upgrade, warehouse and plots popups from the UI scene, with the
// game's services running.
namespace {

class PlantPopupsTest : public testing_support::ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    // The contexts are a process-wide instance, so they are emptied here as well as in TearDown.
    // The popup layer can be fetched only once the services are running.
    contexts.Reset();
    format_ = InstallSceneFiles(engine());
    AppServices::Initialize();
    GameServices::Initialize();
    ASSERT_NE(engine().scenes().Load("UI"), nullptr);
    layer = UIManager::GetModule<UIControlModule>()->popupLayer.get();
    // Kinds a..h by unlock level; the map lets plants reach level 5.
    ConfigManager::LoadJsonData(R"({
      "map": {"MapProgressionConfig": {"levels": [{"maxPlantLevel": 5}]}},
      "ads": {"AdConfig": {"upgradePlantAdAmount": 1}},
      "gold": {"CurrencyConfig": {}, "Info": {"name": "Currency/gold"}},
      "pa_a": {"PlantConfig": {"unlockLevel": 1, "upgradeCosts": [50, 50, 50, 50]}, "Info": {"name": "Apple"}},
      "pa_b": {"PlantConfig": {"unlockLevel": 2, "upgradeCosts": [30, 30, 30, 30]}, "Info": {"name": "Bean"}},
      "pa_c": {"PlantConfig": {"unlockLevel": 3, "upgradeCosts": [5, 5, 5, 5]}},
      "pa_d": {"PlantConfig": {"unlockLevel": 4, "upgradeCosts": [1, 1, 1, 1]}},
      "pa_e": {"PlantConfig": {"unlockLevel": 5, "upgradeCosts": [40, 40, 40, 40]}},
      "pa_f": {"PlantConfig": {"unlockLevel": 6, "upgradeCosts": [40, 40, 40, 40]}},
      "pa_g": {"PlantConfig": {"unlockLevel": 7, "upgradeCosts": [45, 45, 45, 45]}},
      "pa_h": {"PlantConfig": {"unlockLevel": 8, "upgradeCosts": [35, 35, 35, 35]}}
    })");
    contexts.meta().SetStats(StatsData{});
    // Gold starts at 0 and tests set the amount they need with ReplaceCurrency. The other
    // currencies are created by the test that uses them.
    gold = contexts.meta().CreateEntity();
    gold->AddUniqueId("gold");
    gold->AddCurrency(0);
    contexts.meta().SetPlayerLevel(1);
  }
  void TearDown() override {
    // Some tests end with their popup still open, so the three ids are hidden whether shown or
    // not. The frames then run while the services and contexts still exist; only after that are
    // the shown marks cleared and the services destroyed.
    for (const char* id : {"upgrade_plant_popup", "warehouse_popup", "plots_popup"}) Hide(id);
    RunFrames(30);
    UIViews::Popup::UpgradePlant.ClearShown();
    UIViews::Popup::Warehouse.ClearShown();
    UIViews::Popup::Plots.ClearShown();
    GameServices::Destroy();
    AppServices::Destroy();
    contexts.Reset();
    ServicesTest::TearDown();
  }

  // The kinds of `ids` at their levels; a level of 0 means locked at level 1.
  void Kinds(const std::vector<std::pair<std::string, int>>& kinds) {
    // This only adds entities and does not look for an earlier one with the same id. A test that
    // calls it repeatedly has to destroy the previous kinds first.
    for (const auto& [id, level] : kinds) {
      MetaEntity* kind = contexts.meta().CreateEntity();
      kind->AddUniqueId(id);
      kind->isPlant(true);
      kind->AddLevel(level == 0 ? 1 : level);
      kind->isLocked(level == 0);
    }
  }
  static void Hide(const char* id) { UIManager::GetModule<UIControlModule>()->HidePopup(id); }
  template <class T>
  T* Show(const std::string& id, void (*show)()) {
    // The popup is looked up by id after 30 frames. The cast gives null when nothing is found or
    // when the object has another type, so callers assert on the result before using it. The
    // opener is a plain function pointer, so the lambdas passed in cannot capture.
    show();
    RunFrames(30);
    return dynamic_cast<T*>(layer->Find(id));
  }
  UpgradePlantPopup* ShowUpgrades() {
    return Show<UpgradePlantPopup>("upgrade_plant_popup", [] { UIViews::Popup::UpgradePlant.Show(); });
  }

  Contexts& contexts = Contexts::sharedInstance();
  // Borrowed from the control module, and fetched again in each SetUp.
  UIPopupLayer* layer = nullptr;
  // Belongs to the meta context, so the pointer is good only until the contexts are reset.
  MetaEntity* gold = nullptr;

 private:
  std::shared_ptr<engine::SceneFormat> format_;
};

TEST_F(PlantPopupsTest, TheSuggestionIsTheCheapestAffordableUpgradeElseOnePaidByAnAdvert) {
  struct Case {
    double gold;
    double adverts;  // allowed today
    bool has;
    const char* plant;
    bool byAdvert;
  };
  // pa_c is locked and pa_d maxed out: neither is ever suggested.
  const Case cases[] = {
      {100, 1, true, "pa_b", false},
      {30, 1, true, "pa_b", false},
      {10, 1, true, "pa_b", true},
      {10, 0, false, "", false},
  };
  // The next upgrade costs 50 for pa_a and 30 for pa_b. With 100 gold both are within reach and
  // pa_b is cheaper; with exactly 30 pa_b still counts as affordable. With 10 neither is, so pa_b
  // is offered for an advert if one is allowed, and nothing is offered if none is.
  Kinds({{"pa_a", 1}, {"pa_b", 1}, {"pa_c", 0}, {"pa_d", 5}});
  for (const Case& c : cases) {
    gold->ReplaceCurrency(c.gold);
    contexts.config().ReplaceAdConfig(0, 0, 0, c.adverts, 0, nullptr);
    UpgradePlantPopup* popup = ShowUpgrades();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->HasCheapestPlant(), c.has) << c.gold << " gold, " << c.adverts << " adverts";
    if (c.has) {
      EXPECT_EQ(popup->CheapestPlant(), c.plant) << c.gold;
    }
    EXPECT_EQ(popup->HasCheapestPlantAdUpgrade(), c.byAdvert) << c.gold;
    // Closing the popup makes the next case open it afresh, with that case's gold and advert
    // limit.
    Hide("upgrade_plant_popup");
    RunFrames(30);
  }

  // The suggestion follows the world currency while the popup is open.
  contexts.config().ReplaceAdConfig(0, 0, 0, 0, 0, nullptr);
  gold->ReplaceCurrency(10);
  UpgradePlantPopup* popup = ShowUpgrades();
  EXPECT_FALSE(popup->HasCheapestPlant());
  ASSERT_TRUE(gold->hasCurrencyListener());
  gold->ReplaceCurrency(60);
  // The test delivers the change itself, with the same 60 that was just stored. That covers both
  // 50 and 30, so the cheaper Bean becomes the suggestion without reopening the popup.
  for (ICurrencyListener* listener : gold->currencyListener().value) listener->OnCurrency(gold, 60);
  EXPECT_TRUE(popup->HasCheapestPlant());
  EXPECT_EQ(popup->CheapestPlantName(), "Bean");
  Hide("upgrade_plant_popup");
  RunFrames(30);
  // Either outcome is accepted: the listener component is gone, or it remains with an empty list.
  EXPECT_TRUE(!gold->hasCurrencyListener() || gold->currencyListener().value.empty())
      << "a closed popup listens no more";
}

TEST_F(PlantPopupsTest, TheHeaderStripKeepsItsLineWhenNoUpgradeIsAffordable) {
  contexts.config().ReplaceAdConfig(0, 0, 0, 0, 0, nullptr);
  // Reads the text of the strip as the player would see it. An inactive parent counts as no strip
  // too, and the placeholder text makes that case readable in a failed comparison.
  const auto strip = [](UpgradePlantPopup* popup) {
    engine::GameObject* suggestion = popup->gameObject()->Find("Box/Suggestion");
    return suggestion != nullptr && suggestion->activeInHierarchy()
               ? suggestion->Find("Text")->GetComponent<ui::Text>()->text()
               : std::string("(no strip)");
  };
  Kinds({{"pa_a", 1}, {"pa_b", 1}, {"pa_c", 0}});
  // Exactly the price of pa_b. The locked pa_c costs only 5 but must not be named.
  gold->ReplaceCurrency(30);
  UpgradePlantPopup* popup = ShowUpgrades();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(strip(popup), "Next upgrade: Bean");

  // The last affordable upgrade bought: the strip names the next one and
  // its price instead of going blank.
  std::vector<PlantUIView*> cards = popup->gameObject()->GetComponentsInChildren<PlantUIView>();
  ASSERT_EQ(cards.size(), 3u);
  // Cards follow the unlock level, so index 1 is pa_b. Its price of 30 takes the gold from 30 to
  // 0, and its next level costs 30 again, still less than the 50 of pa_a.
  cards[1]->UpgradePlant();
  ASSERT_EQ(gold->currency().amount, 0);
  for (ICurrencyListener* listener : gold->currencyListener().value) listener->OnCurrency(gold, 0);
  RunFrames(2);
  EXPECT_FALSE(popup->HasCheapestPlant());
  EXPECT_EQ(strip(popup), "Next: Bean at 30 Gold");
  Hide("upgrade_plant_popup");
  RunFrames(30);

  // 5 is the maxPlantLevel in the configuration, so no kind has an upgrade left. The levels change
  // while the popup is closed, and the next opening has to pick them up.
  for (MetaEntity* kind : contexts.meta().GetGroup(MetaMatcher::Plant()).GetEntities<MetaEntity>())
    kind->ReplaceLevel(5);
  popup = ShowUpgrades();
  EXPECT_EQ(strip(popup), "Every plant is at its highest level for now");
}

TEST_F(PlantPopupsTest, TheListScrollsOnceTheUpgradeLessonEndsWhileItIsOpen) {
  TutorialService* tutorial = GameServices::Tutorial();
  tutorial->InitializeFlows(TestFlows(OneStepFlow("upgrade")));
  tutorial->SetCheckpoint("upgrade", "upgrade_1");
  tutorial->LoadCheckpoint();
  // Confirms that the lesson is running before the popup opens; without it the scroll check below
  // would say nothing about the lesson.
  ASSERT_EQ(tutorial->CurrentFlowId(), "upgrade");
  Kinds({{"pa_a", 1}, {"pa_b", 1}, {"pa_c", 1}, {"pa_d", 1}, {"pa_e", 1}});
  UpgradePlantPopup* popup = ShowUpgrades();
  ASSERT_NE(popup, nullptr);
  EXPECT_FALSE(popup->scrollRect->vertical) << "held while the lesson points";
  tutorial->ClearCurrentFlow();
  // No frames run in between, so the list has to be released by the time ClearCurrentFlow returns.
  EXPECT_TRUE(popup->scrollRect->vertical);
}

TEST_F(PlantPopupsTest, OneCardPerKindByUnlockLevelShowsItsPlantAndItsLock) {
  // The kinds are created out of order on purpose of the check: cards must come out by
  // unlockLevel, 1, 2, 3. pa_unconfigured has no configuration entry and gets no card, while the
  // locked pa_c does get one.
  Kinds({{"pa_b", 2}, {"pa_a", 1}, {"pa_c", 0}, {"pa_unconfigured", 1}});
  contexts.meta().SetWarehouse(OrderedMap<std::string, int32_t>{{"pa_a", 7}});
  gold->ReplaceCurrency(100);
  UpgradePlantPopup* popup = ShowUpgrades();
  ASSERT_NE(popup, nullptr);
  std::vector<std::string> shown;
  std::vector<PlantUIView*> cards = popup->gameObject()->GetComponentsInChildren<PlantUIView>();
  for (PlantUIView* card : cards) shown.push_back(card->PlantId());
  EXPECT_EQ(shown, (std::vector<std::string>{"pa_a", "pa_b", "pa_c"}));
  ASSERT_EQ(cards.size(), 3u);
  engine::GameObject* apple = cards[0]->gameObject();
  EXPECT_EQ(apple->Find("Name")->GetComponent<ui::Text>()->text(), "Apple");
  EXPECT_EQ(apple->Find("Stored")->GetComponent<ui::Text>()->text(), "In storage: 7");
  EXPECT_FALSE(apple->Find("Locked")->activeSelf());
  EXPECT_TRUE(cards[2]->gameObject()->Find("Locked")->activeSelf()) << "pa_c is locked";

  // Upgrading reports the kind and its new level.
  Dbg::isLoggable = true;
  // The event is read back from the log, so logging is switched on first. The 100 gold covers the
  // price of 50, and pa_a goes from level 1 to 2.
  cards[0]->UpgradePlant();
  EXPECT_TRUE(log.Contains(R"(Send Event => upgrade_plant {"plant_id":"pa_a","plant_level":2})"));
}

TEST_F(PlantPopupsTest, TheListOpensAtTheRowBeforeTheFocusRow) {
  struct Offset {
    int focus;
    float offset;
  };
  // Cards stand two to a row and a row is 435 high, so the offset is one row less than the focus
  // row, never below 0. Focus 5 is in row 2 counting from 0, giving 435; focus 3 is in row 1,
  // giving 0.
  for (const Offset& c : std::vector<Offset>{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 435}, {5, 435}, {6, 870}, {7, 870}})
    EXPECT_EQ(UpgradePlantPopup::ScrollOffset(c.focus), c.offset) << c.focus;

  // The lowest-level affordable kind: pa_f is the only one at level 1.
  Kinds({{"pa_a", 2}, {"pa_b", 2}, {"pa_c", 2}, {"pa_d", 2}, {"pa_e", 2}, {"pa_f", 1}, {"pa_g", 2}, {"pa_h", 2}});
  // 100 gold covers the price of each kind, so level decides: pa_f at level 1 wins although pa_d
  // costs only 1. Its place in unlock order is index 5, which ScrollOffset turns into the 435
  // checked below.
  gold->ReplaceCurrency(100);
  UpgradePlantPopup* popup = ShowUpgrades();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->GetFocusIndex(), 5);
  EXPECT_TRUE(popup->IsScrollInitialized());
  ASSERT_NE(popup->scrollRect.get(), nullptr);
  EXPECT_EQ(popup->scrollRect->content->anchoredPosition().y, 435) << "one row of two cards down";
}

TEST_F(PlantPopupsTest, TheFocusIsTheCheapestOfTheLowestLevelElseTheLastUnlockedKind) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, int>> kinds;
    double gold;
    int focus;
  };
  // The focus is an index into the kinds of that case in unlock order, not into the whole
  // configuration. In the first case the prices are 50, 30 and 35, so pa_b at index 1 wins. In the
  // third, pa_a sorts before pa_d and is at the lower level, so index 0 wins despite costing 50
  // against 1.
  const std::vector<Case> cases = {
      {"equal levels: the cheapest", {{"pa_a", 1}, {"pa_b", 1}, {"pa_h", 1}}, 100, 1},
      {"equal prices: the first", {{"pa_e", 1}, {"pa_f", 1}}, 100, 0},
      {"lower level wins over price", {{"pa_d", 3}, {"pa_a", 2}}, 100, 0},
      {"nothing affordable: the last unlocked", {{"pa_a", 1}, {"pa_b", 1}, {"pa_c", 0}}, 0, 1},
      {"all maxed or locked: the last unlocked", {{"pa_a", 5}, {"pa_b", 5}, {"pa_c", 0}}, 100, 1},
      {"all locked: the first", {{"pa_a", 0}, {"pa_b", 0}}, 100, 0},
  };
  for (const Case& c : cases) {
    Kinds(c.kinds);
    gold->ReplaceCurrency(c.gold);
    UpgradePlantPopup* popup = ShowUpgrades();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetFocusIndex(), c.focus) << c.what;
    Hide("upgrade_plant_popup");
    RunFrames(30);
    // Kinds only adds, so leftovers would show up as extra cards and shift the indexes of the next
    // case. The popup is closed before its entities are destroyed.
    for (MetaEntity* kind : contexts.meta().GetGroup(MetaMatcher::Plant()).GetEntities<MetaEntity>()) kind->Destroy();
  }
}

TEST_F(PlantPopupsTest, TheWarehouseListsConfiguredEntriesAndHeldTokens) {
  // These entries have to join the ones loaded in SetUp, since the names and configuration of pa_a
  // and pa_b are still needed below.
  ConfigManager::LoadJsonData(R"({
    "seed_token": {"CurrencyConfig": {}, "Tag": {"tags": "token"}},
    "empty_token": {"CurrencyConfig": {}, "Tag": {"tags": "token"}},
    "seed_piece": {"CurrencyConfig": {}, "TokenPieceConfig": {"requiredPieces": 3}}
  })");
  for (const auto& [id, amount] :
       std::vector<std::pair<std::string, double>>{{"seed_token", 2}, {"empty_token", 0}, {"seed_piece", 2}}) {
    MetaEntity* currency = contexts.meta().CreateEntity();
    currency->AddUniqueId(id);
    currency->AddCurrency(amount);
  }
  // The list is expected in the order of this map, with pa_b first, and not by unlock level as in
  // the upgrade popup.
  contexts.meta().SetWarehouse(OrderedMap<std::string, int32_t>{{"pa_b", 4}, {"pa_gone", 9}, {"pa_a", 0}});
  auto* popup = Show<WarehousePopup>("warehouse_popup", [] { UIViews::Popup::Warehouse.Show(); });
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->Plants(), (BindingValue::List{std::string("pa_b"), std::string("pa_a")}))
      << "an entry at 0 stays, one without configuration goes";
  // empty_token has the tag but an amount of 0, and seed_piece has no token tag, so only
  // seed_token is listed. Two pieces out of the required three do not make a token ready.
  EXPECT_EQ(popup->Tokens(), (BindingValue::List{std::string("seed_token")}));
  EXPECT_FALSE(popup->HasReadyTokenPiece());

  std::vector<std::string> rows;
  // Checks the rows as drawn, so the lists above must also have reached the row objects in the
  // same order.
  for (PlantViewModel* row : popup->gameObject()->GetComponentsInChildren<PlantViewModel>())
    rows.push_back(row->gameObject()->Find("Name")->GetComponent<ui::Text>()->text() + " " +
                   row->gameObject()->Find("Amount")->GetComponent<ui::Text>()->text());
  EXPECT_EQ(rows, (std::vector<std::string>{"Bean x4", "Apple x0"}));

  // A third piece makes a token ready; the popup hears any currency.
  const auto& listeners = contexts.meta().GetGroup(MetaMatcher::AnyCurrencyListener());
  // The popup is the one listener expected here. The group is held by reference, so the same
  // variable shows a count of 0 after closing.
  ASSERT_EQ(listeners.count(), 1u);
  MetaEntity* piece = ConfigManager::GetMetaEntity("seed_piece");
  piece->ReplaceCurrency(3);
  for (MetaEntity* entity : listeners.GetEntities<MetaEntity>())
    for (IAnyCurrencyListener* listener : entity->anyCurrencyListener().value) listener->OnAnyCurrency(piece, 3);
  EXPECT_TRUE(popup->HasReadyTokenPiece());
  Hide("warehouse_popup");
  RunFrames(30);
  EXPECT_EQ(listeners.count(), 0u) << "a closed popup listens no more";
}

TEST_F(PlantPopupsTest, APlantRowShowsItsKindAndIgnoresANullArgument) {
  contexts.meta().SetWarehouse(OrderedMap<std::string, int32_t>{{"pa_a", 12}});
  auto* row = engine::GameObject::Create("Row")->AddComponent<PlantViewModel>();
  row->Initialize(BindingValue(std::string("pa_a")));
  EXPECT_EQ(row->Name(), "Apple");
  EXPECT_EQ(row->CurrentWarehouseAmount(), 12);
  // An empty value must leave the row on pa_a instead of clearing it. The real id that follows
  // does switch the row, and its amount must drop to 0 rather than keep the 12.
  row->Initialize(BindingValue());
  EXPECT_EQ(row->Name(), "Apple");
  row->Initialize(BindingValue(std::string("pa_b")));
  EXPECT_EQ(row->CurrentWarehouseAmount(), 0) << "absent from the warehouse";
}

TEST_F(PlantPopupsTest, ThePlotsMapShowsEightLevelsAroundTheCurrentStep) {
  struct Case {
    int current, first;
    float position;
  };
  // In these cases an odd step starts the map three levels lower, 5 to 2 and 9 to 6, and the even
  // step 8 starts four lower, at 4. Step 1 stays at 1, as there is no lower level to show.
  const Case cases[] = {{1, 1, 0}, {5, 2, 0.66f}, {8, 4, 0.7f}, {9, 6, 0.6f}};
  for (const Case& c : cases) {
    EXPECT_EQ(PlotsPopup::FirstLevel(c.current), c.first) << c.current;
    EXPECT_FLOAT_EQ(PlotsPopup::GetScrollRectPosition(c.current), c.position) << c.current;
  }
  // Step 5 is stored before the popup opens. FirstLevel(5) is 2, so the eight views run from 2 to
  // 9.
  contexts.meta().SetBuildingUnlockProgression(5, 0);
  auto* popup = Show<PlotsPopup>("plots_popup", [] { UIViews::Popup::Plots.Show(); });
  ASSERT_NE(popup, nullptr);
  std::vector<int> levels;
  for (const auto& view : popup->FarmViews()) levels.push_back(view->Level());
  EXPECT_EQ(levels, (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9}));
  // Mirrored every other step, each pair 960 units above the last.
  EXPECT_EQ(popup->FarmViews()[1]->gameObject()->localScale().x, -1);
  // Views 2 and 3 form the second pair, so each sits one step of 960 above its base height of -449
  // or -420, at 511 and 540.
  EXPECT_EQ(popup->FarmViews()[2]->gameObject()->GetComponent<ui::RectTransform>()->anchoredPosition().y, 960 - 449);
  EXPECT_EQ(popup->FarmViews()[3]->gameObject()->GetComponent<ui::RectTransform>()->anchoredPosition().y, 960 - 420);
}

}  // namespace
