/*
 * Builds an entity's view from a pooled template instance and takes it apart again. AddView gets
 * the instance, ensures a controller, links the entity, registers the listeners and shows the
 * object. ReturnView deregisters, unlinks, removes the view component and, if asked, pools the
 * object. Plain roots get a ViewHandBack, so they too call ReturnView when their entity ends.
 */
#include "core/views/ViewServiceWithPool.h"

#include <deque>
#include <vector>

#include "core/views/GameElementViewController.h"
#include "core/views/IEventListener.h"
#include "core/views/ViewController.h"
#include "core/views/ViewHandBack.h"
#include "framework/utils/Dbg.h"
#include "framework/utils/pools/SceneObjectPool.h"
#include "generated/GameEntity.h"
#include "generated/core/views/views.ecs.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/physics/EntityLink.h"

namespace {

void ForEachListener(engine::GameObject& object, void (IEventListener::*call)(GameEntity*), GameEntity& entity) {
  // One list per depth, kept for its room: a listener may add a view itself.
  thread_local std::deque<std::vector<IEventListener*>> lists;
  thread_local size_t depth = 0;
  // The outer call uses lists[0]; a listener that adds a view runs this again at depth 1 with
  // lists[1], so the list being walked stays intact. A deque keeps references to its elements
  // valid when it grows at the end.
  if (lists.size() == depth) lists.emplace_back();
  std::vector<IEventListener*>& listeners = lists[depth];
  listeners.clear();
  object.GetComponents<IEventListener>(listeners);
  struct Nested {
    size_t& level;
    explicit Nested(size_t& d) : level(++d) {}
    ~Nested() { --level; }
  } nested(depth);
  for (IEventListener* listener : listeners) (listener->*call)(&entity);
}

}  // namespace

ViewServiceWithPool::ViewServiceWithPool(SceneObjectPool* pool)
    : pool(pool != nullptr ? pool : &SceneObjectPool::Instance()) {}

void ViewServiceWithPool::OnInit() { Status = ServiceStatus::INITIALIZED; }

void ViewServiceWithPool::OnDestroy() { Status = ServiceStatus::DESTROYED; }

bool ViewServiceWithPool::IsResourcePath(std::string_view path) { return engine::Resources::IsResourcePath(path); }

void ViewServiceWithPool::AddView(GameEntity& entity, GameContext& context) {
  const std::string& path = entity.prefab().path;
  if (!IsResourcePath(path)) {
    Dbg::LogError("Entity " + entity.ToString() + " names the view template \"" + path +
                  "\", which is no resource path; it gets no view");
    return;
  }
  engine::GameObject* instance = pool->GetSceneObject(path);
  if (instance == nullptr) return;  // the pool logged the missing resource
  // Overwrites the position and rotation left from an earlier use; a GameElementViewController
  // then applies the entity's own values where it has them.
  instance->SetPosition({1, 1, 1});
  instance->SetLocalRotation(0);
  auto* controller = instance->GetComponent<ViewController>();
  if (controller == nullptr) controller = instance->AddComponent<ViewController>();
  if (auto* element = dynamic_cast<GameElementViewController*>(controller)) {
    element->SetViewService(this, pool);
  } else {
    // Nothing in a plain root hands it back: without this its object stays
    // drawn after the entity and the next one takes a new instance.
    auto* handBack = instance->GetComponent<ViewHandBack>();
    if (handBack == nullptr) handBack = instance->AddComponent<ViewHandBack>();
    handBack->SetViewService(this);
  }
  // The view component comes before the listeners, since Hide and HandBack compare it with their
  // own object before returning anything.
  entity.AddView(engine::Ref<ViewController>(controller));
  controller->Link(&entity, context);
  ForEachListener(*controller->gameObject(), &IEventListener::RegisterListeners, entity);
  // Last, because GameElementViewController::Show activates the object only when its link holds an
  // entity, and by then the entity's pose is applied.
  controller->Show();
}

void ViewServiceWithPool::ReturnView(GameEntity& entity, bool destroyGo) {
  if (!entity.hasView()) return;
  ViewController* controller = entity.view().controller.get();
  if (controller == nullptr) {  // its object was destroyed
    entity.RemoveView();
    return;
  }
  engine::GameObject& object = *controller->gameObject();
  ForEachListener(object, &IEventListener::DeregisterListeners, entity);
  if (auto* link = object.GetComponent<physics::EntityLink>()) link->Unlink();
  entity.RemoveView();
  // Pooled last, once the listeners and the link no longer tie the object to the entity.
  if (destroyGo) pool->PoolSceneObject(&object);
}
