/*
 * Checks the tables that let code reach a component's members by name, with Get, Set, KindOf and
 * Invoke. Sample components declare members of many types, and their Fields functions register
 * these under the names that the tests use. Reads return a FieldValue that carries an exact kind,
 * and writes succeed only when the kind fits, without converting between number types. Further
 * tests cover inherited tables, events with stored calls, and values that belong to the class
 * instead of an instance.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Event.h"
#include "platform/engine/FieldTable.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Sprites.h"
#include "support/EngineFixture.h"

using engine::FieldKind;
using engine::FieldValue;
using engine::GameObject;

namespace {

// The gap between 0 and 7 keeps a value from being mistaken for its position in the list.
enum class Mood { Calm = 0, Busy = 7 };
// The table and the enum values refer to this by address, so it has to outlive them.
const engine::EnumInfo kMoods{"Mood", {{"Calm", 0}, {"Busy", 7}}};

// Has a member for each of the common field kinds. The starting values are what the read tests
// expect, so changing one here changes those tests too.
class Holder : public engine::Behaviour, public engine::Reflectable {
  ENGINE_REFLECT(Holder)
  int32_t count = 3;
  // Does not fit into 32 bits, so a read through a narrower type would show.
  int64_t big = 1ll << 40;
  float ratio = 0.5f;
  double precise = 0.25;
  bool flag = true;
  std::string label = "hi";
  Mood mood = Mood::Busy;
  engine::Color tint{1, 2, 3, 4};
  engine::SpritePtr picture;
  engine::TemplateRef prefab{"UI/Button"};
  std::vector<int32_t> numbers{1, 2};
  // A reference that reads as null once its object is destroyed, so a field never hands out a dead
  // pointer.
  engine::Ref<engine::GameObject> target;
  engine::Event<> changed;
  float clamped() const { return clamped_; }
  // Changes what it is given: negative values become 0. This lets a test tell a write through the
  // setter from a direct write to the member.
  void SetClamped(float v) { clamped_ = v < 0 ? 0 : v; }
  // Has no setter and is registered with the getter alone, which makes it read-only.
  int doubled() const { return count * 2; }
  void Bump() { ++count; }
  void Add(int32_t n) { count += n; }

 private:
  float clamped_ = 0;
};

// Builds the table on the first call and returns the same one from then on. The kind of each field
// follows from the member's type. An enum also needs its EnumInfo for the names, and events,
// properties and methods have registration calls of their own.
const engine::FieldTable<Holder>& Holder::Fields() {
  static const engine::FieldTable<Holder> table = engine::FieldTable<Holder>()
                                                      .Field("count", &Holder::count)
                                                      .Field("big", &Holder::big)
                                                      .Field("ratio", &Holder::ratio)
                                                      .Field("precise", &Holder::precise)
                                                      .Field("flag", &Holder::flag)
                                                      .Field("label", &Holder::label)
                                                      .Field("mood", &Holder::mood, &kMoods)
                                                      .Field("tint", &Holder::tint)
                                                      .Field("picture", &Holder::picture)
                                                      .Field("prefab", &Holder::prefab)
                                                      .Field("numbers", &Holder::numbers)
                                                      .Field("target", &Holder::target)
                                                      .Event("changed", &Holder::changed)
                                                      .Property("clamped", &Holder::clamped, &Holder::SetClamped)
                                                      .Property("doubled", &Holder::doubled)
                                                      .Method("Bump", &Holder::Bump)
                                                      .Method("Add", &Holder::Add);
  return table;
}

// A derived class sees the base's fields and adds its own.
class Special final : public Holder {
  ENGINE_REFLECT(Special)
  int32_t extra = 9;
};

// Takes over the entries of Holder and adds its own. Calling Holder::Fields() here makes sure that
// the base table is built first.
const engine::FieldTable<Special>& Special::Fields() {
  static const engine::FieldTable<Special> table =
      engine::FieldTable<Special>().Inherit(Holder::Fields()).Field("extra", &Special::extra);
  return table;
}

class FieldTableTest : public testing_support::EngineTest {};

TEST_F(FieldTableTest, EveryFieldReadsWithItsExactKind) {
  auto* h = GameObject::Create("H")->AddComponent<Holder>();
  struct Case {
    const char* name;
    FieldKind kind;
  };
  // "nothing" is not registered and reports Absent instead of failing; "doubled" has no member
  // behind it and takes its kind from the getter's result.
  const Case cases[] = {{"count", FieldKind::Int32},     {"big", FieldKind::Int64},      {"ratio", FieldKind::Float},
                        {"precise", FieldKind::Double},  {"flag", FieldKind::Bool},      {"label", FieldKind::String},
                        {"mood", FieldKind::Enum},       {"tint", FieldKind::Color},     {"picture", FieldKind::Sprite},
                        {"prefab", FieldKind::Template}, {"numbers", FieldKind::List},   {"target", FieldKind::Object},
                        {"changed", FieldKind::Event},   {"nothing", FieldKind::Absent}, {"doubled", FieldKind::Int32}};
  for (const Case& c : cases) {
    EXPECT_EQ(h->KindOf(c.name), c.kind) << c.name;
    // An event has a kind, but it cannot be read as a value, so Get is expected to return Absent
    // for it.
    const FieldKind read = c.kind == FieldKind::Event ? FieldKind::Absent : c.kind;
    EXPECT_EQ(h->Get(c.name).kind(), read) << c.name;
  }
  EXPECT_EQ(*h->Get("count").get<int32_t>(), 3);
  EXPECT_EQ(*h->Get("big").get<int64_t>(), 1ll << 40);
  EXPECT_EQ(h->Get("mood").get<engine::EnumValue>()->value, 7);
  // Goes from the stored number 7 back to its name through the enum's info.
  EXPECT_EQ(*kMoods.NameOf(h->Get("mood").get<engine::EnumValue>()->value), "Busy");
  EXPECT_EQ(h->Get("prefab").get<engine::TemplateRef>()->path, "UI/Button");
  // Held in a local, because the list pointer below refers to what it contains.
  const FieldValue numbers = h->Get("numbers");
  const auto* list = numbers.get<FieldValue::List>();
  ASSERT_EQ(list->size(), 2u);
  EXPECT_EQ((*list)[1].kind(), FieldKind::Int32);
  EXPECT_TRUE(h->Get("changed").absent());
  EXPECT_EQ(*h->Get("doubled").get<int32_t>(), 6);
}

TEST_F(FieldTableTest, ValuesOfAnotherKindAreRefusedAndChangeNothing) {
  auto* h = GameObject::Create("H")->AddComponent<Holder>();
  struct Case {
    const char* name;
    FieldValue wrong;
  };
  // A list of the right shape with the wrong elements: "numbers" holds int32, so floats inside a
  // list are refused as well.
  FieldValue::List floats;
  floats.emplace_back(1.0f);
  const FieldValue floatList(floats);
  // Even conversions that would lose nothing are refused, such as int32 4 into the 64-bit "big",
  // and an enum does not take a plain number.
  const Case cases[] = {{"count", FieldValue(int64_t{4})},   {"count", FieldValue(4.0f)},
                        {"big", FieldValue(int32_t{4})},     {"ratio", FieldValue(0.75)},
                        {"precise", FieldValue(0.75f)},      {"flag", FieldValue(int32_t{1})},
                        {"label", FieldValue(int32_t{1})},   {"mood", FieldValue(int32_t{0})},
                        {"numbers", FieldValue(int32_t{1})}, {"numbers", floatList}};
  for (const Case& c : cases) {
    // Read before and after, so a Set that returns false but still writes would be caught.
    const FieldValue before = h->Get(c.name);
    EXPECT_FALSE(h->Set(c.name, c.wrong)) << c.name;
    EXPECT_EQ(h->Get(c.name), before) << c.name;
  }
  EXPECT_FALSE(h->Set("doubled", FieldValue(int32_t{1})));  // read-only
  EXPECT_FALSE(h->Set("changed", FieldValue()));            // events are not values
  EXPECT_FALSE(h->Set("nothing", FieldValue(int32_t{1})));

  EXPECT_TRUE(h->Set("count", FieldValue(int32_t{11})));
  EXPECT_EQ(h->count, 11);
  // An enum field takes an EnumValue, which carries the number together with its EnumInfo.
  EXPECT_TRUE(h->Set("mood", FieldValue(engine::EnumValue{0, &kMoods})));
  EXPECT_EQ(h->mood, Mood::Calm);
  // Set reports success because the kind fits, even though the setter then stores 0 in place of
  // -3.
  EXPECT_TRUE(h->Set("clamped", FieldValue(-3.0f)));
  EXPECT_EQ(*h->Get("clamped").get<float>(), 0.0f);  // through the setter
}

TEST_F(FieldTableTest, ObjectFieldsTakeOnlyWhatFitsAndForgetDestroyedObjects) {
  auto* h = GameObject::Create("H")->AddComponent<Holder>();
  GameObject* other = GameObject::Create("Other");
  // The value takes the general Object pointer; whether the object fits is decided by the type of
  // the target field.
  EXPECT_TRUE(h->Set("target", FieldValue(static_cast<engine::Object*>(other))));
  EXPECT_EQ(h->Get("target").object(), other);
  // A component is no scene object: refused, the old reference kept.
  EXPECT_FALSE(h->Set("target", FieldValue(static_cast<engine::Object*>(h))));
  EXPECT_EQ(h->target.get(), other);
  // The object is destroyed at once, without a frame, and the field must read null straight away.
  engine().DestroyImmediate(other);
  EXPECT_EQ(h->Get("target").object(), nullptr);
  // Null fits any object field and is the way to clear it.
  EXPECT_TRUE(h->Set("target", FieldValue(static_cast<engine::Object*>(nullptr))));
}

TEST_F(FieldTableTest, DerivedTablesInheritAndMethodsCheckTheirArgument) {
  auto* s = GameObject::Create("S")->AddComponent<Special>();
  EXPECT_EQ(*s->Get("count").get<int32_t>(), 3);
  EXPECT_EQ(*s->Get("extra").get<int32_t>(), 9);
  EXPECT_TRUE(s->Set("count", FieldValue(int32_t{5})));
  EXPECT_EQ(s->count, 5);
  EXPECT_TRUE(s->Invoke("Bump"));
  // Count was set to 5, Bump makes it 6 and this call 16. The float argument and the unknown name
  // below are refused and change nothing.
  EXPECT_TRUE(s->Invoke("Add", FieldValue(int32_t{10})));
  EXPECT_FALSE(s->Invoke("Add", FieldValue(10.0f)));
  EXPECT_FALSE(s->Invoke("Missing"));
  EXPECT_EQ(s->count, 16);
}

TEST_F(FieldTableTest, EventsRunFileCallsThenListenersAndSkipGoneTargets) {
  auto* a = GameObject::Create("A")->AddComponent<Holder>();
  auto* b = GameObject::Create("B")->AddComponent<Holder>();
  std::vector<std::string> order;
  // Lets the listener ask whether the component still exists before it reads the count, since it
  // runs again after the object is destroyed.
  const engine::Ref<Holder> alive(b);
  a->changed.AddListener([&] { order.push_back("listener:" + (alive ? std::to_string(alive->count) : "gone")); });
  // Added after the listener but run before it: the call adds 2 to the starting count of 3, so the
  // listener already sees 5.
  a->changed.AddPersistentCall({engine::Ref<engine::Object>(b), b, "Add", FieldValue(int32_t{2}), true, nullptr});
  a->changed.Invoke();
  ASSERT_EQ(order, std::vector<std::string>{"listener:5"});
  // The stored call keeps only a reference, so it neither keeps its target alive nor stops the
  // listeners from running once the target is gone.
  engine().DestroyImmediate(b->gameObject());
  a->changed.Invoke();  // the call's target is gone: skipped, no crash
  EXPECT_EQ(order, (std::vector<std::string>{"listener:5", "listener:gone"}));
}

// Float arrays and particle colours are kinds of their own; static fields
// belong to the class, so every instance reads the one value.
class Emitter final : public engine::Behaviour, public engine::Reflectable {
  ENGINE_REFLECT(Emitter)
  std::vector<float> weights{0.5f, 2};
  std::vector<float> fieldOfList;
  engine::ParticleColorGradient startColor;
  Mood mood = Mood::Calm;
  // One value for the whole program, not for each instance, so a test that changes it has to put
  // it back.
  static inline int32_t shared = 4;
  static std::string Version() { return "v1"; }
};

// Same names and values as kMoods; the last argument marks the enum as flags, which the test reads
// back through isFlags.
const engine::EnumInfo kFlagMoods{"FlagMood", {{"Calm", 0}, {"Busy", 7}}, true};

// Static entries need no instance to find their value. The version has only a getter function, so
// it can be read but not set.
const engine::FieldTable<Emitter>& Emitter::Fields() {
  static const engine::FieldTable<Emitter> table = engine::FieldTable<Emitter>()
                                                       .Field("weights", &Emitter::weights)
                                                       .Field("startColor", &Emitter::startColor)
                                                       .Field("mood", &Emitter::mood, &kFlagMoods)
                                                       .Static("shared", &Emitter::shared)
                                                       .StaticProperty("version", &Emitter::Version);
  return table;
}

TEST_F(FieldTableTest, FloatArraysParticleColoursAndClassFieldsKeepTheirKinds) {
  auto* a = GameObject::Create("A")->AddComponent<Emitter>();
  auto* b = GameObject::Create("B")->AddComponent<Emitter>();
  EXPECT_EQ(a->KindOf("weights"), FieldKind::FloatArray);
  EXPECT_EQ(*a->Get("weights").get<std::vector<float>>(), (std::vector<float>{0.5f, 2}));
  FieldValue::List floats;
  floats.emplace_back(1.0f);
  // The component stores its floats as one array, and a list of separate values is not unpacked
  // into it, although the numbers would fit.
  EXPECT_FALSE(a->Set("weights", FieldValue(floats)));  // a list of float values is another kind
  EXPECT_TRUE(a->Set("weights", FieldValue(std::vector<float>{3})));
  EXPECT_EQ(a->weights, std::vector<float>{3});

  EXPECT_EQ(a->Get("startColor").kind(), FieldKind::ParticleGradient);
  // A single colour is not turned into a gradient, and the write is refused.
  EXPECT_FALSE(a->Set("startColor", FieldValue(engine::Color{1, 2, 3, 4})));

  // Written through one instance and read through the other, which shows that both reach the same
  // static member.
  EXPECT_TRUE(a->Set("shared", FieldValue(int32_t{9})));
  EXPECT_EQ(*b->Get("shared").get<int32_t>(), 9);
  EXPECT_EQ(*b->Get("version").get<std::string>(), "v1");
  EXPECT_FALSE(b->Set("version", FieldValue("v2")));
  // The static member outlives this test, so the starting value is restored for whatever runs next
  // in the same process.
  Emitter::shared = 4;

  // Asks the table itself, without any instance, for the kind and the enum's info. An unknown name
  // gives Absent here too.
  const engine::DeclaredKind mood = Emitter::Fields().DeclaredKindOf("mood");
  EXPECT_TRUE(mood.isEnum());
  EXPECT_TRUE(mood.isFlags());
  EXPECT_EQ(mood.enumInfo, &kFlagMoods);
  EXPECT_EQ(Emitter::Fields().DeclaredKindOf("missing").kind, FieldKind::Absent);
}

}  // namespace
