#pragma once

#include <memory>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/entities/EntityHandle.h"
#include "ui/binding/BindingValue.h"

class MetaEntity;

// A meta entity as a bound value: what a nested view model or a list cell
// that shows an entity is handed. An entity is no engine object, so the view
// model that announces it keeps one of these for binders to read.
class EntityValue final : public engine::Object {
 public:
  explicit EntityValue(MetaEntity* entity = nullptr);
  // The entity while it lives.
  MetaEntity* Get() const;
  const entities::EntityHandle<MetaEntity>& handle() const { return entity_; }
  // The entity a bound value names: an EntityValue's; null for any other value.
  static MetaEntity* Of(const BindingValue& value);

 private:
  entities::EntityHandle<MetaEntity> entity_;
};

// One entity a view model shows, with its bound value: null (absent to
// binders) while no entity lives.
class BoundEntity {
 public:
  BoundEntity();
  ~BoundEntity();
  void Set(MetaEntity* entity);
  MetaEntity* Get() const { return value_->Get(); }
  const entities::EntityHandle<MetaEntity>& Handle() const { return value_->handle(); }
  EntityValue* Value() const { return Get() != nullptr ? value_.get() : nullptr; }

 private:
  std::unique_ptr<EntityValue> value_;
};

// A list of entities a view model shows, as the bound values a list binder
// hands its cells; entities that ended are left out.
class BoundEntities {
 public:
  BoundEntities();
  ~BoundEntities();
  void Set(const std::vector<MetaEntity*>& entities);
  template <class Handles>
  void SetHandles(const Handles& handles) {
    std::vector<MetaEntity*> entities;
    entities.reserve(handles.size());
    for (const auto& handle : handles) entities.push_back(handle.Get());
    Set(entities);
  }
  std::vector<EntityValue*> Values() const;

 private:
  std::vector<std::unique_ptr<EntityValue>> values_;
};
