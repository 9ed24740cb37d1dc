/*
 * Keeps the tree of scene objects: creation, reparenting, activity and transforms. Each object is
 * held by a unique_ptr in its parent's children_ or its scene's roots_; Detach and AdoptInto move
 * that pointer and keep parent_ and scene_ in step. Activity runs down the tree through
 * UpdateActiveInHierarchy, which wakes behaviours and has the engine start or stop them, while
 * change marks run up through MarkChanged. World transforms are not stored but worked out through
 * the parents on each call.
 */
#include "platform/engine/GameObject.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Rotate.h"
#include "platform/engine/Scene.h"

namespace engine {

namespace {

// Dividing by a zero scale gives 0 instead of infinity or NaN, so a flattened axis maps back to 0.
float SafeDiv(float a, float b) { return b == 0 ? 0 : a / b; }

// As Rotate, without the sine and cosine for the unturned objects most are:
// at plus or minus zero degrees they are exactly one and that same zero.
Vec2 Turn(Vec2 v, float degrees) {
  if (degrees != 0) return Rotate(v, degrees);
  const float s = degrees;
  return {v.x - v.y * s, v.x * s + v.y};
}

// Raised by SetParent alone; creating an object under a parent does not count.
uint64_t reparented = 0;

}  // namespace

GameObject::GameObject(Engine& engine, std::string name) : engine_(&engine), name_(std::move(name)) {}

GameObject::~GameObject() = default;

// The object is linked into the tree first and activated second, since its activity depends on the
// parent's.
GameObject* GameObject::Create(std::string name, GameObject* parent) {
  Engine& engine = Engine::Current();
  std::unique_ptr<GameObject> object(new GameObject(engine, std::move(name)));
  GameObject* raw = object.get();
  raw->AdoptInto(std::move(object), parent, parent ? parent->scene_ : engine.scenes().active());
  raw->UpdateActiveInHierarchy(parent ? parent->activeInHierarchy_ : true);
  return raw;
}

// parent_ is set before MarkChanged so that the mark climbs to the new ancestors.
void GameObject::AdoptInto(std::unique_ptr<GameObject> self, GameObject* parent, Scene* scene) {
  parent_ = parent;
  MarkChanged();
  SetSceneRecursive(scene);
  if (parent)
    parent->children_.push_back(std::move(self));
  else
    scene->roots_.push_back(std::move(self));
}

void GameObject::SetSceneRecursive(Scene* scene) {
  scene_ = scene;
  for (auto& child : children_) child->SetSceneRecursive(scene);
}

std::vector<std::unique_ptr<GameObject>>& GameObject::Siblings() {
  return parent_ ? parent_->children_ : scene_->roots_;
}

// The object must still be in its sibling list. The old parent is marked here because the later
// mark in AdoptInto only reaches the new ancestors. The caller owns the result, and dropping it
// destroys the object.
std::unique_ptr<GameObject> GameObject::Detach() {
  auto& siblings = Siblings();
  auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& p) { return p.get() == this; });
  std::unique_ptr<GameObject> self = std::move(*it);
  siblings.erase(it);
  if (parent_) parent_->MarkChanged();
  parent_ = nullptr;
  return self;
}

GameObject* GameObject::root() {
  GameObject* o = this;
  while (o->parent_) o = o->parent_;
  return o;
}

bool GameObject::IsChildOf(const GameObject* ancestor) const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (o == ancestor) return true;
  return false;
}

// Under an inactive parent only the own flag changes; it takes effect once the parent becomes
// active.
void GameObject::SetActive(bool active) {
  if (activeSelf_ == active || destroying_) return;
  activeSelf_ = active;
  UpdateActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

void GameObject::UpdateActiveInHierarchy(bool parentActive) {
  const bool now = parentActive && activeSelf_ && !destroying_;
  // With no change here the descendants already agree, so the walk ends.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  MarkChanged();
  // Hooks may add components or children, or flip this object again.
  for (size_t i = 0; i < components_.size(); ++i) {
    auto* b = dynamic_cast<Behaviour*>(components_[i].get());
    if (!b || b->destroyed_) continue;
    if (now) {
      // A hook switched this object off, and that nested call has already dealt with its
      // components.
      if (!activeInHierarchy_) break;
      if (!b->awoken_) {
        // Set before the call, so that a hook which toggles the object cannot cause a second
        // Awake.
        b->awoken_ = true;
        b->Awake();
      }
      // Tested again because Awake may have disabled or destroyed the behaviour or deactivated the
      // object.
      if (b->enabled_ && activeInHierarchy_ && !b->destroyed_) engine_->Activate(*b);
    } else {
      engine_->StopRoutinesOf(*b);
      engine_->Deactivate(*b);
    }
  }
  // If a hook flipped the state, the nested call has already passed the newer one to the children.
  if (activeInHierarchy_ != now) return;
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->UpdateActiveInHierarchy(activeInHierarchy_);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  component->gameObject_ = this;
  Component* raw = component.get();
  components_.push_back(std::move(component));
  // Only the first such component is kept; Forget promotes another when it goes.
  if (!rect_ && raw->KeptAtHand()) rect_ = raw;
  MarkChanged();
  if (auto* b = dynamic_cast<Behaviour*>(raw)) engine_->OnAttached(*b);
}

void GameObject::Forget(const Component* component) {
  if (rect_ != component) return;
  rect_ = nullptr;
  for (const auto& c : components_)
    if (c->KeptAtHand() && c->IsAlive()) {
      rect_ = c.get();
      break;
    }
}

uint64_t GameObject::reparentings() { return reparented; }

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
  if (parent == parent_ || destroying_) return;
  // IsChildOf also holds for the object itself, so this refuses self-parenting as well as longer
  // cycles.
  if (parent && parent->IsChildOf(this)) {
    Log::Error("Cannot parent \"" + name_ + "\" under its own descendant \"" + parent->name_ + "\"");
    return;
  }
  // World values are read before the move, while the old ancestors still define them.
  const Vec3 worldPos = position();
  const float worldRot = rotation();
  const Vec3 worldScale = lossyScale();
  Scene* scene = parent ? parent->scene_ : scene_;
  AdoptInto(Detach(), parent, scene);
  ++reparented;
  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    // The local scale is the world scale over the new parent's: 2 under a parent of 4 becomes 0.5.
    const Vec3 parentScale = parent ? parent->lossyScale() : Vec3::One();
    SetLocalScale({SafeDiv(worldScale.x, parentScale.x), SafeDiv(worldScale.y, parentScale.y),
                   SafeDiv(worldScale.z, parentScale.z)});
  }
  // Runs last so that hooks see the object in its final place.
  UpdateActiveInHierarchy(parent ? parent->activeInHierarchy_ : true);
}

int GameObject::GetSiblingIndex() const {
  const auto& siblings = parent_ ? parent_->children_ : scene_->roots_;
  for (size_t i = 0; i < siblings.size(); ++i)
    if (siblings[i].get() == this) return static_cast<int>(i);
  return -1;
}

void GameObject::SetSiblingIndex(int index) {
  auto& siblings = Siblings();
  const int current = GetSiblingIndex();
  const int last = static_cast<int>(siblings.size()) - 1;
  // Negative or too large an index means the last place.
  const int target = index < 0 || index > last ? last : index;
  if (current == target) return;
  auto self = std::move(siblings[static_cast<size_t>(current)]);
  siblings.erase(siblings.begin() + current);
  // The target counts places after the removal: moving A to 2 in A, B, C, D gives B, C, A, D.
  siblings.insert(siblings.begin() + target, std::move(self));
  MarkChanged();
}

// Follows the first child with each name. An empty path gives null, and a trailing slash is
// ignored.
GameObject* GameObject::Find(std::string_view path) const {
  const GameObject* at = this;
  while (!path.empty() && at) {
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const GameObject* next = nullptr;
    for (const auto& child : at->children_)
      if (child->name_ == part) {
        next = child.get();
        break;
      }
    at = next;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return const_cast<GameObject*>(at == this ? nullptr : at);
}

// Scales, turns, then shifts, and hands the result to the parent. Unturned, with scale 2 and
// position x 5, a local x of 1 becomes 7.
Vec3 GameObject::TransformPoint(Vec3 local) const {
  const Vec3 scaled{local.x * localScale_.x, local.y * localScale_.y, local.z * localScale_.z};
  const Vec2 r = Turn(scaled.xy(), localRotation_);
  const Vec3 inParent{r.x + localPosition_.x, r.y + localPosition_.y, scaled.z + localPosition_.z};
  return parent_ ? parent_->TransformPoint(inParent) : inParent;
}

// Undoes TransformPoint in reverse, outermost ancestor first: x 7 less 5, over 2, is 1 again.
Vec3 GameObject::InverseTransformPoint(Vec3 world) const {
  const Vec3 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
  const Vec3 d = inParent - localPosition_;
  const Vec2 r = Turn(d.xy(), -localRotation_);
  return {SafeDiv(r.x, localScale_.x), SafeDiv(r.y, localScale_.y), SafeDiv(d.z, localScale_.z)};
}

Vec3 GameObject::position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

void GameObject::SetPosition(Vec3 world) { SetLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world); }

// The sum is not wrapped: 270 under 180 reads 450.
float GameObject::rotation() const { return (parent_ ? parent_->rotation() : 0.0f) + localRotation_; }

void GameObject::SetRotation(float worldDegrees) {
  SetLocalRotation(worldDegrees - (parent_ ? parent_->rotation() : 0.0f));
}

// A product per axis that takes no account of rotation.
Vec3 GameObject::lossyScale() const {
  const Vec3 p = parent_ ? parent_->lossyScale() : Vec3::One();
  return {p.x * localScale_.x, p.y * localScale_.y, p.z * localScale_.z};
}

}  // namespace engine
