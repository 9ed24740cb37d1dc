#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/engine/Math.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/EntityLink.h"
#include "platform/physics/Physics2D.h"

class GameEntity;

// Between the screen and the world, and the world objects under a point.
namespace InputExtensions {

// Every pick fills this one array, so a query allocates nothing; more hits
// than it holds are cut.
inline constexpr size_t kColliderBufferSize = 600;
std::span<physics::Collider2D*> ColliderBuffer();

// The screen point on the world plane z = 0, through the camera entity's camera.
engine::Vec3 GetWorldPosition(const GameEntity& camera, engine::Vec3 screenPosition);
// As GetWorldPosition, the screen point first raised by the configured touch
// offset, scaled by the screen's shape.
engine::Vec3 GetWorldPositionWithOffset(const GameEntity& camera, engine::Vec3 screenPosition);
engine::Vec2 GetScreenPosition(const GameEntity& camera, engine::Vec3 worldPosition);
// Whether a screen point lies over UI that takes pointers.
bool IsPointOverUI(engine::Vec2 screenPosition);

namespace detail {
int32_t Query(engine::Vec2 worldPosition, float radius);
void WarnFull();
// The entity linked from the collider's object or its nearest ancestor.
template <class T>
T* Linked(const physics::Collider2D* collider) {
  const physics::EntityLink* link = physics::EntityLink::Find(*collider->gameObject());
  return link != nullptr ? dynamic_cast<T*>(link->entity()) : nullptr;
}
}  // namespace detail

// The first entity under the circle that meets the condition, or null.
template <class T, class Condition>
T* GetObject(engine::Vec2 worldPosition, const Condition& condition, float radius) {
  const int32_t count = detail::Query(worldPosition, radius);
  const auto hits = ColliderBuffer();
  for (int32_t i = 0; i < count; ++i)
    if (T* entity = detail::Linked<T>(hits[static_cast<size_t>(i)]); entity != nullptr && condition(*entity))
      return entity;
  return nullptr;
}

// Every such entity once, in the order of its first collider in the query
// (a view may hold several colliders, as a plant's tile and its kind do);
// a full buffer is reported.
template <class T, class Condition>
void GetObjects(engine::Vec2 worldPosition, const Condition& condition, float radius, std::vector<T*>& out) {
  const int32_t count = detail::Query(worldPosition, radius);
  const auto hits = ColliderBuffer();
  const auto first = static_cast<std::ptrdiff_t>(out.size());
  for (int32_t i = 0; i < count; ++i) {
    T* entity = detail::Linked<T>(hits[static_cast<size_t>(i)]);
    if (entity == nullptr || std::find(out.begin() + first, out.end(), entity) != out.end()) continue;
    if (condition(*entity)) out.push_back(entity);
  }
  if (static_cast<size_t>(count) >= kColliderBufferSize) detail::WarnFull();
}

// The target when it lies under the circle and meets the condition, else null.
template <class T, class Condition>
T* GetTargetObject(engine::Vec2 worldPosition, const T& target, const Condition& condition, float radius) {
  const int32_t count = detail::Query(worldPosition, radius);
  const auto hits = ColliderBuffer();
  for (int32_t i = 0; i < count; ++i)
    if (T* entity = detail::Linked<T>(hits[static_cast<size_t>(i)]); entity == &target && condition(*entity))
      return entity;
  return nullptr;
}

}  // namespace InputExtensions
