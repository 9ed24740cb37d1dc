#pragma once

#include <memory>
#include <string>

#include "framework/settings/VelkSettingsObject.h"
#include "platform/engine/FieldTable.h"
#include "platform/engine/Math.h"

// The look of one hero bot: its sprites (atlas references "Atlas#sprite"),
// the colours of its popup and the colours of the popup's particles. A
// settings asset; the bot configuration names it by resource path.
class HeroBotVisualData final : public VelkSettingsObject {
 public:
  static constexpr const char* kDefaultPath = "Settings/HeroBotVisualData";

  std::string VisibleName() const override { return "hero bot visual data"; }
  // Null, with the failure logged, when nothing readable is at `path`.
  static std::shared_ptr<HeroBotVisualData> Load(const std::string& path);

  std::string maskSprite;
  std::string buttonSprite;
  std::string bannerSprite;
  engine::Color background1;
  engine::Color background2;
  engine::Color titleColor;
  engine::ParticleColorGradient bounceParticleColor;
  engine::ParticleColorGradient swirlParticleColor;

 protected:
  void ReadFields(const Json& object) override;

 private:
  void ReadColor(const Json& object, const char* key, engine::Color& field) const;
  // One colour, or a pair of colours to pick between.
  void ReadGradient(const Json& object, const char* key, engine::ParticleColorGradient& field) const;
};
