#pragma once

#include <optional>
#include <string>

#include "platform/engine/Math.h"
#include "platform/engine/Sprites.h"
#include "ui/binding/ViewModelBase.h"

// An event's art and texts, read from a JSON resource: sprites by name,
// colours as hex text, descriptions as localisation terms.
struct InGameEventVisualData {
  std::string icon, bannerBackground, bannerHero, landIcon, collectiblesIcon, rewardsIcon, badgeIcon;
  engine::Color menuBackgroundColor1, menuBackgroundColor2, darkBackgroundColor;
  std::string description1 = "UI/events/new_land";
  std::string description2 = "UI/events/collect_soda";
  std::string description3 = "UI/events/amazing_rewards";

  // None, with an error naming the path, when the resource is missing or does
  // not read.
  static std::optional<InGameEventVisualData> Load(const std::string& path);
};

// The visual data's fields for binders; without data the sprites and texts
// are empty and the colours white.
class InGameEventVisualDataViewModel final : public ViewModelBase {
  ENGINE_REFLECT(InGameEventVisualDataViewModel)
  // A resource path of visual data; anything else is ignored.
  void Initialize(const BindingValue& arg) override;
  void Initialize(const InGameEventVisualData& data);

  engine::SpritePtr Icon() const;
  engine::Color MenuBackgroundColor1() const { return data_ ? data_->menuBackgroundColor1 : engine::Color{}; }
  engine::Color MenuBackgroundColor2() const { return data_ ? data_->menuBackgroundColor2 : engine::Color{}; }
  engine::Color DarkBackgroundColor() const { return data_ ? data_->darkBackgroundColor : engine::Color{}; }
  engine::SpritePtr BannerBackground() const;
  engine::SpritePtr BannerHero() const;
  engine::SpritePtr LandIcon() const;
  engine::SpritePtr CollectiblesIcon() const;
  engine::SpritePtr RewardsIcon() const;
  engine::SpritePtr BadgeIcon() const;
  std::string Description1() const;
  std::string Description2() const;
  std::string Description3() const;

 private:
  std::optional<InGameEventVisualData> data_;
};
