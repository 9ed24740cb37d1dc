/*
 * Keeps the widgets of world entities in step with the camera and their owners, once per Cleanup.
 * Collectors made in Initialize gather what changed; UpdateOwner then compares the visibility of
 * each widget with its OnScreen mark and shows, moves or hides it. ShowView takes an instance from
 * the pool and HideView gives it back. Removal comes last, owners before widget entities, because
 * dropping an owner's records is what marks its widget entities destroyed.
 */
#include "core/world_ui/ContextUISystem.h"

#include "core/camera/ICameraController.h"
#include "core/world_ui/ContextUIExtensions.h"
#include "core/world_ui/ContextUIObject.h"
#include "ecs/Contexts.h"
#include "framework/utils/Dbg.h"
#include "framework/utils/pools/SceneObjectPool.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/GameComponentsLookup.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/GameMatcher.h"
#include "generated/core/camera/camera.ecs.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/views/views.ecs.h"
#include "generated/core/world_ui/world_ui.ecs.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/entities/Collector.h"
#include "platform/entities/Group.h"
#include "ui/system/UIManager.h"

namespace {

using L = GameComponentsLookup;

}  // namespace

// The margin lets a widget appear a little before its owner enters the
// screen and leave a little after.
bool ContextUISystem::IsOnScreen(engine::Vec3 v) { return -0.1f < v.x && v.x < 1.1f && -0.1f < v.y && v.y < 1.1f; }

ContextUISystem::ContextUISystem(Contexts& contexts, ContextUIModule* module, SceneObjectPool* pool)
    : gameContext(contexts.game()),
      module_(module != nullptr ? module : UIManager::GetModule<ContextUIModule>()),
      pool(pool != nullptr ? pool : &SceneObjectPool::Instance()) {}

// Defined here because deleting the collectors needs their complete type, which the header only
// declares.
ContextUISystem::~ContextUISystem() = default;

void ContextUISystem::Initialize() {
  // Owners on their way out are excluded, so a camera change does not update widgets that are
  // about to go.
  contextUIGroup =
      &gameContext.GetGroup(GameMatcher::AllOf({L::AssignedContextUIs}).NoneOf({L::Destroyed, L::DestroyView}));
  // Matching the widget list as well as the position lets an owner that stands still be collected
  // when it is given a widget.
  positionCollector = gameContext.CreateCollector(
      GameMatcher::AllOf({L::AssignedContextUIs, L::Position}).NoneOf({L::Destroyed, L::DestroyView}));
  // The size is matched along with the position, so a zoom updates the widgets just as a pan does.
  cameraCollector = gameContext.CreateCollector(GameMatcher::AllOf({L::Camera, L::Position, L::OrtographicSize}));
  destroyEntityCollector =
      gameContext.CreateCollector(GameMatcher::AllOf({L::AssignedContextUIs}).AnyOf({L::Destroyed, L::DestroyView}));
  destroyContextUICollector = gameContext.CreateCollector(
      GameMatcher::AllOf({L::ContextUIObject, L::ActiveContextUIView}).AnyOf({L::Destroyed, L::DestroyView}));
}

void ContextUISystem::TearDown() {
  for (auto* collector :
       {positionCollector.get(), cameraCollector.get(), destroyEntityCollector.get(), destroyContextUICollector.get()})
    if (collector != nullptr) collector->Deactivate();
}

void ContextUISystem::Cleanup() {
  const bool cameraChanged = cameraCollector->count() > 0;
  if (cameraChanged) {
    // A camera change shifts the viewport point of every owner, so the whole group is updated,
    // moved or not.
    for (GameEntity* owner : contextUIGroup->GetEntities<GameEntity>()) UpdateOwner(*owner);
    cameraCollector->ClearCollectedEntities();
  }
  if (positionCollector->count() > 0) {
    // After a full pass the moved owners need no second update, but they are still cleared so the
    // next Cleanup does not repeat them.
    if (!cameraChanged)
      for (GameEntity* owner : positionCollector->GetCollectedEntities<GameEntity>()) UpdateOwner(*owner);
    positionCollector->ClearCollectedEntities();
  }
  for (GameEntity* owner : destroyEntityCollector->GetCollectedEntities<GameEntity>()) {
    if (!owner->hasAssignedContextUIs()) continue;
    const auto& data = owner->assignedContextUIs().data;
    // RemoveContextUI drops the last record with the given path, so walking from the end removes
    // exactly record i and leaves the lower indices valid. Records A, B, A go as the second A,
    // then B, then the first A.
    for (size_t i = data.size(); i-- > 0;) {
      const std::string path = data[i].pathToPrefab;  // the entry goes inside the call
      ContextUIExtensions::RemoveContextUI(gameContext, *owner, path);
    }
  }
  destroyEntityCollector->ClearCollectedEntities();
  // Runs after the owners' loop so that widget entities marked destroyed there can give back their
  // views in this same pass.
  for (GameEntity* entity : destroyContextUICollector->GetCollectedEntities<GameEntity>())
    if (entity->hasActiveContextUIView()) HideView(*entity);
  destroyContextUICollector->ClearCollectedEntities();
}

engine::Camera* ContextUISystem::WorldCamera() const {
  // A missing camera entity, controller or controller camera each lead to the engine's main
  // camera, which may be null too; UpdateOwner then leaves the widgets as they are.
  if (GameEntity* camera = gameContext.cameraEntity())
    if (ICameraController* controller = camera->camera().cameraController.get())
      if (engine::Camera* world = controller->Camera()) return world;
  return engine::Camera::main();
}

engine::GameObject* ContextUISystem::Layer() {
  // Looked up again only until a missing layer has been reported, so the
  // manager's not-found error is not written for every widget.
  if (!module_ && !reportedNoLayer_) module_ = engine::Ref<ContextUIModule>(UIManager::GetModule<ContextUIModule>());
  return module_ ? module_->Parent() : nullptr;
}

void ContextUISystem::UpdateOwner(GameEntity& owner) {
  // The camera pass goes through a group that does not require a position, so an owner without one
  // can arrive here. It is worth a warning only if it has widgets waiting.
  if (!owner.hasAssignedContextUIs() || !owner.hasPosition()) {
    if (owner.hasAssignedContextUIs() && !owner.assignedContextUIs().data.empty())
      Dbg::LogWarning("Invalid entity " + owner.ToString());
    return;
  }
  engine::Camera* camera = WorldCamera();
  if (camera == nullptr) return;
  engine::Vec3 anchor = owner.position().value;
  // The offset is added in world space, before the projection, so its length on screen follows the
  // zoom.
  if (owner.hasContextUIAnchor()) anchor = anchor + owner.contextUIAnchor().offset;
  const engine::Vec3 viewport = camera->WorldToViewportPoint(anchor);
  const bool onScreen = IsOnScreen(viewport);
  for (const auto& data : owner.assignedContextUIs().data) {
    GameEntity* entity = ContextsExtensions::GetEntityWithUniqueId(gameContext, data.uid);
    if (entity == nullptr || !entity->hasContextUIObject()) continue;
    // alwaysActive overrides the screen test, but isHideContextUI overrides both.
    const bool visible = (onScreen || entity->contextUIObject().alwaysActive) && !entity->isHideContextUI();
    if (!visible) {
      // OnScreen marks a widget as shown by an earlier update; without it there is nothing to take
      // down.
      if (entity->hasOnScreen()) {
        entity->RemoveOnScreen();
        HideView(*entity);
      }
    } else if (entity->hasOnScreen()) {
      entity->ReplaceOnScreen({viewport.x, viewport.y});
      if (entity->hasActiveContextUIView())
        if (ContextUIObject* view = entity->activeContextUIView().view.get()) view->RePosition(viewport);
    } else {
      ShowView(*entity, owner, viewport);
    }
  }
}

void ContextUISystem::HideView(GameEntity& entity) {
  if (!entity.hasActiveContextUIView()) return;
  // The view may have been destroyed elsewhere; the component is removed all the same. Hide runs
  // before the pool takes the object back.
  if (ContextUIObject* view = entity.activeContextUIView().view.get()) {
    view->Hide();
    pool->PoolSceneObject(view->gameObject());
  }
  entity.RemoveActiveContextUIView();
}

void ContextUISystem::ShowView(GameEntity& entity, GameEntity& owner, engine::Vec3 viewport) {
  engine::GameObject* layer = Layer();
  if (layer == nullptr) {
    if (!reportedNoLayer_) Dbg::LogError("No context-UI layer in the UI scene; world widgets are not shown");
    reportedNoLayer_ = true;
    return;
  }
  const std::string& path = entity.contextUIObject().pathToPrefab;
  engine::GameObject* instance = pool->GetSceneObject(path);
  if (instance == nullptr) return;  // the pool logged the missing resource
  auto* view = instance->GetComponent<ContextUIObject>();
  if (view == nullptr) {
    Dbg::LogError("The widget template " + path + " has no ContextUIObject; it is not shown");
    pool->PoolSceneObject(instance);
    return;
  }
  // Set only once a usable instance is in hand. After an early return above, the entity stays
  // unmarked and the owner's next update comes here again.
  entity.AddOnScreen({viewport.x, viewport.y});
  instance->SetParent(layer, true);
  // Reset after the parenting, so no scale or rotation from an earlier use or from the change of
  // parent remains.
  instance->SetLocalScale(engine::Vec3::One());
  instance->SetLocalRotation(0);
  // Show needs the parent set, since it may walk up to find the layer's rectangle, and RePosition
  // needs the rectangles that Show finds.
  view->Show(&owner);
  view->RePosition(viewport);
  entity.AddActiveContextUIView(engine::Ref<ContextUIObject>(view));
}
