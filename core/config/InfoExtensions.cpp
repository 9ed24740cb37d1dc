/*
 * Reads the Info and SpecialOffer components of a configuration entity and turns their text keys
 * into translations and the image name into a sprite. Overloads without a service argument fetch
 * one through GameLocalization and call the other form, so the rules for missing components live
 * in one place.
 */
#include "core/config/InfoExtensions.h"

#include "framework/services/GameServices.h"
#include "generated/ConfigEntity.h"
#include "generated/core/config/config.ecs.h"
#include "generated/game/shop/special_offers/special_offers.ecs.h"
#include "ui/localization/ILocalizationService.h"
#include "ui/overlays/SpriteLoader.h"
#include "ui/utils/UIHelper.h"

namespace {

// Before the game services start (tools, tests) there is none.
ILocalizationService* GameLocalization() {
  // The test comes first so that the service is requested only once the game services are running.
  return GameServices::IsInitialized() ? GameServices::Localization() : nullptr;
}

}  // namespace

namespace InfoExtensions {

std::string GetInfoName(const ConfigEntity& entity) { return GetInfoName(entity, GameLocalization()); }

std::string GetInfoName(const ConfigEntity& entity, ILocalizationService* localization) {
  return entity.hasInfo() ? UIHelper::Translate(entity.info().name, localization) : "";
}

std::string GetInfoDescription(const ConfigEntity& entity) { return GetInfoDescription(entity, GameLocalization()); }

std::string GetInfoDescription(const ConfigEntity& entity, ILocalizationService* localization) {
  return entity.hasInfo() ? UIHelper::Translate(entity.info().description, localization) : "";
}

std::string GetSpecialInfoTitle(const ConfigEntity& entity) { return GetSpecialInfoTitle(entity, GameLocalization()); }

std::string GetSpecialInfoTitle(const ConfigEntity& entity, ILocalizationService* localization) {
  // Depends on SpecialOffer alone: an entry with Info but no offer gives an empty title.
  return entity.hasSpecialOffer() ? UIHelper::Translate(entity.specialOffer().popupTitle, localization) : "";
}

engine::SpritePtr GetInfoSprite(const ConfigEntity& entity) {
  // The order matters: info() is read only after hasInfo() has passed.
  if (!entity.hasInfo() || entity.info().image.empty()) return nullptr;
  return SpriteLoader::GetSprite(entity.info().image);
}

}  // namespace InfoExtensions
