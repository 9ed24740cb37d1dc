/*
 * Fills a MetaContext with a small player state, dumps it through MetaDump or WriteMetaDump, and
 * checks the resulting JSON as parsed values and as file bytes. Build supplies the same five
 * entities to each test, with gold made early or late so that creation order can be told apart
 * from dump order. The tests that write files work in a temporary folder named after the process
 * id and remove it as their last step.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "ecs/Contexts.h"
#include "framework/utils/Json.h"
#include "framework/utils/OrderedMap.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/MetaContext.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/config/config.ecs.h"
#include "generated/core/currencies/currencies.ecs.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/game/combat/dungeon_skills/dungeon_skills.ecs.h"
#include "generated/game/events/fortune_wheel/fortune_wheel.ecs.h"
#include "save/StateDump.h"

namespace {

struct NoOpAnyCurrency final : IAnyCurrencyListener {
  void OnAnyCurrency(MetaEntity*, double) override {}
};

// Opened in binary so line ends reach the comparison as they were written. A file that cannot be
// opened reads as an empty string.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

MetaEntity* Currency(MetaContext& meta, const char* id, double amount) {
  MetaEntity* currency = meta.CreateEntity();
  currency->AddUniqueId(id);
  currency->AddCurrency(amount);
  return currency;
}

// One player state; the keyed records may be made in either order.
void Build(MetaContext& meta, bool goldFirst, NoOpAnyCurrency& listener) {
  // The level, gold, energy, the fortune wheel and the listener make five entities. Gold comes
  // before energy or after the wheel, depending on goldFirst.
  meta.SetPlayerLevel(3);
  if (goldFirst) Currency(meta, "gold", 150);
  // 12.25 is exact in a float, so it still equals the 12.25 parsed from the expected JSON.
  Currency(meta, "energy", 20)->AddCurrencyRecharge(12.25f);
  meta.SetFortuneWheel(1, 2, std::nullopt);
  if (!goldFirst) Currency(meta, "gold", 150);
  meta.CreateEntity()->AddAnyCurrencyListener(&listener);
}

TEST(StateDump, EntitiesAreSortedByUniqueIdAndTheRestFollowByContent) {
  Contexts contexts;
  NoOpAnyCurrency listener;
  Build(contexts.meta(), true, listener);
  const Json dump = MetaDump(contexts.meta());
  // Gold was made before energy but follows it here, as "energy" sorts before "gold". The level
  // was set first of all, yet without an id it lands behind the wheel. The listener's entity still
  // takes a place, as an empty object.
  const Json expected = Json::parse(R"([
    {"Currency": {"amount": 20.0}, "CurrencyRecharge": {"current": 12.25}, "UniqueId": {"id": "energy"}},
    {"Currency": {"amount": 150.0}, "UniqueId": {"id": "gold"}},
    {"FortuneWheel": {"freeCounter": 1, "rewardedCounter": 2, "nextResetDate": null}},
    {"PlayerLevel": {"currentLevel": 3}},
    {}
  ])");
  EXPECT_EQ(dump, expected) << dump.dump(2);
}

TEST(StateDump, TheSameStateWritesTheSameBytes) {
  const auto dir = std::filesystem::temp_directory_path() / ("isles-dump-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  NoOpAnyCurrency listener;
  Contexts first, second;
  Build(first.meta(), true, listener);
  Build(second.meta(), false, listener);
  ASSERT_TRUE(WriteMetaDump(first.meta(), dir / "a.json"));
  ASSERT_TRUE(WriteMetaDump(second.meta(), dir / "b.json"));
  const std::string a = ReadFile(dir / "a.json");
  EXPECT_EQ(a, ReadFile(dir / "b.json"));
  // Two empty dumps would also match each other, so the count shows that all five entities were
  // written.
  EXPECT_EQ(Json::parse(a).size(), 5u);
  EXPECT_TRUE(a.ends_with("\n"));

  Contexts empty;
  ASSERT_TRUE(WriteMetaDump(empty.meta(), dir / "empty.json"));
  EXPECT_EQ(ReadFile(dir / "empty.json"), "[]\n");
  // The parent folder does not exist, and the write must report that by returning false.
  EXPECT_FALSE(WriteMetaDump(empty.meta(), dir / "no-such-folder" / "state.json"));
  std::filesystem::remove_all(dir);
}

// A dungeon run's skills follow the player's state, the units by unique id
// with only their skills; a unit without skills, and a game outside a run,
// add nothing.
TEST(StateDump, ARunsHeldSkillsFollowThePlayersStateByUnit) {
  const auto dir = std::filesystem::temp_directory_path() / ("isles-run-dump-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  NoOpAnyCurrency listener;
  Contexts contexts;
  Build(contexts.meta(), true, listener);
  GameContext& game = contexts.game();
  ASSERT_TRUE(WriteMetaDump(contexts.meta(), dir / "home.json", &game));
  EXPECT_EQ(ReadFile(dir / "home.json"), [&] {
    WriteMetaDump(contexts.meta(), dir / "meta.json");
    return ReadFile(dir / "meta.json");
  }()) << "outside a run the dump is the player's state alone";

  // Made before the hero, so creation order alone would put the ally first.
  GameEntity* ally = game.CreateEntity();
  ally->AddUniqueId("zz-ally");
  ally->AddDungeonUnitSkills(OrderedMap<std::string, int32_t>{{"dv_skill_heal", 0}});
  GameEntity* hero = game.CreateEntity();
  hero->AddUniqueId("hero");
  hero->AddPosition({1, 2, 0});
  hero->AddDungeonUnitSkills(OrderedMap<std::string, int32_t>{{"dv_skill_meteor", 1}, {"dv_skill_arrow", 0}});
  game.CreateEntity()->AddUniqueId("enemy");
  ASSERT_TRUE(WriteMetaDump(contexts.meta(), dir / "run.json", &game));
  const Json dump = Json::parse(ReadFile(dir / "run.json"));
  // Five entries from the player's state and two units: the hero at index 5, the ally at 6.
  ASSERT_EQ(dump.size(), 7u);
  EXPECT_EQ(dump[5].size(), 2u) << "the skills and the unit's id alone: " << dump[5].dump();
  EXPECT_EQ(dump[5]["UniqueId"]["id"], "hero");
  // Compared as text, so the order the map was filled in counts: meteor before arrow, which is not
  // alphabetical.
  EXPECT_EQ(dump[5]["DungeonUnitSkills"]["skillMap"].dump(), R"({"dv_skill_meteor":1,"dv_skill_arrow":0})");
  EXPECT_EQ(dump[6]["UniqueId"]["id"], "zz-ally");
  std::filesystem::remove_all(dir);
}

}  // namespace
