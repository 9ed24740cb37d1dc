/*
 * Turns presses and drags into harvesting while the farm event is on. OnDown and OnUpdate pass the
 * finger's screen point to Collect, which converts it to a world point for the static Harvest, and
 * OnUp ends the drag. Harvest marks the ripe plants it finds, credits the warehouse at once and
 * starts a routine that only shows the plants flying there. The finger entity, when there is one,
 * carries the position and the dragging flag that FingerTrailView draws from.
 */
#include "game/island/dovrin_farm/DovrinFarmEventInputSystem.h"

#include <memory>
#include <utility>
#include <vector>

#include "core/config/ConfigManager.h"
#include "core/input/InputExtensions.h"
#include "ecs/Contexts.h"
#include "framework/services/AppServices.h"
#include "framework/services/IMonoService.h"
#include "game/island/plants/PlantExtensions.h"
#include "game/island/warehouse/WarehouseExtensions.h"
#include "game/world/collectibles/CollectibleEffects.h"
#include "generated/ConfigContext.h"
#include "generated/ConfigEntity.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/InputEntity.h"
#include "generated/MetaContext.h"
#include "generated/core/camera/camera.ecs.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/input/input.ecs.h"
#include "generated/game/island/board/board.ecs.h"
#include "generated/game/island/golden_bush/golden_bush.ecs.h"
#include "generated/game/island/plants/plants.ecs.h"
#include "generated/game/world/hero/hero.ecs.h"
#include "ui/flying/BoardFlyingObjectData.h"

namespace {

// Reused by every swipe frame, so harvesting allocates nothing for the pick.
std::vector<GameEntity*>& PickBuffer() {
  // One buffer serves all calls, so Harvest must not be entered again while it is still walking
  // the list.
  static std::vector<GameEntity*> buffer;
  return buffer;
}

void StartCollectAnimation(const std::string& id, engine::Vec3 position, int32_t count) {
  // Without the loop bridge, as in tests that run the system alone, the
  // harvest is whole without its flights.
  IMonoService* mono = AppServices::GetLocator() != nullptr ? AppServices::Mono() : nullptr;
  if (mono != nullptr) mono->AttachRoutine(DovrinFarmEventInputSystem::CollectAnimation(id, position, count));
}

}  // namespace

DovrinFarmEventInputSystem::DovrinFarmEventInputSystem(Contexts& contexts)
    : AbstractInputSystem(contexts), game_(contexts.game()) {
  IdleWithoutEvents();
}

void DovrinFarmEventInputSystem::OnDown(InputEntity& input) {
  if (!game_.isDovrinFarmEvent() || InputExtensions::IsPointOverUI(input.inputData().screenPosition)) return;
  if (game_.hasTapHelper()) game_.ReplaceTapHelper(0);
  SetDragging(true);
  Collect(input);
}

void DovrinFarmEventInputSystem::OnUpdate(InputEntity& input) {
  if (!game_.isDovrinFarmEvent()) return;
  if (!InputExtensions::IsPointOverUI(input.inputData().screenPosition)) {
    // A press that began over the UI starts its drag here, once the finger is off it. The flag is
    // replaced only when it changes, so the finger component is not rewritten for it on every
    // update.
    if (game_.hasFinger() && !game_.finger().dragging) SetDragging(true);
    Collect(input);
  } else if (game_.hasFinger() && game_.finger().dragging) {
    SetDragging(false);
  }
}

void DovrinFarmEventInputSystem::OnUp(InputEntity&) {
  if (game_.isDovrinFarmEvent()) SetDragging(false);
}

void DovrinFarmEventInputSystem::SetDragging(bool dragging) {
  if (game_.hasFinger()) game_.ReplaceFinger(dragging);
}

void DovrinFarmEventInputSystem::Collect(const InputEntity& input) {
  const GameEntity* camera = game_.cameraEntity();
  // Without a camera the screen point cannot be turned into a world point, so nothing is
  // harvested.
  if (camera == nullptr) return;
  const engine::Vec2 screen = input.inputData().screenPosition;
  Harvest(InputExtensions::GetWorldPositionWithOffset(*camera, {screen.x, screen.y, 0}), kHarvestRadius);
}

void DovrinFarmEventInputSystem::Harvest(engine::Vec3 worldPosition, float radius) {
  Contexts& contexts = Contexts::sharedInstance();
  GameContext& game = contexts.game();
  // The finger moves even when no plant is in reach, so the trail follows the whole swipe.
  if (GameEntity* finger = game.fingerEntity()) finger->ReplacePosition(worldPosition);
  std::vector<GameEntity*>& picked = PickBuffer();
  picked.clear();
  // Plants already marked destroyed are left out, so one that is still around on the next update
  // is not paid for twice.
  InputExtensions::GetObjects<GameEntity>(
      worldPosition.xy(), [](const GameEntity& e) { return e.isPlantReadyToCollect() && !e.isDestroyed(); }, radius,
      picked);
  const ConfigContext& configs = contexts.config();
  for (GameEntity* entity : picked) {
    const int32_t merged = entity->hasMergedPlant() ? entity->mergedPlant().amount : 0;
    entity->isMaterialHarvested(true);
    entity->isDestroyed(true);
    MetaEntity* kind = entity->isPlant() && entity->hasConfigId()
                           ? ContextsExtensions::GetEntityWithUniqueId(contexts.meta(), entity->configId().id)
                           : nullptr;
    if (kind != nullptr) {
      const std::string& id = entity->configId().id;
      const int32_t multiplier = entity->isGoldenSeed() && configs.hasGoldenBushConfig()
                                     ? configs.goldenBushConfig().goldenBushResourceMultiplier
                                     : 1;
      // A merged plant counts as itself plus its merged amount: a harvest of 2, a golden
      // multiplier of 3 and a merged amount of 1 give 2 * 3 * (1 + 1) = 12.
      const int32_t amount = PlantExtensions::GetHarvestAmount(*kind) * multiplier * (merged + 1);
      // A plant without a position shows its effects at the finger's point instead.
      const engine::Vec3 at = entity->hasPosition() ? entity->position().value : worldPosition;
      const ConfigEntity* config = ConfigManager::GetConfig(id);
      const std::string vfx =
          config != nullptr && config->hasPlantConfig() ? config->plantConfig().collectVfx : std::string();
      CollectibleEffects::PlayVfx(vfx.empty() ? kLeavesVfx : vfx, at);
      // The whole amount is credited here, before any flight starts, so the stock does not depend
      // on the animation running to its end.
      WarehouseExtensions::AddToWarehouse(contexts.meta(), id, amount);
      StartCollectAnimation(id, at, amount);
    }
    CollectibleEffects::PlayAudio("Veggie-Pickup");
  }
  // Emptied so that the static buffer keeps no pointers to entities that may be gone by the next
  // swipe. Its capacity stays for reuse.
  picked.clear();
}

// The id is taken by value because the routine goes on after its caller has returned, when a
// reference into the plant's component could be dangling.
engine::Routine DovrinFarmEventInputSystem::CollectAnimation(std::string id, engine::Vec3 position, int32_t count) {
  CollectibleEffects::PlayVfx(kLeavesVfx, position);
  GameContext& game = Contexts::sharedInstance().game();
  for (int32_t i = 0; i < count; ++i) {
    auto plant = std::make_shared<PlantFlyingObjectData>(kFlyingPlant);
    plant->objectId = id;
    plant->amount = 1;
    plant->targetId = "Warehouse";
    plant->layer = "UnderPopups";
    // Converted again for each flight, since the camera can move during the waits in between.
    plant->startViewportPosition = CollectibleEffects::ToViewport(game, position);
    plant->onReached = [] { CollectibleEffects::PlayAudio("Barn-Veggie-Fly"); };
    CollectibleEffects::Fly(plant);
    // The wait spaces out the flights: with 12 plants the last leaves about 0.55 seconds after the
    // first.
    co_await engine::WaitForSeconds{kFlightInterval};
  }
}
