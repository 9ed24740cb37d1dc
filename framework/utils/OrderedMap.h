#pragma once

#include <cstddef>
#include <functional>
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

// A dictionary that iterates in insertion order, as the game's data expects
// (weighted pools, cost tables, variants are read in the order given).
template <class K, class V, class Hash = std::hash<K>>
class OrderedMap {
 public:
  using value_type = std::pair<K, V>;
  using iterator = typename std::vector<value_type>::iterator;
  using const_iterator = typename std::vector<value_type>::const_iterator;

  OrderedMap() = default;
  OrderedMap(std::initializer_list<value_type> init) {
    for (const auto& kv : init) insert_or_assign(kv.first, kv.second);
  }

  size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  iterator begin() { return items_.begin(); }
  iterator end() { return items_.end(); }
  const_iterator begin() const { return items_.begin(); }
  const_iterator end() const { return items_.end(); }

  bool contains(const K& key) const { return Locate(key) != items_.size(); }
  iterator find(const K& key) { return items_.begin() + static_cast<std::ptrdiff_t>(Locate(key)); }
  const_iterator find(const K& key) const { return items_.begin() + static_cast<std::ptrdiff_t>(Locate(key)); }
  V& at(const K& key) {
    const size_t i = Locate(key);
    if (i == items_.size()) throw std::out_of_range("key not found");
    return items_[i].second;
  }
  const V& at(const K& key) const {
    const size_t i = Locate(key);
    if (i == items_.size()) throw std::out_of_range("key not found");
    return items_[i].second;
  }
  V& operator[](const K& key) {
    const size_t i = Locate(key);
    if (i != items_.size()) return items_[i].second;
    items_.emplace_back(key, V{});
    Added();
    return items_.back().second;
  }
  // False when the key was already there (its value is then left alone).
  bool insert(const K& key, V value) {
    if (Locate(key) != items_.size()) return false;
    items_.emplace_back(key, std::move(value));
    Added();
    return true;
  }
  void insert_or_assign(const K& key, V value) { (*this)[key] = std::move(value); }
  bool erase(const K& key) {
    const size_t at = Locate(key);
    if (at == items_.size()) return false;
    if (indexed_) {
      index_.erase(key);  // before the entry, which `key` may be
      for (auto& [k, i] : index_)
        if (i > at) --i;
    }
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(at));
    return true;
  }
  // The list keeps its room, so a map filled again to its size allocates
  // nothing while it is small.
  void clear() {
    items_.clear();
    index_.clear();
    indexed_ = false;
  }
  bool operator==(const OrderedMap& other) const { return items_ == other.items_; }

 private:
  // Up to this many entries a lookup walks the list: no hashing, and no
  // node allocated per key; a longer map is indexed.
  static constexpr size_t kIndexedAbove = 16;

  // The entry's position; size() when it is missing.
  size_t Locate(const K& key) const {
    if (indexed_) {
      auto it = index_.find(key);
      return it == index_.end() ? items_.size() : it->second;
    }
    for (size_t i = 0; i < items_.size(); ++i)
      if (items_[i].first == key) return i;
    return items_.size();
  }
  // After an entry was appended.
  void Added() {
    if (indexed_) {
      index_.emplace(items_.back().first, items_.size() - 1);
    } else if (items_.size() > kIndexedAbove) {
      for (size_t i = 0; i < items_.size(); ++i) index_.emplace(items_[i].first, i);
      indexed_ = true;
    }
  }

  std::vector<value_type> items_;
  std::unordered_map<K, size_t, Hash> index_;
  bool indexed_ = false;
};

// A set that iterates in insertion order.
template <class T, class Hash = std::hash<T>>
class OrderedSet {
 public:
  size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }
  bool contains(const T& v) const { return map_.contains(v); }
  bool insert(const T& v) {
    if (!map_.insert(v, true)) return false;
    items_.push_back(v);
    return true;
  }
  bool erase(const T& v) {
    if (!map_.erase(v)) return false;
    std::erase(items_, v);
    return true;
  }
  void clear() {
    items_.clear();
    map_.clear();
  }
  bool operator==(const OrderedSet& other) const { return items_ == other.items_; }

 private:
  std::vector<T> items_;
  OrderedMap<T, bool, Hash> map_;
};
