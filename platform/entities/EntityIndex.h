#pragma once

#include <string>
#include <utility>

namespace entities {

// Base of every entity index: a lookup of a context's entities by key, kept
// in step with one group. An index is registered on its context by name with
// Context::AddEntityIndex, which activates it.
class EntityIndex {
 public:
  virtual ~EntityIndex() = default;
  EntityIndex(const EntityIndex&) = delete;
  EntityIndex& operator=(const EntityIndex&) = delete;

  const std::string& name() const noexcept { return name_; }

  // Subscribes to the group and indexes its present members (idempotent).
  virtual void Activate() = 0;
  // Unsubscribes and forgets every entry.
  virtual void Deactivate() = 0;
  virtual bool isActive() const noexcept = 0;

 protected:
  explicit EntityIndex(std::string name) : name_(std::move(name)) {}

 private:
  std::string name_;
};

}  // namespace entities
