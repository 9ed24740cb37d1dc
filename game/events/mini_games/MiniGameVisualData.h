#pragma once

#include <memory>
#include <string>

#include "framework/settings/VelkSettingsObject.h"
#include "platform/engine/Sprites.h"
#include "ui/binding/ViewModelBase.h"

// The three pictures of a mini-game event (atlas references "Atlas#sprite"):
// the entry card's icon, its banner and the info picture. A settings asset
// named by the event's `visualDataPath`.
class MiniGameVisualData final : public VelkSettingsObject {
 public:
  std::string VisibleName() const override { return "mini-game visual data"; }
  // Null, with the failure logged, when nothing readable is at `path`.
  static std::shared_ptr<const MiniGameVisualData> Load(const std::string& path);

  std::string icon, banner, info;

 protected:
  void ReadFields(const Json& object) override;
};

// The visual data's pictures for binders; none without data.
class MiniGameVisualDataViewModel final : public ViewModelBase {
  ENGINE_REFLECT(MiniGameVisualDataViewModel)
  // A resource path of visual data; anything else leaves it empty.
  void Initialize(const BindingValue& arg) override;
  void Initialize(std::shared_ptr<const MiniGameVisualData> data);
  void Destroy() override;

  engine::SpritePtr Icon() const;
  engine::SpritePtr Banner() const;
  engine::SpritePtr Info() const;

 private:
  void Announce();

  std::shared_ptr<const MiniGameVisualData> data_;
};
