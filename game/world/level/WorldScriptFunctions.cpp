/*
 * Supplies the script functions a world's configuration uses for its board, orders, materials,
 * currency and level. Board and order functions return a row, either built from their own fields
 * or picked by level from a configuration. Material functions draw one id and, when given call
 * data, also fill its return data with the unlocked state of each kind considered. Where a level
 * is itself a changing script value, WorldLevelListener keeps a meta entity from EnterWorld to
 * ExitWorld that is triggered by its changes.
 */
#include "game/world/level/WorldScriptFunctions.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/config/ConfigManager.h"
#include "ecs/Contexts.h"
#include "ecs/indices/TagEntityIndex.h"
#include "framework/script/FunctionData.h"
#include "framework/script/ScriptFields.h"
#include "framework/utils/Dbg.h"
#include "framework/utils/DictionaryExtensions.h"
#include "framework/utils/RandomUtils.h"
#include "game/world/level/WorldExtensions.h"
#include "generated/ConfigContext.h"
#include "generated/ConfigEntity.h"
#include "generated/GameContext.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/core/config/config.ecs.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/game/island/board/board.ecs.h"
#include "generated/game/island/plants/plants.ecs.h"
#include "generated/game/world/level/level.ecs.h"
#include "generated/game/world/orders/orders.ecs.h"
#include "generated/game/world/triggers/triggers.ecs.h"

using MaterialList = OrderedMap<std::string, bool>;
using UnlockLevels = OrderedMap<std::string, int32_t>;

void WorldLevelListener::Enter(const VelkScriptProperty<int32_t>& level, Kind kind) {
  // Entering again replaces the earlier entity instead of leaving it behind.
  Exit();
  if (!level.IsFunction()) return;
  const auto* dynamic = dynamic_cast<const VelkScriptDynamicValue*>(level.GetFunction().get());
  // A constant level, or a function that cannot report changes, gets no entity, so Get() returns
  // null afterwards.
  if (dynamic == nullptr) return;
  MetaEntity* entity = Contexts::sharedInstance().meta().CreateEntity();
  listener = entities::EntityHandle<MetaEntity>(entity);
  if (kind == Kind::Board) {
    entity->isBoardChange(true);
  } else {
    entity->isMaterialChange(true);
  }
  dynamic->AddListener(*entity);
  // Set last, when the entity already has its kind flag and the component that fires it.
  entity->isEventTrigger(true);
}

MetaEntity* WorldLevelListener::Get() const { return listener.Get(); }

void WorldLevelListener::Exit() {
  // The entity may have been destroyed elsewhere, so it is reached through the handle and tested
  // first.
  if (MetaEntity* entity = listener.Get()) entity->Destroy();
  listener.Reset();
}

namespace {

// Rows count from 1; a level past the last row takes the last, one below 1
// the first.
template <class Row>
const Row& RowAt(const std::vector<Row>& rows, int32_t level, const std::string& what) {
  // Must come before the clamp, whose upper bound may not lie below its lower one.
  if (rows.empty()) throw std::out_of_range(what + " has no levels");
  const int32_t n = static_cast<int32_t>(rows.size());
  // With five rows, level 7 becomes 5 and reads index 4, while level 0 becomes 1 and reads index
  // 0.
  return rows[static_cast<size_t>(std::clamp(level, 1, n) - 1)];
}

// Null, with the error logged, for an id without a plant configuration.
const PlantConfigComponent* PlantConfigOf(const std::string& id, const char* function) {
  ConfigEntity* config = nullptr;
  // A known id whose entity has no plant component fails as well and ends in the logged error.
  if (ConfigManager::TryGetConfig(id, config) && config->hasPlantConfig()) return &config->plantConfig();
  Dbg::LogError(std::string(function) + ": no plant configuration " + id + "; left out");
  return nullptr;
}

// The spawn effect for the spawner. An empty one is left out: the spawner
// would show a flying text without a template.
void SetVfx(FunctionData& data, const std::string& effect) {
  if (!effect.empty()) data.returnData.Set(WorldReturnData::kVfx, effect);
}

// A kind's weight, kept where the kind was first listed (a repeat takes the
// later weight); the list keeps its room, so a spawn allocates nothing here.
void SetWeight(std::vector<std::pair<const std::string*, float>>& weights, const std::string& id, float weight) {
  // A linear search by the id's text, not by its address, so two strings with the same content
  // count as one kind.
  for (auto& [kind, value] : weights) {
    if (*kind == id) {
      value = weight;
      return;
    }
  }
  // Only the address of the id is kept, so the string must outlive the draw; callers pass ids held
  // by the configuration or by the script itself.
  weights.emplace_back(&id, weight);
}

// A kind drawn by weight, in the listed order; "" when none is unlocked.
ScriptValue PickWeighted(const std::vector<std::pair<const std::string*, float>>& weights) {
  const std::string* picked = DictionaryExtensions::GetWeightedRandom(weights);
  // The id is copied into the result, which therefore does not depend on the pointers in the list.
  return ScriptValue(picked != nullptr ? *picked : std::string());
}

}  // namespace

// Evaluates each property anew on every call and returns a fresh row, so nothing is shared between
// callers.
ScriptValue FixedBoardVSF::Execute(FunctionData* data) const {
  auto row = std::make_shared<BoardLevelData>();
  row->size = {sizeX.GetValue(data), sizeY.GetValue(data)};
  row->limit = limit.GetValue(data);
  row->goldenSeedChance = goldenSeedChance.GetValue(data);
  row->cameraSize = cameraSize.GetValue(data);
  return ScriptValue(std::move(row));
}

void FixedBoardVSF::DescribeFields(ScriptFields& fields) {
  fields.Add("sizeX", sizeX)
      .Add("sizeY", sizeY)
      .Add("limit", limit)
      .Add("goldenSeedChance", goldenSeedChance)
      .Add("cameraSize", cameraSize);
}

ScriptValue GetBoardByLevelVSF::Execute(FunctionData* data) const {
  const std::string id = configId.GetValue(data);
  int32_t value = level.GetValue(data);
  int32_t offset = 0;
  // A caller can ask for a neighbouring row: level 4 with a level_offset of 1 reads row 5. RowAt
  // limits the sum afterwards, so an offset past the end gives the last row.
  if (data != nullptr && data->GetArg("level_offset", offset)) value += offset;
  ConfigEntity* config = ConfigManager::GetConfig(id);
  if (config == nullptr || !config->hasBoardConfig()) throw std::out_of_range("GetBoardByLevel: no board " + id);
  // The row is copied out of the configuration, so changes to the result do not reach it.
  return ScriptValue(std::make_shared<BoardLevelData>(RowAt(config->boardConfig().levels, value, "Board " + id)));
}

void GetBoardByLevelVSF::EnterWorld() {
  listener.Enter(level, WorldLevelListener::Kind::Board);
  // There is an entity to log only if the level was a function that reports changes.
  if (MetaEntity* entity = listener.Get()) Dbg::Log("Board listener " + std::to_string(entity->creationIndex()));
}

void GetBoardByLevelVSF::ExitWorld() { listener.Exit(); }

void GetBoardByLevelVSF::DescribeFields(ScriptFields& fields) { fields.Add("configId", configId).Add("level", level); }

// Works like GetBoardByLevel but reads no level_offset, so the row depends on the level property
// alone.
ScriptValue GetOrderByLevelVSF::Execute(FunctionData* data) const {
  const std::string id = configId.GetValue(data);
  const int32_t value = level.GetValue(data);
  ConfigEntity* config = ConfigManager::GetConfig(id);
  if (config == nullptr || !config->hasOrderConfig()) throw std::out_of_range("GetOrderByLevel: no orders " + id);
  return ScriptValue(std::make_shared<OrderLevelData>(RowAt(config->orderConfig().levels, value, "Orders " + id)));
}

void GetOrderByLevelVSF::DescribeFields(ScriptFields& fields) { fields.Add("configId", configId).Add("level", level); }

ScriptValue FixedOrderVSF::Execute(FunctionData* data) const {
  auto row = std::make_shared<OrderLevelData>();
  row->orderMinReq = orderMinReq.GetValue(data);
  row->orderMaxReq = orderMaxReq.GetValue(data);
  row->orderMinType = orderMinType.GetValue(data);
  row->orderMaxType = orderMaxType.GetValue(data);
  row->richTraderChance = richTraderChance.GetValue(data);
  return ScriptValue(std::move(row));
}

void FixedOrderVSF::DescribeFields(ScriptFields& fields) {
  fields.Add("orderMinReq", orderMinReq)
      .Add("orderMaxReq", orderMaxReq)
      .Add("orderMinType", orderMinType)
      .Add("orderMaxType", orderMaxType)
      .Add("richTraderChance", richTraderChance)
      .Add("xpMultiplier", xpMultiplier);
}

ScriptValue FixedMaterialVSF::Execute(FunctionData* data) const {
  // Refused before the draw below, which needs at least one element.
  if (ids.empty()) throw std::out_of_range("FixedMaterial: no ids");
  if (data != nullptr) {
    auto& list = data->GetReturnData<MaterialList>(WorldReturnData::kMaterialList);
    // Level plays no part here, so each id is reported as unlocked.
    for (const std::string& id : ids) list[id] = true;
    SetVfx(*data, vfx.GetValue(data));
  }
  // Drawn from the ids as listed, without regard to the plants' spawn chances.
  return ScriptValue(RandomUtils::RandomElement(ids));
}

void FixedMaterialVSF::DescribeFields(ScriptFields& fields) { fields.Add("ids", ids).Add("vfx", vfx); }

// The board flag is not set for these listeners; a level change here is marked as a material
// change.
void WorldMaterialVSF::EnterWorld() { listener.Enter(level, WorldLevelListener::Kind::Material); }

void WorldMaterialVSF::ExitWorld() { listener.Exit(); }

ScriptValue RandomMaterialByLevelVSF::Execute(FunctionData* data) const {
  const std::string materialTag = tag.GetValue(data);
  const int32_t value = level.GetValue(data);
  // Drops the id pointers of the previous draw before new ones are added.
  buffer.clear();
  MaterialList* list = nullptr;
  if (data != nullptr) {
    list = &data->GetReturnData<MaterialList>(WorldReturnData::kMaterialList);
    SetVfx(*data, vfx.GetValue(data));
  }
  for (ConfigEntity* config :
       ContextsExtensions::GetEntitiesWithTag(Contexts::sharedInstance().config(), materialTag)) {
    // The tag may also sit on entities that are not plants; they are neither drawn nor reported.
    if (!config->hasPlantConfig()) continue;
    // The unlock level itself counts: a plant with unlock level 3 is open at level 3, and one with
    // 5 is reported as false and stays out of the draw.
    const bool unlocked = value >= config->plantConfig().unlockLevel;
    const std::string& id = config->uniqueId().id;
    if (unlocked) SetWeight(buffer, id, config->plantConfig().spawnChance);
    if (list != nullptr) (*list)[id] = unlocked;
  }
  return PickWeighted(buffer);
}

void RandomMaterialByLevelVSF::DescribeFields(ScriptFields& fields) {
  fields.Add("tag", tag).Add("level", level).Add("vfx", vfx);
}

// Here a kind's place in ids decides when it unlocks, not the unlockLevel of its plant
// configuration, which supplies only the weight.
ScriptValue RandomMaterialsVSF::Execute(FunctionData* data) const {
  const int32_t initialLevel = materialLevel.GetValue(data);
  const int32_t value = level.GetValue(data);
  buffer.clear();
  MaterialList* list = nullptr;
  UnlockLevels* unlockLevels = nullptr;
  if (data != nullptr) {
    list = &data->GetReturnData<MaterialList>(WorldReturnData::kMaterialList);
    // The unlock levels are filled only for a caller that has put that entry into the return data
    // beforehand.
    if (data->returnData.Find(WorldReturnData::kUnlockLevels) != nullptr)
      unlockLevels = &data->GetReturnData<UnlockLevels>(WorldReturnData::kUnlockLevels);
    SetVfx(*data, vfx.GetValue(data));
    data->returnData.Set(WorldReturnData::kInitialLevel, initialLevel);
  }
  for (size_t i = 0; i < ids.size(); ++i) {
    const std::string& id = ids[i];
    // Places count from 1: at level 2 the first two of three ids can be drawn, and the third is
    // reported as locked with unlock level 3. An id skipped below still uses up its place, so
    // those after it keep their levels.
    const int32_t position = static_cast<int32_t>(i) + 1;
    const bool unlocked = value >= position;
    const PlantConfigComponent* plant = PlantConfigOf(id, "RandomMaterials");
    // A kind the configuration lost is left out, so no progress is made for it.
    if (plant == nullptr) continue;
    if (unlocked) SetWeight(buffer, id, plant->spawnChance);
    if (list != nullptr) (*list)[id] = unlocked;
    if (unlockLevels != nullptr) (*unlockLevels)[id] = position;
  }
  return PickWeighted(buffer);
}

void RandomMaterialsVSF::DescribeFields(ScriptFields& fields) {
  fields.Add("ids", ids).Add("materialLevel", materialLevel).Add("level", level).Add("vfx", vfx);
}

// Gives the tag from which the current world draws its plants, taken from its spawn script rather
// than from a field of its own.
ScriptValue GetActiveWorldMaterialTagVSF::Execute(FunctionData* data) const {
  Contexts& contexts = Contexts::sharedInstance();
  if (contexts.game().hasWorld()) {
    ConfigEntity* world = WorldExtensions::GetCurrentWorldConfig(contexts.config());
    if (world != nullptr && world->hasWorldConfig()) {
      // Only this kind of script has a tag. For another kind, or for an empty pointer, the cast
      // gives null and the default below applies.
      const auto* script = dynamic_cast<const RandomMaterialByLevelVSF*>(world->worldConfig().spawnPlantFunc.get());
      if (script != nullptr) return ScriptValue(script->tag.GetValue(data));
    }
  }
  return ScriptValue("main");
}

ScriptValue GetWorldCurrencyVSF::Execute(FunctionData*) const {
  return ScriptValue(WorldExtensions::GetWorldCurrency());
}

ScriptValue GetPlayerLevelVSF::Execute(FunctionData*) const {
  MetaContext& meta = Contexts::sharedInstance().meta();
  // Before the player level component exists, the player counts as level 1, which is also the
  // first row for RowAt.
  return ScriptValue(meta.hasPlayerLevel() ? meta.playerLevel().currentLevel : 1);
}

// Adds only the trigger component; the flags on the listening entity are left to the caller, as in
// WorldLevelListener::Enter.
void GetPlayerLevelVSF::AddListener(MetaEntity& listener) const { listener.AddOnPlayerLevelTrigger(-1); }
