/*
 * Keeps a list of template instances and reuses them instead of creating new ones. An add takes an
 * idle instance, or instantiates one when none waits, then activates it, lets the caller fill it
 * and tells its parts it is shown. A removal runs the other way: the instance goes to its
 * template's pool, turns inactive, and its parts are told. Each listed instance carries its
 * template index, which is how it finds its way back to the right pool.
 */
#include "devtools/console/UIListController.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace velk {

namespace {

std::vector<IUIListElement*> ElementsOf(engine::GameObject* instance) {
  std::vector<IUIListElement*> parts;
  if (instance) instance->GetComponentsInChildren(parts, true);
  return parts;
}

}  // namespace

// The table is built on the first call and shared by every controller. The field goes through the
// setter, so a loaded value replaces the whole template list.
const engine::FieldTable<UIListController>& UIListController::Fields() {
  static const engine::FieldTable<UIListController> table = engine::FieldTable<UIListController>().Property(
      "templates", &UIListController::templatePaths, &UIListController::SetTemplatePaths);
  return table;
}

// Also appends the instance to the list, so a caller that uses this directly gets a listed element
// that has not been activated or told it is shown.
engine::GameObject* UIListController::GetObjectFromPool(int32_t templateIndex) {
  if (templateIndex < 0 || static_cast<size_t>(templateIndex) >= templates.size()) {
    engine::Log::Error("UIListController on '" + gameObject()->name() + "' has no template " +
                       std::to_string(templateIndex));
    return nullptr;
  }
  // Pools grow on demand: asking for template 2 while there are none makes three, the first two
  // empty.
  if (objectPool_.size() <= static_cast<size_t>(templateIndex))
    objectPool_.resize(static_cast<size_t>(templateIndex) + 1);
  std::vector<engine::Ref<engine::GameObject>>& idle = objectPool_[static_cast<size_t>(templateIndex)];
  // References that no longer hold an object are dropped first, so the front one taken below is
  // usable.
  std::erase_if(idle, [](const engine::Ref<engine::GameObject>& o) { return !o; });
  engine::GameObject* instance = nullptr;
  if (idle.empty()) {
    instance = gameObject()->engine().resources().Instantiate(templates[static_cast<size_t>(templateIndex)].path,
                                                              gameObject());
    if (!instance) return nullptr;
    ++created_;
    instance->SetLocalScale({1, 1, 1});
    instance->SetLocalPosition({0, 0, 0});
  } else {
    instance = idle.front().get();
    idle.erase(idle.begin());
  }
  listElements_.emplace_back(instance, templateIndex);
  return instance;
}

engine::GameObject* UIListController::AddElement(const std::function<void(engine::GameObject*)>& action,
                                                 int32_t templateIndex, bool addToFront) {
  engine::GameObject* instance = GetObjectFromPool(templateIndex);
  if (!instance) return nullptr;
  // A reused instance keeps its old place among its siblings, so it is moved each time. The list
  // itself is in order of adding: an element put in front still gets the last position.
  if (addToFront)
    instance->SetAsFirstSibling();
  else
    instance->SetAsLastSibling();
  instance->SetActive(true);
  if (action) action(instance);
  // Told after the action, so the parts see the content it has set.
  for (IUIListElement* part : ElementsOf(instance)) part->Showed();
  return instance;
}

void UIListController::CreateList(int32_t count, const ElementAction& created, const RemoveAction& removed,
                                  int32_t templateIndex) {
  ClearList(removed);
  for (int32_t i = 0; i < count; ++i)
    AddElement(
        [&](engine::GameObject* o) {
          if (created) created(i, o);
        },
        templateIndex);
}

void UIListController::ClearList(const RemoveAction& removed) {
  // Back to front, each removal takes the last entry and shifts no other. Elements A, B, C are
  // pooled as C, B, A, so the next list starts with C.
  for (int32_t i = Length() - 1; i >= 0; --i) {
    engine::GameObject* instance = listElements_[static_cast<size_t>(i)].first.get();
    RemoveElement(instance, i);
    if (removed) removed(instance);
  }
  listElements_.clear();
}

void UIListController::RemoveElement(engine::GameObject* instance) {
  const auto it = std::find_if(listElements_.begin(), listElements_.end(),
                               [instance](const auto& element) { return element.first.get() == instance; });
  RemoveElement(instance, it == listElements_.end() ? -1 : static_cast<int32_t>(it - listElements_.begin()));
}

void UIListController::RemoveElement(engine::GameObject* instance, int32_t position) {
  if (position < 0) {
    engine::Log::Warning("SceneObject " + (instance ? instance->name() : std::string("null")) + " cannot be pooled!");
    return;
  }
  // Pooling reads the template index from the list entry, so the entry must still be there and is
  // erased afterwards.
  ReturnObjectToPool(instance, position);
  if (static_cast<size_t>(position) < listElements_.size()) listElements_.erase(listElements_.begin() + position);
  for (IUIListElement* part : ElementsOf(instance)) part->Pooled();
}

void UIListController::ReturnObjectToPool(engine::GameObject* instance, int32_t position) {
  if (position < 0 || static_cast<size_t>(position) >= listElements_.size()) {
    engine::Log::Error("SceneObject '" + (instance ? instance->name() : std::string("null")) +
                       "' cannot be returned to pool.");
    return;
  }
  const size_t templateIndex = static_cast<size_t>(listElements_[static_cast<size_t>(position)].second);
  if (objectPool_.size() <= templateIndex) objectPool_.resize(templateIndex + 1);
  objectPool_[templateIndex].emplace_back(instance);
  if (instance) instance->SetActive(false);
}

// An index past the pools counts as none idle, since a pool appears when its template is first
// used.
size_t UIListController::IdleCount(int32_t templateIndex) const {
  if (templateIndex < 0 || static_cast<size_t>(templateIndex) >= objectPool_.size()) return 0;
  return objectPool_[static_cast<size_t>(templateIndex)].size();
}

}  // namespace velk
