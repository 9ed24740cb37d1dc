#pragma once

#include <optional>
#include <string>

#include "framework/utils/OrderedMap.h"

// A feature the player unlocks while progressing.
class MetaFeature {
 public:
  MetaFeature(std::string id, std::string sprite, std::string name, std::optional<std::string> targetId)
      : id_(std::move(id)), sprite_(std::move(sprite)), name_(std::move(name)), targetId_(std::move(targetId)) {}

  const std::string& ID() const { return id_; }
  const std::string& Sprite() const { return sprite_; }
  // The localization key of its title.
  const std::string& Name() const { return name_; }
  // The HUD element it belongs to, when it has one.
  const std::optional<std::string>& TargetId() const { return targetId_; }
  bool IsUnlocked() const;
  void Unlock() const;
  const std::string& ToString() const { return id_; }

 private:
  std::string id_;
  std::string sprite_;
  std::string name_;
  std::optional<std::string> targetId_;
};

// The fifteen features, in their fixed order.
struct MetaFeatures {
  static const MetaFeature SHOP, EQUIPMENT, PET, WHEEL_OF_FORTUNE, GOLDEN_BUSH, DAILY_LOGIN, SEA_CRATE, SODA_EVENT,
      SEASON_PASS, MOUNT, GROWTH_SPEED_BOOSTER, DUNGEON, EVENT, TOTEM, BAZAAR;
  // By id, in the order above.
  static const OrderedMap<std::string, const MetaFeature*>& Features();
};
