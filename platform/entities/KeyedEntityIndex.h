#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/entities/Entity.h"
#include "platform/entities/EntityIndex.h"
#include "platform/entities/FrameworkException.h"
#include "platform/entities/Group.h"
#include "platform/entities/IComponent.h"
#include "platform/entities/IGroupObserver.h"

namespace entities {

// What primary and multi indices share: they watch one group and file each
// member under the keys its components give.
//
// Keys come from a key function over one component slot, or, for an index of
// its own class, from an override of GetKeys. Either way the keys of a change
// are computed from the component instance the change hands in: on a replace
// the entity is first taken out under the old instance's keys and then filed
// under the new one's; on a remove the removed instance gives the keys.
template <class TEntity, class TKey>
class KeyedEntityIndex : public EntityIndex, private IGroupObserver {
 public:
  // One key per entity, read from the component of the key slot.
  using KeyFunction = TKey (*)(const TEntity& entity, const IComponent& component);
  // The same, read in place from the component's own field: filing a change
  // then copies no key.
  using KeyRefFunction = const TKey& (*)(const TEntity& entity, const IComponent& component);
  // Any number of keys per entity (every tag of a list, every covered cell).
  using KeysFunction = void (*)(const TEntity& entity, const IComponent& component, std::vector<TKey>& keys);

  ~KeyedEntityIndex() override {
    if (active_) group_->RemoveObserver(*this);
  }

  Group& group() const noexcept { return *group_; }
  bool isActive() const noexcept override { return active_; }

  void Activate() override {
    if (active_) return;
    group_->AddObserver(*this);
    active_ = true;
    try {
      for (Entity* entity : *group_) File(static_cast<TEntity&>(*entity), -1, nullptr);
    } catch (...) {
      Deactivate();
      throw;
    }
  }

  void Deactivate() override {
    if (active_) {
      group_->RemoveObserver(*this);
      active_ = false;
    }
    ClearEntries();
  }

 protected:
  KeyedEntityIndex(std::string name, Group& group, int keyIndex, KeyFunction key)
      : EntityIndex(std::move(name)), group_(&group), keyIndex_(keyIndex), key_(key) {
    RequireFunction(key != nullptr);
  }
  KeyedEntityIndex(std::string name, Group& group, int keyIndex, KeyRefFunction key)
      : EntityIndex(std::move(name)), group_(&group), keyIndex_(keyIndex), keyRef_(key) {
    RequireFunction(key != nullptr);
  }
  KeyedEntityIndex(std::string name, Group& group, int keyIndex, KeysFunction keys)
      : EntityIndex(std::move(name)), group_(&group), keyIndex_(keyIndex), keys_(keys) {
    RequireFunction(keys != nullptr);
  }
  // For an index of its own class, which overrides GetKeys.
  KeyedEntityIndex(std::string name, Group& group) : EntityIndex(std::move(name)), group_(&group) {}

  // Appends the entity's keys. `index` and `component` are the slot and the
  // instance of the change at hand (the old instance on a remove); index is
  // -1 and component nullptr when the entity's present components count,
  // as when an index fills from its group's present members.
  virtual void GetKeys(const TEntity& entity, int index, const IComponent* component, std::vector<TKey>& keys) const {
    if (keyIndex_ < 0) {
      throw FrameworkException("The entity index " + name() + " has neither a key function nor its own GetKeys.",
                               "Construct it with a key function, or override GetKeys in the index's class.");
    }
    const IComponent& keyComponent = KeyComponent(entity, index, component);
    if (keyRef_ != nullptr) {
      keys.push_back(keyRef_(entity, keyComponent));
    } else if (key_ != nullptr) {
      keys.push_back(key_(entity, keyComponent));
    } else {
      keys_(entity, keyComponent, keys);
    }
  }

  virtual void AddEntry(TEntity& entity, const TKey& key) = 0;
  virtual void RemoveEntry(TEntity& entity, const TKey& key) = 0;
  virtual void ClearEntries() = 0;

  // Calls f with each key of a change: the component's own field, or the
  // keys gathered in a buffer reused between calls.
  template <class F>
  void ForEachKey(const TEntity& entity, int index, const IComponent* component, F&& f) const {
    if (keyRef_ != nullptr) {
      f(keyRef_(entity, KeyComponent(entity, index, component)));
      return;
    }
    keysBuffer_.clear();
    GetKeys(entity, index, component, keysBuffer_);
    for (const TKey& key : keysBuffer_) f(key);
  }

 private:
  const IComponent& KeyComponent(const TEntity& entity, int index, const IComponent* component) const {
    return (index == keyIndex_ && component != nullptr) ? *component : *entity.GetComponent(keyIndex_);
  }
  void RequireFunction(bool present) const {
    if (!present) {
      throw FrameworkException("Cannot create the entity index " + name() + " without a key function.",
                               "Pass the function that reads the key from the component.");
    }
  }

  void File(TEntity& entity, int index, const IComponent* component) {
    ForEachKey(entity, index, component, [&](const TKey& key) { AddEntry(entity, key); });
  }
  void Unfile(TEntity& entity, int index, const IComponent* component) {
    ForEachKey(entity, index, component, [&](const TKey& key) { RemoveEntry(entity, key); });
  }

  void OnEntityAdded(Group&, Entity& entity, int index, const IComponent* component) override {
    File(static_cast<TEntity&>(entity), index, component);
  }
  void OnEntityRemoved(Group&, Entity& entity, int index, const IComponent* component) override {
    Unfile(static_cast<TEntity&>(entity), index, component);
  }
  void OnEntityUpdated(Group&, Entity& entity, int index, const IComponent* previous,
                       const IComponent* current) override {
    Unfile(static_cast<TEntity&>(entity), index, previous);
    File(static_cast<TEntity&>(entity), index, current);
  }

  Group* group_;
  int keyIndex_ = -1;
  KeyFunction key_ = nullptr;
  KeyRefFunction keyRef_ = nullptr;
  KeysFunction keys_ = nullptr;
  bool active_ = false;
  mutable std::vector<TKey> keysBuffer_;
};

}  // namespace entities
