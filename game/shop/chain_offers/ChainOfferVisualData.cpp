/*
 * Reads the look of a chain offer from a settings asset: two sprite names and two colours. Loading
 * gives shared ownership or null, and a colour that cannot be read leaves the field as it was.
 */
#include "game/shop/chain_offers/ChainOfferVisualData.h"

#include <stdexcept>
#include <string_view>

#include "framework/utils/ColorUtils.h"
#include "framework/utils/Dbg.h"
#include "framework/utils/Json.h"

std::shared_ptr<ChainOfferVisualData> ChainOfferVisualData::Load(const std::string& path) {
  std::unique_ptr<ChainOfferVisualData> data = LoadSettingsAsset<ChainOfferVisualData>(path);
  if (!data) {
    Dbg::LogError("Chain offer visual data not found at \"" + path + "\"");
    return nullptr;
  }
  return std::shared_ptr<ChainOfferVisualData>(std::move(data));
}

void ChainOfferVisualData::ReadFields(const Json& object) {
  Read(object, "buttonIconSprite", buttonIconSprite);
  Read(object, "titleSprite", titleSprite);
  ReadColor(object, "backgroundColor1", backgroundColor1);
  ReadColor(object, "backgroundColor2", backgroundColor2);
}

// "#RRGGBB" or "#RRGGBBAA"; anything else keeps the field's value.
void ChainOfferVisualData::ReadColor(const Json& object, const char* key, engine::Color& field) const {
  auto it = object.find(key);
  // An absent key is normal and gives no warning.
  if (it == object.end()) return;
  if (it->is_string()) {
    std::string_view text = it->get_ref<const std::string&>();
    if (text.starts_with('#')) text.remove_prefix(1);
    try {
      // The length is checked without the "#", so "#FFF" has three digits and ends in the warning
      // below, as does text the parser rejects with invalid_argument.
      if (text.size() == 6 || text.size() == 8) {
        field = ColorUtils::HexToColor(text).ToColor32();
        return;
      }
    } catch (const std::invalid_argument&) {
    }
  }
  Dbg::LogWarning("The " + VisibleName() + " settings field \"" + key + "\" is not a colour; it keeps its value");
}
