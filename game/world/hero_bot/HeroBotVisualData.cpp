/*
 * Loads a bot's look from a settings asset and fills its fields from JSON. Reading is lenient: a
 * colour or gradient that is missing or malformed leaves its field as it was, and a malformed one
 * is also logged, so one bad entry does not spoil the rest.
 */
#include "game/world/hero_bot/HeroBotVisualData.h"

#include <stdexcept>

#include "framework/utils/ColorUtils.h"
#include "framework/utils/Dbg.h"
#include "framework/utils/Json.h"

namespace {

// "#RRGGBB" or "#RRGGBBAA"; the "#" may be left out.
bool ParseColor(const Json& value, engine::Color& out) {
  if (!value.is_string()) return false;
  // A view into the JSON string, not a copy; it is used just within this call.
  std::string_view text = value.get_ref<const std::string&>();
  if (text.starts_with('#')) text.remove_prefix(1);
  // Checked after the "#" is dropped, so "#FF8000" counts as six digits; the short form "#F80" is
  // refused.
  if (text.size() != 6 && text.size() != 8) return false;
  try {
    // `out` is assigned after the conversion has succeeded, so a throw leaves it untouched.
    out = ColorUtils::HexToColor(text).ToColor32();
    return true;
  } catch (const std::invalid_argument&) {
    return false;
  }
}

}  // namespace

std::shared_ptr<HeroBotVisualData> HeroBotVisualData::Load(const std::string& path) {
  std::unique_ptr<HeroBotVisualData> data = LoadSettingsAsset<HeroBotVisualData>(path);
  if (!data) {
    Dbg::LogError("Hero bot visual data not found at \"" + path + "\"");
    return nullptr;
  }
  // Ownership becomes shared here, so the configuration component can keep the data.
  return std::shared_ptr<HeroBotVisualData>(std::move(data));
}

void HeroBotVisualData::ReadFields(const Json& object) {
  Read(object, "maskSprite", maskSprite);
  Read(object, "buttonSprite", buttonSprite);
  Read(object, "bannerSprite", bannerSprite);
  ReadColor(object, "background1", background1);
  ReadColor(object, "background2", background2);
  ReadColor(object, "titleColor", titleColor);
  ReadGradient(object, "bounceParticleColor", bounceParticleColor);
  ReadGradient(object, "swirlParticleColor", swirlParticleColor);
}

void HeroBotVisualData::ReadColor(const Json& object, const char* key, engine::Color& field) const {
  auto it = object.find(key);
  // A missing key is normal and is not logged.
  if (it == object.end()) return;
  if (!ParseColor(*it, field))
    Dbg::LogWarning("The " + VisibleName() + " settings field \"" + key + "\" is not a colour; it keeps its value");
}

void HeroBotVisualData::ReadGradient(const Json& object, const char* key, engine::ParticleColorGradient& field) const {
  auto it = object.find(key);
  if (it == object.end()) return;
  // Parsed into locals first, so a pair with one bad colour does not change the field halfway.
  engine::Color one;
  engine::Color two;
  if (ParseColor(*it, one)) {
    field = engine::ParticleColorGradient(one);
  } else if (it->is_array() && it->size() == 2 && ParseColor((*it)[0], one) && ParseColor((*it)[1], two)) {
    // For example ["#FF0000", "#00FF00"]; an array of another length falls through to the warning.
    field = engine::ParticleColorGradient(one, two);
  } else {
    Dbg::LogWarning("The " + VisibleName() + " settings field \"" + key +
                    "\" is not a colour or a pair of colours; it keeps its value");
  }
}
