/*
 * Builds a small entity context with seven component slots for tests to run against. The slot
 * number ties the parts together: it indexes the name table, the type table and the matchers, and
 * the entity passes it to its base class on each lookup, add, replace or remove. Writes of data
 * components follow one path: get a component from CreateComponent, fill its fields, then hand the
 * pointer to AddComponent or ReplaceComponent. The context passes its base the slot count, both
 * tables and the factory for the entity type.
 */
#pragma once

// A small context in the shape the generated code gives: component structs,
// a lookup table, cached matchers and an entity class with typed accessors.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/entities/ComponentType.h"
#include "platform/entities/Context.h"
#include "platform/entities/Entity.h"
#include "platform/entities/IComponent.h"
#include "platform/entities/Matcher.h"

namespace entities_test {

struct DestroyedComponent final : entities::IComponent {};
struct FrozenComponent final : entities::IComponent {};
struct NameComponent final : entities::IComponent {
  std::string value;
  std::string TextForm() const override { return "Name=" + value; }
};
struct PositionComponent final : entities::IComponent {
  int x = 0;
  int y = 0;
};
struct SizeComponent final : entities::IComponent {
  int w = 0;
  int h = 0;
};
struct TagsComponent final : entities::IComponent {
  std::vector<std::string> tags;
};
struct VelocityComponent final : entities::IComponent {
  int dx = 0;
  int dy = 0;
};

namespace Slot {
inline constexpr int Destroyed = 0;
inline constexpr int Frozen = 1;
inline constexpr int Name = 2;
inline constexpr int Position = 3;
inline constexpr int Size = 4;
inline constexpr int Tags = 5;
inline constexpr int Velocity = 6;
// One past the last slot, and the size of both tables. A new component needs its own number below
// this and an entry at the same position in each table.
inline constexpr int Total = 7;
}  // namespace Slot

// Position in the list is the slot number: entry 3 reads "Position" because Slot::Position is 3. A
// missing name would still compile and leave an empty one at the end.
inline constexpr std::array<std::string_view, Slot::Total> kComponentNames = {
    "Destroyed", "Frozen", "Name", "Position", "Size", "Tags", "Velocity"};

// Same order as the slots. Components without fields are registered with Flag, those with fields
// with Data.
inline const std::array<entities::ComponentType, Slot::Total> kComponentTypes = {
    entities::ComponentType::Flag<DestroyedComponent>("DestroyedComponent"),
    entities::ComponentType::Flag<FrozenComponent>("FrozenComponent"),
    entities::ComponentType::Data<NameComponent>("NameComponent"),
    entities::ComponentType::Data<PositionComponent>("PositionComponent"),
    entities::ComponentType::Data<SizeComponent>("SizeComponent"),
    entities::ComponentType::Data<TagsComponent>("TagsComponent"),
    entities::ComponentType::Data<VelocityComponent>("VelocityComponent"),
};

// The per-component matchers, made once and named from the lookup.
inline const entities::Matcher& MatcherOf(int slot) {
  // Built on the first call and shared from then on, so the returned reference stays good between
  // calls. The slot must lie in 0 to 6, as the array access checks no bounds.
  static const std::array<entities::Matcher, Slot::Total> matchers = [] {
    std::array<entities::Matcher, Slot::Total> all;
    for (int i = 0; i < Slot::Total; ++i) {
      all[static_cast<std::size_t>(i)] = entities::AllOf({i});
      // The names are set after the assignment, which replaces the whole matcher and would drop
      // names set earlier.
      all[static_cast<std::size_t>(i)].SetComponentNames(kComponentNames);
    }
    return all;
  }();
  return matchers[static_cast<std::size_t>(slot)];
}

class TestEntity : public entities::Entity {
 public:
  // Type and slot are given separately and must agree; the slot is filled through MakePosition,
  // which creates this same type.
  const PositionComponent& position() const { return GetComponent<PositionComponent>(Slot::Position); }
  bool hasPosition() const { return HasComponent(Slot::Position); }
  void AddPosition(int x, int y) { AddComponent(Slot::Position, MakePosition(x, y)); }
  void ReplacePosition(int x, int y) { ReplaceComponent(Slot::Position, MakePosition(x, y)); }
  void RemovePosition() { RemoveComponent(Slot::Position); }

  const NameComponent& name() const { return GetComponent<NameComponent>(Slot::Name); }
  void AddName(std::string_view value) { AddComponent(Slot::Name, MakeName(value)); }
  void ReplaceName(std::string_view value) { ReplaceComponent(Slot::Name, MakeName(value)); }
  void RemoveName() { RemoveComponent(Slot::Name); }

  void AddVelocity(int dx, int dy) {
    // The fields are filled before the add, so whatever reacts to the add finds them set.
    auto* c = CreateComponent<VelocityComponent>(Slot::Velocity);
    c->dx = dx;
    c->dy = dy;
    AddComponent(Slot::Velocity, c);
  }

  void AddTags(std::vector<std::string> tags) {
    auto* c = CreateComponent<TagsComponent>(Slot::Tags);
    c->tags = std::move(tags);
    AddComponent(Slot::Tags, c);
  }
  void ReplaceTags(std::vector<std::string> tags) {
    auto* c = CreateComponent<TagsComponent>(Slot::Tags);
    // The assignment replaces the whole list, so tags already held by the component object do not
    // survive.
    c->tags = std::move(tags);
    ReplaceComponent(Slot::Tags, c);
  }

  void AddSize(int w, int h) {
    auto* c = CreateComponent<SizeComponent>(Slot::Size);
    c->w = w;
    c->h = h;
    AddComponent(Slot::Size, c);
  }

  bool isFrozen() const { return HasComponent(Slot::Frozen); }
  void setFrozen(bool value) { SetFlag(Slot::Frozen, value); }
  bool isDestroyed() const { return HasComponent(Slot::Destroyed); }
  void setDestroyed(bool value) { SetFlag(Slot::Destroyed, value); }

 private:
  PositionComponent* MakePosition(int x, int y) {
    auto* c = CreateComponent<PositionComponent>(Slot::Position);
    c->x = x;
    c->y = y;
    return c;
  }
  NameComponent* MakeName(std::string_view value) {
    auto* c = CreateComponent<NameComponent>(Slot::Name);
    c->value.assign(value);
    return c;
  }
  // Setting a flag to the value it has does nothing: a second setFrozen(true) returns here instead
  // of adding to a filled slot, and setFrozen(false) on an unfrozen entity removes nothing.
  void SetFlag(int slot, bool value) {
    if (value == HasComponent(slot)) return;
    if (value) {
      AddComponent(slot, CreateComponent(slot));
    } else {
      RemoveComponent(slot);
    }
  }
};

class TestContext : public entities::Context {
 public:
  TestContext()
      : Context(Slot::Total, 0, entities::ContextInfo{"Test", kComponentNames, kComponentTypes},
                &entities::MakeEntity<TestEntity>) {}

  TestEntity* CreateEntity() { return Context::CreateEntity<TestEntity>(); }
};

}  // namespace entities_test
