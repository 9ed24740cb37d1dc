#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/entities/ComponentType.h"
#include "platform/entities/IComponent.h"
#include "platform/entities/PackedStack.h"

namespace entities {

// The spare instances of one component slot of a context, shared by all its
// entities. The pool owns every instance it ever made, whether spare, on an
// entity or in a caller's hands; they live as long as the context. Instances
// are made in contiguous chunks, so components of one slot sit together in
// memory and a walk over a group reads them in order. Flags are never made:
// their slot hands out the class's shared instance.
class ComponentPool {
 public:
  explicit ComponentPool(const ComponentType& type) : type_(&type) {}
  ~ComponentPool();
  ComponentPool(ComponentPool&& other) noexcept;
  ComponentPool& operator=(ComponentPool&&) = delete;
  ComponentPool(const ComponentPool&) = delete;
  ComponentPool& operator=(const ComponentPool&) = delete;

  const ComponentType& type() const noexcept { return *type_; }

  // Spare instances waiting to be taken.
  std::size_t count() const noexcept { return spare_.size(); }
  bool empty() const noexcept { return spare_.empty(); }
  // Instances this pool has made so far (a flag slot makes none).
  std::size_t createdCount() const noexcept { return created_; }

  void Push(IComponent* component) { spare_.push_back(component); }
  bool HasRoom() const noexcept { return spare_.HasRoom(); }
  void PushWithin(IComponent* component) noexcept { spare_.PushWithin(component); }  // only with HasRoom()
  IComponent* Pop();
  // The top spare instance, else a new one (or the flag's shared instance).
  IComponent* Take() {
    if (spare_.empty()) return MakeOrShare();
    IComponent* component = spare_.back();
    spare_.pop_back();
    return component;
  }

 private:
  struct Chunk {
    std::byte* storage;
    std::size_t capacity;
    std::size_t used;
  };

  IComponent* MakeOrShare();
  IComponent* Make();

  const ComponentType* type_;
  PackedStack<IComponent*> spare_;
  std::vector<Chunk> chunks_;
  std::size_t created_ = 0;
};

}  // namespace entities
