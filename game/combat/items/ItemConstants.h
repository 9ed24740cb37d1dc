#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

struct StatAttribute;
enum class ItemRarity : int32_t;
enum class RarityDataComponent_RarityData_RequirementType : int32_t;
namespace engine {
struct EnumInfo;
}

// The item type names, groups and slot locks the item code compares against.
namespace ItemConstants {

inline constexpr std::array<std::string_view, 6> kBasic = {"Tool", "Hat", "Backpack", "Shoe", "Shirt", "Belt"};
inline constexpr std::array<std::string_view, 4> kSkins = {"Skin_Hat", "Skin_Tool", "Skin_Shirt", "Skin_Backpack"};
inline constexpr std::array<std::string_view, 4> kDungeon = {"Weapon", "Ring", "Armor", "Amulet"};
inline constexpr int32_t kPetSlotCount = 12;

bool IsBasic(std::string_view type);
bool IsSkin(std::string_view type);

// Item type to slot index to the player level that unlocks the slot.
const std::map<std::string, std::map<int32_t, int32_t>>& SlotUnlockLevels();
// 0 (always open) when the type or the slot has no entry.
int32_t GetSlotUnlockLevel(const std::string& itemType, int32_t slotIndex);
// The translation of "ItemTypes/rarity/<name>", else the rarity's name.
// Throws std::invalid_argument for a value that is not a rarity.
std::string GetRarityName(ItemRarity rarity);
// The rarities' and recipe kinds' names, for views that show them as text.
const engine::EnumInfo& ItemRarityNames();
const engine::EnumInfo& RequirementTypeNames();
// The factor a stat is shown with: 100 for the stats read as percentages.
float GetAttributeDisplayMul(const StatAttribute& stat);
// "ItemEffects/name/" and the stat's id in lower case.
std::string GetStatNameTerm(const StatAttribute& stat);

}  // namespace ItemConstants
