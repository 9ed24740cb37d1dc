#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/entities/ComponentPool.h"
#include "platform/entities/ComponentType.h"
#include "platform/entities/IComponent.h"
#include "platform/entities/PagedArray.h"

namespace entities {

class Context;
class Entity;

// How a context makes objects of its entity class in memory it provides.
struct EntityClass {
  std::size_t size = 0;
  std::size_t alignment = 0;
  Entity* (*construct)(void* storage) = nullptr;  // a new, empty entity object in `storage`
};

// One slot's instances, by entity id; null where an entity lacks the slot.
using ComponentColumn = PagedArray<IComponent*, nullptr, 8>;

// The memory of one context's entities. Entity objects are made in blocks of
// a fixed count, so an id finds its object by arithmetic and neighbouring ids
// sit side by side. Each component slot has a column with every entity's
// instance by id, and the pool of its spare instances. Objects, columns and
// instances live as long as the storage.
class EntityStorage {
 public:
  EntityStorage(Context& context, std::span<const ComponentType> types, const EntityClass& entityClass);
  ~EntityStorage();
  EntityStorage(const EntityStorage&) = delete;
  EntityStorage& operator=(const EntityStorage&) = delete;

  Context& context() const noexcept { return *context_; }
  // Entity objects made so far; their ids run from 0 up to this count.
  std::uint32_t count() const noexcept { return count_; }
  // The object of an id below count().
  Entity* EntityAt(std::uint32_t id) const noexcept;

  // A new entity object with the next id, or nullptr when the class made none.
  Entity* MakeEntity();

  int slots() const noexcept { return static_cast<int>(pools_.size()); }
  ComponentColumn& column(int index) noexcept { return columns_[static_cast<std::size_t>(index)]; }
  const ComponentColumn& column(int index) const noexcept { return columns_[static_cast<std::size_t>(index)]; }
  ComponentPool& pool(int index) noexcept { return pools_[static_cast<std::size_t>(index)]; }
  const ComponentType& type(int index) const noexcept { return types_[static_cast<std::size_t>(index)]; }

 private:
  static constexpr unsigned kBlockBits = 7;
  static constexpr std::uint32_t kBlockMask = (1u << kBlockBits) - 1;
  // Blocks start on a cache line, so an object's first fields share one.
  static constexpr std::size_t kLine = 64;

  std::unique_ptr<ComponentColumn[]> columns_;
  const ComponentType* types_;
  std::vector<std::byte*> blocks_;
  // An object's mask words follow it, `maskOffset_` bytes into its place.
  std::size_t words_;
  std::size_t maskOffset_;
  std::size_t stride_;
  std::size_t blockAlignment_;
  std::size_t offset_ = 0;  // of the Entity part within an object of the class
  std::uint32_t count_ = 0;
  Context* context_;
  const EntityClass* class_;
  std::vector<ComponentPool> pools_;
};

}  // namespace entities
