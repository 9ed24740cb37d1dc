#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/FieldTable.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

namespace velk {

// On a list element's instance or below it: told when the element is shown
// and when it goes back to the pool.
class IUIListElement {
 public:
  virtual ~IUIListElement() = default;
  virtual void Showed() = 0;
  virtual void Pooled() = 0;
};

// The console's own pooled list: its elements are instances of templates
// named by index, children of the controller, and a removed element's
// instance waits, inactive, in its template's pool to be shown again.
class UIListController final : public engine::Behaviour, public engine::Reflectable {
  ENGINE_REFLECT(UIListController)
  using ElementAction = std::function<void(int32_t position, engine::GameObject* instance)>;
  using RemoveAction = std::function<void(engine::GameObject* instance)>;

  std::vector<engine::TemplateRef> templates;
  std::vector<engine::TemplateRef> templatePaths() const { return templates; }
  void SetTemplatePaths(std::vector<engine::TemplateRef> paths) { templates = std::move(paths); }

  int32_t Length() const { return static_cast<int32_t>(listElements_.size()); }
  engine::GameObject* operator[](int32_t position) const {
    return listElements_.at(static_cast<size_t>(position)).first.get();
  }

  // Empties the list (running `removed` on each instance), then adds `count`
  // elements of one template at the back.
  void CreateList(int32_t count, const ElementAction& created, const RemoveAction& removed = {},
                  int32_t templateIndex = 0);
  // The same, handing each action the instance's own T.
  template <class T>
  void CreateList(int32_t count, const std::function<void(int32_t, T*)>& created, const RemoveAction& removed = {},
                  int32_t templateIndex = 0) {
    CreateList(
        count, [&created](int32_t i, engine::GameObject* o) { created(i, o ? o->GetComponent<T>() : nullptr); },
        removed, templateIndex);
  }
  engine::GameObject* AddElement(const std::function<void(engine::GameObject*)>& action, int32_t templateIndex = 0,
                                 bool addToFront = false);
  void ClearList(const RemoveAction& removed = {});
  void RemoveElement(engine::GameObject* instance);
  void RemoveElement(engine::GameObject* instance, int32_t position);
  void ReturnObjectToPool(engine::GameObject* instance, int32_t position);
  engine::GameObject* GetObjectFromPool(int32_t templateIndex);

  // Idle instances of a template, and instances ever made.
  size_t IdleCount(int32_t templateIndex) const;
  int32_t createdCount() const { return created_; }

 private:
  std::vector<std::vector<engine::Ref<engine::GameObject>>> objectPool_;
  std::vector<std::pair<engine::Ref<engine::GameObject>, int32_t>> listElements_;
  int32_t created_ = 0;
};

}  // namespace velk
