/*
 * Checks the text dump of the entity contexts, its place in a snapshot, and the converters that
 * turn single values into JSON. The tests create entities in the shared contexts, take the dump
 * and split it into sections, each a heading with one JSON object keyed by creation index.
 * References to entities and scene objects appear in a short form instead of being followed. The
 * contexts are shared by the whole process, so they are reset before and after each test of the
 * fixture. The converter tests need neither contexts nor engine and build their values by hand.
 */
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "SnapshotTestFixture.h"
#include "devtools/snapshot/ContextsSnapshot.h"
#include "devtools/snapshot/SnapshotConverters.h"
#include "ecs/Contexts.h"
#include "framework/script/RandomNumberVelkScriptFunction.h"
#include "framework/script/VelkScript.h"
#include "framework/utils/Json.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/InputContext.h"
#include "generated/InputEntity.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/core/config/config.ecs.h"
#include "generated/core/input/input.ecs.h"
#include "generated/game/combat/combat/combat.ecs.h"
#include "generated/game/map/chapters/chapters.ecs.h"
#include "platform/engine/GameObject.h"

namespace testing_support {
namespace {

// Adds clean contexts to the snapshot fixture. The base sets up first and is torn down last, so
// both resets happen while it is in place.
class ContextsSnapshotTest : public SnapshotTest {
 protected:
  void SetUp() override {
    SnapshotTest::SetUp();
    Contexts::sharedInstance().Reset();
  }
  void TearDown() override {
    Contexts::sharedInstance().Reset();
    SnapshotTest::TearDown();
  }

  // The sections of the text, each its heading and its parsed object.
  static std::vector<std::pair<std::string, Json>> Sections(const std::string& text) {
    // Walks the text from one section to the next. The loop ends when the closing line of the last
    // section is also the end of the text; anything left over that has no heading or closing line
    // throws.
    std::vector<std::pair<std::string, Json>> sections;
    const std::string end = "\n\n--------\n\n";
    size_t at = 0;
    while (at < text.size()) {
      const size_t heading = text.find(" Data: \n", at);
      const size_t close = text.find(end, heading);
      if (heading == std::string::npos || close == std::string::npos) throw std::runtime_error("bad section");
      // The heading mark " Data: \n" is 8 characters long, so the JSON starts at heading + 8 and
      // its length is what remains up to the closing line.
      sections.emplace_back(text.substr(at, heading - at), Json::parse(text.substr(heading + 8, close - heading - 8)));
      at = close + end.size();
    }
    return sections;
  }
};

TEST_F(ContextsSnapshotTest, SectionsComeInOrderWithReferencesWrittenShort) {
  Contexts& contexts = Contexts::sharedInstance();
  GameEntity* target = contexts.game().CreateEntity();
  target->AddUniqueId("hero");
  GameEntity* hunter = contexts.game().CreateEntity();
  // The component holds both a handle and the target's index at this moment; the index is what the
  // dump can still show once the target is gone.
  hunter->AddTarget(entities::EntityHandle<GameEntity>(target), target->creationIndex());
  engine::GameObject* scene = engine::GameObject::Create("Chapter 1 scene");
  GameEntity* chapter = contexts.game().CreateEntity();
  chapter->AddChapterScene(engine::Ref<engine::GameObject>(scene));
  MetaEntity* gold = contexts.meta().CreateEntity();
  gold->AddUniqueId("gold");
  InputEntity* touch = contexts.input().CreateEntity();
  touch->AddInputData(engine::Vec2{1, 2}, engine::Vec2{3, 4});

  ContextsSnapshot snapshot;
  const auto sections = Sections(snapshot.Text());
  // Quest is listed although no entity was created in it.
  ASSERT_EQ(sections.size(), 4u);
  EXPECT_EQ(sections[0].first, "Game");
  EXPECT_EQ(sections[1].first, "Meta");
  EXPECT_EQ(sections[2].first, "Input");
  EXPECT_EQ(sections[3].first, "Quest");

  const Json& game = sections[0].second;
  const std::string hunterKey = std::to_string(hunter->creationIndex());
  ASSERT_TRUE(game.contains(hunterKey)) << game.dump();
  // The target appears as its index alone. Its own components are found under its own key, checked
  // next.
  EXPECT_EQ(game[hunterKey]["Target"]["entity"], (Json{{"index", target->creationIndex()}}));
  EXPECT_EQ(game[std::to_string(target->creationIndex())], (Json{{"UniqueId", {{"id", "hero"}}}}));
  EXPECT_EQ(game[std::to_string(chapter->creationIndex())]["ChapterScene"]["view"],
            (Json{{"value", "Chapter 1 scene"}}));
  EXPECT_EQ(sections[1].second[std::to_string(gold->creationIndex())]["UniqueId"]["id"], "gold");
  EXPECT_EQ(sections[2].second[std::to_string(touch->creationIndex())]["InputData"],
            (Json{{"lastScreenPosition", {{"x", 1.0}, {"y", 2.0}}}, {"screenPosition", {{"x", 3.0}, {"y", 4.0}}}}));
  // A context without entities is written as an empty object, not left out.
  EXPECT_EQ(sections[3].second, Json::object());

  // A reference whose object is gone is null, and a destroyed target keeps
  // the index it had.
  engine().DestroyImmediate(scene);
  // The scene object was destroyed just before, while the chapter entity still holds its
  // reference. Destroying the target leaves the hunter and its component in place.
  target->Destroy();
  const Json after = Sections(snapshot.Text())[0].second;
  EXPECT_EQ(after[std::to_string(chapter->creationIndex())]["ChapterScene"]["view"], nullptr);
  // Compared with the number stored in the hunter's component, since the target itself should not
  // be asked any more.
  EXPECT_EQ(after[hunterKey]["Target"]["entity"]["index"], hunter->target().creationIndex);
}

TEST_F(ContextsSnapshotTest, ScriptCallsShowTheTextTheyWereParsedFrom) {
  // The function has to be known by name before ParseFunctions meets it in the text.
  VelkScript::AddFunction<RandomNumberVelkScriptFunction>("RandomNumber");
  // One call inside another, with blanks after the colons; the plain one has none. The spacing
  // must come back as it was written.
  const std::string nested = R"(#RandomNumber("min": 1, "max": #RandomNumber("min": 2, "max": 3)))";
  const std::string plain = R"(#RandomNumber("min":0,"max":1))";
  GameEntity* task = Contexts::sharedInstance().game().CreateEntity();
  task->AddChapterTask("bridge", "gold", 5, {}, VelkScript::ParseFunctions(nested + " and " + plain), {}, {});

  ContextsSnapshot snapshot;
  const Json game = Sections(snapshot.Text())[0].second;
  // Two entries, not three: the inner call stays part of the outer one's text, and the " and "
  // between the calls is dropped. Two strings in braces make a JSON array here, not a key with its
  // value.
  EXPECT_EQ(game[std::to_string(task->creationIndex())]["ChapterTask"]["rewardFunctions"], (Json{nested, plain}));
}

TEST_F(ContextsSnapshotTest, TheSnapshotHoldsTheDumpAsItsPart) {
  Contexts::sharedInstance().meta().CreateEntity()->AddUniqueId("gold");
  auto snapshot = std::make_shared<ContextsSnapshot>();
  Tool().AddSnapshot(snapshot);
  const SnapshotParts parts = DecodeSnapshot(TakeAndWait());
  ASSERT_EQ(parts.size(), 1u);
  EXPECT_EQ(parts[0].first, "Contexts.txt");
  // Nothing changes in the contexts after the snapshot is taken, so a second call to Text must
  // give the same dump.
  EXPECT_EQ(parts[0].second, snapshot->Text());
}

TEST(SnapshotConverters, WriteTheirFormsAndRefuseToRead) {
  const EntityConverter entities;
  const SceneObjectConverter objects;
  const QuaternionConverter rotations;
  DumpValue entity;
  entity.index = 7;
  EXPECT_EQ(entities.Write(entity), (Json{{"index", 7}}));
  DumpValue rotation;
  rotation.kind = DumpKind::Rotation;
  // 0.5 and 0.75 are exact as float and as double, so the comparison needs no tolerance. The
  // fields y and z are not set and are written as 0.
  rotation.x = 0.5f;
  rotation.w = 0.75f;
  EXPECT_EQ(rotations.Write(rotation), (Json{{"x", 0.5}, {"y", 0.0}, {"z", 0.0}, {"w", 0.75}}));
  DumpValue unknown;
  unknown.kind = DumpKind::Object;
  // The address is that of the entity value above, not of an object of the named type; the result
  // comes from the type name alone.
  unknown.address = &entity;
  unknown.typeName = "SomethingElse";
  EXPECT_EQ(objects.Write(unknown), (Json{{"value", "SomethingElse"}}));

  const std::vector<const DumpConverter*> all = {&entities, &objects, &rotations};
  // The converters only write. Each says so through CanRead, and a call to Read throws a
  // logic_error with one shared message.
  for (const DumpConverter* converter : all) {
    EXPECT_FALSE(converter->CanRead());
    try {
      converter->Read(Json::object());
      ADD_FAILURE() << "a converter read";
    } catch (const std::logic_error& e) {
      EXPECT_STREQ(e.what(), "Unnecessary because CanRead is false. The type will skip the converter.");
    }
  }
  // Each converter takes its own kind of value; an entity is not handled as a plain object.
  EXPECT_TRUE(entities.CanConvert(DumpKind::Entity));
  EXPECT_FALSE(entities.CanConvert(DumpKind::Object));
  EXPECT_TRUE(objects.CanConvert(DumpKind::Object));
  EXPECT_TRUE(rotations.CanConvert(DumpKind::Rotation));
}

TEST(SnapshotConverters, ColoursAndMissingValues) {
  // The channels are written as whole numbers from 0 to 255, not as fractions.
  EXPECT_EQ(DumpColor(engine::Color{255, 128, 0, 64}), (Json{{"r", 255}, {"g", 128}, {"b", 0}, {"a", 64}}));
  // An empty dump gives JSON null for any index, negative ones included.
  const ComponentDump none;
  EXPECT_EQ(none.Entity(3), nullptr);  // no converter takes it
  EXPECT_EQ(none.Entity(-1), nullptr);
  // A missing function or cron value is also written as JSON null, so the caller needs no check of
  // its own.
  EXPECT_EQ(DumpFunction(nullptr), nullptr);
  EXPECT_EQ(DumpCron(nullptr), nullptr);
}

}  // namespace
}  // namespace testing_support
