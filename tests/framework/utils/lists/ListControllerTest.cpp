/*
 * Tests that list rows are pooled, ordered and told when they come and go. Each test starts with a
 * container holding a plain title child and a ListController with two templates. Elements go in
 * through the controller or through AddKeyed, which stamps a number on the row, and Children()
 * reads those numbers back from the active children so that order can be compared as text. The
 * count of template builds shows whether an instance was new or reused, and a shared event log
 * shows which components were notified.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "framework/utils/lists/ListController.h"
#include "platform/engine/GameObject.h"
#include "support/EngineFixture.h"

using engine::GameObject;
using Handle = ListController::ListElementHandle;

namespace {

// Points at the running test's log, because the components have no reference to the fixture.
// Element's hooks dereference it unchecked, so it must be set before the first element is added.
std::vector<std::string>* events = nullptr;

// The number lives on the scene instance, not on the handle, so tests can follow a row through
// reordering and reuse.
struct Key final : engine::Behaviour {
  int value = 0;
};

// Tells the test when its element is created and destroyed.
struct Element final : engine::Behaviour, ListController::IListElement {
  void Created() override { events->push_back("created " + Where()); }
  void Destroyed() override { events->push_back("destroyed " + Where()); }
  // Gives text such as Row#17. Tests compare only the part up to the hash sign, since the id
  // depends on the instance.
  std::string Where() const { return gameObject()->name() + "#" + std::to_string(GetInstanceId()); }
};

struct Absent final : engine::Behaviour {};

class ListControllerTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    events = &log_;
    // Puts an Element on the row, on an active child and on an inactive child, which tells a
    // notification that reaches active objects only from one that reaches them all.
    engine().resources().RegisterTemplate("List/Row", [this](GameObject* parent) {
      ++builds;
      GameObject* row = GameObject::Create("Row", parent);
      // Values other than the defaults, so the first test can see that adding an element resets
      // position and scale: x must read 0 and 1 there, not 4 and 2.
      row->SetLocalPosition({4, 5, 6});
      row->SetLocalScale({2, 2, 2});
      row->AddComponent<Key>();
      row->AddComponent<Element>();
      GameObject::Create("Icon", row)->AddComponent<Element>();
      GameObject* hidden = GameObject::Create("Hidden", row);
      hidden->SetActive(false);
      hidden->AddComponent<Element>();
      return row;
    });
    // A header has neither Key nor Element, so Children() shows it by name and it logs no events.
    engine().resources().RegisterTemplate("List/Header", [this](GameObject* parent) {
      ++builds;
      return GameObject::Create("Header", parent);
    });
    container = GameObject::Create("List");
    GameObject::Create("Title", container);  // a child that is not an element
    list = container->AddComponent<ListController>();
    list->templates = {ObjectTemplate::Load("List/Row"), ObjectTemplate::Load("List/Header")};
  }
  void TearDown() override {
    // log_ dies with the fixture, so the global must not keep pointing at it.
    events = nullptr;
    EngineTest::TearDown();
  }

  // Idle pooled instances stay in the container but are inactive, so they are left out. A child
  // without a Key appears by its object name, giving lists such as Title, 1, 2.
  std::vector<std::string> Children() const {
    std::vector<std::string> names;
    for (size_t i = 0; i < container->childCount(); ++i) {
      GameObject* c = container->GetChild(i);
      if (!c->activeSelf()) continue;
      const Key* key = c->GetComponent<Key>();
      names.push_back(key ? std::to_string(key->value) : c->name());
    }
    return names;
  }

  // OnCreate runs its action at once, so the number is already set when this returns. The handle
  // belongs to the list, which may use it again for another element after a removal.
  Handle& AddKeyed(int value) {
    return list->AddElement().OnCreate<Key>([value](Key* k) { k->value = value; });
  }

  std::vector<std::string> log_;
  GameObject* container = nullptr;
  ListController* list = nullptr;
  int builds = 0;
};

TEST_F(ListControllerTest, ElementsAreTheLastChildrenInOrderOfAddition) {
  Handle& a = AddKeyed(1);
  Handle& b = AddKeyed(2);
  Handle& c = AddKeyed(3);
  EXPECT_EQ(list->Length(), 3u);
  // Comparing addresses shows that references from earlier adds stay valid while the list grows.
  EXPECT_EQ(&list->Item(0), &a);
  EXPECT_EQ(&list->Item(1), &b);
  EXPECT_EQ(&list->Item(2), &c);
  EXPECT_EQ(Children(), (std::vector<std::string>{"Title", "1", "2", "3"}));
  EXPECT_EQ(a.Resource(), list->templates[0]);
  GameObject* row = a.SceneObject();
  EXPECT_EQ(row->parent(), container);
  EXPECT_TRUE(row->activeSelf());
  EXPECT_EQ(row->localPosition().x, 0);
  EXPECT_EQ(row->localScale().x, 1);
  // The row and its active descendants are told, the hidden one is not.
  EXPECT_EQ(log_.size(), 6u);
  // Three rows with two notified objects each make the 6 events, and a row is told before its
  // child.
  EXPECT_EQ(log_[0].rfind("created Row#", 0), 0u);
  EXPECT_EQ(log_[1].rfind("created Icon#", 0), 0u);
}

TEST_F(ListControllerTest, RemovingTheFirstThenAddingReusesThatInstanceAtTheEnd) {
  AddKeyed(1);
  AddKeyed(2);
  AddKeyed(3);
  Handle& first = list->Item(0);
  GameObject* instance = first.SceneObject();
  list->RemoveElement(first);
  EXPECT_FALSE(instance->activeSelf());
  EXPECT_EQ(instance->parent(), container) << "a pooled instance stays in the container";
  EXPECT_EQ(list->Length(), 2u);
  EXPECT_EQ(first.SceneObject(), nullptr) << "the handle was cleared";

  log_.clear();
  Handle& again = AddKeyed(4);
  EXPECT_EQ(again.SceneObject(), instance);
  EXPECT_EQ(&again, &first) << "the handle is reused too";
  EXPECT_EQ(builds, 3);
  EXPECT_EQ(list->HandleCount(), 3u);
  // The instance stood before rows 2 and 3. Without a move to the end the children would read
  // Title, 4, 2, 3.
  EXPECT_EQ(instance->GetSiblingIndex(), static_cast<int>(container->childCount()) - 1);
  EXPECT_EQ(Children(), (std::vector<std::string>{"Title", "2", "3", "4"}));
  ASSERT_EQ(log_.size(), 2u);
  EXPECT_EQ(log_[0].rfind("created Row#", 0), 0u) << "told Created() again";
}

TEST_F(ListControllerTest, ClearRunsTheDestroyActionsLastAddedFirst) {
  // Clearing an empty list is allowed and changes nothing.
  list->ClearList();
  EXPECT_EQ(list->Length(), 0u);
  std::vector<int> order;
  // The action reads the Key, so it has to run while the instance still has its components.
  for (int i = 1; i <= 3; ++i)
    AddKeyed(i).OnDestroy([&order](GameObject* go) { order.push_back(go->GetComponent<Key>()->value); });
  log_.clear();
  list->ClearList();
  EXPECT_EQ(order, (std::vector<int>{3, 2, 1}));
  EXPECT_EQ(list->Length(), 0u);
  EXPECT_EQ(Children(), std::vector<std::string>{"Title"});
  ASSERT_EQ(log_.size(), 6u);
  EXPECT_EQ(log_[0].rfind("destroyed Row#", 0), 0u);

  // A refill of the same shape makes nothing new.
  for (int i = 1; i <= 3; ++i) AddKeyed(i);
  EXPECT_EQ(builds, 3);
  EXPECT_EQ(list->HandleCount(), 3u);
}

TEST_F(ListControllerTest, OnCreateFindsTheInstancesOwnComponentOrNothing) {
  Key* found = nullptr;
  Absent* absent = nullptr;
  // Separates an action called with null from one that was not called, as absent is null in both
  // cases.
  bool absentAsked = false;
  GameObject* seen = nullptr;
  Handle& h = list->AddElement()
                  .OnCreate<Key>([&](Key* k) { found = k; })
                  .OnCreate<Absent>([&](Absent* a) {
                    absentAsked = true;
                    absent = a;
                  })
                  .OnCreate([&](GameObject* go) { seen = go; });
  EXPECT_EQ(found, h.SceneObject()->GetComponent<Key>());
  EXPECT_TRUE(absentAsked);
  EXPECT_EQ(absent, nullptr);
  EXPECT_EQ(seen, h.SceneObject());
  h.OnCreate(Handle::GameObjectAction());  // no action: nothing to run
}

// A second OnDestroy replaces the first, unlike chained OnCreate calls, which each run.
TEST_F(ListControllerTest, OnlyTheLastDestroyActionRuns) {
  std::vector<std::string> ran;
  Handle& h = list->AddElement().OnDestroy([&](GameObject*) { ran.push_back("first"); }).OnDestroy([&](GameObject*) {
    ran.push_back("second");
  });
  list->RemoveElement(h);
  EXPECT_EQ(ran, std::vector<std::string>{"second"});
}

TEST_F(ListControllerTest, ToFrontPutsTheElementBeforeEveryOtherChild) {
  AddKeyed(1);
  AddKeyed(2).ToFront();
  // Item(1) is still the second element added: ToFront changes the sibling order, not the list's
  // own order.
  EXPECT_EQ(container->GetChild(0), list->Item(1).SceneObject());
  EXPECT_EQ(Children(), (std::vector<std::string>{"2", "Title", "1"}));
}

TEST_F(ListControllerTest, SortOrdersTheChildrenByKeyAndKeepsTheItems) {
  AddKeyed(3);
  AddKeyed(1);
  AddKeyed(2);
  AddKeyed(9);
  GameObject* idle = list->Item(3).SceneObject();
  list->RemoveElement(list->Item(3));          // an idle instance among the children
  container->GetChild(0)->SetAsLastSibling();  // the title behind the elements
  auto key = [](Handle& h) { return h.SceneObject()->GetComponent<Key>()->value; };

  // The children now stand as 3, 1, 2, idle, Title. Sorting moves the elements to the end by key,
  // giving idle, Title, 1, 2, 3.
  list->Sort(key);
  EXPECT_EQ(Children(), (std::vector<std::string>{"Title", "1", "2", "3"}));
  EXPECT_EQ(container->GetChild(0), idle) << "other children end up before the elements";
  EXPECT_EQ(key(list->Item(0)), 3) << "items keep their order of addition";

  list->Sort(key, true);
  EXPECT_EQ(Children(), (std::vector<std::string>{"Title", "3", "2", "1"}));

  // Equal keys keep their order of addition, in both directions.
  AddKeyed(2);
  // The items are now 3, 1, 2, 2, mapped to the keys 1, 0, 1, 1. Descending order puts items 0, 2
  // and 3 first and item 1 last. Simply reversing an ascending result would turn the ties round.
  list->Sort([&](Handle& h) { return key(h) >= 2 ? 1 : 0; }, true);
  std::vector<GameObject*> tail;
  for (size_t i = container->childCount() - 4; i < container->childCount(); ++i) tail.push_back(container->GetChild(i));
  EXPECT_EQ(tail, (std::vector<GameObject*>{list->Item(0).SceneObject(), list->Item(2).SceneObject(),
                                            list->Item(3).SceneObject(), list->Item(1).SceneObject()}));
}

TEST_F(ListControllerTest, TemplatesHaveTheirOwnPools) {
  Handle& header = list->AddElementWithIndex(1);
  GameObject* headerInstance = header.SceneObject();
  EXPECT_EQ(headerInstance->name(), "Header");
  list->RemoveElement(header);
  Handle& row = list->AddElement();
  EXPECT_NE(row.SceneObject(), headerInstance);
  // The header was first added by index and is asked for by template here, so both ways of adding
  // draw on the same pool.
  EXPECT_EQ(list->AddElementWithResource(list->templates[1]).SceneObject(), headerInstance);
  EXPECT_EQ(builds, 2);
}

TEST_F(ListControllerTest, BadIndicesTemplatesAndHandlesFailAndChangeNothing) {
  AddKeyed(1);
  EXPECT_THROW(list->AddElementWithIndex(2), std::out_of_range);
  EXPECT_THROW(list->AddElementWithIndex(-1), std::out_of_range);
  EXPECT_THROW(list->Item(1), std::out_of_range);
  EXPECT_THROW(list->AddElementWithResource(nullptr), std::invalid_argument);
  EXPECT_EQ(list->Length(), 1u);
  EXPECT_EQ(builds, 1);

  Handle& h = list->Item(0);
  list->RemoveElement(h);
  // The reference still names the list's handle object, but that handle holds no instance any
  // more, so a second removal is refused.
  EXPECT_THROW(list->RemoveElement(h), std::invalid_argument);
  EXPECT_EQ(list->Length(), 0u);

  engine().resources().RegisterTemplate("List/Failing", [](GameObject*) -> GameObject* { return nullptr; });
  EXPECT_THROW(list->AddElementWithResource(ObjectTemplate::Load("List/Failing")), std::runtime_error);
  EXPECT_EQ(list->Length(), 0u);
  // The one handle comes from the first add. The failed add leaves no extra handle behind.
  EXPECT_EQ(list->HandleCount(), 1u);
}

TEST_F(ListControllerTest, AnInstanceDestroyedWhileIdleIsReplaced) {
  AddKeyed(1);
  GameObject* instance = list->Item(0).SceneObject();
  list->RemoveElement(list->Item(0));
  // Destroys the instance while it waits in the pool. The next add has to notice this and build
  // another, hence 2 builds.
  engine().DestroyImmediate(instance);
  Handle& h = AddKeyed(2);
  ASSERT_NE(h.SceneObject(), nullptr);
  EXPECT_TRUE(h.SceneObject()->IsAlive());
  EXPECT_EQ(builds, 2);
}

}  // namespace
