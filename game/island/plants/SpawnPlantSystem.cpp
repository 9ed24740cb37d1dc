#include "game/island/plants/SpawnPlantSystem.h"

#include <cmath>
#include <memory>
#include <string>

#include "ecs/Contexts.h"
#include "framework/script/AbstractVelkScriptFunction.h"
#include "framework/script/FunctionData.h"
#include "framework/services/GameServices.h"
#include "framework/utils/CheckedCast.h"
#include "framework/utils/OrderedMap.h"
#include "game/island/board/BoardGameContextExtensions.h"
#include "game/island/growth_speed_booster/GrowthSpeedBoosterExtensions.h"
#include "game/island/plants/PlantExtensions.h"
#include "game/tasks/tutorial/TutorialService.h"
#include "game/world/level/WorldExtensions.h"
#include "game/world/level/WorldScriptFunctions.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/GameMatcher.h"
#include "generated/MetaContext.h"
#include "generated/core/input/input.ecs.h"
#include "generated/game/island/boosters/boosters.ecs.h"
#include "generated/game/island/plants/plants.ecs.h"
#include "generated/game/world/level/level.ecs.h"
#include "platform/engine/Engine.h"
#include "platform/entities/Group.h"
#include "services/engagement/time/ITimeService.h"
#include "ui/flying/FlyingObjectModule.h"
#include "ui/flying/TextFlyingObjectData.h"
#include "ui/system/UIManager.h"

namespace {

// The timer of the developer command that fills the board.
constexpr float kFillTimer = 999999;
constexpr float kPairOffset = 0.25f;

// One record for every spawn script call, cleared before each, so the spawn
// loop allocates none per plant.
FunctionData& SpawnRecord() {
  static FunctionData record;
  return record;
}

// Empties the record before a call. The material list the spawn scripts
// fill is emptied in place and kept, so it keeps its room from spawn to spawn.
void ClearSpawnRecord(FunctionData& record) {
  using MaterialList = OrderedMap<std::string, bool>;
  std::shared_ptr<MaterialList> list;
  if (const ScriptValue* kept = record.returnData.Find(WorldReturnData::kMaterialList))
    list = kept->As<std::shared_ptr<MaterialList>>();
  record.returnData.clear();
  if (!list) return;
  list->clear();
  record.returnData.Set(WorldReturnData::kMaterialList, ScriptValue(std::move(list)));
}

void ReplaceTimer(GameContext& game, float timer) { game.ReplaceSpawnPlantTimer(timer); }

bool IsDoubleSeedOn(const MetaContext& meta) {
  return meta.hasDoubleSeed() && meta.doubleSeed().state == BoosterState::ACTIVE && meta.hasEnabledBoosters() &&
         (static_cast<int32_t>(meta.enabledBoosters().boosters) &
          static_cast<int32_t>(WorldConfigComponent_Booster::DoubleSeed)) != 0;
}

}  // namespace

SpawnPlantSystem::SpawnPlantSystem(Contexts& contexts)
    : SpawnPlantSystem(contexts, GameServices::IsInitialized() ? GameServices::Time() : nullptr,
                       GameServices::IsInitialized() ? GameServices::Tutorial() : nullptr) {}

SpawnPlantSystem::SpawnPlantSystem(Contexts& contexts, ITimeService* time, const TutorialService* tutorial)
    : contexts_(contexts), time_(time), tutorial_(tutorial) {
  SetIdleWhenGroupEmpty(contexts.game().GetGroup(GameMatcher::SpawnPlantTimer()));
}

bool SpawnPlantSystem::IsBoosted() const {
  if (time_ == nullptr) return false;
  double remaining = 0;
  return GrowthSpeedBoosterExtensions::IsGrowthSpeedBoosterActive(contexts_.meta(), time_->UtcNow(), remaining);
}

// With the tutorial off the swipe never ends, so it holds nothing back.
bool SpawnPlantSystem::IsSwipeDone() const {
  return tutorial_ == nullptr || !tutorial_->IsEnabled() || tutorial_->IsFlowCompleted("swipe");
}

void SpawnPlantSystem::ShowSpawnText(bool& shown) const {
  const MetaContext& meta = contexts_.meta();
  if (shown || (meta.hasSeedRain() && meta.seedRain().state == BoosterState::ACTIVE)) return;
  const ScriptValue* vfx = SpawnRecord().returnData.Find("vfx");
  if (vfx == nullptr || vfx->kind() != ScriptValue::Kind::String) return;
  shown = true;
  if (!UIManager::IsInitialized()) return;
  auto* module = UIManager::GetModule<FlyingObjectModule>();
  if (module == nullptr) return;
  auto text = std::make_shared<TextFlyingObjectData>();
  text->text.assign(1, '+');  // a literal here trips a false overlap warning of g++ 12 at -O3
  text->startId = "PlantAmount";
  text->assetPath = vfx->As<std::string>();
  text->layer = "UnderPopups";
  module->CreateFlyingObject(text);
}

void SpawnPlantSystem::Execute() {
  GameContext& game = contexts_.game();
  GameEntity* timerEntity = game.spawnPlantTimerEntity();
  if (timerEntity == nullptr || timerEntity->isDestroyed()) return;
  const float dt = engine::GetTime().deltaTime;
  if (game.hasTapHelper()) game.ReplaceTapHelper(game.tapHelper().timer + dt);

  const int32_t limit = PlantExtensions::GetBoardLimit();
  int32_t count = BoardGameContextExtensions::GetCurrentMaterialAmountInBoard(game);
  double timer = game.spawnPlantTimer().timer;
  if (count >= limit) {
    if (timer > 0) ReplaceTimer(game, 0);
    return;
  }
  timer += dt * (IsBoosted() ? 2.0f : 1.0f);
  ReplaceTimer(game, static_cast<float>(timer));

  const float s = PlantExtensions::GetPlantSpawnTime(false);
  const bool swipeDone = IsSwipeDone();
  const bool doubleSeed = IsDoubleSeedOn(contexts_.meta());
  bool textShown = false;
  // A spawn time of 0 or less would never use the timer up: such a frame
  // makes one attempt per free slot.
  int32_t attempts = s > 0 ? -1 : limit - count;
  // Passes that grow nothing (the last slot held for the swipe, a kind the
  // spawn script names without progress) only use up spawn time; past one
  // per slot the rest go at once, so a long absence costs no more passes
  // than a short one.
  int32_t idle = 0;
  while (count < limit && timer >= s && attempts != 0) {
    if (attempts > 0) --attempts;
    if (s > 0 && idle >= limit) {
      timer = std::fmod(timer, static_cast<double>(s));
      ReplaceTimer(game, static_cast<float>(timer));
      break;
    }
    timer -= s;
    ReplaceTimer(game, static_cast<float>(timer));
    const int32_t before = count;
    if (count + 1 != limit || swipeDone) {
      const engine::Vec2 p = BoardGameContextExtensions::GetRandomMainBoardPosition(game);
      if (count + 2 <= limit && doubleSeed) {
        GeneratePlant({p.x - kPairOffset, p.y, 0}, true);
        GeneratePlant({p.x + kPairOffset, p.y, 0}, true);
      } else {
        GeneratePlant({p.x, p.y, 0}, true);
      }
      ShowSpawnText(textShown);
    }
    count = BoardGameContextExtensions::GetCurrentMaterialAmountInBoard(game);
    if (count <= before) ++idle;
    if (count >= limit && timer > 0) {
      timer = 0;
      ReplaceTimer(game, 0);
    }
  }
}

GameEntity* SpawnPlantSystem::GeneratePlant(engine::Vec3 position, bool merge) {
  GameContext& game = Contexts::sharedInstance().game();
  FunctionData& record = SpawnRecord();
  ClearSpawnRecord(record);
  const WorldConfigComponent* world = WorldExtensions::GetCurrentWorld();
  if (world == nullptr || !world->spawnPlantFunc) return nullptr;
  const std::string id = world->spawnPlantFunc->Execute(&record).As<std::string>();

  GameEntity* plant = BoardGameContextExtensions::CreatePlant(game, id, {position.x, position.y}, merge);
  if (plant == nullptr) return nullptr;
  plant->isNewPlant(true);

  const float s = PlantExtensions::GetPlantSpawnTime(false);
  const float t = game.hasSpawnPlantTimer() ? game.spawnPlantTimer().timer : 0.0f;
  if (s > t) {
    if (game.hasLevelSession()) CountUp(game.levelSession().metrics.plantSpawned);
  } else if (plant->hasPlantProducing()) {
    const PlantProducingComponent& growing = plant->plantProducing();
    plant->ReplacePlantProducing(growing.time, growing.currentTime + (t - s));
  }
  return plant;
}

void SpawnPlantSystem::FillBoard() { Contexts::sharedInstance().game().ReplaceSpawnPlantTimer(kFillTimer); }

void SpawnPlantSystem::ClearBoard() {
  GameContext& game = Contexts::sharedInstance().game();
  for (GameEntity* plant : game.GetGroup(GameMatcher::Plant()).GetEntities<GameEntity>()) plant->isDestroyed(true);
  for (GameEntity* product : game.GetGroup(GameMatcher::CollectibleProduct()).GetEntities<GameEntity>())
    product->isDestroyed(true);
}
