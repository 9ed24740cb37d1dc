#pragma once

#include <span>
#include <string_view>

// Which components each save record writes. A list field writes one
// component map per entity of its source group (any of the source
// components), a map field the one entity that holds its source component;
// both keep only the listed components (the record's whitelist), and a
// record reads back only those. A value field keeps one component's field as
// a plain value of the record.

// The record a saved field belongs to.
enum class SavedRecord {
  Player,     // "meta_data", the player's lasting progress
  World,      // the world's own record, written for worlds that persist
  Map,        // "map_data"
  RoadBoard,  // "road_board_data"
};

// The context whose entities a field holds.
enum class SavedContext { Config, Game, Meta, Quest };

enum class SavedShape { List, Map };

struct SavedGroup {
  SavedRecord record;
  std::string_view field;  // where the record keeps the group ("shopData.shopProducts" for nested ones)
  std::span<const std::string_view> components;
  SavedContext context = SavedContext::Meta;
  SavedShape shape = SavedShape::List;
  std::span<const std::string_view> source = {};  // the entities written: any of these components
  std::span<const std::string_view> unique = {};  // listed components one entity of the context holds at most
};

struct SavedValueField {
  SavedRecord record;
  std::string_view field;
  std::string_view component;
  SavedContext context = SavedContext::Meta;
};

std::span<const SavedGroup> SavedGroups();
std::span<const SavedValueField> SavedValueFields();

// The group under `field` of `record`; null when there is none.
const SavedGroup* SavedGroupOf(SavedRecord record, std::string_view field);
// The whitelist of the group under `field` of `record`; empty when there is none.
std::span<const std::string_view> SavedComponentsOf(SavedRecord record, std::string_view field);
