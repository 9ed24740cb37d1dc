#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/entities/Context.h"
#include "platform/entities/FrameworkException.h"
#include "platform/entities/IGroupGuard.h"
#include "platform/entities/KeyHash.h"
#include "platform/entities/KeyText.h"
#include "platform/entities/KeyedEntityIndex.h"

namespace entities {

// Key to at most one entity. A change that would give a second live entity a
// key already held is refused before anything changes: the add, replace or
// remove throws FrameworkException and the entity keeps its state.
template <class TEntity, class TKey, class THash = KeyHash<TKey>, class TEqual = std::equal_to<TKey>>
class PrimaryEntityIndex : public KeyedEntityIndex<TEntity, TKey>, private IGroupGuard {
  using Base = KeyedEntityIndex<TEntity, TKey>;

 public:
  using typename Base::KeyFunction;
  using typename Base::KeyRefFunction;
  using typename Base::KeysFunction;

  PrimaryEntityIndex(std::string name, Group& group, int keyIndex, KeyFunction key)
      : Base(std::move(name), group, keyIndex, key) {}
  PrimaryEntityIndex(std::string name, Group& group, int keyIndex, KeyRefFunction key)
      : Base(std::move(name), group, keyIndex, key) {}
  PrimaryEntityIndex(std::string name, Group& group, int keyIndex, KeysFunction keys)
      : Base(std::move(name), group, keyIndex, keys) {}
  ~PrimaryEntityIndex() override { this->group().RemoveGuard(*this); }

  // The entity filed under the key, or nullptr.
  TEntity* GetEntity(const TKey& key) const {
    auto it = entries_.find(key);
    return it != entries_.end() ? it->second : nullptr;
  }
  std::size_t count() const noexcept { return entries_.size(); }

  void Activate() override {
    if (this->isActive()) return;
    Base::Activate();
    this->group().AddGuard(*this);
  }
  void Deactivate() override {
    this->group().RemoveGuard(*this);
    Base::Deactivate();
  }

 protected:
  // For an index of its own class, which overrides GetKeys.
  PrimaryEntityIndex(std::string name, Group& group) : Base(std::move(name), group) {}

  void AddEntry(TEntity& entity, const TKey& key) override {
    auto it = entries_.find(key);
    if (it != entries_.end()) {
      if (it->second != &entity) ThrowTaken(*it->second, entity, key);
      return;
    }
    if (spares_.empty()) {
      entries_.emplace(key, &entity);
      return;
    }
    // The last entry taken out comes back with the new key in its room (a
    // text key keeps its characters' room too), so entities coming as
    // others left allocate nothing, however they interleave.
    typename Entries::node_type& node = spares_.back();
    node.key() = key;
    node.mapped() = &entity;
    entries_.insert(std::move(node));
    spares_.pop_back();
  }
  void RemoveEntry(TEntity& entity, const TKey& key) override {
    auto it = entries_.find(key);
    if (it == entries_.end() || it->second != &entity) return;
    if (spares_.size() < kMaxSpares)
      spares_.push_back(entries_.extract(it));
    else
      entries_.erase(it);
  }
  void ClearEntries() override {
    entries_.clear();
    spares_ = std::vector<typename Entries::node_type>();
  }

 private:
  void CheckEntering(const Group&, const Entity& entity, int index, const IComponent* component) const override {
    CheckKeys(entity, index, component);
  }
  void CheckUpdating(const Group&, const Entity& entity, int index, const IComponent*,
                     const IComponent* next) const override {
    CheckKeys(entity, index, next);
  }
  void CheckKeys(const Entity& entity, int index, const IComponent* component) const {
    const auto& typed = static_cast<const TEntity&>(entity);
    this->ForEachKey(typed, index, component, [&](const TKey& key) {
      const TEntity* holder = GetEntity(key);
      if (holder != nullptr && holder != &typed) ThrowTaken(*holder, typed, key);
    });
  }

  [[noreturn]] void ThrowTaken(const TEntity& holder, const TEntity& entity, const TKey& key) const {
    throw FrameworkException("The entity index " + this->name() + " of context " + this->group().context().name() +
                                 " already holds entity " + std::to_string(holder.creationIndex()) + " under the key " +
                                 KeyText(key) + "; entity " + std::to_string(entity.creationIndex()) +
                                 " cannot take it too.",
                             "A key of a primary index names one entity: free the key on the other entity first, "
                             "or use a multi index.");
  }

  using Entries = std::unordered_map<TKey, TEntity*, THash, TEqual>;
  // Entries kept for reuse: as many as a burst of keys in flight needs, up
  // to a bound, so a one-off mass removal does not hold its memory.
  static constexpr std::size_t kMaxSpares = 64;
  Entries entries_;
  std::vector<typename Entries::node_type> spares_;
};

}  // namespace entities
