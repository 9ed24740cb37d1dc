/*
 * Wraps meta entities in engine objects so that they can travel as bound values, and unwraps them
 * again. The wrappers hold handles, so each read checks whether the entity still lives.
 */
#include "ui/binding/EntityValue.h"

#include "generated/MetaEntity.h"

EntityValue::EntityValue(MetaEntity* entity) : entity_(entity) {}

MetaEntity* EntityValue::Get() const { return entity_.Get(); }

MetaEntity* EntityValue::Of(const BindingValue& value) {
  const auto* named = dynamic_cast<const EntityValue*>(value.object());
  return named != nullptr ? named->Get() : nullptr;
}

BoundEntity::BoundEntity() : value_(std::make_unique<EntityValue>()) {}
BoundEntity::~BoundEntity() = default;

// Setting the entity already shown keeps the same wrapper.
void BoundEntity::Set(MetaEntity* entity) {
  // A new object per entity: a binder that kept the old value reads null.
  if (entity != value_->Get()) value_ = std::make_unique<EntityValue>(entity);
}

BoundEntities::BoundEntities() = default;
BoundEntities::~BoundEntities() = default;

void BoundEntities::Set(const std::vector<MetaEntity*>& entities) {
  values_.clear();
  values_.reserve(entities.size());
  // Nulls are skipped, so positions can shift: a, null, b gives two values.
  for (MetaEntity* entity : entities)
    if (entity != nullptr) values_.push_back(std::make_unique<EntityValue>(entity));
}

std::vector<EntityValue*> BoundEntities::Values() const {
  std::vector<EntityValue*> out;
  out.reserve(values_.size());
  // Leaves out entities that ended since Set. The pointers returned stay owned here and last until
  // the next Set.
  for (const auto& value : values_)
    if (value->Get() != nullptr) out.push_back(value.get());
  return out;
}
