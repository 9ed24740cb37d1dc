/*
 * Feeds small JSON texts and files to ConfigManager and checks what ends up in the shared
 * contexts, in the returned entities and in the captured log. A text is an object of records: the
 * outer key becomes the entity's id and the inner keys name its components. The contexts are
 * shared, so the fixture resets them around each test, while loads within one test add to the same
 * entities. The later tests also use the meta context, for the text form of entities and for
 * generated ids.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "core/config/ConfigManager.h"
#include "ecs/Contexts.h"
#include "ecs/indices/TagEntityIndex.h"
#include "framework/utils/Guid.h"
#include "generated/ConfigContext.h"
#include "generated/ConfigMatcher.h"
#include "generated/MetaContext.h"
#include "platform/engine/Engine.h"
#include "support/EngineFixture.h"

namespace {

class ConfigManagerTest : public testing_support::EngineTest {
 protected:
  // The base set-up runs first and the base tear-down last, so both resets happen while the base
  // fixture's set-up is in force.
  void SetUp() override {
    EngineTest::SetUp();
    Contexts::sharedInstance().Reset();
  }
  void TearDown() override {
    Contexts::sharedInstance().Reset();
    EngineTest::TearDown();
  }
  ConfigContext& config() { return Contexts::sharedInstance().config(); }
};

TEST_F(ConfigManagerTest, RecordsOfSeveralFilesAddToOneEntityAndTheFirstComponentStays) {
  auto first = ConfigManager::LoadJsonData(R"({"hero_1": {"Info": {"name": "Hero", "image": "atlas#hero"}},
                                               "hero_2": {"Unknown": {}, "Info": {"name": "Other"}}})");
  ASSERT_TRUE(first);
  ASSERT_EQ(first->size(), 2u);
  // The id hero_1 is known by now, so its record adds to the existing entity. Tag is new and goes
  // in; Info is already there, so the later value is dropped with a log line and the name stays
  // Hero.
  auto second = ConfigManager::LoadJsonData(R"({"hero_1": {"Tag": {"tags": "a,b"}, "Info": {"name": "Again"}}})");
  ASSERT_TRUE(second);
  // The result lists the records of this text, not the whole context: one here, though the context
  // holds two entities.
  ASSERT_EQ(second->size(), 1u);
  ConfigEntity* hero = (*second)[0];
  EXPECT_EQ(hero, (*first)[0]);
  EXPECT_EQ(hero->info().name, "Hero");
  EXPECT_EQ(hero->info().image, "atlas#hero");
  EXPECT_TRUE(hero->hasTag());
  EXPECT_TRUE(log.Contains("Info component is already added to hero_1 data!"));
  // Three records gave two entities, as hero_1 came twice. The component name Unknown did not keep
  // hero_2 from being made.
  EXPECT_EQ(config().count(), 2u);
  EXPECT_FALSE(ConfigManager::LoadJsonData(""));
}

TEST_F(ConfigManagerTest, LookupsLogEmptyAndUnknownIdsAndNeverFail) {
  ConfigManager::LoadJsonData(R"({"gold": {"Info": {}}})");
  EXPECT_NE(ConfigManager::GetConfig("gold"), nullptr);
  EXPECT_EQ(ConfigManager::GetConfig(""), nullptr);
  EXPECT_TRUE(log.Contains("Config id cannot be null"));
  EXPECT_EQ(ConfigManager::GetConfig("x"), nullptr);
  EXPECT_TRUE(log.Contains("Config entry not found x"));
  // Emptied here so that the check for no lines covers just the TryGetConfig and HasConfig calls
  // that follow.
  log.Clear();
  ConfigEntity* found = nullptr;
  EXPECT_FALSE(ConfigManager::TryGetConfig("", found));
  EXPECT_FALSE(ConfigManager::HasConfig("x"));
  EXPECT_TRUE(ConfigManager::HasConfig("gold"));
  EXPECT_TRUE(log.lines().empty());  // the quiet forms log nothing
  EXPECT_EQ(ConfigManager::GetMetaEntity(""), nullptr);
  EXPECT_TRUE(log.Contains("Meta id cannot be null"));
  EXPECT_EQ(ConfigManager::GetConfig(ConfigMatcher::Info()).size(), 1u);
}

TEST_F(ConfigManagerTest, TagsAreTrimmedSplitAndIndexed) {
  auto loaded = ConfigManager::LoadJsonData(R"({"plant": {"Tag": {"tags": "  fruit , tree ,,x "}}})");
  ConfigEntity* plant = (*loaded)[0];
  // The text splits at its commas into four parts and each part is trimmed. The empty part between
  // the two adjacent commas is kept as an empty tag, so the list has four entries, not three.
  EXPECT_EQ(plant->tag().tagList, (std::vector<std::string>{"fruit", "tree", "", "x"}));
  EXPECT_TRUE(TagExtensions::HasTag(*plant, "fruit"));
  EXPECT_FALSE(TagExtensions::HasTag(*plant, "Fruit"));
  // This reference is kept while the tags change below, so the later check shows the index set
  // itself being updated, not the result of a new lookup.
  const auto& fruit = ContextsExtensions::GetEntitiesWithTag(config(), "fruit");
  EXPECT_TRUE(fruit.Contains(plant));
  // A replaced list leaves the sets of the tags it no longer holds.
  plant->ReplaceTag({"tree"});
  EXPECT_FALSE(fruit.Contains(plant));
  EXPECT_TRUE(ContextsExtensions::GetEntitiesWithTag(config(), "tree").Contains(plant));
}

TEST_F(ConfigManagerTest, ABadComponentValueNamesTheRecordAndTheComponent) {
  try {
    ConfigManager::LoadJsonData(R"({"ads": {"AdConfig": {"startDay": "soon"}}})");
    FAIL();
  } catch (const std::invalid_argument& e) {
    // The message puts the record's id and the component's name in front of the field that failed.
    EXPECT_NE(std::string(e.what()).find("Configuration record ads, component AdConfig: startDay"), std::string::npos)
        << e.what();
  }
  // The entity is made before its components are read, so after the throw ads exists without its
  // AdConfig. LoadJsonData does not take back what it has added; the file loader in the next test
  // does.
  ConfigEntity* ads = ConfigManager::GetConfig("ads");
  ASSERT_NE(ads, nullptr);
  EXPECT_FALSE(ads->hasAdConfig());
}

TEST_F(ConfigManagerTest, ADataFileThatDoesNotLoadIsLoggedAndLeftOutWhole) {
  struct Case {
    const char* text;
    const char* error;
  };
  // The first text has a good record ahead of a bad one, so a partial load would leave fresh
  // behind. The second lacks its last brace. The third is valid JSON but an array.
  const Case cases[] = {
      {R"({"fresh": {"Info": {"name": "Fresh"}}, "ads": {"AdConfig": {"startDay": "soon"}}})",
       "component AdConfig: startDay"},
      {R"({"fresh": {"Info": {"name": "Fresh"}})", "parse error"},
      {R"(["fresh"])", "not an object of records"},
  };
  const std::filesystem::path dir = testing_support::MakeTempDir("config_file");
  engine::Resources& resources = engine().resources();
  const std::filesystem::path root = resources.root();
  resources.SetRoot(dir);
  for (const Case& c : cases) {
    // Each case starts with gold alone, so nothing from the case before can answer for fresh or
    // ads, and gold shows that a failed file leaves earlier data untouched.
    Contexts::sharedInstance().Reset();
    log.Clear();
    ASSERT_TRUE(ConfigManager::LoadJsonData(R"({"gold": {"Info": {"name": "Gold"}}})"));
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before the load reads it.
    std::ofstream(dir / "Bad.json") << c.text;
    EXPECT_FALSE(ConfigManager::LoadJsonFile("Bad")) << c.text;
    EXPECT_TRUE(log.Contains("The data file Bad does not load and is left out")) << c.text;
    EXPECT_TRUE(log.Contains(c.error)) << c.text;
    EXPECT_FALSE(ConfigManager::HasConfig("fresh")) << c.text;
    EXPECT_FALSE(ConfigManager::HasConfig("ads")) << c.text;
    ASSERT_TRUE(ConfigManager::HasConfig("gold")) << c.text;
    EXPECT_EQ(ConfigManager::GetConfig("gold")->info().name, "Gold");
  }
  EXPECT_FALSE(ConfigManager::LoadJsonFile("Missing"));
  // The old root goes back before the directory is deleted, so the resources do not point at a
  // removed path.
  resources.SetRoot(root);
  std::filesystem::remove_all(dir);
}

TEST_F(ConfigManagerTest, ANullComponentValueIsSkippedWithoutAnError) {
  auto first = ConfigManager::LoadJsonData(R"({"hero_1": {"Info": {"name": "Hero"}, "Tag": null}})");
  ASSERT_TRUE(first);
  ConfigEntity* hero = (*first)[0];
  EXPECT_EQ(hero->info().name, "Hero");
  EXPECT_FALSE(hero->hasTag());
  // Nor does a null clash with a component an earlier file gave.
  auto second = ConfigManager::LoadJsonData(R"({"hero_1": {"Info": null, "AdConfig": null}})");
  ASSERT_TRUE(second);
  EXPECT_EQ((*second)[0], hero);
  EXPECT_EQ(hero->info().name, "Hero");
  EXPECT_FALSE(hero->hasAdConfig());
  EXPECT_FALSE(log.Contains("already added"));
}

TEST_F(ConfigManagerTest, IdentifiersAndTagsShowInTheEntityText) {
  auto loaded = ConfigManager::LoadJsonData(R"({"plant": {"Tag": {"tags": " fruit, tree "}, "Info": {}}})");
  const std::string text = (*loaded)[0]->ToString();
  EXPECT_NE(text.find("Tags=fruit, tree"), std::string::npos) << text;
  EXPECT_NE(text.find("UniqueId=plant"), std::string::npos) << text;
  EXPECT_NE(text.find("Info"), std::string::npos) << text;  // no text form: its name

  MetaEntity* meta = Contexts::sharedInstance().meta().CreateEntity();
  meta->AddUniqueId("m1");
  meta->AddConfigId("plant");
  // UniqueId was added first but ConfigId is printed first, so the text does not follow the order
  // of adding.
  EXPECT_NE(meta->ToString().find("(ConfigId=plant, UniqueId=m1)"), std::string::npos) << meta->ToString();
}

TEST_F(ConfigManagerTest, UniqueIdsAreNewGuids) {
  MetaEntity* a = Contexts::sharedInstance().meta().CreateEntity();
  MetaEntity* b = Contexts::sharedInstance().meta().CreateEntity();
  ConfigManager::AddUniqueId(*a);
  ConfigManager::AddUniqueId(*b);
  // A guid in text is 32 hex digits and 4 hyphens, 36 characters.
  EXPECT_EQ(a->uniqueId().id.size(), 36u);
  EXPECT_NE(a->uniqueId().id, b->uniqueId().id);
}

TEST_F(ConfigManagerTest, AUniqueIdIsTheNextGuidOfTheSeededStream) {
  // Seeding comes before the first draw: the entity's id must be the first guid of the stream and
  // the NewGuid call at the end the second. Another draw in between would shift the second value.
  engine::Engine::Current().guidGenerator().seed(1);
  MetaEntity* a = Contexts::sharedInstance().meta().CreateEntity();
  ConfigManager::AddUniqueId(*a);
  EXPECT_EQ(a->uniqueId().id, "686f68bb-5fbd-4522-8efa-18235092eb22");
  // The text form draws from the same stream, in the same characters.
  EXPECT_EQ(NewGuid(), "9a45e67a-e7d1-4273-8ec0-357905d86105");
}

}  // namespace
