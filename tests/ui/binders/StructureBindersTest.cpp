/*
 * Tests binders that switch objects on and off, fill lists and drive nested view models from the
 * fields of one KitViewModel. Each test configures its binder on an inactive object and then
 * activates it, so the first enable sees the finished setup. After that, changes arrive through
 * Put or OnPropertyChanged. Results are read from the objects' active flags, from recorded enter
 * and exit events, or from the calls a target model received.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/utils/lists/ListController.h"
#include "framework/utils/pools/ObjectTemplate.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "support/EngineFixture.h"
#include "ui/binders/KitViewModel.h"
#include "ui/binders/UIActiveBinder.h"
#include "ui/binders/UIListBinder.h"
#include "ui/binders/UIStateBinder.h"
#include "ui/binders/UIViewModelBinders.h"

using binder_testing::Flags;
using binder_testing::KitViewModel;
using engine::GameObject;

namespace {

// Holds a root with the view model on it; the binders sit on child objects below that root. The
// list and nested binder fixtures build on it.
class StructureBindersTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    root = GameObject::Create("View");
    vm = root->AddComponent<KitViewModel>();
  }

  // A state binder over `name` with one state per id, each with one object;
  // its events go to `events` as "enter 2", "exit 1".
  template <class SetId>
  UIStateBinder* States(const std::string& name, const std::vector<int>& ids, SetId setId) {
    GameObject* o = GameObject::Create("States", root);
    // Kept inactive until line-up and listeners are complete. An active object would enable the
    // binder before it had a property name or states, and the events of the first enable would be
    // lost.
    o->SetActive(false);
    auto* binder = o->AddComponent<UIStateBinder>();
    binder->stateBindingProperty.name = name;
    // Sized up front, so the state references taken in the loop stay valid.
    binder->states.resize(ids.size());
    for (size_t i = 0; i < ids.size(); ++i) {
      UIBinderState& state = binder->states[i];
      // The caller chooses which member of the id is filled, so one helper serves integer, enum,
      // boolean and string states.
      setId(state.stateId, ids[i]);
      GameObject* shown = GameObject::Create("State" + std::to_string(ids[i]), o);
      state.activeGameObjects.emplace_back(shown);
      objects[ids[i]] = shown;
      const std::string id = std::to_string(ids[i]);
      // id is copied into the listener because the loop variable is gone by the time events fire.
      state.events.onEnter.AddListener([this, id] { events.push_back("enter " + id); });
      state.events.onExit.AddListener([this, id] { events.push_back("exit " + id); });
    }
    // Runs the first enable, so its events are already in the list when States returns.
    o->SetActive(true);
    return binder;
  }
  // Reads each object's own flag, not whether its parents are active. The ids come out ascending
  // because the map is sorted, whatever order the states were listed in.
  std::vector<int> Shown() const {
    std::vector<int> ids;
    for (const auto& [id, o] : objects)
      if (o->activeSelf()) ids.push_back(id);
    return ids;
  }

  GameObject* root = nullptr;
  KitViewModel* vm = nullptr;
  std::vector<std::string> events;
  // Keyed by state id, so a second States call in the same test would replace entries that have
  // equal ids.
  std::map<int, GameObject*> objects;
};

TEST_F(StructureBindersTest, IntegerStatesFireInListOrder) {
  // Assigned directly: no binder exists yet that would need the announcement.
  vm->i32 = 1;
  States("i32", {0, 1, 2}, [](StateID& s, int id) { s.idInt = id; });
  // The first enable compares with a new state's zero: state 0 is left.
  EXPECT_EQ(events, (std::vector<std::string>{"exit 0", "enter 1"}));
  events.clear();

  // From 1 to 2 the list is walked as 0, 1, 2, so the exit of 1 comes before the entry of 2.
  vm->Put("i32", int32_t{2});
  EXPECT_EQ(events, (std::vector<std::string>{"exit 1", "enter 2"}));
  EXPECT_EQ(Shown(), std::vector<int>{2});
  events.clear();

  // From 2 to 0 the same walk meets the new state first, so here the entry comes before the exit.
  // Handlers cannot count on exit coming first.
  vm->Put("i32", int32_t{0});
  EXPECT_EQ(events, (std::vector<std::string>{"enter 0", "exit 2"}));
  events.clear();

  vm->Put("i32", int32_t{0});
  EXPECT_TRUE(events.empty()) << "an unchanged value does nothing";
}

TEST_F(StructureBindersTest, StatesListedInReverseEnterFirst) {
  vm->i32 = 1;
  States("i32", {2, 1, 0}, [](StateID& s, int id) { s.idInt = id; });
  // Drops the events of the first enable, so only the change from 1 to 2 is compared.
  events.clear();
  // The same change as in the test above gives the opposite order, because 2 is now listed before
  // 1.
  vm->Put("i32", int32_t{2});
  EXPECT_EQ(events, (std::vector<std::string>{"enter 2", "exit 1"}));
}

TEST_F(StructureBindersTest, AFlagSetSelectsEveryStateWhoseBitsItHolds) {
  States("flags", {0, 1, 2, 3, 4}, [](StateID& s, int id) { s.idEnum = id; });
  // A state is shown when value & id == id. For 3, ids 0, 1, 2 and 3 pass, while 4 fails because 3
  // & 4 is 0.
  vm->Put("flags", engine::EnumValue{3, &binder_testing::kFlags});
  EXPECT_EQ(Shown(), (std::vector<int>{0, 1, 2, 3})) << "A, B, A|B and none; not C";
  // A value whose bits hold the current state's is still a change.
  events.clear();
  // 7 adds bit 4. An early exit that only asked whether the new value still holds the old bits
  // would miss this.
  vm->Put("flags", engine::EnumValue{7, &binder_testing::kFlags});
  EXPECT_EQ(Shown(), (std::vector<int>{0, 1, 2, 3, 4}));
  // With 1 only ids 0 and 1 remain: 1 & 2 is 0, and 1 & 3 is 1, not 3.
  vm->Put("flags", engine::EnumValue{1, &binder_testing::kFlags});
  EXPECT_EQ(Shown(), (std::vector<int>{0, 1}));
  events.clear();
  vm->Put("flags", engine::EnumValue{1, &binder_testing::kFlags});
  EXPECT_TRUE(events.empty()) << "the same bits again do nothing";
}

TEST_F(StructureBindersTest, ABooleanEnableEntersTheValueAndLeavesTheOpposite) {
  // The state with idBool false counts as the one being left, although the binder never showed it
  // before.
  vm->b = true;
  States("b", {0, 1}, [](StateID& s, int id) { s.idBool = id == 1; });
  EXPECT_EQ(events, (std::vector<std::string>{"exit 0", "enter 1"}));
  EXPECT_EQ(Shown(), std::vector<int>{1});
}

TEST_F(StructureBindersTest, AnActiveBinderShowsItsObjectsWhileTheFlagHoldsOrWhileItFailsWhenInverted) {
  vm->b = true;
  GameObject* o = GameObject::Create("Binders", root);
  o->SetActive(false);
  GameObject* shown = GameObject::Create("Shown", o);
  GameObject* hidden = GameObject::Create("Hidden", o);
  auto* plain = o->AddComponent<UIActiveBinder>();
  plain->activeBindingProperty.name = "b";
  // Both binders sit on one object and read the same field, so a single Put has to drive the two
  // in opposite directions.
  plain->objects.emplace_back(shown);
  auto* inverted = o->AddComponent<UIActiveBinder>();
  inverted->activeBindingProperty.name = "b";
  inverted->objects.emplace_back(hidden);
  inverted->inverted = true;
  o->SetActive(true);
  // activeSelf is each object's own flag. Hidden is off although its parent is active, so the
  // binder must have switched it off.
  EXPECT_TRUE(shown->activeSelf());
  EXPECT_FALSE(hidden->activeSelf());
  vm->Put("b", false);
  EXPECT_FALSE(shown->activeSelf());
  EXPECT_TRUE(hidden->activeSelf());
}

TEST_F(StructureBindersTest, StringStatesMatchExactlyAndAnAbsentValueEntersNone) {
  vm->s = "Gold";
  // State 1 is "Gold" and state 0 is "Gems". Unlike the integer and boolean cases, the first
  // enable raises no exit.
  UIStateBinder* binder = States("s", {0, 1}, [](StateID& s, int id) { s.idString = id ? "Gold" : "Gems"; });
  EXPECT_EQ(events, std::vector<std::string>{"enter 1"}) << "no state is left at the first enable";
  EXPECT_EQ(Shown(), std::vector<int>{1});
  // A name of another kind matches nothing: every object goes, no event.
  events.clear();
  // The property is swapped while the binder is live and no field changes, so the update has to be
  // called by hand.
  binder->stateBindingProperty = BindingProperty("record");
  binder->UpdateState(false);
  EXPECT_TRUE(Shown().empty());
  EXPECT_TRUE(events.empty());
}

// A plain record handed to list elements.
struct BoundRecord final : engine::Object {};

// Adds a list controller with one row template and four records, with the list's rows being
// KitViewModels that record what they are handed.
class ListBinderTest : public StructureBindersTest {
 protected:
  void SetUp() override {
    StructureBindersTest::SetUp();
    engine().resources().RegisterTemplate("Kit/Row", [](GameObject* parent) {
      GameObject* row = GameObject::Create("Row", parent);
      // Rows are built inactive with initialization mode None, so the mode is in place before a
      // row is activated and the recorded Initialize calls are those made for the list.
      row->SetActive(false);
      row->AddComponent<KitViewModel>()->initializationMode = ViewModelInitializationMode::None;
      return row;
    });
    GameObject* container = GameObject::Create("List", root);
    list = container->AddComponent<ListController>();
    // The only template, so 0 is the one index that an item can name.
    list->templates = {ObjectTemplate::Load("Kit/Row")};
    // The fixture owns the records and the bound items only point at them.
    for (int i = 0; i < 4; ++i) records.push_back(std::make_unique<BoundRecord>());
  }
  // Replaces the items and announces them once, after the last is in place, so the binder does not
  // see a half-filled list. count may be at most 4, the number of records.
  void Bind(size_t count) {
    vm->items.clear();
    for (size_t i = 0; i < count; ++i) vm->items.emplace_back(records[i].get());
    vm->OnPropertyChanged("items");
  }
  KitViewModel* Row(size_t i) const { return list->Item(i).SceneObject()->GetComponent<KitViewModel>(); }

  ListController* list = nullptr;
  std::vector<std::unique_ptr<BoundRecord>> records;
};

TEST_F(ListBinderTest, ElementsFollowTheListAndAnAbsentValueKeepsThem) {
  GameObject* o = GameObject::Create("Binder", root);
  o->SetActive(false);
  auto* binder = o->AddComponent<UIListBinder>();
  binder->listBindingProperty.name = "items";
  binder->listController = list;
  o->SetActive(true);
  // An empty list is a present value that yields no elements, unlike the absent one tested at the
  // end.
  EXPECT_EQ(list->Length(), 0u);

  Bind(4);
  ASSERT_EQ(list->Length(), 4u);
  std::vector<KitViewModel*> rows;
  for (size_t i = 0; i < 4; ++i) {
    rows.push_back(Row(i));
    // Exactly one Initialize for each row, so filling the list does not initialize a row twice.
    ASSERT_EQ(rows[i]->args.size(), 1u);
    EXPECT_EQ(rows[i]->args[0].object(), records[i].get()) << "each element gets its record";
  }
  // Record 0 is still in the list, yet its row is torn down as well: the list is rebuilt, not
  // compared item by item.
  Bind(1);
  // All four go (an idle instance may come back for the new element).
  for (KitViewModel* row : rows) EXPECT_EQ(std::count(row->calls.begin(), row->calls.end(), "Destroy"), 1);
  ASSERT_EQ(list->Length(), 1u);
  // back() and not [0], because a reused row still has the argument of its first use in args.
  EXPECT_EQ(Row(0)->args.back().object(), records[0].get());

  // A name that reads absent keeps what is there.
  GameObject* other = GameObject::Create("Other", root);
  other->SetActive(false);
  // A second binder on the same controller. Had it treated the absent value as an empty list, the
  // length would drop to 0.
  auto* absent = other->AddComponent<UIListBinder>();
  absent->listBindingProperty.name = "missing";
  absent->listController = list;
  other->SetActive(true);
  EXPECT_EQ(list->Length(), 1u);
}

TEST_F(ListBinderTest, WrappedItemsPickTheirTemplateAndHandOnTheirData) {
  engine().resources().RegisterTemplate("Kit/Wide", [](GameObject* parent) {
    GameObject* row = GameObject::Create("Wide", parent);
    row->SetActive(false);
    row->AddComponent<KitViewModel>()->initializationMode = ViewModelInitializationMode::None;
    return row;
  });
  // Three ways for an item to name its template: by the template itself, by index 0, and by index
  // 5, which is past the single template in the list.
  UIListBinder::ListBindingResourceData wide(BindingValue(int32_t{7}), ObjectTemplate::Load("Kit/Wide"));
  UIListBinder::ListBindingIndexData byIndex(BindingValue(std::string("first")), 0);
  UIListBinder::ListBindingIndexData badIndex(BindingValue(), 5);
  vm->items = {engine::Ref<engine::Object>(&wide), engine::Ref<engine::Object>(&byIndex),
               engine::Ref<engine::Object>(&badIndex)};
  GameObject* o = GameObject::Create("Binder", root);
  o->SetActive(false);
  auto* binder = o->AddComponent<UIListBinder>();
  binder->listBindingProperty.name = "items";
  binder->listController = list;
  o->SetActive(true);
  // Three items give two elements. The bad one is skipped and reported in the log, and those
  // before it are unaffected.
  ASSERT_EQ(list->Length(), 2u) << "an item naming no template costs only its own element";
  EXPECT_EQ(list->Item(0).SceneObject()->name(), "Wide");
  // The row gets the wrapped value 7 itself, not the wrapper around it.
  EXPECT_EQ(*Row(0)->args[0].get<int32_t>(), 7);
  EXPECT_EQ(*Row(1)->args[0].get<std::string>(), "first");
  EXPECT_TRUE(log.Contains("UIListBinder on Binder: an item has no element"));
}

// Covers binders that initialize and destroy another view model instead of touching objects.
class NestedBindersTest : public StructureBindersTest {
 protected:
  KitViewModel* Target() {
    GameObject* t = GameObject::Create("Target", root);
    // Inactive while the mode is set, because activation may act on it. With mode None the
    // target's calls start empty, so what a test finds there came from its binder.
    t->SetActive(false);
    auto* target = t->AddComponent<KitViewModel>();
    target->initializationMode = ViewModelInitializationMode::None;
    t->SetActive(true);
    return target;
  }
};

TEST_F(NestedBindersTest, AViewModelBinderDestroysBeforeEachInitializeAndOnAnAbsentValue) {
  KitViewModel* target = Target();
  vm->s = "first";
  GameObject* o = GameObject::Create("Binder", root);
  o->SetActive(false);
  auto* binder = o->AddComponent<UIViewModelBinder>();
  binder->bindingProperty.name = "record";
  binder->targetViewModel = target;
  o->SetActive(true);
  // record is still a null reference, and that counts as absent.
  EXPECT_TRUE(target->calls.empty()) << "an absent value initialises nothing";

  BoundRecord record;
  vm->Put("record", engine::Ref<engine::Object>(&record));
  // Even the same record again is a fresh start: Destroy, then Initialize. The three Puts thus add
  // one, two and one calls.
  vm->Put("record", engine::Ref<engine::Object>(&record));
  vm->Put("record", engine::Ref<engine::Object>());
  EXPECT_EQ(target->calls, (std::vector<std::string>{"Initialize", "Destroy", "Initialize", "Destroy"}));
  // The last Put already destroyed the target, so disabling the binder must not send a second
  // Destroy.
  o->SetActive(false);
  EXPECT_EQ(target->calls.size(), 4u) << "nothing owed";
}

TEST_F(NestedBindersTest, AComplexBinderHandsItsListWithNullsForAbsentValues) {
  KitViewModel* target = Target();
  vm->s = "v";
  GameObject* o = GameObject::Create("Binder", root);
  o->SetActive(false);
  auto* binder = o->AddComponent<UIComplexViewModelBinder>();
  // bindingProperties decide when the binder refreshes, and parameterProperties decide what it
  // hands over. Naming s twice in the first makes one announcement count double.
  binder->bindingProperties = {BindingProperty("s"), BindingProperty("s")};
  binder->parameterProperties = {BindingProperty("s"), BindingProperty("missing")};
  binder->targetViewModel = target;
  o->SetActive(true);
  // Two bound properties still give a single Initialize at the first enable.
  ASSERT_EQ(target->calls, std::vector<std::string>{"Initialize"});
  const auto* list = target->args[0].get<BindingValue::List>();
  ASSERT_NE(list, nullptr);
  // The absent parameter keeps its place in the list, so the target can rely on positions.
  ASSERT_EQ(list->size(), 2u);
  EXPECT_EQ(*(*list)[0].get<std::string>(), "v");
  EXPECT_TRUE((*list)[1].absent());

  vm->OnPropertyChanged("s");  // listed twice: refreshes twice
  // One call from the enable, plus Destroy and Initialize for each of the two refreshes: 1 + 2 * 2
  // = 5.
  EXPECT_EQ(target->calls.size(), 5u);
  o->SetActive(false);
  // This time the target is still initialized, so disabling the binder does send a Destroy.
  EXPECT_EQ(target->calls.back(), "Destroy");

  // Both absent: destroyed and left so.
  KitViewModel* empty = Target();
  GameObject* p = GameObject::Create("Empty", root);
  p->SetActive(false);
  auto* none = p->AddComponent<UIComplexViewModelBinder>();
  // "missing" is not a declared field and record is null, so no parameter has a value.
  none->parameterProperties = {BindingProperty("missing"), BindingProperty("record")};
  none->targetViewModel = empty;
  p->SetActive(true);
  // Not even a Destroy is recorded, since the target was not initialized before.
  EXPECT_TRUE(empty->calls.empty());
}

}  // namespace
