/*
 * Runs a dungeon visit from entry to exit as reactive systems around one per-frame room changer.
 * Entering sets up camera, background and hero and adds a room-changing component; a tapped door
 * adds the same component, and while it exists ChangeDarkestDungeonRoomSystem goes through walking
 * to the door, swapping rooms and walking in, then destroys its entity. Taps on prioritised
 * objects pass a gate that clears the ones not allowed before the object systems act on them.
 * Hero, room and change state live in the game context, currencies and the checkpoint in the meta
 * context.
 */
#include "game/events/darkest_dungeon/DarkestDungeonSystems.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <optional>

#include "core/camera/CameraExtensions.h"
#include "core/config/ConfigManager.h"
#include "core/currencies/CurrencyExtensions.h"
#include "core/move/MoveExtensions.h"
#include "core/tutorial/TutorialEvents.h"
#include "core/vfx/VFXService.h"
#include "core/views/IViewService.h"
#include "core/views/ViewController.h"
#include "ecs/Contexts.h"
#include "framework/script/AbstractVelkScriptFunction.h"
#include "framework/script/FunctionData.h"
#include "framework/script/VelkScript.h"
#include "framework/services/GameServices.h"
#include "framework/utils/Dbg.h"
#include "framework/utils/DictionaryExtensions.h"
#include "game/combat/dungeon_event/DungeonEventExtensions.h"
#include "game/events/darkest_dungeon/DarkestDungeonExtensions.h"
#include "game/events/darkest_dungeon/DarkestDungeonRoomVSF.h"
#include "game/events/darkest_dungeon/DarkestDungeonTorchPopupProperties.h"
#include "game/shop/shop/DiamondPurchase.h"
#include "game/world/level/LevelRecord.h"
#include "game/world/level/LevelUI.h"
#include "generated/ConfigContext.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/GameMatcher.h"
#include "generated/MetaContext.h"
#include "generated/core/camera/camera.ecs.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/gamestates/gamestates.ecs.h"
#include "generated/core/input/input.ecs.h"
#include "generated/core/views/views.ecs.h"
#include "generated/game/combat/combat/combat.ecs.h"
#include "generated/game/combat/npc_behavior/npc_behavior.ecs.h"
#include "generated/game/events/darkest_dungeon/darkest_dungeon.ecs.h"
#include "generated/ui/ui.ecs.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/entities/Group.h"
#include "services/ads/AdsHandlerService.h"
#include "services/ads/analytics/AnalyticsHandlerService.h"
#include "ui/flying/FlyingObjectHelper.h"
#include "ui/overlays/InputBlockerUIModule.h"
#include "ui/popups/GenericPopupProperties.h"
#include "ui/registry/UIViews.h"
#include "ui/system/UIManager.h"
#include "ui/utils/UIHelper.h"

namespace DDX = DarkestDungeonExtensions;
using State = DarkestDungeonRoomChangingComponent_State;
using RewardType = DarkestDungeonExtensions_RewardType;
using Button = GenericPopupProperties::ButtonData;

namespace {

// Share of the path covered per second, so the walk to a door takes 1 / 0.65, about 1.54 seconds,
// whatever the distance.
constexpr float kWalkToDoorRate = 0.65f;
// Seconds into RoomChanging at which the old room is replaced; it has to stay below the 1 second
// after which that state ends, or the hero could walk in before the swap.
constexpr float kRoomSwapAt = 0.45f;
// World units per second, unlike the door walk, so the time to walk in grows with the distance
// from kWalkInFrom to DDX::HeroPosition.
constexpr float kWalkInSpeed = 4;
constexpr engine::Vec3 kWalkInFrom{0, -10, 0};
constexpr float kFireballSeconds = 0.5f;
constexpr const char* kEventGone = "The event has already ended,<br>so setting a checkpoint isn't possible.";

MetaContext& Meta() { return Contexts::sharedInstance().meta(); }

void SetInputBlocked(bool blocked) {
  if (auto* blocker = UIManager::GetModule<InputBlockerUIModule>()) blocker->SetInputBlocked(blocked);
}

// A missing VFX service only costs the effect; callers need not test for it.
void PlayVfx(const std::string& path, engine::Vec3 at) {
  if (VFXService* vfx = LevelRecord::TryService(&GameServices::VFX)) vfx->Play(path, at);
}

AnalyticsHandlerService* Analytics() { return LevelRecord::TryService(&GameServices::AnalyticsHandler); }

// Null when there is no room, when its type index has no entry or when that entry has no function,
// so a caller with a non-null result may take the room component as present.
const DarkestDungeonRoomVSF* RoomFunction(GameContext& game) {
  if (!game.hasDarkestDungeonRoom()) return nullptr;
  const auto* room = DDX::Room(game.darkestDungeonRoom().roomTypeIndex);
  return room != nullptr ? room->roomFunction.get() : nullptr;
}

// Tells the door walk whether to curve around the middle of the room. The enemy is not in the
// list, so a room with only an enemy gets the straight path.
bool RoomHoldsObject(GameContext& game) {
  return game.hasDarkestDungeonChest() || game.hasDarkestDungeonTrader() || game.hasDarkestDungeonCheckpoint() ||
         game.hasDarkestDungeonTorchStatue() || game.hasDarkestDungeonGambler();
}

// Takes the entity out of the tap gate: it no longer holds back objects with a higher priority
// number, and its own later taps are not judged there. Calling it twice does no harm.
void DropPriority(GameEntity& entity) {
  if (entity.hasDarkestDungeonTapPriority()) entity.RemoveDarkestDungeonTapPriority();
}

// Lights the checkpoint and saves the room number with the types behind the current doors. In room
// 7 with door types 2, 5 and 2 the event keeps 7 and {2, 5, 2}, from which a resumed run rebuilds
// the same choice. Without an event the checkpoint is lit but nothing is saved, so the popup
// buttons test for the event first.
void SetCheckpoint(GameEntity& checkpoint) {
  GameContext& game = Contexts::sharedInstance().game();
  checkpoint.ReplaceDarkestDungeonCheckpoint(true);
  MetaEntity* event = Meta().darkestDungeonEventEntity();
  if (event == nullptr) return;
  std::vector<int32_t> doors;
  // Door indices run from 0 without gaps; the first index without a door ends the list, so a gap
  // would cut off the doors after it.
  for (int32_t i = 0;; ++i) {
    const GameEntity* door = ContextsExtensions::GetEntityWithDarkestDungeonDoor(game, i);
    if (door == nullptr) break;
    doors.push_back(door->darkestDungeonDoor().roomIndex);
  }
  const GameEntity* hero = game.darkestDungeonHeroEntity();
  event->ReplaceDarkestDungeonEvent(hero != nullptr ? hero->darkestDungeonHero().roomIndex : 0, doors);
}

void EventGone(const GameEntity& near) {
  FlyingObjectHelper::ShowFlyingTextOnClick(kEventGone, near.hasPosition() ? near.position().value : engine::Vec3{});
}

}  // namespace

// Systems run in the order they are added. Entering comes before the room changer so that the
// changer finds the hero already made, and the tap gate comes before the tapped-object systems
// because they test isTapped again in their filters and thereby skip a tap the gate has cleared.
DarkestDungeonSystems::DarkestDungeonSystems(Contexts& contexts) : Feature("DarkestDungeonSystems") {
  Add(std::make_unique<EnteringDarkestDungeonGameStateSystem>(contexts));
  Add(std::make_unique<ExitedDarkestDungeonGameStateSystem>(contexts));
  Add(std::make_unique<ChangeDarkestDungeonRoomSystem>(contexts));
  Add(std::make_unique<DarkestDungeonTapPrioritySystem>(contexts));
  Add(std::make_unique<TappedDarkestDungeonDoorSystem>(contexts));
  Add(std::make_unique<TappedDarkestDungeonChestSystem>(contexts));
  Add(std::make_unique<TappedDarkestDungeonTorchStatueSystem>(contexts));
  Add(std::make_unique<TappedDarkestDungeonTraderSystem>(contexts));
  Add(std::make_unique<TappedDarkestDungeonCheckpointSystem>(contexts));
  Add(std::make_unique<TappedDarkestDungeonEnemySystem>(contexts));
  Add(std::make_unique<TappedDarkestDungeonGamblerSystem>(contexts));
  Add(std::make_unique<DarkestDungeonFireballSystem>(contexts));
}

// The whole batch is chosen before the first Run, so one Run can spoil the conditions for the
// next. Systems where that matters, such as doors and enemies, test again inside Run.
void DarkestDungeonReactiveSystem::Execute(std::span<GameEntity* const> entities) {
  for (GameEntity* entity : entities) Run(*entity);
}

// ---- entering and leaving ----

EnteringDarkestDungeonGameStateSystem::EnteringDarkestDungeonGameStateSystem(Contexts& contexts)
    : DarkestDungeonReactiveSystem(
          contexts, contexts.game().CreateCollector(GameMatcher::AllOf(GameMatcher::DarkestDungeonGameState(),
                                                                       GameMatcher::OnEnteringGameState()))) {}

bool EnteringDarkestDungeonGameStateSystem::Filter(GameEntity&) { return true; }

void EnteringDarkestDungeonGameStateSystem::Run(GameEntity& state) {
  GameContext& game = contexts_.game();
  // A hero means the dungeon is already set up; a second pass would double the background, the
  // hero and the room change.
  if (game.hasDarkestDungeonHero()) return;
  if (GameEntity* camera = game.cameraEntity()) {
    // The island's bounds would hold the camera off the dungeon.
    if (camera->hasCameraBounds()) camera->RemoveCameraBounds();
    // Only x and y are centred; the camera keeps its depth.
    const float z = camera->hasPosition() ? camera->position().value.z : 0;
    camera->ReplacePosition(engine::Vec3{0, 0, z});
    camera->ReplaceOrtographicSize(8);
  }
  CameraExtensions::LockCamera(game);

  GameEntity* background = game.CreateEntity();
  background->AddPosition(engine::Vec3{});
  background->AddPrefab(DarkestDungeonSystems::kBackgroundPrefab);
  background->isDarkestDungeonBackground(true);
  // The view is made at once because LoadNextRoom needs it to place the first room's floor
  // directly above the background.
  if (IViewService* views = LevelRecord::TryService(&GameServices::View)) views->AddView(*background, game);

  int32_t start = 0;
  std::optional<DarkestDungeonRoomChangingComponent_OverrideData> override;
  if (state.hasLoadDarkestDungeonCheckpoint()) {
    // LoadNextRoom adds 1 before the room appears, so a checkpoint in room 7 starts at 6 and a
    // fresh run starts at 0 to reach room 1.
    start = state.loadDarkestDungeonCheckpoint().room - 1;
    // The override replaces the door's choice for this one load: the room is of the checkpoint
    // type, and the saved doors, if there are any, replace the drawn ones.
    override = DarkestDungeonRoomChangingComponent_OverrideData{DDX::GetRoomIndexById("checkpoint"),
                                                                state.loadDarkestDungeonCheckpoint().checkpointDoors};
  }
  GameEntity* hero = game.CreateEntity();
  hero->AddPosition(engine::Vec3{});
  hero->AddPrefab(DarkestDungeonSystems::kHeroPrefab);
  // A resumed run gets the same starting values as a fresh one apart from the room number; torch
  // and collected rewards are not restored from the checkpoint.
  hero->AddDarkestDungeonHero(start, 1, {}, 3, DarkestDungeonHeroComponent_Data{0, 0});
  // Past the swap point: the first room loads on the next room-change run.
  game.SetDarkestDungeonRoomChanging(false, 0, State::RoomChanging, false, 0.5f, override);

  LevelUI::ShowBasePanels("PanelBases/DarkestDungeon");
  if (AdsHandlerService* ads = LevelRecord::TryService(&GameServices::AdsHandler)) {
    ads->CancelInterstitial();
    ads->UpdateBannerStatus();
  }
  // Reports the room about to be loaded: 1 for a fresh run, the checkpoint's own number for a
  // resumed one.
  if (AnalyticsHandlerService* analytics = Analytics())
    analytics->SendDarkestDungeonEvent("start", std::nullopt, start + 1);
}

ExitedDarkestDungeonGameStateSystem::ExitedDarkestDungeonGameStateSystem(Contexts& contexts)
    : DarkestDungeonReactiveSystem(
          contexts, contexts.game().CreateCollector(GameMatcher::AllOf(GameMatcher::DarkestDungeonGameState(),
                                                                       GameMatcher::OnExitedGameState()))) {}

bool ExitedDarkestDungeonGameStateSystem::Filter(GameEntity&) { return true; }

void ExitedDarkestDungeonGameStateSystem::Run(GameEntity&) {
  GameContext& game = contexts_.game();
  CameraExtensions::UnlockCamera(game);
  // Leaving can happen in any room and at any moment, so each of these may be absent and is tested
  // for null.
  for (GameEntity* entity :
       {game.darkestDungeonHeroEntity(), game.darkestDungeonRoomEntity(), game.darkestDungeonCheckpointEntity(),
        game.darkestDungeonTorchStatueEntity(), game.darkestDungeonTraderEntity(), game.darkestDungeonGamblerEntity(),
        game.darkestDungeonRoomChangingEntity(), game.darkestDungeonEnemyEntity(), game.darkestDungeonChestEntity(),
        game.darkestDungeonBackgroundEntity()})
    if (entity != nullptr) entity->isDestroyed(true);
  // isDestroyed only marks an entity, so the component can still be read here. Leaving in the
  // middle of a room change skips the WalkingToRoom step that normally gives input back, so it is
  // released here, but only if the change had blocked it.
  if (const GameEntity* changing = game.darkestDungeonRoomChangingEntity();
      changing != nullptr && changing->darkestDungeonRoomChanging().inputBlocked)
    SetInputBlocked(false);
  LevelUI::HideAllPopups();
  LevelUI::ShowBasePanels("PanelBases/Empty");
  if (AdsHandlerService* ads = LevelRecord::TryService(&GameServices::AdsHandler)) ads->UpdateBannerStatus();
}

// ---- room change ----

std::vector<int32_t> ChangeDarkestDungeonRoomSystem::GetNextRooms() {
  std::vector<int32_t> doors;
  const DarkestDungeonConfigComponent* config = DDX::Config();
  std::map<int32_t, float> pool;
  if (config != nullptr) {
    for (size_t k = 0; k < config->rooms.size(); ++k) {
      const auto& room = config->rooms[k];
      FunctionData record;
      bool met = true;
      for (const auto& condition : room.conditionFunctions) {
        // Empty condition slots are skipped and the first false one rules the room out; a room
        // without conditions is let in.
        if (condition && !condition->Execute(&record).As<bool>()) {
          Dbg::Log("Condition not met: " + room.name);
          met = false;
          break;
        }
      }
      if (!met) continue;
      pool[static_cast<int32_t>(k)] = room.chance;
      Dbg::Log("Added to pool: " + room.name);
    }
  }
  for (int i = 0; i < 3; ++i) {
    const int32_t drawn = DictionaryExtensions::GetWeightedRandom(pool);
    const auto* room = DDX::Room(drawn);
    // A unique draw removes every entry of the same roomType, not just itself. If indices 1 and 4
    // share a type and 1 is drawn, both go, and the remaining doors cannot offer that type.
    if (room != nullptr && room->isUnique) {
      for (auto it = pool.begin(); it != pool.end();) {
        const auto* other = DDX::Room(it->first);
        if (other != nullptr && other->roomType == room->roomType) {
          Dbg::Log("Removing roomIndex: " + std::to_string(it->first));
          it = pool.erase(it);
        } else {
          ++it;
        }
      }
    }
    doors.push_back(drawn);
  }
  return doors;
}

ChangeDarkestDungeonRoomSystem::ChangeDarkestDungeonRoomSystem(Contexts& contexts) : contexts_(contexts) {
  // Without a room change there is nothing to advance, so the system may rest until the component
  // appears.
  SetIdleWhenGroupEmpty(contexts.game().GetGroup(GameMatcher::DarkestDungeonRoomChanging()));
}

// Swaps the old room for the new one in a fixed order: charge the hero, clear the old room, build
// the new one, then choose its doors. It runs once for each room change, guarded by
// isNextRoomLoaded. Without a hero or a config it returns before changing anything.
void ChangeDarkestDungeonRoomSystem::LoadNextRoom(GameEntity& changing) {
  GameContext& game = contexts_.game();
  GameEntity* hero = game.darkestDungeonHeroEntity();
  const DarkestDungeonConfigComponent* config = DDX::Config();
  if (hero == nullptr || config == nullptr) return;
  DarkestDungeonHeroComponent& run = hero->darkestDungeonHero();
  run.roomIndex += 1;
  // The first room costs torch as well, so with torchPerRoom 0.1 a run that starts at 1 shows 0.9
  // in its first room.
  run.remainingTorch -= config->torchPerRoom;

  if (GameEntity* old = game.darkestDungeonRoomEntity()) {
    // DestroyRoom has to come before the component is removed, since RoomFunction finds the
    // function through the room's type index.
    if (const DarkestDungeonRoomVSF* function = RoomFunction(game)) function->DestroyRoom(*old);
    old->isDestroyed(true);
    // The destroyed flag alone would leave the component in the context; removing it frees the
    // place for the new room, which is created within the same call.
    old->RemoveDarkestDungeonRoom();
  }
  // The group is copied first because clearing the flag takes the door out of the group being
  // walked.
  std::vector<GameEntity*> selected;
  game.GetGroup(GameMatcher::AllOf(GameMatcher::DarkestDungeonDoor(), GameMatcher::DarkestDungeonDoorSelected()))
      .GetEntities(selected);
  for (GameEntity* door : selected) door->isDarkestDungeonDoorSelected(false);

  const DarkestDungeonRoomChangingComponent& change = changing.darkestDungeonRoomChanging();
  int32_t type = 0;
  // An override wins over the door. Otherwise the type comes from the door with the stored index,
  // which is door 0 at the start of a fresh run, and it stays 0 if no such door exists.
  if (change.overrideData) {
    type = change.overrideData->roomIndex;
  } else if (const GameEntity* door = ContextsExtensions::GetEntityWithDarkestDungeonDoor(game, change.doorIndex)) {
    type = door->darkestDungeonDoor().roomIndex;
  }
  GameEntity* room = game.CreateEntity();
  room->AddPosition(engine::Vec3{});
  if (const auto* data = DDX::Room(type)) {
    if (!data->prefab.empty()) room->AddPrefab(data->prefab);
    room->AddDarkestDungeonRoom(type);
    // CreateRoom runs after the type component is set, so the function can already read which room
    // it is filling.
    if (data->roomFunction) data->roomFunction->CreateRoom(*room);
  } else {
    Dbg::LogError("The darkest dungeon has no room type " + std::to_string(type));
    // Even an unknown type gets its component, so the context still has a current room;
    // RoomFunction then gives null for it and the enter and exit hooks are skipped.
    room->AddDarkestDungeonRoom(type);
  }
  if (IViewService* views = LevelRecord::TryService(&GameServices::View); views != nullptr && room->hasPrefab())
    views->AddView(*room, game);
  // The world draws in tree order: the room's floor goes right over the
  // background, under the hero and the room's objects.
  const GameEntity* background = game.darkestDungeonBackgroundEntity();
  if (room->hasView() && room->view().controller && background != nullptr && background->hasView() &&
      background->view().controller) {
    engine::GameObject* floor = room->view().controller->gameObject();
    engine::GameObject* under = background->view().controller->gameObject();
    // Sibling indices compare only under one parent. With the background at index 2 the floor goes
    // to 3, and whatever stood there moves up.
    if (floor->parent() == under->parent()) floor->SetSiblingIndex(under->GetSiblingIndex() + 1);
  }
  // Counts down by one for each loaded room, the first one included, and stops at 0.
  if (run.enemyProtector > 0) run.enemyProtector -= 1;

  // Drawn only now because room conditions may read the hero and the current room: they see the
  // new room number, the reduced torch and the new room type, not those of the room just left.
  std::vector<int32_t> doors = GetNextRooms();
  // Saved doors replace the drawn ones. The checkpoint made with this room is shown as lit, so its
  // filter rejects a second purchase, and it leaves the tap gate so that it does not hold back the
  // doors. An override without doors keeps the drawn set and leaves the checkpoint unlit.
  if (change.overrideData && !change.overrideData->doors.empty()) {
    doors = change.overrideData->doors;
    if (GameEntity* checkpoint = game.darkestDungeonCheckpointEntity()) {
      checkpoint->ReplaceDarkestDungeonCheckpoint(true);
      DropPriority(*checkpoint);
    }
  }
  for (size_t i = 0; i < doors.size(); ++i) {
    // Types beyond the number of existing door entities are dropped without an error.
    GameEntity* door = ContextsExtensions::GetEntityWithDarkestDungeonDoor(game, static_cast<int32_t>(i));
    if (door != nullptr) door->ReplaceDarkestDungeonDoor(static_cast<int32_t>(i), doors[i]);
  }
  // The fields behind run were changed in place, so this call comes after the last of them and
  // passes on the finished values.
  DDX::ReplaceDarkestDungeonHero(*hero);
  // Puts the hero at the start of the walk that WalkingToRoom carries to DDX::HeroPosition.
  hero->ReplacePosition(kWalkInFrom);
}

// Advances the current room change by one frame. The switch handles a single state per call, so a
// state set here takes effect on the next call.
void ChangeDarkestDungeonRoomSystem::Execute() {
  GameContext& game = contexts_.game();
  GameEntity* changing = game.darkestDungeonRoomChangingEntity();
  if (changing == nullptr) return;
  GameEntity* hero = game.darkestDungeonHeroEntity();
  const float dt = engine::Engine::Current().time().deltaTime;
  // A working copy: edits count only once they are written back with Replace, and the copy stays
  // readable after the entity is destroyed at the end.
  DarkestDungeonRoomChangingComponent change = changing->darkestDungeonRoomChanging();
  switch (change.currentState) {
    case State::WalkingToDoor: {
      // The flag is kept in the component so that input is blocked once and whoever ends the
      // change knows whether to release it.
      if (!change.inputBlocked) {
        SetInputBlocked(true);
        change.inputBlocked = true;
      }
      if (GameEntity* room = game.darkestDungeonRoomEntity())
        if (const DarkestDungeonRoomVSF* function = RoomFunction(game)) function->ExitedRoom(*room);
      change.timer += kWalkToDoorRate * dt;
      const float t = std::clamp(change.timer, 0.0f, 1.0f);
      const GameEntity* door = ContextsExtensions::GetEntityWithDarkestDungeonDoor(game, change.doorIndex);
      if (hero != nullptr && door != nullptr && door->hasPosition()) {
        const engine::Vec3 from = DDX::HeroPosition;
        const engine::Vec3 to = door->position().value;
        engine::Vec3 at;
        if (RoomHoldsObject(game)) {
          // Around what stands in the middle of the room.
          const engine::Vec3 c{to.x >= from.x ? 2.0f : -2.0f, 0, 0};
          const float a = (1 - t) * (1 - t), b = 2 * t * (1 - t), d = t * t;
          at = engine::Vec3{a * from.x + b * c.x + d * to.x, a * from.y + b * c.y + d * to.y, 0};
        } else {
          at = engine::Vec3{from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t, from.z + (to.z - from.z) * t};
        }
        hero->ReplacePosition(at);
        hero->isUnitMoving(true);
      }
      if (change.timer >= 1) {
        if (hero != nullptr) hero->isUnitMoving(false);
        // The timer changes meaning here, from a share of the path to seconds, so it has to
        // restart at 0 for the swap to come 0.45 seconds into the next state.
        change.timer = 0;
        change.currentState = State::RoomChanging;
      }
      changing->ReplaceDarkestDungeonRoomChanging(change.inputBlocked, change.doorIndex, change.currentState,
                                                  change.isNextRoomLoaded, change.timer, change.overrideData);
      return;
    }
    case State::RoomChanging: {
      change.timer += dt;
      // Stored before the load because LoadNextRoom reads the change from the entity, not from the
      // local copy.
      changing->ReplaceDarkestDungeonRoomChanging(change.inputBlocked, change.doorIndex, change.currentState,
                                                  change.isNextRoomLoaded, change.timer, change.overrideData);
      // A threshold with a flag instead of an exact moment: at 0.44 a frame of 0.02 gives 0.46 and
      // loads, and later frames find isNextRoomLoaded set. The entry system starts the timer at
      // 0.5, so its room loads on the first run.
      if (change.timer >= kRoomSwapAt && !change.isNextRoomLoaded) {
        LoadNextRoom(*changing);
        change.isNextRoomLoaded = true;
      }
      if (change.timer > 1) change.currentState = State::WalkingToRoom;
      changing->ReplaceDarkestDungeonRoomChanging(change.inputBlocked, change.doorIndex, change.currentState,
                                                  change.isNextRoomLoaded, change.timer, change.overrideData);
      return;
    }
    case State::WalkingToRoom: {
      // A hero that is missing or has no position counts as arrived; otherwise the change would
      // never end and input could stay blocked.
      bool arrived = hero == nullptr || !hero->hasPosition();
      if (!arrived) {
        const engine::Vec3 at = hero->position().value;
        const engine::Vec3 target = DDX::HeroPosition;
        const engine::Vec3 d{target.x - at.x, target.y - at.y, target.z - at.z};
        const float left = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
        const float step = kWalkInSpeed * dt;
        engine::Vec3 next = target;
        // A step that reaches or passes the target lands exactly on it, so the hero cannot
        // overshoot. The lower bound on left keeps the division away from zero.
        if (step < left && left >= 0.00001f)
          next = engine::Vec3{at.x + d.x / left * step, at.y + d.y / left * step, at.z + d.z / left * step};
        hero->ReplacePosition(next);
        hero->isUnitMoving(true);
        const float dx = next.x - target.x, dy = next.y - target.y, dz = next.z - target.z;
        arrived = step >= left || dx * dx + dy * dy + dz * dz < 0.00001f;
      }
      if (!arrived) return;
      // The first room of a run never blocked input, so there is nothing to release for it.
      if (change.inputBlocked) SetInputBlocked(false);
      // Destroyed at once, not just marked, so that taps are allowed again and EnteredRoom already
      // runs without a room change in progress.
      changing->Destroy();
      if (hero != nullptr) hero->isUnitMoving(false);
      if (GameEntity* room = game.darkestDungeonRoomEntity()) {
        if (const DarkestDungeonRoomVSF* function = RoomFunction(game)) function->EnteredRoom(*room);
        if (const auto* data = DDX::Room(room->darkestDungeonRoom().roomTypeIndex))
          TutorialEvents::DarkestDungeonEnteredRoom.SendEvent(DarkestDungeonEnteredRoomTutorialEventData(data->name));
      }
      return;
    }
  }
}

// ---- the tap gate ----

DarkestDungeonTapPrioritySystem::DarkestDungeonTapPrioritySystem(Contexts& contexts)
    : DarkestDungeonReactiveSystem(contexts, contexts.game().CreateCollector(GameMatcher::AllOf(
                                                 GameMatcher::DarkestDungeonTapPriority(), GameMatcher::Tapped()))) {}

// An entity may be tapped when no room change runs and no tappable entity has a lower priority
// number. With an object at 1 and doors at 2, the doors stay closed until the object drops its
// priority or stops being tappable; equal numbers are all allowed.
bool DarkestDungeonTapPrioritySystem::CanTapTo(const GameEntity& entity) {
  if (!entity.hasDarkestDungeonTapPriority()) return false;
  GameContext& game = Contexts::sharedInstance().game();
  if (game.hasDarkestDungeonRoomChanging()) return false;
  int32_t lowest = std::numeric_limits<int32_t>::max();
  for (GameEntity* other :
       game.GetGroup(GameMatcher::AllOf(GameMatcher::DarkestDungeonTapPriority(), GameMatcher::Tappable()))
           .GetEntities<GameEntity>())
    lowest = std::min(lowest, other->darkestDungeonTapPriority().priority);
  return entity.darkestDungeonTapPriority().priority == lowest;
}

bool DarkestDungeonTapPrioritySystem::Filter(GameEntity& entity) {
  return entity.hasDarkestDungeonTapPriority() && entity.isTapped();
}

void DarkestDungeonTapPrioritySystem::Run(GameEntity& entity) {
  // Clearing the flag is the whole refusal: the object systems that follow require isTapped in
  // their filters.
  if (!CanTapTo(entity)) entity.isTapped(false);
}

// ---- doors ----

TappedDarkestDungeonDoorSystem::TappedDarkestDungeonDoorSystem(Contexts& contexts)
    : DarkestDungeonReactiveSystem(contexts, contexts.game().CreateCollector(GameMatcher::AllOf(
                                                 GameMatcher::DarkestDungeonDoor(), GameMatcher::Tapped()))) {}

bool TappedDarkestDungeonDoorSystem::Filter(GameEntity& entity) {
  return !contexts_.game().hasDarkestDungeonRoomChanging() && entity.hasDarkestDungeonDoor() && entity.isTapped();
}

void TappedDarkestDungeonDoorSystem::Run(GameEntity& door) {
  GameContext& game = contexts_.game();
  // Only the first door tapped in a frame counts.
  if (game.hasDarkestDungeonRoomChanging()) return;
  const GameEntity* hero = game.darkestDungeonHeroEntity();
  const DarkestDungeonConfigComponent* config = DDX::Config();
  if (hero == nullptr || config == nullptr) return;
  // The hero needs more torch than the next room costs. At a cost of 0.1, having 0.2 leaves 0.1
  // and the door opens, while 0.1 leaves about 0 and brings the popup; the 0.001 margin absorbs
  // float rounding.
  if (hero->darkestDungeonHero().remainingTorch - config->torchPerRoom <= 0.001f) {
    // Its leave button shows: there is no torch for another room.
    UIViews::Popup::DarkestDungeonTorch.Show(
        [](DarkestDungeonTorchPopupProperties& p) { p.leaveButtonVisible = true; });
    return;
  }
  door.isDarkestDungeonDoorSelected(true);
  // Carries the door's index, not its room type; LoadNextRoom looks the type up later, so the door
  // must keep its type until then.
  game.CreateEntity()->AddDarkestDungeonRoomChanging(false, door.darkestDungeonDoor().index, State::WalkingToDoor,
                                                     false, 0, std::nullopt);
  PlayVfx("Prefabs/VFX/DungeonDoorOpening", door.hasPosition() ? door.position().value : engine::Vec3{});
}

// ---- chests ----

TappedDarkestDungeonChestSystem::TappedDarkestDungeonChestSystem(Contexts& contexts)
    : DarkestDungeonReactiveSystem(contexts, contexts.game().CreateCollector(GameMatcher::AllOf(
                                                 GameMatcher::DarkestDungeonChest(), GameMatcher::Tapped()))) {}

bool TappedDarkestDungeonChestSystem::Filter(GameEntity& entity) {
  return entity.hasDarkestDungeonChest() && entity.isTapped() && !entity.darkestDungeonChest().isCollected;
}

// Gives out the chest's rewards and marks it collected. It is static and reaches the game through
// the shared contexts because popup buttons call it later; the collected test at the top makes a
// second call harmless.
void TappedDarkestDungeonChestSystem::OpenChest(GameEntity& chest) {
  if (!chest.hasDarkestDungeonChest() || chest.darkestDungeonChest().isCollected) return;
  TutorialEvents::DarkestDungeonChestOpened.SendEvent();
  chest.isTappable(false);
  DropPriority(chest);
  // A copy, so the values still hold for the Replace at the end.
  const DarkestDungeonChestComponent data = chest.darkestDungeonChest();
  const int32_t n = data.isDoubleReward ? 2 : 1;
  const std::vector<DDX::RewardPool>& pool = DDX::GetRewardPool(data.poolType);
  // Base seed of this chest; a double reward uses a and a + 1. For a = 4200 the entries kept on
  // the hero carry 4200 and 4201, the same seeds the preview loop below uses, and the two loops
  // have to agree for the shown reward to match the one paid.
  const int32_t a = engine::Engine::Current().random().Range(0, 10000);
  RewardHelper::RewardData rewards;
  // An index outside the pool gives an empty reward list, and the chest still counts as collected.
  if (data.rewardPoolIndex >= 0 && static_cast<size_t>(data.rewardPoolIndex) < pool.size()) {
    const DDX::RewardPool& entry = pool[static_cast<size_t>(data.rewardPoolIndex)];
    GameContext& game = Contexts::sharedInstance().game();
    if (!entry.isInstantReward) {
      if (GameEntity* hero = game.darkestDungeonHeroEntity()) {
        for (int32_t k = 0; k < n; ++k)
          hero->darkestDungeonHero().collectedRewardIndices.push_back({data.rewardPoolIndex, a + k, data.poolType});
        DDX::ReplaceDarkestDungeonHero(*hero);
      }
    }
    for (int32_t i = 0; i < n; ++i) {
      // A pending chest is only previewed here; leaving pays it with these seeds.
      FunctionData record;
      // Instant rewards run for real and are paid here; the others run in sandbox mode, only to
      // fill the reward window.
      record.isSandbox = !entry.isInstantReward;
      record.seed = a + i;
      record.source = DDX::kSource;
      for (const auto& function : entry.rewardFunctions)
        if (function) function->Execute(&record);
      RewardHelper::GetRewardData(&record, rewards);
    }
  }
  DungeonEventExtensions::ShowRewards(rewards, "");
  chest.ReplaceDarkestDungeonChest(data.poolType, data.rewardPoolIndex, data.isDoubleReward, data.diamondCost, true);
}

void TappedDarkestDungeonChestSystem::Run(GameEntity& chest) {
  // Only magical chests ask for payment; the rest open on the tap itself.
  if (chest.darkestDungeonChest().poolType != RewardType::Magical) {
    OpenChest(chest);
    return;
  }
  // Off the gate: closing the popup unpaid lets the player leave or try again.
  DropPriority(chest);
  const double cost = chest.darkestDungeonChest().diamondCost;
  const bool hasKey = CurrencyExtensions::CanAfford(Meta(), DDX::kMagicalKey, 1);
  // The popup outlives this call and the chest may be gone when a button is pressed, so the
  // buttons keep a handle and test what it gives back.
  entities::EntityHandle<GameEntity> handle(&chest);
  UIViews::Popup::Generic.Show([hasKey, cost, handle](GenericPopupProperties& popup) {
    DDX::DressPopup(popup);
    popup.title = DDX::Term("UI/darkest_dungeon/magical_chest_title");
    popup.text = DDX::Term(hasKey ? "UI/darkest_dungeon/magical_chest_desc_key"
                                  : "UI/darkest_dungeon/magical_chest_desc_diamond");
    popup.canClosePopup = true;
    Button button;
    if (hasKey) {
      button.text = "<sprite name=darkest_dungeon_magical_key>1";
      button.color = Button::ButtonColor::Green;
      button.action = [handle] {
        // hasKey dates from when the popup opened; the key may have been spent since, so it is
        // checked again on the press.
        if (!CurrencyExtensions::CanAfford(Meta(), DDX::kMagicalKey, 1)) return;
        CurrencyExtensions::SpendCurrency(Meta(), DDX::kMagicalKey, 1, CurrencyEventData{DDX::kSource, "chest"});
        if (GameEntity* target = handle.Get()) TappedDarkestDungeonChestSystem::OpenChest(*target);
        UIViews::Popup::Generic.Hide();
      };
    } else {
      button.text = UIHelper::FormatCurrency(DDX::kDiamond, cost);
      button.color = Button::ButtonColor::Purple;
      button.action = [handle, cost] {
        // Opening the chest and hiding the popup both sit in the callback, so neither happens
        // until DiamondPurchase calls it.
        DiamondPurchase::Buy({cost, "darkest_dungeon_chest", "Open?", CurrencyEventData{DDX::kSource, "chest"}},
                             [handle] {
                               if (GameEntity* target = handle.Get())
                                 TappedDarkestDungeonChestSystem::OpenChest(*target);
                               UIViews::Popup::Generic.Hide();
                             });
      };
    }
    popup.buttons = std::vector<Button>{button};
  });
}

// ---- torch statue, trader, gambler ----

TappedDarkestDungeonTorchStatueSystem::TappedDarkestDungeonTorchStatueSystem(Contexts& contexts)
    : DarkestDungeonReactiveSystem(contexts, contexts.game().CreateCollector(GameMatcher::AllOf(
                                                 GameMatcher::DarkestDungeonTorchStatue(), GameMatcher::Tapped()))) {}

bool TappedDarkestDungeonTorchStatueSystem::Filter(GameEntity& entity) {
  return entity.hasDarkestDungeonTorchStatue() && entity.isTapped() && !entity.darkestDungeonTorchStatue().isCollected;
}

void TappedDarkestDungeonTorchStatueSystem::Run(GameEntity& statue) {
  statue.isTappable(false);
  // Marked before anything is paid, so the filter rejects further taps and the statue gives its
  // torch once.
  statue.ReplaceDarkestDungeonTorchStatue(true);
  DropPriority(statue);
  CurrencyExtensions::AddCurrency(Meta(), DDX::kTorch, 1);
  // The torch shows as a reward of its own; it is already paid.
  static const auto preview =
      VelkScript::ParseFunction(std::string("#AddCurrency(\"currency\":\"") + DDX::kTorch + "\",\"amount\":1)");
  FunctionData record;
  // Sandbox mode keeps the preview from adding a second torch to the one paid above.
  record.isSandbox = true;
  if (preview) preview->Execute(&record);
  DungeonEventExtensions::ShowRewards(RewardHelper::GetRewardData(&record), "");
}

TappedDarkestDungeonTraderSystem::TappedDarkestDungeonTraderSystem(Contexts& contexts)
    : DarkestDungeonReactiveSystem(contexts, contexts.game().CreateCollector(GameMatcher::AllOf(
                                                 GameMatcher::DarkestDungeonTrader(), GameMatcher::Tapped()))) {}

// There is no collected state here, so the popup can be opened again; the first tap already takes
// the trader off the gate and frees the doors.
bool TappedDarkestDungeonTraderSystem::Filter(GameEntity& entity) {
  return entity.hasDarkestDungeonTrader() && entity.isTapped();
}

void TappedDarkestDungeonTraderSystem::Run(GameEntity& trader) {
  DropPriority(trader);
  UIViews::Popup::DarkestDungeonTrader.Show();
}

TappedDarkestDungeonGamblerSystem::TappedDarkestDungeonGamblerSystem(Contexts& contexts)
    : DarkestDungeonReactiveSystem(contexts, contexts.game().CreateCollector(GameMatcher::AllOf(
                                                 GameMatcher::DarkestDungeonGambler(), GameMatcher::Tapped()))) {}

bool TappedDarkestDungeonGamblerSystem::Filter(GameEntity& entity) {
  return entity.hasDarkestDungeonGambler() && entity.isTapped();
}

void TappedDarkestDungeonGamblerSystem::Run(GameEntity& gambler) {
  DropPriority(gambler);
  UIViews::Popup::DarkestDungeonGambler.Show();
}

// ---- the checkpoint ----

TappedDarkestDungeonCheckpointSystem::TappedDarkestDungeonCheckpointSystem(Contexts& contexts)
    : DarkestDungeonReactiveSystem(contexts, contexts.game().CreateCollector(GameMatcher::AllOf(
                                                 GameMatcher::DarkestDungeonCheckpoint(), GameMatcher::Tapped()))) {}

bool TappedDarkestDungeonCheckpointSystem::Filter(GameEntity& entity) {
  return entity.hasDarkestDungeonCheckpoint() && entity.isTapped() && !entity.darkestDungeonCheckpoint().activated;
}

// Offers to light the checkpoint for one magical key if the player has one, otherwise for
// diamonds. The priority is dropped before the popup opens, so a player who declines can still go
// on through the doors.
void TappedDarkestDungeonCheckpointSystem::Run(GameEntity& checkpoint) {
  DropPriority(checkpoint);
  const bool hasKey = CurrencyExtensions::CanAfford(Meta(), DDX::kMagicalKey, 1);
  const double cost = DDX::GetCheckpointCost();
  entities::EntityHandle<GameEntity> handle(&checkpoint);
  UIViews::Popup::Generic.Show([hasKey, cost, handle](GenericPopupProperties& popup) {
    DDX::DressPopup(popup);
    popup.title = DDX::Term("UI/darkest_dungeon/camp_title");
    popup.text = DDX::Term("UI/darkest_dungeon/camp_desc");
    popup.canClosePopup = true;
    Button button;
    if (hasKey) {
      button.text = "<sprite name=darkest_dungeon_magical_key>1";
      button.color = Button::ButtonColor::Green;
      button.action = [handle] {
        if (!CurrencyExtensions::CanAfford(Meta(), DDX::kMagicalKey, 1)) return;
        GameEntity* target = handle.Get();
        // The event can end while the popup is open. This is checked before the key is spent, so
        // the player keeps the key and sees the message instead.
        if (!Meta().hasDarkestDungeonEvent()) {
          if (target != nullptr) EventGone(*target);
        } else if (target != nullptr) {
          // A key does not count as a bought checkpoint: the diamond price stays.
          CurrencyExtensions::SpendCurrency(Meta(), DDX::kMagicalKey, 1, CurrencyEventData{DDX::kSource, "checkpoint"});
          SetCheckpoint(*target);
        }
        UIViews::Popup::Generic.Hide();
      };
    } else {
      button.text = UIHelper::FormatCurrency(DDX::kDiamond, cost);
      button.color = Button::ButtonColor::Purple;
      button.action = [handle, cost] {
        const DiamondPurchase::Row row{cost, "darkest_dungeon_checkpoint", "Enable?",
                                       CurrencyEventData{DDX::kSource, "checkpoint"}};
        // Without enough diamonds the purchase gets an empty callback, so nothing is lit through
        // it, and the early return leaves this popup open.
        if (!CurrencyExtensions::CanAfford(Meta(), DDX::kDiamond, cost)) {
          DiamondPurchase::Buy(row, [] {});
          return;
        }
        GameEntity* target = handle.Get();
        // Tested before the purchase starts, so no diamonds are asked for once the event is gone.
        if (!Meta().hasDarkestDungeonEvent()) {
          if (target != nullptr) EventGone(*target);
        } else {
          DiamondPurchase::Buy(row, [handle] {
            GameEntity* lit = handle.Get();
            GameEntity* hero = Contexts::sharedInstance().game().darkestDungeonHeroEntity();
            if (lit == nullptr || !Meta().hasDarkestDungeonEvent()) return;
            SetCheckpoint(*lit);
            if (hero != nullptr) {
              // Counts diamond purchases in this run; it starts at 0 with each new hero.
              hero->darkestDungeonHero().data.checkpointAmount += 1;
              DDX::ReplaceDarkestDungeonHero(*hero);
            }
          });
        }
        UIViews::Popup::Generic.Hide();
      };
    }
    popup.buttons = std::vector<Button>{button};
  });
}

// ---- the skeleton and the fireball ----

TappedDarkestDungeonEnemySystem::TappedDarkestDungeonEnemySystem(Contexts& contexts)
    : DarkestDungeonReactiveSystem(contexts, contexts.game().CreateCollector(GameMatcher::AllOf(
                                                 GameMatcher::DarkestDungeonEnemy(), GameMatcher::Tapped()))) {}

bool TappedDarkestDungeonEnemySystem::Filter(GameEntity& entity) {
  return entity.isDarkestDungeonEnemy() && entity.isTapped() &&
         contexts_.game().GetGroup(GameMatcher::DarkestDungeonFireball()).GetEntities().empty();
}

void TappedDarkestDungeonEnemySystem::Run(GameEntity& enemy) {
  GameContext& game = contexts_.game();
  // The filter made the same test for the whole batch. With two enemies tapped in one frame, the
  // first Run creates a fireball and this stops the second from spending another scroll.
  if (!game.GetGroup(GameMatcher::DarkestDungeonFireball()).GetEntities().empty()) return;
  // The spending itself is the test: without a scroll it fails and no fireball is made.
  if (!CurrencyExtensions::SpendCurrency(Meta(), DDX::kFireballScroll, 1, CurrencyEventData{DDX::kSource, "enemy"}))
    return;
  const GameEntity* hero = game.darkestDungeonHeroEntity();
  const engine::Vec3 from = hero != nullptr && hero->hasPosition() ? hero->position().value : DDX::HeroPosition;
  GameEntity* fireball = game.CreateEntity();
  fireball->isDarkestDungeonFireball(true);
  fireball->AddPosition(engine::Vec3{from.x, from.y + 0.2f, from.z});
  fireball->AddPrefab(DarkestDungeonSystems::kFireballPrefab);
  ConfigManager::AddUniqueId(*fireball);
  fireball->isTappable(true);
  // Tappable and with a priority, the fireball takes part in the gate's minimum while it flies, so
  // kFireballPriority decides which other taps are held back.
  fireball->AddDarkestDungeonTapPriority(DDX::kFireballPriority);
  // The hit has no timer of its own: when this move ends and its component is removed,
  // DarkestDungeonFireballSystem takes over.
  MoveExtensions::AddMove(*fireball, enemy.hasPosition() ? enemy.position().value : DDX::EnemyPosition,
                          kFireballSeconds, Easing_EaseType::Lerp, false);
}

DarkestDungeonFireballSystem::DarkestDungeonFireballSystem(Contexts& contexts)
    : DarkestDungeonReactiveSystem(
          contexts, contexts.game().CreateCollector(GameMatcher::Move(), entities::GroupEvent::Removed)) {}

// The collector reports any entity that loses its move, the hero or others included. The filter
// keeps fireballs that have no new move and are not yet marked, so one fireball hits once.
bool DarkestDungeonFireballSystem::Filter(GameEntity& entity) {
  return entity.isDarkestDungeonFireball() && !entity.hasMove() && !entity.isDestroyed();
}

void DarkestDungeonFireballSystem::Run(GameEntity& fireball) {
  fireball.isDestroyed(true);
  // The enemy may have gone during the flight; the fireball still ends and explodes.
  if (GameEntity* enemy = contexts_.game().darkestDungeonEnemyEntity()) {
    enemy->isDied(true);
    // Not tappable and off the gate, a dead enemy neither takes another scroll nor holds back the
    // doors.
    enemy->isTappable(false);
    DropPriority(*enemy);
  }
  const engine::Vec3 at = fireball.hasPosition() ? fireball.position().value : engine::Vec3{};
  PlayVfx("Prefabs/VFX/Explosion", engine::Vec3{at.x, at.y + 0.6f, at.z});
}
