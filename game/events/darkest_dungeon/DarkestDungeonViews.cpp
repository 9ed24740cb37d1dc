/*
 * Shows the dungeon's entity state on the background, the doors, the room objects and the hero,
 * mostly by polling that state on every Update. The background also makes entities: Show creates
 * one for each door object it has, and tearing down the listeners destroys them again. Room
 * objects share a base Update that sets the arrows by the tap gate and then hands over to a
 * Refresh of their own. What a view last showed is kept in members, so clips start on a change of
 * state and not on every pass. Only the hero's walking and turning come through listener
 * callbacks.
 */
#include "game/events/darkest_dungeon/DarkestDungeonViews.h"

#include <algorithm>

#include "core/config/ConfigManager.h"
#include "ecs/Contexts.h"
#include "game/events/darkest_dungeon/DarkestDungeonExtensions.h"
#include "game/events/darkest_dungeon/DarkestDungeonSystems.h"
#include "game/world/hero/HeroSkinController.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/input/input.ecs.h"
#include "generated/game/combat/combat/combat.ecs.h"
#include "generated/game/combat/npc_behavior/npc_behavior.ecs.h"
#include "generated/game/events/darkest_dungeon/darkest_dungeon.ecs.h"
#include "platform/engine/Animation.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/physics/EntityLink.h"

namespace DDX = DarkestDungeonExtensions;
using State = DarkestDungeonRoomChangingComponent_State;

namespace {

// Skips an empty reference and an object whose own flag already matches, so callers can pass the
// wanted state on every Update without a needless switch.
void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (object && object->activeSelf() != active) object->SetActive(active);
}

void SetActive(const std::vector<engine::Ref<engine::GameObject>>& objects, bool active) {
  for (const auto& object : objects) SetActive(object, active);
}

// Does nothing when the object has no Animation or lacks the first clip; the follow-up is then not
// queued either. An empty second name means no follow-up.
void Play(engine::GameObject& object, const std::string& clip, const std::string& then = {}) {
  auto* anim = object.GetComponent<engine::Animation>();
  if (anim == nullptr || anim->GetClip(clip) == nullptr) return;
  anim->Play(clip);
  if (!then.empty() && anim->GetClip(then) != nullptr) anim->PlayQueued(then);
}

// Looks at direct children only and returns the first one carrying the marker component, or null.
// Callers must handle null, as a door may have no such group.
engine::GameObject* Decorations(engine::GameObject& door) {
  for (size_t i = 0; i < door.childCount(); ++i)
    if (door.GetChild(i)->GetComponent<DarkestDungeonDecorations>() != nullptr) return door.GetChild(i);
  return nullptr;
}

// The component check comes first, so the gate is asked only about entities that carry a tap
// priority. Null simply counts as not tappable.
bool CanTap(const GameEntity* entity) {
  return entity != nullptr && entity->hasDarkestDungeonTapPriority() &&
         DarkestDungeonTapPrioritySystem::CanTapTo(*entity);
}

}  // namespace

// ---- the background and its doors ----

const engine::FieldTable<DarkestDungeonDecorations>& DarkestDungeonDecorations::Fields() {
  static const engine::FieldTable<DarkestDungeonDecorations> table;
  return table;
}

const engine::FieldTable<DarkestDungeonViewController>& DarkestDungeonViewController::Fields() {
  using T = DarkestDungeonViewController;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(ViewController::Fields())
                                                 .Field("darkSprite", &T::darkSprite)
                                                 .Field("doors", &T::doors)
                                                 .Field("arrows", &T::arrows)
                                                 .Field("openingClip", &T::openingClip)
                                                 .Field("openedClip", &T::openedClip)
                                                 .Field("closedClip", &T::closedClip);
  return table;
}

// Ramps up until 0.4, stays fully dark until 0.6, then ramps down to clear at 1. For example t =
// 0.2 gives 0.5 and t = 0.9 gives 1 - 0.3 / 0.4 = 0.25. The clamp covers a timer past either end:
// t = 1.2 would give -0.5 and becomes 0.
float DarkestDungeonViewController::Darkness(float t) {
  float alpha = 1;
  if (t <= 0.4f)
    alpha = t / 0.4f;
  else if (t >= 0.6f)
    alpha = 1 - (t - 0.6f) / 0.4f;
  return std::clamp(alpha, 0.0f, 1.0f);
}

void DarkestDungeonViewController::Link(GameEntity* entity, GameContext& context) {
  ViewController::Link(entity, context);
  // The pool hands the object out off the origin; the doors and the wall
  // stand where the entity says, or they slide under the HUD.
  if (entity != nullptr && entity->hasPosition()) gameObject()->SetPosition(entity->position().value);
}

// Doors are made only while the list is empty, so a second Show without a release in between keeps
// the existing door entities.
void DarkestDungeonViewController::Show() {
  ViewController::Show();
  if (doorEntities_.empty()) CreateDoors();
  // The world draws in tree order: the dark leaves the background so it can
  // cover the hero and the room, which come after it.
  if (darkSprite && darkSprite->gameObject()->parent() == gameObject()) {
    // The index must be read before SetParent, since it counts among the background's own
    // children. The parent check above keeps a second Show from overwriting it with an index taken
    // outside the background.
    darkIndex_ = darkSprite->gameObject()->GetSiblingIndex();
    darkSprite->gameObject()->SetParent(gameObject()->parent());
  }
  // Sets looks, arrows and darkness at once, so that nothing left from the prefab or an earlier
  // use stays until the next Update.
  Update();
}

void DarkestDungeonViewController::CreateDoors() {
  GameContext& game = Contexts::sharedInstance().game();
  // Every door starts with the room type "normal"; UpdateDoorLooks follows the component when its
  // roomIndex changes later.
  const int32_t normal = DDX::GetRoomIndexById("normal");
  for (size_t i = 0; i < doors.size(); ++i) {
    if (!doors[i]) continue;
    GameEntity* door = game.CreateEntity();
    door->AddDarkestDungeonDoor(static_cast<int32_t>(i), normal);
    // ReleaseDoors unlinks but leaves the component on the object, so a background that comes back
    // already has one to reuse.
    auto* link = doors[i]->GetComponent<physics::EntityLink>();
    if (link == nullptr) link = doors[i]->AddComponent<physics::EntityLink>();
    link->Link(door);
    door->isTappable(true);
    ConfigManager::AddUniqueId(*door);
    door->AddPosition(doors[i]->position());
    door->AddDarkestDungeonTapPriority(DDX::kDoorPriority);
    doorEntities_.emplace_back(door);
    if (engine::GameObject* decorations = Decorations(*doors[i]))
      for (size_t k = 0; k < decorations->childCount(); ++k) Play(*decorations->GetChild(k), closedClip);
  }
  // -2 stands for nothing shown yet. It differs from the room index a door holds, so the first
  // UpdateDoorLooks sees a change and sets the decorations.
  shownTypes_.assign(doors.size(), -2);
}

// The looks and arrows come before the check for the dark sprite, so they work without one.
void DarkestDungeonViewController::Update() {
  UpdateDoorLooks();
  UpdateArrows();
  GameContext& game = Contexts::sharedInstance().game();
  const GameEntity* changing = game.darkestDungeonRoomChangingEntity();
  // The dark covers the swap only: the walks stay lit.
  const float dark = changing != nullptr && changing->darkestDungeonRoomChanging().currentState == State::RoomChanging
                         ? Darkness(changing->darkestDungeonRoomChanging().timer)
                         : 0;
  if (!darkSprite) return;
  // Adding 0.5 rounds to the nearest step where the cast alone would cut off: 0.25 gives 63.75,
  // then 64.25, stored as 64. Full dark gives 255.5, stored as 255, so it still fits the byte.
  darkSprite->color.a = static_cast<uint8_t>(dark * 255 + 0.5f);
  // Repeated while the dark shows, because objects added under the same parent during the swap
  // would otherwise be drawn over it.
  if (dark > 0) darkSprite->gameObject()->SetAsLastSibling();
}

// Does two separate things: swaps a door's decoration when its room type changed, and plays the
// door clips when the selected door changed.
void DarkestDungeonViewController::UpdateDoorLooks() {
  int32_t selected = -1;
  for (size_t i = 0; i < doorEntities_.size() && i < doors.size(); ++i) {
    const GameEntity* door = doorEntities_[i].Get();
    if (door == nullptr || !doors[i]) continue;
    // Must stay ahead of the unchanged-type check below, or a selection on a door whose look is
    // already right would be missed. With several doors selected the last one counts.
    if (door->isDarkestDungeonDoorSelected()) selected = static_cast<int32_t>(i);
    const int32_t type = door->darkestDungeonDoor().roomIndex;
    if (shownTypes_[i] == type) continue;
    shownTypes_[i] = type;
    const auto* room = DDX::Room(type);
    if (engine::GameObject* decorations = Decorations(*doors[i]))
      for (size_t k = 0; k < decorations->childCount(); ++k) {
        engine::GameObject* decoration = decorations->GetChild(k);
        // The child's name must equal the room's type text exactly. An index with no room behind
        // it gives null and hides all of the door's decorations.
        const bool shown = room != nullptr && decoration->name() == room->roomType;
        decoration->SetActive(shown);
        if (shown) Play(*decoration, closedClip);
      }
  }
  // Makes the clips start once per change. With door 1 chosen, selected is 1 against -1, so the
  // opening plays and 1 is stored; later passes return here. When the choice is dropped, -1
  // against 1 closes the doors.
  if (selected == openedDoor_) return;
  if (selected >= 0) {
    if (engine::GameObject* decorations = Decorations(*doors[static_cast<size_t>(selected)]))
      for (size_t k = 0; k < decorations->childCount(); ++k)
        if (decorations->GetChild(k)->activeInHierarchy()) {
          Play(*decorations->GetChild(k), openingClip, openedClip);
          break;
        }
  } else {
    // Nothing is selected any more, so the closed clip goes to every decoration of every door,
    // hidden ones included.
    for (const auto& door : doors)
      if (engine::GameObject* decorations = door ? Decorations(*door) : nullptr)
        for (size_t k = 0; k < decorations->childCount(); ++k) Play(*decorations->GetChild(k), closedClip);
  }
  openedDoor_ = selected;
}

// While the hero walks to a door only that door's arrow stays on, as a sign of the choice.
// Otherwise all arrows switch together.
void DarkestDungeonViewController::UpdateArrows() {
  const GameEntity* changing = Contexts::sharedInstance().game().darkestDungeonRoomChangingEntity();
  const bool walking =
      changing != nullptr && changing->darkestDungeonRoomChanging().currentState == State::WalkingToDoor;
  // The first door answers for all of them, since CreateDoors gives each the same tap priority.
  // Without doors the arrows are off.
  const bool tappable = !doorEntities_.empty() && CanTap(doorEntities_.front().Get());
  for (size_t i = 0; i < arrows.size(); ++i)
    SetActive(arrows[i],
              walking ? static_cast<int32_t>(i) == changing->darkestDungeonRoomChanging().doorIndex : tappable);
}

// Links are cut before the entities are destroyed, so no door object keeps pointing at a dead
// entity. Handles whose entity is already gone yield null and are skipped. Emptying the list is
// what lets the next Show create new doors.
void DarkestDungeonViewController::ReleaseDoors() {
  for (size_t i = 0; i < doors.size(); ++i)
    if (doors[i])
      if (auto* link = doors[i]->GetComponent<physics::EntityLink>()) link->Unlink();
  for (auto& handle : doorEntities_)
    if (GameEntity* door = handle.Get()) door->Destroy();
  doorEntities_.clear();
  shownTypes_.clear();
  openedDoor_ = -1;
}

// The counterpart of Show: it releases the doors and takes back the dark, although
// RegisterListeners itself registers nothing.
void DarkestDungeonViewController::DeregisterListeners(GameEntity*) {
  ReleaseDoors();
  // The dark goes back under the background, clear, so it leaves the screen with it.
  if (darkSprite && darkSprite->gameObject()->parent() != gameObject()) {
    darkSprite->color.a = 0;
    // The parent has to be set before the index, because the saved place counts among the
    // background's children.
    darkSprite->gameObject()->SetParent(gameObject());
    darkSprite->gameObject()->SetSiblingIndex(darkIndex_);
  }
}

// While the dark hangs beside the background it would outlive it, so it is destroyed by hand. Back
// under the background it goes with its parent.
void DarkestDungeonViewController::OnDestroy() {
  if (darkSprite && darkSprite->gameObject()->parent() != gameObject())
    gameObject()->engine().Destroy(darkSprite->gameObject());
  ReleaseDoors();
}

// ---- room objects ----

const engine::FieldTable<DarkestDungeonElementViewController>& DarkestDungeonElementViewController::Fields() {
  using T = DarkestDungeonElementViewController;
  static const engine::FieldTable<T> table =
      engine::FieldTable<T>().Inherit(GameElementViewController::Fields()).Field("arrows", &T::arrows);
  return table;
}

void DarkestDungeonElementViewController::Show() {
  GameElementViewController::Show();
  Update();
}

// Refresh runs only after the null check here, which is why the overrides use gameEntity() without
// checking it. A new override may rely on that only when called from here.
void DarkestDungeonElementViewController::Update() {
  const GameEntity* entity = gameEntity();
  if (entity == nullptr) return;
  SetActive(arrows, CanTap(entity));
  Refresh();
}

const engine::FieldTable<DarkestDungeonCheckpointViewController>& DarkestDungeonCheckpointViewController::Fields() {
  using T = DarkestDungeonCheckpointViewController;
  static const engine::FieldTable<T> table =
      engine::FieldTable<T>().Inherit(DarkestDungeonElementViewController::Fields()).Field("fire", &T::fire);
  return table;
}

// An entity without the checkpoint component counts as unlit, so the fire stays off.
void DarkestDungeonCheckpointViewController::Refresh() {
  const GameEntity* entity = gameEntity();
  SetActive(fire, entity->hasDarkestDungeonCheckpoint() && entity->darkestDungeonCheckpoint().activated);
}

const engine::FieldTable<DarkestDungeonTorchStatueViewController>& DarkestDungeonTorchStatueViewController::Fields() {
  using T = DarkestDungeonTorchStatueViewController;
  static const engine::FieldTable<T> table =
      engine::FieldTable<T>().Inherit(DarkestDungeonElementViewController::Fields()).Field("fire", &T::fire);
  return table;
}

// The fire needs both the component and an untaken torch; without the component it is off.
void DarkestDungeonTorchStatueViewController::Refresh() {
  const GameEntity* entity = gameEntity();
  SetActive(fire, entity->hasDarkestDungeonTorchStatue() && !entity->darkestDungeonTorchStatue().isCollected);
}

const engine::FieldTable<DarkestDungeonChestViewController>& DarkestDungeonChestViewController::Fields() {
  using T = DarkestDungeonChestViewController;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(DarkestDungeonElementViewController::Fields())
                                                 .Field("anim", &T::anim)
                                                 .Field("particle", &T::particle)
                                                 .Field("opened", &T::opened)
                                                 .Field("closed", &T::closed)
                                                 .Field("closedClipName", &T::closedClipName)
                                                 .Field("openingClipName", &T::openingClipName)
                                                 .Field("openedClipName", &T::openedClipName);
  return table;
}

// shown_ is -1 before the first pass, 0 for closed and 1 for opened. Since -1 matches neither
// state, the first pass always applies one; after that only a change gets past the comparison. A
// missing chest component counts as closed.
void DarkestDungeonChestViewController::Refresh() {
  const GameEntity* entity = gameEntity();
  const int collected = entity->hasDarkestDungeonChest() && entity->darkestDungeonChest().isCollected ? 1 : 0;
  if (collected == shown_) return;
  shown_ = collected;
  SetActive(particle, collected == 0);
  SetActive(opened, collected == 1);
  SetActive(closed, collected == 0);
  // The objects are switched before this point, so a chest without an animation still changes its
  // look.
  if (!anim) return;
  if (collected == 1) {
    // Each clip is checked by itself, so a prefab without the opening clip can still go to the
    // opened one. A chest already collected on the first pass plays the opening too.
    if (anim->GetClip(openingClipName) != nullptr) anim->Play(openingClipName);
    if (anim->GetClip(openedClipName) != nullptr) anim->PlayQueued(openedClipName);
  } else if (anim->GetClip(closedClipName) != nullptr) {
    anim->Play(closedClipName);
  }
}

const engine::FieldTable<DarkestDungeonEnemyViewController>& DarkestDungeonEnemyViewController::Fields() {
  using T = DarkestDungeonEnemyViewController;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(DarkestDungeonElementViewController::Fields())
                                                 .Field("anim", &T::anim)
                                                 .Field("idleClip", &T::idleClip)
                                                 .Field("dieClip", &T::dieClip);
  return table;
}

// The reset and the idle clip must come before the base Show, which runs Update and so Refresh. An
// enemy already dead there starts its countdown and die clip at once, and doing these steps
// afterwards would wipe out both.
void DarkestDungeonEnemyViewController::Show() {
  dying_ = -1;
  if (anim && anim->GetClip(idleClip) != nullptr) anim->Play(idleClip);
  DarkestDungeonElementViewController::Show();
}

// A negative dying_ means the death has not started; after that it holds the seconds left. With a
// clip of 0.5 and steps of 0.2 it goes 0.3, 0.1, -0.1, and the third pass marks the entity
// destroyed. That mark stops later passes, which would otherwise take the negative value for a new
// death.
void DarkestDungeonEnemyViewController::Refresh() {
  GameEntity* entity = gameEntity();
  if (!entity->isDied() || entity->isDestroyed()) return;
  if (dying_ < 0) {
    const engine::AnimationClip* clip = anim ? anim->GetClip(dieClip) : nullptr;
    if (clip != nullptr) anim->Play(dieClip);
    // With no clip the countdown starts at 0, so the entity is marked destroyed in this same call.
    dying_ = clip != nullptr ? clip->length() : 0;
  }
  dying_ -= gameObject()->engine().time().deltaTime;
  if (dying_ <= 0) entity->isDestroyed(true);
}

// ---- the hero ----

const engine::FieldTable<DarkestDungeonHeroViewController>& DarkestDungeonHeroViewController::Fields() {
  using T = DarkestDungeonHeroViewController;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(GameElementViewController::Fields())
                                                 .Field("container", &T::container)
                                                 .Field("anim", &T::anim)
                                                 .Field("moveBool", &T::moveBool)
                                                 .Field("skinController", &T::skinController)
                                                 .Field("light", &T::light)
                                                 .Field("torchLevelHigh", &T::torchLevelHigh)
                                                 .Field("torchLevelMid", &T::torchLevelMid)
                                                 .Field("torchLevelLow", &T::torchLevelLow);
  return table;
}

void DarkestDungeonHeroViewController::Show() {
  GameElementViewController::Show();
  if (skinController) skinController->Init();
  Update();
}

// Undoes the Init from Show and clears the walking flag, so a hero hidden in mid-walk does not
// come back walking.
void DarkestDungeonHeroViewController::Hide() {
  if (skinController) skinController->Destroy();
  if (anim) anim->SetBool(moveBool, false);
  GameElementViewController::Hide();
}

void DarkestDungeonHeroViewController::RegisterListeners(GameEntity* entity) {
  GameElementViewController::RegisterListeners(entity);
  // The casts choose the listener base within this object. DeregisterListeners must use the same
  // ones, so that the pointer it removes is the one added here.
  entity->AddUnitMovingListener(static_cast<IUnitMovingListener*>(this));
  entity->AddUnitMovingRemovedListener(static_cast<IUnitMovingRemovedListener*>(this));
}

// Each listener component is checked first, as the entity may no longer have it when the view lets
// go. The base goes last, in the reverse of registering.
void DarkestDungeonHeroViewController::DeregisterListeners(GameEntity* entity) {
  if (entity->hasUnitMovingListener()) entity->RemoveUnitMovingListener(static_cast<IUnitMovingListener*>(this));
  if (entity->hasUnitMovingRemovedListener())
    entity->RemoveUnitMovingRemovedListener(static_cast<IUnitMovingRemovedListener*>(this));
  GameElementViewController::DeregisterListeners(entity);
}

void DarkestDungeonHeroViewController::Update() {
  const GameEntity* entity = gameEntity();
  if (entity == nullptr || !entity->hasDarkestDungeonHero()) return;
  const float torch = entity->darkestDungeonHero().remainingTorch;
  if (light) {
    // The light keeps a minimum size when the torch is out: 0 gives a scale of 0.8, 0.5 gives 1.8
    // and 1 gives 2.8.
    const float s = torch * 2 + 0.8f;
    light->SetLocalScale(engine::Vec3{s, s, s});
  }
  // The three ranges meet without overlap, so one level object shows at a time: 0.33 itself is
  // already mid and 0.66 already high. Change a limit in both lines that use it.
  SetActive(torchLevelLow, torch < 0.33f);
  SetActive(torchLevelMid, torch >= 0.33f && torch < 0.66f);
  SetActive(torchLevelHigh, torch >= 0.66f);
}

// The old x must be read and compared before the base handles the new position, or there would be
// no difference left to tell the direction. Going from x = 2 to 3 gives a scale of 1, and from 2
// to 1 gives -1. With x unchanged, as in a purely vertical move, the hero keeps facing the way it
// did.
void DarkestDungeonHeroViewController::OnPosition(GameEntity* entity, engine::Vec3 value) {
  const float x = gameObject()->position().x;
  if (container) {
    const float sign = container->localScale().x < 0 ? -1.0f : 1.0f;
    container->SetLocalScale(engine::Vec3{value.x > x ? 1.0f : value.x < x ? -1.0f : sign, 1, 1});
  }
  GameElementViewController::OnPosition(entity, value);
}

// The walk animation follows the presence of the moving component and not the change of position:
// it starts here and stops in OnUnitMovingRemoved.
void DarkestDungeonHeroViewController::OnUnitMoving(GameEntity*) {
  if (anim) anim->SetBool(moveBool, true);
}

void DarkestDungeonHeroViewController::OnUnitMovingRemoved(GameEntity*) {
  if (anim) anim->SetBool(moveBool, false);
}
