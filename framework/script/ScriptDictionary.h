#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/script/ScriptValue.h"

// A small dictionary from text keys to script values, kept in insertion
// order. Call data hold a handful of keys, so a flat list searched by
// string_view is the cheapest: no hashing and no key allocation on lookup.
class ScriptDictionary {
 public:
  using Entry = std::pair<std::string, ScriptValue>;

  ScriptDictionary() = default;
  ScriptDictionary(std::initializer_list<Entry> entries) {
    for (const auto& [key, value] : entries) Set(key, value);
  }

  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }
  void clear() { entries_.clear(); }

  bool Contains(std::string_view key) const { return Find(key) != nullptr; }
  const ScriptValue* Find(std::string_view key) const;
  ScriptValue* Find(std::string_view key);
  // Adds or replaces; returns the stored value.
  ScriptValue& Set(std::string_view key, ScriptValue value);
  // The stored value, added as null when the key is missing.
  ScriptValue& operator[](std::string_view key);
  bool Erase(std::string_view key);

 private:
  std::vector<Entry> entries_;
};
