#pragma once

#include <span>
#include <vector>

#include "ecs/Contexts.h"
#include "platform/entities/Group.h"
#include "platform/entities/ReactiveSystem.h"

// The two shapes of event system; each event supplies a small traits type:
//   Entity, Listener; kEvent (added or removed); GetContext(contexts);
//   Trigger() (the component's matcher); Changed(entity) (the component test);
//   Listeners(entity) (its listener list); Fetch(entity) (what the listeners
//   receive, fetched once per changed entity); Notify(listener, entity, fetched);
//   self events: HasListeners(entity); any events: ListenerMatcher().
// Listeners are called from a copy of the list, so registrations made during
// a call take effect from the next pass.

// Tells the listeners registered on the entity that changed.
template <class Traits>
class SelfEventSystem : public entities::ReactiveSystem<typename Traits::Entity> {
  using Entity = typename Traits::Entity;
  using Base = entities::ReactiveSystem<Entity>;

 public:
  explicit SelfEventSystem(Contexts& contexts)
      : Base(Traits::GetContext(contexts).CreateCollector(Traits::Trigger(), Traits::kEvent)) {}

 protected:
  bool Filter(Entity& entity) override { return Traits::Changed(entity) && Traits::HasListeners(entity); }

  void Execute(std::span<Entity* const> entities) override {
    for (Entity* entity : entities) {
      decltype(auto) fetched = Traits::Fetch(*entity);
      const auto& listeners = Traits::Listeners(*entity);
      _listenerBuffer.assign(listeners.begin(), listeners.end());
      for (auto* listener : _listenerBuffer) Traits::Notify(*listener, entity, fetched);
    }
  }

 private:
  std::vector<typename Traits::Listener*> _listenerBuffer;
};

// Tells every listener entity of the context about each entity that changed.
template <class Traits>
class AnyEventSystem : public entities::ReactiveSystem<typename Traits::Entity> {
  using Entity = typename Traits::Entity;
  using Base = entities::ReactiveSystem<Entity>;

 public:
  explicit AnyEventSystem(Contexts& contexts)
      : Base(Traits::GetContext(contexts).CreateCollector(Traits::Trigger(), Traits::kEvent)),
        _listeners(&Traits::GetContext(contexts).GetGroup(Traits::ListenerMatcher())) {}

 protected:
  bool Filter(Entity& entity) override { return Traits::Changed(entity); }

  void Execute(std::span<Entity* const> entities) override {
    for (Entity* entity : entities) {
      decltype(auto) fetched = Traits::Fetch(*entity);
      // Taken again per changed entity: a listener entity made during the
      // pass hears the changes that follow.
      _listeners->GetEntities(_entityBuffer);
      for (Entity* listenerEntity : _entityBuffer) {
        // An earlier listener may have let go of this one or destroyed it.
        if (!Traits::ListenerMatcher().Matches(*listenerEntity)) continue;
        const auto& listeners = Traits::Listeners(*listenerEntity);
        _listenerBuffer.assign(listeners.begin(), listeners.end());
        for (auto* listener : _listenerBuffer) Traits::Notify(*listener, entity, fetched);
      }
    }
  }

 private:
  entities::Group* _listeners;
  std::vector<Entity*> _entityBuffer;
  std::vector<typename Traits::Listener*> _listenerBuffer;
};

// What removed events and flag events hand to their listeners: nothing.
struct NoEventRecord {};
