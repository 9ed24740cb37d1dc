/*
 * Positions a tutorial view, or the world camera behind it. World points reach the UI through
 * PlaceOverWorld, which the world-point step, the entity followers and the worker follower share,
 * while UI targets are found by id in UITargetModule and their position is taken directly. Some
 * steps place once in Enter, some wait a few frames in a routine first, and the follower steps
 * place again in Update, gated by a flag that Enter sets and Exit clears. The camera steps
 * remember on entry what their Exit needs to undo them.
 */
#include "game/tasks/tutorial/steps/PlacementTutorialSteps.h"

#include <algorithm>
#include <limits>

#include "core/camera/CameraExtensions.h"
#include "core/camera/ICameraController.h"
#include "core/currencies/CurrencyExtensions.h"
#include "ecs/Contexts.h"
#include "game/world/orders/OrderViewModel.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/GameMatcher.h"
#include "generated/core/camera/camera.ecs.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/config/config.ecs.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/entities/Group.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "ui/system/UICameraModule.h"
#include "ui/system/UIControlModule.h"
#include "ui/system/UIManager.h"
#include "ui/targets/UITargetModule.h"
#include "ui/transitions/Easing.h"

namespace {

// The controller's camera comes first; the engine's main camera stands in when there is no camera
// entity, no controller, or the controller has no camera. The result can still be null, which
// PlaceOverWorld checks.
engine::Camera* WorldCamera() {
  const GameEntity* camera = Contexts::sharedInstance().game().cameraEntity();
  if (camera != nullptr && camera->camera().cameraController)
    if (engine::Camera* found = camera->camera().cameraController->Camera()) return found;
  return engine::Camera::main();
}

void ZeroLocalZ(engine::GameObject& object) {
  engine::Vec3 local = object.localPosition();
  local.z = 0;
  object.SetLocalPosition(local);
}

}  // namespace

bool TutorialPlacement::PlaceOverWorld(engine::GameObject& placed, engine::Vec3 worldPoint) {
  engine::Camera* world = WorldCamera();
  const auto* uiModule = UIManager::GetModule<UICameraModule>();
  engine::Camera* uiCamera = uiModule != nullptr ? uiModule->Camera() : nullptr;
  if (world == nullptr || uiCamera == nullptr) return false;
  // Viewport coordinates are relative to each camera's own view, so they carry a point from one
  // camera to the other: what stands at (0.5, 0.25) on the world camera lands at (0.5, 0.25) on
  // the UI camera. The depth that comes along belongs to the world camera, so local z is reset
  // afterwards.
  placed.SetPosition(uiCamera->ViewportToWorldPoint(world->WorldToViewportPoint(worldPoint)));
  ZeroLocalZ(placed);
  return true;
}

const engine::FieldTable<LockCamera>& LockCamera::Fields() {
  static const engine::FieldTable<LockCamera> table;
  return table;
}

void LockCamera::Enter(const std::string&) {
  // One lock per step, however often Enter is called; the flag also lets Exit release a lock only
  // if this step took it.
  if (locked_) return;
  CameraExtensions::LockCamera(Contexts::sharedInstance().game());
  locked_ = true;
}

void LockCamera::Exit() {
  if (!locked_) return;
  locked_ = false;
  CameraExtensions::UnlockCamera(Contexts::sharedInstance().game());
}

const engine::FieldTable<SetCamera>& SetCamera::Fields() {
  using T = SetCamera;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Field("position", &T::position)
                                                 .Field("zoom", &T::zoom)
                                                 .Field("moveBack", &T::moveBack)
                                                 .Field("speed", &T::speed);
  return table;
}

void SetCamera::Enter(const std::string&) {
  GameContext& game = Contexts::sharedInstance().game();
  const GameEntity* camera = game.cameraEntity();
  // Recorded before the move starts, since afterwards the entity would no longer hold the place to
  // return to. A missing camera entity or component leaves zeros here.
  previousPosition_ = camera != nullptr && camera->hasPosition() ? camera->position().value : engine::Vec3{};
  previousZoom_ = camera != nullptr && camera->hasOrtographicSize() ? camera->ortographicSize().value : 0;
  // The step sets only x and y; the camera keeps the z it had, so its depth relative to the world
  // does not change.
  CameraExtensions::MoveCamera(game, {position.x, position.y, previousPosition_.z}, zoom, speed, -1,
                               Easing::EaseType::QuadOut);
}

// The return trip uses the same speed and easing as the way in. Without moveBack the camera stays
// where the step put it.
void SetCamera::Exit() {
  if (moveBack)
    CameraExtensions::MoveCamera(Contexts::sharedInstance().game(), previousPosition_, previousZoom_, speed, -1,
                                 Easing::EaseType::QuadOut);
}

const engine::FieldTable<ResizeForWorld>& ResizeForWorld::Fields() {
  static const engine::FieldTable<ResizeForWorld> table;
  return table;
}

// The result never drops below 0.125 * 6.32 = 0.79, which 9:16 and wider screens get. A 1080 by
// 2400 screen has a ratio of 0.45, so 6.32 * 0.5625 / 0.45 = 7.9 and the scale is 0.9875.
float ResizeForWorld::ScaleFor(float screenWidth, float screenHeight) {
  // 6.32 world units across a 9:16 screen; narrower screens show more.
  return 0.125f * std::max(6.32f * 0.5625f / (screenWidth / screenHeight), 6.32f);
}

void ResizeForWorld::Enter(const std::string&) {
  const float s = ScaleFor(static_cast<float>(ui::Screen::width()), static_cast<float>(ui::Screen::height()));
  gameObject()->SetLocalScale({s, s, 0});
}

const engine::FieldTable<SetWorldPosition>& SetWorldPosition::Fields() {
  using T = SetWorldPosition;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Field("worldPosition", &T::worldPosition)
                                                 .Field("frameDelay", &T::frameDelay)
                                                 .Field("rectTransform", &T::rectTransform);
  return table;
}

// A delay of 0 places at once, 3 places after three frames, and a negative one places at once and
// then again in each Update until Exit clears the flag.
void SetWorldPosition::Enter(const std::string&) {
  entered_ = true;
  if (frameDelay < 1)
    Place();
  else
    StartRoutine(PlaceAfterFrames(frameDelay));
}

engine::Routine SetWorldPosition::PlaceAfterFrames(int32_t frames) {
  for (int32_t i = 0; i < frames; ++i) co_await engine::NextFrame{};
  Place();
}

void SetWorldPosition::Update() {
  if (entered_ && frameDelay < 0) Place();
}

void SetWorldPosition::Place() {
  TutorialPlacement::PlaceOverWorld(*gameObject(), worldPosition);
  // An unset rectTransform falls back to the view's own and is kept for later calls. If it belongs
  // to another object, that object's local z is flattened too, because PlaceOverWorld only does so
  // for the view itself.
  if (!rectTransform) rectTransform = ui::RectTransform::Of(*gameObject());
  if (rectTransform && rectTransform->gameObject() != gameObject()) ZeroLocalZ(*rectTransform->gameObject());
}

const engine::FieldTable<SetToTargetPosition>& SetToTargetPosition::Fields() {
  using T = SetToTargetPosition;
  static const engine::FieldTable<T> table = engine::FieldTable<T>().Field("targetId", &T::targetId);
  return table;
}

// The position is copied once, so a target that moves later is not followed; FollowUITargets does
// that. With no module or no such target the view stays where it is.
void SetToTargetPosition::Enter(const std::string&) {
  const auto* targets = UIManager::GetModule<UITargetModule>();
  if (engine::GameObject* target = targets != nullptr ? targets->GetTransform(targetId) : nullptr)
    gameObject()->SetPosition(target->position());
}

const engine::FieldTable<FollowUITargets>& FollowUITargets::Fields() {
  using T = FollowUITargets;
  static const engine::FieldTable<T> table =
      engine::FieldTable<T>().Field("targetIds", &T::targetIds).Field("pointer", &T::pointer);
  return table;
}

void FollowUITargets::Enter(const std::string&) {
  entered_ = true;
  Follow();
}

void FollowUITargets::Update() {
  if (entered_) Follow();
}

// The order of targetIds is the priority: an earlier id wins over a later one when both are
// active. Targets that are unknown or inactive in the hierarchy are passed over.
engine::GameObject* FollowUITargets::Shown() const {
  const auto* targets = UIManager::GetModule<UITargetModule>();
  if (targets == nullptr) return nullptr;
  for (const std::string& id : targetIds)
    if (engine::GameObject* target = targets->GetTransform(id); target != nullptr && target->activeInHierarchy())
      return target;
  return nullptr;
}

// Called on entry and then each Update, so the choice of target is made anew every time. While
// none is shown, the view keeps its last position and only the pointer is hidden.
void FollowUITargets::Follow() {
  engine::GameObject* target = Shown();
  if (target != nullptr) {
    // The middle of the element, wherever its pivot is (a close button
    // pinned by its corner).
    engine::Vec3 at = target->position();
    if (const ui::RectTransform* rect = ui::RectTransform::Of(*target)) {
      // Corners 0 and 2 are diagonal, so their average is the centre: (100, 40) and (180, 100)
      // give (140, 70). A target without a RectTransform keeps its plain position.
      ui::Vec2 corners[4];
      rect->GetWorldCorners(corners);
      at = {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2, at.z};
    }
    gameObject()->SetPosition(at);
  }
  // Runs after the move, so a pointer that comes back appears at the new place. The comparison
  // with activeSelf avoids calling SetActive in frames where nothing changes.
  if (engine::GameObject* shown = pointer.get(); shown != nullptr && shown->activeSelf() != (target != nullptr))
    shown->SetActive(target != nullptr);
}

const engine::FieldTable<SetToDungeonPowerUpPosition>& SetToDungeonPowerUpPosition::Fields() {
  using T = SetToDungeonPowerUpPosition;
  static const engine::FieldTable<T> table = engine::FieldTable<T>().Field("powerupIds", &T::powerupIds);
  return table;
}

void SetToDungeonPowerUpPosition::Enter(const std::string&) { StartRoutine(PlaceLater()); }

engine::Routine SetToDungeonPowerUpPosition::PlaceLater() {
  // The power-up buttons are laid out a few frames after the view appears.
  for (int i = 0; i < 3; ++i) co_await engine::NextFrame{};
  // Holdings are read after the wait, so they are those of the moment of placing. Holding a
  // power-up means being able to afford one of it, and the first such id in list order is taken.
  MetaContext& meta = Contexts::sharedInstance().meta();
  const auto held = std::find_if(powerupIds.begin(), powerupIds.end(),
                                 [&meta](const std::string& id) { return CurrencyExtensions::CanAfford(meta, id, 1); });
  const auto* targets = UIManager::GetModule<UITargetModule>();
  // Holding none of the listed power-ups leaves the view where it was.
  if (held == powerupIds.end() || targets == nullptr) co_return;
  if (engine::GameObject* target = targets->GetTransform(*held)) gameObject()->SetPosition(target->position());
}

const engine::FieldTable<SetBuildingContextUIPosition>& SetBuildingContextUIPosition::Fields() {
  using T = SetBuildingContextUIPosition;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Field("slotIndex", &T::slotIndex)
                                                 .Field("buildingId", &T::buildingId)
                                                 .Field("contextUIOffset", &T::contextUIOffset)
                                                 .Field("frameDelay", &T::frameDelay)
                                                 .Field("screenOffset", &T::screenOffset)
                                                 .Field("rectTransform", &T::rectTransform);
  return table;
}

const engine::FieldTable<ProductOrderHighlighter>& ProductOrderHighlighter::Fields() {
  static const engine::FieldTable<ProductOrderHighlighter> table;
  return table;
}

void ProductOrderHighlighter::Enter(const std::string&) {
  GameContext& game = Contexts::sharedInstance().game();
  const GameEntity* order = nullptr;
  // Keeps the first entity the group yields; any further product orders are ignored.
  for (GameEntity* entity :
       game.GetGroup(GameMatcher::AllOf(GameMatcher::Order(), GameMatcher::ProductOrder())).GetEntities<GameEntity>())
    if (order == nullptr) order = entity;
  // The order entity and its card are matched by unique id, so an order without one moves nothing
  // here.
  const auto* control = UIManager::GetModule<UIControlModule>();
  if (order != nullptr && order->hasUniqueId() && control != nullptr)
    for (OrderViewModel* card : control->gameObject()->GetComponentsInChildren<OrderViewModel>(false))
      if (card->GetUniqueId() == order->uniqueId().id) gameObject()->SetPosition(card->gameObject()->position());
  // The raise is added to the anchored position the view has by now, so it must come after the
  // card's position is set; done earlier, SetPosition would overwrite it.
  if (ui::RectTransform* rect = ui::RectTransform::Of(*gameObject())) {
    const ui::Vec2 at = rect->anchoredPosition();
    rect->SetAnchoredPosition({at.x, at.y + kRaise});
  }
}

// The subclass decides through Follows which entity counts; the first match in the position group
// is used and the search ends there. Enter only sets the flag, so the first placement comes with
// the next Update, and with no match the view stays put.
void EntityFollowerStep::Update() {
  if (!following_) return;
  for (GameEntity* entity :
       Contexts::sharedInstance().game().GetGroup(GameMatcher::Position()).GetEntities<GameEntity>())
    if (Follows(*entity)) {
      // The view is on the UI canvas: through both cameras it stands over
      // the entity wherever the world camera is.
      const engine::Vec3 at = entity->position().value;
      // Without both cameras there is no conversion, so the entity's own x and y are used with z
      // at 0.
      if (!TutorialPlacement::PlaceOverWorld(*gameObject(), at)) gameObject()->SetPosition({at.x, at.y, 0});
      return;
    }
}

const engine::FieldTable<EventItemFollower>& EventItemFollower::Fields() {
  static const engine::FieldTable<EventItemFollower> table;
  return table;
}

bool EventItemFollower::Follows(const GameEntity& entity) const { return entity.isButterfly(); }

const engine::FieldTable<NpcFollower>& NpcFollower::Fields() {
  static const engine::FieldTable<NpcFollower> table;
  return table;
}

bool NpcFollower::Follows(const GameEntity& entity) const { return entity.isNpc(); }

const engine::FieldTable<FollowClosestWorker>& FollowClosestWorker::Fields() {
  using T = FollowClosestWorker;
  static const engine::FieldTable<T> table = engine::FieldTable<T>().Field("target", &T::target);
  return table;
}

void FollowClosestWorker::Update() {
  GameContext& game = Contexts::sharedInstance().game();
  const GameEntity* hero = game.heroEntity();
  // Worker distances are measured from the hero, so without a hero position there is nothing to
  // compare and the target stays still.
  if (!target || hero == nullptr || !hero->hasPosition()) return;
  const engine::Vec3 from = hero->position().value;
  const GameEntity* closest = nullptr;
  float best = std::numeric_limits<float>::max();
  for (GameEntity* worker :
       game.GetGroup(GameMatcher::AllOf(GameMatcher::Worker(), GameMatcher::Position())).GetEntities<GameEntity>()) {
    const engine::Vec3 d = worker->position().value - from;
    // Squared distance orders the workers just as the true distance would, without a square root:
    // offsets (3, 4, 0) and (1, 6, 0) give 25 and 37, so the first is nearer.
    const float distance = d.x * d.x + d.y * d.y + d.z * d.z;
    // Strictly less, so on a tie the worker met first is kept.
    if (distance < best) {
      best = distance;
      closest = worker;
    }
  }
  // With no workers the target keeps its last position. The choice is remade in each Update, so
  // the target jumps to another worker as soon as that one is nearer.
  if (closest != nullptr) TutorialPlacement::PlaceOverWorld(*target->gameObject(), closest->position().value);
}
