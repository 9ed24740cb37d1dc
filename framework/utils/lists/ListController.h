#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "framework/utils/pools/ObjectPool.h"
#include "framework/utils/pools/ObjectTemplate.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/FieldTable.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

// Fills the container it sits on with elements made from templates. Element
// instances stay children of the container for good: active while they are
// elements, inactive while they wait in their template's pool, so a refill
// of the same shape makes nothing new. The children's order follows the
// additions, ToFront and Sort.
class ListController : public engine::Behaviour, public engine::Reflectable {
  ENGINE_REFLECT(ListController)
  // On an element's instance (or its active descendants): told when the
  // element is added and removed.
  class IListElement {
   public:
    virtual ~IListElement() = default;
    virtual void Created() = 0;
    virtual void Destroyed() = 0;
  };

  // One element, for fluent set-up. Valid until its element is removed; the
  // same handle object then serves a later element.
  class ListElementHandle {
   public:
    using GameObjectAction = std::function<void(engine::GameObject*)>;

    engine::GameObject* SceneObject() const { return go.get(); }
    const ObjectTemplateRef& Resource() const { return resource; }

    // Runs the action at once with the instance.
    ListElementHandle& OnCreate(const GameObjectAction& action) {
      if (action) action(go.get());
      return *this;
    }
    // Runs the action at once with the instance's own first T, or null.
    template <class T, class F>
    ListElementHandle& OnCreate(F&& action) {
      engine::GameObject* object = go.get();
      std::forward<F>(action)(object ? object->GetComponent<T>() : static_cast<T*>(nullptr));
      return *this;
    }
    // Kept (replacing an earlier one) and run with the instance when the
    // element is removed.
    ListElementHandle& OnDestroy(GameObjectAction action) {
      onDestroyAction = std::move(action);
      return *this;
    }
    // The instance becomes the container's first child.
    ListElementHandle& ToFront();

    // The controller's steps.
    void Initialize(engine::GameObject* instance, ObjectTemplateRef instanceResource);
    void Destroy();
    void Reset();

   private:
    engine::Ref<engine::GameObject> go;
    ObjectTemplateRef resource;
    GameObjectAction onDestroyAction;
  };

  // Set with the scene; index 0 is the template of AddElement.
  std::vector<ObjectTemplateRef> templates;

  ListController();

  size_t Length() const { return currentList.size(); }
  // In order of addition. Throws std::out_of_range outside the list.
  ListElementHandle& Item(size_t i) const;

  ListElementHandle& AddElement() { return AddElementWithIndex(0); }
  // Throws std::out_of_range, changing nothing, outside `templates`.
  ListElementHandle& AddElementWithIndex(int32_t index);
  // Throws std::invalid_argument for no template, std::runtime_error when
  // the template cannot be built.
  ListElementHandle& AddElementWithResource(const ObjectTemplateRef& resource);
  // Throws std::invalid_argument, changing nothing, for a handle that is not
  // a current element.
  void RemoveElement(ListElementHandle& handle);
  // Last added first.
  void ClearList();

  // Orders the elements' instances behind the container's other children by
  // key (stable; descending when `desc`). Item order stays that of addition.
  template <class F>
  void Sort(F&& predicate, bool desc = false) {
    using Key = std::decay_t<decltype(predicate(std::declval<ListElementHandle&>()))>;
    std::vector<std::pair<Key, ListElementHandle*>> keyed;
    keyed.reserve(currentList.size());
    for (ListElementHandle* h : currentList) keyed.emplace_back(predicate(*h), h);
    std::stable_sort(keyed.begin(), keyed.end(),
                     [desc](const auto& a, const auto& b) { return desc ? b.first < a.first : a.first < b.first; });
    for (auto& [key, h] : keyed)
      if (engine::GameObject* object = h->SceneObject()) object->SetAsLastSibling();
  }

  // A child of the container at the local origin with unit scale, inactive;
  // null when the template cannot be built.
  engine::GameObject* CreateInstance(const ObjectTemplate& resource);
  static void ResetInstance(engine::GameObject* go);

  // Handles made so far, idle or in use.
  size_t HandleCount() const { return handles.size(); }

 private:
  // Scene files name the templates by path.
  std::vector<engine::TemplateRef> TemplatePaths() const;
  void SetTemplatePaths(std::vector<engine::TemplateRef> paths);

  using InstancePool = ObjectPool<engine::Ref<engine::GameObject>>;
  struct TemplatePool {
    ObjectTemplateRef resource;
    std::unique_ptr<InstancePool> pool;
  };

  ObjectPool<ListElementHandle*> elementHandlePool;
  std::map<const ObjectTemplate*, TemplatePool> resourcePool;
  std::vector<ListElementHandle*> currentList;
  std::vector<std::unique_ptr<ListElementHandle>> handles;
};
