#pragma once

#include <span>
#include <string_view>

// Which components of the meta context each saved record writes. A group
// writes each of its entities as a component map restricted to its list
// (the save's whitelist), in the list's order; a value field stores one
// field of one component as a plain value of the record.

// The record a saved group or value belongs to.
enum class SavedRecord {
  Player,  // "meta_data", the player's lasting progress
  World,   // the world's own record, written for worlds that persist
};

struct SavedGroup {
  SavedRecord record;
  std::string_view field;  // where the record keeps the group ("shopData.shopProducts" for nested ones)
  std::span<const std::string_view> components;
};

struct SavedValueField {
  SavedRecord record;
  std::string_view field;
  std::string_view component;
};

std::span<const SavedGroup> SavedGroups();
std::span<const SavedValueField> SavedValueFields();

// The whitelist of the group under `field` of `record`; empty when there is none.
std::span<const std::string_view> SavedComponentsOf(SavedRecord record, std::string_view field);
