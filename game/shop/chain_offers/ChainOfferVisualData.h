#pragma once

#include <memory>
#include <string>

#include "framework/settings/VelkSettingsObject.h"
#include "platform/engine/Math.h"

// The look of one week's chain offer: its side-column icon and title
// (atlas references "Atlas#sprite") and the popup's two background colours.
// A settings asset that the chain-offer configuration names by path.
class ChainOfferVisualData final : public VelkSettingsObject {
 public:
  std::string VisibleName() const override { return "chain offer visual data"; }
  // Null, with the failure logged, when nothing readable is at `path`.
  static std::shared_ptr<ChainOfferVisualData> Load(const std::string& path);

  std::string buttonIconSprite;
  std::string titleSprite;
  engine::Color backgroundColor1;
  engine::Color backgroundColor2;

 protected:
  void ReadFields(const Json& object) override;

 private:
  void ReadColor(const Json& object, const char* key, engine::Color& field) const;
};
