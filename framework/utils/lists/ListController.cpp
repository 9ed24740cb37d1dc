/*
 * Maintains an ordered list of scene objects built from templates, reusing both the objects and
 * the handles that describe them. Adding takes an instance from its template's pool, binds it to a
 * pooled handle, notifies its list components and appends the handle. Removing notifies first,
 * then returns the instance and the handle to their pools. The callbacks can change the list while
 * this runs, so removal looks its element up again afterwards.
 */
#include "framework/utils/lists/ListController.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>
#include <string>

namespace {

std::vector<ListController::IListElement*> ElementsOf(engine::GameObject* instance) {
  std::vector<ListController::IListElement*> elements;
  if (instance) instance->GetComponentsInChildren(elements, false);
  return elements;
}

}  // namespace

ListController::ListElementHandle& ListController::ListElementHandle::ToFront() {
  // Changes only the sibling order; the element keeps its index in currentList.
  if (engine::GameObject* object = go.get()) object->SetAsFirstSibling();
  return *this;
}

void ListController::ListElementHandle::Initialize(engine::GameObject* instance, ObjectTemplateRef instanceResource) {
  go = instance;
  resource = std::move(instanceResource);
  instance->SetAsLastSibling();
  instance->SetActive(true);
  // Called last, so that Created() runs with the handle bound and the object already active.
  for (IListElement* element : ElementsOf(instance)) element->Created();
}

// Only notifies: the scene object is not destroyed here, and the handle keeps its fields because
// RemoveElement still needs them. If the object is already gone, no component is called and the
// action receives null.
void ListController::ListElementHandle::Destroy() {
  engine::GameObject* instance = go.get();
  for (IListElement* element : ElementsOf(instance)) element->Destroyed();
  if (onDestroyAction) onDestroyAction(instance);
}

void ListController::ListElementHandle::Reset() {
  go = nullptr;
  resource = nullptr;
  onDestroyAction = nullptr;
}

const engine::FieldTable<ListController>& ListController::Fields() {
  static const engine::FieldTable<ListController> table = engine::FieldTable<ListController>().Property(
      "templates", &ListController::TemplatePaths, &ListController::SetTemplatePaths);
  return table;
}

std::vector<engine::TemplateRef> ListController::TemplatePaths() const {
  std::vector<engine::TemplateRef> paths;
  // A null template yields an empty path, so the indexes stay aligned with `templates`.
  for (const ObjectTemplateRef& t : templates) paths.push_back({t ? t->path() : std::string()});
  return paths;
}

// Replaces only the templates; elements already listed and the existing pools stay as they are.
void ListController::SetTemplatePaths(std::vector<engine::TemplateRef> paths) {
  templates.clear();
  for (const engine::TemplateRef& ref : paths) {
    ObjectTemplateRef loaded = ObjectTemplate::Load(ref.path);
    // Kept even when missing, so an element of that index fails with its path.
    templates.push_back(loaded ? loaded : std::make_shared<const ObjectTemplate>(ref.path));
  }
}

ListController::ListController()
    : elementHandlePool(
          [this] {
            // `handles` owns every handle for good and the pool passes around plain pointers. Each
            // handle is allocated separately, so its address survives growth of the vector.
            handles.push_back(std::make_unique<ListElementHandle>());
            return handles.back().get();
          },
          [](ListElementHandle*& handle) { handle->Reset(); }) {}

ListController::ListElementHandle& ListController::Item(size_t i) const {
  if (i >= currentList.size())
    throw std::out_of_range("List element " + std::to_string(i) + " of " + std::to_string(currentList.size()));
  return *currentList[i];
}

ListController::ListElementHandle& ListController::AddElementWithIndex(int32_t index) {
  // The sign is tested before the cast, which would turn a negative index into a huge one.
  if (index < 0 || static_cast<size_t>(index) >= templates.size())
    throw std::out_of_range("List template " + std::to_string(index) + " of " + std::to_string(templates.size()));
  return AddElementWithResource(templates[static_cast<size_t>(index)]);
}

ListController::ListElementHandle& ListController::AddElementWithResource(const ObjectTemplateRef& resource) {
  if (!resource) throw std::invalid_argument("A list element needs a template");
  // Pools are keyed by the template object's address, not its path.
  auto it = resourcePool.find(resource.get());
  if (it == resourcePool.end()) {
    const ObjectTemplate* raw = resource.get();
    auto pool = std::make_unique<InstancePool>(
        [this, raw] { return engine::Ref<engine::GameObject>(CreateInstance(*raw)); },
        [](engine::Ref<engine::GameObject>& instance) { ResetInstance(instance.get()); });
    // The entry also holds the template itself, which keeps the raw pointer used as key and
    // captured by the factory valid.
    it = resourcePool.emplace(raw, TemplatePool{resource, std::move(pool)}).first;
  }
  InstancePool& pool = *it->second.pool;
  engine::GameObject* instance = nullptr;
  while (!instance) {
    // Read before Get(), which changes the count. With two idle instances that were both
    // destroyed, two turns discard them and the third builds a new one.
    const bool idle = pool.Count() > 0;
    instance = pool.Get().get();
    // An idle instance someone destroyed is dropped; a fresh one that failed
    // ends the attempt.
    if (!instance && !idle)
      throw std::runtime_error("The list element template \"" + resource->path() + "\" could not be built");
  }
  ListElementHandle* handle = elementHandlePool.Get();
  // Created() runs before the handle is listed, so an attempt to remove the element from there
  // throws.
  handle->Initialize(instance, resource);
  currentList.push_back(handle);
  return *handle;
}

void ListController::RemoveElement(ListElementHandle& handle) {
  // Looked for from the back: clearing removes the last element each time.
  const auto find = [this, &handle] { return std::find(currentList.rbegin(), currentList.rend(), &handle); };
  if (find() == currentList.rend()) throw std::invalid_argument("The list element was already removed");
  handle.Destroy();
  // Destroyed() or the action may have removed it already.
  auto at = find();
  if (at == currentList.rend()) return;
  // The template and the object are read from the handle here, so the handle itself must go back
  // to its pool last.
  if (auto it = resourcePool.find(handle.Resource().get()); it != resourcePool.end())
    it->second.pool->Pool(engine::Ref<engine::GameObject>(handle.SceneObject()));
  // A reverse iterator's base is one place further on; stepping once before taking it gives the
  // element itself. For the last of three, that is index 2.
  currentList.erase(std::next(at).base());
  elementHandlePool.Pool(&handle);
}

void ListController::ClearList() {
  // A callback may remove further elements, so the index is tested again. If removing index 2 also
  // removes index 1, the turn for 1 is skipped and 0 follows.
  for (size_t i = currentList.size(); i-- > 0;)
    if (i < currentList.size()) RemoveElement(*currentList[i]);
  currentList.clear();
}

engine::GameObject* ListController::CreateInstance(const ObjectTemplate& resource) {
  engine::GameObject* instance = resource.Instantiate(gameObject());
  // Null is passed on, and AddElementWithResource turns it into an exception.
  if (!instance) return nullptr;
  instance->SetLocalPosition({0, 0, 0});
  instance->SetLocalScale({1, 1, 1});
  // New instances start inactive like reused ones; Initialize activates both.
  instance->SetActive(false);
  return instance;
}

void ListController::ResetInstance(engine::GameObject* go) {
  // The object may have been destroyed while listed. Position, scale and component state are not
  // reset, so they carry over to the next use.
  if (go) go->SetActive(false);
}
