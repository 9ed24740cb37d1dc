#pragma once

#include <utility>

#include "platform/entities/EntityHandle.h"

// A listener registered on an entity for as long as this object lives. The
// registration is dropped when it goes (or on Release); an entity destroyed in
// the meantime took its listener component with it, so nothing is left to do.
//   ListenerRegistration<QuestEntity, ITaskListener> reg(*task, this,
//       &QuestEntity::AddTaskListener, &QuestEntity::RemoveTaskListener, &QuestEntity::hasTaskListener);
template <class TEntity, class TListener>
class ListenerRegistration {
 public:
  using AddFn = void (TEntity::*)(TListener*);
  using RemoveFn = void (TEntity::*)(TListener*, bool);
  using HasFn = bool (TEntity::*)() const;

  ListenerRegistration() = default;
  ListenerRegistration(TEntity& entity, TListener* listener, AddFn add, RemoveFn remove, HasFn has)
      : entity_(&entity), listener_(listener), remove_(remove), has_(has) {
    (entity.*add)(listener);
  }
  ListenerRegistration(ListenerRegistration&& other) noexcept { *this = std::move(other); }
  ListenerRegistration& operator=(ListenerRegistration&& other) noexcept {
    if (this != &other) {
      Release();
      entity_ = std::exchange(other.entity_, {});
      listener_ = std::exchange(other.listener_, nullptr);
      remove_ = other.remove_;
      has_ = other.has_;
    }
    return *this;
  }
  ListenerRegistration(const ListenerRegistration&) = delete;
  ListenerRegistration& operator=(const ListenerRegistration&) = delete;
  ~ListenerRegistration() { Release(); }

  void Release() {
    TEntity* entity = entity_.Get();
    if (entity && listener_ && (entity->*has_)()) (entity->*remove_)(listener_, true);
    entity_.Reset();
    listener_ = nullptr;
  }
  bool active() const { return entity_.Get() != nullptr && listener_ != nullptr; }

 private:
  entities::EntityHandle<TEntity> entity_;
  TListener* listener_ = nullptr;
  RemoveFn remove_ = nullptr;
  HasFn has_ = nullptr;
};
