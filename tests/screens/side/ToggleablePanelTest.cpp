/*
 * Checks how the side column collapses and how a tab group switches pages. The panel tests build a
 * small column out of elements whose flags they control, then either write the flags and call
 * RefreshElements(), or raise property changes and let the panel react. What is read back is which
 * objects are active, plus the arrow's scale. The tab test builds two task tabs under a group,
 * presses one, then hands the group a plain tab to see the order of exit and enter.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "screens/side/ToggleablePanel.h"
#include "screens/side/ToggleablePanelElement.h"
#include "screens/tabs/TabGroup.h"
#include "screens/tasks/TasksTab.h"
#include "support/EngineFixture.h"

using engine::GameObject;

namespace {

// An element whose flags the test sets; it announces as the real ones do.
class FlagElement final : public ToggleablePanelElement {
  // The macro declares Fields(), which is why a definition of it follows the class.
  ENGINE_REFLECT(FlagElement)
  bool IsVisible() const override { return visible; }
  void SetIsVisible(bool value) override { visible = value; }
  bool HasNotification() const override { return notification; }
  void SetHasNotification(bool value) override { notification = value; }
  void Activated() override { ++activations; }
  void Deactivated() override { ++deactivations; }
  // Both flags are written before either name is raised: the panel refreshes on "IsVisible" and
  // must already read the new notification by then.
  void Announce(bool newVisible, bool newNotification) {
    visible = newVisible;
    notification = newNotification;
    OnPropertyChanged("IsVisible");
    OnPropertyChanged("HasNotification");
  }

  // Writing these fields directly raises nothing, so the panel keeps its old picture until its
  // next refresh.
  bool visible = false;
  bool notification = false;
  int activations = 0;
  int deactivations = 0;
};

const engine::FieldTable<FlagElement>& FlagElement::Fields() {
  // Built once, on the first call, and starts from the base class's fields so that those stay in
  // the table.
  static const engine::FieldTable<FlagElement> table =
      engine::FieldTable<FlagElement>().Inherit(ToggleablePanelElement::Fields());
  return table;
}

class ToggleablePanelTest : public testing_support::EngineTest {
 protected:
  // Three inner elements and one outer one, the outer last; built inactive
  // so the panel collects them all before it is enabled.
  void Build() {
    root = GameObject::Create("Side");
    root->SetActive(false);
    GameObject* outer = Child(root, "Outer");
    GameObject* inner = Child(outer, "Inner");
    for (int i = 0; i < 3; ++i)
      innerElements.push_back(Child(inner, "Inner" + std::to_string(i))->AddComponent<FlagElement>());
    outerElement = Child(outer, "Extra")->AddComponent<FlagElement>();
    GameObject* arrowContainer = Child(root, "ArrowButton");
    GameObject* arrow = Child(arrowContainer, "Arrow");
    GameObject* badge = Child(arrowContainer, "Badge");
    // The panel goes on last and the root is still inactive, so the references below are all wired
    // before it is enabled.
    panel = root->AddComponent<ToggleablePanel>();
    panel->outerLayout = engine::Ref<GameObject>(outer);
    panel->innerLayout = engine::Ref<GameObject>(inner);
    panel->toggleArrowContainer = engine::Ref<GameObject>(arrowContainer);
    panel->toggleArrow = engine::Ref<GameObject>(arrow);
    panel->toggleNotificationIcon = engine::Ref<GameObject>(badge);
    root->SetActive(true);
  }
  static GameObject* Child(GameObject* parent, const std::string& name) {
    GameObject* child = GameObject::Create(name);
    child->AddComponent<ui::RectTransform>();
    child->SetParent(parent, false);
    return child;
  }
  // Reads each element's own active flag, which holds its value even while a parent is inactive.
  // The outer element is left out.
  std::vector<bool> Shown() const {
    std::vector<bool> shown;
    for (const FlagElement* e : innerElements) shown.push_back(e->gameObject()->activeSelf());
    return shown;
  }
  // Writes all the flags silently and refreshes once, so the panel goes straight from one case to
  // the next with no state between. Both vectors need an entry for each of the three inner
  // elements.
  void Set(std::vector<bool> visible, std::vector<bool> notifications) {
    for (size_t i = 0; i < innerElements.size(); ++i) {
      innerElements[i]->visible = visible[i];
      innerElements[i]->notification = notifications[i];
    }
    panel->RefreshElements();
  }
  bool Badge() const { return panel->toggleNotificationIcon->activeSelf(); }
  bool Arrow() const { return panel->toggleArrowContainer->activeSelf(); }

  GameObject* root = nullptr;
  ToggleablePanel* panel = nullptr;
  std::vector<FlagElement*> innerElements;
  FlagElement* outerElement = nullptr;
};

TEST_F(ToggleablePanelTest, CollapsedOnlyTheFirstVisibleInnerShowsAndTheBadgeTellsOfTheHiddenOnes) {
  Build();
  // Three inner elements and the outer one: the panel collects the outer element too, although it
  // takes no part in collapsing.
  ASSERT_EQ(panel->elements().size(), 4u);
  EXPECT_TRUE(panel->isOpen());
  // The panel starts open, so one toggle collapses it for the whole table.
  panel->Toggle();
  struct Case {
    std::vector<bool> visible;
    std::vector<bool> notifications;
    std::vector<bool> shown;
    bool badge;
    bool arrow;
  };
  // Collapsed, the first visible element is shown and the other visible ones are hidden; a
  // notification on a hidden one lights the badge. In the third row element 0 shows and element 1
  // holds the notification, so the badge is on. In the second row the shown element holds it
  // itself, so the badge is off. The arrow needs two visible inner elements: the fifth row has two
  // and keeps it, the sixth has one and loses it.
  const Case cases[] = {
      {{true, true, true}, {false, false, false}, {true, false, false}, false, true},
      {{true, true, true}, {true, false, false}, {true, false, false}, false, true},
      {{true, true, true}, {false, true, false}, {true, false, false}, true, true},
      {{true, true, true}, {false, false, true}, {true, false, false}, true, true},
      // An invisible one neither shows nor lights the badge.
      {{false, true, true}, {true, false, false}, {false, true, false}, false, true},
      // Below the minimum the arrow goes, yet the column stays collapsed.
      {{false, false, true}, {false, false, true}, {false, false, true}, false, false},
      {{false, false, false}, {true, true, true}, {false, false, false}, false, false},
  };
  for (const Case& c : cases) {
    Set(c.visible, c.notifications);
    EXPECT_EQ(Shown(), c.shown);
    EXPECT_EQ(Badge(), c.badge);
    EXPECT_EQ(Arrow(), c.arrow);
    // A refresh changes what is shown but not the open state, even when the arrow is gone and
    // could not be pressed.
    EXPECT_FALSE(panel->isOpen());
  }
  // Relies on the last case, which left no inner element visible; the outer element has been
  // invisible throughout this test.
  EXPECT_FALSE(panel->outerLayout->activeSelf()) << "no visible inner element hides the whole column";

  panel->Toggle();
  Set({true, true, true}, {true, true, true});
  EXPECT_EQ(Shown(), (std::vector<bool>{true, true, true}));
  EXPECT_FALSE(Badge()) << "open, nothing is hidden";
  EXPECT_EQ(panel->toggleArrow->localScale(), (engine::Vec3{1, 1, 1}));
  // Collapsing flips the arrow on its vertical axis, from a y scale of 1 to -1.
  panel->Toggle();
  EXPECT_EQ(panel->toggleArrow->localScale(), (engine::Vec3{1, -1, 1}));
}

TEST_F(ToggleablePanelTest, OnlyAnIsVisibleAnnouncementRefreshesAndTheOuterElementNeverCounts) {
  Build();
  panel->Toggle();
  // The elements start invisible. These two announcements make two visible inner ones, which is
  // what brings the arrow.
  innerElements[0]->Announce(true, false);
  innerElements[1]->Announce(true, false);
  outerElement->Announce(true, true);
  EXPECT_TRUE(outerElement->gameObject()->activeSelf());
  EXPECT_TRUE(Arrow());
  EXPECT_FALSE(Badge()) << "the outer element's notification never lights it";

  // "HasNotification" alone leaves the badge until the next refresh.
  innerElements[1]->notification = true;
  innerElements[1]->OnPropertyChanged("HasNotification");
  EXPECT_FALSE(Badge());
  // This element was invisible and stays so, yet raising "IsVisible" is enough for a refresh. That
  // refresh finds the notification on element 1, which is hidden behind element 0, and lights the
  // badge.
  innerElements[2]->Announce(false, false);
  EXPECT_TRUE(Badge());

  outerElement->Announce(false, false);
  EXPECT_FALSE(outerElement->gameObject()->activeSelf());
  // Two inner elements are still visible, so losing the outer one does not take the arrow away.
  EXPECT_TRUE(Arrow());

  // Deactivated with the column, activated again with it.
  root->SetActive(false);
  EXPECT_EQ(innerElements[0]->deactivations, 1);
  // The flags change but the panel does not act on them, so the object keeps its old active state.
  innerElements[0]->Announce(false, false);
  EXPECT_TRUE(innerElements[0]->gameObject()->activeSelf()) << "an inactive column does not listen";
  root->SetActive(true);
  // The first activation came from Build(), the second from this one. Enabling also refreshes,
  // which catches up with the announcement missed in between.
  EXPECT_EQ(innerElements[0]->activations, 2);
  EXPECT_FALSE(innerElements[0]->gameObject()->activeSelf());
}

class TabsTest : public testing_support::EngineTest {};

TEST_F(TabsTest, TheGroupStartsOnTheFirstTabAndAClickExitsTheCurrentBeforeEnteringTheNext) {
  GameObject* root = GameObject::Create("Popup");
  root->SetActive(false);
  GameObject* content = GameObject::Create("Tabs");
  content->SetParent(root, false);
  std::vector<std::string> calls;
  std::vector<TasksTab*> tabs;
  for (const char* name : {"Daily", "Chapter"}) {
    GameObject* o = GameObject::Create(name);
    o->SetParent(content, false);
    auto* tab = o->AddComponent<TasksTab>();
    tab->button = engine::Ref<ui::Button>(o->AddComponent<ui::Button>());
    for (const char* part : {"Selected", "Unselected", "Page"}) {
      GameObject* p = GameObject::Create(part);
      p->SetParent(o, false);
    }
    tab->selectedTab = engine::Ref<GameObject>(o->Find("Selected"));
    tab->unselectedTab = engine::Ref<GameObject>(o->Find("Unselected"));
    tab->content = engine::Ref<GameObject>(o->Find("Page"));
    // The name is captured as a pointer to a string literal, which stays valid after the loop has
    // moved on.
    tab->clicked.AddListener([&calls, name](Tab*) { calls.push_back(std::string("clicked ") + name); });
    tabs.push_back(tab);
  }
  // The group gets its content reference while the root is inactive; enabling the root then makes
  // it find both tabs and enter the first.
  auto* group = root->AddComponent<TabGroup>();
  group->tabContent = engine::Ref<GameObject>(content);
  root->SetActive(true);
  ASSERT_EQ(group->tabs().size(), 2u);
  // True only when all three parts agree: selected mark on, page on, unselected mark off. A
  // half-switched tab therefore reads as false.
  auto selected = [&] {
    std::vector<bool> out;
    for (TasksTab* t : tabs)
      out.push_back(t->selectedTab->activeSelf() && t->content->activeSelf() && !t->unselectedTab->activeSelf());
    return out;
  };
  EXPECT_EQ(group->currentTab(), tabs[0]);
  EXPECT_EQ(selected(), (std::vector<bool>{true, false}));

  tabs[1]->button->Press();
  EXPECT_EQ(group->currentTab(), tabs[1]);
  EXPECT_EQ(selected(), (std::vector<bool>{false, true}));
  // One entry only: starting on the first tab raised no click.
  EXPECT_EQ(calls, std::vector<std::string>{"clicked Chapter"});

  // The plain tab raises its own enter and exit; the current one again
  // exits, then enters.
  GameObject* plain = GameObject::Create("Plain");
  // This tab is not under the group's content, so SetCurrentTab() also accepts a tab the group did
  // not collect.
  auto* tab = plain->AddComponent<Tab>();
  tab->enter.AddListener([&calls] { calls.push_back("enter"); });
  tab->exit.AddListener([&calls] { calls.push_back("exit"); });
  calls.clear();
  // The first call exits the Chapter tab and enters this one, giving "enter". The second exits and
  // enters the same tab, adding "exit" and "enter": choosing the current tab again is not skipped.
  group->SetCurrentTab(tab);
  group->SetCurrentTab(tab);
  EXPECT_EQ(calls, (std::vector<std::string>{"enter", "exit", "enter"}));
  EXPECT_EQ(selected(), (std::vector<bool>{false, false}));
}

}  // namespace
