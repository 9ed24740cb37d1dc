/*
 * Looks keys up by a linear, case-sensitive scan of one vector. Additions go through Find first,
 * so a key occurs at most once. Adding or erasing can move entries, so pointers and references
 * handed out earlier may dangle afterwards.
 */
#include "framework/script/ScriptDictionary.h"

#include <algorithm>

const ScriptValue* ScriptDictionary::Find(std::string_view key) const {
  for (const auto& entry : entries_)
    if (entry.first == key) return &entry.second;
  return nullptr;
}

ScriptValue* ScriptDictionary::Find(std::string_view key) {
  for (auto& entry : entries_)
    if (entry.first == key) return &entry.second;
  return nullptr;
}

ScriptValue& ScriptDictionary::Set(std::string_view key, ScriptValue value) {
  // Replacing keeps the entry's place in the insertion order.
  if (ScriptValue* present = Find(key)) return *present = std::move(value);
  return entries_.emplace_back(std::string(key), std::move(value)).second;
}

ScriptValue& ScriptDictionary::operator[](std::string_view key) {
  if (ScriptValue* present = Find(key)) return *present;
  return entries_.emplace_back(std::string(key), ScriptValue()).second;
}

bool ScriptDictionary::Erase(std::string_view key) {
  auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.first == key; });
  if (it == entries_.end()) return false;
  // Later entries shift down, so the remaining order is kept.
  entries_.erase(it);
  return true;
}
