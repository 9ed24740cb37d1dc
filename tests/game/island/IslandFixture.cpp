/*
 * Builds the island that the board tests run on and clears it away afterwards. Two script
 * functions answer the calls written in kConfig's world entry: one names a plant kind, the other
 * fills a board row. SetUp works on the shared contexts, so it resets them first, then registers
 * the functions, loads the config and creates the entities that tests reach through hero and
 * board.
 */
#include "IslandFixture.h"

#include <cstdint>
#include <string>

#include "core/config/ConfigManager.h"
#include "core/stats/UnitStatExtensions.h"
#include "framework/script/AbstractVelkScriptFunction.h"
#include "framework/script/FunctionData.h"
#include "framework/script/ScriptFields.h"
#include "framework/script/VelkScript.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneFormat.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/EntityLink.h"
#include "screens/SceneTypes.h"

namespace island_test {

// The plant kind named by `id`; with `vfx`, the spawn text's asset too.
class TestPlant final : public AbstractVelkScriptFunction {
 public:
  std::string id;
  std::string vfx;
  ScriptValue Execute(FunctionData* data) const override {
    // data may be null, and the script text in kConfig passes no vfx, so there the kind's id is
    // the whole answer.
    if (data != nullptr && !vfx.empty()) data->returnData.Set("vfx", vfx);
    return ScriptValue(id);
  }

 protected:
  void DescribeFields(ScriptFields& fields) override { fields.Add("id", id).Add("vfx", vfx); }
};

// A board row of the given half size and limit.
class TestBoard final : public AbstractVelkScriptFunction {
 public:
  float sizeX = 0, sizeY = 0;
  int32_t limit = 0;
  ScriptValue Execute(FunctionData*) const override {
    BoardLevelData row;
    row.size = {sizeX, sizeY};
    row.limit = limit;
    return ScriptValue::Make<BoardLevelData>(row);
  }

 protected:
  void DescribeFields(ScriptFields& fields) override {
    fields.Add("sizeX", sizeX).Add("sizeY", sizeY).Add("limit", limit);
  }
};

std::shared_ptr<engine::SceneFormat> InstallTemplates(engine::Engine& engine) {
  auto format = InstallSceneFiles(engine);
  return format;
}

void IslandTest::SetUp() {
  EngineTest::SetUp();
  contexts.Reset();
  VelkScript::AddFunction<TestPlant>("TestPlant");
  VelkScript::AddFunction<TestBoard>("TestBoard");
  ConfigManager::LoadJsonData(kConfig);
  for (const char* id : {"pa_a", "pa_b"}) {
    MetaEntity* kind = meta().CreateEntity();
    kind->AddUniqueId(id);
    kind->isPlant(true);
    kind->AddLevel(1);
  }
  meta().SetPlayerLevel(1);
  hero = meta().CreateEntity();
  hero->AddUnitStats({});
  hero->isHeroStats(true);
  // SetStat writes into the hero's existing stats, so AddUnitStats has to come before it.
  SetStat(HeroStatTypes::SPAWN_TIME, 4);
  SetStat(HeroStatTypes::BOARD_LIMIT, 12);
  game().SetWorld("world");
  board = game().CreateEntity();
  board->AddPosition({0, -1.5f, 0});
  board->AddBoard({2.5f, 2}, 4);
  board->isMainBoard(true);
}

void IslandTest::TearDown() {
  // The contexts are a shared instance, so entities left in them would outlive this test.
  contexts.Reset();
  EngineTest::TearDown();
}

// Changes the base value in place. Listeners for the stats hear of it after the component is
// replaced, as the BoardPanel tests do with ReplaceUnitStats.
void IslandTest::SetStat(const StatAttribute& stat, double value) {
  UnitStatExtensions::SetBaseValue(hero->unitStats(), stat, value);
}

GameEntity* IslandTest::Linked(engine::Vec3 at) {
  GameEntity* e = game().CreateEntity();
  e->AddPosition(at);
  engine::GameObject* o = engine::GameObject::Create("view");
  o->SetPosition(at);
  o->AddComponent<physics::CircleCollider2D>()->radius = 0.1f;
  o->AddComponent<physics::EntityLink>()->Link(e);
  return e;
}

}  // namespace island_test
