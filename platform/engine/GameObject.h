#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace engine {

class Engine;
class Scene;

// A scene object: a name, an active flag, a place in a hierarchy, a 2D
// transform (z is depth) and its components. Created through
// GameObject::Create; owned by its parent or, at the root, by its scene.
class GameObject final : public Object {
 public:
  // In the engine's active scene, or under `parent`.
  static GameObject* Create(std::string name, GameObject* parent = nullptr);

  ~GameObject() override;

  Engine& engine() const { return *engine_; }
  Scene* scene() const { return scene_; }
  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  // The object layer (Layers), 0 ("Default") unless set; cameras cull by it.
  int32_t layer() const { return layer_; }
  void SetLayer(int32_t layer) { layer_ = layer >= 0 && layer < 32 ? layer : 0; }

  // A label that code finds the object by (Engine::FindWithTag); empty unless set.
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  // Hierarchy.
  GameObject* parent() const { return parent_; }
  GameObject* root();
  void SetParent(GameObject* parent, bool worldPositionStays = true);
  size_t childCount() const { return children_.size(); }
  GameObject* GetChild(size_t index) const { return children_.at(index).get(); }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling() { SetSiblingIndex(-1); }
  // "a/b/c": a path of child names below this object; null when absent.
  GameObject* Find(std::string_view path) const;
  bool IsChildOf(const GameObject* ancestor) const;

  // Transform. Rotation is degrees about z.
  Vec3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 p) {
    if (p != localPosition_) MarkChanged();
    localPosition_ = p;
  }
  float localRotation() const { return localRotation_; }
  void SetLocalRotation(float degrees) {
    if (degrees != localRotation_) MarkChanged();
    localRotation_ = degrees;
  }
  Vec3 localScale() const { return localScale_; }
  void SetLocalScale(Vec3 s) {
    if (s != localScale_) MarkChanged();
    localScale_ = s;
  }
  Vec3 position() const;
  void SetPosition(Vec3 world);
  float rotation() const;
  void SetRotation(float worldDegrees);
  Vec3 lossyScale() const;
  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;

  // Whether this object or one below it moved, turned, scaled, changed
  // activity, parent, order or components since the mark was last cleared:
  // the UI keeps what it built from a subtree until its mark is set. A set
  // mark is set on every ancestor too.
  bool changed() const { return changed_; }
  void MarkChanged() {
    ++changes_;
    changed_ = true;
    for (GameObject* p = parent_; p && !p->changed_; p = p->parent_) p->changed_ = true;
  }
  // For whoever rebuilt this object after its children: a child's mark set
  // again later still reaches the ancestors.
  void ClearChanged() { changed_ = false; }

  // Components.
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    if constexpr (std::is_base_of_v<Behaviour, T>) raw->noHooks_ = DefaultFrameHooks<T>();
    Attach(std::move(component));
    return raw;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  // The first live component of the kind kept at hand (Component::KeptAtHand),
  // set when it is added: the UI reaches its rectangle this way, often.
  Component* rectComponent() const { return rect_ && rect_->IsAlive() ? rect_ : nullptr; }
  // Counts every change of parent in the process: who keeps what it found
  // among an object's ancestors knows when to look again.
  static uint64_t reparentings();
  // Counts every MarkChanged in the process: who kept where objects stood
  // sees nothing moved while the count stays.
  static uint64_t changes() { return changes_; }

  template <class T>
  T* GetComponent() const {
    if constexpr (requires { T::kKeptAtHand; }) return static_cast<T*>(rectComponent());
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && c->IsAlive()) return t;
    return nullptr;
  }
  template <class T>
  void GetComponents(std::vector<T*>& out) const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && c->IsAlive()) out.push_back(t);
  }
  // Own components first, then the parent's and up.
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const {
    for (const GameObject* o = this; o; o = o->parent_)
      if (includeInactive || o->activeInHierarchy_)
        if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  template <class T>
  void GetComponentsInParent(std::vector<T*>& out, bool includeInactive = false) const {
    for (const GameObject* o = this; o; o = o->parent_)
      if (includeInactive || o->activeInHierarchy_) o->GetComponents<T>(out);
  }
  // Own components first, then descendants depth-first in child order.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (const auto& child : children_)
      if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return;
    GetComponents<T>(out);
    for (const auto& child : children_) child->GetComponentsInChildren<T>(out, includeInactive);
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    GetComponentsInChildren(out, includeInactive);
    return out;
  }

  // Visits this object and its descendants depth-first (pre-order).
  template <class F>
  void ForEachInHierarchy(F&& f) {
    f(*this);
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->ForEachInHierarchy(f);
  }

 private:
  friend class Engine;
  friend class Scene;
  friend class SceneManager;
  GameObject(Engine& engine, std::string name);

  void Attach(std::unique_ptr<Component> component);
  // The per-frame hooks T leaves as Behaviour's empty defaults. A hook that T
  // or a base between declares, or that is out of reach from here (protected,
  // overloaded), counts as its own, so an override calling its base is still
  // called every frame.
  template <class T>
  static constexpr unsigned char DefaultFrameHooks() {
    using Default = void (Behaviour::*)();
    unsigned char hooks = 0;
    if constexpr (requires { &T::Update; })
      if constexpr (std::is_same_v<decltype(&T::Update), Default>) hooks |= Behaviour::kUpdate;
    if constexpr (requires { &T::LateUpdate; })
      if constexpr (std::is_same_v<decltype(&T::LateUpdate), Default>) hooks |= Behaviour::kLateUpdate;
    if constexpr (requires { &T::FixedUpdate; })
      if constexpr (std::is_same_v<decltype(&T::FixedUpdate), Default>) hooks |= Behaviour::kFixedUpdate;
    return hooks;
  }
  // Before a destroyed `component` leaves the list: the next one of its kind
  // takes its place.
  void Forget(const Component* component);
  void UpdateActiveInHierarchy(bool parentActive);
  std::unique_ptr<GameObject> Detach();
  void AdoptInto(std::unique_ptr<GameObject> self, GameObject* parent, Scene* scene);
  void SetSceneRecursive(Scene* scene);
  std::vector<std::unique_ptr<GameObject>>& Siblings();

  Engine* engine_;
  Scene* scene_ = nullptr;
  std::string name_;
  std::string tag_;
  int32_t layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool destroying_ = false;
  bool changed_ = true;
  GameObject* parent_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  Component* rect_ = nullptr;
  Vec3 localPosition_;
  float localRotation_ = 0;
  Vec3 localScale_ = Vec3::One();
  inline static uint64_t changes_ = 0;
};

}  // namespace engine
