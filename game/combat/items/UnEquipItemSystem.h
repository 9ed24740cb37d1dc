/*
 * Declares a reactive system on meta entities: Filter() picks the ones whose unequip flag still
 * stands, and Execute() handles those in one batch.
 */
#pragma once

#include <span>

#include "generated/MetaEntity.h"
#include "platform/entities/ReactiveSystem.h"

class Contexts;
class MetaContext;

// Carries out unequip requests: the item leaves its slot.
class UnEquipItemSystem final : public entities::ReactiveSystem<MetaEntity> {
 public:
  explicit UnEquipItemSystem(Contexts& contexts);
  using ReactiveSystem::Execute;

 protected:
  bool Filter(MetaEntity& entity) override;
  void Execute(std::span<MetaEntity* const> entities) override;

 private:
  MetaContext& meta_;
};
