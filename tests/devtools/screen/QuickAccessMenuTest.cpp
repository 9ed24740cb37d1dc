// The quick-access menu and the console's pooled list controller.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ConsoleScreenFixture.h"
#include "devtools/console/UIListController.h"
#include "devtools/console/VelkConsoleSettings.h"
#include "platform/ui/Graphic.h"

namespace testing_support {
namespace {

// Counts the notices a pooled row passes on. It sits on a child of the row, so the counts also
// show that the controller reaches parts below the row's root.
class Recorder final : public engine::Behaviour, public velk::IUIListElement {
 public:
  void Showed() override { ++showed; }
  void Pooled() override { ++pooled; }
  int showed = 0;
  int pooled = 0;
};

// Gives the controller a single template, which is why the pool is addressed as index 0
// throughout. Each row carries a child with a Recorder.
class UIListControllerTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine().resources().RegisterTemplate("Test/Row", [](engine::GameObject* parent) {
      engine::GameObject* row = engine::GameObject::Create("Row", parent);
      engine::GameObject::Create("Part", row)->AddComponent<Recorder>();
      return row;
    });
    list = engine::GameObject::Create("List")->AddComponent<velk::UIListController>();
    list->templates = {{"Test/Row"}};
  }
  // Has to find the recorder in idle rows as well, which are inactive: the rebuild test reads it
  // from all eight rows while only five are shown.
  static Recorder* RecorderOf(engine::GameObject* row) { return row->GetComponentInChildren<Recorder>(true); }
  // A copy of the row pointers in list order, so it still names the old rows after the list has
  // been rebuilt.
  std::vector<engine::GameObject*> Shown() const {
    std::vector<engine::GameObject*> rows;
    for (int32_t i = 0; i < list->Length(); ++i) rows.push_back((*list)[i]);
    return rows;
  }

  velk::UIListController* list = nullptr;
};

TEST_F(UIListControllerTest, ARebuildReusesIdleInstancesAndTellsTheirParts) {
  std::vector<int32_t> positions;
  // The callback gets each index once, in rising order, which the positions record.
  list->CreateList(8, [&](int32_t i, engine::GameObject*) { positions.push_back(i); });
  const std::vector<engine::GameObject*> eight = Shown();
  ASSERT_EQ(eight.size(), 8u);
  EXPECT_EQ(positions, (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7}));
  int removed = 0;
  list->CreateList(
      5, [](int32_t, engine::GameObject*) {}, [&](engine::GameObject*) { ++removed; });
  // Every old row is handed back before the new five are taken: 8 removals, not just the 3 surplus
  // rows.
  EXPECT_EQ(removed, 8);
  EXPECT_EQ(list->createdCount(), 8) << "no new instance";
  // Eight made less five shown leaves three idle.
  EXPECT_EQ(list->IdleCount(0), 3u);
  for (engine::GameObject* row : eight) EXPECT_EQ(RecorderOf(row)->pooled, 1);
  for (engine::GameObject* row : Shown()) {
    EXPECT_NE(std::find(eight.begin(), eight.end(), row), eight.end());
    EXPECT_TRUE(row->activeSelf());
    // Once for the first build and once for the rebuild. Being pooled in between does not reset a
    // row's own state, so its counter runs on.
    EXPECT_EQ(RecorderOf(row)->showed, 2);
  }
  // At the front, an element is the controller's first child.
  engine::GameObject* front = list->AddElement({}, 0, true);
  EXPECT_EQ(front->GetSiblingIndex(), 0);
  // The front row came from the three idle ones, so the total made stays at eight. Removing it
  // again brings the length from six back to five.
  EXPECT_EQ(list->createdCount(), 8);
  list->RemoveElement(front);
  EXPECT_EQ(list->Length(), 5);
  EXPECT_FALSE(front->activeSelf());
  list->ClearList();
  EXPECT_EQ(list->Length(), 0);
  // Cleared rows are kept for reuse, not destroyed, so all eight are idle now.
  EXPECT_EQ(list->IdleCount(0), 8u);
}

TEST_F(UIListControllerTest, StrangersAreNeitherPooledNorReturned) {
  list->CreateList(2, [](int32_t, engine::GameObject*) {});
  engine::GameObject* stranger = engine::GameObject::Create("Stranger");
  // An object the list does not hold is reported in the log and changes neither the shown rows nor
  // the pool.
  list->RemoveElement(stranger);
  EXPECT_TRUE(log.Contains("SceneObject Stranger cannot be pooled!"));
  EXPECT_EQ(list->Length(), 2);
  EXPECT_EQ(list->IdleCount(0), 0u);
  // Index 7 lies beyond the one template there is. The object is refused and must stay active,
  // since pooling would have switched it off.
  list->ReturnObjectToPool(stranger, 7);
  EXPECT_TRUE(log.Contains("SceneObject 'Stranger' cannot be returned to pool."));
  EXPECT_EQ(list->IdleCount(0), 0u);
  EXPECT_TRUE(stranger->activeSelf());
}

// At namespace scope because Count is registered as a plain function and can capture nothing. It
// lasts from test to test, so those that use it set it to 0 first.
int runs = 0;
void Count() { ++runs; }

class QuickAccessMenuTest : public ConsoleScreenTest {
 protected:
  // Opens the console with the extra commands, then its menu. The view is kept as well, because
  // tests look at the main panel and open the menu a second time.
  QuickAccessMenuView& OpenMenu(const VelkConsole::RegisterAll& more = {}) {
    view = &OpenScreen(more);
    view->OpenQuickAccess();
    return *view->quickAccessMenuView;
  }
  static std::vector<std::string> Categories(const QuickAccessMenuView& menu) {
    std::vector<std::string> titles;
    for (int32_t i = 0; i < menu.categoriesList->Length(); ++i)
      titles.push_back((*menu.categoriesList)[i]->GetComponent<QuickAccessCategoryView>()->Title());
    return titles;
  }
  // Titles of the categories shown as selected. Button and title must both have the selected
  // colour, so a half-painted one does not count. Returning a list lets a test notice two painted
  // at once.
  static std::vector<std::string> Painted(const QuickAccessMenuView& menu) {
    std::vector<std::string> selected;
    for (int32_t i = 0; i < menu.categoriesList->Length(); ++i) {
      const auto* button = (*menu.categoriesList)[i]->GetComponent<QuickAccessCategoryView>();
      if (button->buttonImage->color() == button->selectedButtonColor &&
          button->titleText->color() == button->selectedTitleColor)
        selected.push_back(button->Title());
    }
    return selected;
  }
  static QuickAccessMethodView* Entry(const QuickAccessMenuView& menu, int32_t i) {
    return (*menu.methodsList)[i]->GetComponent<QuickAccessMethodView>();
  }

  VelkConsoleView* view = nullptr;
};

TEST_F(QuickAccessMenuTest, TheGameShipsTheListAndClearAliases) {
  // Loaded as a separate object, so what other tests do to the aliases of the shared instance has
  // no effect here.
  const std::unique_ptr<VelkConsoleSettings> shipped = VelkConsoleSettings::Load();
  ASSERT_NE(shipped, nullptr);
  ASSERT_EQ(shipped->CommandAliases().size(), 2u);
  const CommandAlias& list = shipped->CommandAliases()[0];
  const CommandAlias& clear = shipped->CommandAliases()[1];
  EXPECT_EQ((std::vector<std::string>{list.name, list.command, list.aliasCommand, list.category}),
            (std::vector<std::string>{"List", "cmdlist", "ls", "Default"}));
  EXPECT_EQ((std::vector<std::string>{clear.name, clear.command, clear.aliasCommand, clear.category}),
            (std::vector<std::string>{"Clear", "clear", "", "Tools"}));
  EXPECT_EQ(shipped->Position(), TriggerPosition::TopRight);
  EXPECT_EQ(shipped->ToggleKey(), "Tab");
}

TEST_F(QuickAccessMenuTest, OpensOnDefaultAndRunsEntriesWhileStayingOpen) {
  runs = 0;
  // Set before the menu opens, as its categories come from these aliases. The list is copied out
  // of the loaded settings, which are destroyed at the end of the statement.
  VelkConsoleSettings::Instance().commandAliases = VelkConsoleSettings::Load()->commandAliases;
  QuickAccessMenuView& menu =
      OpenMenu([](VelkConsoleBuilder& builder) { builder.VelkConsoleQuickAccess("", 0, &Count, "Count"); });
  EXPECT_FALSE(view->rootRectTransform->gameObject()->activeSelf()) << "the main panel steps aside";
  EXPECT_TRUE(menu.gameObject()->activeSelf());
  // The empty category given for Count falls under Default, next to the List alias; Tools comes
  // from the Clear alias.
  EXPECT_EQ(Categories(menu), (std::vector<std::string>{"Default", "Tools"}));
  EXPECT_EQ(Painted(menu), std::vector<std::string>{"Default"});
  ASSERT_EQ(menu.methodsList->Length(), 2);
  EXPECT_EQ(Entry(menu, 0)->titleText->text(), "Count");
  EXPECT_EQ(Entry(menu, 1)->titleText->text(), "List");
  Entry(menu, 0)->Execute();
  Entry(menu, 0)->Execute();
  EXPECT_EQ(runs, 2);
  EXPECT_TRUE(menu.gameObject()->activeSelf());

  // Another category: its entries, its button painted.
  (*menu.categoriesList)[1]->GetComponent<QuickAccessCategoryView>()->Execute();
  EXPECT_EQ(Painted(menu), std::vector<std::string>{"Tools"});
  // The method list is rebuilt for the pressed category, from two entries down to one.
  ASSERT_EQ(menu.methodsList->Length(), 1);
  EXPECT_EQ(Entry(menu, 0)->titleText->text(), "Clear");

  menu.Hide();
  EXPECT_FALSE(menu.gameObject()->activeSelf());
  EXPECT_TRUE(view->rootRectTransform->gameObject()->activeSelf());
  // Opened again, the pooled buttons serve.
  const int32_t made = menu.categoriesList->createdCount() + menu.methodsList->createdCount();
  view->OpenQuickAccess();
  // The created counts are running totals, so equality means that opening again made no instance
  // at all.
  EXPECT_EQ(menu.categoriesList->createdCount() + menu.methodsList->createdCount(), made);
}

TEST_F(QuickAccessMenuTest, WithoutADefaultCategoryNothingIsPaintedUntilACategoryIsPressed) {
  runs = 0;
  VelkConsoleSettings::Instance().commandAliases.clear();
  QuickAccessMenuView& menu =
      OpenMenu([](VelkConsoleBuilder& builder) { builder.VelkConsoleQuickAccess("Tools", 0, &Count, "Count"); });
  EXPECT_EQ(Categories(menu), std::vector<std::string>{"Tools"});
  EXPECT_TRUE(Painted(menu).empty());
  // Opening selects Default only if it exists. Here it does not, so the entries stay empty
  // although Tools has one, until its button is pressed.
  EXPECT_EQ(menu.methodsList->Length(), 0);
  (*menu.categoriesList)[0]->GetComponent<QuickAccessCategoryView>()->Execute();
  EXPECT_EQ(Painted(menu), std::vector<std::string>{"Tools"});
  ASSERT_EQ(menu.methodsList->Length(), 1);
  Entry(menu, 0)->Execute();
  EXPECT_EQ(runs, 1);
}

TEST_F(QuickAccessMenuTest, WithNoEntriesThereAreNoButtons) {
  VelkConsoleSettings::Instance().commandAliases.clear();
  // With the aliases cleared and no commands added, not even an empty Default category may appear.
  QuickAccessMenuView& menu = OpenMenu();
  EXPECT_EQ(menu.categoriesList->Length(), 0);
  EXPECT_EQ(menu.methodsList->Length(), 0);
}

}  // namespace
}  // namespace testing_support
