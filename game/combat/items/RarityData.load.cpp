#include <optional>
#include <stdexcept>
#include <string>

#include "ecs/support/ConfigText.h"
#include "framework/utils/Dbg.h"
#include "framework/utils/WholeNumber.h"
#include "generated/game/combat/items/items.ecs.h"

// "Same/Rare/2, Any/Epic/1": each item adds `count` copies of (type, rarity).
void LoadRarityData(RarityDataComponent_RarityData& value) {
  value.requirements.clear();
  if (value.requiredItems.empty()) return;
  for (const std::string& item : config_text::SplitComma(value.requiredItems)) {
    std::vector<std::string_view> parts;
    std::string_view rest = item;
    for (;;) {
      const auto slash = rest.find('/');
      parts.push_back(config_text::Trim(rest.substr(0, slash)));
      if (slash == std::string_view::npos) break;
      rest = rest.substr(slash + 1);
    }
    RarityDataComponent_RarityData_RequirementType type{};
    ItemRarity rarity{};
    if (parts.size() != 3 || !TryParse(parts[0], type) || !TryParse(parts[1], rarity)) {
      Dbg::LogError("Invalid rarity upgrade data " + item);
      continue;
    }
    // A count that is not a whole number would silently ask for a different
    // number of items, so it fails the record.
    const std::optional<int32_t> count = ParseWholeNumber<int32_t>(parts[2]);
    if (!count)
      throw std::invalid_argument("Invalid rarity upgrade data " + item + ": the count \"" + std::string(parts[2]) +
                                  "\" is not a whole number");
    for (int32_t i = 0; i < *count; ++i) value.requirements.emplace_back(type, rarity);
  }
}
