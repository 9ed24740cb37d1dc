/*
 * Loads templates and scenes from JSON files and checks the objects built from them, or the error
 * logged when a file is faulty. Each test writes its files with Write, then asks the engine's
 * resources or scenes for them by name; the installed SceneFormat turns that name into a file and
 * builds the tree. Widget is the component the files fill, and it records what it saw on waking.
 * Failed loads must return null, log the reason and leave no object behind, which is checked
 * through child and root counts and the awakened list.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneFormat.h"
#include "platform/engine/TypeRegistry.h"
#include "support/EngineFixture.h"

using engine::GameObject;

namespace {

// Names of the objects whose Widget woke, in order. It is global because loaded Widgets are made
// by the engine and wake before a test gets hold of them. It outlives each test, so SetUp clears
// it.
std::vector<std::string> awakened;

// A component with a field of each kind the files fill.
class Widget final : public engine::Behaviour, public engine::Reflectable {
  ENGINE_REFLECT(Widget)
  int32_t count = 0;
  float ratio = 0;
  std::string label;
  engine::Color tint;
  std::vector<std::string> tags;
  engine::Ref<GameObject> buddy;
  // A file names an object here, such as "#face", and the loader stores the Widget found on that
  // object; buddy takes the object itself.
  engine::Ref<Widget> partner;
  engine::TemplateRef prefab;
  std::vector<float> weights;
  // Files give either one colour or an object with "min" and "max", and that choice sets the mode.
  engine::ParticleColorGradient sparks;
  engine::Event<> fired;
  // What Awake saw: fields are filled before any component wakes.
  std::string labelAtAwake;
  // Like labelAtAwake, this isn't in the field table, so a file can't set it and only Awake writes
  // it.
  bool partnerAtAwake = false;
  void Add(int32_t n) { count += n; }
  void Fire() { fired.Invoke(); }

 protected:
  void Awake() override {
    labelAtAwake = label;
    partnerAtAwake = partner.get() != nullptr;
    awakened.push_back(gameObject()->name());
  }
};

// The strings are the keys and method names that files use, so renaming one breaks the files, and
// a member without an entry is reported as an unknown field. The table is built on the first call
// and shared by all Widgets.
const engine::FieldTable<Widget>& Widget::Fields() {
  static const engine::FieldTable<Widget> table = engine::FieldTable<Widget>()
                                                      .Field("count", &Widget::count)
                                                      .Field("ratio", &Widget::ratio)
                                                      .Field("label", &Widget::label)
                                                      .Field("tint", &Widget::tint)
                                                      .Field("tags", &Widget::tags)
                                                      .Field("buddy", &Widget::buddy)
                                                      .Field("partner", &Widget::partner)
                                                      .Field("prefab", &Widget::prefab)
                                                      .Field("weights", &Widget::weights)
                                                      .Field("sparks", &Widget::sparks)
                                                      .Event("fired", &Widget::fired)
                                                      .Method("Add", &Widget::Add)
                                                      .Method("Fire", &Widget::Fire);
  return table;
}

class SceneFormatTest : public testing_support::EngineTest {
 protected:
  // The base set-up comes first because engine() and dataDir() are used right after it. Widget has
  // to be registered before any file is read, under the name "TestWidget" that the files give.
  void SetUp() override {
    EngineTest::SetUp();
    engine::TypeRegistry::Global().Register<Widget>("TestWidget");
    root_ = dataDir() / "res";
    engine().resources().SetRoot(root_);
    // From here on the engine's Instantiate and Load calls read files below root_. Installing
    // again replaces the format and the files it has cached.
    format_ = engine::SceneFormat::Install(engine());
    awakened.clear();
  }

  // Takes a path below the resource root without its extension, makes missing folders and replaces
  // an earlier file. The stream is a temporary, so the file is closed and complete when Write
  // returns.
  void Write(const std::string& path, const std::string& text) {
    const auto file = root_ / (path + ".json");
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
  }

  // Adds up the top-level objects of all open scenes. A failed load could drop objects outside the
  // parent it was given, where a look at that parent's children would miss them.
  size_t RootCount() const {
    size_t n = 0;
    auto& scenes = const_cast<SceneFormatTest*>(this)->engine().scenes();
    for (size_t i = 0; i < scenes.sceneCount(); ++i) n += scenes.GetSceneAt(i)->rootCount();
    return n;
  }

  std::filesystem::path root_;
  std::shared_ptr<engine::SceneFormat> format_;
};

// The root refers to its child in two ways: "#face" by the child's own id, and "#card/Face" by the
// root's id followed by a path of names. The tests expect count 2 and ratio 0.5 from it.
constexpr const char* kCard = R"({"object": {
  "name": "Card", "id": "card",
  "components": [{"component": "TestWidget", "count": 2, "label": "card", "tint": "#ff8000", "tags": ["a", "b"],
                  "partner": "#face", "buddy": "#card/Face"}],
  "children": [{"name": "Face", "id": "face", "components": [{"component": "TestWidget", "ratio": 0.5}]}]
}})";

TEST_F(SceneFormatTest, TemplateCopiesAreIndependentTrees) {
  Write("Templates/UI/Card", kCard);
  GameObject* holder = GameObject::Create("Holder");
  // Both copies come from one file and share a parent, so a reference resolved by name or id
  // across the whole scene could land in the wrong copy.
  GameObject* a = engine().resources().Instantiate("UI/Card", holder);
  GameObject* b = engine().resources().Instantiate("UI/Card", holder);
  ASSERT_TRUE(a && b);
  ASSERT_NE(a, b);
  auto* wa = a->GetComponent<Widget>();
  auto* wb = b->GetComponent<Widget>();
  EXPECT_EQ(wa->count, 2);
  // Hex 80 is 128, and a colour written without alpha is opaque.
  EXPECT_EQ(wa->tint, (engine::Color{255, 128, 0, 255}));
  EXPECT_EQ(wa->tags, (std::vector<std::string>{"a", "b"}));
  // References stay inside each copy.
  EXPECT_EQ(wa->partner.get(), a->Find("Face")->GetComponent<Widget>());
  EXPECT_EQ(wb->partner.get(), b->Find("Face")->GetComponent<Widget>());
  EXPECT_EQ(wa->buddy.get(), a->Find("Face"));
  // Filled before waking, references too.
  EXPECT_EQ(wa->labelAtAwake, "card");
  EXPECT_TRUE(wa->partnerAtAwake);

  // One copy is changed directly and through its reference; the other must keep the file's 2 and
  // 0.5.
  ASSERT_TRUE(wa->Set("count", engine::FieldValue(int32_t{40})));
  wa->partner->ratio = 9;
  EXPECT_EQ(wb->count, 2);
  EXPECT_EQ(wb->partner->ratio, 0.5f);
}

TEST_F(SceneFormatTest, FloatArraysAndParticleColoursReadFromFiles) {
  Write("Templates/UI/Sparks", R"({"object": {"name": "S", "components": [
    {"component": "TestWidget", "weights": [0.5, 2], "sparks": {"min": "#ff0000", "max": [0, 0, 255, 128]}}]}})");
  Write("Templates/UI/Plain", R"({"object": {"name": "P", "components": [
    {"component": "TestWidget", "weights": [], "sparks": "#00ff00"}]}})");
  Write("Templates/UI/Bad", R"({"object": {"name": "B", "components": [
    {"component": "TestWidget", "weights": [1, "x"]}]}})");
  GameObject* s = engine().resources().Instantiate("UI/Sparks", nullptr);
  ASSERT_TRUE(s);
  const Widget* w = s->GetComponent<Widget>();
  EXPECT_EQ(w->weights, (std::vector<float>{0.5f, 2}));
  // An object with "min" and "max" gives two colours. Either may be a hex string or an array,
  // whose fourth number is the alpha.
  EXPECT_EQ(w->sparks.mode, engine::ParticleColorGradient::Mode::TwoColors);
  EXPECT_EQ(w->sparks.colorMin, (engine::Color{255, 0, 0, 255}));
  EXPECT_EQ(w->sparks.colorMax, (engine::Color{0, 0, 255, 128}));
  GameObject* p = engine().resources().Instantiate("UI/Plain", nullptr);
  ASSERT_TRUE(p);
  EXPECT_TRUE(p->GetComponent<Widget>()->weights.empty());
  EXPECT_EQ(p->GetComponent<Widget>()->sparks.mode, engine::ParticleColorGradient::Mode::Color);
  // A single colour is held in colorMax, the one to read in this mode.
  EXPECT_EQ(p->GetComponent<Widget>()->sparks.colorMax, (engine::Color{0, 255, 0, 255}));
  std::string error;
  // Asked directly, the format hands its message back through error; the other tests go through
  // the engine and look in the log.
  EXPECT_EQ(format_->Instantiate("UI/Bad", nullptr, error), nullptr);
  EXPECT_NE(error.find("\"weights\""), std::string::npos) << error;
}

TEST_F(SceneFormatTest, UnknownComponentTypeNamesFileObjectAndTypeAndBuildsNothing) {
  Write("Templates/UI/Broken", R"({"object": {"name": "Root", "children": [
      {"name": "Child", "components": [{"component": "Imagee"}]}]}})");
  GameObject* holder = GameObject::Create("Holder");
  // Counted after the holder was made, so the holder itself is part of the figure that must not
  // change.
  const size_t roots = RootCount();
  EXPECT_EQ(engine().resources().Instantiate("UI/Broken", holder), nullptr);
  EXPECT_EQ(holder->childCount(), 0u);
  EXPECT_EQ(RootCount(), roots);
  // The object is named by its path from the root, so a fault deep in a tree can be found.
  EXPECT_TRUE(log.Contains("Templates/UI/Broken.json: object \"Root/Child\": unknown component type \"Imagee\""));
}

TEST_F(SceneFormatTest, FaultyFilesFailWithTheirReasonAndLeaveNothingBehind) {
  struct Case {
    const char* text;
    const char* message;
  };
  // Each text has one fault, matched by a part of its message. They go from broken JSON through
  // fields, references, ids and keys to event calls and templates. 3000000000 is a whole number
  // but exceeds the 32-bit limit of 2147483647, so it gets its own message, unlike 1.5.
  const Case cases[] = {
      {R"({"object": {"name": "A", )", "not valid JSON"},
      {R"({"thing": {}})", "needs an \"object\""},
      {R"({"object": {"name": "A", "components": [{"component": "TestWidget", "cuont": 1}]}})",
       "object \"A\", component TestWidget: unknown field \"cuont\""},
      {R"({"object": {"name": "A", "components": [{"component": "TestWidget", "count": 1.5}]}})",
       "field \"count\": expected a whole number, got 1.5"},
      {R"({"object": {"name": "A", "components": [{"component": "TestWidget", "count": 3000000000}]}})",
       "expected a 32-bit whole number"},
      {R"({"object": {"name": "A", "components": [{"component": "TestWidget", "label": 3}]}})", "expected a string"},
      {R"({"object": {"name": "A", "components": [{"component": "TestWidget", "tint": "#12345"}]}})",
       "expected a colour"},
      {R"({"object": {"name": "A", "components": [{"component": "TestWidget", "partner": "#nobody"}]}})",
       "no object of this file has the id \"nobody\""},
      {R"({"object": {"name": "A", "id": "a", "components": [{"component": "TestWidget", "buddy": "#a/Missing"}]}})",
       "names no object below"},
      {R"({"object": {"name": "A", "id": "x", "children": [{"name": "B", "id": "x"}]}})", "the id \"x\" is used twice"},
      {R"({"object": {"name": "A", "colour": 1}})", "unknown key \"colour\""},
      {R"({"object": {"components": []}})", "an object needs a \"name\""},
      {R"({"object": {"name": "A", "id": "a", "components": [{"component": "TestWidget",
          "fired": [{"target": "#a", "component": "TestWidget", "method": "Nope"}]}]}})",
       "TestWidget has no method \"Nope\""},
      {R"({"object": {"name": "A", "id": "a", "components": [{"component": "TestWidget",
          "fired": [{"target": "#a", "component": "TestWidget", "method": "Add", "argument": "two"}]}]}})",
       "expected a whole number"},
      {R"({"object": {"template": "UI/Nowhere"}})", "No file Templates/UI/Nowhere.json"},
      {R"({"object": {"name": "A", "tag": 3}})", "\"tag\" must be a string"},
  };
  GameObject* holder = GameObject::Create("Holder");
  const size_t roots = RootCount();
  for (const Case& c : cases) {
    Write("Templates/Bad", c.text);
    format_ = engine::SceneFormat::Install(engine());  // a fresh cache for each text
    // Without this a message left by an earlier case could satisfy the check below.
    log.Clear();
    EXPECT_EQ(engine().resources().Instantiate("Bad", holder), nullptr) << c.text;
    // On a mismatch the last logged line is printed, as it is the likeliest to hold the actual
    // reason.
    EXPECT_TRUE(log.Contains(c.message)) << c.text << "\n" << (log.texts().empty() ? "" : log.texts().back());
    EXPECT_EQ(holder->childCount(), 0u) << c.text;
    EXPECT_EQ(RootCount(), roots) << c.text;
  }
  EXPECT_TRUE(awakened.empty());  // nothing of a failed file ever woke
}

TEST_F(SceneFormatTest, TagsLoadFromFilesAndFindTheFirstActiveTaggedObject) {
  Write("Templates/UI/Tagged", R"({"object": {"name": "Panel", "children": [
    {"name": "Hidden", "tag": "Lookout", "active": false},
    {"name": "Shown", "tag": "Lookout"},
    {"name": "Plain"}
  ]}})");
  GameObject* panel = engine().resources().Instantiate("UI/Tagged", nullptr);
  ASSERT_NE(panel, nullptr);
  // Find on an object does reach inactive children, unlike the tag search below.
  EXPECT_EQ(panel->Find("Hidden")->tag(), "Lookout");
  EXPECT_TRUE(panel->Find("Plain")->tag().empty());
  // The inactive one is passed over, as by name.
  EXPECT_EQ(engine().FindWithTag("Lookout"), panel->Find("Shown"));
  EXPECT_EQ(engine().FindWithTag("Nobody"), nullptr);
  // An untagged object is never found by the empty tag.
  EXPECT_EQ(engine().FindWithTag(""), nullptr);
}

TEST_F(SceneFormatTest, NestedTemplatesTakeOverridesAndAddedParts) {
  Write("Templates/UI/Card", kCard);
  // An override without "object" applies to the root of the nested template, and "object" gives a
  // path below that root. References in overrides use the ids of the outer file, as "#hand" does.
  // Both instances bring the ids "card" and "face" along without a clash, because ids are unique
  // per file and not per tree.
  Write("Templates/UI/Hand", R"({"object": {"name": "Hand", "id": "hand", "children": [
      {"template": "UI/Card", "name": "Left", "id": "left",
       "overrides": [{"component": "TestWidget", "label": "left", "buddy": "#hand"},
                     {"object": "Face", "component": "TestWidget", "ratio": 2},
                     {"object": "Face", "active": false}],
       "children": [{"name": "Sticker"}]},
      {"template": "UI/Card", "name": "Right", "active": false},
      {"name": "Pointer", "components": [{"component": "TestWidget", "partner": "#left/Face"}]}
  ]}})");
  GameObject* hand = engine().resources().Instantiate("UI/Hand");
  ASSERT_NE(hand, nullptr);
  GameObject* left = hand->Find("Left");
  ASSERT_NE(left, nullptr);
  EXPECT_EQ(left->GetComponent<Widget>()->label, "left");
  // Only the label and buddy were overridden, so the template's count of 2 stays.
  EXPECT_EQ(left->GetComponent<Widget>()->count, 2);  // kept from the template
  EXPECT_EQ(left->GetComponent<Widget>()->buddy.get(), hand);
  EXPECT_EQ(left->Find("Face")->GetComponent<Widget>()->ratio, 2.0f);
  EXPECT_FALSE(left->Find("Face")->activeSelf());
  EXPECT_NE(left->Find("Sticker"), nullptr);
  EXPECT_FALSE(hand->Find("Right")->activeSelf());
  // "#left/Face" starts at the id given to the instance here and goes on by name into the
  // template's own children.
  EXPECT_EQ(hand->Find("Pointer")->GetComponent<Widget>()->partner.get(), left->Find("Face")->GetComponent<Widget>());
}

TEST_F(SceneFormatTest, TemplateCyclesAreFoundAndNamed) {
  Write("Templates/A", R"({"object": {"name": "A", "children": [{"template": "B"}]}})");
  Write("Templates/B", R"({"object": {"name": "B", "children": [{"template": "A"}]}})");
  EXPECT_EQ(engine().resources().Instantiate("A"), nullptr);
  // Each file is valid by itself and the loop shows only while following them, so the message
  // spells out the whole chain.
  EXPECT_TRUE(log.Contains("template cycle: A -> B -> A"));
}

TEST_F(SceneFormatTest, EventCallsReachMethodsAndObjects) {
  Write("Templates/Panel", R"({"object": {"name": "Panel", "id": "panel", "components": [
      {"component": "TestWidget", "fired": [
        {"target": "#counter", "component": "TestWidget", "method": "Add", "argument": 5},
        {"target": "#panel/Lamp", "component": "GameObject", "method": "SetActive", "argument": false}]}],
    "children": [{"name": "Counter", "id": "counter", "components": [{"component": "TestWidget"}]},
                 {"name": "Lamp"}]}})");
  GameObject* panel = engine().resources().Instantiate("Panel");
  ASSERT_NE(panel, nullptr);
  // The calls listed in the file run on Invoke. The first adds 5 to a count of 0 on another
  // object. The second names "GameObject" as its component, which calls the method on the target
  // object itself.
  panel->GetComponent<Widget>()->Fire();
  EXPECT_EQ(panel->Find("Counter")->GetComponent<Widget>()->count, 5);
  EXPECT_FALSE(panel->Find("Lamp")->activeSelf());
}

TEST_F(SceneFormatTest, ScenesLoadAdditivelyAndABrokenSceneLeavesTheOthersAlone) {
  Write("Scenes/Field", R"({"objects": [
      {"name": "Tree", "position": [1, 2], "scale": [2, 2], "rotation": 90,
       "components": [{"component": "TestWidget", "label": "oak"}]},
      {"name": "Rock", "active": false}]})");
  Write("Scenes/Ruin", R"({"objects": [{"name": "Wall"}, {"name": "Gate", "components": [{"component": "Nope"}]}]})");
  // Additive loading keeps what is already open, so Field has to survive the failed loads that
  // follow.
  engine::Scene* field = engine().scenes().Load("Field", engine::LoadSceneMode::Additive);
  ASSERT_NE(field, nullptr);
  ASSERT_EQ(field->rootCount(), 2u);
  GameObject* tree = field->GetRoot(0);
  // Two numbers are enough for a flat layout: a missing z becomes 0 for the position but 1 for the
  // scale.
  EXPECT_EQ(tree->localPosition(), (engine::Vec3{1, 2, 0}));
  EXPECT_EQ(tree->localScale(), (engine::Vec3{2, 2, 1}));
  EXPECT_EQ(tree->localRotation(), 90.0f);
  EXPECT_EQ(tree->GetComponent<Widget>()->label, "oak");
  EXPECT_FALSE(field->GetRoot(1)->activeSelf());

  EXPECT_EQ(engine().scenes().Load("Ruin", engine::LoadSceneMode::Additive), nullptr);
  EXPECT_TRUE(log.Contains("Scenes/Ruin.json: object \"Gate\": unknown component type \"Nope\""));
  EXPECT_EQ(engine().scenes().GetByName("Ruin"), nullptr);
  ASSERT_EQ(engine().scenes().GetByName("Field"), field);
  EXPECT_EQ(field->rootCount(), 2u);
  // Wall is faultless and comes before the broken Gate, yet it must not remain: a scene loads
  // whole or not at all.
  EXPECT_EQ(engine().Find("Wall"), nullptr);

  EXPECT_EQ(engine().scenes().Load("Nowhere", engine::LoadSceneMode::Additive), nullptr);
  EXPECT_TRUE(log.Contains("No file Scenes/Nowhere.json"));
}

TEST_F(SceneFormatTest, ASingleLoadOfAnUnreadableSceneKeepsTheOpenScenes) {
  Write("Scenes/Field", R"({"objects": [{"name": "Tree"}]})");
  Write("Scenes/Torn", R"({"objects": [{"name": "Wall"},)");
  Write("Scenes/Flat", R"({"object": {"name": "Wall"}})");
  // Without a mode, Load replaces the open scenes, so a bad file has to be noticed before Field is
  // closed.
  engine::Scene* field = engine().scenes().Load("Field");
  ASSERT_NE(field, nullptr);
  for (const char* name : {"Torn", "Flat", "Nowhere"}) {
    EXPECT_EQ(engine().scenes().Load(name), nullptr) << name;
    // The same pointer shows that Field stayed open and wasn't closed and loaded again.
    EXPECT_EQ(engine().scenes().GetByName("Field"), field) << name;
    EXPECT_NE(engine().Find("Tree"), nullptr) << name;
  }
  EXPECT_TRUE(log.Contains("Scenes/Torn.json: not valid JSON"));
  EXPECT_TRUE(log.Contains("Scenes/Flat.json: a scene file needs an \"objects\" array"));
}

TEST_F(SceneFormatTest, RegisteredFactoriesStillWinOverFiles) {
  Write("Templates/UI/Card", kCard);
  // The file of the same name exists already, so only precedence decides; the name "Coded" tells
  // which of the two built the object.
  engine().resources().RegisterTemplate("UI/Card",
                                        [](GameObject* parent) { return GameObject::Create("Coded", parent); });
  GameObject* made = engine().resources().Instantiate("UI/Card");
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->name(), "Coded");
  EXPECT_FALSE(engine().resources().HasTemplate("UI/Nothing"));
  EXPECT_TRUE(engine().resources().HasTemplate("UI/Card"));
}

TEST_F(SceneFormatTest, ADeferredInstanceBuildsOnlyWhenItsOwnerAsksAndAsAnEagerOneWould) {
  Write("Templates/UI/Card", kCard);
  // Later and Now differ only in their names and in "deferred", so the instance built on demand
  // can be held against the one built with the scene.
  Write("Scenes/Table", R"({"objects": [{"name": "Table", "children": [
      {"name": "Shelf", "children": [
        {"template": "UI/Card", "name": "Later", "deferred": true, "active": false,
         "overrides": [{"component": "TestWidget", "label": "later"}]},
        {"template": "UI/Card", "name": "Now", "deferred": false, "active": false,
         "overrides": [{"component": "TestWidget", "label": "later"}]}]}]},
      {"name": "Elsewhere"}]})");
  ASSERT_NE(engine().scenes().Load("Table", engine::LoadSceneMode::Additive), nullptr);
  GameObject* table = engine().Find("Table");
  GameObject* shelf = table->Find("Shelf");
  // Only Now exists so far; the deferred instance isn't even there as an empty object.
  ASSERT_EQ(shelf->childCount(), 1u);
  EXPECT_EQ(shelf->Find("Later"), nullptr);
  // Only the owner of the parent or an ancestor takes it, once.
  EXPECT_TRUE(engine().scenes().TakeDeferred(*engine().Find("Elsewhere")).empty());
  // Table is the grandparent of the deferred object, which is enough to take it. The entries move
  // to the caller, so a second call finds none.
  std::vector<engine::DeferredObject> deferred = engine().scenes().TakeDeferred(*table);
  ASSERT_EQ(deferred.size(), 1u);
  EXPECT_TRUE(engine().scenes().TakeDeferred(*table).empty());
  EXPECT_EQ(deferred[0].name(), "Later");
  EXPECT_EQ(deferred[0].parent(), shelf);

  GameObject* later = deferred[0].Build();
  ASSERT_NE(later, nullptr);
  EXPECT_EQ(later->parent(), shelf);
  // Building appends, so Later comes after Now although the file lists it first. Code that relies
  // on the order of children has to allow for that.
  EXPECT_EQ(shelf->GetChild(1), later);
  GameObject* now = shelf->Find("Now");
  for (GameObject* built : {later, now}) {
    auto* widget = built->GetComponent<Widget>();
    EXPECT_FALSE(built->activeSelf());
    EXPECT_EQ(widget->label, "later");
    EXPECT_EQ(widget->count, 2);
    EXPECT_EQ(widget->partner.get(), built->Find("Face")->GetComponent<Widget>());
  }
  EXPECT_TRUE(awakened.empty());  // built inactive, as the file asks
  // An entry builds once; another call returns null and adds no second copy.
  EXPECT_EQ(deferred[0].Build(), nullptr);
  EXPECT_EQ(shelf->childCount(), 2u);
}

TEST_F(SceneFormatTest, ADeferredInstanceWhoseParentIsGoneOrWhoseTemplateIsFaultyBuildsNothing) {
  // The scene only finds the file; the fault shows when the object is built.
  Write("Templates/UI/Card", R"({"object": {"name": "Card", "components": [{"component": "Nope"}]}})");
  Write("Scenes/Table", R"({"objects": [{"name": "Table", "children": [
      {"template": "UI/Card", "name": "A", "deferred": true},
      {"template": "UI/Card", "name": "B", "deferred": true}]}]})");
  ASSERT_NE(engine().scenes().Load("Table", engine::LoadSceneMode::Additive), nullptr);
  GameObject* table = engine().Find("Table");
  std::vector<engine::DeferredObject> deferred = engine().scenes().TakeDeferred(*table);
  ASSERT_EQ(deferred.size(), 2u);
  // The load above succeeded because the template file exists. Its unknown component is reported
  // only now, and the half-built object must not stay under the table.
  EXPECT_EQ(deferred[0].Build(), nullptr);
  EXPECT_TRUE(log.Contains("unknown component type \"Nope\""));
  EXPECT_EQ(table->childCount(), 0u);
  // The parent has to be gone before the next Build, and a plain Destroy would keep it until the
  // end of the frame. The entry notices the loss, logs it and returns null.
  engine().DestroyImmediate(table);
  EXPECT_EQ(deferred[1].Build(), nullptr);
  EXPECT_TRUE(log.Contains("\"B\" couldn't be built: its parent is gone"));
}

TEST_F(SceneFormatTest, AMisplacedDeferredObjectFailsItsScene) {
  Write("Templates/UI/Card", kCard);
  struct Case {
    const char* object;
    const char* message;
  };
  // These rules are checked while the scene loads, before anyone asks for the deferred object. A
  // missing template file counts among them, whereas a fault inside the template waits until
  // Build.
  const Case cases[] = {
      {R"({"template": "UI/Card", "name": "Root", "deferred": true})", "a deferred object must be a child"},
      {R"({"name": "P", "children": [{"template": "UI/Card", "deferred": "yes"}]})",
       "\"deferred\" must be true or false"},
      {R"({"name": "P", "children": [{"template": "UI/Card", "deferred": true}]})",
       "a deferred object needs a \"name\""},
      {R"({"name": "P", "children": [{"name": "Plain", "deferred": true}]})",
       "object \"P/Plain\": a deferred object must be a template instance"},
      {R"({"name": "P", "children": [{"template": "UI/Card", "name": "C", "id": "c", "deferred": true}]})",
       "a deferred object cannot have an \"id\""},
      {R"({"name": "P", "children": [{"template": "UI/Nowhere", "name": "C", "deferred": true}]})",
       "No file Templates/UI/Nowhere.json"},
  };
  for (const Case& c : cases) {
    // Each case supplies one object, wrapped here into a complete scene file. All cases share the
    // name Bad, so the format is installed again to drop the text read before.
    Write("Scenes/Bad", std::string(R"({"objects": [)") + c.object + "]}");
    format_ = engine::SceneFormat::Install(engine());
    log.Clear();
    EXPECT_EQ(engine().scenes().Load("Bad", engine::LoadSceneMode::Additive), nullptr) << c.object;
    EXPECT_TRUE(log.Contains(c.message)) << c.object << "\n" << (log.texts().empty() ? "" : log.texts().back());
    // P itself is well formed in the cases that have it, but a fault in its child fails the whole
    // scene, so P must not be left behind.
    EXPECT_EQ(engine().Find("P"), nullptr) << c.object;
  }
}

}  // namespace
