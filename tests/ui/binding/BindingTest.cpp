/*
 * Exercises the core that connects view models to binders: announcements, lookup by name, declared
 * kinds and the view-model life cycle. Small reflected classes supply the data, and
 * RecordingBinder keeps each value it reads so tests can count and inspect refreshes. SetCount
 * stores a value and announces its name; each enabled binder below the view model compares that
 * name with its own and, on a match, reads the value back through its BindingProperty. Names
 * starting with "Properties." go to the separate record a view model returns from Properties().
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "support/EngineFixture.h"
#include "ui/binding/BindingProperty.h"
#include "ui/binding/UIBinderBase.h"
#include "ui/binding/ViewModelBase.h"

using engine::GameObject;

namespace {

struct TitleRecord : engine::Reflectable {
  ENGINE_REFLECT(TitleRecord)
  std::string title;
  int32_t priority = 0;
};

// The table is built on the first call and lives until the program ends, so Properties() can hand
// out its address.
const engine::FieldTable<TitleRecord>& TitleRecord::Fields() {
  static const engine::FieldTable<TitleRecord> table =
      engine::FieldTable<TitleRecord>().Field("title", &TitleRecord::title).Field("priority", &TitleRecord::priority);
  return table;
}

// The numbers must match the enum below, because values are described through this table. The last
// argument marks a flags enum, which the type query test expects to see for "layers".
const engine::EnumInfo kLayers{"Layers", {{"None", 0}, {"Top", 1}, {"Side", 2}}, true};
enum class Layers : int32_t { None = 0, Top = 1, Side = 2 };

class CountViewModel : public ViewModelBase {
  ENGINE_REFLECT(CountViewModel)
  int32_t Count() const { return count_; }
  // Stores before announcing, because listeners read Count() during the announcement and would
  // otherwise see the old value.
  void SetCount(int32_t value) {
    count_ = value;
    OnPropertyChanged("Count");
  }
  std::string label = "none";
  bool flag = false;
  Layers layers = Layers::Top;
  engine::Ref<GameObject> target;
  // A frame's record, for "Properties." names; absent until set.
  const TitleRecord* record = nullptr;
  // The field table is returned even while record is null. That lets a type query answer with the
  // declared kind when there is no value to read.
  PropertiesRecord Properties() const override { return {&TitleRecord::Fields(), record}; }

  std::vector<std::string> calls;
  // Logs whether an argument came along, so a test can compare the exact sequence of life-cycle
  // calls.
  void Initialize(const BindingValue& arg) override {
    calls.push_back(arg.absent() ? "Initialize(null)" : "Initialize");
  }
  void Destroy() override { calls.push_back("Destroy"); }

 private:
  int32_t count_ = 0;
};

const engine::FieldTable<CountViewModel>& CountViewModel::Fields() {
  using T = CountViewModel;
  // Lookup goes by the strings given here and is case-sensitive. record and calls are not
  // registered, so no binding can reach them by name.
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(ViewModelBase::Fields())
                                                 .Property("Count", &T::Count)
                                                 .Field("label", &T::label)
                                                 .Field("flag", &T::flag)
                                                 .Field("layers", &T::layers, &kLayers)
                                                 .Field("target", &T::target);
  return table;
}

// A view model of another class with a property of the same name.
class OtherViewModel final : public AViewModel {
  ENGINE_REFLECT(OtherViewModel)
  std::string label = "other";
};

const engine::FieldTable<OtherViewModel>& OtherViewModel::Fields() {
  // This class has no Count and supplies no record, so reading "Count" or a "Properties." name
  // from it comes back absent.
  static const engine::FieldTable<OtherViewModel> table =
      engine::FieldTable<OtherViewModel>().Inherit(AViewModel::Fields()).Field("label", &OtherViewModel::label);
  return table;
}

// Reads its one name at enable and on every matching announcement.
class RecordingBinder final : public UIBinderBase {
  ENGINE_REFLECT(RecordingBinder)
  BindingProperty property;
  // Grows by one on each refresh, so its size counts refreshes and earlier values stay available.
  std::vector<BindingValue> reads;

  // Called for each announcement of the view model, whatever the name; the exact comparison
  // filters out the others.
  void ViewModelBaseOnPropertyChanged(AViewModel*, const PropertyChangedEventArgs& args) override {
    if (args.propertyName == property.name) Refresh();
  }

 protected:
  void OnEnable() override {
    // Refresh reads viewModelBase, which this class does not set itself, so the base's enable step
    // goes first.
    UIBinderBase::OnEnable();
    Refresh();
  }

 private:
  // An absent value is recorded too, so a binder with an unknown name still shows one read after
  // it is enabled.
  void Refresh() { reads.push_back(property.GetPropertyValue(viewModelBase.get())); }
};

const engine::FieldTable<RecordingBinder>& RecordingBinder::Fields() {
  static const engine::FieldTable<RecordingBinder> table =
      engine::FieldTable<RecordingBinder>().Inherit(UIBinderBase::Fields());
  return table;
}

class BindingTest : public testing_support::EngineTest {
 protected:
  // A binder of `name` on a new child of `parent`, enabled.
  static RecordingBinder* Bind(GameObject* parent, const std::string& name) {
    GameObject* o = GameObject::Create("Binder", parent);
    // The name has to be set before the first enable; otherwise the read at enable would look up
    // an empty name.
    o->SetActive(false);
    auto* binder = o->AddComponent<RecordingBinder>();
    binder->property.name = name;
    o->SetActive(true);
    return binder;
  }
};

TEST_F(BindingTest, AnAnnouncementWithoutListenersDoesNothing) {
  auto* vm = GameObject::Create("VM")->AddComponent<CountViewModel>();
  EXPECT_FALSE(vm->HasPropertyChangedListeners());
  // Announcing to nobody must not fail, and the value is stored all the same.
  vm->SetCount(3);
  EXPECT_EQ(vm->Count(), 3);
}

TEST_F(BindingTest, OnlyBindersOfTheExactNameRefreshOncePerAnnouncement) {
  GameObject* root = GameObject::Create("VM");
  auto* vm = root->AddComponent<CountViewModel>();
  RecordingBinder* exact = Bind(root, "Count");
  // Differs from "Count" in case alone, to show that names are compared exactly.
  RecordingBinder* otherCase = Bind(root, "count");
  RecordingBinder* otherName = Bind(root, "label");
  ASSERT_EQ(exact->reads.size(), 1u);  // the read at enable
  vm->SetCount(7);
  vm->OnPropertyChanged("Count");  // announcing again refreshes again
  // One read at enable, one from SetCount and one from the repeated announcement make three. Index
  // 1 is the first read after the value became 7.
  ASSERT_EQ(exact->reads.size(), 3u);
  EXPECT_EQ(*exact->reads[1].get<int32_t>(), 7);
  EXPECT_EQ(otherCase->reads.size(), 1u);
  EXPECT_TRUE(otherCase->reads[0].absent());
  EXPECT_EQ(otherName->reads.size(), 1u);
  EXPECT_EQ(*otherName->reads[0].get<std::string>(), "none");

  // Disabled binders miss announcements; the read at enable catches up.
  exact->gameObject()->SetActive(false);
  // The value changes while the binder is disabled, so the count stays at three until enabling
  // adds a fourth read, which finds 8.
  vm->SetCount(8);
  EXPECT_EQ(exact->reads.size(), 3u);
  exact->gameObject()->SetActive(true);
  EXPECT_EQ(*exact->reads.back().get<int32_t>(), 8);
}

TEST_F(BindingTest, ListenersRunInOrderAndAnAnnouncementKeepsItsListeners) {
  auto* vm = GameObject::Create("VM")->AddComponent<CountViewModel>();
  std::vector<std::string> order;
  // Held in a variable because the same handler is passed to both the add and the remove call.
  const auto late = PropertyChangedHandler::From(
      [&](AViewModel*, const PropertyChangedEventArgs&) { order.push_back("late"); }, &order);
  vm->AddPropertyChanged(PropertyChangedHandler::From([&](AViewModel* sender, const PropertyChangedEventArgs& args) {
    EXPECT_EQ(sender, vm);
    order.push_back("first:" + args.propertyName);
    vm->AddPropertyChanged(late);  // heard from the next announcement on
  }));
  vm->AddPropertyChanged(
      PropertyChangedHandler::From([&](AViewModel*, const PropertyChangedEventArgs&) { order.push_back("second"); }));
  vm->OnPropertyChanged("Count");
  EXPECT_EQ(order, (std::vector<std::string>{"first:Count", "second"}));
  // Removes the handler added during the first announcement. The next announcement makes the first
  // listener add it again, but once more too late to be heard, so "late" never appears in the
  // list.
  vm->RemovePropertyChanged(late);
  vm->OnPropertyChanged("label");
  EXPECT_EQ(order, (std::vector<std::string>{"first:Count", "second", "first:label", "second"}));
}

TEST_F(BindingTest, AnAnnouncementInsideAListenerLeavesTheOuterNameToTheListenersAfterIt) {
  auto* vm = GameObject::Create("VM")->AddComponent<CountViewModel>();
  std::vector<std::string> heard;
  vm->AddPropertyChanged(PropertyChangedHandler::From([&](AViewModel*, const PropertyChangedEventArgs& args) {
    heard.push_back(args.propertyName);
    // The check on the name ends the recursion: the inner "label" announcement reaches this
    // listener again but starts no further one.
    if (args.propertyName == "Count") vm->OnPropertyChanged("label");
  }));
  vm->AddPropertyChanged(PropertyChangedHandler::From(
      [&](AViewModel*, const PropertyChangedEventArgs& args) { heard.push_back("then " + args.propertyName); }));
  vm->OnPropertyChanged("Count");
  // The inner announcement runs through both listeners before the outer one goes on. The second
  // listener therefore hears "label" first and then still gets the outer "Count".
  EXPECT_EQ(heard, (std::vector<std::string>{"Count", "label", "then label", "then Count"}));
}

TEST_F(BindingTest, PropertiesNamesReadTheFramesRecordAndAreAbsentWithoutOne) {
  GameObject* frame = GameObject::Create("Frame");
  auto* vm = frame->AddComponent<CountViewModel>();
  RecordingBinder* title = Bind(frame, "Properties.title");
  EXPECT_TRUE(title->reads.back().absent()) << "no record set";
  EXPECT_EQ(title->property.GetPropertyType(vm).kind, BindingKind::String) << "declared while absent";

  TitleRecord record;
  record.title = "Daily reward";
  // vm keeps just the address, so a later change to the title is visible without setting the
  // record again.
  vm->record = &record;
  vm->OnPropertyChanged("Properties.title");
  EXPECT_EQ(*title->reads.back().get<std::string>(), "Daily reward");
  record.title = "Changed";  // read at the time of the read
  vm->OnPropertyChanged("Properties.title");
  EXPECT_EQ(*title->reads.back().get<std::string>(), "Changed");

  // A view model without a record: absent, and no declared kind.
  GameObject* plain = GameObject::Create("Plain");
  auto* other = plain->AddComponent<OtherViewModel>();
  RecordingBinder* orphan = Bind(plain, "Properties.title");
  EXPECT_TRUE(orphan->reads.back().absent());
  // Unlike the view model above, this one has no field table for the name, so even the declared
  // kind is absent.
  EXPECT_EQ(orphan->property.GetPropertyType(other).kind, BindingKind::Absent);
}

TEST_F(BindingTest, TypeQueriesGiveTheDeclaredKinds) {
  auto* vm = GameObject::Create("VM")->AddComponent<CountViewModel>();
  struct Case {
    const char* name;
    BindingKind kind;
    bool flags;
  };
  // Covers a property with a getter, plain fields, an enum, a record field reached by prefix, and
  // unknown names with and without that prefix.
  const Case cases[] = {{"Count", BindingKind::Int32, false},
                        {"label", BindingKind::String, false},
                        {"flag", BindingKind::Bool, false},
                        {"layers", BindingKind::Enum, true},
                        {"Properties.priority", BindingKind::Int32, false},
                        {"missing", BindingKind::Absent, false},
                        {"Properties.missing", BindingKind::Absent, false}};
  for (const Case& c : cases) {
    // A new BindingProperty per case, so no result of an earlier lookup can be reused.
    BindingProperty property{c.name};
    const DeclaredKind kind = property.GetPropertyType(vm);
    EXPECT_EQ(kind.kind, c.kind) << c.name;
    EXPECT_EQ(kind.isFlags(), c.flags) << c.name;
  }
  // A null object reads as absent, a live one as itself.
  BindingProperty target{"target"};
  EXPECT_TRUE(target.GetPropertyValue(vm).absent());
  vm->target = vm->gameObject();
  EXPECT_EQ(target.GetPropertyValue(vm).object(), vm->gameObject());
}

TEST_F(BindingTest, ACachedLookupIsRedoneForAViewModelOfAnotherClass) {
  auto* counts = GameObject::Create("A")->AddComponent<CountViewModel>();
  auto* other = GameObject::Create("B")->AddComponent<OtherViewModel>();
  BindingProperty label{"label"};
  EXPECT_EQ(*label.GetPropertyValue(counts).get<std::string>(), "none");
  // The same BindingProperty now meets another class. Reusing the lookup made for CountViewModel
  // would apply that class's member to an object that does not have it.
  EXPECT_EQ(*label.GetPropertyValue(other).get<std::string>(), "other");
  BindingProperty count{"Count"};
  // The failing class comes first on purpose: the next read must search again and find the initial
  // count of 0.
  EXPECT_TRUE(count.GetPropertyValue(other).absent());
  EXPECT_EQ(*count.GetPropertyValue(counts).get<int32_t>(), 0) << "a failed lookup is not cached";
}

TEST_F(BindingTest, TheNearestViewModelWins) {
  GameObject* outer = GameObject::Create("Outer");
  auto* outerVm = outer->AddComponent<CountViewModel>();
  GameObject* inner = GameObject::Create("Inner", outer);
  auto* innerVm = inner->AddComponent<CountViewModel>();
  RecordingBinder* below = Bind(inner, "Count");
  // Both ancestors hold a CountViewModel, so the check is for the closer instance, not just the
  // right type.
  EXPECT_EQ(below->viewModelBase.get(), innerVm);

  // inner is active, so the binder is enabled inside AddComponent before its name is set. That
  // does not matter here, as just the view model it found is checked.
  auto* beside = inner->AddComponent<RecordingBinder>();
  beside->property.name = "Count";
  EXPECT_EQ(beside->viewModelBase.get(), innerVm);

  // Kept for life, even when moved under another view model.
  below->gameObject()->SetParent(outer);
  // The new parent's view model is not listened to, so the single read from enable remains. The
  // next change on innerVm still arrives, although inner is no longer an ancestor.
  outerVm->SetCount(5);
  EXPECT_EQ(below->reads.size(), 1u);
  innerVm->SetCount(6);
  EXPECT_EQ(*below->reads.back().get<int32_t>(), 6);
}

TEST_F(BindingTest, VisibleViewModelsInitializeOnEnableAndDestroyOnDisable) {
  GameObject* visible = GameObject::Create("Visible");
  auto* vm = visible->AddComponent<CountViewModel>();
  visible->SetActive(false);
  visible->SetActive(true);
  // The first entry comes from adding the component to an active object. Switching the object off
  // and on adds the other two.
  EXPECT_EQ(vm->calls, (std::vector<std::string>{"Initialize(null)", "Destroy", "Initialize(null)"}));

  GameObject* owned = GameObject::Create("Owned");
  // Inactive first, so the mode is set before the first enable; otherwise Initialize would already
  // have been logged by AddComponent.
  owned->SetActive(false);
  auto* none = owned->AddComponent<CountViewModel>();
  none->initializationMode = ViewModelInitializationMode::None;
  owned->SetActive(true);
  owned->SetActive(false);
  // Neither call is made in this mode, on enable or on disable.
  EXPECT_TRUE(none->calls.empty());
}

}  // namespace
