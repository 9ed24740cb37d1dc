/*
 * Reads an event's look from a JSON text asset and offers it to the interface as sprites, colours
 * and translated descriptions. Load turns a path into a plain data object or into nothing, after
 * logging why. The view model keeps a copy of that data and announces its properties. Sprites and
 * translations are looked up in the getters, at the moment they are read, so the stored data holds
 * only paths and terms.
 */
#include "game/events/in_game_events/InGameEventVisualData.h"

#include <exception>

#include "framework/services/GameServices.h"
#include "framework/utils/ColorUtils.h"
#include "framework/utils/Dbg.h"
#include "framework/utils/FloatColor.h"
#include "framework/utils/Json.h"
#include "platform/engine/Engine.h"
#include "ui/localization/ILocalizationService.h"
#include "ui/overlays/SpriteLoader.h"

namespace {

// The member pointer selects the path, which lets the sprite getters share one set of checks.
// Missing data or an empty path gives null without asking the loader.
engine::SpritePtr SpriteOf(const std::optional<InGameEventVisualData>& data,
                           std::string InGameEventVisualData::*field) {
  if (!data || ((*data).*field).empty()) return nullptr;
  return SpriteLoader::GetSprite((*data).*field);
}

// Before any data is loaded the text is empty. With data but no localization service, the
// untranslated term is returned.
std::string Translated(const std::optional<InGameEventVisualData>& data, std::string InGameEventVisualData::*field) {
  if (!data) return {};
  const std::string& term = (*data).*field;
  ILocalizationService* localization = GameServices::IsInitialized() ? GameServices::Localization() : nullptr;
  return localization != nullptr ? localization->GetTranslation(term) : term;
}

}  // namespace

// A missing asset and a text that cannot be parsed both end in an empty result and a logged error,
// so the caller has one failure to handle and no parsing exception to catch.
std::optional<InGameEventVisualData> InGameEventVisualData::Load(const std::string& path) {
  const std::optional<std::string> text = engine::Engine::Current().resources().LoadText(path);
  if (!text) {
    Dbg::LogError("Asset not found " + path);
    return std::nullopt;
  }
  try {
    const Json json = Json::parse(*text);
    InGameEventVisualData data;
    // Each key is optional, and an absent one keeps the member's default. A key holding something
    // other than a string throws, and then the whole asset is rejected rather than half read.
    const auto text_of = [&json](const char* key, std::string& out) {
      if (json.contains(key)) out = json.at(key).get<std::string>();
    };
    // Follows the same rule for colours, which are written as hex strings and converted to the
    // stored colour type.
    const auto colour_of = [&json](const char* key, engine::Color& out) {
      if (json.contains(key)) out = ColorUtils::HexToColor(json.at(key).get<std::string>()).ToColor32();
    };
    text_of("icon", data.icon);
    text_of("bannerBackground", data.bannerBackground);
    text_of("bannerHero", data.bannerHero);
    text_of("landIcon", data.landIcon);
    text_of("collectiblesIcon", data.collectiblesIcon);
    text_of("rewardsIcon", data.rewardsIcon);
    text_of("badgeIcon", data.badgeIcon);
    colour_of("menuBackgroundColor1", data.menuBackgroundColor1);
    colour_of("menuBackgroundColor2", data.menuBackgroundColor2);
    colour_of("darkBackgroundColor", data.darkBackgroundColor);
    text_of("description1", data.description1);
    text_of("description2", data.description2);
    text_of("description3", data.description3);
    // Reached only when each key present has been read, so a caller never receives partly
    // converted data.
    return data;
  } catch (const std::exception& e) {
    Dbg::LogError("The event visual data " + path + " does not read: " + e.what());
    return std::nullopt;
  }
}

const engine::FieldTable<InGameEventVisualDataViewModel>& InGameEventVisualDataViewModel::Fields() {
  using T = InGameEventVisualDataViewModel;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(ViewModelBase::Fields())
                                                 .Property("Icon", &T::Icon)
                                                 .Property("MenuBackgroundColor1", &T::MenuBackgroundColor1)
                                                 .Property("MenuBackgroundColor2", &T::MenuBackgroundColor2)
                                                 .Property("DarkBackgroundColor", &T::DarkBackgroundColor)
                                                 .Property("BannerBackground", &T::BannerBackground)
                                                 .Property("BannerHero", &T::BannerHero)
                                                 .Property("LandIcon", &T::LandIcon)
                                                 .Property("CollectiblesIcon", &T::CollectiblesIcon)
                                                 .Property("RewardsIcon", &T::RewardsIcon)
                                                 .Property("BadgeIcon", &T::BadgeIcon)
                                                 .Property("Description1", &T::Description1)
                                                 .Property("Description2", &T::Description2)
                                                 .Property("Description3", &T::Description3);
  return table;
}

// Nothing happens without a non-empty path. If loading fails, the data shown before stays in
// place.
void InGameEventVisualDataViewModel::Initialize(const BindingValue& arg) {
  if (const std::string* path = arg.get<std::string>(); path != nullptr && !path->empty())
    if (std::optional<InGameEventVisualData> data = InGameEventVisualData::Load(*path)) Initialize(*data);
}

// Keeps its own copy, so the caller's object may go away afterwards.
void InGameEventVisualDataViewModel::Initialize(const InGameEventVisualData& data) {
  data_ = data;
  // The new data replaces everything at once, so all thirteen properties are announced. The names
  // must match those in Fields, and a property added there needs adding here too.
  for (const char* name :
       {"Icon", "MenuBackgroundColor1", "MenuBackgroundColor2", "DarkBackgroundColor", "BannerBackground", "BannerHero",
        "LandIcon", "CollectiblesIcon", "RewardsIcon", "BadgeIcon", "Description1", "Description2", "Description3"})
    OnPropertyChanged(name);
}

// Asks for the sprite at each read instead of storing it; the same holds for the other sprite
// getters.
engine::SpritePtr InGameEventVisualDataViewModel::Icon() const { return SpriteOf(data_, &InGameEventVisualData::icon); }
engine::SpritePtr InGameEventVisualDataViewModel::BannerBackground() const {
  return SpriteOf(data_, &InGameEventVisualData::bannerBackground);
}
engine::SpritePtr InGameEventVisualDataViewModel::BannerHero() const {
  return SpriteOf(data_, &InGameEventVisualData::bannerHero);
}
engine::SpritePtr InGameEventVisualDataViewModel::LandIcon() const {
  return SpriteOf(data_, &InGameEventVisualData::landIcon);
}
engine::SpritePtr InGameEventVisualDataViewModel::CollectiblesIcon() const {
  return SpriteOf(data_, &InGameEventVisualData::collectiblesIcon);
}
engine::SpritePtr InGameEventVisualDataViewModel::RewardsIcon() const {
  return SpriteOf(data_, &InGameEventVisualData::rewardsIcon);
}
engine::SpritePtr InGameEventVisualDataViewModel::BadgeIcon() const {
  return SpriteOf(data_, &InGameEventVisualData::badgeIcon);
}
// Translated at each read, so a change of language shows the next time the property is read.
std::string InGameEventVisualDataViewModel::Description1() const {
  return Translated(data_, &InGameEventVisualData::description1);
}
std::string InGameEventVisualDataViewModel::Description2() const {
  return Translated(data_, &InGameEventVisualData::description2);
}
std::string InGameEventVisualDataViewModel::Description3() const {
  return Translated(data_, &InGameEventVisualData::description3);
}
