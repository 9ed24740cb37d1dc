#include <charconv>
#include <string>

#include "ecs/support/ConfigText.h"
#include "framework/utils/Dbg.h"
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
    int32_t count = 0;
    const bool valid = parts.size() == 3 && TryParse(parts[0], type) && TryParse(parts[1], rarity) &&
                       std::from_chars(parts[2].data(), parts[2].data() + parts[2].size(), count).ec == std::errc();
    if (!valid) {
      Dbg::LogError("Invalid rarity upgrade data " + item);
      continue;
    }
    for (int32_t i = 0; i < count; ++i) value.requirements.emplace_back(type, rarity);
  }
}
