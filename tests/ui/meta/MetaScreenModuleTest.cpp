/*
 * Drives a screen of side-by-side pages and checks that the scroll position, the current page, the
 * selected tab and the highlight stay in step. Tests call the module directly or queue pointer
 * events, which pass through the scroll rect and its snap before the module hears of a page
 * change. Pages record their hooks in a shared journal, so the order of show, enter, exit and hide
 * can be compared. Start must come first, since SetUp leaves the screen inactive and the module
 * uninitialized.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/tasks/tutorial/TutorialService.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PositionConstraint.h"
#include "platform/ui/Layout.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UiFixture.h"
#include "ui/meta/AreaView.h"
#include "ui/meta/MetaScreenModule.h"
#include "ui/meta/MetaScreenPage.h"
#include "ui/meta/NavigationTab.h"
#include "ui/transitions/UIScaleTransition.h"

using engine::GameObject;
using engine::Vec2;

namespace {

// Pages are created by AddComponent and get no arguments, so they find the running test's list
// here. It is null between tests, and Note then writes nothing.
std::vector<std::string>* journal = nullptr;

// A page that writes its hooks to the journal as "enter shop".
class JournalPage final : public MetaScreenPage {
  ENGINE_REFLECT(JournalPage)
 protected:
  void OnShow() override { Note("show"); }
  void OnHide() override { Note("hide"); }
  void OnEnter() override { Note("enter"); }
  void OnExit() override { Note("exit"); }

 private:
  void Note(const char* hook) {
    if (journal) journal->push_back(std::string(hook) + " " + pageId);
  }
};

const engine::FieldTable<JournalPage>& JournalPage::Fields() {
  static const engine::FieldTable<JournalPage> table =
      engine::FieldTable<JournalPage>().Inherit(MetaScreenPage::Fields());
  return table;
}

// Gives an object a disappear animation only: it shrinks from full size to nothing on x and y in
// the given time, with z kept at 1.
UIScaleTransition* AddDisappear(GameObject* o, float seconds) {
  auto* transition = o->AddComponent<UIScaleTransition>();
  transition->appear = false;
  transition->disappearStart = {1, 1, 1};
  transition->disappearTarget = {0, 0, 1};
  transition->disappearData.duration = seconds;
  return transition;
}

// Four pages of 400 x 300 side by side and four tabs at world x 0, 80, 160
// and 240, the home tab second.
class MetaScreenModuleTest : public ui_testing::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    journal = &events;
    GameObject* canvas = MakeCanvas();
    screen = GameObject::Create("MetaScreen", canvas);
    // Inactive while it is being built, so nothing on it is enabled before the module's fields are
    // filled in.
    screen->SetActive(false);
    ui::RectTransform* view = MakeRect("Pages", screen, {400, 300});
    view->gameObject()->AddComponent<ui::Image>();
    // Four pages of 400 make 1600. With anchors and pivot at the left edge, page n is in view when
    // the anchored x is -400 * n, so page 3 lies at -1200.
    content = MakeRect("Content", view->gameObject(), {1600, 0});
    content->SetAnchorMin({0, 0});
    content->SetAnchorMax({0, 1});
    content->SetPivot({0, 0.5f});
    content->gameObject()->AddComponent<ui::HorizontalLayoutGroup>()->SetChildControlHeight(true);
    for (const char* id : {"chapters", "main", "shop", "settings"}) {
      GameObject* o = MakeRect(id, content->gameObject(), {400, 0})->gameObject();
      auto* page = o->AddComponent<JournalPage>();
      page->pageId = id;
      pages.push_back(page);
    }
    scroll = view->gameObject()->AddComponent<ui::ScrollRect>();
    scroll->content = content;
    scroll->vertical = false;
    // Without inertia, what moves the content after a release is the snap.
    scroll->inertia = false;
    snap = view->gameObject()->AddComponent<ui::ScrollSnap>();

    bar = MakeRect("Bar", screen, {400, 60})->gameObject();
    for (int i = 0; i < 4; ++i) {
      GameObject* o = GameObject::Create("Tab", bar);
      o->SetPosition({80.0f * static_cast<float>(i), 30, 0});
      auto* tab = o->AddComponent<NavigationTab>();
      // Tabs and pages are matched by this id, so tab i opens page i.
      tab->popupId = pages[static_cast<size_t>(i)]->pageId;
      tabs.push_back(tab);
    }
    highlight = GameObject::Create("Highlight", bar);
    // The depth of 5 differs from the tabs' 0, so a highlight that copied a tab's whole position
    // would be noticed.
    highlight->SetPosition({0, 30, 5});

    module = screen->AddComponent<MetaScreenModule>();
    module->rect = scroll;
    module->snap = snap;
    module->navigationBar = bar;
    module->navigationBarHighlight = highlight;
    module->homeTab = tabs[1];
  }
  void TearDown() override {
    journal = nullptr;
    UiTest::TearDown();
  }
  void Start() {
    // Initialize runs while the screen is still inactive, so the module is wired up before
    // anything on it is enabled.
    module->Initialize();
    screen->SetActive(true);
  }
  // Presses, moves in three equal steps and releases, with a frame after each event so that they
  // are seen as a movement over time. From x 300 to 220 the steps are about 273, 247 and 220.
  void Drag(Vec2 from, Vec2 to) {
    engine().input().Queue({engine::PointerEvent::Kind::Down, 0, from});
    RunFrames(1);
    for (int i = 1; i <= 3; ++i) {
      engine().input().Queue({engine::PointerEvent::Kind::Move, 0, from + (to - from) * (static_cast<float>(i) / 3)});
      RunFrames(1);
    }
    engine().input().Queue({engine::PointerEvent::Kind::Up, 0, to});
    RunFrames(1);
  }

  GameObject* screen = nullptr;
  GameObject* bar = nullptr;
  GameObject* highlight = nullptr;
  ui::RectTransform* content = nullptr;
  ui::ScrollRect* scroll = nullptr;
  ui::ScrollSnap* snap = nullptr;
  std::vector<JournalPage*> pages;
  std::vector<NavigationTab*> tabs;
  MetaScreenModule* module = nullptr;
  std::vector<std::string> events;
};

TEST_F(MetaScreenModuleTest, TheHighlightFollowsTheScrollPositionAndOverscrollsInProportion) {
  Start();
  struct Case {
    float position;
    float x;
  };
  // The tabs span x 0 to 240, so x is 240 times the position: 0.5 gives 120, and 1/3 gives the
  // second tab's 80. Beyond the ends nothing is clamped: 1.2 gives 288 and -0.3 gives -72.
  const Case cases[] = {{0.5f, 120}, {1.0f, 240}, {1.2f, 288}, {-0.3f, -72}, {0, 0}, {1.0f / 3, 80}};
  for (const Case& c : cases) {
    // No frame has run, so the tabs still stand where SetUp put them and the expected numbers
    // hold.
    module->ScrollChanged({c.position, 0});
    EXPECT_NEAR(highlight->position().x, c.x, 1e-3f) << c.position;
    EXPECT_EQ(highlight->position().y, 30);
    EXPECT_EQ(highlight->position().z, 5);
  }
}

TEST_F(MetaScreenModuleTest, ShowBeforeAnyPageChangeShowsEveryPageAndEntersNone) {
  Start();
  module->Show(false, false);
  EXPECT_EQ(events, (std::vector<std::string>{"show chapters", "show main", "show shop", "show settings"}));
  // -1 stands for no current page, which is why the page change below enters the shop without any
  // exit before it.
  EXPECT_EQ(module->currentPage(), -1);
  events.clear();
  module->OnPageChanged(2);
  EXPECT_EQ(events, std::vector<std::string>{"enter shop"});
  EXPECT_TRUE(tabs[2]->isSelected());
  EXPECT_EQ(module->Page("shop"), pages[2]);
}

TEST_F(MetaScreenModuleTest, ShowingAtHomeJumpsThereAndAPlacedHighlightFollowsNextFrame) {
  Start();
  RunFrames(1);
  // The first argument asks for the home page, the second for animation.
  module->Show(true, false);
  EXPECT_EQ(snap->currentPage(), 1);
  EXPECT_EQ(module->currentPage(), 1);
  EXPECT_TRUE(tabs[1]->isSelected());
  RunFrames(2);
  // The canvas has placed the bar since: the tabs moved with it.
  EXPECT_NEAR(highlight->position().x, tabs[1]->gameObject()->position().x, 0.5f);

  // Shown again without moving home: the current page is entered again.
  module->Hide(false);
  events.clear();
  module->Show(false, false);
  // Only the last entry matters: the pages are shown first, and then the one that was current is
  // entered.
  EXPECT_EQ(events.back(), "enter main");
}

TEST_F(MetaScreenModuleTest, ASwipeTurnsThePageAndMovesTheHighlight) {
  Start();
  RunFrames(1);
  module->Show(true, false);
  RunFrames(2);
  events.clear();
  // The 80 pixels are a fifth of a 400 wide page, too short for the nearest page to change, so it
  // is the flick that turns it.
  Drag({300, 150}, {220, 150});  // a flick to the left: the next page
  RunFrames(90);
  EXPECT_EQ(module->currentPage(), 2);
  // The old page is left before the new one is entered, and turning pages neither shows nor hides
  // any.
  EXPECT_EQ(events, (std::vector<std::string>{"exit main", "enter shop"}));
  EXPECT_TRUE(tabs[2]->isSelected());
  EXPECT_FALSE(tabs[1]->isSelected());
  EXPECT_NEAR(highlight->position().x, tabs[2]->gameObject()->position().x, 0.5f);
}

TEST_F(MetaScreenModuleTest, ATutorialFlowStopsSwipesButNotTabs) {
  Start();
  RunFrames(1);
  module->Show(true, false);
  RunFrames(2);
  module->TutorialFlowStarted(nullptr, FlowEventArgs{"intro"});
  Drag({300, 150}, {220, 150});
  RunFrames(60);
  EXPECT_EQ(module->currentPage(), 1) << "the swipe is ignored";

  ui::PointerEventData click;
  // The click goes straight to the tab, not through the pointer queue that the swipe above used.
  tabs[3]->OnPointerClick(click);
  RunFrames(120);
  EXPECT_EQ(module->currentPage(), 3);
  EXPECT_NEAR(content->anchoredPosition().x, -1200, 0.5f);

  module->TutorialFlowEnded(nullptr, FlowEventArgs{"intro"});
  // Dragging to the right goes back one page, from 3 to 2, which shows that swipes work again.
  Drag({220, 150}, {300, 150});
  RunFrames(90);
  EXPECT_EQ(module->currentPage(), 2);
}

TEST_F(MetaScreenModuleTest, SelectingTheCurrentPageChangesNothing) {
  Start();
  RunFrames(1);
  module->Show(true, false);
  events.clear();
  module->SetPage("main");
  module->SetPage("unknown");
  // Half a second of frames gives a late page change the chance to turn up in the journal.
  RunFrames(30);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(module->currentPage(), 1);
}

TEST_F(MetaScreenModuleTest, HideWaitsForTheBarAndTheCurrentPageWhenAnimated) {
  AddDisappear(bar, 0.2f);
  AddDisappear(pages[1]->gameObject(), 0.5f);
  Start();
  RunFrames(1);
  module->Show(true, false);
  events.clear();
  module->Hide(true);
  // The page is left at once, and only switching the screen off waits for the animations.
  EXPECT_EQ(events.front(), "exit main");
  EXPECT_TRUE(screen->activeSelf());
  RunFrames(18);  // 0.3 s: the bar is gone, the page not yet
  EXPECT_TRUE(screen->activeSelf());
  // Now 36 frames, 0.6 s, have passed, more than the page's 0.5 s, the longer of the two.
  RunFrames(18);
  EXPECT_FALSE(screen->activeSelf());
}

TEST_F(MetaScreenModuleTest, HideWithoutAnimationDeactivatesAtOnceOnlyWithACurrentPage) {
  Start();
  module->Show(false, false);
  module->Hide(false);
  EXPECT_TRUE(screen->activeSelf()) << "no page was current";
  // Going home makes "main" current, so the same Hide call now switches the screen off.
  module->Show(true, false);
  module->Hide(false);
  EXPECT_FALSE(screen->activeSelf());
}

TEST_F(MetaScreenModuleTest, AnAreaViewFollowsItsTargetOnXAndStopsWhenReleased) {
  GameObject* scene = GameObject::Create("ChapterScene");
  scene->SetPosition({5, 7, 0});
  auto* area = scene->AddComponent<AreaView>();
  GameObject* center = GameObject::Create("Center");
  center->SetPosition({120, 40, 0});
  area->SetConstraint(center);
  RunFrames(1);
  // Only x comes from the target: the scene keeps its own y of 7 although the target is at 40.
  EXPECT_EQ(scene->position(), engine::Vec3(120, 7, 0));
  GameObject* other = GameObject::Create("Other");
  other->SetPosition({-30, 0, 0});
  area->SetConstraint(other);
  EXPECT_EQ(area->positionConstraint->sourceCount(), 1) << "the source is replaced";
  RunFrames(1);
  EXPECT_EQ(scene->position().x, -30);
  area->SetConstraint(nullptr);
  // The released target moves far away, so a constraint still in force would drag the scene from
  // -30 to 500.
  other->SetPosition({500, 0, 0});
  RunFrames(1);
  EXPECT_EQ(scene->position().x, -30);
  area->SetConstraint(nullptr);  // nothing left to remove
  EXPECT_EQ(area->positionConstraint->sourceCount(), 0);
}

}  // namespace
