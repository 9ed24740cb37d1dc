#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <unordered_map>
#include <utility>

#include "platform/entities/EntitySet.h"
#include "platform/entities/KeyHash.h"
#include "platform/entities/KeyedEntityIndex.h"

namespace entities {

// Key to a set of entities. A lookup hands out the index's own set for the
// key, live: an unknown key gets an empty set that later fills as entities
// gain the key. Sets are never dropped, so references to them stay valid for
// the life of the index.
template <class TEntity, class TKey, class THash = KeyHash<TKey>, class TEqual = std::equal_to<TKey>>
class MultiEntityIndex : public KeyedEntityIndex<TEntity, TKey> {
  using Base = KeyedEntityIndex<TEntity, TKey>;

 public:
  using typename Base::KeyFunction;
  using typename Base::KeyRefFunction;
  using typename Base::KeysFunction;

  MultiEntityIndex(std::string name, Group& group, int keyIndex, KeyFunction key)
      : Base(std::move(name), group, keyIndex, key) {}
  MultiEntityIndex(std::string name, Group& group, int keyIndex, KeyRefFunction key)
      : Base(std::move(name), group, keyIndex, key) {}
  MultiEntityIndex(std::string name, Group& group, int keyIndex, KeysFunction keys)
      : Base(std::move(name), group, keyIndex, keys) {}

  const EntitySet<TEntity>& GetEntities(const TKey& key) const { return entries_.try_emplace(key).first->second; }

 protected:
  // For an index of its own class, which overrides GetKeys.
  MultiEntityIndex(std::string name, Group& group) : Base(std::move(name), group) {}

  void AddEntry(TEntity& entity, const TKey& key) override { entries_.try_emplace(key).first->second.Add(&entity); }
  void RemoveEntry(TEntity& entity, const TKey& key) override {
    auto it = entries_.find(key);
    if (it != entries_.end()) it->second.Remove(&entity);
  }
  void ClearEntries() override {
    for (auto& entry : entries_) entry.second.Clear();
  }

 private:
  mutable std::unordered_map<TKey, EntitySet<TEntity>, THash, TEqual> entries_;
};

}  // namespace entities
