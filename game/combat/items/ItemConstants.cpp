/*
 * Holds the fixed facts about item types, slots, rarities and stat display that other item code
 * looks up. Numeric lookups without an entry fall back to a neutral value, 0 for a level and 1 for
 * a multiplier, while a rarity without a name throws. The level table and enum descriptions are
 * built on first call and then shared by reference.
 */
#include "game/combat/items/ItemConstants.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "core/stats/StatAttribute.h"
#include "framework/services/GameServices.h"
#include "generated/game/combat/items/items.ecs.h"
#include "platform/engine/FieldTable.h"
#include "platform/localization/LocalizationPackage.h"
#include "ui/localization/ILocalizationService.h"

namespace ItemConstants {

bool IsBasic(std::string_view type) { return std::find(kBasic.begin(), kBasic.end(), type) != kBasic.end(); }

bool IsSkin(std::string_view type) { return std::find(kSkins.begin(), kSkins.end(), type) != kSkins.end(); }

const std::map<std::string, std::map<int32_t, int32_t>>& SlotUnlockLevels() {
  // Slot 1 opens before slot 0.
  static const std::map<std::string, std::map<int32_t, int32_t>> levels = {
      {"Pet",
       {{0, 9}, {1, 6}, {2, 9}, {3, 18}, {4, 18}, {5, 18}, {6, 24}, {7, 24}, {8, 24}, {9, 28}, {10, 28}, {11, 28}}},
  };
  return levels;
}

int32_t GetSlotUnlockLevel(const std::string& itemType, int32_t slotIndex) {
  const auto& levels = SlotUnlockLevels();
  auto type = levels.find(itemType);
  // Level 0 means no level requirement is listed: Pet slot 1 gives 6, while Pet slot 12 or a slot
  // of a type outside the table gives 0.
  if (type == levels.end()) return 0;
  auto slot = type->second.find(slotIndex);
  return slot == type->second.end() ? 0 : slot->second;
}

std::string GetRarityName(ItemRarity rarity) {
  const std::string name = ToString(rarity);
  // Checked before localization is touched, so an unnamed value throws whether or not the services
  // are up.
  if (name.empty())
    throw std::invalid_argument("Item rarity " + std::to_string(static_cast<int32_t>(rarity)) + " has no name");
  // Before the services are initialized, the plain enum name is returned and no missing term is
  // reported.
  if (!GameServices::IsInitialized() || GameServices::Localization() == nullptr) return name;
  const std::string term = "ItemTypes/rarity/" + name;
  std::string translation;
  if (GameServices::Localization()->TryGetTranslation(term, translation)) return translation;
  LocalizationPackage::ReportMissingTerm(term);
  return name;
}

const engine::EnumInfo& ItemRarityNames() {
  static const engine::EnumInfo info = [] {
    engine::EnumInfo names{"ItemRarity", {}};
    // Relies on the rarities being numbered without gaps from 0 to Mythic; one numbered above
    // Mythic would be left out until this bound moves.
    for (int32_t value = 0; value <= static_cast<int32_t>(ItemRarity::Mythic); ++value)
      names.values.emplace_back(ToString(static_cast<ItemRarity>(value)), value);
    return names;
  }();
  return info;
}

const engine::EnumInfo& RequirementTypeNames() {
  using Kind = RarityDataComponent_RarityData_RequirementType;
  static const engine::EnumInfo info{"RequirementType",
                                     {{ToString(Kind::Same), static_cast<int32_t>(Kind::Same)},
                                      {ToString(Kind::Any), static_cast<int32_t>(Kind::Any)}}};
  return info;
}

// Turns stats held as fractions into percentages for display: a SPEED of 0.15 times 100 shows as
// 15. The ids must match exactly, including case.
float GetAttributeDisplayMul(const StatAttribute& stat) {
  for (const char* percent : {"SPEED", "COLLECT_RADIUS", "HARVEST_RADIUS", "EXTRA_DROP_CHANCE", "ATTACK_SPEED"})
    if (stat.id == percent) return 100.0f;
  return 1.0f;
}

std::string GetStatNameTerm(const StatAttribute& stat) {
  // Works on a copy, leaving the stat's id unchanged. Only A to Z are lowered, independent of the
  // locale: ATTACK_SPEED becomes "ItemEffects/name/attack_speed".
  std::string id = stat.id;
  for (char& c : id)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return "ItemEffects/name/" + id;
}

}  // namespace ItemConstants
