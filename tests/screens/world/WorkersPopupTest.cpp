/*
 * Opens the workers popup over a configuration of five items and checks its card order, its
 * sorting and the info popup reached from it. Tests create owned workers with Own, show the popup
 * and compare the card ids, where a "+" marks an owned worker. The info popup is shown either by a
 * tap on a card or directly with its own properties, and pages through the worker list it was
 * given. Workers are identified there by their unique id, not by their configuration id.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/config/ConfigManager.h"
#include "ecs/Contexts.h"
#include "framework/services/AppServices.h"
#include "framework/services/GameServices.h"
#include "game/combat/items/ItemExtensions.h"
#include "game/tasks/tutorial/TutorialService.h"
#include "game/world/orders/WorkerViewModel.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/MetaEventSystems.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "save/persistence/ICorePersistenceService.h"
#include "screens/ScreensFixture.h"
#include "screens/world/WorkersPopup.h"
#include "ui/popups/WorkerInfoPopupProperties.h"
#include "ui/registry/UIViews.h"

namespace {

// Three basic workers, one special one and one untagged; a level needs one
// more piece than the last.
constexpr const char* kWorkersPopupConfig = R"json({
  "general_items": {"GeneralItemData": {"itemType": {
    "Worker": {"rarityData": "worker_rarities", "upgradeData": "worker_levels"}}}},
  "worker_rarities": {"RarityData": {"rarities": {"Common": {"maxLevel": 5, "nextRarity": "Rare"},
    "Rare": {"maxLevel": 5}}}},
  "worker_levels": {"ItemUpgradeConfig": {"levels": [{"requiredPieces": 2}, {"requiredPieces": 3},
    {"requiredPieces": 4}, {"requiredPieces": 5}]}},
  "wk_a": {"ItemConfig": {"type": "Worker", "minRarity": "Common"}, "Tag": {"tags": "worker, basic_worker"}},
  "wk_b": {"ItemConfig": {"type": "Worker", "minRarity": "Rare"}, "Tag": {"tags": "worker, basic_worker"}},
  "wk_c": {"ItemConfig": {"type": "Worker"}, "Tag": {"tags": "worker, basic_worker"}},
  "wk_s": {"ItemConfig": {"type": "Worker", "minRarity": "Rare"}, "Tag": {"tags": "worker, special_worker"}}
})json";

class WorkersPopupTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    engine::Camera::EnsureMain();
    contexts.Reset();
    ConfigManager::LoadJsonData(kWorkersPopupConfig);
    contexts.meta().SetPlayerLevel(5);
    events = std::make_unique<MetaEventSystems>(contexts);
  }
  // The info popup, opened from the house, is hidden first. Both handles are cleared of what they
  // showed before the contexts holding the workers are reset.
  void TearDown() override {
    UIViews::Popup::WorkerInfo.Hide();
    UIViews::Popup::Workers.Hide();
    Settle();
    UIViews::Popup::WorkerInfo.ClearShown();
    UIViews::Popup::Workers.ClearShown();
    events.reset();
    contexts.Reset();
    ScreensTest::TearDown();
  }
  MetaEntity* Own(const std::string& id, ItemRarity rarity, int32_t level, int32_t pieces) {
    MetaEntity* item = ItemExtensions::CreateItem(contexts.meta(), id, rarity, true);
    // Note the order: ReplaceItem takes pieces, level, rarity, the reverse of this helper's own
    // parameters.
    item->ReplaceItem(pieces, level, rarity);
    return item;
  }
  WorkersPopup* Open() {
    UIViews::Popup::Workers.Show();
    Settle();
    return Frame<WorkersPopup>("workers_popup");
  }
  // Each card by its configuration id, owned ones with a "+".
  static std::vector<std::string> Ids(const WorkersPopup& popup) {
    std::vector<std::string> ids;
    // A handle whose entity is gone yields null, so a card counts as owned only while its worker
    // lives.
    for (const WorkersPopup::Card& card : popup.Cards()) ids.push_back(card.id + (card.entity.Get() ? "+" : ""));
    return ids;
  }
  WorkerInfoPopup* Info() { return Frame<WorkerInfoPopup>("worker_info_popup"); }

  Contexts& contexts = Contexts::sharedInstance();
  std::unique_ptr<MetaEventSystems> events;
};

TEST_F(WorkersPopupTest, OwnedWorkersComeFirstInEveryOrderAndLockedBasicOnesLast) {
  Own("wk_a", ItemRarity::Common, 3, 0);  // level 3, not upgradable
  Own("wk_s", ItemRarity::Rare, 1, 5);    // level 1, upgradable
  WorkersPopup* popup = Open();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->CurrentCardAmount(), 2);
  EXPECT_EQ(popup->TotalCardAmount(), 4) << "three basic workers and the special one found";
  struct Case {
    WorkersSortType sort;
    std::vector<std::string> ids;
  };
  // wk_s leads by upgrade because its 5 pieces cover the 2 its first level needs, and by rarity as
  // Rare over Common. By level wk_a leads, 3 against 1. The locked pair keeps its place behind
  // them each time.
  const Case cases[] = {
      {WorkersSortType::Upgrade, {"wk_s+", "wk_a+", "wk_b", "wk_c"}},
      {WorkersSortType::Rarity, {"wk_s+", "wk_a+", "wk_b", "wk_c"}},
      {WorkersSortType::Level, {"wk_a+", "wk_s+", "wk_b", "wk_c"}},
  };
  for (const Case& c : cases) {
    while (popup->Sort() != c.sort) popup->ChangeSortType();
    EXPECT_EQ(Ids(*popup), c.ids) << WorkersPopup::SortName(c.sort);
    // The worker list holds the two owned workers only, though four cards are shown.
    EXPECT_EQ(popup->WorkerList().size(), 2u);
  }
  // A basic worker without its own minimum shows as Common, one with it at it.
  EXPECT_EQ(popup->Cards()[2].rarity, ItemRarity::Rare);
  EXPECT_EQ(popup->Cards()[3].rarity, ItemRarity::Common);
  // A worker found while the house is open joins at the next frame.
  Own("wk_c", ItemRarity::Common, 1, 0);
  events->Execute();
  RunFrames(1);
  EXPECT_EQ(popup->CurrentCardAmount(), 3);
  // wk_c has moved up among the owned ones, which leaves wk_b as the only locked card.
  EXPECT_EQ(Ids(*popup).back(), "wk_b");
}

TEST_F(WorkersPopupTest, TheSortOrderCyclesAndUnknownNamesReadAsUpgrade) {
  EXPECT_EQ(WorkersPopup::ParseSort("Level"), WorkersSortType::Level);
  // A name that is no sort type, or an empty one, falls back to Upgrade instead of failing.
  EXPECT_EQ(WorkersPopup::ParseSort("Speed"), WorkersSortType::Upgrade);
  EXPECT_EQ(WorkersPopup::ParseSort(""), WorkersSortType::Upgrade);
  WorkersPopup* popup = Open();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->Sort(), WorkersSortType::Upgrade);
  // Three steps lead back to the start, which makes the cycle Upgrade, Rarity, Level.
  const WorkersSortType expected[] = {WorkersSortType::Rarity, WorkersSortType::Level, WorkersSortType::Upgrade};
  for (WorkersSortType next : expected) {
    popup->ChangeSortType();
    EXPECT_EQ(popup->Sort(), next);
  }
}

TEST_F(WorkersPopupTest, TheHouseOpensInTheStoredOrderAndStoresEachNewOne) {
  // The preference is read through these services, so they are started and the value stored before
  // the popup opens.
  AppServices::Initialize();
  GameServices::Initialize();
  GameServices::Tutorial()->SetFlowCompleted("workers");  // the sort a player past the workers' flow keeps
  ICorePersistenceService& preferences = *AppServices::CorePersistenceService();
  preferences.Set(WorkersPopup::kSortPreference, std::string("Level"));
  WorkersPopup* popup = Open();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->Sort(), WorkersSortType::Level);
  popup->ChangeSortType();
  // Level is the last of the cycle, so one change wraps round and stores Upgrade.
  EXPECT_EQ(preferences.Get(WorkersPopup::kSortPreference, std::string()), "Upgrade");
  // The popup is closed while the services still run; they are then destroyed in the reverse of
  // their starting order.
  UIViews::Popup::Workers.Hide();
  Settle();
  GameServices::Destroy();
  AppServices::Destroy();
}

TEST_F(WorkersPopupTest, TheInfoPopupPagesRoundTheHousesWorkers) {
  MetaEntity* a = Own("wk_a", ItemRarity::Common, 3, 0);
  MetaEntity* s = Own("wk_s", ItemRarity::Rare, 1, 5);
  WorkersPopup* popup = Open();
  ASSERT_NE(popup, nullptr);
  // The default order is Upgrade, which puts the upgradable wk_s first and makes wk_a the last
  // entry to page from.
  ASSERT_EQ(popup->WorkerList(), (std::vector<MetaEntity*>{s, a}));
  // A tap on a card: the card finds the house it sits in.
  std::vector<WorkerViewModel*> cards = popup->gameObject()->GetComponentsInChildren<WorkerViewModel>();
  // Two owned and two locked workers; the card at position 1 is therefore wk_a's.
  ASSERT_EQ(cards.size(), 4u);
  ASSERT_EQ(cards[1]->Entity(), a);
  cards[1]->OpenWorkerInfoPopup();
  Settle();
  ASSERT_NE(Info(), nullptr);
  EXPECT_TRUE(Info()->CanNavigateBetweenWorkers());
  EXPECT_EQ(Info()->Title(), WorkerInfoPopup::kTitleTerm) << "no title given: the default one";
  EXPECT_EQ(*Info()->Item().get<std::string>(), a->uniqueId().id);
  Info()->NextWorker();  // from the last, round to the first
  Settle();
  EXPECT_EQ(*Info()->Item().get<std::string>(), s->uniqueId().id);
  Info()->PreviousWorker();
  Settle();
  EXPECT_EQ(*Info()->Item().get<std::string>(), a->uniqueId().id);

  struct Case {
    const char* name;
    MetaEntity* shown;
    std::vector<MetaEntity*> list;
    MetaEntity* next;  // null: no paging
    bool canNavigate;
  };
  MetaEntity* other = Own("wk_c", ItemRarity::Common, 1, 0);
  // In the first case the stranger counts as position 0 of {s, a}, so the next worker is a, not s.
  // With one entry or none the popup stays on the worker shown.
  const Case cases[] = {
      {"a worker not in the list pages as the first", other, {s, a}, a, true},
      {"one worker", s, {s}, s, false},
      {"an empty list", s, {}, nullptr, false},
  };
  for (const Case& c : cases) {
    UIViews::Popup::WorkerInfo.Show([&c](WorkerInfoPopupProperties& p) {
      p.entity = entities::EntityHandle<MetaEntity>(c.shown);
      p.workerList.emplace(c.list.begin(), c.list.end());
    });
    Settle();
    EXPECT_EQ(Info()->CanNavigateBetweenWorkers(), c.canNavigate) << c.name;
    Info()->NextWorker();
    Settle();
    // Null in the table stands for no change, so the worker first shown is expected again.
    MetaEntity* expected = c.next != nullptr ? c.next : c.shown;
    EXPECT_EQ(*Info()->Item().get<std::string>(), expected->uniqueId().id) << c.name;
  }
}

// The popup keeps a handle: a worker gone before the popup opens (its entity
// object free for the next item) shows as the worker the popup was given,
// never as whatever item took its place.
TEST_F(WorkersPopupTest, TheInfoPopupOfAWorkerGoneShowsTheGivenWorkerNotTheNextItem) {
  MetaEntity* gone = Own("wk_a", ItemRarity::Common, 1, 0);
  // Taken while the worker lives; after Destroy the handle no longer resolves, even if the same
  // object serves the next item.
  const entities::EntityHandle<MetaEntity> handle(gone);
  gone->Destroy();
  MetaEntity* next = Own("wk_s", ItemRarity::Rare, 1, 0);
  UIViews::Popup::WorkerInfo.Show([&](WorkerInfoPopupProperties& p) {
    p.entity = handle;
    // What the popup falls back on when the handle has no entity: the configuration id and rarity
    // of the worker meant.
    p.itemInfo = {"wk_a", ItemRarity::Common};
    // The dead handle stays in the list as its first entry, so paging has to start from a worker
    // that no longer exists.
    p.workerList.emplace(
        std::vector<entities::EntityHandle<MetaEntity>>{handle, entities::EntityHandle<MetaEntity>(next)});
  });
  Settle();
  ASSERT_NE(Info(), nullptr);
  // A null pointer means the popup's item does not hold a unique id at all.
  EXPECT_EQ(Info()->Item().get<std::string>(), nullptr) << "not the next item's id";
  Info()->NextWorker();
  Settle();
  // Paging leaves the dead entry for the living worker, whose unique id is shown again.
  EXPECT_EQ(*Info()->Item().get<std::string>(), next->uniqueId().id);
}

}  // namespace
