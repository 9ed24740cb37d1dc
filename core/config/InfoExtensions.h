#pragma once

#include <string>

#include "platform/engine/Sprites.h"

class ConfigEntity;
class ILocalizationService;

// What screens show of a configuration entry: its name, description and
// special-offer title in the player's language, and its picture.
namespace InfoExtensions {

// The translation of the entry's Info name; the key itself when it has no
// translation (reported missing), or when no localization service runs;
// empty without Info.
// Without a service argument: the game's own.
std::string GetInfoName(const ConfigEntity& entity);
std::string GetInfoName(const ConfigEntity& entity, ILocalizationService* localization);
std::string GetInfoDescription(const ConfigEntity& entity);
std::string GetInfoDescription(const ConfigEntity& entity, ILocalizationService* localization);
// The same for the title of the entry's special offer; empty without one.
std::string GetSpecialInfoTitle(const ConfigEntity& entity);
std::string GetSpecialInfoTitle(const ConfigEntity& entity, ILocalizationService* localization);
// The sprite the loader gives for the Info image; null without Info or with
// an empty image, without asking the loader.
engine::SpritePtr GetInfoSprite(const ConfigEntity& entity);

}  // namespace InfoExtensions
