/*
 * Backs the script functions round the purchase of premium land. UnlockPremiumLandVSF first writes
 * the record to the meta context, then fills the action queue with a camera tour. The queued steps
 * run later and in order, so their callbacks fetch the contexts anew and own the data they use.
 * The purchasable test reads the same record, so it turns false once the unlock has run.
 */
#include "game/island/premium_land/PremiumLandScriptFunctions.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "core/action_queue/ActionQueue.h"
#include "core/action_queue/ActionQueueService.h"
#include "core/action_queue/InputBlockActions.h"
#include "core/action_queue/MoveCameraAction.h"
#include "core/action_queue/WaitActions.h"
#include "core/camera/CameraExtensions.h"
#include "ecs/Contexts.h"
#include "framework/script/FunctionData.h"
#include "framework/script/ScriptFields.h"
#include "framework/services/GameServices.h"
#include "game/island/boosters/BoosterOverlay.h"
#include "game/island/premium_land/CreatePremiumLandSpawnersSystem.h"
#include "game/island/premium_land/PremiumLandExtensions.h"
#include "game/world/level/LevelConstants.h"
#include "game/world/level/LevelRecord.h"
#include "game/world/level/WorldExtensions.h"
#include "generated/ConfigContext.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/MetaContext.h"
#include "generated/core/camera/camera.ecs.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/game/island/board/board.ecs.h"
#include "generated/game/island/premium_land/premium_land.ecs.h"
#include "generated/game/world/hero/hero.ecs.h"
#include "generated/game/world/level/level.ecs.h"
#include "generated/ui/ui.ecs.h"

namespace {

constexpr float kCameraZoom = 5;
constexpr float kCameraSpeed = 10;
constexpr float kCameraMaxSeconds = 0.5f;
constexpr const char* kTourPanels = "PanelBases/Empty";

// The camera visits the spawners corner by corner; each one's turn makes it
// produce at once.
struct TourStop {
  engine::Vec2Int corner;
  const char* spawner;
};
// Runs clockwise from the upper left. The corners are written out here and not read from the
// config, so they have to match the configured corner of each id, or the camera looks at the wrong
// spawner.
constexpr TourStop kTour[] = {{{-1, 1}, "diamond"}, {{1, 1}, "gold"}, {{1, -1}, "golden_key"}, {{-1, -1}, "blueprint"}};

// Wraps a step that is done after one call: the callback's result tells the queue whether to go
// on, and this one is true at once.
std::unique_ptr<AbstractAction> Do(std::function<void()> step) {
  return std::make_unique<CallbackAction>([step = std::move(step)] {
    step();
    return true;
  });
}

std::unique_ptr<AbstractAction> CameraTo(GameContext& game, engine::Vec2Int corner) {
  // The target is worked out when the action is made, not when it runs, so the main board has to
  // exist by the time StartTour queues the tour.
  const engine::Vec3 at = CreatePremiumLandSpawnersSystem::GetSpawnerPosition(game, corner);
  return std::make_unique<MoveCameraAction>(engine::Vec2{at.x, at.y}, kCameraZoom, kCameraSpeed, kCameraMaxSeconds,
                                            Easing_EaseType::QuadOut);
}

void SetTimer(const std::string& spawner) {
  MetaContext& meta = Contexts::sharedInstance().meta();
  if (meta.hasPremiumLand()) meta.premiumLand().spawnData[spawner].timer = UnlockPremiumLandVSF::kTourTimer;
}

}  // namespace

void UnlockPremiumLandVSF::SetRecord(Contexts& contexts) {
  MetaContext& meta = contexts.meta();
  // An existing record wins. Writing over it would reset its date and the saved state of its
  // spawners.
  if (meta.hasPremiumLand()) return;
  OrderedMap<std::string, PremiumLandComponent_SpawnData> spawnData;
  // Without a config the record is still made, with no spawner states: the land counts as owned
  // through the record alone.
  if (contexts.config().hasPremiumLandConfig())
    for (const auto& [id, config] : contexts.config().premiumLandConfig().spawnData)
      spawnData[id] = PremiumLandComponent_SpawnData{};
  meta.SetPremiumLand(PremiumLandExtensions::UtcToday(), std::move(spawnData));
}

std::unique_ptr<AbstractAction> UnlockPremiumLandVSF::CameraBackToHero() {
  // The callback is called until it returns true, but the move may start only once. The flag is
  // shared, so copies of the callback agree on it.
  auto started = std::make_shared<bool>(false);
  return std::make_unique<CallbackAction>([started] {
    GameContext& game = Contexts::sharedInstance().game();
    GameEntity* camera = game.cameraEntity();
    if (!*started) {
      *started = true;
      const GameEntity* hero = game.heroEntity();
      const WorldConfigComponent* world = game.hasWorld() ? WorldExtensions::GetCurrentWorld() : nullptr;
      // With nothing to move or nowhere to go, the step ends at once, so the queue goes on to the
      // steps that unlock the camera and input.
      if (hero == nullptr || !hero->hasPosition() || camera == nullptr || world == nullptr) return true;
      const float zoom = WorldExtensions::GetBoardLevelData(*world, nullptr).cameraSize;
      const engine::Vec3 at = hero->position().value + LevelConstants::kCameraOffset;
      // The hero decides only x and y; the camera keeps its own depth.
      const float z = camera->hasPosition() ? camera->position().value.z : 0;
      CameraExtensions::MoveCamera(game, {at.x, at.y, z}, zoom, kCameraSpeed, kCameraMaxSeconds,
                                   Easing_EaseType::QuadOut);
    }
    // Lasts as long as the camera carries its MoveCamera. A camera that has gone ends the step
    // too, instead of holding up the queue.
    return camera == nullptr || !camera->hasMoveCamera();
  });
}

void UnlockPremiumLandVSF::StartTour(Contexts& contexts, ActionQueue& queue) {
  GameContext& game = contexts.game();
  if (!PremiumLandExtensions::IsMainWorld(game)) return;
  queue.Push(std::make_unique<WaitForSecondsAction>(0.1f));
  // Polled until no popup is open, so the tour does not play behind one.
  queue.Push(std::make_unique<CallbackAction>([] { return !BoosterOverlay::IsPopupOpen(); }));
  // Input, camera and base panels are taken here and given back at the end of the queue. A step
  // added in between must finish, or the player stays without control.
  queue.Push(std::make_unique<BlockInputAction>());
  queue.Push(Do([] { CameraExtensions::LockCamera(Contexts::sharedInstance().game()); }));
  queue.Push(std::make_unique<SetBasePanelsAction>(kTourPanels, true));
  for (const TourStop& stop : kTour) {
    queue.Push(std::make_unique<WaitForSecondsAction>(1.0f));
    queue.Push(CameraTo(game, stop.corner));
    // Queued behind the camera move, so the spawner's timer is raised only after that step. The id
    // is copied into the callback, which outlives this loop.
    queue.Push(Do([spawner = std::string(stop.spawner)] { SetTimer(spawner); }));
  }
  queue.Push(std::make_unique<WaitForSecondsAction>(1.0f));
  queue.Push(CameraBackToHero());
  const WorldConfigComponent* world = WorldExtensions::GetCurrentWorld();
  queue.Push(std::make_unique<SetBasePanelsAction>(world != nullptr ? world->uiPanelBase : std::string(), true));
  queue.Push(Do([] { CameraExtensions::UnlockCamera(Contexts::sharedInstance().game()); }));
  queue.Push(std::make_unique<UnblockInputAction>());
}

ScriptValue UnlockPremiumLandVSF::Execute(FunctionData* data) const {
  // A sandbox call leaves the record and the queue alone. Null data counts as a real call.
  if (data != nullptr && data->isSandbox) return ScriptValue();
  Contexts& contexts = Contexts::sharedInstance();
  SetRecord(contexts);
  // The record is already made, so a missing queue service costs the player only the tour.
  if (ActionQueueService* service = LevelRecord::TryService(&GameServices::ActionQueue))
    StartTour(contexts, service->DefaultQueue());
  return ScriptValue();
}

void UnlockPremiumLandVSF::Enable() { SetRecord(Contexts::sharedInstance()); }

ScriptValue IsPremiumLandPurchasableVSF::Execute(FunctionData*) const {
  Contexts& contexts = Contexts::sharedInstance();
  const MetaContext& meta = contexts.meta();
  const int32_t level = meta.hasPlayerLevel() ? meta.playerLevel().currentLevel : 0;
  const int32_t unlock =
      contexts.config().hasPremiumLandConfig() ? contexts.config().premiumLandConfig().unlockLevel : 0;
  // A missing level or config counts as 0. With an unlock level of 5, level 4 stops here, while
  // level 5 goes on to the ownership test.
  if (level < unlock) return ScriptValue(false);
  return ScriptValue(!meta.hasPremiumLand());
}

ScriptValue ValueVSF::Execute(FunctionData* data) const { return ScriptValue(text.GetValue(data)); }

void ValueVSF::DescribeFields(ScriptFields& fields) { fields.Add("text", text); }
